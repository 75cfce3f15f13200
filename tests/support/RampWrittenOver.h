#pragma once
// One simulated display seen by two programs on the same simulated world: ours, which loads the
// run's ramp (`loaded`), and another that writes over it (`night`, as a desktop's night light
// would, its blue at 0.6).
#include "platform/display/SimulatedDisplayServices.h"
#include "tests/support/TempHome.h"

namespace zentyr::test {

struct RampWrittenOver {
    display::SimulatedDisplayServices ours{{{testDataPath("panel-reference.icc")}},
                                           display::SimulatedDisplayServices::defaultStateFile()};
    display::SimulatedDisplayServices desktop{{{testDataPath("panel-reference.icc")}},
                                              display::SimulatedDisplayServices::defaultStateFile()};
    display::DisplayId id = ours.mainDisplay();
    display::TransferTables loaded = display::TransferTables::identity(256);
    display::TransferTables night = [this] {
        display::TransferTables dimmed = loaded;
        for (float& entry : dimmed.blue)
            entry *= 0.6f;
        return dimmed;
    }();
};

}  // namespace zentyr::test
