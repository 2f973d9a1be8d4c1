#include "widgets/LinkLabel.h"

#include "widgets/Accessibility.h"
#include "look/FocusMark.h"

#include <QKeyEvent>
#include <QPainter>

LinkLabel::LinkLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    Accessibility::install();
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(text);
}

QColor LinkLabel::textColor() const
{
    return palette().color(foregroundRole());
}

void LinkLabel::setTextColor(const QColor &color)
{
    if (color == textColor())
        return;
    QPalette own = palette();
    own.setColor(foregroundRole(), color);
    setPalette(own);
}

void LinkLabel::setUnderlined(bool underlined)
{
    if (underlined == isUnderlined())
        return;
    QFont own = font();
    own.setUnderline(underlined);
    setFont(own);
}

void LinkLabel::activate()
{
    emit pressed();
    emit released();
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (FocusMark::isShown(this)) {
        QPainter painter(this);
        FocusMark::paint(painter, rect());
    }
}

void LinkLabel::mouseMoveEvent(QMouseEvent *)
{
    emit hovered();
}

void LinkLabel::mousePressEvent(QMouseEvent *)
{
    emit pressed();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *)
{
    emit released();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        activate();
        return;
    }
    QLabel::keyPressEvent(event);
}
