// SPDX-License-Identifier: LicenseRef-proprietary

#include "widgets/EtchedRule.h"

#include <QMouseEvent>
#include <QPainter>

EtchedRule::EtchedRule(QWidget *parent)
    : QWidget(parent)
{
}

// Lines filled, not stroked: a pen one device pixel wide would leave gaps at
// higher device pixel ratios. Each edge stops a pixel short of its corner;
// the left edge is drawn last, over the others, and at two pixels high it
// has no length at all, so the top-left pixel shows the face.
void EtchedRule::paintEvent(QPaintEvent *)
{
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const int right = width() - 1;
    const int bottom = height() - 1;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.fillRect(QRect(QPoint(1, 0), QPoint(right - 1, 0)), dark);
    painter.fillRect(QRect(QPoint(0, bottom), QPoint(right, bottom)), light);
    painter.fillRect(QRect(QPoint(right, 0), QPoint(right, bottom - 1)), light);
    if (bottom >= 2)
        painter.fillRect(QRect(QPoint(0, 0), QPoint(0, bottom - 2)), dark);
}

void EtchedRule::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->button(), event->position().toPoint());
}

void EtchedRule::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}
