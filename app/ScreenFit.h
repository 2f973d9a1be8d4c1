// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "app/ScaleSettings.h"

#include <QCoreApplication>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QApplication;
class QScreen;
class QWidget;

// The window's application with every screen's scale bounded: at least
// ScaleSettings::SmallestFactor, and at most the largest at which the
// fixed-size window fits the screen's available area. Whatever set the
// scale is bounded the same way: QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS
// (KDE Plasma writes it itself; "100" may be meant as per cent), the X
// resource Xft.dpi (which desktops' font settings write: Qt's X11 platform
// takes it as the screens' DPI, and their scale as that over 96), or the
// platform itself.
class ScreenFit
{
    Q_DECLARE_TR_FUNCTIONS(ScreenFit)

public:
    // A scale brought down to fit is a whole number of quarters, as desktops
    // offer them (125 %, 150 %...), so rules and frames stay even.
    static constexpr double Step = 0.25;
    // Room for the window manager's frame round the window, in device
    // pixels: it is not known before the window is shown, so a usual title
    // bar and borders are kept free.
    static constexpr QSize FrameRoom{16, 48};

    // For a window of `window`, in the design's pixels. Made while start-up's
    // application still speaks the user's language: it takes its words then.
    // The settings ScaleSettings brought within its bounds are told in the
    // line of a screen this changes, or else in their own.
    explicit ScreenFit(QSize window, const QList<ScaleSettings::Brought> &brought = {});

    // The window's application, made from argc and argv (which must outlive
    // it); before any window.
    std::unique_ptr<QApplication> makeApplication(int &argc, char **argv);

    // One line for each screen whose scale was changed.
    const QStringList &said() const { return m_said; }

    // Keeps the shown window on screens whose scale fits it: one taken to a
    // screen added since the start, whose scale the application can no
    // longer change, goes back to the screen it came from, and `say` is told
    // so in one line.
    void keepFitting(QWidget *window, const std::function<void(const QString &)> &say) const;

    // The largest device pixel ratio, a whole number of Steps, at which the
    // window and FrameRoom fit `available` device pixels; never less than
    // ScaleSettings::SmallestFactor.
    static double largestFitting(QSize window, QSize available);

    // Whether a window of `window` fits the screen at its scale, within the
    // bounds.
    static bool fits(QSize window, const QScreen *screen);

private:
    QSize m_window;
    QList<ScaleSettings::Brought> m_brought;
    QString m_beyond;
    QString m_tooLarge;
    QString m_tooSmall;
    QString m_keptOff;
    QStringList m_said;
};
