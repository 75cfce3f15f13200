#include "common/base/AbandonedLock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zentyr::base {

bool removeAbandonedLockFile(QLockFile& lock, const QString& lockPath)
{
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    const QFileInfo info(lockPath);
    constexpr qint64 kWriteGraceMs = 5000;
    if (!info.exists() || info.lastModified().msecsTo(QDateTime::currentDateTime()) < kWriteGraceMs)
        return false;
    const QByteArray encoded = QFile::encodeName(lockPath);
    const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(encoded.constData()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace zentyr::base
