// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QtGlobal>

class QString;

// The program's one message handler, which start-up installs before anything
// is said. Messages go on to Qt's own handler, but for Qt's notes on the
// runtime directory, which are noise on our stderr: outside a desktop session
// Qt falls back to a private directory of its own making, which suits us, and
// when it refuses one as well the program says so itself, in one line.
class MessageHandler
{
public:
    // Once, before the first message; installing it again changes nothing.
    static void install();

    // Sees each message first while it is set, and returns true for one it
    // has taken care of; a fatal one it takes, it must not return from. For
    // DisplayGuard, which keeps the platform plugin's notes while Qt starts
    // it. nullptr sets none.
    using Watcher = bool (*)(QtMsgType type, const QMessageLogContext &context,
                             const QString &message);
    static void setWatcher(Watcher watcher);
};
