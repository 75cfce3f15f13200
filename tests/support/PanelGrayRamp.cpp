/*
 * Predicts the grays a virtual panel emits under a video LUT: a level is looked up in each
 * channel's table and the three drives go into the panel model together.
 */
#include "tests/support/PanelGrayRamp.h"

namespace zentyr::test {

RampXyz panelGrayAt(const sim::VirtualPanel& panel, const display::TransferTables& lut, double v)
{
    using display::TransferTables;
    const sim::Xyz c = panel.emittedForDrive({TransferTables::lookUp(lut.red, v), TransferTables::lookUp(lut.green, v),
                                              TransferTables::lookUp(lut.blue, v)});
    return {c.X, c.Y, c.Z};
}

std::vector<RampXyz> panelGrayRamp(const sim::VirtualPanel& panel, const display::TransferTables& lut)
{
    std::vector<RampXyz> ramp;
    for (int s = 0; s < kGrayRampSteps; ++s)
        ramp.push_back(panelGrayAt(panel, lut, grayRampLevel(s)));
    return ramp;
}

// The drives bypass the tables, so a LUT that lifts black does not change this.
double panelBlack(const sim::VirtualPanel& panel) { return panel.emittedForDrive({0, 0, 0}).Y; }

}  // namespace zentyr::test
