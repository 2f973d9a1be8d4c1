// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QPixmap>
#include <QString>

namespace Pictures {

// The larger drawing of each picture has twice the pixels of the design.
inline constexpr qreal DrawnRatio = 2;

// The file drawn for a device pixel ratio: at 1 the file itself, above it the
// drawing at twice the pixels next to it (NAME@2x.EXT, or NAME@2x.png where
// the picture at 1x is a GIF), where there is one.
QString fileFor(const QString &file, qreal ratio);

// The picture for a device pixel ratio, in device pixels: between the scales
// drawn, the larger one scaled down smoothly, once, never the smaller one up;
// above them, the larger one as it is.
QPixmap load(const QString &file, qreal ratio);

} // namespace Pictures
