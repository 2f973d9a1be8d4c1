#include "app/Startup.h"

#include "BuildConfig.h"
#include "accessibility/Accessibility.h"
#include "app/CommandLine.h"
#include "app/DisplayGuard.h"
#include "app/QuitSignals.h"
#include "instance/ActivationChannel.h"
#include "instance/InstanceLock.h"
#include "look/Look.h"
#include "ui/MainWindow.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

const QString ProductName = QStringLiteral("Lunaro");
// A start that could neither open a window nor reach the open one.
constexpr int UnansweredStatus = 1;

} // namespace

namespace Startup {

int run(int argc, char *argv[])
{
    if (const std::optional<int> status = CommandLine::answer(argc, argv))
        return *status;
    QCoreApplication::setApplicationName(ProductName);

    const InstanceLock lock(ProductName);
    if (lock.isHeldElsewhere()) {
        // No display and no window: a copy only passes the word on and ends.
        if (ActivationChannel::requestActivation(ProductName)
            != ActivationChannel::Outcome::Unanswered)
            return 0;
        // A stopped or hung copy would otherwise swallow the start unseen.
        const QString holder = lock.holderProcessId() > 0
                                   ? QStringLiteral(" (process %1)").arg(lock.holderProcessId())
                                   : QString();
        std::fputs(QStringLiteral("lunaro: the copy already running%1 does not answer; it may be "
                                  "stopped or hung\n")
                       .arg(holder)
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return UnansweredStatus;
    }
    if (!lock.isEnabled())
        std::fputs("lunaro: no private runtime directory, so other copies may run too\n",
                   stderr);

    if (!DisplayGuard::displayConfigured())
        return 1;
    std::unique_ptr<QApplication> app;
    {
        const DisplayGuard guard;
        app = std::make_unique<QApplication>(argc, argv);
    }
    Look::apply();
    Accessibility::install();
    // So that a Wayland desktop matches the window to its menu entry.
    QGuiApplication::setDesktopFileName(QLatin1String(BuildConfig::AppId));

    // A logout or a closed terminal ends the program as closing its window
    // does, so that the lock and the channel go with it.
    QuitSignals quitSignals(app.get());
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, app.get(), &QCoreApplication::quit);

    MainWindow window;
    window.load();
    // Listening once the window is up: a request before then finds nobody
    // and ends quietly, as the window opens in front anyway; one from now on
    // is answered as soon as the event loop runs.
    ActivationChannel channel(ProductName, &window);
    QObject::connect(&channel, &ActivationChannel::activationRequested, &window,
                     &MainWindow::bringToFront);
    return app->exec();
}

} // namespace Startup
