#include "instance/InstanceLock.h"

#include "instance/UserSession.h"

#include <QLockFile>

class InstanceLockPrivate
{
public:
    explicit InstanceLockPrivate(const QString &fileName) : file(fileName) {}

    QLockFile file;
};

InstanceLock::InstanceLock(const QString &title)
{
    const QString fileName = UserSession::objectName(title, UserSession::Lock);
    if (fileName.isEmpty())
        return;
    d = std::make_unique<InstanceLockPrivate>(fileName);
    // Only a dead holder makes the lock stale, however long the first copy runs.
    d->file.setStaleLockTime(0);
    if (d->file.tryLock(0))
        return;
    if (d->file.error() == QLockFile::LockFailedError) {
        m_heldElsewhere = true;
        if (!d->file.getLockInfo(&m_holder, nullptr, nullptr))
            m_holder = 0;
    } else {
        d.reset(); // unreadable or unwritable: run without the rule
    }
}

InstanceLock::~InstanceLock() = default;
