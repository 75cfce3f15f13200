#include "platform/process/NamedMutex.h"

#include "common/base/AbandonedLock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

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
    if (!isValidName(m_name))
        return processFailure(ProcessError::BadName, '"' + m_name + '"');
    auto folder = lockFolder();
    if (!folder)
        return folder.error();
    const QString path = folder.value() + "/" + m_name + ".lock";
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
    case QLockFile::PermissionError: return processFailure(ProcessError::Io, folder.value() + " is not writable");
    default: return processFailure(ProcessError::Io, path + whyNotWritten(folder.value()));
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
    NamedMutex probe(name);
    const base::Status entered = probe.tryLock();
    if (entered)
        return false;  // the probe leaves it again as it goes
    if (entered.code() == static_cast<int>(ProcessError::Busy))
        return true;
    return entered.error();
}

}  // namespace zentyr::process
