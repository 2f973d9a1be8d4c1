#include "instance/InstanceLock.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <sddl.h>
#endif

#ifdef Q_OS_WIN

InstanceLock::InstanceLock(const QString &title)
{
    const QString name = kernelObjectName(title, QStringLiteral("lock"));
    if (name.isEmpty())
        return;
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t *>(name.utf16()));
    if (!mutex)
        return; // a name we may not open: run without the rule
    // Ownership, not existence, tells a live copy: a copy that is just now
    // ending keeps the mutex in being, but owns nothing.
    switch (::WaitForSingleObject(mutex, 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED: // its owner died holding it
        m_lock = mutex;
        return;
    case WAIT_TIMEOUT:
        m_lock = mutex;
        m_prevInstance = true;
        return;
    default:
        ::CloseHandle(mutex);
        return;
    }
}

InstanceLock::~InstanceLock()
{
    if (!m_lock)
        return;
    if (!m_prevInstance)
        ::ReleaseMutex(m_lock);
    ::CloseHandle(m_lock);
}

QString InstanceLock::kernelObjectName(const QString &title, const QString &kind)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(qsizetype(size), Qt::Uninitialized);
    const bool known = size > 0
                       && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    ::CloseHandle(token);
    if (!known)
        return {};
    wchar_t *sid = nullptr;
    if (!::ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER *>(buffer.constData())->User.Sid,
                                  &sid))
        return {};
    const QString user = QString::fromWCharArray(sid);
    ::LocalFree(sid);
    // A backslash would name a namespace.
    QString name = title + u' ' + kind;
    name.replace(u'\\', u'_');
    return QLatin1String("Local\\") + name + u' ' + user;
}

#else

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

#endif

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
