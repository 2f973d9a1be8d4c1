#include "app/DisplayGuard.h"

#include "app/Notice.h"
#include "instance/InstanceLock.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>

namespace {

// What Qt's X11 plugin says when DISPLAY names a server that does not answer.
constexpr char UnreachableX11Note[] = "could not connect to display";
// What its Wayland plugin says, unasked for, when WAYLAND_DISPLAY does not.
constexpr char UnreachableWaylandNote[] = "Failed to create wl_display";

QtMessageHandler previousHandler = nullptr;
// The lock to give up before an end that skips the destructors.
InstanceLock *heldLock = nullptr;
// The platform plugin's notes, kept until Qt either starts or gives up: they
// are its reasons for giving up.
QString platformNotes;
// The guard's words, translated while they still can be.
QString unreachableText;
QString noPluginText;

[[noreturn]] void sayAndExit(const QString &text)
{
    if (heldLock)
        heldLock->release();
    Notice::say(text);
    std::_Exit(EXIT_FAILURE);
}

[[noreturn]] void sayWhyQtGaveUp(const QString &fatal)
{
    if (platformNotes.contains(QLatin1String(UnreachableX11Note))
        || platformNotes.contains(QLatin1String(UnreachableWaylandNote))) {
        // The display that was tried last, so X11's where both are named.
        const QString display = qEnvironmentVariable("DISPLAY");
        sayAndExit(unreachableText.arg(display.isEmpty() ? qEnvironmentVariable("WAYLAND_DISPLAY")
                                                         : display));
    }
    // Anything else, such as a platform plugin that does not exist or does
    // not load, is best told in Qt's own words.
    sayAndExit(noPluginText.arg(platformNotes, fatal));
}

void guardHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg)
        sayWhyQtGaveUp(message);
    if ((context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        || message.startsWith(QLatin1String(UnreachableWaylandNote))) {
        platformNotes += qFormatLogMessage(type, context, message) + QLatin1Char('\n');
        return;
    }
    // Starting up, Qt looks at the runtime directory again.
    if (InstanceLock::isRuntimeDirectoryNote(type, message))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// X11 and Wayland, unlike offscreen, need a server.
[[maybe_unused]] bool needsDisplayServer()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
}

} // namespace

DisplayGuard::DisplayGuard(InstanceLock *lock)
{
    heldLock = lock;
    unreachableText = tr("Cannot connect to the graphical display \"%1\".");
    noPluginText = tr("Qt could not start its platform plugin:") + QStringLiteral("\n%1%2");
    previousHandler = qInstallMessageHandler(guardHandler);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    heldLock = nullptr;
    // Notes of a start that worked are nobody's concern.
    platformNotes.clear();
}

// On X11 and Wayland, the one the environment names.
bool DisplayGuard::displayNamed()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return needsDisplayServer()
           && (!qEnvironmentVariableIsEmpty("DISPLAY")
               || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
#else
    return true;
#endif
}

bool DisplayGuard::displayConfigured()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Other platforms, as offscreen, need no server to name.
    if (needsDisplayServer() && !displayNamed()) {
        Notice::say(tr("No graphical display to open the window on "
                       "(is DISPLAY or WAYLAND_DISPLAY set?)."));
        return false;
    }
#endif
    return true;
}
