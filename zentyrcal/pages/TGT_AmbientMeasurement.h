#pragma once
// What the ambient-light measurement page shares: the recommended white luminance in cd/m²
// for each room-light class. It holds the page's values from the start; the page fills it
// again when the wizard creates it, and everyone else only reads it.
#include <array>
#include <cstdint>

namespace zentyr::pages::TGT_AmbientMeasurement {

extern std::array<int64_t, 6> gWlRecc;

}  // namespace zentyr::pages::TGT_AmbientMeasurement
