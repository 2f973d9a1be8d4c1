// SPDX-License-Identifier: LicenseRef-proprietary

#include "app/Startup.h"

#include "BuildConfig.h"
#include "accessibility/Accessibility.h"
#include "app/CommandLine.h"
#include "app/DisplayGuard.h"
#include "app/ExitStatus.h"
#include "app/MessageHandler.h"
#include "app/ModalWindows.h"
#include "app/Notice.h"
#include "app/PlatformChoice.h"
#include "app/QuitSignals.h"
#include "app/ScaleSettings.h"
#include "app/ScreenFit.h"
#include "app/SessionBus.h"
#include "app/StartupApplication.h"
#include "app/TerminalText.h"
#include "app/StartupNotification.h"
#include "app/WaylandActivation.h"
#include "instance/ActivationChannel.h"
#include "instance/InstanceLock.h"
#include "instance/UserSession.h"
#include "look/Look.h"
#include "ui/MainWindow.h"
#include "widgets/LinkOpener.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <memory>
#include <optional>

namespace {

const QString ProductName = QLatin1String(BuildConfig::ProductName);
// How long a copy that holds the lock may take to open its window and listen:
// nobody listening after that is a copy that never will (stopped, or stuck
// before its window), not one still starting.
constexpr int StartingGraceMs = 10000;
constexpr int StartingPollMs = 50;

// Whatever start-up says goes the way the user can read it.
using Notice::say;

} // namespace

int Startup::run(int argc, char *argv[])
{
    // Before anything is opened, so that nothing takes a closed stream's place.
    Notice::holdStandardStreams();
    // First of all, so that neither a closed stderr nor an early signal ends
    // the program by default, least of all while it holds the lock.
    QuitSignals::install();
    // Before the first message, Qt's own included.
    MessageHandler::install();
    // Until the window's application takes over, a plain one speaks the
    // user's language; only one application object may live at a time.
    int startupArgc = argc;
    auto startup = std::make_unique<StartupApplication>(startupArgc, argv);
    if (const std::optional<int> status = CommandLine::answer(QCoreApplication::arguments()))
        return *status;
    QCoreApplication::setApplicationName(ProductName);

    // A box, where one is shown, needs an application of its own.
    const auto endUnanswered = [&](const QString &why) {
        startup.reset();
        Notice::sayFailure(why, argc, argv);
        return ExitStatus::Failure;
    };
    std::optional<InstanceLock> lock(std::in_place, ProductName);
    const QDeadlineTimer grace(StartingGraceMs);
    while (lock->isHeldElsewhere()) {
        // No display and no window: a copy only passes the word on and ends.
        const ActivationChannel::Outcome outcome = ActivationChannel::requestActivation(
            ProductName, ActivationChannel::AnswerTimeoutMs, WaylandActivation::launcherToken(),
            StartupNotification::launcherId());
        if (outcome == ActivationChannel::Outcome::Activated)
            return ExitStatus::Success;
        const qint64 heldFor = lock->heldForMs();
        const bool starting = outcome == ActivationChannel::Outcome::NobodyListening
            && !grace.hasExpired() && heldFor < StartingGraceMs;
        if (QuitSignals::requested())
            return ExitStatus::Failure;
        if (starting) {
            QThread::msleep(StartingPollMs);
            lock.emplace(ProductName); // its holder may have ended meanwhile
            continue;
        }
        // A stopped or hung copy would otherwise swallow the start unseen.
        const qint64 holder = lock->holderProcessId();
        const QString why = holder > 0
            ? tr("The copy already running (process %1) does not answer; "
                 "it may be stopped or hung.")
                  .arg(holder)
            : tr("The copy already running does not answer; "
                 "it may be stopped or hung.");
        return endUnanswered(why);
    }
    if (const QString obstruction = lock->obstruction(); !obstruction.isEmpty())
        return endUnanswered(tr("Cannot take the lock that lets one copy run: %1.")
                                 .arg(TerminalText::escaped(obstruction)));
    if (!lock->isEnabled())
        say(tr("No private runtime directory, so other copies may run too."));
    else // ours now, to go also when a signal ends the program past its loop
        QuitSignals::removeAtEnd(UserSession::objectName(ProductName, UserSession::Lock));

    if (!DisplayGuard::displayConfigured())
        return ExitStatus::Failure;
    QList<ScaleSettings::Brought> brought;
    for (const QString &line : ScaleSettings::keepWithinReach(&brought))
        say(line);
    ScreenFit screenFit(MainWindow::designSize(), brought);
    std::unique_ptr<QApplication> app;
    {
        const DisplayGuard guard(&*lock);
        const PlatformChoice platform;
        startup.reset();
        app = screenFit.makeApplication(argc, argv);
    }
    for (const QString &line : screenFit.said())
        say(line);
    SessionBus::connectWithoutAutolaunch();
    Look::apply();
    Accessibility::install();
    // The links learn from it when nothing could open them.
    const LinkOpener linkOpener;
    // So that a Wayland desktop matches the window to its menu entry.
    QGuiApplication::setDesktopFileName(QLatin1String(BuildConfig::AppId));

    // A logout or a closed terminal ends the program as closing its window
    // does, so that the lock and the channel go with it.
    QuitSignals quitSignals(app.get());
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, app.get(), &QCoreApplication::quit);

    ModalWindows::keepInFront();
    MainWindow window;
    window.load();
    screenFit.keepFitting(&window, say);
    // Listening once the window is up: a request before then finds nobody
    // and ends quietly, as the window opens in front anyway; one from now on
    // is answered as soon as the event loop runs.
    ActivationChannel channel(ProductName, &window);
    if (const QString failure = channel.failure(); !failure.isEmpty())
        say(tr("Later starts cannot reach this window: %1.").arg(TerminalText::escaped(failure)));
    if (channel.isListening())
        QuitSignals::removeAtEnd(UserSession::objectName(ProductName, UserSession::Channel));
    QObject::connect(&channel, &ActivationChannel::activationRequested, &window,
                     [&window](const QByteArray &token, const QByteArray &startupId) {
                         // The launch that asked, completed once the window
                         // is in front, so that its time still stands.
                         StartupNotification::adopt(window, startupId);
                         WaylandActivation::bringToFront(window, token);
                         StartupNotification::complete(window, startupId);
                     });
    return app->exec();
}
