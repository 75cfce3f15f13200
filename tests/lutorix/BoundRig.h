#pragma once
// The shared simulated rig (by default one display of the built-in panel), bound as the
// calibration library's displays while it lives.
#include "lutorix/Displays.h"
#include "tests/support/SimulatedRig.h"

namespace zentyr::lutorix::test {

class BoundRig : public zentyr::test::SimulatedRig {
public:
    explicit BoundRig(QVector<display::SimulatedPanelSpec> panels = builtInPanels({256}),
                      const QString& stateFile = display::SimulatedDisplayServices::defaultStateFile())
        : SimulatedRig(std::move(panels), stateFile)
    {
        lutorix::setDisplays(&displays());
    }
    ~BoundRig() { lutorix::setDisplays(nullptr); }
    QString uuid() { return display().uuid; }
};

}  // namespace zentyr::lutorix::test
