#pragma once
// Renaming an item (a file, a link itself or a whole folder) without ever replacing another:
// Linux's rename silently replaces an existing file or empty folder under the new name.
#include <QString>

namespace zentyr::base {

// 0, or the system's error number (2 nothing under `from`, 17 `to` exists, 13 no permission).
// Where the file system cannot refuse by itself, an existing `to` is looked for first.
int renameWithoutReplacing(const QString& from, const QString& to);

// Moves whatever stands under the name (a file, a folder, a pipe) out of the way as
// "<path>.BAD", or "<path>.2.BAD" and on when that is taken, replacing none: 0 with `aside` (when
// given) set to where it went, or the system's error number.
int moveAsideAsBad(const QString& path, QString* aside = nullptr);

}  // namespace zentyr::base
