#include "common/base/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::base {
namespace {

constexpr qint64 kChunkBytes = 1024 * 1024;

std::string refusal(const QString& path, const char* reason)
{
    return (path + QStringLiteral(": ")).toStdString() + reason;
}

Result<QByteArray> refused(FileRefusal why, const QString& path, const char* reason)
{
    return Result<QByteArray>::failure(static_cast<int>(why), refusal(path, reason));
}

// The file opened as a regular file, its size checked against the limit; a link under the name
// followed or, for a file of the program's own, refused, as is another user's where asked.
Result<int> openRegular(const QString& path, qint64 maxBytes, bool followLinks = true,
                        FileOwner owner = FileOwner::Anyone)
{
    // A name that is plainly not a regular file is never opened: even a non-blocking open of a
    // pipe shows a writer a reader for a moment.
    struct stat named {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? ::stat(name.constData(), &named) : ::lstat(name.constData(), &named)) == 0 &&
        !S_ISREG(named.st_mode))
        return Result<int>::failure(int(FileRefusal::NotRegular), refusal(path, "not a regular file"));
    // The kind is asked of the opened descriptor, so the name cannot be swapped between the
    // check and the read; O_NONBLOCK keeps the open of a pipe from waiting for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP && !followLinks)
            return Result<int>::failure(int(FileRefusal::NotRegular), refusal(path, "a link"));
        return Result<int>::failure(int(error == ENOENT ? FileRefusal::Missing : FileRefusal::Unreadable),
                                    refusal(path, std::strerror(error)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Result<int>::failure(int(FileRefusal::NotRegular), refusal(path, "not a regular file"));
    }
    if (owner == FileOwner::ThisUser && info.st_uid != ::geteuid()) {
        ::close(fd);
        return Result<int>::failure(int(FileRefusal::NotRegular), refusal(path, "another user's file"));
    }
    if (maxBytes >= 0 && info.st_size > maxBytes) {
        ::close(fd);
        return Result<int>::failure(int(FileRefusal::TooLarge), refusal(path, "larger than the limit"));
    }
    return fd;
}

}  // namespace

Result<int> openRegularFile(const QString& path, qint64 maxBytes) { return openRegular(path, maxBytes); }

Result<void> checkRegularFile(const QString& path, qint64 maxBytes)
{
    const Result<int> fd = openRegular(path, maxBytes);
    if (!fd.ok())
        return fd.error();
    ::close(fd.value());
    return {};
}

Result<QByteArray> readRegularFileStart(const QString& path, qint64 bytes)
{
    const Result<int> fd = openRegular(path, kNoSizeLimit);
    if (!fd.ok())
        return Result<QByteArray>::failure(fd.error().code, fd.error().message);
    QFile file;
    if (!file.open(fd.value(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd.value());
        return refused(FileRefusal::Unreadable, path, "cannot be opened");
    }
    const QByteArray start = file.read(bytes);
    if (file.error() != QFileDevice::NoError)
        return refused(FileRefusal::Unreadable, path, qPrintable(file.errorString()));
    return start;
}

namespace {

// The whole of a file openRegular opened, held to the limit as it is read.
Result<QByteArray> readOpened(const QString& path, const Result<int>& opened, qint64 maxBytes)
{
    if (!opened.ok())
        return Result<QByteArray>::failure(opened.error().code, opened.error().message);
    const int fd = opened.value();
    struct stat info {};
    ::fstat(fd, &info);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(FileRefusal::Unreadable, path, "cannot be opened");
    }
    return readRestOf(file, path, maxBytes, info.st_size);
}

}  // namespace

Result<QByteArray> readRestOf(QFile& file, const QString& path, qint64 maxBytes, qint64 sizeHint)
{
    // Read in chunks, so that a small file never costs a buffer of the limit's size, and a file
    // that grows while it is read is still held to the limit.
    QByteArray bytes;
    if (maxBytes < 0) {
        bytes = file.readAll();
    } else {
        bytes.reserve(static_cast<qsizetype>(std::clamp<qint64>(sizeHint, 0, maxBytes) + 1));
        while (bytes.size() <= maxBytes) {
            const QByteArray chunk = file.read(std::min<qint64>(kChunkBytes, maxBytes + 1 - bytes.size()));
            if (chunk.isEmpty())
                break;
            bytes += chunk;
        }
    }
    if (file.error() != QFileDevice::NoError)
        return refused(FileRefusal::Unreadable, path, qPrintable(file.errorString()));
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        return refused(FileRefusal::TooLarge, path, "larger than the limit");
    return bytes;
}

Result<QByteArray> readRegularFile(const QString& path, qint64 maxBytes)
{
    // A resource is compiled into the program: it is never a pipe or a device.
    if (path.startsWith(QStringLiteral(":/"))) {
        QFile resource(path);
        if (!resource.exists())
            return refused(FileRefusal::Missing, path, "no such resource");
        if (maxBytes >= 0 && resource.size() > maxBytes)
            return refused(FileRefusal::TooLarge, path, "larger than the limit");
        if (!resource.open(QIODevice::ReadOnly))
            return refused(FileRefusal::Unreadable, path, qPrintable(resource.errorString()));
        return resource.readAll();
    }
    return readOpened(path, openRegular(path, maxBytes), maxBytes);
}

Result<QByteArray> readOwnRegularFile(const QString& path, qint64 maxBytes, FileOwner owner)
{
    return readOpened(path, openRegular(path, maxBytes, false, owner), maxBytes);
}

const char* fileKindName(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISLNK(mode))
        return "a link";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

}  // namespace zentyr::base
