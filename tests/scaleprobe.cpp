// Starts the window as the program does, scale settings and all, and prints
// what it became as JSON on standard output: the lines said, each screen's
// device pixel ratio and available area, and the window's size and screen, in
// device pixels. tst_hidpi runs it under the environments it tries.
#include "app/ScaleSettings.h"
#include "app/ScreenFit.h"
#include "look/Look.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int ExposeTimeoutMs = 5000;

QJsonArray sizeOf(QSizeF size)
{
    return {qRound(size.width()), qRound(size.height())};
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList said = ScaleSettings::keepWithinReach();
    ScreenFit screenFit(MainWindow::designSize());
    const auto app = screenFit.makeApplication(argc, argv);
    said << screenFit.said();
    Look::apply();
    MainWindow window;
    window.load();
    const QDeadlineTimer deadline(ExposeTimeoutMs);
    while (!window.windowHandle()->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    QJsonArray screens;
    for (const QScreen *screen : QGuiApplication::screens()) {
        screens.append(QJsonObject{
            {QStringLiteral("name"), screen->name()},
            {QStringLiteral("ratio"), screen->devicePixelRatio()},
            {QStringLiteral("available"),
             sizeOf(QSizeF(screen->availableGeometry().size()) * screen->devicePixelRatio())},
        });
    }
    const qreal ratio = window.devicePixelRatioF();
    const QJsonObject result{
        {QStringLiteral("said"), QJsonArray::fromStringList(said)},
        {QStringLiteral("screens"), screens},
        {QStringLiteral("exposed"), window.windowHandle()->isExposed()},
        {QStringLiteral("screen"), window.screen()->name()},
        {QStringLiteral("ratio"), ratio},
        {QStringLiteral("window"), sizeOf(QSizeF(window.size()) * ratio)},
    };
    std::fputs(QJsonDocument(result).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
