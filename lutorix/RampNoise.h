#pragma once
// How much of a gray ramp is the colorimeter's noise, read from the ramp itself: the gray-only
// table's balance and gray balance's full-drive gray each take only what lies beyond it as the
// panel's own.
#include "lutorix/Gamma.h"

#include <array>

namespace zentyr::lutorix {

using RampSeries = std::array<double, kMaxRampSamples>;

// The variance of the noise in the logarithm of a reading's balance (a channel's black-relative
// response over the luminance's) at full luminance. Readings 1..top: logBalance per channel, x
// the logarithm of each level, luminance relative to full drive (above 0). Without four readings
// from the second up, 0.
double balanceNoiseVariance(const std::array<RampSeries, 3>& logBalance, const RampSeries& x,
                            const RampSeries& luminance, int32_t top);

}  // namespace zentyr::lutorix
