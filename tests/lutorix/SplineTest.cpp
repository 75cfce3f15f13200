/*
 * Pins down how CSpline builds, evaluates and edits a curve of points over x from 0 to 1. Curves
 * start on an even grid from InitSpline, take their y values from SetY or SetSplineGamma, and are
 * then read back through GetYValX. The first tests cover evaluation for the different kinds,
 * including the end points, the permitted range and the sampled-data lookup. The later ones cover
 * changes to the point list: resampling, copying, inserting and removing. Expected values are
 * mostly worked out from the points themselves, so they hold for the point count used in that
 * test.
 */
#include "lutorix/Spline.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zentyr::lutorix;

namespace {
// A linear spline fresh from InitSpline is the identity, y = x at its n points, and the tests
// below rely on that start.
CSpline linear(int n)
{
    CSpline s;
    s.InitSpline(kSplineLinear, n, 0.0, 1.0);
    return s;
}
}  // namespace

TEST(Spline, LinearIdentityAndGammaCurve)
{
    CSpline s = linear(11);
    for (double x = 0.0; x <= 1.0; x += 0.05)
        EXPECT_NEAR(s.GetYValX(x), x, 1e-12) << x;
    s.SetSplineGamma(2.2);
    for (int i = 0; i < 11; ++i)
        EXPECT_DOUBLE_EQ(s.GetY(i), std::pow(i / 10.0, 2.2));
    // 0.25 lies halfway between points 2 and 3, so the result is the mean of their y values and
    // not 0.25^2.2.
    const double y2 = std::pow(0.2, 2.2), y3 = std::pow(0.3, 2.2);
    EXPECT_NEAR(s.GetYValX(0.25), y2 + (y3 - y2) * 0.5, 1e-12);

    double gamma = 0, fit = -1;
    s.GetSplineGamma(gamma, fit);
    EXPECT_NEAR(gamma, 2.2, 1e-12);
    EXPECT_NEAR(fit, 0.0, 1e-20);

    CSpline identity = linear(11);
    identity.GetSplineGamma(gamma, fit);
    EXPECT_NEAR(gamma, 1.0, 1e-12);

    // At x = 0 and x = 1 every positive gamma gives the same y, so the ends say nothing about it
    // and both results are 0.
    CSpline ends = linear(2);  // no point strictly inside
    ends.GetSplineGamma(gamma, fit);
    EXPECT_EQ(gamma, 0.0);
    EXPECT_EQ(fit, 0.0);
}

TEST(Spline, EveryKindReturnsTheEndsAsStoredAndStaysInRange)
{
    for (const int kind :
         {kSplineBezier, kSplineBSpline, kSplineBeta, kSplineHermite, kSplineCatmullRom, kSplineLinear}) {
        SCOPED_TRACE(kind);
        CSpline s;
        s.InitSpline(kind, 5, 0.0, 1.0);
        const double ys[] = {0.1, 0.9, 0.0, 1.0, 0.8};
        for (int i = 0; i < 5; ++i)
            s.SetY(i, ys[i]);
        s.SplineRange(0.2, 0.85);  // the stored ends lie outside the range
        // Outside the grid the stored end value comes back without being held to 0.2 to 0.85.
        EXPECT_EQ(s.GetYValX(-0.5), 0.1);
        EXPECT_EQ(s.GetYValX(1.5), 0.8);
        for (double x = 0.01; x < 1.0; x += 0.01) {
            const double y = s.GetYValX(x);
            EXPECT_GE(y, 0.2);
            EXPECT_LE(y, 0.85);
        }
    }
}

// The points lie at 0, 0.25, 0.5, 0.75 and 1. At 0.3 the result is 0.5, where weighting by
// distance would give 0.44.
TEST(Spline, SampledDataLookup)
{
    CSpline s;
    s.InitSpline(kSplineData, 5, 0.0, 1.0);
    const double ys[] = {0.3, 0.4, 0.6, 0.7, 0.9};
    for (int i = 0; i < 5; ++i)
        s.SetY(i, ys[i]);
    EXPECT_EQ(s.GetYValX(0.0), 0.0);              // x = 0 is always 0
    EXPECT_EQ(s.GetYValX(0.3), (0.4 + 0.6) / 2);  // between points: the plain mean
    EXPECT_EQ(s.GetYValX(0.25), 0.4);             // the last probe sits on the point
    EXPECT_EQ(s.GetYValX(0.5), 0.6);              // on a point the search passed: still its own y
    EXPECT_EQ(s.GetYValX(1.0), 0.9);
    EXPECT_EQ(s.GetYValX(2.0), 0.9);
}

