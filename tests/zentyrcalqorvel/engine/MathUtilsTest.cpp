// The report charts' colour arithmetic: worked examples, edge cases, and lcms2's Robertson
// temperature as an independent reference.
#include "zentyrcalqorvel/engine/MathUtils.h"

#include "zentyrcalqorvel/engine/MathUtils_p.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentyr::qorvel {
namespace {

using colour::XYZColor;

// Both whites are scaled to Y = 1, so X and Z carry the chromaticity and a test can multiply all
// three to reach a luminance.
const XYZColor kD65 = {0.95047, 1.0, 1.08883};
const XYZColor kD50 = {0.9642, 1.0, 0.8249};

// Scaling X, Y and Z by one factor leaves x and y unchanged, which is why the scaled D65 cases
// expect the same 6502 as the unscaled one.
XYZColor scaled(XYZColor c, double k) { return {c.X * k, c.Y * k, c.Z * k}; }

TEST(MathUtils, ColorTemperatureCases)
{
    const MathUtils math;
    struct Case {
        const char* name;
        XYZColor colour;
        int64_t kelvin;  // -1: some temperature, not 0
    };
    // The dim grey has X = 0.95047 * 1.5e-8 = 1.43e-8, so its three values all clear 1e-8, while
    // the case before it stays below in all three. The last case turns u, v back into XYZ at Y =
    // 1: X = 1.5 u / v and Z = (4 - u - 10 v) / (2 v).
    const Case cases[] = {
        {"D65", kD65, 6502},
        {"D50", kD50, 5000},
        {"D65 as a reading of 120 cd/m2", scaled(kD65, 120), 6502},
        {"black", {0, 0, 0}, 0},
        {"three values below 1e-8", {9.9e-9, 1e-9, 5e-9}, 0},
        {"a dim grey just above the threshold", scaled(kD65, 1.5e-8), 6502},
        {"saturated sRGB red", {0.4124, 0.2126, 0.0193}, 0},
        {"saturated sRGB blue", {0.1805, 0.0722, 0.9505}, 0},
        {"saturated sRGB green, off the locus between two lines", {0.3576, 0.7152, 0.1192}, -1},
        // u, v = 0.1803, 0.2645, between the first two lines: r(0) = -1000 makes it nonsense.
        {"bluer than 100000 K", {0.1803 / 0.2645 * 1.5, 1.0, (4.0 - 0.1803 - 10.0 * 0.2645) / 0.2645 * 0.5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t kelvin = math.ColorTemperature(c.colour);
        // The bounds are the ends of the usable table in mired: 1e6 / 600 = 1666.67, truncated to
        // 1666, and 1e6 / 10 = 100000.
        if (c.kelvin == -1) {
            EXPECT_GE(kelvin, 1666);
            EXPECT_LE(kelvin, 100000);
        } else {
            EXPECT_EQ(kelvin, c.kelvin);
        }
    }
}

TEST(MathUtils, TemperatureWithoutAValue)
{
    using mathutils::truncatedKelvin;
    // The fraction is dropped, not rounded: 6502.99 stays 6502.
    EXPECT_EQ(truncatedKelvin(6502.99), 6502);
    EXPECT_EQ(truncatedKelvin(-3.7), -3);  // a position just short of the second line
    // Converting an infinity, a NaN or an out-of-range double to int64_t is undefined in C++, so
    // these inputs have to be caught before the cast; 0 stands for no temperature.
    EXPECT_EQ(truncatedKelvin(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(truncatedKelvin(-std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(truncatedKelvin(std::nan("")), 0);
    EXPECT_EQ(truncatedKelvin(9223372036854775808.0), 0);  // 2^63
    // -2^63 would fit int64_t exactly, yet it counts as out of range too, so the accepted range is
    // open at both ends.
    EXPECT_EQ(truncatedKelvin(-9223372036854775808.0), 0);
    // 9.2e18 lies just under 2^63 = 9.223e18 and is exact as a double, so a large value inside the
    // range must come through unchanged.
    EXPECT_EQ(truncatedKelvin(9.2e18), int64_t{9200000000000000000});
}

TEST(MathUtils, ColorTemperatureAgreesWithLcms2OnDaylight)
{
    // Rows 1 to 16 bracket 4000 … 20000 K, where lcms2's table equals the published one.
    const MathUtils math;
    for (int kelvin = 4000; kelvin <= 20000; kelvin += 25) {
        SCOPED_TRACE(kelvin);
        ::cmsCIExyY white;
        ASSERT_TRUE(::cmsWhitePointFromTemp(&white, kelvin));
        // The reference is lcms2's own reading of the white, not the loop's kelvin: daylight lies
        // beside the black-body locus, so the correlated temperature differs slightly from the
        // nominal one.
        double reference = 0.0;
        ASSERT_TRUE(::cmsTempFromWhitePoint(&reference, &white));
        // xyY becomes XYZ at Y = 1: X = x / y and Z = (1 - x - y) / y.
        const XYZColor xyz = {white.x / white.y, 1.0, (1.0 - white.x - white.y) / white.y};
        EXPECT_EQ(math.ColorTemperature(xyz), static_cast<int64_t>(std::trunc(reference)));
    }
}

TEST(MathUtils, Chromaticity)
{
    const MathUtils math;
    // The sum is 0.95047 + 1 + 1.08883 = 3.0393, so x = 0.95047 / 3.0393 = 0.31273 and y = 1 /
    // 3.0393 = 0.32902.
    const colour::xyColor d65 = math.XYZToxy(kD65);
    EXPECT_NEAR(d65.x, 0.3127, 5e-5);
    EXPECT_NEAR(d65.y, 0.3290, 5e-5);
    // Black has a zero sum, and 0 / 0 is NaN. Callers must test with isnan, since NaN compares
    // unequal even to itself.
    const colour::xyColor black = math.XYZToxy({0, 0, 0});
    EXPECT_TRUE(std::isnan(black.x));
    EXPECT_TRUE(std::isnan(black.y));
}

struct Rgb {
    int64_t r, g, b;
};

// Red is in the high byte and blue in the low one. 16744448 gives 16744448 / 65536 = 255, 65408 %
// 256 = 128 and a remainder of 0.
Rgb unpack(int64_t packed) { return {packed / 65536, packed / 256 % 256, packed % 256}; }

TEST(MathUtils, ColorFromChromaticity)
{
    const MathUtils math;
    const Rgb white = unpack(math.ColorFromxy(0.3127, 0.3290));
    // One step below 255 is allowed because the four-digit chromaticity is itself rounded.
    for (int64_t channel : {white.r, white.g, white.b}) {
        EXPECT_GE(channel, 254);
        EXPECT_LE(channel, 255);
    }

    // One channel below 0 is enough to turn the whole patch white, even for a primary on the edge
    // of the gamut; a y of 0, which cannot be divided by, gives white as well.
    const struct {
        const char* name;
        double x, y;
    } whiteCases[] = {
        {"outside the sRGB gamut", 0.1, 0.8},
        {"the sRGB red primary, blue dips below 0", 0.64, 0.33},
        {"the sRGB blue primary, green dips below 0", 0.15, 0.06},
        {"y = 0", 0.3, 0.0},
        {"x = y = 0", 0.0, 0.0},
    };
    for (const auto& c : whiteCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(math.ColorFromxy(c.x, c.y), 255 * 65536 + 255 * 256 + 255);
    }

    // Inside the gamut the brightest channel is raised to 255 and the others follow.
    const Rgb greenish = unpack(math.ColorFromxy(0.3, 0.45));
    EXPECT_EQ(greenish.g, 255);
    EXPECT_LT(greenish.r, 255);
    EXPECT_LT(greenish.b, 255);
    const Rgb reddish = unpack(math.ColorFromxy(0.4, 0.35));
    EXPECT_EQ(reddish.r, 255);
    EXPECT_LT(reddish.b, reddish.g);
}

// The drive levels of a ramp of n + 1 steps, as the 8-bit values a display is sent.
double driveLevel(int j, int n) { return std::trunc(j * 255.0 / n) / 255.0; }

// Returns nine luminances, black + (white - black) * S^gamma, with S taken from the truncated
// drive levels rather than from j / 8.
std::vector<double> powerRamp(double gamma, double black, double white)
{
    std::vector<double> lum;
    for (int j = 0; j <= 8; ++j)
        lum.push_back(black + (white - black) * std::pow(driveLevel(j, 8), gamma));
    return lum;
}

TEST(MathUtils, GammaOfARamp)
{
    const MathUtils math;
    // 255 / 8 = 31.875 is cut to 31. A fit against the ideal 1/8 would miss the 1e-12 tolerance
    // below.
    EXPECT_EQ(driveLevel(1, 8), 31 / 255.0);
    EXPECT_NEAR(math.CalcGamma(powerRamp(2.2, 0.0, 1.0)), 2.2, 1e-12);
    // Normalising by (L - min) / (max - min) removes the offset: (0.35 + 179.65 S^2.2 - 0.35) /
    // 179.65 = S^2.2.
    EXPECT_NEAR(math.CalcGamma(powerRamp(2.2, 0.35, 180.0)), 2.2, 1e-12);  // black offset, cd/m2
    EXPECT_NEAR(math.CalcGamma(powerRamp(1.8, 0.0, 1.0)), 1.8, 1e-12);

    // Unsorted: the smallest value at index 3 and the largest at 5 set the normalisation.
    const std::vector<double> shape = {0.5, 0.02, 0.3, 0.0, 0.7, 1.0, 0.6, 0.9, 0.8};
    std::vector<double> lum;
    // The values run from 10 to 60, so normalising them gives the shape back.
    for (double v : shape)
        lum.push_back(10.0 + 50.0 * v);
    // This is the least-squares slope of a line through the origin in log-log space: sum(ln L * ln
    // S) / sum(ln S * ln S).
    double products = 0.0, squares = 0.0;
    for (int k = 0; k <= 8; ++k) {
        const double S = driveLevel(k, 8);
        // Index 0 drops out because S is 0 and index 3 because its normalised value is 0; both
        // logarithms would be infinite. Index 5 stays: ln 1 = 0 adds nothing to the products, but
        // its ln S still counts in the squares.
        if (shape[k] > 0.0001 && S > 0.0001) {
            products += std::log(shape[k]) * std::log(S);
            squares += std::log(S) * std::log(S);
        }
    }
    EXPECT_NEAR(math.CalcGamma(lum), products / squares, 1e-12);
}

TEST(MathUtils, GammaWithoutARamp)
{
    const MathUtils math;
    // One value, or several equal ones, span no range, so there is no slope and the result is NaN.
    // An empty ramp throws instead.
    EXPECT_TRUE(std::isnan(math.CalcGamma({0.4})));
    EXPECT_TRUE(std::isnan(math.CalcGamma({2.0, 2.0, 2.0, 2.0})));
    EXPECT_THROW((void)math.CalcGamma({}), std::out_of_range);
}

}  // namespace
}  // namespace zentyr::qorvel
