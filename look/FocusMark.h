#pragma once

#include <QMargins>

class QPainter;
class QRect;
class QWidget;

// The dotted rectangle that tells keyboard users where the focus is. Like
// classic Windows, a window shows it only once the keyboard has moved the
// focus, so the look with the mouse alone never changes.
namespace FocusMark {

bool isShown(const QWidget *widget);

// Draws the mark along the inside of the rectangle.
void paint(QPainter &painter, const QRect &rect);

// Marks the window as worked by keyboard, as a Tab press does.
void keyboardUsed(QWidget *widget);

} // namespace FocusMark
