#include "platform/process/NamedMutex.h"

#include "common/base/AbandonedLock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <csignal>

#include <sys/statvfs.h>

namespace zentyr::process {
namespace {

constexpr int kMaxNameLength = 64;

base::Error processFailure(ProcessError code, const QString& detail)
{
    return base::Error{static_cast<int>(code), std::string(processErrorText(code)) + ": " + detail.toStdString()};
}

// QLockFile says no more than that the file could not be made or written; the usual reason is
// a full runtime folder (a small tmpfs), which is worth naming.
QString whyNotWritten(const QString& folder)
{
    struct statvfs space {};
    if (::statvfs(QFile::encodeName(folder).constData(), &space) == 0 && (space.f_bavail == 0 || space.f_favail == 0))
        return QStringLiteral(": no space is left in ") + folder;
    return QStringLiteral(": it cannot be made or written");
}

// As the lock judges a file that nobody writes any more (an entry removes such a file then).
constexpr qint64 kLongestLockWriteSeconds = 5;

// Whether the process that wrote a lock file still runs: its process id alive and running the
// program the file names (a process id may have been given to another program since; one of
// another user's, whose program cannot be read, is no holder of this user's lock either).
bool ownerRuns(qint64 pid, const QString& application)
{
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QByteArray program = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)).toLocal8Bit();
    if (program.endsWith(" (deleted)"))
        program.chop(10);
    return !program.isEmpty() && QFileInfo(QString::fromLocal8Bit(program)).fileName() == QFileInfo(application).fileName();
}

// The lock file of a mutex: a bad name or folder is an error.
base::Result<QString> lockFilePath(const QString& name)
{
    if (!NamedMutex::isValidName(name))
        return processFailure(ProcessError::BadName, '"' + name + '"');
    auto folder = NamedMutex::lockFolder();
    if (!folder)
        return folder.error();
    return folder.value() + "/" + name + ".lock";
}

}  // namespace

NamedMutex::NamedMutex(QString name) : m_name(std::move(name)) {}

NamedMutex::~NamedMutex() { unlock(); }

bool NamedMutex::isValidName(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength || name.startsWith('.'))
        return false;
    for (const QChar c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
            c == '-' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

base::Result<QString> NamedMutex::lockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return processFailure(ProcessError::NoFolder, "no runtime folder");
    const QString folder = runtime + "/Orvanta";
    if (!QDir().mkpath(folder))
        return processFailure(ProcessError::NoFolder, folder);
    // Another user's folder, or a link planted in its place, would let them steer our locks.
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return processFailure(ProcessError::NoFolder, folder + " is not a folder of this user");
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!QFile::setPermissions(folder, ownerOnly))
        return processFailure(ProcessError::NoFolder, folder + " cannot be made private");
    return folder;
}

base::Status NamedMutex::tryLock()
{
    if (m_lock)
        return base::Status::success();
    const base::Result<QString> named = lockFilePath(m_name);
    if (!named)
        return named.error();
    const QString& path = named.value();
    const QString folder = QFileInfo(path).path();
    if (QString problem; !base::setAsideForeignLockFile(path, &problem))
        return processFailure(ProcessError::Io, problem);
    auto lock = std::make_unique<QLockFile>(path);
    // Never stale by age: only a dead owner frees a lock that was not left.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0) ||
        (lock->error() == QLockFile::LockFailedError && base::removeAbandonedLockFile(*lock, path) &&
         lock->tryLock(0))) {
        m_lock = std::move(lock);
        return base::Status::success();
    }
    switch (lock->error()) {
    case QLockFile::LockFailedError: return processFailure(ProcessError::Busy, m_name);
    case QLockFile::PermissionError: return processFailure(ProcessError::Io, folder + " is not writable");
    default: return processFailure(ProcessError::Io, path + whyNotWritten(folder));
    }
}

QString NamedMutex::refusalText(const base::Status& entered, const QString& busyText)
{
    if (entered.code() == static_cast<int>(ProcessError::Busy))
        return busyText;
    return QStringLiteral("The application cannot start: %1.").arg(QString::fromStdString(entered.error().message));
}

void NamedMutex::unlock()
{
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

bool NamedMutex::isLocked() const { return m_lock != nullptr; }

base::Result<bool> NamedMutex::isHeldElsewhere(const QString& name)
{
    // Judged from the lock file, never by entering: a probe that entered would write its own
    // process id there for a moment, and a program starting then would find itself busy.
    const base::Result<QString> path = lockFilePath(name);
    if (!path)
        return path.error();
    const QFileInfo file(path.value());
    if (!file.exists() || file.isSymLink() || !file.isFile())
        return false;  // none, or something an entry sets aside
    // The file's owner decides, as an entry judges it. Not even a file lock is tried: a holder
    // taking its own just then would go without one.
    QLockFile lock(path.value());
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application)) {
        // Nothing written yet: a holder still writing, unless older than any write.
        const qint64 age = file.lastModified().secsTo(QDateTime::currentDateTime());
        return age < kLongestLockWriteSeconds && age >= -kLongestLockWriteSeconds;
    }
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;  // another machine's holder cannot be judged from here
    return ownerRuns(pid, application);
}

}  // namespace zentyr::process
