#pragma once

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

// A name in the runtime directory is removed only while it still stands for
// the file this copy made: once the directory has been removed and made again,
// or beside a copy that runs without the lock, it may be another copy's.
namespace OwnFile {

// Whether two lstat() answers are one file of one owner.
inline bool isSame(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_uid == b.st_uid;
}

inline void removeIfStill(const QByteArray &path, const struct stat &made)
{
    struct stat now{};
    if (::lstat(path.constData(), &now) == 0 && isSame(now, made))
        ::unlink(path.constData());
}

} // namespace OwnFile
