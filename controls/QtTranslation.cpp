#include "QtTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace QtTranslation {

bool install()
{
    // Stored uncompressed, so the translator reads it in place.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/translations/qtbase_ru.qm"))
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace QtTranslation
