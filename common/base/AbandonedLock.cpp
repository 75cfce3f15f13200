#include "common/base/AbandonedLock.h"

#include "common/base/RegularFile.h"
#include "common/base/RenameInPlace.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace zentyr::base {
namespace {

// Longer than any write holds its lock: QLockFile never touches its file while it holds it, so
// only its age tells a lock taken long ago.
constexpr qint64 kLongestWriteMs = 5000;

// Ours hold a process id, an application and a host name.
constexpr qint64 kMaxLockFileBytes = 4096;
constexpr int kMaxAsideCopies = 100;

const char* kindOf(mode_t mode)
{
    // A regular file refused here is one too large for a lock, or unreadable.
    return S_ISREG(mode) ? "a file too large for a lock, or unreadable" : base::fileKindName(mode);
}

// The lock file, open and held with the file lock that every live owner keeps on it, when it is
// a regular file older than any write and no process holds it; -1 otherwise. While the
// descriptor is open no other process can judge it, so two cannot both take it over.
int holdIfUnheld(const QString& lockPath)
{
    const QByteArray encoded = QFile::encodeName(lockPath);
    const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat opened{}, named{};
    const bool unheld = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        qint64(now.tv_sec - opened.st_mtim.tv_sec) * 1000 >= kLongestWriteMs && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        // Still the file under the name: another process may have replaced it meanwhile.
        ::lstat(encoded.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    if (unheld)
        return fd;
    ::close(fd);
    return -1;
}

// Renames the item to "<name>.BAD" (numbered when taken); 0 or the system's error number.
int moveAside(const QString& lockPath, QString* aside = nullptr)
{
    int error = EEXIST;
    for (int copy = 1; copy <= kMaxAsideCopies && error == EEXIST; ++copy) {
        const QString name = lockPath + (copy == 1 ? QString() : u'.' + QString::number(copy)) + QStringLiteral(".BAD");
        error = renameWithoutReplacing(lockPath, name);
        if (error == 0 && aside)
            *aside = name;
    }
    return error;
}

}  // namespace

bool removeAbandonedLockFile(QLockFile& lock, const QString& lockPath)
{
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    const int fd = holdIfUnheld(lockPath);
    if (fd < 0)
        return false;
    const bool removed = ::unlink(QFile::encodeName(lockPath).constData()) == 0;
    ::close(fd);
    return removed;
}

std::optional<QString> setAsideUnheldLockFile(const QString& lockPath)
{
    const int fd = holdIfUnheld(lockPath);
    if (fd < 0)
        return std::nullopt;
    QString aside;
    const int error = moveAside(lockPath, &aside);
    ::close(fd);
    return error == 0 ? std::optional<QString>(aside) : std::nullopt;
}

bool setAsideForeignLockFile(const QString& lockPath, QString* problem)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(lockPath).constData(), &info) != 0)
        return true;  // nothing there: the lock makes its file
    // One this user cannot read is never judged stale either, and would hold every wait.
    const bool readable = ::faccessat(AT_FDCWD, QFile::encodeName(lockPath).constData(), R_OK, AT_EACCESS) == 0;
    if (S_ISREG(info.st_mode) && info.st_size <= kMaxLockFileBytes && readable)
        return true;
    const int error = moveAside(lockPath);
    if (error == 0 || error == ENOENT)
        return true;
    if (problem)
        *problem = QStringLiteral("%1 is %2, not a lock file, and cannot be moved aside: %3")
                       .arg(lockPath, QLatin1String(kindOf(info.st_mode)), QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

}  // namespace zentyr::base
