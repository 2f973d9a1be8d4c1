#include "Fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace Fonts {

void load()
{
    const QDir embedded(QStringLiteral(":/fonts"));
    for (const QString &file : embedded.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(embedded.filePath(file));
}

} // namespace Fonts
