// The profile overview's chart, probed in the picture at the points ScaleXY gives, at the scale
// of the run (QT_SCALE_FACTOR 1, 1.5, 2 or 3: one run each): the plot area and the picture's
// size, the triangles, markers and coverage sentences; the primaries' reading and the chart
// coordinates.
#include "tests/zentyrcal/pages/ProfileOverviewFixture.h"

#include "common/colour/GamutCoverage.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zentyr::pages::test {
namespace {

using xy = CAL_ProfileOverview::xyColor;

// Pixels are masked with 0xFFFFFF before they are compared, so these constants carry no alpha
// byte; 0xFFFF0000 would match nothing.
constexpr QRgb kSrgbLine = 0x05FF00, kFirstLine = 0xFF0000, kSecondLine = 0x0000FF;
constexpr QRgb kChartGround = 0x1C1C1C;

// The page takes the profile list and the current name while it is entered, so enterWith sets up
// both before reach opens it. A second profile is installed but stays unselected until a test
// picks its row.
class GamutChart : public ProfileOverview {
protected:
    // The first menu on a profile, sRGB, box 1 on, box 2 off, as after a calibration.
    CAL_ProfileOverview& enterWith(const Primaries& first, const Primaries* second = nullptr)
    {
        install("First.icc", first);
        if (second)
            install("Second.icc", *second);
        overview.currentName = "First";
        return reach();
    }
    // The mean place (pixel centres) of the pixels of a colour within 12 pixels of a point.
    std::optional<QPointF> centroid(QPointF around, QRgb rgb)
    {
        // The search covers 25 by 25 pixels. Adding half a pixel gives centres, so matches in
        // columns 10 and 11 average to (10.5 + 11.5) / 2 = 11, the boundary between them.
        double x = 0, y = 0;
        int count = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                const QPoint p(int(std::floor(around.x())) + dx, int(std::floor(around.y())) + dy);
                if (chart().valid(p) && (chart().pixel(p) & 0xFFFFFF) == rgb) {
                    x += p.x() + 0.5;
                    y += p.y() + 0.5;
                    ++count;
                }
            }
        // Without a match there is nothing to divide by, so callers must test the result before
        // they use it.
        if (count == 0)
            return std::nullopt;
        return QPointF(x / count, y / count);
    }
    QPointF chartPoint(const colour::XYZColor& primary)
    {
        // ScaleXY returns its chart position in the X and Y of an XYZColor, in points at scale 1.
        // Multiplying by the scale gives picture pixels, left unrounded so that markers can be
        // measured to a fraction.
        const colour::XYZColor at = CAL_ProfileOverview::ScaleXY(CAL_ProfileOverview::XYZToxy(primary));
        return {at.X * scale(), at.Y * scale()};
    }
};

// Qt takes QT_SCALE_FACTOR when the application starts, so one process can check a single row of
// the table.
TEST_F(GamutChart, PlotAreaAndPictureFollowTheScale)
{
    struct Scale {
        double factor;
        int S, left, top;
        QSize picture;
    };
    // A factor of 1.5 still draws at the whole scale 1. The edges are listed and not multiplied
    // out, because 38 becomes 77 at scale 2, not 76, and 16 becomes 33, not 32.
    const Scale scales[] = {{1, 1, 38, 16, {404, 400}},
                            {1.5, 1, 38, 16, {404, 400}},
                            {2, 2, 77, 33, {808, 800}},
                            {3, 3, 116, 49, {1212, 1200}}};
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    const Scale* row = nullptr;
    // Comparing doubles for equality works here because 1, 1.5, 2 and 3 all have exact binary
    // forms.
    for (const Scale& s : scales)
        if (s.factor == factor)
            row = &s;
    ASSERT_NE(row, nullptr) << "an unlisted QT_SCALE_FACTOR";
    CAL_ProfileOverview& p = enterWith(kSrgbDisplay);
    EXPECT_EQ(scale(), row->S);
    EXPECT_EQ(chart().size(), row->picture);
    const QRgb ground = kChartGround, outside = 0x000000;
    const auto at = [&](int x, int y) { return chart().pixel(x, y) & 0xFFFFFF; };
    // These are the last pixels inside the plot area, hence the - 1. At scale 2 right is 77 + 654
    // - 1 = 730 and bottom is 33 + 734 - 1 = 766.
    const int right = row->left + 327 * row->S - 1, bottom = row->top + 367 * row->S - 1;
    // Pixels on both sides of an edge are read, so a plot area shifted or resized by a single
    // pixel fails.
    EXPECT_EQ(at(row->left, row->top), ground);
    EXPECT_EQ(at(row->left - 1, row->top), outside);
    EXPECT_EQ(at(row->left, row->top - 1), outside);
    EXPECT_EQ(at(right, bottom), ground);
    EXPECT_EQ(at(right + 1, bottom), outside);
    EXPECT_EQ(at(right, bottom + 1), outside);

    // The canvas paints the picture at its own size in points.
    const QPixmap shown = p.GamutIcon()->grab();
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(404, 400));
    // At 1.5 the grabbed pixmap has 606 by 600 pixels against the picture's 404 by 400, so equal
    // coordinates would name different places. The colour is compared at whole factors alone.
    if (double(row->S) == factor) {
        const QImage painted = shown.toImage();
        const QPoint probe(row->left + 10 * row->S, row->top + 10 * row->S);
        EXPECT_EQ(painted.pixel(probe) & 0xFFFFFF, at(probe.x(), probe.y()));
    }
}

