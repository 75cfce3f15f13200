#include "platform/colordevice/RunLocks.h"

#include "common/base/UnheldFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::colordevice::detail {

const QString& thisRun()
{
    static const QString run = QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
    return run;
}

bool isRunName(const QString& run)
{
    static const QRegularExpression kRun(QStringLiteral("^[0-9a-f]{16}$"));
    return kRun.match(run).hasMatch();
}

bool runLives(const QString& note, const QString& run) { return base::isHeldFile(runLockOf(note, run)); }

namespace {

// When the process started, in seconds since the epoch; nothing for no process of ours.
std::optional<qint64> startOfProcess(qint64 pid)
{
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != ::geteuid())
        return std::nullopt;
    QFile stat(folder + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The name in brackets may hold spaces and brackets: the fields after the last one count.
    const QByteArray line = stat.read(4096);
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int kStartTime = 19;  // field 22, the third after the name being field 1 here
    if (fields.size() <= kStartTime)
        return std::nullopt;
    QFile machine(QStringLiteral("/proc/stat"));
    if (!machine.open(QIODevice::ReadOnly))
        return std::nullopt;
    qint64 boot = -1;
    for (const QByteArray& row : machine.readAll().split('\n'))
        if (row.startsWith("btime "))
            boot = row.mid(6).trimmed().toLongLong();
    const long ticks = ::sysconf(_SC_CLK_TCK);
    if (boot < 0 || ticks <= 0)
        return std::nullopt;
    return boot + fields[kStartTime].toLongLong() / ticks;
}

const QString kRunInfix = QStringLiteral(".run-");

// The run locks this process holds, by path: open for as long as it has entries in their note.
struct HeldRuns {
    QMutex mutex;
    QHash<QString, int> files;
};
HeldRuns& heldRuns()
{
    static auto* held = new HeldRuns;  // left to the process's end, as the locks are
    return *held;
}

}  // namespace

QString runLockOf(const QString& note, const QString& run) { return note + kRunInfix + run; }

bool pidLives(const QString& note, qint64 pid)
{
    if (pid <= 0)
        return false;
    const std::optional<qint64> started = startOfProcess(pid);
    if (!started)
        return false;
    struct stat info {};
    if (::stat(QFile::encodeName(note).constData(), &info) != 0)
        return true;  // nothing to date it by
    // The boot time is whole seconds, and so is the start read against it.
    return *started <= qint64(info.st_mtime) + 1;
}

bool holdRunLock(const QString& note)
{
    const QString path = runLockOf(note, thisRun());
    HeldRuns& held = heldRuns();
    QMutexLocker lock(&held.mutex);
    if (held.files.contains(path))
        return true;
    const QByteArray name = QFile::encodeName(path);
    const auto create = [&] {
        return ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    };
    int fd = create();
    if (fd < 0 && errno == EEXIST) {
        // A file of this run's name that nobody holds is a leftover: taken over.
        if (const int left = base::holdUnheldFile(path, 0); left >= 0) {
            ::unlink(name.constData());
            ::close(left);
        }
        fd = create();
    }
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::unlink(name.constData());
        ::close(fd);
        return false;
    }
    held.files.insert(path, fd);
    return true;
}

void letRunLockGo(const QString& note)
{
    const QString path = runLockOf(note, thisRun());
    HeldRuns& held = heldRuns();
    QMutexLocker lock(&held.mutex);
    if (!held.files.contains(path))
        return;
    const int fd = held.files.take(path);
    ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
}

void removeLeftRunLocks(const QString& note, const QSet<QString>& named)
{
    const QFileInfo info(note);
    const QString prefix = info.fileName() + kRunInfix;
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList({prefix + "*"}, QDir::Files | QDir::System | QDir::Hidden)) {
        const QString run = name.mid(prefix.size());
        if (!isRunName(run) || run == thisRun() || named.contains(run))
            continue;
        const QString path = folder.filePath(name);
        if (const int fd = base::holdUnheldFile(path, 0); fd >= 0) {
            ::unlink(QFile::encodeName(path).constData());
            ::close(fd);
        }
    }
}

}  // namespace zentyr::colordevice::detail
