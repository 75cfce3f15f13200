#pragma once
// The room-light refresh: every display whose current profile is a set member and whose sibling
// for the average level lies beside it gets that sibling through Panovex.SetProfile, one log
// line each. It runs after a room-light reading and after the display poller saw a change.
#include "zentyrtray/core/UtilityApp.h"

namespace zentyr::tray {

// checkMonitors: let the display poller look at the displays first.
void DoRefreshRLSDisplays(UtilityApp& app, bool checkMonitors);
// Makes UtilityApp.DoRefreshRLSDisplays run the refresh above.
void installRoomLightSwitching(UtilityApp& app);

}  // namespace zentyr::tray
