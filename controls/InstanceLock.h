#pragma once

#include <QLockFile>
#include <QString>
#include <QtGlobal>

#include <memory>

// One running copy per user. The lock lives in the user's private runtime
// directory (mode 0700), so nobody else can block our start, and it goes
// stale with its holder: a crashed copy never locks the user out.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &title);

    // True when another live copy holds the lock.
    bool prevInstance() const { return m_prevInstance; }
    // False when there is no usable runtime directory: every copy then runs.
    bool isEnabled() const { return m_lock != nullptr; }

    // The private directory for the lock and the activation channel; empty
    // when none can be had.
    static QString runtimeDirectory();

    // Qt's own notes on the runtime directory are noise on our stderr:
    // outside a desktop session it falls back to a private directory of its
    // own making, which suits us, and when it refuses one as well the
    // program says so itself, in one line.
    static bool isRuntimeDirectoryNote(QtMsgType type, const QString &message);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_prevInstance = false;
};