TEST_F(GamutChart, SrgbDisplayAgainstSrgb)
{
    CAL_ProfileOverview& p = enterWith(kSrgbDisplay);
    // The display's primaries are those of sRGB, so both triangles share their sides and the
    // midpoints show whichever was painted last.
    EXPECT_TRUE(triangleDrawn(kSrgbDisplay, kFirstLine)) << "the display's triangle over the reference";
    EXPECT_EQ(p.PercentAdobeRGBText1()->text(), "100% of sRGB");
    EXPECT_TRUE(visibleFlag(p.PercentAdobeRGBText1()));
    EXPECT_FALSE(visibleFlag(p.PercentAdobeRGBText2()));
    // The blue marker's fill is 0x2060FF, not the line colour 0x0000FF, so the markers cannot
    // upset this check.
    EXPECT_FALSE(anyPixel(kSecondLine));
}

TEST_F(GamutChart, SixSegmentsAndThreeNudgedMarkers)
{
    CAL_ProfileOverview& p = enterWith(kWideDisplay);
    EXPECT_TRUE(triangleDrawn(kSrgbDisplay, kSrgbLine)) << "the sRGB triangle in sRGBLabel's colour";
    EXPECT_TRUE(triangleDrawn(kWideDisplay, kFirstLine));
    EXPECT_EQ(textColourOf(p.sRGBLabel()), kSrgbLine);

    // The nudge goes right and down in picture pixels and is not multiplied by the scale. For
    // green at scale 1 the corner is 39 + 327 * 0.170 / 0.8 = 108.49 and 383 - 367 * 0.797 / 0.9 =
    // 58.00, so the marker's centre is expected near (111.49, 61.00).
    struct Marker {
        const char* name;
        colour::XYZColor primary;
        QRgb fill;
        double nudge;
    } markers[] = {{"red", kWideDisplay.red, 0xFF2020, 0},
                   {"green", kWideDisplay.green, 0x20E020, 3},
                   {"blue", kWideDisplay.blue, 0x2060FF, 2}};
    for (const Marker& marker : markers) {
        SCOPED_TRACE(marker.name);
        const QPointF corner = chartPoint(marker.primary);
        const std::optional<QPointF> centre = centroid(corner, marker.fill);
        ASSERT_TRUE(centre);
        // A tolerance of 0.6 allows for rounding to whole pixels and still tells nudges of 0, 2
        // and 3 apart.
        EXPECT_NEAR(centre->x(), corner.x() + marker.nudge, 0.6);
        EXPECT_NEAR(centre->y(), corner.y() + marker.nudge, 0.6);
    }
}

