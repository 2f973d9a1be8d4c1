#include "look/LazyPicture.h"

#include "look/Pictures.h"

LazyPicture::LazyPicture(const QString &file)
    : m_file(file)
{
}

const QPixmap &LazyPicture::get(qreal ratio) const
{
    if (m_picture.isNull())
        m_picture = Pictures::load(m_file, ratio);
    return m_picture;
}
