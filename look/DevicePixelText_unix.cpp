// SPDX-License-Identifier: LicenseRef-proprietary

#include "look/DevicePixelText.h"

#include <QPainter>

// FreeType, which Qt uses here, draws scaled text from one font.
bool DevicePixelText::isNeeded(const QPainter *)
{
    return false;
}

void DevicePixelText::draw(QPainter *painter, const QRectF &rect, int flags, const QString &text)
{
    painter->drawText(rect, flags, text);
}
