#pragma once
// A process that died between creating a QLockFile and writing its process id into it leaves
// a lock file that says nothing, which QLockFile never takes as stale, however long one waits.
#include <QLockFile>
#include <QString>

namespace zentyr::base {

// Removes such a file once it is older than any write in progress and no process holds the
// file lock on it; true when it was removed and the lock may be tried again.
bool removeAbandonedLockFile(QLockFile& lock, const QString& lockPath);

}  // namespace zentyr::base
