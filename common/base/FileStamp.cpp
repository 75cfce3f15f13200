#include "common/base/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace zentyr::base {
namespace {

constexpr long long kNanosPerSecond = 1000000000LL;
// Nanosecond file systems step with the kernel's clock tick (at most 10 ms); those that keep
// whole seconds (ext3, vfat) step by one or two.
constexpr long long kFineTickNanos = 100 * 1000000LL;
constexpr long long kCoarseTickNanos = 2 * kNanosPerSecond;

long long nanosOf(const timespec& t) { return static_cast<long long>(t.tv_sec) * kNanosPerSecond + t.tv_nsec; }

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

bool operator==(const FileStamp& a, const FileStamp& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && sameTime(a.modified, b.modified) &&
        sameTime(a.changed, b.changed);
}

bool FileStamp::settled() const
{
    const bool coarse = changed.tv_nsec == 0 && modified.tv_nsec == 0;
    // A change time ahead of the clock (another machine's, over the network) is never settled.
    return nanosOf(takenAt) - nanosOf(changed) > (coarse ? kCoarseTickNanos : kFineTickNanos);
}

std::optional<FileStamp> fileStampOf(const QString& path)
{
    FileStamp stamp;
    ::clock_gettime(CLOCK_REALTIME, &stamp.takenAt);
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    return stamp;
}

}  // namespace zentyr::base
