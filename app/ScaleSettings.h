// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QCoreApplication>
#include <QStringList>

// Qt's scale settings taken from the environment, QT_SCALE_FACTOR and
// QT_FONT_DPI, kept within what a screen can show: Qt takes any number, and
// one far out of reach never opens the window (0, nan, inf), opens one no
// screen holds (-1), or eats the memory until the program dies (100). Qt 6.4
// has no bounds of its own for them. What a screen's scale ends as, whatever
// set it, ScreenFit bounds once the screens are known.
class ScaleSettings
{
    Q_DECLARE_TR_FUNCTIONS(ScaleSettings)

public:
    // Bounds of a usable window: from half the design's size to four times it.
    static constexpr double SmallestFactor = 0.5;
    static constexpr double LargestFactor = 4;
    static constexpr int SmallestFontDpi = 48;
    static constexpr int LargestFontDpi = 384;

    // A setting brought within the bounds: "QT_SCALE_FACTOR=100", and the
    // line that says so.
    struct Brought
    {
        QString setting;
        QString line;
    };

    // Sets aside a setting that is no scale at all and brings one beyond the
    // bounds to the nearest, before the window's application reads them;
    // returns what it did, one line for each. Given `brought`, the settings
    // brought within go there instead, for whoever tells the scale each
    // screen ends with.
    static QStringList keepWithinReach(QList<Brought> *brought = nullptr);
};
