/*
 * Converts colours between XYZ, chromaticity, Lab, Luv, LCh, HLS and display RGB, and measures
 * colour differences and temperature. Most functions are pure arithmetic on their arguments. The
 * exceptions are XYZ2RGB and RGB2XYZ, which read two shared matrices that
 * InitializeRGBXYZTransforms must have set beforehand. The difference functions build on the
 * others: they round or normalise their inputs, convert both to Lab or Luv and take the
 * straight-line distance.
 */
#include "lutorix/ColorSpaces.h"

#include "common/base/SafeConvert.h"
#include "common/colour/Daylight.h"
#include "common/colour/Lcms.h"

#include <cmath>
#include <limits>

namespace zentyr::lutorix {

using colour::MAT3;
using colour::VEC3;

// The module white as chromaticity, about 0.3457 and 0.3585, followed by its u' and v', about
// 0.2092 and 0.4881. xyY2Luv subtracts the latter pair, so the module white itself comes out with
// u and v at zero.
const double xn_ = Xn / (Xn + Yn + Zn);
const double yn_ = Yn / (Xn + Yn + Zn);
const double un = 4.0 * xn_ / (-2.0 * xn_ + 12.0 * yn_ + 3.0);
const double vn = 9.0 * yn_ / (-2.0 * xn_ + 12.0 * yn_ + 3.0);

namespace {

// Both start as zero matrices, so until the first successful InitializeRGBXYZTransforms a
// conversion of any finite colour gives zeros.
MAT3 g_matRGB2XYZ{};
MAT3 g_matXYZ2RGB{};

constexpr double kOwnWhiteX = 0.9642 / 1.0 * 100.0;
constexpr double kOwnWhiteY = 100.0;
constexpr double kOwnWhiteZ = 0.8249 / 1.0 * 100.0;
constexpr double kThird = 0.3333333333333333;
constexpr double kEpsilon = 0.008856;

// L* for a luminance ratio t: 1 gives 100, and 0.001 falls in the linear part and gives 0.9033.
// The flag decides which formula applies when t is exactly kEpsilon, a point on which the callers
// differ.
double lightness(double t, bool inclusive)
{
    const bool upper = inclusive ? t >= kEpsilon : t > kEpsilon;
    return upper ? 116.0 * std::pow(t, kThird) - 16.0 : 903.3 * t;
}

double distance(double a0, double a1, double a2, double b0, double b1, double b2)
{
    return std::sqrt((a0 - b0) * (a0 - b0) + (a1 - b1) * (a1 - b1) + (a2 - b2) * (a2 - b2));
}

// Rounds values from zero up to three decimals: 0.3127 becomes 313.2 after the offset and scaling,
// is cut to 313 and returns as 0.313.
double roundThird(double v)
{
    return static_cast<double>(base::truncateClamped<int64_t>((v + 0.0005) * 1000.0)) / 1000.0;
}

xyYColor rounded(const xyYColor& c) { return {roundThird(c.x), roundThird(c.y), roundThird(c.Y)}; }

bool finite(const xyzColor& c) { return std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z); }

// A usable chromaticity: finite, not black, and y above zero.
bool chromaticity(const xyzColor& c, colour::cmsCIExyY& out)
{
    const double s = c.X + c.Y + c.Z;
    // Written as a negated comparison so that a NaN sum is refused as well.
    if (!finite(c) || !(std::fabs(s) > 0.0))
        return false;
    out = {c.X / s, c.Y / s, c.Y};
    // A sum that overflows to infinity makes y zero, so it is refused here too.
    return std::isfinite(out.x) && std::isfinite(out.y) && out.y != 0.0;
}

double determinant(const MAT3& m)
{
    return m.v[0].n[0] * (m.v[1].n[1] * m.v[2].n[2] - m.v[1].n[2] * m.v[2].n[1]) -
        m.v[0].n[1] * (m.v[1].n[0] * m.v[2].n[2] - m.v[1].n[2] * m.v[2].n[0]) +
        m.v[0].n[2] * (m.v[1].n[0] * m.v[2].n[1] - m.v[1].n[1] * m.v[2].n[0]);
}

bool finite(const MAT3& m)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!std::isfinite(m.v[i].n[j]))
                return false;
    return true;
}

