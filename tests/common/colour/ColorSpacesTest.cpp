// Conversions between the colour records, by their worked examples (published references are
// in PublishedReferenceTest.cpp).
#include "common/colour/ColorSpaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zentyr::colour {
namespace {

// Given with Y = 1, while many colours below have Y = 100. The conversions that take a white
// rescale it, so the two can be mixed.
XYZColor d50()
{
    XYZColor w;
    cmsD50_XYZ(w);
    return w;
}

// A tolerance of 0.0 asks for exact equality, as EXPECT_NEAR accepts a difference equal to its
// bound.
void expectXYZ(const XYZColor& actual, const XYZColor& expected, double tolerance)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

TEST(ColorSpaces, Chromaticity)
{
    struct Case {
        std::string name;
        XYZColor in;
        xyYColor xyY;
        XYZColor normalised;
    };
    // For 2, 4, 4 the sum is 10, so x = 0.2 and y = 0.4, and Y is carried over as 4. XYZNormalize
    // divides all three by the sum, so there Y becomes 0.4. Counting black's sum as 1 avoids 0/0.
    const Case cases[] = {
        {"black counts its sum as 1", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"equal energy", {1, 1, 1}, {1.0 / 3, 1.0 / 3, 1}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {"2, 4, 4", {2, 4, 4}, {0.2, 0.4, 4}, {0.2, 0.4, 0.4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const xyYColor xyY = XYZ2xyY(c.in);
        EXPECT_DOUBLE_EQ(xyY.x, c.xyY.x);
        EXPECT_DOUBLE_EQ(xyY.y, c.xyY.y);
        EXPECT_DOUBLE_EQ(xyY.Y, c.xyY.Y);
        XYZColor n = c.in;
        XYZNormalize(n);
        expectXYZ(n, c.normalised, 1e-15);
    }
}

TEST(ColorSpaces, XyYToXYZ)
{
    // X = 0.3127 / 0.329 and Z = (1 - 0.3127 - 0.329) / 0.329, each times Y = 1.
    expectXYZ(xyY2XYZ({0.3127, 0.329, 1}), {0.950456, 1, 1.089058}, 5e-7);
    expectXYZ(xyY2XYZ({0.3, 0, 10}), {3, 0, 7}, 1e-15);  // y = 0: divisor 1, and Y becomes 0
    // xyY2Lab keeps Y for y = 0 instead: (0.3, 0, 10) is read as XYZ (3, 10, 7).
    const LabColor viaLab = xyY2Lab({0.3, 0, 10}, d50());
    const LabColor direct = XYZ2Lab({3, 10, 7}, d50());
    EXPECT_EQ(viaLab.L, direct.L);
    EXPECT_EQ(viaLab.a, direct.a);
    EXPECT_EQ(viaLab.b, direct.b);
}

TEST(ColorSpaces, UvForms)
{
    // The 12·Y form of XYZ2uv12Y differs from the true u′v′ of xy2uv for one colour.
    const uvColor fromXYZ = XYZ2uv12Y(d50());
    // For D50 the denominator X + 12Y + 3Z is 15.4389, giving u = 4X / 15.4389 and v = 9Y /
    // 15.4389. With 15Y it is 18.4389, which gives the smaller values expected from xy2uv below.
    EXPECT_NEAR(fromXYZ.u, 0.249811, 5e-7);
    EXPECT_NEAR(fromXYZ.v, 0.582943, 5e-7);
    const xyYColor xy = XYZ2xyY(d50());
    EXPECT_NEAR(xy.x, 0.345703, 5e-7);
    EXPECT_NEAR(xy.y, 0.358539, 5e-7);
    const uvColor fromXy = xy2uv({xy.x, xy.y});
    EXPECT_NEAR(fromXy.u, 0.209166, 5e-7);
    EXPECT_NEAR(fromXy.v, 0.488099, 5e-7);
    EXPECT_TRUE(std::isnan(XYZ2uv12Y({0, 0, 0}).u));  // no guard on the denominator
}

TEST(ColorSpaces, CompandingThresholds)
{
    // At 0.008856 the linear branch and the cube root differ by only about 3e-7, so these
    // tolerances have to be tighter than that to tell which one was taken.
    EXPECT_NEAR(f(0.008856), 7.787 * 0.008856 + 16.0 / 116.0, 1e-15);  // linear branch at the threshold
    EXPECT_NEAR(f(0.008856), 0.2068927, 5e-8);
    EXPECT_EQ(f(0.008857), std::pow(0.008857, 0.3333333333333333));
    EXPECT_NEAR(f(1.0), 1.0, 1e-15);
    // L* takes the power branch at the threshold itself.
    EXPECT_NEAR(XYZ2Lab({0, 0.8856, 0}, d50()).L, 7.99959, 5e-6);
    // Y = 0.8 against a white of 100 is a ratio of 0.008, below the threshold, so L* is linear
    // here.
    EXPECT_NEAR(XYZ2Lab({0, 0.8, 0}, d50()).L, 903.3 * 0.008, 1e-12);
}

TEST(ColorSpaces, LabAndLuv)
{
    struct Case {
        std::string name;
        XYZColor colour;
        XYZColor white;
        LabColor lab;
        LuvColor luv;
    };
    const XYZColor w = d50();
    // Only the white is scaled to Y = 100. A D50 colour at Y = 1 is therefore a ratio of 0.01, and
    // L* = 116 * 0.215443 - 16 = 8.9914 rather than 100.
    const Case cases[] = {
        {"D50 at 100 against D50", {96.42, 100, 82.49}, w, {100, 0, 0}, {100, 0, 0}},
        {"the white is rescaled to 100", {96.42, 100, 82.49}, {1.9284, 2, 1.6498}, {100, 0, 0}, {100, 0, 0}},
        {"the colour is not: D50 at 1", w, w, {8.9914, 0, 0}, {8.9914, 0, 0}},
        {"black", {0, 0, 0}, w, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LabColor lab = XYZ2Lab(c.colour, c.white);
        EXPECT_NEAR(lab.L, c.lab.L, 5e-5);
        EXPECT_NEAR(lab.a, c.lab.a, 1e-9);
        EXPECT_NEAR(lab.b, c.lab.b, 1e-9);
        const LuvColor luv = XYZ2Luv(c.colour, c.white);
        EXPECT_NEAR(luv.L, c.luv.L, 5e-5);
        EXPECT_NEAR(luv.u, c.luv.u, 1e-9);
        EXPECT_NEAR(luv.v, c.luv.v, 1e-9);
    }
    EXPECT_FALSE(std::isfinite(XYZ2Lab({50, 50, 50}, {1, 1, 0}).b));  // a white with Z = 0
}

TEST(ColorSpaces, DIlluminantsAndUnits)
{
    struct Case {
        int64_t d;
        XYZColor out;
    };
    // The results are x, y and 1 - x - y, adding up to 1, and not XYZ with Y = 1: compare 65 here
    // with cmsD65_XYZ below. Values without an entry, such as 60 and -1, give the near-equal
    // thirds.
    const Case cases[] = {
        {50, {0.3457, 0.3585, 0.2958}}, {55, {0.3325, 0.3476, 0.3199}}, {65, {0.3127, 0.329, 0.3583}},
        {75, {0.299, 0.315, 0.386}},    {60, {0.333, 0.333, 0.334}},    {-1, {0.333, 0.333, 0.334}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        // Starting from 9s shows that each component is written, for the fallback as well.
        XYZColor out{9, 9, 9};
        DValueToXYZ(c.d, out);
        expectXYZ(out, c.out, 1e-15);
    }
    EXPECT_NEAR(XYZ2FootLamberts({0, 100, 0}), 29.19696, 5e-6);
    const XYZColor w = d50();
    EXPECT_EQ(w.X, 0.9642);
    EXPECT_EQ(w.Y, 1.0);
    EXPECT_EQ(w.Z, 0.8249);
    XYZColor d65{9, 9, 9};
    cmsD65_XYZ(d65);
    expectXYZ(d65, {0.95047, 1.0, 1.08883}, 0.0);
}

TEST(ColorSpaces, DeltaE)
{
    const XYZColor w = d50();
    EXPECT_EQ(CalculateDeltaE({0.3127, 0.329, 100}, {0.3127, 0.329, 100}, w), 0);
    EXPECT_NEAR(CalculateDeltaE({0.3127, 0.329, 100}, {0.3457, 0.3585, 100}, w), 19.537, 5e-4);
    EXPECT_EQ(CalculateDeltaE({0.3127, 0.329, 100}, {0.3457, 0.3585, 100}, w),
              CalculateDeltaE({0.3457, 0.3585, 100}, {0.3127, 0.329, 100}, w));
    // Both colours have practically the chromaticity of the white, so only lightness differs: 100
    // - (116 * 0.793701 - 16) = 23.931. This overload takes plain numbers, in the order first
    // colour, second colour, white.
    EXPECT_NEAR(CalculateDeltaE(0.3457, 0.3585, 100, 0.3457, 0.3585, 50, w.X, w.Y, w.Z), 23.931, 5e-4);
}

}  // namespace
}  // namespace zentyr::colour
