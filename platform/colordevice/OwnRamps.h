#pragma once
// The displays whose ramp is ours for now (measuring, or a calibration shown bare) where a
// desktop's colour daemon would keep it: a small note under the runtime folder, written before
// the ramp is changed and cleared when the ramp is handed back, so that it outlives a program
// that died on the way (kill -9) and the tray's start can hand such a display back.
// Each entry names the run that took the ramp (RunLocks.h); the entry's pid is there for a reader
// of the file alone.
// The note's folder is taken only when it is the user's own and nobody else may write in it; the
// note is never read or written through a link, and is written compact, with entries of its own
// form only. A change waits a moment for the note's lock; one held longer by another process is
// written off the caller's thread once the lock is free (said once in the log).
#include "common/base/Result.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace zentyr::colordevice {

enum class RampHolder {
    Nobody,     ///< no entry: the ramp is the daemon's
    This,       ///< this process took it
    Running,    ///< another process of ours that still runs took it
    Abandoned,  ///< a run that is gone took it and left it so
};

class OwnRamps {
public:
    /// RuntimeLocation + "/Orvanta/OwnRamps.json".
    static QString defaultFile();
    /// fileName empty: defaultFile(), looked up on each use (the tests change the runtime folder).
    explicit OwnRamps(QString fileName = {});
    ~OwnRamps();
    OwnRamps(const OwnRamps&) = delete;
    OwnRamps& operator=(const OwnRamps&) = delete;

    /// Notes the display's ramp as this process's; written once until it is cleared.
    void take(const QString& displayUuid);
    /// The display's ramp is the daemon's again (or our calibration's): the entry goes.
    void release(const QString& displayUuid);
    RampHolder holder(const QString& displayUuid);
    /// Whether this object took the display's ramp and has not let it go since.
    bool takenHere(const QString& displayUuid) const;
    /// The displays (their UUIDs in upper case) this object took and has not let go since.
    QStringList takenHere() const;
    /// The displays (their UUIDs in upper case) whose entries name a run that is gone.
    QStringList abandoned();

    /// What a hand-back held under the note's lock met there.
    struct HandBack {
        RampHolder holder = RampHolder::Nobody;  ///< the display's entry as read under the lock
        bool locked = false;  ///< another process held the lock for the whole wait: nothing was done
        base::Status status;  ///< the hand-back's own, where it ran
        bool ran = false;     ///< `handBack` ran
    };
    /// The programs of ours hand a display back one at a time: `handBack` runs holding the note's
    /// lock (up to `wait` for it), only where the display's entry read under that lock is still
    /// this process's or a gone run's (another program may have handed it back meanwhile, or
    /// taken the ramp since), and the entry goes in the same hold once it succeeded. `handBack`
    /// writes nothing to the note. `whateverTheEntry`: it runs whatever the entry (a default made
    /// anew over a calibration this process loaded, which is noted nowhere).
    HandBack handBackUnderLock(const QString& displayUuid, const std::function<base::Status(RampHolder)>& handBack,
                               std::chrono::milliseconds wait, bool whateverTheEntry = false);

    /// The note's changes not written yet (its lock held elsewhere), shared with their retry.
    struct Unwritten;

private:
    QString file() const;
    void change(const QString& key, bool taken);

    QString m_file;
    mutable QMutex m_mutex;
    QSet<QString> m_taken;  // what this process has written, so the engine's loads write nothing
    std::shared_ptr<Unwritten> m_unwritten;
};

}  // namespace zentyr::colordevice
