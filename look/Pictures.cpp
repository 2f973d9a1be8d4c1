// SPDX-License-Identifier: LicenseRef-proprietary

#include "look/Pictures.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString DoubleSuffix = QStringLiteral("@2x");
const QString LosslessSuffix = QStringLiteral(".png");

} // namespace

namespace Pictures {

QString fileFor(const QString &file, qreal ratio)
{
    if (ratio <= 1)
        return file;
    const QFileInfo info(file);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName() + DoubleSuffix;
    for (const QString &candidate :
         {stem + QLatin1Char('.') + info.suffix(), stem + LosslessSuffix}) {
        if (QFile::exists(candidate))
            return candidate;
    }
    return file;
}

QPixmap load(const QString &file, qreal ratio)
{
    const QString chosen = fileFor(file, ratio);
    QPixmap picture(chosen);
    if (chosen == file || picture.isNull())
        return picture;
    picture.setDevicePixelRatio(DrawnRatio);
    // Above the larger drawing it is taken as it is, and painting scales it:
    // scaled here, a ratio of 1000 would take gigabytes.
    if (!(ratio < DrawnRatio) || qFuzzyCompare(ratio, DrawnRatio))
        return picture;
    const QSize device = (picture.deviceIndependentSize() * ratio).toSize();
    picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace Pictures
