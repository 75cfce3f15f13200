#pragma once
// The program's own calibrations at the targets and on the panels its benchmarks calibrate:
// gamma 1.0 to 2.4, sRGB and L*, native and low whites, each of the three calibration kinds, on
// the reference panel and on panels of the common display gamuts. The video LUT each leaves, by
// the closed loop (tests/lutorix/ClosedLoop.h).
#include "platform/display/DisplayServices.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace zentyr::lutorix::closedloop {

struct BenchmarkCalibration {
    std::string name;  // panel, kind, target and white
    int64_t result = 0;
    display::TransferTables lut;
};

// Each calibration in turn, made in `scratch` (panel profiles and state files); `only` picks
// the calibrations of one panel by its index (-1: all panels).
void forEachBenchmarkCalibration(const QString& scratch, const std::function<void(const BenchmarkCalibration&)>& each,
                                 int only = -1);
int benchmarkPanelCount();

// A folder for the scratch, in memory where the machine has a tmpfs: the simulated displays sync
// their state file at each write, which on a disk spends minutes on the whole set.
QString benchmarkScratchTemplate();

}  // namespace zentyr::lutorix::closedloop
