#pragma once
// "Explain Status...": the certification and recalibration findings refreshed, the texts the
// background tasks left behind under their headings, in one alert (OK only, no self-dismissal).
#include "zentyrtray/core/UtilityApp.h"

namespace zentyr::tray {

// The report's text; the two checks run (without re-arming) unless another program runs.
QString statusReport(UtilityApp& app);
// UtilityApp.DoStatus.
void DoStatus(UtilityApp& app);

}  // namespace zentyr::tray
