#pragma once
// The status menu's room-light command: one reading at once, shown in an alert, that starts the
// room-light timer's series afresh and is followed by the timer's body. It lives beside the
// timer it drives.
#include "zentyrtray/core/UtilityApp.h"

namespace zentyr::tray {

// UtilityApp.TakeManualMeasurement; the busy lock is held from before the sensor object is
// made until after it is released, its alerts included.
void TakeManualMeasurement(UtilityApp& app);

}  // namespace zentyr::tray
