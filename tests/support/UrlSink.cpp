#include "tests/support/UrlSink.h"

#include <QDesktopServices>

UrlSink::UrlSink(const QStringList &schemes)
    : m_schemes(schemes)
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlSink::~UrlSink()
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlSink::open(const QUrl &url)
{
    opened << url;
}
