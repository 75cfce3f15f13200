#pragma once
// Stateless conversions between the colour records: xyY, unit-sum normalisation, u′v′,
// L*a*b*, L*u*v*, the D-illuminant chromaticities, foot-lamberts, and CIE 1976 ΔE*ab.
//
// Readings are XYZ with Y in cd/m². L*a*b* and L*u*v* rescale the white to Y = 100 and read the
// colour as it stands on that scale, so a colour with Y = 100 has L* = 100 whatever the white's
// own Y. Zero divisors are either replaced as documented below or left to IEEE arithmetic.
#include "common/colour/Types.h"

#include <cstdint>

namespace zentyr::colour {

// x = X/s, y = Y/s, Y kept; a zero sum s counts as 1, so black gives (0, 0, 0).
xyYColor XYZ2xyY(const XYZColor& colour);
// Divides by X + Y + Z in place; a zero sum leaves the colour as it was.
void XYZNormalize(XYZColor& colour);
// For y = 0 the divisor counts as 1: (x·Y, 0, (1 − x)·Y).
XYZColor xyY2XYZ(xyYColor colour);

// CIE 1976 u′v′ of a chromaticity; no guard on the denominator.
uvColor xy2uv(xyColor colour);
// NOT CIE 1976 u′v′: the denominator is X + 12Y + 3Z (CIE has 15Y), so it differs from xy2uv
// for the same colour. Only the u′v′ gamut coverage uses it; its normal/wide-gamut thresholds
// (75/76) were set on this form. Never show its values to a user as u′v′.
uvColor XYZ2uv12Y(XYZColor colour);

// The L*a*b* companding function: t^(1/3) above 0.008856, else 7.787·t + 16/116.
double f(double t);
// Yw = 0 counts as 1 and a scaled Xn of 0 as 1; Zn has no guard.
LabColor XYZ2Lab(const XYZColor& colour, const XYZColor& white);
// y = 0 counts as 1 and Y is kept, so (x, 0, Y) is read as (x·Y, Y, (1 − x)·Y).
LabColor xyY2Lab(xyYColor colour, const XYZColor& white);
// Black gives (0, 0, 0) against any white.
LuvColor XYZ2Luv(const XYZColor& colour, const XYZColor& white);

// The ICC D50 white (0.9642, 1.0, 0.8249).
void cmsD50_XYZ(XYZColor& out);
// The D65 white (0.95047, 1.0, 1.08883), the reference of the measured white point.
void cmsD65_XYZ(XYZColor& out);
// Writes the chromaticity (x, y, 1 − x − y) of D50, D55, D65 or D75 by its number, not XYZ;
// any other number gives (0.333, 0.333, 0.334).
void DValueToXYZ(int64_t d, XYZColor& out);
// Y in cd/m² divided by 3.425014375337362 (the unit relation gives 3.4262591).
double XYZ2FootLamberts(const XYZColor& colour);

// CIE 1976 ΔE*ab of two xyY colours through xyY2Lab relative to the white. Both Y must be on
// the scale on which the white has luminance 100.
double CalculateDeltaE(double x1, double y1, double Y1, double x2, double y2, double Y2, double whiteX, double whiteY,
                       double whiteZ);
double CalculateDeltaE(xyYColor colour1, xyYColor colour2, const XYZColor& white);

}  // namespace zentyr::colour
