#pragma once
// User-visible texts of the shared window helpers, in one place until the text catalogue's
// accessors replace them.
#include <QString>

namespace zentyr::ui::texts {

// The help viewer's own message when its help folder is missing on disk.
inline QString helpFolderMissing() { return QStringLiteral("The help pages could not be found."); }
inline QString helpHome() { return QStringLiteral("Home"); }
inline QString helpBack() { return QStringLiteral("Back"); }
inline QString helpForward() { return QStringLiteral("Forward"); }
inline QString helpPrint() { return QStringLiteral("Print"); }
inline QString helpSearch() { return QStringLiteral("Search"); }

}  // namespace zentyr::ui::texts
