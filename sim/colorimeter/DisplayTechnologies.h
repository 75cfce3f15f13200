#pragma once
// Typical primaries of the display technologies the ZentyrD and ZentyrF carry factory
// calibrations for, one per calibration slot (display id).
#include "sim/colorimeter/Spectrum.h"

#include <array>
#include <vector>

namespace zentyr::sim::colorimeter {

struct DisplayTechnology {
    const char* name;
    std::array<Spectrum, 3> primaries;  ///< red, green, blue at full drive, each of luminance 1 cd/m²
};

/// Slot n of a device holds the calibration for technology n (7 technologies).
const std::vector<DisplayTechnology>& displayTechnologies();

/// The white of a technology's primaries at a luminance (cd/m²).
Spectrum technologyWhite(const DisplayTechnology& technology, double luminance);

}  // namespace zentyr::sim::colorimeter
