#pragma once

#include <QPixmap>
#include <QString>

// A picture file decoded when first wanted, for the device pixel ratio of
// whatever shows it, and kept: pictures that are never shown cost nothing.
class LazyPicture
{
public:
    explicit LazyPicture(const QString &file = {});

    const QPixmap &get(qreal ratio) const;

private:
    QString m_file;
    mutable QPixmap m_picture;
};
