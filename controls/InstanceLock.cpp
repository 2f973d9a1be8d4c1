#include "InstanceLock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

InstanceLock::InstanceLock(const QString &title)
{
    const QString directory = runtimeDirectory();
    if (directory.isEmpty())
        return;
    m_lock = std::make_unique<QLockFile>(QDir(directory).filePath(title + QLatin1String(".lock")));
    // Only a dead holder makes the lock stale, however long the first copy runs.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return;
    if (m_lock->error() == QLockFile::LockFailedError)
        m_prevInstance = true;
    else
        m_lock.reset(); // unreadable or unwritable: run without the rule
}

namespace {

QtMessageHandler previousHandler = nullptr;

void quietRuntimeNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!InstanceLock::isRuntimeDirectoryNote(type, message))
        previousHandler(type, context, message);
}

} // namespace

bool InstanceLock::isRuntimeDirectoryNote(QtMsgType type, const QString &message)
{
    return type != QtFatalMsg && message.startsWith(QLatin1String("QStandardPaths:"));
}

QString InstanceLock::runtimeDirectory()
{
    // The environment that decides it is fixed for the life of the process.
    static const QString directory = [] {
        previousHandler = qInstallMessageHandler(quietRuntimeNotes);
        const QString path = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        qInstallMessageHandler(previousHandler);
        const QFileInfo info(path);
        return !path.isEmpty() && info.isDir() && info.isWritable() ? path : QString();
    }();
    return directory;
}
