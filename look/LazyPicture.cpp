// SPDX-License-Identifier: LicenseRef-proprietary

#include "look/LazyPicture.h"

#include "look/Pictures.h"

LazyPicture::LazyPicture(const QString &file)
    : m_file(file)
{
}

const QPixmap &LazyPicture::get(qreal ratio) const
{
    // Only one ratio is kept: a window shows each picture at one at a time.
    if (m_picture.isNull() || !qFuzzyCompare(ratio, m_ratio)) {
        m_picture = Pictures::load(m_file, ratio);
        m_ratio = ratio;
    }
    return m_picture;
}
