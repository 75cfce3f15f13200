// The patch window's pictures, grabbed offscreen and compared pixel by pixel with the rules
// over mode, window size and colour; its properties after a close; the settle wait after
// the repaint, never inside a paint.
#include "common/texts/Qorvel_Strings1.h"
#include "tests/common/ui/PixelProbes.h"
#include "tests/zentyrcalqorvel/windows/measuring/TestWindowsWorld.h"

#include <QPaintEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zentyr::qorvel {
namespace {

using test::filled;

// The alpha byte is set because pixels are compared as whole QRgb values, and qRgb also yields an
// alpha of 255.
constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
// The first size divides evenly by three, into cells of 640 by 360. The second does not: 2560 / 3
// is 853 and 1600 / 3 is 533, each with one pixel left over, which shows where the grid is
// anchored.
constexpr QRect kScreen1(0, 0, 1920, 1080), kScreen2(1920, 0, 2560, 1600);

// Each test gets a fresh world and its own test windows. The windows are built over the world's
// services, so the world is declared first and outlives them.
class PatchWindowTest : public testing::Test {
protected:
    // The display is set before the window is asked for, because the patch takes its place when it
    // opens. Tests that change display close the patch first.
    qorvel::wndPatch& patchOn(uint32_t display)
    {
        world.display = display;
        return windows.patch();
    }

    test::TestWindowsWorld world;
    AnalysisTestWindows windows{world.services};
};

// Number 6 paints patchcolor and the other numbers tried paint patchcolorNS. The two colours
// differ, so a mix-up shows at once.
TEST_F(PatchWindowTest, PatchModeShowsTheColourOfTheRunningTest)
{
    const PatchColour accuracy{1, 0, 0}, others{0, 0, 1};
    const struct {
        const char* name;
        int currentthread;
        QRgb shown;
    } cases[] = {
        {"colour accuracy", 6, 0xFFFF0000}, {"before any test", 0, 0xFF0000FF}, {"tone response", 3, 0xFF0000FF}};
    wndPatch& patch = patchOn(1);
    ASSERT_EQ(patch.geometry(), kScreen1);
    patch.patchcolor = accuracy;
    patch.patchcolorNS = others;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Only the number changes between grabs of the same window, so the colour has to be chosen
        // at paint time and not when the window opens.
        world.globals.currentthread = row.currentthread;
        EXPECT_TRUE(filled(test::grabbed(patch), QRect(QPoint(), patch.size()), row.shown));
    }
}

// 0.125 * 255 is 31.875, which rounds to 32 where truncation would give 31. Values outside 0 to 1
// end at the nearest limit, and a NaN, which no comparison would catch as too low or too high,
// must give 0.
TEST_F(PatchWindowTest, AComponentBecomesTheNearestCode)
{
    wndPatch& patch = patchOn(1);
    patch.patchcolorNS = {0.125, 0.125, 0.125};
    EXPECT_EQ(QColor(test::grabbed(patch).pixel(960, 540)), QColor(32, 32, 32));
    EXPECT_EQ(wndPatch::deviceCode(-0.2), 0);
    EXPECT_EQ(wndPatch::deviceCode(1.7), 255);
    EXPECT_EQ(wndPatch::deviceCode(std::nan("")), 0);
}

// Cell (column, row from the top) of a grid anchored at the bottom left.
QRect gridCell(QSize window, int column, int row)
{
    // Integer division drops the remainder, and counting rows up from the bottom leaves it at the
    // top. At 2560 by 1600 row 0 starts at y = 1600 - 3 * 533 = 1, row 2 at 1067, and column 2 at
    // x = 1706.
    const int cw = window.width() / 3, ch = window.height() / 3;
    return {column * cw, window.height() - (3 - row) * ch, cw, ch};
}

