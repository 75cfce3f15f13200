/*
 * Turns a path or a byte array into a source holding one open stdio stream, which is handed over
 * only once every step has succeeded.
 */
#include "zentyrcal/proof/import/ImageSource.h"

#include "zentyrcal/proof/import/ImportResult.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::proof::import {

base::Result<ImageSource> ImageSource::openFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK so that opening a FIFO returns at once; it is refused below.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return importError(ImportError::NotFound, "cannot open " + path.toStdString());
    struct stat info {};
    // Checks the descriptor already open, not the path again, so the file tested is the file read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return importError(ImportError::NotFound, "not a regular file: " + path.toStdString());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the stream owns the descriptor and closes it; only a failed fdopen leaves that to
    // this function.
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        ::close(fd);
        return importError(ImportError::NotFound, "cannot read " + path.toStdString());
    }
    ImageSource source;
    source.m_stream.reset(stream);
    return source;
}

base::Result<ImageSource> ImageSource::fromBytes(QByteArray bytes)
{
    if (bytes.isEmpty())
        return importError(ImportError::NotDecodable, "no bytes");
    ImageSource source;
    source.m_bytes = std::make_shared<QByteArray>(std::move(bytes));
    // The non-const data() detaches from any buffer shared with the caller, whose later writes
    // cannot reach the stream.
    std::FILE* stream = ::fmemopen(source.m_bytes->data(), static_cast<size_t>(source.m_bytes->size()), "rb");
    if (!stream)
        return importError(ImportError::NotDecodable, "cannot read the bytes");
    source.m_stream.reset(stream);
    return source;
}

// A directory passes this test too; openFile refuses it.
bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

}  // namespace zentyr::proof::import
