// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QPixmap>
#include <QString>

// A picture file decoded when first wanted, for the device pixel ratio of
// whatever shows it, and kept for that ratio: pictures that are never shown
// cost nothing, and a window moved to a screen of another ratio gets the
// picture drawn for that one, decoded anew, and back.
class LazyPicture
{
public:
    explicit LazyPicture(const QString &file = {});

    const QPixmap &get(qreal ratio) const;

private:
    QString m_file;
    mutable QPixmap m_picture;
    mutable qreal m_ratio = 0;
};
