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
    // A Windows without Tahoma, as a fresh Wine, would give the first face
    // it has, a serif one whose taller lines the windows cut: the sans-serif
    // dialog faces of Windows instead, of Tahoma's measures first, then the
    // interface face of newer Windows. Elsewhere Tahoma is built in.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), substitutes());
    QGuiApplication::setFont(tahoma());
}

QStringList substitutes()
{
    return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Shell Dlg 2"),
            QStringLiteral("Segoe UI")};
}

QFont tahoma(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    // Where neither Tahoma nor its substitutes are, any sans-serif face.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace Fonts
