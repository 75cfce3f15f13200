/*
 * Checks the colour conversions against fixed numbers: colour temperature, Lab and Luv, luminance
 * units, RGB to XYZ and back, colour difference and HLS. Most checks hand literal values to a
 * function and compare the result within a stated tolerance. The RGB and XYZ conversions instead
 * share matrices that InitializeRGBXYZTransforms sets, so that call has to succeed before RGB2XYZ
 * or XYZ2RGB means anything. Out-of-range temperatures, unusable primaries and hues without
 * saturation are covered beside the ordinary values.
 */
#include "lutorix/ColorSpaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace zentyr::lutorix;

namespace {

// The value is a callable so that it is computed inside the loop, under the trace that names its
// row. A tolerance of 0 demands the exact number.
struct NumberCase {
    const char* name;
    std::function<double()> value;
    double expected;
    double tolerance;
};

// Z makes the sum 1, so X and Y are the chromaticity itself: 0.3127, 0.329 gives Z 0.3583.
xyzColor chromaticityAsXyz(double x, double y) { return {x, y, 1.0 - x - y}; }

// sRGB primaries and D65 white as XYZ.
const xyzColor kRed{0.4124, 0.2126, 0.0193};
const xyzColor kGreen{0.3576, 0.7152, 0.1192};
const xyzColor kBlue{0.1805, 0.0722, 0.9505};
// The three primaries add up to this white in each component, for example X: 0.4124 + 0.3576 +
// 0.1805 = 0.9505.
const xyzColor kWhite{0.9505, 1.0, 1.089};

}  // namespace

TEST(ColorSpaces, NumbersOfTheExamples)
{
    // The two temperature formulas are not exact inverses: 6500 K comes back as 6496, and the row
    // pins that drift.
    const NumberCase cases[] = {
        {"Kelvin2XYZ(6500).X", [] { return Kelvin2XYZ(6500).X; }, 0.950166, 5e-6},
        {"Kelvin2XYZ(6500).Y", [] { return Kelvin2XYZ(6500).Y; }, 1.0, 0.0},
        {"Kelvin2XYZ(6500).Z", [] { return Kelvin2XYZ(6500).Z; }, 1.087654, 5e-6},
        {"XYZ2Kelvin(D65)", [] { return double(XYZ2Kelvin(chromaticityAsXyz(0.3127, 0.329))); }, 6501, 0},
        {"XYZ2Kelvin(D50)", [] { return double(XYZ2Kelvin(chromaticityAsXyz(0.3457, 0.3585))); }, 4991, 0},
        {"XYZ2Kelvin(Kelvin2XYZ(6500))", [] { return double(XYZ2Kelvin(Kelvin2XYZ(6500))); }, 6496, 0},
        {"XYZ2Lab(D50).L",
         [] {
             return XYZ2Lab({96.42, 100, 82.49}).L;
         },
         100, 1e-9},
        {"XYZ2Lab(D50).a",
         [] {
             return XYZ2Lab({96.42, 100, 82.49}).a;
         },
         0, 1e-9},
        {"XYZ2Lab(D50).b",
         [] {
             return XYZ2Lab({96.42, 100, 82.49}).b;
         },
         0, 1e-9},
        {"XYZ2Luv(D50).L",
         [] {
             return XYZ2Luv({96.42, 100, 82.49}).L;
         },
         100, 1e-9},
        {"XYZ2Luv(D50).u",
         [] {
             return XYZ2Luv({96.42, 100, 82.49}).u;
         },
         0, 1e-9},
        {"XYZ2Luv(D50).v",
         [] {
             return XYZ2Luv({96.42, 100, 82.49}).v;
         },
         0, 1e-9},
        {"footlamberts of 100 cd/m2",
         [] {
             return XYZ2FootLamberts({0, 100, 0});
         },
         29.196957, 1e-6},
        {"DValueToXYZ(60).z", [] { return DValueToXYZ(60).Z; }, 0.334, 1e-12},
        {"DValueToXYZ(65).x", [] { return DValueToXYZ(65).X; }, 0.3127, 0},
        {"xyY2XYZ ignores Y",
         [] {
             // Z is 1 - 0.3 - 0.3 = 0.4; scaling by the luminance of 50 would give about 66.7.
             return xyY2XYZ({0.3, 0.3, 50}).Z;
         },
         0.4, 1e-12},
        {"un", [] { return un; }, 0.209156, 1e-6},
        {"vn", [] { return vn; }, 0.488075, 1e-6},
        {"Fix2X(X2Fix(0.5))", [] { return Fix2X(X2Fix(0.5)); }, 0.5, 0},
        {"X2Fix(1.0)", [] { return double(X2Fix(1.0)); }, 65536, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.value(), c.expected, c.tolerance);
    }
}

TEST(ColorSpaces, KelvinFormulaSwitchesAt7000AndNeverWraps)
{
    // Below 7000 K the 4000-7000 K polynomial, from 7000 K on the 7000-25000 K one.
    auto chromaticityX = [](double t, bool low) {
        return low ? -4.607e9 / (t * t * t) + 2.9678e6 / (t * t) + 0.09911e3 / t + 0.244063
                   : -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.23704;
    };
    auto xOf = [](const xyzColor& c) { return c.X / (c.X + c.Y + c.Z); };
    EXPECT_NEAR(xOf(Kelvin2XYZ(5000)), chromaticityX(5000, true), 1e-12);
    // At 7000 K the two polynomials differ by only about 5e-7 in x, so the tight tolerance is what
    // tells which one was used.
    EXPECT_NEAR(xOf(Kelvin2XYZ(7000)), chromaticityX(7000, false), 1e-12);
    EXPECT_NEAR(xOf(Kelvin2XYZ(6500)), 0.312779, 1e-6);
    // A temperature past the 16-bit range is the largest one, not a negative one.
    const xyzColor hot = Kelvin2XYZ(40000), edge = Kelvin2XYZ(32767);
    EXPECT_DOUBLE_EQ(hot.X, edge.X);
    EXPECT_DOUBLE_EQ(hot.Z, edge.Z);
    // Keeping just the low 16 bits would turn 40000 into -25536; the clamp stops at the nearest
    // limit and keeps the sign.
    EXPECT_EQ(clampKelvin(40000), 32767);
    EXPECT_EQ(clampKelvin(-40000), -32768);
    EXPECT_EQ(clampKelvin(6500), 6500);
}

