#include "Form.h"

#include "Mouse.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>

Form::Form(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setMouseTracking(true);
}

void Form::setClientSize(const QSize &size)
{
    setFixedSize(size);
}

void Form::setBackgroundPicture(const QPixmap &picture)
{
    m_background = picture;
    update();
}

void Form::showCentred()
{
    const QRect available = screen()->availableGeometry();
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(), available)
             .topLeft());
    show();
}

void Form::bringToFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    QWidget *front = QApplication::activeModalWidget();
    if (!front)
        front = this;
    front->show();
    front->raise();
    front->activateWindow();
}

void Form::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.drawPixmap(0, 0, m_background);
}

void Form::mouseMoveEvent(QMouseEvent *event)
{
    const Mouse::Args args = Mouse::argsOf(event);
    emit MouseMove(args.button, args.shift, args.x, args.y);
}
