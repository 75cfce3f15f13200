#pragma once
// What the driver reaches of the simulated world the program attached (ZENTYR_SIMULATE=1):
// the simulated ZentyrC on the USB transport (its readings count), the primary display's
// virtual panel (its controls, as a user turns them) and that display's LUT read back.
#include "common/base/Result.h"
#include "platform/display/DisplayServices.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/panel/VirtualPanel.h"

#include <memory>

namespace zentyr::e2e {

std::shared_ptr<sim::colorimeter::ZentyrCDevice> simulatedZentyrC();
/// The counts requests the simulated ZentyrC took so far; -1 when there is none.
int readingsSoFar();
base::Result<display::DisplayId> primaryDisplay();
base::Result<sim::VirtualPanel*> primaryPanel();
base::Result<display::TransferTables> primaryLut();
/// Turns the primary display's panel as the simulated monitor's control window does: the
/// settings stored in the shared controls file, which the panel then follows.
base::Status turnPrimaryPanelByItsWindow(const sim::PanelSettings& settings);
/// As a user waits until the picture stops changing after a turn of the panel's controls: on
/// the compressed clock, until the light drifts by no more than `relative` of its level or
/// `limitMs` of wall time have gone. A wait of fixed wall time would leave a drift that
/// depends on how busy the computer is, and with it readings that differ from run to run.
void waitForSteadyLight(const sim::PanelControls& controls, double relative = 1e-4, int limitMs = 20000);

}  // namespace zentyr::e2e