TEST_F(GamutChart, CoverageOfTheSelectedSpaceForBothDisplays)
{
    CAL_ProfileOverview& p = enterWith(kWideDisplay, &kSmallDisplay);
    // A display wider than sRGB reads 100%, so the figure is the share of the space covered and
    // not a ratio of areas.
    EXPECT_EQ(p.PercentAdobeRGBText1()->text(), "100% of sRGB");
    // The row is looked up by path, which keeps the test independent of the order in which the
    // folder is listed.
    p.SecondDisplayProfilesCombo()->chooseRow(int(p.m2ndDisplayProfile.indexOf(folder + "/Second.icc")));
    EXPECT_TRUE(triangleDrawn(kSmallDisplay, kSecondLine));
    EXPECT_TRUE(visibleFlag(p.PercentAdobeRGBText2()));

    // The expected figure comes from the same library function, so the loop checks which space and
    // primaries reach the labels, not the coverage arithmetic.
    const auto percent = [](int64_t space, const Primaries& d) {
        return colour::PercentOfColorspace_xy(space, d.red, d.green, d.blue);
    };
    struct Space {
        int member;
        int64_t number;
        const char* name;
        QRgb line;
    } spaces[] = {{3, colour::kP3, "P3", 0x2B94E6},
                  {1, colour::kNTSC, "NTSC", 0xFF8040},
                  {2, colour::kAdobeRGB, "AdobeRGB", 0xAA55FF},
                  {0, colour::kSRGB, "sRGB", kSrgbLine}};
    // sRGB is on at entry and a radio button signals a change alone, so sRGB comes last to make
    // every step a real switch.
    for (const Space& space : spaces) {
        SCOPED_TRACE(space.name);
        p.GamutRadio(space.member)->setChecked(true);
        EXPECT_EQ(p.PercentAdobeRGBText1()->text(),
                  QString("%1% of %2").arg(percent(space.number, kWideDisplay)).arg(space.name));
        EXPECT_EQ(p.PercentAdobeRGBText2()->text(),
                  QString("%1% of %2").arg(percent(space.number, kSmallDisplay)).arg(space.name));
        EXPECT_TRUE(triangleDrawn(kWideDisplay, kFirstLine));
        EXPECT_TRUE(triangleDrawn(kSmallDisplay, kSecondLine));
    }
    // This keeps the comparison from passing merely because both sides read 100.
    EXPECT_LT(percent(colour::kP3, kSmallDisplay), 100);

    // Box 2 hidden counts as off.
    p.ProfileCheckBox2()->hide();
    // Hiding a box does not toggle it, so no handler redraws and the drawing is asked for
    // directly. The box itself is still ticked.
    p.FillGamut();
    EXPECT_FALSE(anyPixel(kSecondLine));
    EXPECT_FALSE(visibleFlag(p.PercentAdobeRGBText2()));
}

TEST_F(GamutChart, NoBoxOnDrawsOnlyTheReference)
{
    CAL_ProfileOverview& p = enterWith(kWideDisplay);
    const QString kept = p.PercentAdobeRGBText1()->text();
    p.ProfileCheckBox1()->setChecked(false);
    EXPECT_TRUE(triangleDrawn(kSrgbDisplay, kSrgbLine));
    EXPECT_FALSE(anyPixel(kFirstLine));
    // The green fill differs from the reference line's 0x05FF00, so the sRGB triangle does not
    // count as a marker.
    EXPECT_FALSE(anyPixel(0x20E020)) << "no markers";
    EXPECT_FALSE(visibleFlag(p.PercentAdobeRGBText1()));
    EXPECT_FALSE(visibleFlag(p.PercentAdobeRGBText2()));
    EXPECT_EQ(p.PercentAdobeRGBText1()->text(), kept);
}

TEST_F(GamutChart, NothingChangesWhileInitializing)
{
    CAL_ProfileOverview& p = enterWith(kWideDisplay);
    // An image gets a new cache key when it is replaced or changed, so an equal key means that
    // nothing was drawn.
    const qint64 picture = chart().cacheKey();
    p.mInitializing = true;
    p.ProfileCheckBox1()->setChecked(false);
    p.FillGamut();
    EXPECT_EQ(chart().cacheKey(), picture);
    EXPECT_TRUE(visibleFlag(p.PercentAdobeRGBText1())) << "not even the labels' visibility";
    p.mInitializing = false;
}

