#pragma once
// Room-light switching: a display calibrated in room-light mode (2) has a set of three profiles
// in one folder, "<base>_low", "_med" and "_high" with one extension. Right after the
// measurement the ambient reading picks the member for the light now, and that sibling becomes
// the display's profile. Nothing is stored; a missing member or a failed reading changes
// nothing and says nothing.
#include "zentyrcal/app/AppEnvironment.h"

#include <QString>

namespace zentyr::app {

class AppDisplayProfile;
class AppGates;

// The page order calls the switch (WizardWorld::DoRoomLightSwitch) when the place-the-sensor
// page is left after a measurement on a display in room-light mode.
class AppRoomLight {
public:
    AppRoomLight(const AppEnvironment& environment, const AppGates& gates) : m_env(environment), m_gates(gates) {}

    static float AmbientVeryLowLevel() { return 3.0f; }
    static float AmbientModeratelyLowLevel() { return 13.0f; }
    static float AmbientMediumLevel() { return 30.0f; }
    static float AmbientHighLevel() { return 65.0f; }

    bool IsRoomLightSwitchingOn() const;
    // baseName is left as passed when the name has none of the three suffixes.
    static bool IsRLSProfileName(const QString& profileName, bool& isLow, bool& isMed, bool& isHigh, QString& baseName);
    bool DoEvalRoomLightSwitching(const QString& profileName, QString& newName);
    void DoRoomLightSwitch();

private:
    const AppEnvironment& m_env;
    const AppGates& m_gates;
};

}  // namespace zentyr::app