VEC3 vec(double a, double b, double c)
{
    VEC3 v;
    colour::VEC3init(v, a, b, c);
    return v;
}

}  // namespace

// Afterwards X and Y hold the chromaticity x and y. The sum of the components must not be zero.
void XYZNormalize(xyzColor& c)
{
    const double s = c.X + c.Y + c.Z;
    c.X /= s;
    c.Y /= s;
    c.Z /= s;
}

xyYColor XYZ2xyY(const xyzColor& c)
{
    const double s = c.X + c.Y + c.Z;
    return {c.X / s, c.Y / s, c.Y};
}

xyzColor xyY2XYZ(const xyYColor& c) { return {c.x, c.y, 1.0 - c.x - c.y}; }

// The linear part avoids the steep cube root near black. The two parts meet at about 0.2069 when t
// is kEpsilon.
double f(double t) { return t > kEpsilon ? std::pow(t, kThird) : 7.787 * t + 0.13793103448275862; }

// Expects XYZ on a scale where white has Y = 100, which then gives L = 100.
LabColor XYZ2Lab(const xyzColor& c)
{
    const double fy = f(c.Y / kOwnWhiteY);
    return {lightness(c.Y / kOwnWhiteY, true), 500.0 * (f(c.X / kOwnWhiteX) - fy), 200.0 * (fy - f(c.Z / kOwnWhiteZ))};
}

LabColor xyY2Lab(const xyYColor& c) { return XYZ2Lab({c.Y * c.x / c.y, c.Y, c.Y * (1.0 - c.x - c.y) / c.y}); }

LuvColor XYZ2Luv(const xyzColor& c)
{
    const double d = kOwnWhiteX + 15.0 * kOwnWhiteY + 3.0 * kOwnWhiteZ;
    const double uw = 4.0 * kOwnWhiteX / d, vw = 9.0 * kOwnWhiteY / d;
    const double s = c.X + 15.0 * c.Y + 3.0 * c.Z;
    const double L = lightness(c.Y / kOwnWhiteY, true);
    return {L, 13.0 * L * (4.0 * c.X / s - uw), 13.0 * L * (9.0 * c.Y / s - vw)};
}

// Works from x and y directly, so a black with Y = 0 and a valid chromaticity gives three zeros,
// where XYZ2Luv would need a nonzero sum.
LuvColor xyY2Luv(const xyYColor& c)
{
    const double L = lightness(c.Y / Yn, false);
    const double d = -2.0 * c.x + 12.0 * c.y + 3.0;
    return {L, 13.0 * L * (4.0 * c.x / d - un), 13.0 * L * (9.0 * c.y / d - vn)};
}

void XYZ2LCH(const xyzColor& c, LchColor& out)
{
    const double a = 500.0 * (f(c.X / Xn) - f(c.Y / Yn));
    const double b = 200.0 * (f(c.Y / Yn) - f(c.Z / Zn));
    // The hue is in radians, from -pi to pi, not in degrees.
    out = {lightness(c.Y / Yn, false), std::pow(a * a + b * b, 0.5), std::atan2(b, a)};
}

void LCH2XYZ(const LchColor&, xyzColor&) {}