TEST(Spline, InitSplineKindsAndGrid)
{
    CSpline s;
    // The numbers 5 and 9 both end up as Catmull-Rom.
    s.InitSpline(5, 3, 0.0, 1.0);
    EXPECT_EQ(s.GetSplineType(), kSplineCatmullRom);
    s.InitSpline(9, 3, 0.0, 1.0);
    EXPECT_EQ(s.GetSplineType(), kSplineCatmullRom);
    s.InitSpline(kSplineBeta, 3, 0.0, 1.0);
    EXPECT_EQ(s.GetSplineType(), kSplineBeta);
    EXPECT_EQ(s.bias(), 1.0);
    EXPECT_EQ(s.tension(), 0.0);
    // The step is (1.0 - 0.2) / 2 = 0.4 and is counted from 0, which gives 0, 0.4 and 0.8.
    s.InitSpline(kSplineLinear, 3, 0.2, 1.0);
    EXPECT_DOUBLE_EQ(s.GetX(0), 0.0);
    EXPECT_DOUBLE_EQ(s.GetX(1), 0.4);
    EXPECT_DOUBLE_EQ(s.GetX(2), 0.8);
}

TEST(Spline, DifferenceResampleAndCopy)
{
    const CSpline identity = linear(11);
    CSpline zero = linear(11);
    for (int i = 0; i < 11; ++i)
        zero.SetY(i, 0.0);
    EXPECT_EQ(CSpline::Difference(identity, identity), 0.0);
    // The differences at the points, 0 + 0.1 + ... + 1.0, add up to 5.5; 0.55 is that sum over the
    // 10 intervals, not over the 11 points.
    EXPECT_NEAR(CSpline::Difference(identity, zero), 0.55, 1e-9);

    CSpline s = linear(11);
    s.SetSplineGamma(2.2);
    EXPECT_EQ(s.SetNumberOfPoints(11), 0);
    EXPECT_EQ(s.GetNumberOfPoints(), 11);
    // Resampling evaluates the old curve at each new x, so an untouched 11-point curve supplies
    // the expected values.
    ASSERT_EQ(s.SetNumberOfPoints(256), 0);
    EXPECT_EQ(s.GetNumberOfPoints(), 256);
    CSpline reference = linear(11);
    reference.SetSplineGamma(2.2);
    for (int i : {0, 1, 100, 128, 255}) {
        EXPECT_DOUBLE_EQ(s.GetX(i), i / 255.0);
        EXPECT_DOUBLE_EQ(s.GetY(i), reference.GetYValX(i / 255.0));
    }
    // Emptying the curve drops its shape, so growing it again has nothing to sample.
    ASSERT_EQ(s.SetNumberOfPoints(0), 0);
    EXPECT_EQ(s.GetNumberOfPoints(), 0);
    ASSERT_EQ(s.SetNumberOfPoints(5), 0);  // from empty: on the grid, y 0
    EXPECT_EQ(s.GetX(2), 0.5);
    EXPECT_EQ(s.GetY(2), 0.0);

    CSpline copy = reference;
    // Copying from null or from itself must leave the points as they are.
    copy.Copy(nullptr);
    copy.Copy(&copy);
    EXPECT_EQ(copy.GetNumberOfPoints(), 11);
    EXPECT_EQ(copy.GetY(5), reference.GetY(5));
    copy.SetY(5, 0.0);
    EXPECT_NE(copy.GetY(5), reference.GetY(5));  // a deep copy
}

TEST(Spline, PointEditsKeepRangeAndOrder)
{
    CSpline s = linear(3);
    Point2D p{0.5, 1.7};
    s.SetPoint(1, p);
    EXPECT_EQ(p.y, 1.0);  // the caller's point is clamped too
    EXPECT_EQ(s.GetY(1), 1.0);
    s.SetPoint(7, p);  // outside: unchanged
    EXPECT_EQ(s.GetNumberOfPoints(), 3);
    // The new x is the second argument; the x of the point passed in is not used.
    s.InsertPoint(Point2D{0, 0.3}, 0.25);
    EXPECT_EQ(s.GetNumberOfPoints(), 4);
    EXPECT_EQ(s.GetX(1), 0.25);
    s.RemovePoint(0.25);
    EXPECT_EQ(s.GetNumberOfPoints(), 3);
    // The int32_t argument selects the overload that removes by index; the call above removes by
    // x.
    s.RemovePoint(int32_t{0});
    EXPECT_EQ(s.GetNumberOfPoints(), 2);
    EXPECT_EQ(s.GetX(0), 0.5);
}
