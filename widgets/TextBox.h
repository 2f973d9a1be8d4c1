#pragma once

#include <QPlainTextEdit>

// A multi-line, word-wrapped, locked text box: its text can be scrolled,
// selected and copied, never changed by the user.
class TextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent);

    // Line breaks are CR LF, as the program writes them; the document
    // itself keeps plain lines.
    QString text() const;
    void setText(const QString &text);
};
