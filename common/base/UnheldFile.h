#pragma once
// Files that a live process of ours may still hold (a lock file, a writer's temporary copy):
// every live owner keeps an exclusive file lock (flock) on its file, which a dead one leaves.
#include <QString>

namespace zentyr::base {

// How a file dated ahead of the clock by more than a few seconds' skew (a clock set back) is
// taken: as old, where every live owner holds the file's lock (no live writer's stamp is ahead),
// or as young, where a file stays in use after its write and its age is all that tells.
enum class StampAhead { Old, Young };

// The file, open for reading with that lock taken, when it is a regular file (not a link)
// last written at least `minAgeSeconds` ago (or dated ahead as `ahead` says), no process holds
// the lock, and the name still leads to it; -1 otherwise. While the descriptor is open no other
// process can take the file over, so two never act on it at once. The caller closes it.
int holdUnheldFile(const QString& path, int minAgeSeconds, StampAhead ahead = StampAhead::Old);

// True while a process holds the file lock on the file at path (a live owner's lock file).
bool isHeldFile(const QString& path);

}  // namespace zentyr::base
