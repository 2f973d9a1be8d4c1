// SPDX-License-Identifier: LicenseRef-proprietary

#include "look/Look.h"

#include "look/Fonts.h"
#include "look/QtTranslation.h"
#include "look/Style.h"

#include <QApplication>

namespace Look {

void apply()
{
    // The application owns the style from here on.
    auto *style = new Style;
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    Fonts::load();
    QtTranslation::install();
}

} // namespace Look
