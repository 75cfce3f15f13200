#pragma once
// Corrected data for a display object of the library, as a measured gray ramp of one gamma
// gives it: phosphors, black and white first, then 16 gray steps scaled to the white. A new
// target white point discards the corrected data, so this comes after it.
#include "common/plugins/GammaObject.h"

#include <cmath>
#include <cstring>

namespace zentyr::pages::test {

inline int32_t giveCorrectedRamp(plugins::GammaObject& gamma, const plugins::IGamma::XYZ& black,
                                 const plugins::IGamma::XYZ& white, double exponent)
{
    gamma.SetCorrectedPhosphors({41.2, 21.3, 1.9}, {35.8, 71.5, 11.9}, {18.0, 7.2, 95.0});
    gamma.SetCorrectedBlack(black);
    gamma.SetCorrectedWhite(white);
    plugins::SampleBlock ramp{};
    for (int k = 0; k < 16; ++k) {
        const double share = std::pow((k + 1) / 16.0, exponent);
        const double xyz[3] = {white.X * share, white.Y * share, white.Z * share};
        std::memcpy(ramp.data() + size_t(k) * plugins::kSampleRecordBytes, xyz, sizeof xyz);
    }
    return gamma.SetCorrected(16, ramp);
}

}  // namespace zentyr::pages::test
