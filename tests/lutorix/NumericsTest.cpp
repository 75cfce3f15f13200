/*
 * Checks the numeric helpers against results that can be worked out by hand: interpolation,
 * polynomial fitting, white point scaling and matrix inversion. Besides exact cases, the tests
 * feed degenerate input and expect a status value with finite or untouched outputs. The matrix
 * inverse also reports its failure through a host callback object, so that test installs one
 * before calling it.
 */
#include "lutorix/Numerics.h"
#include "lutorix/HostCallbacks.h"
#include "tests/lutorix/LutorixTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zentyr::lutorix;

TEST(Numerics, LinintOverEvenlySpacedSamples)
{
    const double x[] = {0, 0, 0.5, 1};  // element 0 unused
    const double y[] = {0, 0, 1, 4};
    // Halfway between the samples (0.5, 1) and (1, 4), so 1 + 0.5 * 3 = 2.5.
    EXPECT_DOUBLE_EQ(linint(x, y, 3, 0.75), 2.5);
    EXPECT_DOUBLE_EQ(linint(x, y, 3, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(linint(x, y, 3, 0.25), 0.5);
    // Past the last sample the last segment continues instead of reading past the arrays.
    EXPECT_DOUBLE_EQ(linint(x, y, 3, 1.25), 5.5);
}

TEST(Numerics, LeastSquaresPolynomialRecoversACubic)
{
    // Samples are counted from 1 as in linint, so 20 points need 21 elements and element 0 stays
    // unset.
    double x[21], y[21];
    for (int k = 1; k <= 20; ++k) {
        x[k] = (k - 1) / 19.0;
        y[k] = 0.1 + 0.5 * x[k] - 2.0 * x[k] * x[k] + 3.0 * x[k] * x[k] * x[k];
    }
    // The coefficients count from 0, lowest power first. Filling them with 99 shows which ones the
    // fit writes: degree 4 uses c[0] to c[4], and c[5] is expected to be cleared as well, so the
    // array needs six elements.
    double c[6];
    for (double& v : c)
        v = 99.0;
    ASSERT_EQ(lsqrpoly(20, x, y, 4, 0.0f, c), 4);
    EXPECT_NEAR(c[0], 0.1, 1e-9);
    EXPECT_NEAR(c[1], 0.5, 1e-8);
    EXPECT_NEAR(c[2], -2.0, 1e-7);
    EXPECT_NEAR(c[3], 3.0, 1e-7);
    EXPECT_NEAR(c[4], 0.0, 1e-7);
    EXPECT_EQ(c[5], 0.0);
}

TEST(Numerics, LeastSquaresStopsWhereThePointsAllowNoHigherDegree)
{
    // Three distinct x carry at most a quadratic: the fit ends there instead of dividing by 0.
    const double x[] = {0, 0, 0.5, 1, 0, 0.5, 1};
    // The points lie on 1 + 4x², each given twice, so the fit at 0.5 must return 1 + 4 * 0.25 = 2.
    const double y[] = {0, 1, 2, 5, 1, 2, 5};
    double c[6] = {};
    const int32_t degree = lsqrpoly(6, x, y, 4, 0.0f, c);
    EXPECT_EQ(degree, 2);
    for (const double v : c)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(c[0] + c[1] * 0.5 + c[2] * 0.25, 2.0, 1e-9);
}

TEST(Numerics, ScaleWhitePointD50)
{
    double sr = -1, sg = -1, sb = -1;
    // With unit primaries the scales are the D50 white itself, one component per primary.
    ASSERT_EQ(ScaleWhitePointD50({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, &sr, &sg, &sb), 0);
    EXPECT_DOUBLE_EQ(sr, 0.9642);
    EXPECT_DOUBLE_EQ(sg, 1.0);
    EXPECT_DOUBLE_EQ(sb, 0.8249);

    // Pivoting: the first column (0, 0, 1) takes row 2 as its pivot.
    const xyzColor red{0, 0, 1}, green{1, 0, 0}, blue{0, 1, 0};
    // Red now lies on Z, green on X and blue on Y, so the same three white components come back in
    // the order Z, X, Y.
    ASSERT_EQ(ScaleWhitePointD50(red, green, blue, &sr, &sg, &sb), 0);
    EXPECT_NEAR(sr, 0.8249, 1e-12);
    EXPECT_NEAR(sg, 0.9642, 1e-12);
    EXPECT_NEAR(sb, 1.0, 1e-12);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        xyzColor r, g, b;
    } singular[] = {
        {"two equal primaries", {0.4, 0.2, 0.02}, {0.4, 0.2, 0.02}, {0.18, 0.07, 0.95}},
        {"coplanar primaries", {0.4, 0.2, 0.02}, {0.29, 0.135, 0.485}, {0.18, 0.07, 0.95}},
        {"NaN", {nan, 0.2, 0.02}, {0.36, 0.72, 0.12}, {0.18, 0.07, 0.95}},
    };
    // The middle case's green is the midpoint of red and blue, for example (0.4 + 0.18) / 2 =
    // 0.29, so no two primaries are equal and yet the matrix has no inverse. Failure returns 1 and
    // must leave the outputs at 7.
    for (const auto& c : singular) {
        SCOPED_TRACE(c.name);
        sr = sg = sb = 7.0;
        EXPECT_EQ(ScaleWhitePointD50(c.r, c.g, c.b, &sr, &sg, &sb), 1);
        EXPECT_EQ(sr, 7.0);
        EXPECT_EQ(sg, 7.0);
        EXPECT_EQ(sb, 7.0);
    }
}

TEST(Numerics, AffineInverseOfATranslationAndOfASingularMatrix)
{
    test::CoreHost core;
    test::RecordingCallbacks callbacks(core.host(), test::RecordingCallbacks::Kind::Full);
    // The callback object has to be set before the first inversion, since the failure below is
    // read from its reports.
    RBA_SetObject(callbacks.object());

    Matrix4Struct translation{}, inverse{};
    for (int i = 0; i < 4; ++i)
        translation.m[i][i] = 1.0;
    // The translation sits in the last row, not the last column, so its inverse negates m[3][0] to
    // m[3][2].
    translation.m[3][0] = 1;
    translation.m[3][1] = 2;
    translation.m[3][2] = 3;
    ASSERT_EQ(affine_matrix4_inverse(&translation, &inverse), 1);
    EXPECT_DOUBLE_EQ(inverse.m[3][0], -1);
    EXPECT_DOUBLE_EQ(inverse.m[3][1], -2);
    EXPECT_DOUBLE_EQ(inverse.m[3][2], -3);
    EXPECT_DOUBLE_EQ(inverse.m[0][0], 1);
    EXPECT_DOUBLE_EQ(inverse.m[3][3], 1);
    EXPECT_TRUE(test::RecordingCallbacks::reports().empty());

    Matrix4Struct flat = translation;
    // A zero on the diagonal makes the upper 3 by 3 part singular. The call must return 0, keep
    // the 42 in the output and file exactly one report.
    flat.m[2][2] = 0.0;
    Matrix4Struct untouched{};
    untouched.m[0][0] = 42;
    EXPECT_EQ(affine_matrix4_inverse(&flat, &untouched), 0);
    EXPECT_EQ(untouched.m[0][0], 42);
    ASSERT_EQ(test::RecordingCallbacks::reports().size(), 1u);
    EXPECT_EQ(test::RecordingCallbacks::reports()[0].message, "#14");
    EXPECT_EQ(test::RecordingCallbacks::reports()[0].code, 1);

    Matrix3Struct three{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}, back{};
    Matrix4Struct four{};
    // Widening adds a last row and column from the identity; narrowing must give the nine original
    // values back.
    ThreeBy2FourBy(three, &four);
    EXPECT_EQ(four.m[3][3], 1.0);
    EXPECT_EQ(four.m[3][0], 0.0);
    FourBy2ThreeBy(four, &back);
    EXPECT_EQ(back.m[2][1], 8.0);
}
