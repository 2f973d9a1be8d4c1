#pragma once

#include <QString>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <QLockFile>

#include <memory>
#endif

// One running copy per user. The lock lives in the user's private runtime
// directory (mode 0700), so nobody else can block our start, and it goes
// stale with its holder: a crashed copy never locks the user out.
//
// On Windows it is a kernel mutex named for the user in the session's
// namespace instead: a lock file there would sit in the profile folder, and a
// process id handed out again (Wine does so readily) makes a dead holder's
// lock look alive. The kernel abandons a mutex whose owner dies.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &title);
#ifdef Q_OS_WIN
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;
#endif

    // True when another live copy holds the lock.
    bool prevInstance() const { return m_prevInstance; }
    // False when there is no usable runtime directory (on Windows: no mutex
    // to be had): every copy then runs.
    bool isEnabled() const { return m_lock != nullptr; }

#ifdef Q_OS_WIN
    // "Local\<title> <kind> <the user's SID>": per session and per user, so
    // another user's copies neither block nor reach ours. Empty when the
    // user cannot be told.
    static QString kernelObjectName(const QString &title, const QString &kind);
#endif

    // The private directory for the lock and the activation channel; empty
    // when none can be had.
    static QString runtimeDirectory();

    // Qt's own notes on the runtime directory are noise on our stderr:
    // outside a desktop session it falls back to a private directory of its
    // own making, which suits us, and when it refuses one as well the
    // program says so itself, in one line.
    static bool isRuntimeDirectoryNote(QtMsgType type, const QString &message);

private:
#ifdef Q_OS_WIN
    void *m_lock = nullptr; // the mutex's HANDLE, owned by the main thread
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
    bool m_prevInstance = false;
};
