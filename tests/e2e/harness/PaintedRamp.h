#pragma once
// The scoring ramp as the colorimeter reads it after a calibration: each step painted
// full-screen on the primary display at its nearest pixel value (paintedGrayLevel), so it goes
// through the loaded LUT as any picture does, and read by the program's own sensor object.
#include "common/base/Result.h"
#include "common/plugins/ISensor.h"
#include "tests/support/GrayRampScore.h"

#include <chrono>
#include <vector>

namespace zentyr::e2e {

// Wall time after a repaint before a reading: the sampler reads what the server shows.
inline constexpr std::chrono::milliseconds kPaintSettle{100};

struct PaintedRamp {
    std::vector<test::RampXyz> steps;
    std::vector<double> levels;  ///< what each step was painted at, 0-1
};

/// settle: wall time after each repaint before the reading (the sampler reads the screen).
base::Result<PaintedRamp> readPaintedRamp(plugins::ISensor& sensor, std::chrono::milliseconds settle);

}  // namespace zentyr::e2e
