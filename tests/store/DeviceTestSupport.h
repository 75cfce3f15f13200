#pragma once
// Shared by the device tests: a simulated world of two displays (256 and 1024 LUT entries)
// in the test's own runtime folder, and a colour device over it.
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/SimulatedDisplayServices.h"

#include <memory>

namespace zentyr::store::test {

struct SimulatedRig {
    SimulatedRig();
    std::unique_ptr<display::SimulatedDisplayServices> displays;
    std::unique_ptr<colordevice::ColorDevice> colorDevice;
    display::DisplayId display256 = 0;
    display::DisplayId display1024 = 0;
};

}  // namespace zentyr::store::test
