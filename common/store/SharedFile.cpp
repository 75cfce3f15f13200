#include "common/store/SharedFile.h"

#include <QDeadlineTimer>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

namespace zentyr::store {
namespace {
// A dead owner is detected at once, so the wait only bounds a live but stuck one. Polling in
// short steps (rather than QLockFile's doubling sleeps) keeps a waiting program from falling
// behind a busy writer.
constexpr qint64 kLockWaitMs = 60000;
constexpr unsigned long kLockPollMs = 5;
}

base::Status writeFileAtomically(const QString& path, const QByteArray& bytes, WriteStage* failedAt)
{
    const auto stage = [failedAt](WriteStage s) {
        if (failedAt)
            *failedAt = s;
    };
    QSaveFile file(path);
    stage(WriteStage::Open);
    if (!file.open(QIODevice::WriteOnly))
        return base::Status::failure(static_cast<int>(file.error()),
                                     QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
    stage(WriteStage::Write);
    if (file.write(bytes) != bytes.size()) {
        const auto error = file.error();
        const QString text = file.errorString();
        file.cancelWriting();
        return base::Status::failure(static_cast<int>(error),
                                     QStringLiteral("cannot write %1: %2").arg(path, text).toStdString());
    }
    stage(WriteStage::Commit);
    if (!file.commit())
        return base::Status::failure(static_cast<int>(file.error()),
                                     QStringLiteral("cannot replace %1: %2").arg(path, file.errorString()).toStdString());
    return {};
}

SharedFileLock::SharedFileLock(const QString& path) : m_lock(std::make_unique<QLockFile>(lockPathFor(path)))
{
    // Age never makes a lock stale: only a dead owner does.
    m_lock->setStaleLockTime(0);
    QDeadlineTimer deadline(kLockWaitMs);
    while (!(m_locked = m_lock->tryLock(0))) {
        if (m_lock->error() != QLockFile::LockFailedError || deadline.hasExpired())
            break;
        QThread::msleep(kLockPollMs);
    }
}

SharedFileLock::~SharedFileLock()
{
    if (m_locked)
        m_lock->unlock();
}

}  // namespace zentyr::store
