/*
 * Follows a Spline from an empty curve through InitSpline, edits by index, evaluation, the gamma
 * estimate, duplication and the byte image of a point. InitSpline lays out the points, and until
 * it has run there is nothing to read, so access by index and evaluation throw out_of_range. The
 * tests build their curves with two helpers, one giving the identity on 17 points and one placing
 * given points. Expected values are worked out by hand from neighbouring points, with exact
 * comparison where the spacing is a power of two.
 */
#include "common/colour/Spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

namespace zentyr::colour {
namespace {

using Kind = Spline::SplineType;

// Point i lies at (i / 16, i / 16). Sixteenths are exact in binary, so the tests can name a point
// by its x without rounding.
Spline identity17()
{
    Spline s;
    s.InitSpline(Kind::Linear, 17, 0.0, 1.0);
    return s;
}

TEST(Spline, NewCurve)
{
    const Spline s;
    EXPECT_EQ(s.GetNumberOfPoints(), 0);
    EXPECT_EQ(s.splineType(), Kind::Hermite);
    // Pins the number behind the enumerator as well as its name, so reordering the enumerators
    // fails here.
    EXPECT_EQ(static_cast<int64_t>(s.splineType()), 4);
    EXPECT_EQ(s.start(), 0.0);
    EXPECT_EQ(s.end(), 1.0);
    EXPECT_EQ(s.tension(), 1.0);
    EXPECT_EQ(s.bias(), 0.0);
    EXPECT_THROW((void)s.GetY(0), std::out_of_range);
    EXPECT_THROW((void)s.GetYValX(0.5), std::out_of_range);
    double gamma = 0.0, fit = 0.0;
    EXPECT_THROW(s.GetSplineGamma(gamma, fit), std::out_of_range);

    const auto copy = s.Duplicate();
    ASSERT_NE(copy.get(), &s);
    EXPECT_EQ(copy->GetNumberOfPoints(), 0);
    EXPECT_EQ(copy->splineType(), Kind::Hermite);
    EXPECT_EQ(copy->start(), 0.0);
    EXPECT_EQ(copy->end(), 1.0);
    EXPECT_EQ(copy->tension(), 1.0);
    EXPECT_EQ(copy->bias(), 0.0);
}

TEST(Spline, IdentityCurve)
{
    const Spline s = identity17();
    ASSERT_EQ(s.GetNumberOfPoints(), 17);
    for (int64_t i = 0; i < 17; ++i) {
        EXPECT_DOUBLE_EQ(s.GetPoint(i).x, i / 16.0);
        EXPECT_DOUBLE_EQ(s.GetPoint(i).y, i / 16.0);
    }
    struct Case {
        double x;
        double y;
    };
    // Outside the curve the value is that of the nearest end point: -1 gives 0 and 2 gives 1.
    for (const Case& c : {Case{0.3, 0.3}, Case{-1.0, 0.0}, Case{2.0, 1.0}, Case{1.0, 1.0}, Case{0.0, 0.0}}) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(s.GetYValX(c.x), c.y, 1e-15);
    }
}

TEST(Spline, MovedPoint)
{
    Spline s = identity17();
    s.SetY(8, 0.6);
    EXPECT_EQ(s.GetPoint(8).x, 0.5);
    EXPECT_NEAR(s.GetYValX(0.5), 0.6, 1e-15);  // an inner point's own x selects its segment
    // Halfway between point 8, now (0.5, 0.6), and point 9 at (0.5625, 0.5625): (0.6 + 0.5625) / 2
    // = 0.58125. Moving one point changes both segments that meet in it.
    EXPECT_NEAR(s.GetYValX(0.53125), 0.58125, 1e-15);
    EXPECT_NEAR(s.GetYValX(0.46875), 0.51875, 1e-15);  // halfway from point 7 (0.4375)
}

TEST(Spline, NinePointIdentity)
{
    Spline s;
    s.InitSpline(Kind::Linear, 9, 0.0, 1.0);
    ASSERT_EQ(s.GetNumberOfPoints(), 9);
    for (int64_t i = 0; i < 9; ++i) {
        EXPECT_EQ(s.GetPoint(i).x, i / 8.0);
        EXPECT_EQ(s.GetPoint(i).y, i / 8.0);
    }
    for (int k = 0; k <= 100; ++k)
        EXPECT_NEAR(s.GetYValX(k / 100.0), k / 100.0, 1e-15) << k;
}

TEST(Spline, RangeStartsAtZero)
{
    Spline s;
    // The range sets only the spacing, (6 - 2) / 4 = 1, so the points run from x = 0 to 4 rather
    // than from 2 to 6. That is why x = 5 is past the last point and returns its y, 4. The
    // accessors still report the range as given.
    s.InitSpline(Kind::Linear, 5, 2.0, 6.0);
    for (int64_t i = 0; i < 5; ++i)
        EXPECT_EQ(s.GetPoint(i).x, static_cast<double>(i));
    EXPECT_EQ(s.GetYValX(5.0), 4.0);
    EXPECT_EQ(s.start(), 2.0);
    EXPECT_EQ(s.end(), 6.0);

    s.InitSpline(Kind::Linear, 5, 2.0, 4.0);
    for (int64_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s.GetPoint(i).x, 0.5 * static_cast<double>(i));
        EXPECT_EQ(s.GetPoint(i).y, 0.5 * static_cast<double>(i));
    }
}

