#pragma once

#include <QComboBox>

// A drop-down list without free text. Click is raised by a user's choice,
// also of the entry already selected, and by a program setting a new index,
// at once and nested inside the caller. Clearing the list and the implicit
// selection of a first entry added to an empty list raise nothing.
class DropDownList : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDownList(QWidget *parent);

    // Adds at the end. Unlike QComboBox::addItem() it selects nothing, so a
    // refilled list has no selection until one is set.
    void addEntry(const QString &text);

    QString list(int index) const { return itemText(index); }
    int listCount() const { return count(); }
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index);

signals:
    void Click();
};
