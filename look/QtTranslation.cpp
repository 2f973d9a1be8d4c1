// SPDX-License-Identifier: LicenseRef-proprietary

#include "look/QtTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace QtTranslation {

bool install()
{
    // Stored uncompressed, so the translator reads it in place.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/translations/qtbase_ru.qm")))
        return false;
    // The application owns it from here on.
    translator->setParent(QCoreApplication::instance());
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace QtTranslation
