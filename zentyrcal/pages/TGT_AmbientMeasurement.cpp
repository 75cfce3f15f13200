#include "zentyrcal/pages/TGT_AmbientMeasurement.h"

namespace zentyr::pages::TGT_AmbientMeasurement {

// Index 5 has no class and stays 0.
std::array<int64_t, 6> gWlRecc{90, 120, 180, 200, 200, 0};

}  // namespace zentyr::pages::TGT_AmbientMeasurement
