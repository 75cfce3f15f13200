/*
 * Gives tests plain file access, special files and runs under hostile conditions such as a size
 * limit, a full filesystem or an unusable temporary folder. Conditions that cannot be undone in
 * the process are set up in a forked child, whose exit code carries the result of the body back to
 * the waiting parent. Those that can be undone, standard error and TMPDIR, are changed in place
 * and restored afterwards, and they affect the whole process meanwhile.
 */
#include "tests/support/TestFiles.h"

#include "tests/support/TempHome.h"

#include <QDateTime>
#include <QFile>

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zentyr::test {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray standardErrorOf(const std::function<void()>& body)
{
    // Text buffered earlier must go to the real standard error, not into the capture.
    std::fflush(stderr);
    const int kept = ::dup(STDERR_FILENO);
    std::FILE* sink = std::tmpfile();
    if (kept < 0 || !sink) {
        if (kept >= 0)
            ::close(kept);
        if (sink)
            std::fclose(sink);
        // Without a capture the body still runs, so its effects happen, and the result is empty.
        body();
        return {};
    }
    ::dup2(::fileno(sink), STDERR_FILENO);
    body();
    // Flushed while the descriptor still leads to the sink, or buffered text would escape the
    // capture.
    std::fflush(stderr);
    ::dup2(kept, STDERR_FILENO);
    ::close(kept);
    QByteArray said;
    std::rewind(sink);
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, sink)) > 0;)
        said.append(chunk, qsizetype(got));
    std::fclose(sink);
    return said;
}

QString keptRunFolder(const QString& kind)
{
    const QDir runs(QDir(binPath()).absoluteFilePath("../test-shots/" + kind));
    const QString mine = QString::number(QCoreApplication::applicationPid());
    const QString folder = runs.filePath(mine);
    // Remembers the folders this process has prepared, so a second call for the same kind does not
    // delete what the first one's caller saved.
    static QStringList made;
    if (made.contains(folder))
        return folder;
    made << folder;
    for (const QString& run : runs.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const pid_t pid = pid_t(run.toLongLong());
        // Signal 0 only asks whether the process exists. ESRCH means it has ended, while a refusal
        // for lack of rights means it lives and its folder stays. A folder under this process's
        // own id is left from an earlier run with the same id. Names that are not numbers give 0
        // and are kept.
        if (run == mine || (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH))
            QDir(runs.filePath(run)).removeRecursively();
    }
    QDir().mkpath(folder);
    return folder;
}

bool plantStaleCopy(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'c')) == 4096 && file.flush() &&
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

std::optional<SpecialFile> makeSpecialFile(const QString& path, SpecialFile wanted)
{
    const QByteArray name = QFile::encodeName(path);
    if (wanted == SpecialFile::Device && ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return SpecialFile::Device;
    if (::mkfifo(name.constData(), 0666) == 0)
        return SpecialFile::Fifo;
    return std::nullopt;
}

bool isSpecialFile(const QString& path, SpecialFile kind)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return kind == SpecialFile::Device ? S_ISCHR(info.st_mode) : S_ISFIFO(info.st_mode);
}

std::optional<bool> inChildUnderSizeLimit(qint64 limitBytes, const std::function<bool()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(limitBytes), rlim_t(limitBytes)};
        // Exit code 3 lies above the 0 and 1 of the body, so the parent reports nothing instead of
        // a failed body. _exit skips the exit handlers and buffers copied from the parent.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(3);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    // A signal can interrupt the wait, which then starts again.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

namespace {

bool writeWhole(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The kernel takes an id map in a single write, so a short write counts as failure.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// A mount namespace of this (single-threaded) child's own; as another user, as root of a user
// namespace that maps only the user itself.
bool ownMountNamespace()
{
    // Read before unshare, since in a new user namespace the ids show as unmapped until the maps
    // are written.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0)
        return ::unshare(CLONE_NEWNS) == 0;
    // An unprivileged process must deny setgroups before it may write gid_map.
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeWhole("/proc/self/setgroups", "deny") &&
        writeWhole("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
        writeWhole("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

bool mountFullFilesystem(const QString& folder)
{
    if (!QDir().mkpath(folder) || !ownMountNamespace())
        return false;
    const QByteArray at = QFile::encodeName(folder);
    // The mounts are made private first, so that the new tmpfs does not spread to the parent's
    // namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("zentyr-full", at.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8k,mode=0700") != 0)
        return false;
    const int fd = ::open((at + "/.filler").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    // Short writes are fine; the loop ends at the first write that adds nothing.
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    // Read before close, which could change errno. Another error than a full disk makes the folder
    // unavailable.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

}  // namespace

FullFolderRun inChildOnFullFolder(const QString& folder, const std::function<bool()>& body)
{
    // Apart from the body's 0 and 1, so a system that forbids the mount is not taken for a failed
    // test.
    constexpr int kUnavailable = 4;
    const pid_t child = ::fork();
    if (child < 0)
        return FullFolderRun::Died;
    if (child == 0) {
        if (!mountFullFilesystem(folder))
            ::_exit(kUnavailable);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return FullFolderRun::Died;
    if (!WIFEXITED(status))
        return FullFolderRun::Died;
    switch (WEXITSTATUS(status)) {
    case 0: return FullFolderRun::Passed;
    case 1: return FullFolderRun::Failed;
    case kUnavailable: return FullFolderRun::Unavailable;
    default: return FullFolderRun::Died;
    }
}

// The path is built while TMPDIR still has its old value; the destructor needs both members to
// undo the change.
NoTemporaryFolder::NoTemporaryFolder()
    : m_previous(qgetenv("TMPDIR")), m_file(QDir(QDir::tempPath()).filePath(QStringLiteral("not-a-folder")))
{
    QFile file(m_file);
    (void)file.open(QIODevice::WriteOnly);
    qputenv("TMPDIR", QFile::encodeName(m_file));
}

NoTemporaryFolder::~NoTemporaryFolder()
{
    qputenv("TMPDIR", m_previous);
    QFile::remove(m_file);
}

}  // namespace zentyr::test
