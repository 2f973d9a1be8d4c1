#include "Control.h"

#include "Mouse.h"

Control::Control(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
}

void Control::mousePressEvent(QMouseEvent *event)
{
    const Mouse::Args args = Mouse::argsOf(event);
    emit MouseDown(args.button, args.shift, args.x, args.y);
}

void Control::mouseMoveEvent(QMouseEvent *event)
{
    const Mouse::Args args = Mouse::argsOf(event);
    emit MouseMove(args.button, args.shift, args.x, args.y);
}

void Control::mouseReleaseEvent(QMouseEvent *event)
{
    const Mouse::Args args = Mouse::argsOf(event);
    emit MouseUp(args.button, args.shift, args.x, args.y);
    // As with any push button: a left click that ends where it began.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void Control::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click is another press, not a different gesture.
    mousePressEvent(event);
}