// The contrast is white up to and including a red of 0.5 and black above it. The third case has a
// bright green of 0.9 but a red of 0.1, and still expects white, so overall brightness plays no
// part.
TEST_F(PatchWindowTest, CheckerboardTakesItsContrastFromTheRedComponent)
{
    const struct {
        const char* name;
        uint32_t display;
        QSize size;
        PatchColour colour;
        // The patch codes are the components times 255 with halves rounded up: 0.5 gives 127.5 and
        // so 128, 0.1 gives 25.5 and so 26, 0.3 gives 76.5 and so 77.
        QRgb patch, contrast;
    } cases[] = {
        {"red at 0.5, contrast white", 1, {1920, 1080}, {0.5, 0.2, 0.2}, qRgb(128, 51, 51), kWhite},
        {"red at 0.51, contrast black", 1, {1920, 1080}, {0.51, 0.2, 0.2}, qRgb(130, 51, 51), kBlack},
        {"cut cells on the wide display", 2, {2560, 1600}, {0.1, 0.9, 0.3}, qRgb(26, 230, 77), kWhite},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        wndPatch& patch = patchOn(row.display);
        ASSERT_EQ(patch.size(), row.size);
        patch.patchcolorNS = row.colour;
        patch.checkboard = true;
        const QImage image = test::grabbed(patch);
        // An even sum of row and column takes the patch colour, which covers the four corners and
        // the centre; the four cells between them take the contrast.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_TRUE(filled(image, gridCell(row.size, c, r), (r + c) % 2 == 0 ? row.patch : row.contrast))
                    << "cell " << c << ", " << r;
        // The pixels left over by the division belong to no cell and stay black. On the wide
        // display they are the column x = 2559 and the row y = 0; on the other display both strips
        // are empty.
        const int cw = row.size.width() / 3, ch = row.size.height() / 3;
        EXPECT_TRUE(filled(image, {3 * cw, 0, row.size.width() - 3 * cw, row.size.height()}, kBlack)) << "right strip";
        EXPECT_TRUE(filled(image, {0, 0, row.size.width(), row.size.height() - 3 * ch}, kBlack)) << "top strip";
        // The next row needs a window with default flags on its own display, which only a newly
        // opened one gives.
        windows.closePatch();
    }
}

