// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class InstanceLockPrivate;

// One running copy per user. The lock lives in the user's private runtime
// directory (mode 0700; UserSession), so nobody else can block our start, and
// its holder clears the way for the channel beside it. It is the kernel's
// lock on an open file, which goes with its holder: a crashed copy, or a file
// left half written or planted there, never locks the user out.
//
// On Windows it is a kernel mutex named for the user in the session's
// namespace instead: a lock file there would sit in the profile folder, and a
// process id handed out again (Wine does so readily) makes a dead holder's
// lock look alive. The kernel abandons a mutex whose owner dies.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &title);
    ~InstanceLock();

    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // True when another live copy holds the lock.
    bool isHeldElsewhere() const { return m_heldElsewhere; }
    // That copy's process id, where the lock tells it (not on Windows); 0
    // when it does not.
    qint64 holderProcessId() const { return m_holder; }
    // How long that copy has held the lock, in milliseconds; -1 where the
    // lock does not tell (Windows).
    qint64 heldForMs() const { return m_heldForMs; }
    // False when there is no usable runtime directory (on Windows: no mutex
    // to be had): every copy then runs.
    bool isEnabled() const { return d != nullptr; }
    // Why the lock could not be taken, when what stands in its place, or in
    // the place of the channel that its holder listens on, is none and cannot
    // safely be moved away (a folder with files in it); empty otherwise. The
    // copy should say so and end.
    QString obstruction() const { return m_obstruction; }

    // Gives the lock up now, removing what is still this copy's own, for an
    // end that skips the destructors.
    void release();

private:
    std::unique_ptr<InstanceLockPrivate> d;
    bool m_heldElsewhere = false;
    qint64 m_holder = 0;
    qint64 m_heldForMs = -1;
    QString m_obstruction;
};
