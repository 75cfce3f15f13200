/*
 * Converts colours between XYZ, xyY, uv, Lab and Luv, supplies reference whites and computes the
 * Lab colour difference. The Lab and Luv conversions rescale the white to Y = 100 first, so only
 * its chromaticity counts and the colour's own Y must be relative to a white of 100.
 * CalculateDeltaE takes both xyY colours through Lab against the same white.
 */
#include "common/colour/ColorSpaces.h"

#include "common/colour/Lcms.h"

#include <cmath>

namespace zentyr::colour {

namespace {

constexpr double kOneThird = 0.3333333333333333;
constexpr double kLabThreshold = 0.008856;

// Keeps a zero divisor from producing infinity or NaN; only an exact zero is replaced, a tiny
// value passes unchanged.
double orOne(double value) { return value == 0.0 ? 1.0 : value; }

// L* from Y / Yn; the threshold itself takes the power branch (unlike f).
double lightness(double yr) { return yr >= kLabThreshold ? 116.0 * std::pow(yr, kOneThird) - 16.0 : 903.3 * yr; }

// A white of (0.95047, 1, 1.08883) becomes (95.047, 100, 108.883).
XYZColor whiteAtLuminance100(const XYZColor& white)
{
    const double yw = orOne(white.Y);
    return {white.X / yw * 100.0, 100.0, white.Z / yw * 100.0};
}

struct DIlluminant {
    int64_t d;
    double x;
    double y;
};

constexpr DIlluminant kDIlluminants[] = {
    {50, 0.3457, 0.3585},
    {55, 0.3325, 0.3476},  // as stored; CIE gives 0.33242, 0.34743
    {65, 0.3127, 0.329},
    {75, 0.299, 0.315},
};

}  // namespace

xyYColor XYZ2xyY(const XYZColor& colour)
{
    // Black has a sum of 0 and so comes out as x = y = 0, not as the white's chromaticity.
    const double s = orOne(colour.X + colour.Y + colour.Z);
    return {colour.X / s, colour.Y / s, colour.Y};
}

void XYZNormalize(XYZColor& colour)
{
    const double s = orOne(colour.X + colour.Y + colour.Z);
    colour.X /= s;
    colour.Y /= s;
    colour.Z /= s;
}

XYZColor xyY2XYZ(xyYColor colour)
{
    const double z = 1.0 - colour.x - colour.y;
    // With y = 0 the resulting Y is 0 whatever colour.Y holds, while X and Z are x and z times
    // colour.Y.
    const double divisor = orOne(colour.y);
    return {colour.x / divisor * colour.Y, colour.y / divisor * colour.Y, z / divisor * colour.Y};
}

uvColor xy2uv(xyColor colour)
{
    // For x = 0.3127, y = 0.329 the divisor is 6.3226, giving about (0.1978, 0.4683).
    const double d = -2.0 * colour.x + 12.0 * colour.y + 3.0;
    return {4.0 * colour.x / d, 9.0 * colour.y / d};
}

uvColor XYZ2uv12Y(XYZColor colour)
{
    const double d = colour.X + 12.0 * colour.Y + 3.0 * colour.Z;
    return {4.0 * colour.X / d, 9.0 * colour.Y / d};
}

// The constant added is 16/116, which makes the straight line meet the cube root at the threshold,
// both near 0.2069.
double f(double t) { return t > kLabThreshold ? std::pow(t, kOneThird) : 7.787 * t + 0.13793103448275862; }

LabColor XYZ2Lab(const XYZColor& colour, const XYZColor& white)
{
    XYZColor n = whiteAtLuminance100(white);
    n.X = orOne(n.X);
    const double fy = f(colour.Y / n.Y);
    // With a white of Y = 100, a colour of Y = 18 has the ratio 0.18 and an L of about 49.5.
    return {lightness(colour.Y / n.Y), 500.0 * (f(colour.X / n.X) - fy), 200.0 * (fy - f(colour.Z / n.Z))};
}

LabColor xyY2Lab(xyYColor colour, const XYZColor& white)
{
    const double z = 1.0 - colour.x - colour.y;
    const double y = orOne(colour.y);
    return XYZ2Lab({colour.x / y * colour.Y, colour.Y, z / y * colour.Y}, white);
}

LuvColor XYZ2Luv(const XYZColor& colour, const XYZColor& white)
{
    const XYZColor n = whiteAtLuminance100(white);
    const double dn = n.X + 15.0 * n.Y + 3.0 * n.Z;
    const double un = 4.0 * n.X / dn;
    const double vn = 9.0 * n.Y / dn;
    const double L = lightness(colour.Y / n.Y);

    XYZColor c = colour;
    // Black would divide 0 by 0 below. Any non-zero X avoids that without changing the result,
    // because L is 0 and multiplies both u and v.
    if (c.X == 0.0 && c.Y == 0.0 && c.Z == 0.0)
        c.X = 1.0;
    const double d = c.X + 15.0 * c.Y + 3.0 * c.Z;
    return {L, 13.0 * L * (4.0 * c.X / d - un), 13.0 * L * (9.0 * c.Y / d - vn)};
}

void cmsD50_XYZ(XYZColor& out)
{
    const cmsCIEXYZ& d50 = cmsD50_XYZ();
    out = {d50.X, d50.Y, d50.Z};
}

void cmsD65_XYZ(XYZColor& out) { out = {0.95047, 1.0, 1.08883}; }

void DValueToXYZ(int64_t d, XYZColor& out)
{
    // Stays in force for a d that the table lacks.
    double x = 0.333, y = 0.333;
    for (const DIlluminant& row : kDIlluminants) {
        if (row.d == d) {
            x = row.x;
            y = row.y;
        }
    }
    // The three values sum to 1, so Y is the chromaticity y (0.3585 for 50), not 1. The Lab and
    // Luv functions accept this because they rescale the white.
    out = {x, y, 1.0 - x - y};
}

double XYZ2FootLamberts(const XYZColor& colour) { return colour.Y / 3.425014375337362; }

double CalculateDeltaE(double x1, double y1, double Y1, double x2, double y2, double Y2, double whiteX, double whiteY,
                       double whiteZ)
{
    return CalculateDeltaE({x1, y1, Y1}, {x2, y2, Y2}, {whiteX, whiteY, whiteZ});
}

double CalculateDeltaE(xyYColor colour1, xyYColor colour2, const XYZColor& white)
{
    const LabColor a = xyY2Lab(colour1, white);
    const LabColor b = xyY2Lab(colour2, white);
    const double dL = a.L - b.L, da = a.a - b.a, db = a.b - b.b;
    // Plain Euclidean distance in Lab, without the weighting of DeltaE2000: differences of 3, 4
    // and 0 give 5.
    return std::pow(dL * dL + da * da + db * db, 0.5);
}

}  // namespace zentyr::colour
