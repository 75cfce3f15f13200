// The bar gauge by pixel probes of offscreen renders: the calibration window's example, then
// its edge cases.
#include "common/ui/CBarDisplay.h"
#include "common/ui/HackWindow.h"
#include "common/ui/MeasurementKinds.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/common/ui/PixelProbes.h"

#include <QImage>

#include <cmath>
#include <functional>
#include <limits>

namespace zentyr::ui {
namespace {

using test::filled;
using test::kUnpainted;
// Renders the gauge offscreen over magenta and compares rectangles and single pixels with exact
// colours, so a shift by one pixel fails. Gauge prepares one known state, a quarter full with the
// target in the middle; the edge cases start from that state, change a setting or the size, render
// and probe. Two tests leave the painting aside: one builds the gauge through a window layout to
// see what its Open event resets, the other calls the percentage function directly.
constexpr QRgb kBack = 0xFF5B5B5B, kBorder = 0xFF7D7D7D, kGreen = 0xFF00BB00;
// The ring colours run from the from-colour to the to-colour in four equal steps, cut to whole
// numbers: red goes from 173 to 255, 20.5 a step, giving 173, 193, 214, 234, 255.
constexpr QRgb kRings[] = {0xFFADDBDE, 0xFFC1E4E6, 0xFFD6EDEE, 0xFFEAF6F6, 0xFFFFFFFF};

// The calibration window's gauge: opened, its colours, a white-luminance range around 120.
struct Gauge {
    explicit Gauge(int width = 225, int height = 25)
    {
        bar.resize(width, height);
        // Open must come first: it resets the range, the bar colours and the value. SetValue must
        // come last, because a value is held to the range in force when it is set; before SetMax,
        // 105 would be cut to the maximum of 1.
        bar.Event_Open();
        bar.SetBarColor(0xADDBDE, 0xFFFFFF);
        bar.SetTgt(120);
        bar.SetMin(90);
        bar.SetMax(150);
        bar.SetValue(105);
    }
    QImage render() { return test::renderedOverMagenta(bar); }
    CBarDisplay bar;
};

bool anyPixel(const QImage& image, QRgb colour) { return test::pixelsOf(image, colour) > 0; }

TEST(CBarDisplay, DrawsTheCalibrationWindowsExample)
{
    Gauge gauge;
    const QImage image = gauge.render();
    EXPECT_TRUE(filled(image, {0, 0, 96, 6}, kBack));
    // The outline at (0, 6), 225 x 12.
    EXPECT_TRUE(filled(image, {0, 6, 225, 1}, kBorder));
    EXPECT_TRUE(filled(image, {0, 17, 225, 1}, kBorder));
    EXPECT_TRUE(filled(image, {0, 6, 1, 12}, kBorder));
    EXPECT_TRUE(filled(image, {224, 6, 1, 12}, kBorder));
    // The bar at (1, 7), 55 x 10, ring i at (i, 6 + i) of 55 - 2(i - 1) x 12 - 2i.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // Each ring lies one pixel inside the one before. Ring 1 is (1, 7) with 55 x 10, where 55
        // is 25 % of the 223 pixels inside the outline, cut from 55.75; ring 5 is (5, 11) with 47
        // x 2 and closes the middle.
        const QRect ring(i, 6 + i, 55 - 2 * (i - 1), 12 - 2 * i);
        EXPECT_TRUE(filled(image, {ring.left(), ring.top(), ring.width(), 1}, kRings[i - 1]));
        EXPECT_TRUE(filled(image, {ring.left(), ring.top(), 1, ring.height()}, kRings[i - 1]));
        EXPECT_TRUE(filled(image, {ring.right(), ring.top(), 1, ring.height()}, kRings[i - 1]));
    }
    EXPECT_TRUE(filled(image, {56, 7, 168, 10}, kBack));
    // The target blocks: 30 x 6 above, 30 x 10 below (cut off at the bottom edge).
    EXPECT_TRUE(filled(image, {96, 0, 30, 6}, kGreen));
    EXPECT_TRUE(filled(image, {96, 18, 30, 7}, kGreen));
    EXPECT_TRUE(filled(image, {95, 0, 1, 6}, kBack));
    EXPECT_TRUE(filled(image, {126, 0, 1, 6}, kBack));
}

// A window whose layout gives the gauge other values and listens for its Open.
class GaugeWindow : public HackWindow {
public:
    explicit GaugeWindow(const DialogContext& context);
    void gaugeOpened() { heard = true; }
    bool heard = false;
};

constexpr builder::Property kGaugeLayout[] = {
    {"backColor", 0x000000}, {"mMinVal", 5.0}, {"mMaxVal", 9.0}, {"mFromColor", 0x123456}, {"mHasTickMarks", false}};
constexpr builder::ControlSpec kGaugeControls[] = {
    builder::control("m_BarDisplay", "CBarDisplay", {10, 10, 225, 25}).with(kGaugeLayout)};
constexpr builder::Binding<GaugeWindow> kGaugeBindings[] = {
    builder::on("m_BarDisplay", builder::Event::Open, &GaugeWindow::gaugeOpened)};

GaugeWindow::GaugeWindow(const DialogContext& context) : HackWindow(context)
{
    buildFrom(*this, builder::window(300, 100), {kGaugeControls}, kGaugeBindings);
}

TEST(CBarDisplay, OpenResetsAllButTheFrameColoursAndTheWindowHearsOfNeitherEvent)
{
    test::DialogWorld world;
    // DialogWorld registers just the plain and the shared kinds; the gauge's kind has to be there
    // before the window's constructor builds its controls.
    registerMeasurementKinds(world.kinds, nullptr, nullptr);
    GaugeWindow window(world.context);
    auto* gauge = window.findChild<CBarDisplay*>("m_BarDisplay");
    ASSERT_TRUE(gauge);
    // The layout binds Open to the window, yet the reset values below prove that Open ran without
    // the window being told.
    EXPECT_FALSE(window.heard);
    EXPECT_EQ(gauge->backColor, 0x000000);
    EXPECT_EQ(gauge->borderColor, 0x7D7D7D);
    EXPECT_EQ(gauge->mMinVal, 0.0);
    EXPECT_EQ(gauge->mMaxVal, 1.0);
    EXPECT_EQ(gauge->mTgtVal, 0.3);
    EXPECT_EQ(gauge->mCurVal, 0.0);
    EXPECT_EQ(gauge->mFromColor, 0x000080);
    EXPECT_EQ(gauge->mToColor, 0x6060FF);
    EXPECT_TRUE(gauge->mHasTickMarks);
}

TEST(CBarDisplay, PercentRoundsHalvesUp)
{
    struct Case {
        double value;
        int64_t percent;
    };
    // 125 of 1000 is 12.5 % and goes up to 13, where rounding to the even neighbour would give 12.
    // 124.9 is 12.49 % and stays at 12, which rules out rounding to a tenth first.
    for (const Case& c : {Case{125, 13}, Case{115, 12}, Case{124, 12}, Case{124.9, 12}, Case{0, 0}, Case{1000, 100}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(gaugePercent(c.value, 0, 1000), c.percent);
    }
    EXPECT_FALSE(gaugePercent(5, 3, 3));
    EXPECT_FALSE(gaugePercent(std::numeric_limits<double>::quiet_NaN(), 0, 1));
    // Dividing alone would give (-11 - 9) / (-11 - 9) = 100 %, so the refusal has to come from
    // comparing the limits.
    EXPECT_FALSE(gaugePercent(-11, 9, -11)) << "an inverted range draws no bar";
}

// setUp works on a gauge that already holds the example's settings, so a case names just what it
// changes; check gets the finished image.
struct EdgeCase {
    const char* name;
    QSize size;
    std::function<void(CBarDisplay&)> setUp;
    std::function<void(const QImage&)> check;
};

TEST(CBarDisplay, EdgeCases)
{
    const EdgeCase cases[] = {
        {"a value below the range is raised to the minimum: no bar",
         {225, 25},
         [](CBarDisplay& g) { g.SetValue(50); },
         [](const QImage& image) {
             EXPECT_TRUE(filled(image, {1, 7, 223, 10}, kBack));
         }},
        {"a value above the range is lowered to the maximum: the full inside",
         {225, 25},
         [](CBarDisplay& g) { g.SetValue(200); },
         [](const QImage& image) {
             EXPECT_TRUE(filled(image, {1, 7, 223, 1}, kRings[0]));
             EXPECT_TRUE(filled(image, {224, 7, 1, 10}, kBorder));
         }},
        {"a range changed under a stored value draws past the track",
         {225, 25},
         [](CBarDisplay& g) {
             // The order matters: the stored 150 is not lowered again when the maximum drops to
             // 120, so the bar is (150 - 90) / (120 - 90) = 200 % long.
             g.SetValue(150);
             g.SetMax(120);
         },
         [](const QImage& image) {
             EXPECT_TRUE(filled(image, {5, 11, 220, 2}, kRings[4]));
         }},
        {"taller than wide paints nothing",
         {20, 30},
         [](CBarDisplay&) {},
         [](const QImage& image) { EXPECT_TRUE(filled(image, image.rect(), kUnpainted)); }},
        {"a square control draws the gauge",
         {30, 30},
         [](CBarDisplay&) {},
         [](const QImage& image) { EXPECT_EQ(image.pixel(0, 0), kBack); }},
        {"an odd height: background on every row, the rest on the even height",
         {225, 25},
         [](CBarDisplay&) {},
         [](const QImage& image) {
             // The outline is placed as for 24 rows, so its lower edge stays in row 17, while the
             // background still reaches the last row.
             EXPECT_TRUE(filled(image, {0, 24, 96, 1}, kBack));
             EXPECT_TRUE(filled(image, {0, 17, 225, 1}, kBorder));
         }},
        {"an even height of 24 draws the same gauge",
         {225, 24},
         [](CBarDisplay&) {},
         [](const QImage& image) {
             EXPECT_TRUE(filled(image, {0, 17, 225, 1}, kBorder));
             EXPECT_TRUE(filled(image, {96, 18, 30, 6}, kGreen));
         }},
        {"no tick marks: no target blocks",
         {225, 25},
         [](CBarDisplay& g) { g.SetHasTickMarks(false); },
         [](const QImage& image) { EXPECT_FALSE(anyPixel(image, kGreen)); }},
        {"a target far above the range lies outside the control",
         {225, 25},
         [](CBarDisplay& g) { g.SetTgt(200); },
         [](const QImage& image) { EXPECT_FALSE(anyPixel(image, kGreen)); }},
        {"a target at the minimum is cut off at the left edge",
         {225, 25},
         [](CBarDisplay& g) { g.SetTgt(90); },
         [](const QImage& image) {
             // At 0 % the 30 pixel block starts at -16, just as at 50 % it starts at 112 - 16 =
             // 96; columns 0 to 13 remain visible.
             EXPECT_TRUE(filled(image, {0, 0, 14, 6}, kGreen));
             EXPECT_EQ(image.pixel(14, 0), kBack);
         }},
        {"4 high: outline, no ring",
         {225, 4},
         [](CBarDisplay& g) { g.SetValue(150); },
         [](const QImage& image) {
             // A quarter of the height stays free above and below the outline: of 4 rows, rows 1
             // and 2 are left, both taken by the outline, with nothing inside for a ring.
             EXPECT_TRUE(filled(image, {0, 1, 225, 2}, kBorder));
             EXPECT_FALSE(anyPixel(image, kRings[0]));
         }},
        {"5 high: outline, no ring",
         {225, 5},
         [](CBarDisplay& g) { g.SetValue(150); },
         [](const QImage& image) { EXPECT_FALSE(anyPixel(image, kRings[0])); }},
        {"6 high: one ring in the outer colour",
         {225, 6},
         [](CBarDisplay& g) { g.SetValue(150); },
         [](const QImage& image) {
             // 6 rows put the outline in rows 1 to 4 and leave rows 2 and 3 inside. A ring takes a
             // row above and one below, so a single ring fits, in the from-colour.
             EXPECT_TRUE(filled(image, {1, 2, 223, 2}, kRings[0]));
             EXPECT_FALSE(anyPixel(image, kRings[4]));
         }},
        {"9 high: one ring in the outer colour",
         {225, 9},
         [](CBarDisplay& g) { g.SetValue(150); },
         [](const QImage& image) {
             EXPECT_TRUE(filled(image, {1, 3, 223, 2}, kRings[0]));
             EXPECT_FALSE(anyPixel(image, kRings[4]));
         }},
        {"10 high: two rings, outer then inner",
         {225, 10},
         [](CBarDisplay& g) { g.SetValue(150); },
         [](const QImage& image) {
             // 10 rows leave rows 3 to 6 inside, room for two rings; their colours are the two
             // ends of the range, with no step between.
             EXPECT_TRUE(filled(image, {1, 3, 223, 1}, kRings[0]));
             EXPECT_TRUE(filled(image, {2, 4, 221, 2}, kRings[4]));
             EXPECT_TRUE(filled(image, {1, 6, 223, 1}, kRings[0]));
         }},
        {"125 per mille gives 13 %",
         {102, 25},
         [](CBarDisplay& g) {
             g.SetMin(0);
             g.SetMax(1000);
             g.SetValue(125);
         },
         [](const QImage& image) {
             // The inside is 100 pixels wide, so a percent is a pixel: 13 % covers columns 1 to
             // 13.
             EXPECT_EQ(image.pixel(13, 7), kRings[0]);
             EXPECT_EQ(image.pixel(14, 7), kBack);
         }},
        {"124 per mille gives 12 %",
         {102, 25},
         [](CBarDisplay& g) {
             g.SetMin(0);
             g.SetMax(1000);
             g.SetValue(124);
         },
         [](const QImage& image) {
             EXPECT_EQ(image.pixel(12, 7), kRings[0]);
             EXPECT_EQ(image.pixel(13, 7), kBack);
         }},
        {"maximum equal to minimum: background and outline, no bar, no blocks",
         {225, 25},
         [](CBarDisplay& g) {
             g.SetMin(100);
             g.SetMax(100);
             g.SetValue(100);
         },
         [](const QImage& image) {
             EXPECT_TRUE(filled(image, {1, 7, 223, 10}, kBack));
             EXPECT_TRUE(filled(image, {0, 6, 225, 1}, kBorder));
             EXPECT_FALSE(anyPixel(image, kGreen));
         }},
        {"a value that is not a number draws no bar but the target",
         {225, 25},
         [](CBarDisplay& g) { g.SetValue(std::numeric_limits<double>::quiet_NaN()); },
         [](const QImage& image) {
             EXPECT_TRUE(filled(image, {1, 7, 223, 10}, kBack));
             // The target does not depend on the value, so it stays at its 50 %.
             EXPECT_TRUE(filled(image, {96, 0, 30, 6}, kGreen));
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Gauge gauge(c.size.width(), c.size.height());
        c.setUp(gauge.bar);
        c.check(gauge.render());
    }
}

}  // namespace
}  // namespace zentyr::ui
