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

Result<QByteArray> refused(FileRefusal why, const QString& path, const char* reason)
{
    return Result<QByteArray>::failure(static_cast<int>(why), (path + QStringLiteral(": ")).toStdString() + reason);
}

}  // namespace

Result<QByteArray> readRegularFile(const QString& path, qint64 maxBytes)
{
    // A name that is plainly not a regular file is never opened: even a non-blocking open of a
    // pipe shows a writer a reader for a moment.
    struct stat named {};
    if (::stat(QFile::encodeName(path).constData(), &named) == 0 && !S_ISREG(named.st_mode))
        return refused(FileRefusal::NotRegular, path, "not a regular file");
    // The kind is asked of the opened descriptor, so the name cannot be swapped between the
    // check and the read; O_NONBLOCK keeps the open of a pipe from waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return refused(error == ENOENT ? FileRefusal::Missing : FileRefusal::Unreadable, path, std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refused(FileRefusal::NotRegular, path, "not a regular file");
    }
    if (maxBytes >= 0 && info.st_size > maxBytes) {
        ::close(fd);
        return refused(FileRefusal::TooLarge, path, "larger than the limit");
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(FileRefusal::Unreadable, path, "cannot be opened");
    }
    // Read in chunks, so that a small file never costs a buffer of the limit's size, and a file
    // that grows while it is read is still held to the limit.
    QByteArray bytes;
    if (maxBytes < 0) {
        bytes = file.readAll();
    } else {
        bytes.reserve(static_cast<qsizetype>(std::min<qint64>(info.st_size, maxBytes) + 1));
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

}  // namespace zentyr::base