TEST(ColorSpaces, RgbXyzRoundTripAndDegeneratePrimaries)
{
    ASSERT_EQ(InitializeRGBXYZTransforms(kRed, kGreen, kBlue, kWhite), 0);
    const xyzColor white = RGB2XYZ({1, 1, 1});
    EXPECT_NEAR(white.X / white.Y, kWhite.X / kWhite.Y, 1e-9);
    EXPECT_NEAR(white.Y, 1.0, 1e-12);
    const rgbColor back = XYZ2RGB(RGB2XYZ({0.2, 0.5, 0.7}));
    EXPECT_NEAR(back.r, 0.2, 1e-12);
    EXPECT_NEAR(back.g, 0.5, 1e-12);
    EXPECT_NEAR(back.b, 0.7, 1e-12);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The midpoint and the repeated primary make the three primaries linearly dependent, so their
    // matrix has no inverse. The two bad whites have a zero sum or a zero y to divide by. NaN
    // needs its own row because ordered comparisons with it are false, so a plain "too small" test
    // lets it through.
    struct Bad {
        const char* name;
        xyzColor red, green, blue, white;
    } bad[] = {
        {"green on the red-blue line",
         kRed,
         {0.5 * (kRed.X + kBlue.X), 0.5 * (kRed.Y + kBlue.Y), 0.5 * (kRed.Z + kBlue.Z)},
         kBlue,
         kWhite},
        {"two equal primaries", kRed, kRed, kBlue, kWhite},
        {"black white", kRed, kGreen, kBlue, {0, 0, 0}},
        {"NaN primary", {nan, 0.2, 0.1}, kGreen, kBlue, kWhite},
        {"white without y", kRed, kGreen, kBlue, {0.5, 0.0, 0.5}},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(InitializeRGBXYZTransforms(b.red, b.green, b.blue, b.white), kErrDegeneratePrimaries);
        // The matrices of the last good call stay.
        const rgbColor still = XYZ2RGB(RGB2XYZ({0.2, 0.5, 0.7}));
        EXPECT_NEAR(still.g, 0.5, 1e-12);
        EXPECT_TRUE(std::isfinite(RGB2XYZ({1, 1, 1}).Y));
    }
}

TEST(ColorSpaces, KelvinBeyondSixteenBitsFromChromaticityWrapsAsStored)
{
    // A chromaticity far into the blue gives a formula value above 32767 K; the stored 16-bit
    // value is its low half, negative.
    const int16_t kelvin = XYZ2Kelvin(chromaticityAsXyz(0.22, 0.26));  // about 43293 K
    // Unlike clampKelvin, this direction does not saturate: 43293 - 65536 = -22243.
    EXPECT_EQ(kelvin, 43293 - 65536);
}

TEST(ColorSpaces, DeltaERoundsAtTheThirdDecimal)
{
    // Chromaticities are rounded to three decimals before they are compared: 0.31249 becomes
    // 0.312.
    EXPECT_DOUBLE_EQ(CalculateDeltaE({0.31249, 0.329, 1}, {0.312, 0.329, 1}), 0.0);
    // 0.3125 is exact in binary, so this is a true half, and it goes up to 0.313 rather than to
    // the even 0.312.
    EXPECT_DOUBLE_EQ(CalculateDeltaE({0.3125, 0.329, 1}, {0.313, 0.329, 1}), 0.0);
    // Only 0.00001 apart, yet the inputs round to 0.312 and 0.313, so a difference remains.
    EXPECT_GT(CalculateDeltaE({0.31249, 0.329, 1}, {0.3125, 0.329, 1}), 0.0);
}

TEST(ColorSpaces, HlsAndEquality)
{
    // The 9s are markers no conversion here yields, so a component left unwritten shows.
    rgbColor out{9, 9, 9};
    HLS2RGB({-1, 0.4, 0}, out);
    EXPECT_EQ(out.r, 0.4);
    EXPECT_EQ(out.b, 0.4);
    out = {9, 9, 9};
    // With saturation 0, only the hue -1 above gives a gray of the lightness; a real hue such as
    // 120 leaves the output untouched.
    HLS2RGB({120, 0.4, 0}, out);
    EXPECT_EQ(out.g, 9);
    HLS2RGB({0, 0.5, 1.0}, out);  // pure red
    EXPECT_NEAR(out.r, 1.0, 1e-12);
    EXPECT_NEAR(out.g, 0.0, 1e-12);
    EXPECT_NEAR(out.b, 0.0, 1e-12);
    // 1e-15 is a few steps of a double near 1, so equality here is exact, without a tolerance.
    EXPECT_FALSE(XYZEqual({1, 1, 1}, {1, 1, 1 + 1e-15}));
    EXPECT_TRUE(XYZEqual({1, 2, 3}, {1, 2, 3}));
}
