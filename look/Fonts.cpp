// SPDX-License-Identifier: LicenseRef-proprietary

#include "look/Fonts.h"

#include "look/SansSerifFaces.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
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
    // it has by name, a serif one whose taller lines the windows cut: the
    // sans-serif dialog faces of Windows instead, of Tahoma's measures first,
    // then the interface face of newer Windows, then the narrowest
    // sans-serif face there is. Elsewhere Tahoma is built in.
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        QFont::insertSubstitutions(QStringLiteral("Tahoma"), substitutes());
    // For every widget, menus and message boxes too: QApplication's, unlike
    // QGuiApplication's, drops the faces Qt takes from the system for them
    // (on Windows its menu and message faces, which a Wine without Tahoma
    // names "MS Shell Dlg" and draws in a serif face).
    QApplication::setFont(tahoma());
}

QStringList substitutes()
{
    return QStringList{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Shell Dlg 2"),
                       QStringLiteral("Segoe UI")}
    + SansSerifFaces::list();
}

QFont tahoma(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace Fonts
