#pragma once
// The CIE daylight locus: the white at a correlated colour temperature, the temperature of a
// colour, and how far a colour lies from the daylight white of its own temperature.
#include "common/colour/Types.h"

#include <cstdint>

namespace zentyr::colour {

// XYZ with Y = 1 of the daylight white at `kelvin`, from the CIE polynomial for x (the
// 4000–7000 K form below 7000, the 7000–25000 K form from 7000 on, used outside those ranges
// too) and y = −3x² + 2.87x − 0.275. The temperature is taken as a signed 16-bit value,
// clamped rather than wrapped: 40000 K is computed as 32767 K, never as a negative one.
// 0 K divides by zero and gives NaN members.
XYZColor Kelvin2XYZ(int64_t kelvin);

// Correlated colour temperature in whole kelvin (truncated, not rounded) from a polynomial in
// n = (u − 0.286)/(0.245 − v) over CIE 1960 uv. Black counts as chromaticity (0, 1). It is a
// fast approximation: D65 gives 6500 (CIE: 6504), D50 4991 (5003), illuminant A 2844 (2856).
// v = 0.245 exactly, where n is not finite, gives INT64_MAX, the polynomial's limit there;
// NaN input gives 0.
int64_t XYZ2Kelvin(const XYZColor& colour);

// ΔE*ab, relative to `white`, between the unit-sum colour and the unit-sum daylight white of
// its own temperature (so lightnesses lie near 3 and a colour on the locus gives thousandths).
double CalculateDeltaAB(const XYZColor& colour, const XYZColor& white);

}  // namespace zentyr::colour