// Cells are numbered from 0 along the rows, starting at the top left, so 2 is the top right, 4 the
// centre and 6 the bottom left. The two-point rectangles include both corners: 640 to 1279 is 640
// pixels.
TEST_F(PatchWindowTest, UniformityLightsOneCellOnBlack)
{
    const struct {
        const char* name;
        uint32_t display;
        int cell;
        QRect lit;
    } cases[] = {
        {"centre", 1, 4, QRect(QPoint(640, 360), QPoint(1279, 719))},
        {"top left", 1, 0, QRect(QPoint(0, 0), QPoint(639, 359))},
        {"top right on the wide display", 2, 2, QRect(1706, 1, 853, 533)},
        {"bottom left on the wide display", 2, 6, QRect(0, 1067, 853, 533)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        wndPatch& patch = patchOn(row.display);
        patch.patchcolorNS = {1, 1, 1};
        patch.patchnumber = row.cell;
        patch.uniformity = true;
        const QImage image = test::grabbed(patch);
        EXPECT_TRUE(filled(image, row.lit, kWhite));
        // The fill check alone would miss light elsewhere. Matching the count of white pixels to
        // the cell's area, 853 * 533 on the wide display, shows that nothing outside the cell is
        // white.
        EXPECT_EQ(test::pixelsOf(image, kWhite), row.lit.width() * row.lit.height());
        windows.closePatch();
    }
    wndPatch& wide = patchOn(2);
    wide.patchcolorNS = {1, 1, 1};
    // These are the cells that touch the top row or the right column, where a cell stretched to
    // the window's edge would light the leftover strip.
    for (const int cell : {0, 1, 2, 5, 8}) {
        wide.patchnumber = cell;
        wide.uniformity = true;
        const QImage image = test::grabbed(wide);
        EXPECT_TRUE(filled(image, {2559, 0, 1, 1600}, kBlack)) << "cell " << cell;
        EXPECT_TRUE(filled(image, {0, 0, 2560, 1}, kBlack)) << "cell " << cell;
    }
}

// A line count of 0 leaves no cell size to compute, as an integer division by zero is undefined.
// The white colour and the non-zero luminances are there so that anything drawn would stand out
// from the black.
TEST_F(PatchWindowTest, AGridOfNoLinesPaintsBlackInBothGridModes)
{
    wndPatch& patch = patchOn(1);
    patch.patchcolorNS = {1, 1, 1};
    patch.measuredluminance.fill(100);
    patch.patchline = 0;
    for (const bool results : {false, true}) {
        SCOPED_TRACE(results ? "results" : "uniformity");
        patch.uniformity = !results;
        patch.showuniformityresult = results;
        const QImage image = test::grabbed(patch);
        EXPECT_TRUE(filled(image, QRect(QPoint(), patch.size()), kBlack));
    }
}

// All three flags start on and are cleared one at a time, which shows the order: checkerboard,
// then uniformity, then results. The sampled points are ones where the competing modes differ; the
// centre, for example, is white in the checkerboard but black when only cell 0 is lit.
TEST_F(PatchWindowTest, TheFlagsWinInTheirOrder)
{
    wndPatch& patch = patchOn(1);
    patch.patchcolorNS = {1, 1, 1};
    patch.patchnumber = 0;
    patch.checkboard = patch.uniformity = patch.showuniformityresult = true;
    const QImage checkerboard = test::grabbed(patch);
    EXPECT_EQ(checkerboard.pixel(960, 540), kWhite) << "the centre cell in the patch colour";
    EXPECT_EQ(checkerboard.pixel(960, 100), kBlack) << "black contrast of a red component at 1";
    patch.checkboard = false;
    const QImage uniformity = test::grabbed(patch);
    EXPECT_EQ(uniformity.pixel(100, 100), kWhite) << "cell 0 lit";
    EXPECT_EQ(uniformity.pixel(960, 540), kBlack);
    patch.uniformity = false;
    // The point lies in cell 0 but well away from its centred text, so it shows the background.
    EXPECT_EQ(test::grabbed(patch).pixel(100, 100), kBlack) << "the results on black over the white patch";
}

// The rows of the cell that hold white, as bands of consecutive rows.
std::vector<std::pair<int, int>> textBands(const QImage& image, const QRect& cell)
{
    // A row counts as text once one pixel is brighter than mid-grey, which ignores the faint edges
    // of smoothed glyphs. Each band holds its first and last row, both included.
    std::vector<std::pair<int, int>> bands;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        bool white = false;
        for (int x = cell.left(); x <= cell.right() && !white; ++x)
            white = qGray(image.pixel(x, y)) > 128;
        if (!white)
            continue;
        // A row directly below the last band extends it, and any gap starts a new one: rows 10,
        // 11, 12 and 20 give 10 to 12 and 20 to 20. A line of text is therefore one band only
        // while no blank row runs through all of it.
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.push_back({y, y});
    }
    return bands;
}

