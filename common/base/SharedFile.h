#pragma once
// Files that several programs read and write at once: each write replaces the file whole
// (a reader sees the old or the new content, never a torn one), and a read-modify-write holds
// a lock file beside it so that concurrent updates are not lost.
#include "common/base/Result.h"
#include "common/base/WholeFile.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QLockFile;

namespace zentyr::base {

// Writes the bytes to a temporary file beside `path` and renames it over `path`; on failure
// `failedAt` (when given) tells which stage failed, and `path` is left as it was.
Status writeFileAtomically(const QString& path, const QByteArray& bytes, WriteStage* failedAt = nullptr);

// How long a writer waits for a live owner to let the lock go, unless it says otherwise.
inline constexpr std::chrono::milliseconds kSharedLockWait{60000};

// Holds `<path>.lock` for its lifetime. A lock left by a process that died is taken over; one
// that no process holds and that is older than any write (another machine's) is set aside.
class SharedFileLock {
public:
    explicit SharedFileLock(const QString& path, std::chrono::milliseconds wait = kSharedLockWait);
    ~SharedFileLock();
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;

    // False when the lock could not be had within the wait (or its folder is missing).
    bool isLocked() const { return m_locked; }
    // Why the lock could not be had, when something other than a lock file stands in its place.
    const QString& problem() const { return m_problem; }
    static QString lockPathFor(const QString& path) { return path + QStringLiteral(".lock"); }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
    QString m_problem;
};

// Runs `update` (read the file, change it, write it back) while holding its lock; when the lock
// cannot be had within `wait`, `update` is not run and the answer is `stuck`.
Status updateUnderLock(const QString& path, const Error& stuck, const std::function<Status()>& update,
                       std::chrono::milliseconds wait = kSharedLockWait);

}  // namespace zentyr::base
