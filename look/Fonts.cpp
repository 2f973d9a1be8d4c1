#include "look/Fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace Fonts {

void load()
{
    const QDir embedded(QStringLiteral(":/fonts"));
    // Stored uncompressed, a font is read in place from the program's own
    // pages, with no copy on the heap.
    for (const QString &file : embedded.entryList(QDir::Files))
        QFontDatabase::addApplicationFontFromData(
            QResource(embedded.filePath(file)).uncompressedData());
    QGuiApplication::setFont(tahoma());
}

QFont tahoma(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace Fonts
