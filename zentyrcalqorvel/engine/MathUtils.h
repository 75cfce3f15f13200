#pragma once
// The colour arithmetic of the report charts: correlated colour temperature (Robertson's
// isotemperature lines), chromaticity, the gamma of a luminance ramp and a display colour for a
// chromaticity. Stateless; inputs are not checked and NaN passes through unless noted.
#include "common/colour/Types.h"

#include <cstdint>
#include <vector>

namespace zentyr::qorvel {

class MathUtils {
public:
    // The least-squares exponent through the origin of ln L against ln S, L the luminances
    // normalised between their smallest and largest, S the drive levels of an 8-bit ramp of as
    // many steps. Elements with L or S at or below 0.0001 are skipped, so one element or a flat
    // ramp gives NaN; an empty array throws std::out_of_range.
    double CalcGamma(const std::vector<double>& lum) const;

    // The sRGB colour of a chromaticity at full brightness, packed red × 65536 + green × 256 +
    // blue; white for chromaticities the sRGB primaries cannot show (and for x = y = 0).
    int64_t ColorFromxy(double x, double y) const;

    // In kelvin, truncated; 0 for black (all three below 1e-8), outside the table's lines, and
    // where the interpolated reciprocal temperature is 0 or the result beyond 64 bits.
    int64_t ColorTemperature(colour::XYZColor colour) const;

    // x and y of X : Y : Z; a zero sum gives NaN.
    colour::xyColor XYZToxy(colour::XYZColor colour) const;
};

}  // namespace zentyr::qorvel