void HLS2RGB(const hlsColor& c, rgbColor& out)
{
    const double m2 = c.l <= 0.5 ? c.l * (1.0 + c.s) : c.l + c.s - c.l * c.s;
    const double m1 = 2.0 * c.l - m2;
    if (c.s == 0.0) {
        if (!(c.h >= 0.0 && c.h <= 360.0))
            out = {c.l, c.l, c.l};
        return;
    }
    // Gives one channel from the hue in degrees, shifted by 120 for red and -120 for blue. The
    // wrap adds or subtracts 360 once, which is enough for hues from 0 to 360. For h = 120, l =
    // 0.5, s = 1, m1 is 0 and m2 is 1; the shifted hues 240, 120 and 0 give 0, 1 and 0, pure
    // green.
    auto value = [m1, m2](double h) {
        if (h > 360.0)
            h -= 360.0;
        else if (h < 0.0)
            h += 360.0;
        if (h < 60.0)
            return m1 + (m2 - m1) * h / 60.0;
        if (h < 180.0)
            return m2;
        if (h < 240.0)
            return m1 + (m2 - m1) * (240.0 - h) / 60.0;
        return m1;
    };
    out = {value(c.h + 120.0), value(c.h), value(c.h - 120.0)};
}

int16_t InitializeRGBXYZTransforms(const xyzColor& red, const xyzColor& green, const xyzColor& blue,
                                   const xyzColor& white)
{
    colour::cmsCIExyY w;
    colour::cmsCIExyYTRIPLE primaries;
    if (!chromaticity(white, w) || !chromaticity(red, primaries.Red) || !chromaticity(green, primaries.Green) ||
        !chromaticity(blue, primaries.Blue))
        return kErrDegeneratePrimaries;
    // Primaries on one line in the chromaticity plane have no inverse; the elimination would
    // accept the rounding noise of such a matrix as a pivot.
    MAT3 chroma{};
    const colour::cmsCIExyY* p[3] = {&primaries.Red, &primaries.Green, &primaries.Blue};
    for (int j = 0; j < 3; ++j) {
        chroma.v[0].n[j] = p[j]->x;
        chroma.v[1].n[j] = p[j]->y;
        chroma.v[2].n[j] = 1.0 - p[j]->x - p[j]->y;
    }
    // Two equal primaries, for instance, give a determinant of 0. The negated form also refuses
    // NaN.
    if (!(std::fabs(determinant(chroma)) > 1e-9))
        return kErrDegeneratePrimaries;
    // The work is done on local copies and both globals are assigned after the last test, so the
    // stored pair always belongs to the same primaries.
    MAT3 toXYZ = g_matRGB2XYZ, toRGB{};
    if (!colour::cmsBuildRGB2XYZtransferMatrix(toXYZ, w, primaries) || !colour::MAT3inverse(toXYZ, toRGB) ||
        !finite(toXYZ) || !finite(toRGB))
        return kErrDegeneratePrimaries;
    g_matRGB2XYZ = toXYZ;
    g_matXYZ2RGB = toRGB;
    return 0;
}

rgbColor XYZ2RGB(const xyzColor& c)
{
    VEC3 r;
    colour::MAT3eval(r, g_matXYZ2RGB, vec(c.X, c.Y, c.Z));
    return {r.n[0], r.n[1], r.n[2]};
}

xyzColor RGB2XYZ(const rgbColor& c)
{
    VEC3 r;
    colour::MAT3eval(r, g_matRGB2XYZ, vec(c.r, c.g, c.b));
    return {r.n[0], r.n[1], r.n[2]};
}

// Takes the slope t of the line from a fixed point in the u, v plane to the colour and puts it in
// a polynomial. D65 with x = 0.3127 and y = 0.329 has u near 0.1978 and v near 0.3122, so t is
// about 1.312 and the result about 6502.
int16_t XYZ2Kelvin(const xyzColor& c)
{
    const double s = c.X + c.Y + c.Z;
    const double x = c.X / s, y = c.Y / s;
    const double d = 12.0 * y - 2.0 * x + 3.0;
    const double u = 4.0 * x / d, v = 6.0 * y / d;
    const double t = (u - 0.286) / (0.245 - v);
    const double T = 129.0 * t * t * t * t - 613.0 * t * t * t + 1975.0 * t * t + 1376.0 * t + 2300.0;
    return static_cast<int16_t>(
        static_cast<uint16_t>(static_cast<uint32_t>(base::truncateClamped<int32_t>(T)) & 0xFFFF));
}