TEST(Spline, RoundedY)
{
    Spline s = identity17();
    // Halves round away from zero on both sides. A value too large for int64_t gives the largest
    // one, and NaN gives 0.
    const struct {
        double y;
        int64_t rounded;
    } cases[] = {{2.6, 3},         {2.4, 2},   {0.49, 0},
                 {2.5, 3},         {-2.5, -3}, {1e300, std::numeric_limits<int64_t>::max()},
                 {std::nan(""), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        s.SetY(3, c.y);
        EXPECT_EQ(s.GetY(3), c.rounded);
    }
}

TEST(Spline, IndexChecks)
{
    Spline s = identity17();
    EXPECT_NO_THROW(s.SetPoint(16, {1.0, 0.9}));
    EXPECT_EQ(s.GetPoint(16).y, 0.9);
    s.SetXY(15, 0.9, 0.8);
    EXPECT_EQ(s.GetPoint(15).x, 0.9);
    EXPECT_EQ(s.GetPoint(15).y, 0.8);

    // A copy taken after the valid edits; a refused call must leave each point equal to it.
    const Spline before = s;
    const struct {
        const char* name;
        void (*call)(Spline&, int64_t);
    } accessors[] = {
        {"GetPoint", [](Spline& c, int64_t i) { (void)c.GetPoint(i); }},
        {"GetY", [](Spline& c, int64_t i) { (void)c.GetY(i); }},
        {"SetPoint",
         [](Spline& c, int64_t i) {
             c.SetPoint(i, {2.0, 2.0});
         }},
        {"SetXY", [](Spline& c, int64_t i) { c.SetXY(i, 2.0, 2.0); }},
        {"SetY", [](Spline& c, int64_t i) { c.SetY(i, 2.0); }},
    };
    for (const auto& a : accessors) {
        // The indices just outside the range on both sides, -1 and 17.
        for (const int64_t i : {int64_t{-1}, s.GetNumberOfPoints()}) {
            SCOPED_TRACE(std::string(a.name) + " of " + std::to_string(i));
            EXPECT_THROW(a.call(s, i), std::out_of_range);
            ASSERT_EQ(s.GetNumberOfPoints(), 17);
            for (int64_t k = 0; k < 17; ++k) {
                EXPECT_EQ(s.GetPoint(k).x, before.GetPoint(k).x);
                EXPECT_EQ(s.GetPoint(k).y, before.GetPoint(k).y);
            }
        }
    }
}

// InitSpline has to come first because it creates the points, and SetXY throws for an index beyond
// them. The x it lays out are then overwritten.
Spline curveThrough(std::initializer_list<Spline::SplinePoint> points)
{
    Spline s;
    s.InitSpline(Kind::Linear, static_cast<int64_t>(points.size()), 0.0, 1.0);
    int64_t i = 0;
    for (const Spline::SplinePoint& p : points)
        s.SetXY(i++, p.x, p.y);
    return s;
}

TEST(Spline, BestFittingGamma)
{
    const struct {
        const char* name;
        Spline curve;
        // A point's estimate is log(y) / log(x), the exponent that takes x^gamma through it:
        // log(0.05) / log(0.25) = 2.16096 in the first case.
        double gamma;
        // The score of the chosen estimate times 100, the score being the sum of (y - x^gamma)^2
        // over the points. In the last case the negative point is no candidate but still counts in
        // the scores of the others: for gamma 2.32193 it adds (-0.01 - 0.0611)^2 = 0.00505 of the
        // 0.00523.
        double fit;
    } cases[] = {
        // Estimates 2.16096, 2.32193, 2.07812 scoring 0.000725074, 0.001487952, 0.001392987.
        {"tone ramp: the point at 0.25 fits best",
         curveThrough({{0, 0}, {0.25, 0.05}, {0.5, 0.2}, {0.75, 0.55}, {1, 1}}), 2.160964047443681, 0.0725074},
        {"no interior point", curveThrough({{0, 0}, {1, 1}}), 0.0, 0.0},
        {"one interior point fitting itself exactly", curveThrough({{0, 0}, {0.5, 0.25}, {1, 1}}), 0.0, 0.0},
        // Both scores are 9999 or more, so point 0's own estimate and score stand.
        {"every score too large", curveThrough({{0.25, 1e-9}, {0.5, 200}}), std::log(1e-9) / std::log(0.25),
         100.0 *
             (std::pow(200.0 - std::pow(0.5, std::log(1e-9) / std::log(0.25)), 2.0) +
              std::pow(1e-9 - std::pow(0.25, std::log(1e-9) / std::log(0.25)), 2.0))},
        // A negative y gives a NaN estimate and score, which never win.
        {"a negative interior point is passed over",
         curveThrough({{0, 0}, {0.3, -0.01}, {0.5, 0.2}, {0.7, 0.45}, {1, 1}}), std::log(0.2) / std::log(0.5),
         0.5225665276759042},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start values that no case expects, so an output left unwritten fails even where the
        // answer is 0.
        double gamma = -7.0, fit = -7.0;
        c.curve.GetSplineGamma(gamma, fit);
        EXPECT_NEAR(gamma, c.gamma, 1e-12);
        // The tolerance grows with the fit: in the case of the large scores it is near 4,000,000,
        // which allows 0.4.
        EXPECT_NEAR(fit, c.fit, 1e-7 * std::max(1.0, c.fit));
    }
}

TEST(Spline, DuplicateIsIndependent)
{
    Spline s = identity17();
    s.SetY(4, 0.1);
    const auto copy = s.Duplicate();
    ASSERT_EQ(copy->GetNumberOfPoints(), 17);
    EXPECT_EQ(copy->GetPoint(4).y, 0.1);
    EXPECT_EQ(copy->splineType(), Kind::Linear);
    // Edits are checked in both directions, since shared points would let a change on either side
    // reach the other.
    copy->SetY(4, 0.9);
    EXPECT_EQ(s.GetPoint(4).y, 0.1);
    s.SetY(5, 0.0);
    EXPECT_EQ(copy->GetPoint(5).y, 5 / 16.0);
}

TEST(Spline, DegenerateSizes)
{
    Spline s;
    s.InitSpline(Kind::Linear, 1, 0.0, 1.0);
    // A single point leaves no interval to derive a spacing from: the point exists, but its x is
    // NaN and so is the curve's value.
    ASSERT_EQ(s.GetNumberOfPoints(), 1);
    EXPECT_TRUE(std::isnan(s.GetPoint(0).x));
    EXPECT_TRUE(std::isnan(s.GetYValX(0.5)));

    Spline t = identity17();
    // The negative count is refused before the curve is touched, so the 17 points remain.
    EXPECT_THROW(t.InitSpline(Kind::Linear, -3, 0.0, 1.0), std::out_of_range);
    EXPECT_EQ(t.GetNumberOfPoints(), 17);
    EXPECT_TRUE(std::isnan(t.GetYValX(std::nan(""))));
}

TEST(Spline, HermiteKind)
{
    Spline s;
    s.InitSpline(Kind::Hermite, 5, 0.0, 1.0);
    // An identity curve stays near the identity; tension 1 gives flat tangents at the points.
    EXPECT_NEAR(s.GetYValX(0.25), 0.25, 1e-15);
    EXPECT_NEAR(s.GetYValX(0.125), 0.125, 1e-15);  // smoothstep midpoint of a straight segment
    // x = 0.0625 is a quarter of the way along the first segment, so t = 0.25 and 3t^2 - 2t^3 =
    // 0.15625; times the rise of 0.25 that is 0.0390625, where a straight line would give 0.0625.
    EXPECT_NEAR(s.GetYValX(0.0625), 0.25 * (3 * 0.0625 - 2 * 0.015625), 1e-15);
    EXPECT_EQ(s.GetYValX(-1.0), 0.0);
    EXPECT_EQ(s.GetYValX(2.0), 1.0);
}

TEST(Spline, PointImage)
{
    // The image is x then y, 8 bytes each. Sign and exponent fall at bytes 7 and 15 in
    // little-endian order, and at 0 and 8 in big-endian.
    const auto little = Spline::pointImage({1.0, -2.0}, true);
    ASSERT_EQ(little.size(), 16u);
    EXPECT_EQ(little[7], 0x3F);  // 1.0 = 0x3FF0000000000000
    EXPECT_EQ(little[6], 0xF0);
    EXPECT_EQ(little[15], 0xC0);  // -2.0 = 0xC000000000000000
    const auto big = Spline::pointImage({1.0, -2.0}, false);
    EXPECT_EQ(big[0], 0x3F);
    EXPECT_EQ(big[8], 0xC0);
}

}  // namespace
}  // namespace zentyr::colour
