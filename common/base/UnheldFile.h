#pragma once
// Files that a live process of ours may still hold (a lock file, a writer's temporary copy):
// every live owner keeps an exclusive file lock (flock) on its file, which a dead one leaves.
#include <QString>

namespace zentyr::base {

// The file, open for reading with that lock taken, when it is a regular file (not a link)
// last written at least `minAgeSeconds` ago (or dated ahead of the clock by more than a few
// seconds' skew, which no live writer's stamp is), no process holds the lock, and the name still
// leads to it; -1 otherwise. While the descriptor is open no other process can take the file
// over, so two never act on it at once. The caller closes it.
int holdUnheldFile(const QString& path, int minAgeSeconds);

// True while a process holds the file lock on the file at path (a live owner's lock file).
bool isHeldFile(const QString& path);

}  // namespace zentyr::base
