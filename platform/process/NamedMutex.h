#pragma once
// A mutex shared by every process of the user, known by its name ("ZentyrA", "ZentyrABusy", ...).
// Entry never waits: a holder that is another process (or another NamedMutex object) makes
// tryLock() answer Busy. A lock left behind by a process that died, even by SIGKILL, is taken
// over. The lock files live in $XDG_RUNTIME_DIR/Orvanta/ (mode 0700); Qt falls back to a
// private folder of its own when XDG_RUNTIME_DIR is unset.
#include "common/base/Result.h"
#include "platform/process/ProcessError.h"

#include <QString>

#include <memory>

class QLockFile;

namespace zentyr::process {

class NamedMutex {
public:
    explicit NamedMutex(QString name);
    ~NamedMutex();  // leaves the mutex when this object holds it
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    /// Enters without waiting. Error codes are ProcessError values; Busy is the normal
    /// answer while someone else holds it.
    base::Status tryLock();
    /// Leaves the mutex; does nothing when this object does not hold it.
    void unlock();
    bool isLocked() const;
    const QString& name() const { return m_name; }

    /// The test the programs make of each other's mutexes, read from the lock file without
    /// entering it (a program starting meanwhile enters as if nobody asked). True while another
    /// holder has it, false when none does or its holder died; a bad name or folder is an error.
    static base::Result<bool> isHeldElsewhere(const QString& name);

    /// What a program says when its single-instance mutex cannot be entered: `busyText` when
    /// another copy holds it, otherwise what stops the start, naming the lock file.
    static QString refusalText(const base::Status& entered, const QString& busyText);

    /// Letters, digits, '_' and '-' (and '.' after the first), up to 64 characters.
    static bool isValidName(const QString& name);
    /// The folder of the lock files, made with mode 0700 when missing.
    static base::Result<QString> lockFolder();

private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace zentyr::process
