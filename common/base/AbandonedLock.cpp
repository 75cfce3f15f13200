#include "common/base/AbandonedLock.h"

#include "common/base/RegularFile.h"
#include "common/base/RenameInPlace.h"
#include "common/base/UnheldFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::base {
namespace {

// Longer than any write holds its lock: QLockFile never touches its file while it holds it, so
// only its age tells a lock taken long ago.
constexpr int kLongestWriteSeconds = 5;

// Ours hold a process id, an application and a host name.
constexpr qint64 kMaxLockFileBytes = 4096;

const char* kindOf(mode_t mode)
{
    // A regular file refused here is one too large for a lock, or unreadable.
    return S_ISREG(mode) ? "a file too large for a lock, or unreadable" : base::fileKindName(mode);
}

}  // namespace

bool removeAbandonedLockFile(QLockFile& lock, const QString& lockPath)
{
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    const int fd = holdUnheldFile(lockPath, kLongestWriteSeconds);
    if (fd < 0)
        return false;
    const bool removed = ::unlink(QFile::encodeName(lockPath).constData()) == 0;
    ::close(fd);
    return removed;
}

std::optional<QString> setAsideUnheldLockFile(const QString& lockPath)
{
    const int fd = holdUnheldFile(lockPath, kLongestWriteSeconds);
    if (fd < 0)
        return std::nullopt;
    QString aside;
    const int error = moveAsideAsBad(lockPath, &aside);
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
    const int error = moveAsideAsBad(lockPath);
    if (error == 0 || error == ENOENT)
        return true;
    if (problem)
        *problem = QStringLiteral("%1 is %2, not a lock file, and cannot be moved aside: %3")
                       .arg(lockPath, QLatin1String(kindOf(info.st_mode)), QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

}  // namespace zentyr::base
