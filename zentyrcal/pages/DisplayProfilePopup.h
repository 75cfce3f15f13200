#pragma once
// The display-profile menu of the profile overview page: the installed profiles this system
// wrote (those carrying the private tag QV02), one menu row per profile in the order of the
// installed list, and the caller's list of their files in the rows' order.
#include "common/ui/builder/BevelButton.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zentyr::pages {

struct DisplayProfileSource {
    // The installed profile files in the platform's order (ColorDevice::installedProfiles).
    std::function<QStringList()> installedProfiles;
    // CMSSupport.GetProfileName of Globals.gGamma: the file name without ".icc" or ".icm".
    std::function<QString()> currentProfileName;
};

namespace Popups {

// Empties the menu and the files, then adds a row (the name without ".icc"/".icm", through
// AddToListBevel) and the file for every installed profile that lcms2 opens and that has the
// tag; each profile is closed again within its step, and one that cannot be opened counts as
// untagged. The current profile's name is read in every call; with selectCurrent the first
// row of that name (letter case ignored) is selected, otherwise none.
void DisplayProfilePopup_Setup(const DisplayProfileSource& source, ui::builder::BevelButton& button, bool selectCurrent,
                               QStringList& files);

}  // namespace Popups
}  // namespace zentyr::pages
