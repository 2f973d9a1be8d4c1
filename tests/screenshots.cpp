// SPDX-License-Identifier: LicenseRef-proprietary

// Takes the README's screenshots of the real windows from the X server:
// screenshots OUTPUT_DIRECTORY
// Above a device pixel ratio of 1 (QT_SCALE_FACTOR) only the main window,
// as screenshot-main@2x.png for a ratio of 2.
#include "look/Look.h"
#include "ui/AboutDialog.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

namespace {

constexpr int SettleMs = 300;

bool shoot(QWidget *window, const QString &file)
{
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QTest::qWait(SettleMs);
    return window->screen()->grabWindow(window->winId()).save(file);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        qWarning("usage: screenshots OUTPUT_DIRECTORY");
        return 2;
    }
    Look::apply();
    const QDir out(QString::fromLocal8Bit(argv[1]));

    MainWindow window;
    window.load();
    const qreal ratio = window.devicePixelRatioF();
    const QString scale = ratio > 1 ? QStringLiteral("@%1x").arg(ratio) : QString();
    if (!shoot(&window, out.filePath(QStringLiteral("screenshot-main%1.png").arg(scale))))
        return 1;
    if (ratio > 1)
        return 0;

    AboutDialog about(&window);
    about.show();
    return shoot(&about, out.filePath(QStringLiteral("screenshot-about.png"))) ? 0 : 1;
}
