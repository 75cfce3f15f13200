// The daylight white, against the worked example and lcms2's implementation of the CIE locus.
#include "common/colour/Daylight.h"

#include "common/colour/ColorSpaces.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <limits>
#include <string>

namespace zentyr::colour {
namespace {

// Dividing by X + Y + Z cancels the luminance, so whites of different scale compare by hue alone.
// There is no guard for a zero sum: black would give 0/0 and hence NaN.
xyColor chromaticity(const XYZColor& c)
{
    const double s = c.X + c.Y + c.Z;
    return {c.X / s, c.Y / s};
}

TEST(Daylight, WorkedExample)
{
    // With Y fixed at 1, X is x / y and Z is (1 - x - y) / y: 0.312779 / 0.329183 is about
    // 0.95017. Each tolerance is half a unit of the last decimal given.
    const XYZColor d = Kelvin2XYZ(6500);
    EXPECT_NEAR(d.X, 0.950166, 5e-7);
    EXPECT_EQ(d.Y, 1.0);
    EXPECT_NEAR(d.Z, 1.087654, 5e-7);
    EXPECT_NEAR(chromaticity(d).x, 0.312779, 5e-7);
    EXPECT_NEAR(chromaticity(d).y, 0.329183, 5e-7);
}

TEST(Daylight, AgreesWithTheCieLocusOfLcms2)
{
    // 4000 and 25000 are the ends of the range lcms2 accepts; outside it cmsWhitePointFromTemp
    // fails. 6999 and 7001 bracket the change of form, while 7000 itself, where the two libraries
    // differ, has its own test below.
    for (int kelvin : {4000, 5000, 5003, 6500, 6504, 6999, 7001, 9300, 25000}) {
        SCOPED_TRACE(kelvin);
        ::cmsCIExyY reference;
        ASSERT_TRUE(cmsWhitePointFromTemp(&reference, kelvin));
        const xyColor xy = chromaticity(Kelvin2XYZ(kelvin));
        EXPECT_NEAR(xy.x, reference.x, 1e-12);
        EXPECT_NEAR(xy.y, reference.y, 1e-12);
    }
}

TEST(Daylight, SevenThousandTakesTheHighTemperatureForm)
{
    // CIE 15 (and lcms2) give exactly 7000 K to the low form; this one switches at 7000.
    // The two forms differ there by under 5e-7 in x.
    ::cmsCIExyY lowForm;
    ASSERT_TRUE(cmsWhitePointFromTemp(&lowForm, 7000));
    const double x = chromaticity(Kelvin2XYZ(7000)).x;
    const double t = 7000.0;
    // At 7000 the high form gives x = 0.30535697 and the low form 0.30535743. They lie about
    // 4.6e-7 apart, so the 1e-15 bound tells which branch ran and the 5e-7 bound below holds for
    // either.
    EXPECT_NEAR(x, -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.23704, 1e-15);
    EXPECT_NE(x, lowForm.x);
    EXPECT_NEAR(x, lowForm.x, 5e-7);
}

TEST(Daylight, TemperaturesBeyondSixteenBitsAreClampedNotWrapped)
{
    const XYZColor top = Kelvin2XYZ(32767);
    // 65536 + 6500 would wrap to 6500 in sixteen bits, a perfectly plausible white, so comparing
    // with the result for 32767 is what exposes a wrap.
    for (int64_t kelvin : {int64_t{32768}, int64_t{40000}, int64_t{65536 + 6500}, INT64_MAX}) {
        SCOPED_TRACE(kelvin);
        const XYZColor d = Kelvin2XYZ(kelvin);
        EXPECT_EQ(d.X, top.X);
        EXPECT_EQ(d.Z, top.Z);
    }
    const XYZColor bottom = Kelvin2XYZ(-32768);
    EXPECT_EQ(Kelvin2XYZ(INT64_MIN).X, bottom.X);
    // A wrapped 40000 would be −25536 K; the clamped one is a bluish white.
    EXPECT_GT(top.Z, top.X);
}

TEST(Daylight, ZeroKelvinIsNotANumber)
{
    // The temperature is a divisor in terms of opposite sign, so at 0 K infinities of both signs
    // meet and the sum is NaN. Callers get that NaN in X and Z, not a substitute white.
    const XYZColor d = Kelvin2XYZ(0);
    EXPECT_TRUE(std::isnan(d.X));
    EXPECT_TRUE(std::isnan(d.Z));
}

TEST(Daylight, CorrelatedColourTemperature)
{
    struct Case {
        std::string name;
        XYZColor colour;
        int64_t kelvin;
    };
    // Results are whole kelvins, cut off rather than rounded. The function is an approximation and
    // no exact inverse of Kelvin2XYZ: the white made for 6500 reads back as 6496. Luminance has no
    // influence, as the pair at 1 and 250 shows.
    const Case cases[] = {
        {"D65", {0.95047, 1, 1.08883}, 6500},
        {"D50", {0.9642, 1, 0.8249}, 4991},
        {"illuminant A", {1.0985, 1, 0.35585}, 2844},
        {"black reads as chromaticity (0, 1)", {0, 0, 0}, 9207},
        {"(0.3127, 0.329) truncates 6501.85", xyY2XYZ({0.3127, 0.329, 1}), 6501},
        {"the same chromaticity at another luminance", xyY2XYZ({0.3127, 0.329, 250}), 6501},
        {"D50 chromaticity", xyY2XYZ({0.3457, 0.3585, 1}), 4991},
        {"the daylight white of 6500", Kelvin2XYZ(6500), 6496},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XYZ2Kelvin(c.colour), c.kelvin);
    }
}

TEST(Daylight, TemperatureWithoutAFiniteValue)
{
    // A colour whose 1960 v, computed in doubles, is exactly 0.245.
    const XYZColor colour = {0.25, 0.34247311827956983, 1.0};
    const double y = colour.Y / (colour.X + colour.Y + colour.Z);
    const double x = colour.X / (colour.X + colour.Y + colour.Z);
    // This repeats the divisor to prove that it is exactly zero for this colour; if rounding left
    // a tiny remainder, the next check would test an ordinary large value instead.
    ASSERT_EQ(0.245 - 6.0 * y / (-2.0 * x + 12.0 * y + 3.0), 0.0);
    EXPECT_EQ(XYZ2Kelvin(colour), std::numeric_limits<int64_t>::max());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Converting a NaN to int64_t is undefined in C++, so the result has to be a chosen value,
    // here 0.
    EXPECT_EQ(XYZ2Kelvin({nan, 1, 1}), 0);
}

TEST(Daylight, DistanceFromTheDaylightLocus)
{
    struct Case {
        std::string name;
        XYZColor colour;
        double distance;
        double tolerance;
    };
    const Case cases[] = {
        {"D65", {0.95047, 1, 1.08883}, 0.0078, 5e-5},
        {"illuminant A", {1.0985, 1, 0.35585}, 0.111, 5e-4},
        {"a green far off the locus", {0.3, 0.6, 0.1}, 14.34, 5e-3},
    };
    XYZColor white;
    cmsD50_XYZ(white);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(CalculateDeltaAB(c.colour, white), c.distance, c.tolerance);
    }
    const XYZColor colour = {0.95047, 1, 1.08883};
    const XYZColor before = colour;
    (void)CalculateDeltaAB(colour, white);
    EXPECT_EQ(colour.X, before.X);  // works on copies
}

TEST(Daylight, DistanceBeyondSixteenBitTemperatures)
{
    // A violet near v = 0.245 whose temperature passes 32767 K: the daylight white is taken
    // at 32767 K, never at a wrapped negative temperature.
    const XYZColor blue = {0.2213, 0.1967, 0.582};
    // Guards the premise: a temperature inside the sixteen-bit range would never reach the clamp.
    ASSERT_GT(XYZ2Kelvin(blue), 1'000'000);
    XYZColor white;
    cmsD50_XYZ(white);
    // XYZNormalize changes its argument, so both colours are copies. The expected value then
    // retraces the calculation: normalise both, convert to L*a*b* against D50, and take the
    // Euclidean distance over all three axes, L included.
    XYZColor c = blue, d = Kelvin2XYZ(32767);
    XYZNormalize(c);
    XYZNormalize(d);
    const LabColor a = XYZ2Lab(c, white), b = XYZ2Lab(d, white);
    const double expected = std::hypot(a.L - b.L, a.a - b.a, a.b - b.b);
    EXPECT_NEAR(CalculateDeltaAB(blue, white), expected, 1e-12);
}

}  // namespace
}  // namespace zentyr::colour