// The wording is checked first through resultLines, then the layout from the pixels, so a failure
// tells whether the text or its placement is wrong.
TEST_F(PatchWindowTest, ResultModeCentresThreeLinesInEveryCell)
{
    wndPatch& patch = patchOn(1);
    patch.showuniformityresult = true;
    // The luminance is shown without decimals, 123.4 as 123, and the difference with one, -2.44 as
    // -2.4.
    patch.measuredluminance[4] = 123.4;
    patch.differencepercentage[4] = -2.44;
    patch.IREpercentage = 66;
    namespace Qorvel_Strings1 = texts::Qorvel_Strings1;
    EXPECT_EQ(patch.resultLines(4),
              QStringList({Qorvel_Strings1::kMeasuredValue() + " 123",
                           Qorvel_Strings1::kDifferencePercentage() + " -2.4%", Qorvel_Strings1::kIRE() + " 66%"}));
    EXPECT_EQ(patch.resultLines(0).at(0), Qorvel_Strings1::kMeasuredValue() + " 0");
    // A centre cell that read no light leaves the differences without a number.
    for (const double notFinite :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        // The dash replaces the number and its percent sign alike. Cell 2 keeps the last of these
        // values, but the grab below looks only at cells 4 and 0.
        patch.differencepercentage[2] = notFinite;
        EXPECT_EQ(patch.resultLines(2).at(1), Qorvel_Strings1::kDifferencePercentage() + QString::fromUtf8(" \u2014"));
    }
    const QImage image = test::grabbed(patch);
    for (const QRect cell : {QRect(640, 360, 640, 360), QRect(0, 0, 640, 360)}) {
        const auto bands = textBands(image, cell);
        ASSERT_EQ(bands.size(), 3u) << "three lines in the cell at " << cell.x() << ", " << cell.y();
        // The two terms are the blank rows above the first line and below the last. Both edges of
        // a QRect are inclusive, so the gaps are counted alike.
        EXPECT_NEAR((bands.front().first - cell.top()) - (cell.bottom() - bands.back().second), 0, 12)
            << "the block is centred up and down, give or take the font's leading";
        for (const auto& [top, bottom] : bands) {
            // The limits start at the opposite edges so that the first bright pixel sets both. A
            // band holds at least one such pixel, so neither keeps its starting value.
            int left = cell.right(), right = cell.left();
            for (int y = top; y <= bottom; ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    if (qGray(image.pixel(x, y)) > 128) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            // Each line is measured by itself, so lines of different lengths must each be centred
            // rather than share a left edge.
            EXPECT_NEAR(left - cell.left(), cell.right() - right, 3) << "line at " << top;
        }
    }
}

TEST_F(PatchWindowTest, AClosedWindowComesBackWithTheDefaultsOnTheDisplayUnderTest)
{
    {
        wndPatch& patch = patchOn(1);
        patch.patchcolor = {1, 1, 1};
        patch.checkboard = patch.uniformity = patch.showuniformityresult = true;
        patch.patchline = 4;
        patch.measuredluminance.fill(7);
        patch.differencepercentage.fill(7);
        // The reference from patchOn must not be used after this call, which is why it lives in
        // its own block.
        windows.closePatch();
        EXPECT_EQ(windows.openPatch(), nullptr);
    }
    // Opening on the other display shows that the place comes from the display now under test and
    // not from where the closed window was.
    wndPatch& fresh = patchOn(2);
    EXPECT_EQ(fresh.geometry(), kScreen2);
    EXPECT_TRUE(fresh.isVisible());
    EXPECT_TRUE(fresh.isFullScreen());
    EXPECT_FALSE(fresh.checkboard || fresh.uniformity || fresh.showuniformityresult);
    EXPECT_EQ(fresh.patchline, 3);
    EXPECT_EQ(fresh.measuredluminance, (std::array<double, 9>{}));
    EXPECT_EQ(fresh.differencepercentage, (std::array<double, 9>{}));
    EXPECT_EQ(fresh.patchcolor, PatchColour{});
    EXPECT_EQ(fresh.windowTitle(), texts::Qorvel_Strings1::kAppTitle());
    EXPECT_EQ(windows.patchGeometry(), kScreen2);
}

// The world counts how often the colour space is asked for. Two questions are spent by the time
// the window is open, and a refresh and a forced repaint must add none.
TEST_F(PatchWindowTest, TheColourSpaceIsTakenOnOpeningNeverWhilePainting)
{
    wndPatch& patch = patchOn(1);
    EXPECT_EQ(world.colourSpaceQuestions, 2) << "construction and opening";
    EXPECT_TRUE(patch.m_colorspace.has_value());
    patch.checkboard = true;
    patch.Refresh();
    patch.repaint();
    EXPECT_EQ(world.colourSpaceQuestions, 2);
}

// The setters run before the test first asks for the window, so their values must be in the one it
// then receives. One colour fills both patch colours, whichever of them the running test's number
// selects.
TEST_F(PatchWindowTest, TheTestWindowsSetBothColoursAndTheResults)
{
    windows.setPatchColour({0.2, 0.4, 0.6});
    windows.setPatchModes(false, true, false);
    windows.setPatchNumber(7);
    UniformityResults results;
    results.measuredLuminance[3] = 88;
    results.differencePercentage[3] = -1.5;
    results.irePercentage = 83;
    windows.setUniformityResults(results);
    wndPatch& patch = windows.patch();
    EXPECT_EQ(patch.patchcolor, (PatchColour{0.2, 0.4, 0.6}));
    EXPECT_EQ(patch.patchcolorNS, (PatchColour{0.2, 0.4, 0.6}));
    EXPECT_TRUE(patch.uniformity);
    EXPECT_EQ(patch.patchnumber, 7);
    EXPECT_EQ(patch.measuredluminance, results.measuredLuminance);
    EXPECT_EQ(patch.differencepercentage, results.differencePercentage);
    EXPECT_EQ(patch.IREpercentage, 83);
    // Hiding keeps the same window, so the reference stays valid and showing brings it back; only
    // closing ends it.
    windows.hidePatch();
    EXPECT_FALSE(patch.isVisible());
    windows.showPatch();
    EXPECT_TRUE(patch.isVisible());
    windows.closePatch();
    windows.hidePatch();
    EXPECT_EQ(windows.openPatch(), nullptr) << "hiding makes no window";
}

// A patch window that counts the paints running at once and, while it paints the first
// time, posts a request that redraws it again, as a test's request hook would.
class HookedPatch : public wndPatch {
public:
    using wndPatch::wndPatch;
    // depth is the number of paints running now and deepest the highest it has reached; a value of
    // 2 would mean a paint started inside another.
    int depth = 0, deepest = 0, paints = 0;
    bool posted = false, requestRan = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        deepest = std::max(deepest, ++depth);
        ++paints;
        if (!posted) {
            // Set before the request can run, since the request's own Refresh paints again and
            // would otherwise post another request each time.
            posted = true;
            // A zero timer fires only when events are next processed. If the painting itself
            // waited and processed events, the request would repaint while depth is still 1, and
            // deepest would become 2.
            QTimer::singleShot(0, this, [this] {
                requestRan = true;
                Refresh();
            });
        }
        wndPatch::paintEvent(event);
        --depth;
    }
};

