// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QPixmap>
#include <QString>

// A picture file decoded when first wanted, for the device pixel ratio of
// whatever shows it: pictures that are never shown cost nothing. One ratio
// is kept, the last one asked for; a window moved to a screen of another
// ratio has the picture decoded anew for that one, and again on its way
// back.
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