TEST(ProfilePrimaries, ChromaticityAndChartCoordinates)
{
    // x is X / (X + Y + Z) and y is Y / (X + Y + Z): (2, 1, 1) sums to 4 and gives 0.5 and 0.25.
    struct ToXy {
        colour::XYZColor colour;
        double x, y;
    } toXy[] = {{{1, 1, 1}, 1.0 / 3, 1.0 / 3}, {{2, 1, 1}, 0.5, 0.25}};
    for (const ToXy& row : toXy) {
        const xy result = CAL_ProfileOverview::XYZToxy(row.colour);
        EXPECT_DOUBLE_EQ(result.x, row.x);
        EXPECT_DOUBLE_EQ(result.y, row.y);
    }
    // Black sums to zero and the division gives NaN, which ScaleXY passes on in X and Y. Code that
    // draws from these must expect it.
    const xy black = CAL_ProfileOverview::XYZToxy({0, 0, 0});
    EXPECT_TRUE(std::isnan(black.x) && std::isnan(black.y));
    const colour::XYZColor nowhere = CAL_ProfileOverview::ScaleXY(black);
    EXPECT_TRUE(std::isnan(nowhere.X) && std::isnan(nowhere.Y));
    EXPECT_EQ(nowhere.Z, 0);

    // The chart spans x from 0 to 0.8 over 327 points and y from 0 to 0.9 over 367, with y growing
    // upwards: (0, 0) lies at the bottom left, and (0.4, 0.45) at (202.5, 199.5).
    struct ToChart {
        xy point;
        double X, Y;
    } toChart[] = {{{0, 0}, 39, 383},
                   {{0.8, 0.9}, 366, 16},
                   {{0.4, 0.45}, 39 + 327 / 2.0, 16 + 367 / 2.0},
                   {{1.0, 1.0}, 39 + 408.75, 16 - 367 / 9.0}};  // beyond the range: no clamp
    for (const ToChart& row : toChart) {
        const colour::XYZColor at = CAL_ProfileOverview::ScaleXY(row.point);
        EXPECT_NEAR(at.X, row.X, 1e-9);
        EXPECT_NEAR(at.Y, row.Y, 1e-9);
        EXPECT_EQ(at.Z, 0);
    }
}

TEST_F(ProfileOverview, GetRGBWReadsTheTagsColours)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> tag;
        bool expectZero;
        int64_t code;  // when not zero and known
        colour::XYZColor green;
    };
    // The outputs start at a value that no row's tag holds for green or for white's X, so an
    // unwritten output can be recognised.
    const colour::XYZColor untouched{9, 9, 9};
    // A result of 1 stands for malformed XML and 2 for a missing colour; -1 marks a failure whose
    // number is not pinned. A field that is no number, or is absent, reads as zero without
    // failing: "0.3;x" gives (0.3, 0, 0).
    const Case cases[] = {
        {"no tag", std::nullopt, false, -1, untouched},
        {"no W", qv02Text("<Uncorrected><R>1;2;3</R><G>4;5;6</G><B>7;8;9</B></Uncorrected>"), false, 2, untouched},
        {"not XML", qv02Text("<Uncorrected><R>1;2;3"), false, 1, untouched},
        {"a field that is no number",
         qv02Text("<U><R>1;2;3</R><G>0.3;x</G><B>7;8;9</B><W>1;1;1</W></U>"),
         true,
         0,
         {0.3, 0, 0}},
        {"at any depth",
         qv02Text("<U><a><b><R>1;2;3</R></b><G>0.5;0.25;0.125</G></a><c><B>7;8;9</B><d><W>1;1;1</W>"
                  "</d></c></U>"),
         true,
         0,
         {0.5, 0.25, 0.125}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const QString file = install(QString(row.name) + ".icc", row.tag);
        colour::XYZColor red = untouched, green = untouched, blue = untouched, white = untouched;
        const int64_t code = CAL_ProfileOverview::GetRGBW(file, red, green, blue, white);
        if (row.expectZero) {
            EXPECT_EQ(code, 0);
        } else {
            EXPECT_NE(code, 0);
        }
        if (row.code > 0) {
            EXPECT_EQ(code, row.code);
        }
        // This runs for failures too: in the row without W the tag holds a readable G of 4;5;6,
        // yet green must still be 9, so nothing is handed out before the whole read succeeds.
        EXPECT_DOUBLE_EQ(green.X, row.green.X);
        EXPECT_DOUBLE_EQ(green.Y, row.green.Y);
        EXPECT_DOUBLE_EQ(green.Z, row.green.Z);
        if (!row.expectZero) {
            EXPECT_DOUBLE_EQ(white.X, 9) << "a failed read leaves the outputs";
        }
    }
}

}  // namespace
}  // namespace zentyr::pages::test
