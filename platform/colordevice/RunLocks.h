#pragma once
// The runs that note a ramp as theirs (OwnRamps.h): each process is one run, named at random, and
// holds a lock file beside the note (flock, "<note>.run-<name>") while the note names it, which no
// process that is gone keeps. A pid reused since, another user's process or a pid counted in a
// namespace of its own never passes for a run that still lives.
#include <QSet>
#include <QString>

namespace zentyr::colordevice::detail {

/// This process's run: one name for every note it writes in.
const QString& thisRun();
/// Whether the text is a run's name as thisRun() makes them.
bool isRunName(const QString& run);
/// Whether the run that the note names still lives (holds its lock).
bool runLives(const QString& note, const QString& run);
/// Whether the process of an earlier version's entry (its pid alone) may still run: a process of
/// our user under that pid that started before the note was last written.
bool pidLives(const QString& note, qint64 pid);
/// This run's lock beside the note made and held; under the note's lock, before the note names
/// the run. False when it cannot be.
bool holdRunLock(const QString& note);
/// This run's lock let go, once the note names the run no more.
void letRunLockGo(const QString& note);
/// The run locks beside the note that no entry names (`named`) and nobody holds go: runs that died
/// before they could clear their note.
void removeLeftRunLocks(const QString& note, const QSet<QString>& named);
/// The path of the run's lock beside the note, for messages.
QString runLockOf(const QString& note, const QString& run);

}  // namespace zentyr::colordevice::detail
