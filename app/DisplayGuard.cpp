// SPDX-License-Identifier: LicenseRef-proprietary

#include "app/DisplayGuard.h"

#include "app/ExitStatus.h"
#include "app/MessageHandler.h"
#include "app/Notice.h"
#include "app/TerminalText.h"
#include "instance/InstanceLock.h"

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>

namespace {

// What Qt's X11 plugin says when DISPLAY names a server that does not answer.
constexpr char UnreachableX11Note[] = "could not connect to display";
// What its Wayland plugin says, unasked for, when WAYLAND_DISPLAY does not.
constexpr char UnreachableWaylandNote[] = "Failed to create wl_display";

// The lock to give up before an end that skips the destructors.
InstanceLock *heldLock = nullptr;
// The platform plugin's notes, kept until Qt either starts or gives up: they
// are its reasons for giving up. Any thread may log one.
QString keptNotes;
QBasicMutex keptNotesMutex;
// The guard's words, translated while they still can be.
QString unreachableText;
QString noPluginText;

[[noreturn]] void sayAndExit(const QString &text)
{
    if (heldLock)
        heldLock->release();
    Notice::say(text);
    std::_Exit(ExitStatus::Failure);
}

[[noreturn]] void sayWhyQtGaveUp(const QString &fatal)
{
    const QString notes = DisplayGuard::platformNotes();
    if (notes.contains(QLatin1String(UnreachableX11Note))
        || notes.contains(QLatin1String(UnreachableWaylandNote))) {
        // The display that was tried last, so X11's where both are named.
        const QString display = qEnvironmentVariable("DISPLAY");
        sayAndExit(unreachableText.arg(TerminalText::escaped(
            display.isEmpty() ? qEnvironmentVariable("WAYLAND_DISPLAY") : display)));
    }
    // Anything else, such as a platform plugin that does not exist or does
    // not load, is best told in Qt's own words.
    sayAndExit(noPluginText.arg(notes, TerminalText::escapedLines(fatal)));
}

// Takes the platform plugin's notes, and Qt's giving up.
bool watchPlatformStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg)
        sayWhyQtGaveUp(message);
    if ((context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        || message.startsWith(QLatin1String(UnreachableWaylandNote))) {
        // They quote the environment (QT_QPA_PLATFORM, DISPLAY) as it is.
        const QString note = TerminalText::escapedLines(qFormatLogMessage(type, context, message))
            + QLatin1Char('\n');
        const QMutexLocker locker(&keptNotesMutex);
        keptNotes += note;
        return true;
    }
    return false;
}

} // namespace

DisplayGuard::DisplayGuard(InstanceLock *lock)
{
    heldLock = lock;
    unreachableText = tr("Cannot connect to the graphical display \"%1\".");
    noPluginText = tr("Qt could not start its platform plugin:") + QStringLiteral("\n%1%2");
    MessageHandler::setWatcher(watchPlatformStart);
}

DisplayGuard::~DisplayGuard()
{
    MessageHandler::setWatcher(nullptr);
    heldLock = nullptr;
    // Notes of a start that worked are nobody's concern.
    const QMutexLocker locker(&keptNotesMutex);
    keptNotes.clear();
}

QString DisplayGuard::platformNotes()
{
    const QMutexLocker locker(&keptNotesMutex);
    return keptNotes;
}
