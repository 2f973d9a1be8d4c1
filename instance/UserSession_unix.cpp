#include "instance/UserSession.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Empty when no private directory can be had.
QString runtimeDirectory()
{
    // The environment that decides it is fixed for the life of the process.
    static const QString directory = [] {
        // Relative, it names another folder from each working directory; the
        // base directory rules of freedesktop.org say to ignore it, as if
        // unset, here and in Qt alike.
        if (const QString given = qEnvironmentVariable("XDG_RUNTIME_DIR");
            !given.isEmpty() && QDir::isRelativePath(given))
            qunsetenv("XDG_RUNTIME_DIR");
        const QString path = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        const QFileInfo info(path);
        return !path.isEmpty() && info.isDir() && info.isWritable() ? path : QString();
    }();
    return directory;
}

} // namespace

QString UserSession::objectName(const QString &title, Object object)
{
    const QString directory = runtimeDirectory();
    if (directory.isEmpty())
        return {};
    const QLatin1String suffix(object == Lock ? ".lock" : ".socket");
    return QDir(directory).filePath(title + suffix);
}
