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

}  // namespace zentyr::e2e
