#pragma once
// A process that died between creating a QLockFile and writing its process id into it leaves
// a lock file that says nothing, which QLockFile never takes as stale, however long one waits.
#include <QLockFile>
#include <QString>

#include <optional>

namespace zentyr::base {

// Removes such a file once it is older than any write in progress and no process holds the
// file lock on it; true when it was removed and the lock may be tried again.
bool removeAbandonedLockFile(QLockFile& lock, const QString& lockPath);

// QLockFile judges only an owner on this machine, and only by its process id: a lock written
// on another machine sharing the home (or before the machine was renamed) would hold every
// wait to its end, at every start. A lock file older than any write in progress that no
// process holds the file lock on (every live owner keeps one) is renamed aside as the others
// are; the name it was given, or none when the lock stays.
std::optional<QString> setAsideUnheldLockFile(const QString& lockPath);

// QLockFile reads an existing lock file to judge whether its owner is alive: a pipe there
// blocks that read, a link to a device never ends it, and a folder is never taken as stale.
// Anything but a small regular file under the lock's name is renamed aside ("<name>.BAD",
// numbered when taken) so that the lock can be taken afresh. False when such an item is there
// and cannot be moved; `problem` (when given) then says what is there and why it stays.
bool setAsideForeignLockFile(const QString& lockPath, QString* problem = nullptr);

}  // namespace zentyr::base
