#pragma once
// Damaged shared files are moved out of the readers' way, never deleted: a file the store
// cannot parse may still hold what its user wants back.
#include <QString>

namespace zentyr::store {

// Renames the file to "<stem>.BAD" beside it, where the stem is its name without a ".xml"
// ending, so that no reader takes it again; when that name is taken, to "<stem>.2.BAD",
// "<stem>.3.BAD" and so on, so that no earlier copy is replaced. The new path, or an empty
// text when the file could not be renamed.
QString setAsideAsBad(const QString& path);

}  // namespace zentyr::store