TEST_F(PatchWindowTest, TheSettleWaitRunsAfterThePaintNotInsideIt)
{
    world.display = 1;
    // Built directly over the services, because the test windows would make a plain wndPatch
    // without the counters.
    auto* patch = new HookedPatch(world.services);
    const std::unique_ptr<HookedPatch> owned(patch);
    patch->posted = true;  // its first paints post nothing
    QCoreApplication::processEvents();
    for (const bool checkerboard : {true, false}) {
        SCOPED_TRACE(checkerboard ? "checkerboard" : "uniformity");
        // Clearing posted arms the hook again, so the first paint of this Refresh posts one
        // request.
        patch->posted = patch->requestRan = false;
        patch->deepest = 0;
        patch->checkboard = checkerboard;
        patch->uniformity = !checkerboard;
        world.clock->waits.clear();
        patch->Refresh();
        EXPECT_TRUE(patch->requestRan) << "the request ran in the wait, before Refresh returned";
        EXPECT_EQ(patch->deepest, 1) << "no paint inside another";
        // Five ticks of a sixtieth of a second are about 83.3 ms. The cast to the clock's own
        // duration cuts off the fraction, which the exact comparison below depends on.
        const auto fiveTicks =
            std::chrono::duration_cast<system::Clock::Duration>(std::chrono::duration<double>(5 / 60.0));
        // Two Refresh calls run, the one above and the one the request makes, and each accounts
        // for one wait.
        EXPECT_EQ(world.clock->waits, (std::vector<system::Clock::Duration>{fiveTicks, fiveTicks}))
            << "one wait after each synchronous repaint";
    }
    // With both flags off the window is in patch mode. The hook is kept quiet as well, so that a
    // single Refresh is all that could add a wait.
    patch->checkboard = patch->uniformity = false;
    world.clock->waits.clear();
    patch->posted = true;
    patch->Refresh();
    EXPECT_TRUE(world.clock->waits.empty()) << "patch mode does not wait";
}

}  // namespace
}  // namespace zentyr::qorvel
