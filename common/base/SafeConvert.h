#pragma once
// Doubles to integers without undefined behaviour: NaN gives 0, values beyond the target
// range give its nearest end, everything else truncates toward zero as a cast would.
#include <cmath>
#include <cstdint>
#include <limits>

namespace zentyr::base {

template <typename Int>
constexpr Int truncateClamped(double value)
{
    static_assert(std::numeric_limits<Int>::is_integer);
    if (std::isnan(value))
        return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (value <= lo)
        return std::numeric_limits<Int>::min();
    if (value >= hi)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

template <typename Int>
Int roundClamped(double value)
{
    return truncateClamped<Int>(std::isnan(value) ? value : std::round(value));
}

inline int32_t toInt32(double value) { return truncateClamped<int32_t>(value); }
inline int16_t toInt16(double value) { return truncateClamped<int16_t>(value); }
inline uint8_t toUInt8(double value) { return truncateClamped<uint8_t>(value); }

}  // namespace zentyr::base
