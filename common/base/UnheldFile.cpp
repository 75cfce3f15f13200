#include "common/base/UnheldFile.h"

#include <QFile>

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::base {
namespace {

// How far a live writer's stamp may run ahead of our clock (a file server's clock, a clock set
// back): within it a stamp counts from now on, beyond it the stamp tells nothing of a live
// writer, and the file is judged as an old one (the file lock still keeps a live owner's).
constexpr time_t kAllowedClockSkewSeconds = 5;

bool oldEnough(const struct stat& info, int minAgeSeconds, StampAhead ahead)
{
    const time_t age = ::time(nullptr) - info.st_mtim.tv_sec;
    return age >= minAgeSeconds || (ahead == StampAhead::Old && age < -kAllowedClockSkewSeconds);
}

}  // namespace

int holdUnheldFile(const QString& path, int minAgeSeconds, StampAhead ahead)
{
    const QByteArray encoded = QFile::encodeName(path);
    // Not followed, and a pipe does not wait for a writer.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat opened {
    }, named{};
    const bool unheld = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        oldEnough(opened, minAgeSeconds, ahead) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        // Still the file under the name: another process may have replaced it meanwhile.
        ::lstat(encoded.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    if (unheld)
        return fd;
    ::close(fd);
    return -1;
}

bool isHeldFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    // A shared lock is refused only while someone holds the exclusive one; it is let go at once.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace zentyr::base
