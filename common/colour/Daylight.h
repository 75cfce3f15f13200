#pragma once
// The white of the CIE daylight locus at a correlated colour temperature.
#include "common/colour/Types.h"

#include <cstdint>

namespace zentyr::colour {

// XYZ with Y = 1 of the daylight white at `kelvin`, from the CIE polynomial for x (the
// 4000–7000 K form below 7000, the 7000–25000 K form from 7000 on, used outside those ranges
// too) and y = −3x² + 2.87x − 0.275. The temperature is taken as a signed 16-bit value,
// clamped rather than wrapped: 40000 K is computed as 32767 K, never as a negative one.
// 0 K divides by zero and gives NaN members.
XYZColor Kelvin2XYZ(int64_t kelvin);

}  // namespace zentyr::colour
