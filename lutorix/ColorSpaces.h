#pragma once
// The library's colour arithmetic: chromaticity, L*a*b*, L*u*v*, LCh, HLS, the display's linear
// RGB <-> XYZ through one process-wide pair of matrices, correlated colour temperature along the
// daylight locus, D-illuminant chromaticities, colour differences, photometric units and
// s15Fixed16 XYZ. Two Lab/Luv functions keep their own D50 white (Z 82.49) apart from the
// module white (Z 82.52), as stored profiles and target files expect.
#include "lutorix/LutorixTypes.h"

#include <cstdint>

namespace zentyr::lutorix {

constexpr double Xn = 96.42;
constexpr double Yn = 100.0;
constexpr double Zn = 82.52;
extern const double xn_, yn_, un, vn;

void XYZNormalize(xyzColor& c);
xyYColor XYZ2xyY(const xyzColor& c);
// The chromaticity triple (x, y, 1 - x - y); the luminance is not used.
xyzColor xyY2XYZ(const xyYColor& c);
double f(double t);
LabColor XYZ2Lab(const xyzColor& c);
LabColor xyY2Lab(const xyYColor& c);
LuvColor XYZ2Luv(const xyzColor& c);
LuvColor xyY2Luv(const xyYColor& c);
void XYZ2LCH(const xyzColor& c, LchColor& out);
void LCH2XYZ(const LchColor& c, xyzColor& out);
void HLS2RGB(const hlsColor& c, rgbColor& out);

// Sets the module matrices from three primaries and a white (chromaticities only). Returns 0,
// or kErrDegeneratePrimaries, leaving the matrices as they were, when the input has a NaN, a
// black, or primaries on one line (no inverse).
int16_t InitializeRGBXYZTransforms(const xyzColor& red, const xyzColor& green, const xyzColor& blue,
                                   const xyzColor& white);
rgbColor XYZ2RGB(const xyzColor& c);
xyzColor RGB2XYZ(const rgbColor& c);

int16_t XYZ2Kelvin(const xyzColor& c);
int16_t xyY2Kelvin(const xyYColor& c);
// Daylight white (Y = 1); temperatures beyond the 16-bit range are clamped, never wrapped.
xyzColor Kelvin2XYZ(int32_t kelvin);
// A host's 32-bit temperature as the library's 16-bit selector, clamped rather than cut.
int16_t clampKelvin(int32_t kelvin);
// Chromaticity triple of D50, D55, D65, D75; the equal-energy point for any other number.
xyzColor DValueToXYZ(int16_t dValue);

double XYZ2Luminance(const xyzColor& c);
double XYZ2FootLamberts(const xyzColor& c);
double CalculateDeltaE(const xyYColor& a, const xyYColor& b);
double CalculateDeltaE_Luv(const xyYColor& a, const xyYColor& b);
double CalculateDeltaEuv(const xyzColor& a, const xyzColor& b);
double CalculateDeltauv(const xyzColor& c);
bool XYZEqual(const xyzColor& a, const xyzColor& b);

Fixed X2Fix(double x);
double Fix2X(Fixed x);
CMFixedXYZColor X2FixedXYZ(const xyzColor& c);
xyzColor FixedXYZ2X(const CMFixedXYZColor& c);

}  // namespace zentyr::lutorix
