// SPDX-License-Identifier: LicenseRef-proprietary

#include "look/DevicePixelText.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtMath>

namespace {

// The painter's scale to device pixels, or 1 where it draws otherwise than
// scaled alike both ways.
qreal scaleOf(const QPainter *painter)
{
    const QTransform toDevice = painter->deviceTransform();
    if (toDevice.type() != QTransform::TxScale || !qFuzzyCompare(toDevice.m11(), toDevice.m22())
        || toDevice.m11() <= 0)
        return 1;
    return toDevice.m11();
}

// The font at its size in device pixels. GDI makes fonts in whole pixels, so
// a size between two (16.5 at 150 %) takes the nearer and is narrowed or
// widened back to the exact size's widths: the text keeps the room it was
// laid out in.
QFont deviceFont(const QFont &font, const QPaintDevice *device, qreal scale)
{
    const qreal logicalPixels = font.pixelSize() > 0
        ? qreal(font.pixelSize())
        : font.pointSizeF() * device->logicalDpiY() / 72.0;
    const qreal exact = logicalPixels * scale;
    const int whole = qMax(1, qRound(exact));
    QFont sized(font);
    sized.setPixelSize(whole);
    if (!qFuzzyCompare(exact, qreal(whole))) {
        const int stretch = font.stretch() > 0 ? font.stretch() : int(QFont::Unstretched);
        sized.setStretch(qRound(stretch * exact / whole));
    }
    return sized;
}

} // namespace

bool DevicePixelText::isNeeded(const QPainter *painter)
{
    return !qFuzzyCompare(scaleOf(painter), 1.0);
}

void DevicePixelText::draw(QPainter *painter, const QRectF &rect, int flags, const QString &text)
{
    const qreal scale = scaleOf(painter);
    if (qFuzzyCompare(scale, 1.0)) {
        painter->drawText(rect, flags, text);
        return;
    }
    const QTransform toDevice = painter->deviceTransform();
    painter->save();
    painter->setFont(deviceFont(painter->font(), painter->device(), scale));
    // Undoes the whole of the scale, the screen's included: one unit, one
    // device pixel.
    painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
    painter->drawText(toDevice.mapRect(rect), flags, text);
    painter->restore();
}
