// SPDX-License-Identifier: LicenseRef-proprietary

#include "look/LazyIconEngine.h"

LazyIconEngine::LazyIconEngine(const QString &file)
    : m_file(file)
{
}

const QIcon &LazyIconEngine::icon()
{
    if (!m_icon)
        m_icon.emplace(m_file);
    return *m_icon;
}

void LazyIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                           QIcon::State state)
{
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

// The size comes in device pixels, for the ratio of the window that asks
// (QIcon::pixmap multiplies it): without a ratio of its own, QIcon would take
// the largest of all the screens' again.
QPixmap LazyIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().pixmap(size, 1.0, mode, state);
}

QSize LazyIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

QList<QSize> LazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

QIconEngine *LazyIconEngine::clone() const
{
    return new LazyIconEngine(m_file);
}

QString LazyIconEngine::key() const
{
    return QStringLiteral("LazyIconEngine");
}

bool LazyIconEngine::isNull()
{
    return m_file.isEmpty();
}
