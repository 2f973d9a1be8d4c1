// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QCoreApplication>

class InstanceLock;

// Turns a failed start of the window system into plain words for the user
// (Notice) and exit status 1, instead of Qt's abort: one line when there is no
// display to reach, Qt's own account when its platform plugin could not be
// started. The instance lock, if one is held, goes first, as the end skips the
// destructors.
class DisplayGuard
{
    Q_DECLARE_TR_FUNCTIONS(DisplayGuard)

public:
    // Watches, through the program's message handler (MessageHandler, which
    // must be installed), for the lifetime of the object; create the
    // QApplication while it lives. Its words are taken in the language of
    // the application object there is when it is made (StartupApplication),
    // since the one being made has no translation yet.
    explicit DisplayGuard(InstanceLock *lock = nullptr);
    ~DisplayGuard();

    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    // The platform plugin's notes while the guard watches, a line each, in
    // the order they were logged, from whichever thread.
    static QString platformNotes();

    // False, after saying so, when no display is configured at all.
    static bool displayConfigured();
    // Whether a window could be shown on a display the environment names,
    // saying nothing.
    static bool displayNamed();
};
