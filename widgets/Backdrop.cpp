#include "widgets/Backdrop.h"

#include <QMouseEvent>
#include <QPainter>

Backdrop::Backdrop(const QPixmap &picture, QWidget *parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Backdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.drawPixmap(0, 0, m_picture);
}

// Taken, so that moves with the button held come here too.
void Backdrop::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void Backdrop::mouseMoveEvent(QMouseEvent *)
{
    emit pointerMoved();
}
