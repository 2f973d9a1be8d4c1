#include "widgets/Label.h"

Label::Label(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    // The button face behind, so the text is drawn in the button-text colour.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setText(text);
}
