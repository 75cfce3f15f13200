#pragma once
// The backlight popups' positions and their translation to and from the sensor's display-type
// codes (sensor modes), which newer display types are offered (none), the processor and
// operating-system checks the engine asks, and the floating netbook palette.
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppState.h"

namespace zentyr::app {

class AppDisplayTypes {
public:
    AppDisplayTypes(const AppEnvironment& environment, AppState& state) : m_env(environment), m_state(state) {}

    void IndexBacklightPopupsInit();
    int64_t IndexBacklightPopupToFirmware(int64_t position) const;
    int64_t IndexFirmwareToBacklightPopup(int64_t mode, bool admitNewTypes) const;
    void GetDisplayTypes();
    static bool HasHighBrightness() { return false; }
    static bool HasMiniLEDDIsplayType() { return false; }
    static bool HasOLEDDIsplayType() { return false; }
    static bool IsHighBrightnessAllowed() { return false; }
    static bool IsInvisible(const QString&) { return false; }

    // The operating-system release checks name macOS releases: none of them holds here.
    static bool IsBigSurOrLaterOnIntel();
    static bool IsBigSurOrLaterOnM1();
    // The process runs as Arm code.
    static bool isARM();

    // Shown only while the preference "netbook_controls" is on; a hidden palette is dropped.
    void ShowNetBookWindow();
    void HideNetbookWindow();
    // At the quit: the palette closes, so its close handler stores where it stood.
    void CloseNetbookWindow();

private:
    const AppEnvironment& m_env;
    AppState& m_state;
};

}  // namespace zentyr::app
