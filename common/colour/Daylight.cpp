#include "common/colour/Daylight.h"

#include <algorithm>
#include <limits>

namespace zentyr::colour {

XYZColor Kelvin2XYZ(int64_t kelvin)
{
    const double t = static_cast<double>(std::clamp<int64_t>(
        kelvin, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double x = t < 7000.0
        ? -4.607 * (1e9 / t3) + 2.9678 * (1e6 / t2) + 0.09911 * (1000.0 / t) + 0.244063
        : -2.0064 * (1e9 / t3) + 1.9018 * (1e6 / t2) + 0.24748 * (1000.0 / t) + 0.23704;
    const double y = -3.0 * x * x + 2.87 * x - 0.275;
    return {x / y, 1.0, (1.0 - x - y) / y};
}

}  // namespace zentyr::colour
