/*
 * Turns a colour temperature into a daylight white and a colour into a temperature, with a
 * separate polynomial for each direction, so a round trip comes back near the start rather than
 * exactly to it. The distance function chains the two: colour to temperature to daylight white,
 * then a comparison in L*a*b*.
 */
#include "common/colour/Daylight.h"

#include "common/base/SafeConvert.h"
#include "common/colour/ColorSpaces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zentyr::colour {

XYZColor Kelvin2XYZ(int64_t kelvin)
{
    const double t = static_cast<double>(
        std::clamp<int64_t>(kelvin, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    const double t2 = t * t;
    const double t3 = t2 * t;
    // At 6500 K the four terms are -0.01678 + 0.07024 + 0.01525 + 0.24406, so x ≈ 0.3128, and the
    // next line gives y ≈ 0.3292.
    const double x = t < 7000.0 ? -4.607 * (1e9 / t3) + 2.9678 * (1e6 / t2) + 0.09911 * (1000.0 / t) + 0.244063
                                : -2.0064 * (1e9 / t3) + 1.9018 * (1e6 / t2) + 0.24748 * (1000.0 / t) + 0.23704;
    const double y = -3.0 * x * x + 2.87 * x - 0.275;
    return {x / y, 1.0, (1.0 - x - y) / y};
}

int64_t XYZ2Kelvin(const XYZColor& colour)
{
    double s = colour.X + colour.Y + colour.Z;
    if (s == 0.0)
        s = 1.0;
    const double x = colour.X / s;
    double y = colour.Y / s;
    // Black then gives d = 15, u = 0 and v = 0.4, so n stays finite.
    if (x == 0.0 && y == 0.0)
        y = 1.0;

    const double d = -2.0 * x + 12.0 * y + 3.0;
    const double u = 4.0 * x / d;
    const double v = 6.0 * y / d;
    if (0.245 - v == 0.0)
        return std::numeric_limits<int64_t>::max();
    const double n = (u - 0.286) / (0.245 - v);
    const double t = 129.0 * std::pow(n, 4) - 613.0 * std::pow(n, 3) + 1975.0 * std::pow(n, 2) + 1376.0 * n + 2300.0;
    return base::truncateClamped<int64_t>(t);
}

double CalculateDeltaAB(const XYZColor& colour, const XYZColor& white)
{
    XYZColor c = colour;
    // Both colours are brought to unit sum, so the distance reflects chromaticity and not the
    // reading's luminance.
    XYZNormalize(c);
    XYZColor daylight = Kelvin2XYZ(XYZ2Kelvin(c));
    XYZNormalize(daylight);
    const LabColor a = XYZ2Lab(c, white);
    const LabColor b = XYZ2Lab(daylight, white);
    const double dL = a.L - b.L, da = a.a - b.a, db = a.b - b.b;
    return std::pow(dL * dL + da * da + db * db, 0.5);
}

}  // namespace zentyr::colour
