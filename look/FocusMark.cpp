#include "look/FocusMark.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace FocusMark {

bool isShown(const QWidget *widget)
{
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paint(QPainter &painter, const QRect &rect)
{
    // One pixel on, one off, whatever the scale.
    QPen dots(Qt::black, 0);
    dots.setDashPattern({1, 1});
    painter.save();
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void keyboardUsed(QWidget *widget)
{
    QWidget *window = widget->window();
    if (window->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    widget->update();
}

} // namespace FocusMark