int16_t xyY2Kelvin(const xyYColor& c) { return XYZ2Kelvin(xyY2XYZ(c)); }

xyzColor Kelvin2XYZ(int32_t kelvin)
{
    const colour::XYZColor white = colour::Kelvin2XYZ(kelvin);
    return {white.X, white.Y, white.Z};
}

int16_t clampKelvin(int32_t kelvin)
{
    if (kelvin > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (kelvin < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(kelvin);
}

xyzColor DValueToXYZ(int16_t dValue)
{
    double x = 0.333, y = 0.333;
    // The selector is the two-digit number, so 65 finds D65 while 6500 falls to the default.
    switch (dValue) {
    case 50:
        x = 0.3457;
        y = 0.3585;
        break;
    case 55:
        x = 0.3325;
        y = 0.3476;
        break;
    case 65:
        x = 0.3127;
        y = 0.329;
        break;
    case 75:
        x = 0.299;
        y = 0.315;
        break;
    default: break;
    }
    return {x, y, 1.0 - x - y};
}

double XYZ2Luminance(const xyzColor& c) { return c.Y; }
double XYZ2FootLamberts(const xyzColor& c) { return c.Y / 3.425014375337362; }

// Rounding comes first, so differences that vanish at three decimals do not count: x values of
// 0.3127 and 0.3131 both become 0.313.
double CalculateDeltaE(const xyYColor& a, const xyYColor& b)
{
    const LabColor la = xyY2Lab(rounded(a)), lb = xyY2Lab(rounded(b));
    return distance(la.L, la.a, la.b, lb.L, lb.a, lb.b);
}

double CalculateDeltaE_Luv(const xyYColor& a, const xyYColor& b)
{
    const LuvColor la = xyY2Luv(rounded(a)), lb = xyY2Luv(rounded(b));
    return distance(la.L, la.u, la.v, lb.L, lb.u, lb.v);
}

double CalculateDeltaEuv(const xyzColor& a, const xyzColor& b)
{
    xyzColor na = a, nb = b;
    XYZNormalize(na);
    XYZNormalize(nb);
    // Giving both colours a luminance of 1.0 leaves chromaticity as the sole difference. On the
    // scale of XYZ2Lab that is an L of about 9.
    return CalculateDeltaE({na.X, na.Y, 1.0}, {nb.X, nb.Y, 1.0});
}

// Measures how far a colour lies from the daylight white of its own correlated temperature.
// Kelvin2XYZ returns a white with Y = 1, so it is normalised like the input before the two are
// compared.
double CalculateDeltauv(const xyzColor& c)
{
    xyzColor n = c;
    XYZNormalize(n);
    xyzColor d = Kelvin2XYZ(XYZ2Kelvin(n));
    XYZNormalize(d);
    const LuvColor a = XYZ2Luv(n), b = XYZ2Luv(d);
    return distance(a.L, a.u, a.v, b.L, b.u, b.v);
}

bool XYZEqual(const xyzColor& a, const xyzColor& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

// Fixed holds 16 fraction bits: 0.9642 times 65536 is 63189.8, stored as 63190, and Fix2X returns
// about 0.964203. Values outside the 32-bit range are clamped.
Fixed X2Fix(double x) { return base::roundClamped<int32_t>(x * 65536.0); }
double Fix2X(Fixed x) { return x / 65536.0; }
CMFixedXYZColor X2FixedXYZ(const xyzColor& c) { return {X2Fix(c.X), X2Fix(c.Y), X2Fix(c.Z)}; }
xyzColor FixedXYZ2X(const CMFixedXYZColor& c) { return {Fix2X(c.X), Fix2X(c.Y), Fix2X(c.Z)}; }

}  // namespace zentyr::lutorix
