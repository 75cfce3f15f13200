#include "common/base/SharedFile.h"

#include "common/base/AbandonedLock.h"
#include "common/base/UnheldFile.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QLockFile>
#include <QThread>

namespace zentyr::base {
namespace {
// A dead owner here is detected at once, an owner that cannot be judged (another machine's)
// once its lock is older than any write, so the wait only bounds a live but stuck one. Polling in
// short steps (rather than QLockFile's doubling sleeps) keeps a waiting program from falling
// behind a busy writer.
constexpr unsigned long kLockPollMs = 5;
}  // namespace

Status writeFileAtomically(const QString& path, const QByteArray& bytes, WriteStage* failedAt)
{
    const auto failure = replaceFileWhole(path, bytes);
    if (failedAt)
        *failedAt = failure ? failure->stage : WriteStage::Commit;
    if (!failure)
        return {};
    const QString what = failure->stage == WriteStage::Commit ? QStringLiteral("cannot replace %1: %2")
                                                              : QStringLiteral("cannot write %1: %2");
    return Status::failure(failure->code, what.arg(path, failure->reason).toStdString());
}

SharedFileLock::SharedFileLock(const QString& path, std::chrono::milliseconds wait)
    : m_lock(std::make_unique<QLockFile>(lockPathFor(path)))
{
    // Age alone never makes a lock stale: a live owner keeps its file lock however long it holds.
    m_lock->setStaleLockTime(0);
    // What is not a lock file would make every wait run its full length, or never end.
    if (!setAsideForeignLockFile(lockPathFor(path), &m_problem))
        return;
    QDeadlineTimer deadline(wait.count());
    while (!(m_locked = m_lock->tryLock(0))) {
        if (m_lock->error() != QLockFile::LockFailedError || deadline.hasExpired())
            break;
        // A writer killed before it wrote its id would otherwise block every later writer.
        if (removeAbandonedLockFile(*m_lock, lockPathFor(path)))
            continue;
        if (const std::optional<QString> aside = setAsideUnheldLockFile(lockPathFor(path))) {
            qWarning().noquote() << QStringLiteral("The lock \"%1\" was held by no process and older than any write "
                                                   "(or dated ahead of the clock); it was kept as \"%2\" and the "
                                                   "lock taken afresh")
                                        .arg(lockPathFor(path), *aside);
            continue;
        }
        // Held by a live owner: asked again meanwhile, QLockFile would repeat at every poll what it
        // says of a lock dated ahead of the clock. Asked again once the owner lets go.
        do
            QThread::msleep(kLockPollMs);
        while (isHeldFile(lockPathFor(path)) && !deadline.hasExpired());
    }
}

SharedFileLock::~SharedFileLock()
{
    if (m_locked)
        m_lock->unlock();
}

Status updateUnderLock(const QString& path, const Error& stuck, const std::function<Status()>& update,
                       std::chrono::milliseconds wait)
{
    const SharedFileLock lock(path, wait);
    if (!lock.isLocked())
        return lock.problem().isEmpty() ? stuck : Status::failure(stuck.code, lock.problem().toStdString());
    return update();
}

}  // namespace zentyr::base
