#pragma once
// Helpers of MathUtils, apart so that their edge cases can be checked on their own.
#include <cstdint>

namespace zentyr::qorvel::mathutils {

// kelvin truncated toward zero; 0 where it is not a number or lies beyond the 64-bit range
// (a reciprocal temperature of 0 between the table's first two lines gives infinity).
int64_t truncatedKelvin(double kelvin);

}  // namespace zentyr::qorvel::mathutils
