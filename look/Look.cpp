#include "look/Look.h"

#include "look/Fonts.h"
#include "look/QtTranslation.h"
#include "look/Style.h"

#include <QApplication>

namespace Look {

void apply()
{
    Fonts::load();
    // The application owns the style from here on.
    auto *style = new Style;
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QtTranslation::install();
}

} // namespace Look
