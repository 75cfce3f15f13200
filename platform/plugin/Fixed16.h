#pragma once
// The 8.8 fixed-point helpers both libraries export: a value's two bytes as stored (whole part
// first), and a 0..1 value scaled to 255 with its fraction in the low byte.
#include <cstdint>

namespace zentyr::plugin {

inline double fixed16ToFloat(const uint8_t bytes[2]) { return bytes[0] + bytes[1] / 256.0; }

// value is left scaled by 255, as callers of both libraries expect; above 1 gives 65535.
inline uint16_t floatToFixed16(double& value)
{
    if (value > 1.0)
        return 65535;
    value *= 255.0;
    const int whole = static_cast<int>(value);
    const int fraction = static_cast<int>((value - whole) * 255.0);
    return static_cast<uint16_t>(whole * 256 + fraction);
}

}  // namespace zentyr::plugin
