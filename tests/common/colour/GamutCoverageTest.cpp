// Coverage of the reference spaces, by the counts of the grid walk.
#include "common/colour/GamutCoverage.h"

#include "common/colour/ColorSpaces.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace zentyr::colour {
namespace {

using Rows = std::array<xyYColor, 3>;

// The array converts to a span of three elements and the getter writes through it, so one helper
// serves all the reference tables.
Rows table(void (*get)(std::span<xyYColor>))
{
    Rows rows;
    get(rows);
    return rows;
}

struct Display {
    XYZColor red, green, blue;
};

// Keeps the row order red, green, blue, which matters because the coverage functions depend on the
// direction in which the corners run. Y scales a corner's XYZ but leaves its chromaticity alone.
Display fromRows(const Rows& rows) { return {xyY2XYZ(rows[0]), xyY2XYZ(rows[1]), xyY2XYZ(rows[2])}; }

TEST(GamutCoverage, ReferenceTables)
{
    const Rows srgb = table(GetColorspaceSRGB_xyY);
    EXPECT_EQ(srgb[1].x, 0.3);
    EXPECT_EQ(srgb[1].y, 0.6);
    EXPECT_EQ(srgb[1].Y, 0.715158);
    const Rows ntsc = table(GetColorspaceNTSC_xyY);
    EXPECT_EQ(ntsc[2].x, 0.14);
    EXPECT_EQ(ntsc[2].Y, 0.11435);
    EXPECT_EQ(table(GetColorspaceAdobeRGB_xyY)[0].Y, 0.297361);
    EXPECT_EQ(table(GetColorspaceP3_xyY)[1].x, 0.265);

    std::array<uvColor, 4> uv{};
    uv[3] = {7, 7};
    GetColorspaceSRGB_uv(uv);
    const uvColor red = xy2uv({0.64, 0.33});
    EXPECT_EQ(uv[0].u, red.u);
    EXPECT_EQ(uv[0].v, red.v);
    EXPECT_EQ(uv[3].u, 7);  // elements past the third are left alone

    // The first element is still zero after the throw, so the length is checked before anything is
    // written.
    std::array<xyYColor, 2> tooShort{};
    EXPECT_THROW(GetColorspaceNTSC_xyY(tooShort), std::out_of_range);
    EXPECT_EQ(tooShort[0].x, 0);
}

TEST(GamutCoverage, WorkedPercentages)
{
    struct Case {
        std::string name;
        CoveragePlane plane;
        Rows display;
        int64_t index;
        int64_t percent;
    };
    const Rows srgb = table(GetColorspaceSRGB_xyY);
    Rows p3 = table(GetColorspaceP3_xyY);
    // The same arbitrary luminance in every row must still give 100 % in xy, where the corners are
    // chromaticities.
    for (xyYColor& row : p3)
        row.Y = 0.37;
    // Blue, green, red runs clockwise. The inside test goes by the sign of the edges, so no grid
    // point counts as inside such a display and its coverage is 0, not the value of the same
    // triangle turned round.
    const Rows reversed = {srgb[2], srgb[1], srgb[0]};
    // The percentage is the share of the reference's grid points that the display also holds. sRGB
    // lies wholly inside Adobe RGB in xy, so there it comes to the ratio of areas: 0.2241 / 0.3023
    // = 0.741 for the doubled areas, hence 74.
    const Case cases[] = {
        {"xy sRGB in sRGB", CoveragePlane::xy, srgb, kSRGB, 100},
        {"xy sRGB in Adobe RGB", CoveragePlane::xy, srgb, kAdobeRGB, 74},
        {"xy sRGB in NTSC", CoveragePlane::xy, srgb, kNTSC, 68},
        {"xy sRGB in P3", CoveragePlane::xy, srgb, kP3, 74},
        {"xy P3 at any luminance in P3", CoveragePlane::xy, p3, kP3, 100},
        {"u'v' sRGB in NTSC", CoveragePlane::uv, srgb, kNTSC, 71},
        {"u'v' sRGB in sRGB, 12Y corners", CoveragePlane::uv, srgb, kSRGB, 86},
        {"u'v' sRGB in Adobe RGB", CoveragePlane::uv, srgb, kAdobeRGB, 74},
        {"u'v' sRGB in P3", CoveragePlane::uv, srgb, kP3, 75},
        {"xy clockwise", CoveragePlane::xy, reversed, kSRGB, 0},
        {"u'v' clockwise", CoveragePlane::uv, reversed, kNTSC, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Display d = fromRows(c.display);
        // PercentOfColorspace without a suffix is the u'v' variant, so the plane decides which
        // function is called.
        const int64_t percent = c.plane == CoveragePlane::xy ? PercentOfColorspace_xy(c.index, d.red, d.green, d.blue)
                                                             : PercentOfColorspace(c.index, d.red, d.green, d.blue);
        EXPECT_EQ(percent, c.percent);
    }
    const Display d = fromRows(reversed);
    for (int64_t index : {kAdobeRGB, kSRGB, kNTSC, kP3}) {
        EXPECT_EQ(PercentOfColorspace_xy(index, d.red, d.green, d.blue), 0);
        EXPECT_EQ(PercentOfColorspace(index, d.red, d.green, d.blue), 0);
    }
}

TEST(GamutCoverage, UnknownIndexReportsAndCountsAgainstTheOrigin)
{
    const Display d = fromRows(table(GetColorspaceSRGB_xyY));
    std::vector<std::string> messages;
    const MessageSink sink = [&](const std::string& m) { messages.push_back(m); };
    // The three reference corners stay at (0, 0), so every visited point counts as reference and
    // the result is the display's share of the box. In xy that box is 0.64 by 0.6 and the
    // triangle's area 0.11205: 0.11205 / 0.384 is 29 %.
    EXPECT_EQ(PercentOfColorspace_xy(7, d.red, d.green, d.blue, sink), 29);
    EXPECT_EQ(PercentOfColorspace(7, d.red, d.green, d.blue, sink), 27);
    // One message per call, with the same text for both planes.
    const std::vector<std::string> expected(2, "ColorSpaces.PercentOfColorspace unknown");
    EXPECT_EQ(messages, expected);
    // Every grid point passes the degenerate reference triangle.
    const CoverageCount count = countCoverage(CoveragePlane::xy, 0, d.red, d.green, d.blue);
    EXPECT_EQ(count.referenceCount, count.pointsVisited);
}

TEST(GamutCoverage, WalkSizeOfARealDisplay)
{
    const Display d = fromRows(table(GetColorspaceSRGB_xyY));
    // The box spans both triangles: 0.14, 0.67 and 0.71 come from NTSC and 0.06 from the sRGB
    // blue. The tolerance of 2 × 651 points allows two columns more or less where rounding meets a
    // bound.
    const CoverageCount count = countCoverage(CoveragePlane::xy, kNTSC, d.red, d.green, d.blue);
    // Box 0.14 … 0.67 by 0.06 … 0.71 on a 0.001 grid, both bounds inclusive.
    EXPECT_NEAR(static_cast<double>(count.pointsVisited), 531.0 * 651.0, 2 * 651.0);
    EXPECT_GT(count.referenceCount, 0);
    EXPECT_LE(count.sharedCount, count.referenceCount);
}

TEST(GamutCoverage, DegenerateCornersEndWithoutWalking)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Display srgb = fromRows(table(GetColorspaceSRGB_xyY));
    struct Case {
        std::string name;
        CoveragePlane plane;
        XYZColor red;
    };
    // The large corners have finite coordinates. {1e6, 1, -1e6} sums to 1, so x is 1e6, and at a
    // step of 0.001 that would take a billion columns. {4.001, 1, -4.001} gives x = 4.001, just
    // outside what is walked.
    const Case cases[] = {
        {"u'v' black primary (0/0 corner)", CoveragePlane::uv, {0, 0, 0}},
        {"u'v' NaN", CoveragePlane::uv, {nan, 0.3, 0.1}},
        {"xy NaN", CoveragePlane::xy, {nan, 0.3, 0.1}},
        {"u'v' infinite", CoveragePlane::uv, {inf, 0.3, 0.1}},
        {"xy infinite", CoveragePlane::xy, {0.4, inf, 0.1}},
        {"xy corner at 1e6", CoveragePlane::xy, {1e6, 1, -1e6}},
        {"u'v' corner at 1e6", CoveragePlane::uv, {250000, 0, -83333}},
        {"xy corner just past the limit", CoveragePlane::xy, {4.001, 1, -4.001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 7 is included because the refusal has to come for an unknown reference too, with
        // percent 0 although no reference point was counted.
        for (int64_t index : {int64_t{kSRGB}, int64_t{kNTSC}, int64_t{7}}) {
            const CoverageCount count = countCoverage(c.plane, index, c.red, srgb.green, srgb.blue);
            EXPECT_EQ(count.pointsVisited, 0);
            EXPECT_EQ(count.percent, 0);
        }
    }
}

TEST(GamutCoverage, BlackPrimaryInXyIsTheOrigin)
{
    // XYZ2xyY reads a zero sum as 1, so black is the corner (0, 0) and the walk goes on.
    const Display srgb = fromRows(table(GetColorspaceSRGB_xyY));
    const CoverageCount count = countCoverage(CoveragePlane::xy, kSRGB, srgb.red, srgb.green, {0, 0, 0});
    EXPECT_GT(count.pointsVisited, 0);
    // Blue at the origin: the triangle red, green, (0, 0) holds most of sRGB but not all.
    EXPECT_GT(count.percent, 0);
    // The edge from the origin to red passes x = 0.15 at y = 0.077, above the sRGB blue at y =
    // 0.06, so that corner of sRGB falls outside the display.
    EXPECT_LT(count.percent, 100);
    EXPECT_EQ(count.percent, PercentOfColorspace_xy(kSRGB, srgb.red, srgb.green, {0, 0, 0}));
}

}  // namespace
}  // namespace zentyr::colour
