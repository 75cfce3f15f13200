#pragma once
// A writer killed between the first byte and the rename leaves its temporary copy (WholeFile.h:
// "<name>.zentyr-writing-XXXXXX" beside the file it replaces, up to a profile's 64 MiB) for good.
// Each program removes, at its start, those beside the files it writes. The bare "<name>.XXXXXX"
// copies of earlier versions are left: a user's own file ("MyPanel.icc.backup") looks the same.
// A copy is removed only when it is a regular file (never a link or a folder), older than any
// write takes (or dated ahead of the clock), and no writer holds the file lock that every writer
// keeps on its copy until the rename.
#include <QString>
#include <QStringList>

#include <functional>

namespace zentyr::base {

// Those beside each file, and beside the file its link leads to; how many were removed.
int removeWriterLeftoversBeside(const QStringList& files);
// Those of profiles (".icc", ".icm", any letter case) in a profile folder; how many were removed.
int removeProfileLeftoversIn(const QString& folder);
// Those files in `folder` whose names `stale` accepts (a writer's own drafts there, its copies
// among them), on the same terms; how many were removed.
int removeStaleFilesIn(const QString& folder, const std::function<bool(const QString& name)>& stale);

}  // namespace zentyr::base
