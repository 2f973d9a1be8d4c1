#pragma once

#include <QListWidget>

// A list box whose entries keep the order in which they were added.
class ListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent);

    QString list(int index) const;
    int listCount() const { return count(); }
};
