#pragma once
// Finds the installed calibration program beside the utility: a fixed list of fifteen known
// programs, tried in order, each with the name it records and the executable looked for (the
// name in lower case without blanks). The texts of the catalogue never steer the search, so a
// translation does not change which program is looked for.
#include "zentyrtray/core/Globals.h"

#include <QString>

#include <span>

namespace zentyr::tray {

struct MainAppCandidate {
    const char* name;        ///< what gMainAppName holds while the row is tried
    const char* executable;  ///< looked for directly inside the search folder
};
std::span<const MainAppCandidate> mainAppCandidates();

// Sets gMainApp (the executable found, a link's target for a symbolic link; empty for none),
// gMainAppName and gLaunchAppName from a search of folder (empty: no folder).
void SetMainAppName(Globals& globals, const QString& folder);

}  // namespace zentyr::tray
