#pragma once
// The scoring ramp without noise: each step's drive through the video LUT (interpolated, as the
// 5 % steps fall between pixel values) into the panel model, controls as they stand.
#include "platform/display/DisplayServices.h"
#include "sim/panel/VirtualPanel.h"
#include "tests/support/GrayRampScore.h"

#include <vector>

namespace zentyr::test {

RampXyz panelGrayAt(const sim::VirtualPanel& panel, const display::TransferTables& lut, double v);
std::vector<RampXyz> panelGrayRamp(const sim::VirtualPanel& panel, const display::TransferTables& lut);
/// The panel's own black (all drives 0), cd/m².
double panelBlack(const sim::VirtualPanel& panel);

}  // namespace zentyr::test
