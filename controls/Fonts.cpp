#include "Fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace Fonts {

void load()
{
    const QDir embedded(QStringLiteral(":/fonts"));
    for (const QString &file : embedded.entryList(QDir::Files)) {
        // Stored uncompressed, the font is read in place from the program's
        // own pages, with no copy on the heap.
        const QResource font(embedded.filePath(file));
        if (font.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char *>(font.data()), qsizetype(font.size())));
        else
            QFontDatabase::addApplicationFont(font.absoluteFilePath());
    }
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
