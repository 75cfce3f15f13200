#pragma once
// What the pre-calibration tests share: a display's readings as the fake sensor gives them.
#include "tests/zentyrcal/engine/EngineDoubles.h"

namespace zentyr::test {

// The white given, a dim black and three primaries, by the patch colour.
inline std::function<XYZ(uint32_t)> displayReadings(XYZ white)
{
    return [white](uint32_t color) {
        switch (color) {
        case 0xFFFFFF: return white;
        case 0x000000: return XYZ{0.1, 0.1, 0.1};
        case 0xFF0000: return XYZ{41, 21, 2};
        case 0x00FF00: return XYZ{36, 72, 12};
        default: return XYZ{18, 7, 95};
        }
    };
}

}  // namespace zentyr::test
