#pragma once

#include <QPlainTextEdit>

// Multi-line text, word-wrapped, that can be scrolled, selected and copied
// but never changed by the user.
class ReadOnlyText : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ReadOnlyText(QWidget *parent);
};
