#pragma once
// What the profile overview page reaches outside the wizard: the installed profiles and the
// current display's profile name for its menus, the print command and the hand-off to the
// display analysis program. HostProfileOverviewWorld answers it from the application object;
// tests use a double.
#include <QString>
#include <QStringList>

namespace zentyr::pages {

class ProfileOverviewWorld {
public:
    virtual ~ProfileOverviewWorld() = default;

    // The .icc and .icm files of the profile folders (user, local, system), sorted per folder.
    virtual QStringList installedProfiles() = 0;
    // CMSSupport.GetProfileName of Globals.gGamma; empty when there is no display object.
    virtual QString currentProfileName() = 0;
    // App.PrintInformation: prints the current page's chart with the display's information.
    virtual void PrintInformation() = 0;
    // A new Qorvel_Timer's GoDisplayAnalysis; no reference is kept.
    virtual void GoDisplayAnalysis() = 0;
};

}  // namespace zentyr::pages
