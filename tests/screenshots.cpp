// Takes the README's screenshots of the real windows from the X server:
// screenshots OUTPUT_DIRECTORY
#include "Fonts.h"
#include "AboutDialog.h"
#include "MainWindow.h"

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
    Fonts::load();
    const QDir out(QString::fromLocal8Bit(argv[1]));

    MainWindow window;
    window.load();
    if (!shoot(&window, out.filePath(QStringLiteral("screenshot-main.png"))))
        return 1;

    AboutDialog about(&window);
    about.show();
    return shoot(&about, out.filePath(QStringLiteral("screenshot-about.png"))) ? 0 : 1;
}
