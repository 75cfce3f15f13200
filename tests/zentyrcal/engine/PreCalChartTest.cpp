// The pre-calibration chart by pixel rows, and the 3 x 3 solve and the primaries' scaling it
// stands on.
#include "zentyrcal/engine/PreCalChart.h"
#include "zentyrcal/engine/PreCalDialog.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace zentyr;
using namespace zentyr::engine;

namespace {

using XYZ = colour::XYZColor;

// A ratio of 1 fills half of the 144 rows and a ratio of 2 all of them; the rows expected below
// are worked out from this.
constexpr int kW = 230, kH = 144;
const QColor kGrey(0x7E, 0x7E, 0x7E);

struct Primaries {
    const char* name;
    XYZ red, green, blue;
};
// The two sets differ in chromaticity and in the luminance of their sums, Y 100 and 102.4, so a
// result that holds for both does not lean on one set of primaries.
const Primaries kSRGB{"sRGB-like", {41.24, 21.26, 1.93}, {35.76, 71.52, 11.92}, {18.05, 7.22, 95.05}};
const Primaries kWide{"wide-gamut", {68.6, 28.9, 0.3}, {18.5, 69.1, 4.5}, {15.1, 4.4, 114.9}};

// Equal amounts of the three keep the chromaticity of mix(p, 1, 1, 1) and change only its
// luminance.
XYZ mix(const Primaries& p, double r, double g, double b)
{
    return {p.red.X * r + p.green.X * g + p.blue.X * b, p.red.Y * r + p.green.Y * g + p.blue.Y * b,
            p.red.Z * r + p.green.Z * g + p.blue.Z * b};
}

PreCalChartValues values(const Primaries& p, const XYZ& current, const XYZ& target, int64_t within = 0)
{
    PreCalChartValues v;
    v.mScaledRed = p.red, v.mScaledGrn = p.green, v.mScaledBlu = p.blue;
    v.mWhiteColor = current, v.mTargetWhite = target;
    v.mWithinTolerance = within;
    return v;
}

// Painting writes to v, the scaled primaries and mToleranceRect among it, hence the reference. The
// image starts transparent so that drawn() can tell a painted pixel by its alpha.
QImage paint(PreCalChartValues& v, PreCalChartRatios* ratios = nullptr)
{
    QImage image(kW, kH, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter g(&image);
    const PreCalChartRatios r = paintPreCalChart(g, kW, kH, v);
    if (ratios)
        *ratios = r;
    return image;
}

bool drawn(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) != 0; }

// The first row of the bar whose left edge is left (kH when there is none), in a column the
// band's outline does not cross.
int topRow(const QImage& image, int left)
{
    // Grey is skipped because the band can lie above the bar's top: for a bar starting at row 77
    // the outline at row 68 is met first.
    for (int y = 0; y < kH; ++y)
        if (drawn(image, left + 10, y) && image.pixelColor(left + 10, y) != kGrey)
            return y;
    return kH;
}
// Bars are 46 wide, with gaps of 23 between them and at both edges: 3 * 46 + 4 * 23 = 230.
constexpr int kLefts[] = {23, 92, 161};

TEST(PreCalChart, NothingBeforeTheFirstValues)
{
    PreCalChartValues v = values(kSRGB, mix(kSRGB, 1, 1, 1), mix(kSRGB, 1, 1, 1), -1);
    const QImage image = paint(v);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_FALSE(drawn(image, x, y)) << x << ", " << y;
}

TEST(PreCalChart, BarsStandAtTheirPlacesAndMeetTheBandAtTheTargetsChromaticity)
{
    // The current white has 0.4 of the target's luminance but the same chromaticity, so each ratio
    // is 1 and the bars start at 144 - 72 = 72, in the middle of the band's rows 68 to 75.
    PreCalChartValues v = values(kSRGB, mix(kSRGB, 0.4, 0.4, 0.4), mix(kSRGB, 1, 1, 1));
    const QImage image = paint(v);
    for (int left : kLefts) {
        SCOPED_TRACE(left);
        EXPECT_FALSE(drawn(image, left - 1, 100));
        EXPECT_TRUE(drawn(image, left, 100));
        EXPECT_TRUE(drawn(image, left + 45, 100));
        EXPECT_FALSE(drawn(image, left + 46, 100));
        EXPECT_EQ(topRow(image, left), 72);
        EXPECT_TRUE(drawn(image, left + 10, kH - 1)) << "down to the last row";
    }
    EXPECT_NE(image.pixelColor(40, 100), image.pixelColor(110, 100)) << "red and green bars differ";
    EXPECT_EQ(v.mToleranceRect, QRect(1, 68, 229, 8));
}

TEST(PreCalChart, ARedHeavyWhiteRaisesRedWhateverThePrimaries)
{
    for (const Primaries& p : {kSRGB, kWide}) {
        SCOPED_TRACE(p.name);
        // 1.2 : 1 : 1 against equal parts, at another luminance: ratios 9/8, 15/16, 15/16.
        PreCalChartValues v = values(p, mix(p, 0.6, 0.5, 0.5), mix(p, 1, 1, 1));
        // The ratios are shares scaled to a sum of 3: 0.6 * 3 / 1.6 = 9/8 and 0.5 * 3 / 1.6 =
        // 15/16. Red's bar is 72 * 9/8 = 81 rows high and starts at 63; the others come to 67.5
        // rows and start at 77.
        PreCalChartRatios ratios;
        const QImage image = paint(v, &ratios);
        EXPECT_NEAR(ratios.ratio[0], 9.0 / 8, 1e-9);
        EXPECT_NEAR(ratios.ratio[1], 15.0 / 16, 1e-9);
        EXPECT_EQ(topRow(image, 23), 63);
        EXPECT_EQ(topRow(image, 92), 77);
        EXPECT_EQ(topRow(image, 161), 77);
    }
}

TEST(PreCalChart, ARatioOfTwoFillsTheHeightAndNoneOrLessDrawsNothing)
{
    // The amounts sum to 3, so red's amount is its ratio, and 2 gives 144 rows. Below, green and
    // blue take 1.5 - red / 2 each to keep that sum: 1.65 each for a red of -0.3.
    PreCalChartValues full = values(kSRGB, mix(kSRGB, 2, 0.5, 0.5), mix(kSRGB, 1, 1, 1));
    EXPECT_EQ(topRow(paint(full), 23), 0);
    for (double red : {0.0, -0.3}) {
        SCOPED_TRACE(red);
        PreCalChartValues none = values(kSRGB, mix(kSRGB, red, 1.5 - red / 2, 1.5 - red / 2), mix(kSRGB, 1, 1, 1));
        EXPECT_EQ(topRow(paint(none), 23), kH);
    }
}

TEST(PreCalChart, TheBandsOutlineIsTwoPixelsWithinToleranceAndOneOtherwise)
{
    for (int64_t within : {1, 0}) {
        SCOPED_TRACE(within);
        PreCalChartValues v = values(kSRGB, mix(kSRGB, 1, 1, 1), mix(kSRGB, 1, 1, 1), within);
        const QImage image = paint(v);
        // The corners are the same in both states: the second pixel is added inwards, so the band
        // keeps its outer size.
        for (QPoint corner : {QPoint(1, 68), QPoint(229, 68), QPoint(1, 75), QPoint(229, 75)})
            EXPECT_EQ(image.pixelColor(corner), kGrey) << corner.x() << ", " << corner.y();
        EXPECT_FALSE(drawn(image, 0, 70));
        EXPECT_FALSE(drawn(image, 5, 67));
        EXPECT_FALSE(drawn(image, 5, 76));
        EXPECT_EQ(image.pixelColor(5, 69) == kGrey, within == 1) << "the second row of the top edge";
        EXPECT_EQ(image.pixelColor(2, 71) == kGrey, within == 1) << "the second column of the left edge";
        EXPECT_FALSE(drawn(image, 3, 71));
    }
}

TEST(PreCalChart, ARepaintWithoutNewValuesChangesNothing)
{
    PreCalChartValues v = values(kWide, mix(kWide, 0.7, 0.5, 0.45), mix(kWide, 1, 1, 1), 0);
    const QImage first = paint(v);
    const XYZ red = v.mScaledRed;
    // The second paint starts from the primaries as the first one left them. Scaling them again
    // must give the same result, or the bars would drift with each repaint.
    const QImage second = paint(v);
    EXPECT_EQ(first, second);
    EXPECT_NEAR(v.mScaledRed.X, red.X, 1e-9 * std::abs(red.X));
    EXPECT_NEAR(v.mScaledRed.Z, red.Z, 1e-9);
}

TEST(PreCalChart, PrimariesThatGiveNoFiniteRatiosDrawNoBars)
{
    // The identity primaries: their rows begin with 0, so the solve is not finite.
    const Primaries identity{"identity", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    PreCalChartValues v = values(identity, {0.4, 0.3, 0.3}, {1, 1, 1}, 0);
    PreCalChartRatios ratios;
    const QImage image = paint(v, &ratios);
    EXPECT_FALSE(ratios.finite);
    for (int left : kLefts)
        EXPECT_EQ(topRow(image, left), kH) << left;
    EXPECT_EQ(image.pixelColor(1, 68), kGrey) << "the band is still drawn";
}

TEST(PreCalSolve, EliminatesWithoutPivotingAndLeavesTheRowsReduced)
{
    // Subtracting the first row leaves b as 1, 2, 8 and c as 3, 8, 30; c divided by 3, less b,
    // leaves 2/3 and 2. So u[2] = 3, u[1] = 8 - 2 * 3 = 2 and u[0] = 6 - 2 - 3 = 1. Entries left
    // of the diagonal are not cleared, hence b[0] = 1 and c[1] = 3. The caller's rows are
    // overwritten.
    std::array<double, 4> a{1, 1, 1, 6}, b{1, 2, 3, 14}, c{1, 4, 9, 36};
    std::array<double, 3> u{};
    PreCalDialog::Solve3x3(a, b, c, u);
    EXPECT_NEAR(u[0], 1, 1e-12);
    EXPECT_NEAR(u[1], 2, 1e-12);
    EXPECT_NEAR(u[2], 3, 1e-12);
    EXPECT_EQ(a, (std::array<double, 4>{1, 1, 1, 6}));
    EXPECT_EQ(b, (std::array<double, 4>{1, 1, 2, 8}));
    EXPECT_DOUBLE_EQ(c[0], 1);
    EXPECT_DOUBLE_EQ(c[1], 3);
    EXPECT_DOUBLE_EQ(c[2], 2.0 / 3);
    EXPECT_DOUBLE_EQ(c[3], 2);

    // The answer would be 4, 5, 6, but no rows are swapped, so a caller has to check that the
    // result is finite before using it.
    std::array<double, 4> i{1, 0, 0, 4}, j{0, 1, 0, 5}, k{0, 0, 1, 6};
    PreCalDialog::Solve3x3(i, j, k, u);
    EXPECT_FALSE(std::isfinite(u[0]) && std::isfinite(u[1]) && std::isfinite(u[2]))
        << "rows beginning with 0 are divided by it";
}

void expectNear(const XYZ& a, const XYZ& b, double tolerance)
{
    EXPECT_NEAR(a.X, b.X, tolerance);
    EXPECT_NEAR(a.Y, b.Y, tolerance);
    EXPECT_NEAR(a.Z, b.Z, tolerance);
}

TEST(PreCalScaling, TheIdentitiesOfScalingToAWhite)
{
    const XYZ white = mix(kSRGB, 0.9, 0.7, 0.8), doubled{white.X * 2, white.Y * 2, white.Z * 2};
    const XYZ target = mix(kSRGB, 1, 1, 1), other = mix(kSRGB, 0.5, 0.8, 0.6);

    // Both methods change the primaries in place so that they sum to the given white. The result
    // depends on the primaries' chromaticities and that white, not on how they were scaled before;
    // each check below follows from this.
    XYZ r = kSRGB.red, g = kSRGB.green, b = kSRGB.blue;
    PreCalDialog::PreconditionPhosphors(r, g, b, white);
    expectNear({r.X + g.X + b.X, r.Y + g.Y + b.Y, r.Z + g.Z + b.Z}, white, 1e-9);
    const XYZ once = r;
    PreCalDialog::ScalePhosphors(r, g, b, white);
    expectNear(r, once, 1e-9);  // twice to one white: as once

    XYZ r2 = kSRGB.red, g2 = kSRGB.green, b2 = kSRGB.blue;
    PreCalDialog::ScalePhosphors(r2, g2, b2, doubled);
    expectNear(r2, {once.X * 2, once.Y * 2, once.Z * 2}, 1e-9);  // a doubled white: doubled primaries

    XYZ r3 = kSRGB.red, g3 = kSRGB.green, b3 = kSRGB.blue, r4 = r3, g4 = g3, b4 = b3;
    PreCalDialog::PreconditionPhosphors(r3, g3, b3, other);
    PreCalDialog::ScalePhosphors(r3, g3, b3, target);
    PreCalDialog::ScalePhosphors(r4, g4, b4, target);
    expectNear(r3, r4, 1e-9);  // current then target: as the target at once
    expectNear(g3, g4, 1e-9);
    expectNear(b3, b4, 1e-9);
}

}  // namespace
