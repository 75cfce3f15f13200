#pragma once
// The display profile with a vcgt of its own that the analysis rig tests assign first, and the
// checks of the display's LUT against it and against the identity a measuring test loads.
#include "platform/display/DisplayServices.h"

#include <cmath>

namespace zentyr::test {

inline constexpr int kProfileLutEntries = 256;

// Entry i of channel c of vcgtTag(256, 2), from 0 to 1.
inline float profileVcgtValue(int channel, int i)
{
    return float(65535 * i / (kProfileLutEntries - 1) * (8 - channel) / 8) / 65535.0f;
}

// True when the tables are the profile's vcgt (green and blue differ from the identity).
inline bool holdsProfileVcgt(const display::TransferTables& tables)
{
    if (tables.size() != kProfileLutEntries)
        return false;
    for (int i = 0; i < kProfileLutEntries; ++i)
        if (std::abs(tables.green[i] - profileVcgtValue(1, i)) > 1e-3f ||
            std::abs(tables.blue[i] - profileVcgtValue(2, i)) > 1e-3f)
            return false;
    return true;
}

inline bool holdsIdentity(const display::TransferTables& tables)
{
    if (tables.size() != kProfileLutEntries)
        return false;
    for (int i = 0; i < kProfileLutEntries; ++i)
        if (std::abs(tables.green[i] - float(i) / 255.0f) > 1e-3f ||
            std::abs(tables.blue[i] - float(i) / 255.0f) > 1e-3f)
            return false;
    return true;
}

}  // namespace zentyr::test
