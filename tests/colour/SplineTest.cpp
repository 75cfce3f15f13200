/*
 * Pins down how a Spline lays out its points, interpolates between them and guards its indices.
 * InitSpline spreads the points evenly with y equal to x, the setters then move single points, and
 * GetYValX finds the segment around an x and interpolates there, holding the end values outside
 * the range. Most tests start from the same 17-point linear identity, whose spacing of 1/16 is
 * exact in binary.
 */
#include "common/colour/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zentyr::colour {
namespace {

using Kind = Spline::SplineType;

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
    EXPECT_EQ(static_cast<int64_t>(s.splineType()), 4);
    EXPECT_EQ(s.start(), 0.0);
    EXPECT_EQ(s.end(), 1.0);
    EXPECT_EQ(s.tension(), 1.0);
    EXPECT_EQ(s.bias(), 0.0);
    // A curve without points has nothing to return, so both lookups throw instead of giving a
    // default.
    EXPECT_THROW((void)s.GetY(0), std::out_of_range);
    EXPECT_THROW((void)s.GetYValX(0.5), std::out_of_range);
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
    // 0.3 falls between the points at 0.25 and 0.3125; −1 and 2 lie outside and take the y of the
    // nearest end.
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
    // Halfway between point 8 (0.5, 0.6) and point 9 (0.5625, 0.5625), so the y is their mean,
    // 0.58125.
    EXPECT_NEAR(s.GetYValX(0.53125), 0.58125, 1e-15);
    EXPECT_NEAR(s.GetYValX(0.46875), 0.51875, 1e-15);  // halfway from point 7 (0.4375)
}

TEST(Spline, RangeStartsAtZero)
{
    Spline s;
    // Only the width of the range sets the spacing, (6 − 2) / 4 = 1, and x counts from 0. So 5.0
    // lies past the last point at 4 and takes its y, although start and end still report 2 and 6.
    s.InitSpline(Kind::Linear, 5, 2.0, 6.0);
    for (int64_t i = 0; i < 5; ++i)
        EXPECT_EQ(s.GetPoint(i).x, static_cast<double>(i));
    EXPECT_EQ(s.GetYValX(5.0), 4.0);
    EXPECT_EQ(s.start(), 2.0);
    EXPECT_EQ(s.end(), 6.0);
}

TEST(Spline, RoundedY)
{
    Spline s = identity17();
    // GetY rounds halves away from zero, caps values too large for int64_t and turns NaN into 0.
    const struct {
        double y;
        int64_t rounded;
    } cases[] = {{2.6, 3}, {2.4, 2}, {0.49, 0}, {2.5, 3}, {-2.5, -3},
                 {1e300, std::numeric_limits<int64_t>::max()}, {std::nan(""), 0}};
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
    // An index equal to the count does not append a point.
    EXPECT_THROW(s.SetPoint(17, {2.0, 2.0}), std::out_of_range);
    EXPECT_THROW(s.SetY(-1, 0.0), std::out_of_range);
    EXPECT_THROW((void)s.GetPoint(17), std::out_of_range);
    EXPECT_EQ(s.GetNumberOfPoints(), 17);
    EXPECT_EQ(s.GetPoint(16).x, 1.0);
}

TEST(Spline, DuplicateIsIndependent)
{
    Spline s = identity17();
    s.SetY(4, 0.1);
    const auto copy = s.Duplicate();
    ASSERT_EQ(copy->GetNumberOfPoints(), 17);
    EXPECT_EQ(copy->GetPoint(4).y, 0.1);
    EXPECT_EQ(copy->splineType(), Kind::Linear);
    // Changes are tried in both directions, since shared storage would show up in either.
    copy->SetY(4, 0.9);
    EXPECT_EQ(s.GetPoint(4).y, 0.1);
    s.SetY(5, 0.0);
    EXPECT_EQ(copy->GetPoint(5).y, 5 / 16.0);
}

TEST(Spline, DegenerateSizes)
{
    Spline s;
    // One point leaves 1 − 1 = 0 intervals to divide the range by, so its x is NaN, and lookups
    // pass that on.
    s.InitSpline(Kind::Linear, 1, 0.0, 1.0);
    ASSERT_EQ(s.GetNumberOfPoints(), 1);
    EXPECT_TRUE(std::isnan(s.GetPoint(0).x));
    EXPECT_TRUE(std::isnan(s.GetYValX(0.5)));

    Spline t = identity17();
    // A negative count is refused before the existing points are dropped.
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
    // Within the first segment t = 0.0625 / 0.25 = 0.25, so 3t² − 2t³ = 0.15625, and times the
    // segment's rise of 0.25 that is 0.0390625.
    EXPECT_NEAR(s.GetYValX(0.0625), 0.25 * (3 * 0.0625 - 2 * 0.015625), 1e-15);
    EXPECT_EQ(s.GetYValX(-1.0), 0.0);
    EXPECT_EQ(s.GetYValX(2.0), 1.0);
}

TEST(Spline, PointImage)
{
    // x fills the first eight bytes and y the next; little-endian order puts each number's sign
    // and exponent last, at 7 and 15.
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
