#include "common/base/WholeFile.h"

#include "common/base/RegularFile.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <variant>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::base {
namespace {

std::atomic<int> injectedFailure{0};  // a WriteStage, 0 for none
std::atomic<int> writesBeforeFailure{0};

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of links
constexpr int kNameAttempts = 100;

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

WriteFailure failureAt(WriteStage stage, int error)
{
    const QFileDevice::FileError code = stage == WriteStage::Open     ? QFileDevice::OpenError
                                        : stage == WriteStage::Commit ? QFileDevice::RenameError
                                        : error == ENOSPC             ? QFileDevice::ResourceError
                                                                      : QFileDevice::WriteError;
    return WriteFailure{stage, static_cast<int>(code), systemError(error)};
}


// The file a write replaces: where it is, and the mode of the one there (none when new).
struct Target {
    QString path;
    std::optional<mode_t> mode;
};

std::optional<QString> linkText(const QString& link)
{
    QByteArray text(PATH_MAX, '\0');
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), text.data(), size_t(text.size()));
    if (n <= 0 || n >= text.size()) {
        if (n >= 0)
            errno = ENAMETOOLONG;
        return std::nullopt;
    }
    text.truncate(n);
    return QFile::decodeName(text);
}

std::variant<Target, WriteFailure> targetOf(const QString& path, LinkPolicy links)
{
    if (path.isEmpty())
        return failureAt(WriteStage::Open, ENOENT);
    QString current = path;
    for (int hop = 0;; ++hop) {
        struct stat info {};
        if (::lstat(QFile::encodeName(current).constData(), &info) != 0) {
            const int error = errno;
            if (error == ENOENT)
                return Target{current, std::nullopt};  // a new file, or the end of a dangling link
            return failureAt(WriteStage::Open, error);
        }
        if (S_ISLNK(info.st_mode)) {
            if (links == LinkPolicy::ReplaceLink)
                return Target{current, std::nullopt};
            if (hop == kMaxLinks)
                return failureAt(WriteStage::Open, ELOOP);
            const std::optional<QString> next = linkText(current);
            if (!next)
                return failureAt(WriteStage::Open, errno);
            // A relative link is read from its own folder, exactly as the system follows it.
            current = next->startsWith(QLatin1Char('/')) ? *next : QFileInfo(current).path() + QLatin1Char('/') + *next;
            continue;
        }
        if (!S_ISREG(info.st_mode)) {
            const QString what = QString::fromLatin1(fileKindName(info.st_mode));
            const QString reason = current == path
                                       ? QStringLiteral("%1 is %2, not a regular file").arg(path, what)
                                       : QStringLiteral("%1 is a link to %2, which is %3, not a regular file")
                                             .arg(path, current, what);
            return WriteFailure{WriteStage::Open, static_cast<int>(QFileDevice::OpenError), reason};
        }
        return Target{current, info.st_mode & 07777};
    }
}

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kTemporaryLetters = 6;
// What no user's own file has by accident ("MyPanel.icc.backup" is one): the start-up sweep
// removes only copies with it.
constexpr QLatin1StringView kTemporaryMarker(".zentyr-writing-");

// "<name>.zentyr-writing-XXXXXX" beside the target, as killed writers' leftovers are recognised by.
QString temporaryName(const QString& target)
{
    QString name = target + kTemporaryMarker;
    for (int i = 0; i < kTemporaryLetters; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return name;
}

// Every byte, through short writes; 0 or the error that stopped it.
int writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        written += n;
    }
    return 0;
}

std::optional<WriteFailure> writeTarget(const Target& target, const QByteArray& bytes)
{
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        temporary = temporaryName(target.path);
        // 0666 under the umask for a new file, as any program's new file is.
        fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return failureAt(WriteStage::Open, errno);
    }
    if (fd < 0)
        return failureAt(WriteStage::Open, EEXIST);
    // The copy is held with a file lock until it is renamed, through a second descriptor that
    // outlives the checked close: the start-up clean-up of killed writers' copies never takes
    // a live one. A file system without locks writes all the same.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    const auto letGo = [held] {
        if (held >= 0)
            ::close(held);
    };
    const auto abandon = [&](WriteStage stage, int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(QFile::encodeName(temporary).constData());
        letGo();
        return failureAt(stage, error);
    };
    // The old file's permissions carry over; a file system that keeps none (vfat) is no failure.
    if (target.mode)
        (void)::fchmod(fd, *target.mode);
    if (const int error = writeAll(fd, bytes))
        return abandon(WriteStage::Write, error);
    // Some file systems report a full disk only here; a file system that cannot sync is no failure.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return abandon(WriteStage::Write, errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        return abandon(WriteStage::Write, errno);
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target.path).constData()) != 0)
        return abandon(WriteStage::Commit, errno);
    letGo();
    return std::nullopt;
}

}  // namespace

ScopedWriteFailure::ScopedWriteFailure(WriteStage stage, int writesBefore)
    : m_previousStage(injectedFailure.exchange(static_cast<int>(stage))),
      m_previousWrites(writesBeforeFailure.exchange(writesBefore))
{
}

ScopedWriteFailure::~ScopedWriteFailure()
{
    injectedFailure.store(m_previousStage);
    writesBeforeFailure.store(m_previousWrites);
}

std::optional<QString> writerTemporaryOf(const QString& fileName)
{
    const qsizetype stem = fileName.size() - kTemporaryLetters - kTemporaryMarker.size();
    if (stem < 1 || QStringView(fileName).sliced(stem, kTemporaryMarker.size()) != kTemporaryMarker)
        return std::nullopt;
    for (qsizetype i = stem + kTemporaryMarker.size(); i < fileName.size(); ++i) {
        const char16_t c = fileName[i].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return std::nullopt;
    }
    return fileName.left(stem);
}

QString writeFailureText(const QString& path, const QString& reason)
{
    if (reason.contains(path))
        return reason;
    const QString file = QLatin1Char('[') + path + QLatin1Char(']');
    return reason.isEmpty() ? file : file + QStringLiteral(": ") + reason;
}

std::optional<WriteFailure> replaceFileWhole(const QString& path, const QByteArray& bytes, LinkPolicy links)
{
    if (const int stage = injectedFailure.load(); stage != 0 && writesBeforeFailure.fetch_sub(1) <= 0)
        return WriteFailure{static_cast<WriteStage>(stage), static_cast<int>(QFileDevice::WriteError),
                            QStringLiteral("injected write failure")};
    const auto target = targetOf(path, links);
    if (const auto* refused = std::get_if<WriteFailure>(&target))
        return *refused;
    return writeTarget(std::get<Target>(target), bytes);
}

}  // namespace zentyr::base
