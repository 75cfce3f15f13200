/*
 * Checks the simulated sensor from the painted pixel up to the light it reports. The tests start a
 * simulated rig with the reference panel, show real Qt windows in known colours, and then read
 * them either with ScreenSampler, which gives the painted value at a point, or with PanelWorld,
 * which turns the pixels under the aperture into XYZ and a spectrum. Expected light comes from the
 * panel model itself, so what is tested here is the sampling, mixing and placement. Windows have
 * to be up before a reading, and a reading reflects what is shown at that moment.
 */
#include "sim/panel/ScreenSampler.h"
#include "sim/panel/PanelWorld.h"

#include "platform/display/ScreenPixels.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "tests/support/RigTools.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "tests/support/XvfbSession.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

using namespace zentyr::sim;
using namespace zentyr::display;

namespace {

// A full-screen patch window of one colour, with another colour in its top-left corner.
class PatchWindow : public QWidget {
public:
    // The window shows itself, so a test only has to keep the object alive for as long as it
    // measures.
    PatchWindow(QColor patch, QColor corner, std::optional<QRect> place = {}) : m_patch(patch), m_corner(corner)
    {
        // Without a frame the painted area begins exactly at the geometry's top left, which the
        // sensor offsets in the tests count on.
        setWindowFlag(Qt::FramelessWindowHint);
        setGeometry(place.value_or(QGuiApplication::primaryScreen()->geometry()));
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_patch);
        // Painted after the patch, or the patch would cover it. A sensor placed at 5,5 falls well
        // inside these 40 pixels.
        painter.fillRect(QRect(0, 0, 40, 40), m_corner);
    }

private:
    QColor m_patch, m_corner;
};

// A frameless window covering `place` that paints itself with `paint`.
class PaintedWindow : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QRect&)>;
    // The function is called at paint time and not here, so whatever it captures by reference has
    // to outlive the window.
    PaintedWindow(const QRect& place, Paint paint) : m_paint(std::move(paint))
    {
        setWindowFlag(Qt::FramelessWindowHint);
        setGeometry(place);
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // rect() starts at 0,0 whatever the window's place on the desktop, so the function paints
        // in window coordinates.
        m_paint(painter, rect());
    }

private:
    Paint m_paint;
};

// One panel, so the rig starts with a single display; tests that need another call setDisplays(2).
QVector<zentyr::display::SimulatedPanelSpec> referencePanel()
{
    return {{zentyr::test::testDataPath("panel-reference.icc")}};
}

}  // namespace

// The text is empty for the default, "off" in lower or upper case, a display index, or an index
// with an x and y offset, spaces allowed. An index with only one coordinate is an error, as are a
// negative index and anything that is not a number.
TEST(SensorPlacement, ParsesWhatTheEnvironmentMaySay)
{
    struct Row {
        const char* text;
        bool ok, off;
        std::optional<int> index;
        std::optional<QPoint> offset;
    } rows[] = {
        {"", true, false, {}, {}},
        {"off", true, true, {}, {}},
        {"OFF", true, true, {}, {}},
        {"1", true, false, 1, {}},
        {"0, 10, 20", true, false, 0, QPoint(10, 20)},
        {"-1", false, false, {}, {}},
        {"1,2", false, false, {}, {}},
        {"left", false, false, {}, {}},
        {"0,a,3", false, false, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        auto placement = SensorPlacement::parse(row.text);
        ASSERT_EQ(placement.ok(), row.ok);
        // A refused text has no placement to compare.
        if (!row.ok)
            continue;
        EXPECT_EQ(placement.value().off, row.off);
        EXPECT_EQ(placement.value().displayIndex, row.index);
        EXPECT_EQ(placement.value().offset, row.offset);
    }
}

TEST(ScreenSampler, ReadsWhatAWindowPaintsUnderTheSensor)
{
    zentyr::test::SimulatedRig rig(referencePanel());
    auto& displays = rig.displays();
    PatchWindow window(QColor(201, 87, 33), QColor(10, 220, 140));
    // The default placement is the centre of the main display, away from the corner square.
    ScreenSampler centre(displays, {});
    auto sample = centre.sample();
    ASSERT_TRUE(sample) << sample.error().message;
    EXPECT_EQ(sample.value().display, displays.mainDisplay());
    EXPECT_EQ(sample.value().point, QGuiApplication::primaryScreen()->geometry().center());
    EXPECT_FALSE(sample.value().dark);
    EXPECT_EQ(QColor(sample.value().painted), QColor(201, 87, 33));

    // Display 0, five pixels right of and below its top left.
    ScreenSampler corner(displays, SensorPlacement::parse("0,5,5").value());
    EXPECT_EQ(QColor(corner.sample().value().painted), QColor(10, 220, 140));

    // A capped sensor still delivers a sample, marked dark; it is not an error.
    ScreenSampler capped(displays, SensorPlacement::parse("off").value());
    EXPECT_TRUE(capped.sample().value().dark);

    // Index 3 names no display here, which is an error and does not fall back to the main one.
    ScreenSampler elsewhere(displays, SensorPlacement::parse("3").value());
    EXPECT_FALSE(elsewhere.sample());
}

// The second simulated display continues the desktop beyond the one screen: Qt knows no window
// there, but the patch window covering it is what the sensor sees.
TEST(ScreenSampler, ReadsAWindowOnADisplayBeyondEveryScreen)
{
    zentyr::test::SimulatedRig rig(referencePanel());
    ASSERT_TRUE(rig.setDisplays(2));
    auto& displays = rig.displays();
    const QRect beyond = displays.activeDisplays().value(1).bounds;
    // The premise of the test: were there a screen at this point, the ordinary way of reading
    // would be tested again.
    ASSERT_EQ(QGuiApplication::screenAt(beyond.center()), nullptr) << "the second display lies on no screen";
    PatchWindow window(QColor(201, 87, 33), QColor(10, 220, 140), beyond);
    ScreenSampler centre(displays, SensorPlacement::parse("1").value());
    EXPECT_EQ(QColor(centre.sample().value().painted), QColor(201, 87, 33));
    ScreenSampler corner(displays, SensorPlacement::parse("1,5,5").value());
    EXPECT_EQ(QColor(corner.sample().value().painted), QColor(10, 220, 140));
    // The same sampler is used once more after the window is gone, so a remembered pixel or window
    // would show up here.
    window.hide();
    EXPECT_EQ(QColor(centre.sample().value().painted), QColor(Qt::black)) << "nothing shown there any more";
}

TEST(ScreenSampler, NothingPaintedReadsBlack)
{
    zentyr::test::SimulatedRig rig(referencePanel());
    auto& displays = rig.displays();
    ScreenSampler sampler(displays, {});
    // The channels are never negative, so the sum is 0 only when all three are; alpha is left out.
    EXPECT_EQ(qRed(sampler.sample().value().painted) + qGreen(sampler.sample().value().painted) +
                  qBlue(sampler.sample().value().painted),
              0);
}

TEST(PanelWorld, LightAtTheSensorIsThePaintedColourThroughTheLut)
{
    zentyr::test::SimulatedRig rig(referencePanel());
    auto& displays = rig.displays();
    const DisplayId id = displays.mainDisplay();
    TransferTables lut = TransferTables::identity(256);
    // Only green is dimmed: painted 200 now drives it at 200 / 255 × 0.8, about 0.627, while red
    // and blue keep the identity.
    for (float& value : lut.green)
        value *= 0.8f;
    ASSERT_TRUE(displays.setTransferTables(id, lut));
    PatchWindow window(QColor(128, 200, 64), QColor(0, 0, 0));

    PanelWorld world(displays, {}, {});
    auto light = world.lightAtSensor();
    ASSERT_TRUE(light) << light.error().message;
    auto panel = world.panel(id);
    ASSERT_TRUE(panel);
    // Read from the world's own panel object, so the light has to agree to the last few bits; only
    // the spectrum, which is integrated back to Y, gets a looser allowance.
    const Xyz expected = panel.value()->emittedForPixel(qRgb(128, 200, 64), lut);
    EXPECT_DOUBLE_EQ(light.value().xyz.Y, expected.Y);
    EXPECT_NEAR(light.value().spectrum.integrate().Y, expected.Y, 1e-6 * expected.Y);
    // Makes sure the LUT matters for this colour; otherwise the checks above would also pass with
    // the table ignored.
    EXPECT_LT(expected.Y, panel.value()->emittedForPixel(qRgb(128, 200, 64), TransferTables::identity(256)).Y);

    // The placement can change while the world lives. Off means exactly 0, not the black of this
    // panel, which still emits about 0.30.
    world.sampler().setPlacement(SensorPlacement::parse("off").value());
    auto dark = world.lightAtSensor();
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark.value().xyz.Y, 0.0);
    EXPECT_EQ(dark.value().spectrum.integrate().Y, 0.0);
}

// A colorimeter's aperture is about 7 mm across: over a line of text it reads the mix of ink
// and paper, whatever pixel lies under its centre, and the light it adds up is each pixel's
// emission (a black-and-white mix reads half the white's light, far above a mid-gray's).
TEST(PanelWorld, TheSensorAddsUpTheLightOfItsApertureNotOnePixel)
{
    zentyr::test::SimulatedRig rig(referencePanel());
    auto& displays = rig.displays();
    const DisplayInfo display = displays.activeDisplays().value(0);
    const QPoint centre = display.bounds.center();
    PanelWorld world(displays, {}, {});
    const VirtualPanel& panel = *world.panel(display.id).value();
    const auto emitted = [&](QRgb colour) { return panel.emittedForPixel(colour, TransferTables::identity(256)).Y; };
    const double white = emitted(qRgb(255, 255, 255)), black = emitted(qRgb(0, 0, 0));
    // In pixels. At 96 pixels an inch, 3.5 mm come to about 13.2 pixels, a disc of some 550
    // pixels.
    const double radius = sensorDiscRadius(centre);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NEAR(radius, 3.5 * screen->geometry().width() / screen->physicalSize().width(), 1e-9)
        << "the screen's own size sets the disc";
    const double disc = std::numbers::pi * radius * radius;

    struct Row {
        const char* name;
        PaintedWindow::Paint paint;
        // The part of the disc's area that is white; the rest counts as black.
        double whiteShare;
        double tolerance;  // of the white's light: pixels cut the disc's edge
    };
    // The functions mix the desktop's centre with window coordinates, which agree only because the
    // main display starts at the desktop's origin. They also refer to locals of this test, which
    // live longer than the windows below.
    const Row rows[] = {
        {"text lines: one white row in three, one under the centre",
         [&](QPainter& painter, const QRect& all) {
             painter.fillRect(all, Qt::black);
             // The first row is chosen so that a white one runs under the centre: with the centre
             // at y 299 the rows are 2, 5, 8 and so on up to 299. Reading one pixel would give
             // full white and not a third.
             for (int y = centre.y() % 3; y < all.height(); y += 3)
                 painter.fillRect(0, y, all.width(), 1, Qt::white);
         },
         1.0 / 3, 0.03},
        {"a checkerboard of single pixels",
         [&](QPainter& painter, const QRect& all) {
             painter.fillRect(all, Qt::black);
             // On the centre's own row the start has the parity of the centre's x, so the centre
             // pixel is white here too.
             for (int y = 0; y < all.height(); ++y)
                 for (int x = (y + centre.x() + centre.y()) % 2; x < all.width(); x += 2)
                     painter.fillRect(x, y, 1, 1, Qt::white);
         },
         0.5, 0.01},
        {"a white dot of 8 by 8 pixels on black",
         [&](QPainter& painter, const QRect& all) {
             painter.fillRect(all, Qt::black);
             // The dot lies wholly inside the disc, so its share is 64 over the disc's area, about
             // 0.116 at 96 pixels an inch. The allowance is 3 % of the dot's own light, not of the
             // white's.
             painter.fillRect(QRect(centre - QPoint(4, 4), QSize(8, 8)), Qt::white);
         },
         64 / disc, 0.03 * 64 / disc},
        {"a white patch wider than the aperture",
         [&](QPainter& painter, const QRect& all) {
             painter.fillRect(all, Qt::black);
             // The margin keeps the disc's edge inside the white: a radius of 13.2 gives a side of
             // 30, which reaches at least 14 pixels from the centre. No edge pixel is mixed, hence
             // the very small allowance.
             const int side = static_cast<int>(2 * radius) + 4;
             painter.fillRect(QRect(centre - QPoint(side / 2, side / 2), QSize(side, side)), Qt::white);
         },
         1.0, 1e-9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Lives for one row only, so the next pattern is not read together with this one.
        PaintedWindow window(display.bounds, row.paint);
        auto light = world.lightAtSensor();
        ASSERT_TRUE(light) << light.error().message;
        // Light adds up linearly, and the black part adds its own emission: with a white of 180
        // and a black of 0.30, the checkerboard should read 90.15. Averaging the pixel values
        // first would give far less.
        const double expected = row.whiteShare * white + (1 - row.whiteShare) * black;
        EXPECT_NEAR(light.value().xyz.Y, expected, row.tolerance * white);
        EXPECT_NEAR(light.value().spectrum.integrate().Y, light.value().xyz.Y, 1e-6 * white);
    }
}

// Beyond every screen no screen tells the pixels' size: the disc is 7 mm at 96 pixels an inch.
TEST(PanelWorld, TheApertureOnADisplayBeyondEveryScreenIsTakenAtTheDefaultDensity)
{
    zentyr::test::SimulatedRig rig(referencePanel());
    ASSERT_TRUE(rig.setDisplays(2));
    auto& displays = rig.displays();
    const DisplayInfo beyond = displays.activeDisplays().value(1);
    ASSERT_EQ(QGuiApplication::screenAt(beyond.bounds.center()), nullptr);
    // About 13.23 pixels.
    const double radius = 3.5 / 25.4 * 96;
    EXPECT_NEAR(sensorDiscRadius(beyond.bounds.center()), radius, 1e-9);
    // Moved from desktop to window coordinates; this display does not start at the origin, so the
    // desktop centre would paint the square outside the window.
    const QPoint centre = beyond.bounds.center() - beyond.bounds.topLeft();
    PaintedWindow window(beyond.bounds, [&](QPainter& painter, const QRect& all) {
        painter.fillRect(all, Qt::black);
        painter.fillRect(QRect(centre - QPoint(5, 5), QSize(10, 10)), Qt::white);
    });
    PanelWorld world(displays, {}, SensorPlacement::parse("1").value());
    const VirtualPanel& panel = *world.panel(beyond.id).value();
    const double white = panel.emittedForPixel(qRgb(255, 255, 255), TransferTables::identity(256)).Y;
    const double black = panel.emittedForPixel(qRgb(0, 0, 0), TransferTables::identity(256)).Y;
    // The square of 10 by 10 pixels reaches about 7 pixels from the centre at its corners, so all
    // of it lies in the disc: 100 of some 550 pixels, a share of about 0.18.
    const double share = 100 / (std::numbers::pi * radius * radius);
    auto light = world.lightAtSensor();
    ASSERT_TRUE(light) << light.error().message;
    EXPECT_NEAR(light.value().xyz.Y, share * white + (1 - share) * black, 0.03 * share * white);
}

TEST(PanelWorld, ANonUniformPanelLosesLightTowardsItsCorners)
{
    zentyr::test::SimulatedRig rig(referencePanel());
    auto& displays = rig.displays();
    const DisplayId id = displays.mainDisplay();
    const QRect bounds = displays.display(id).value().bounds;
    // White in both places, as the last row puts the sensor right on the corner square.
    PatchWindow window(QColor(255, 255, 255), QColor(255, 255, 255));
    PanelWorld world(displays, {}, {});
    // Taken before the loss is set, as the measure for every row.
    const double even = world.lightAtSensor().value().xyz.Y;
    world.setCornerLoss(0.12);
    const struct {
        const char* name;
        QPoint at;  // from the display's top left, in sixths of its size
        // The loss grows with the square of the distance from the centre, each axis counted in
        // half sizes and the two averaged. At 1,3 the sensor is 2/3 out on one axis: 0.12 × (4/9)
        // / 2 leaves 0.973. At 5,5 both axes are 2/3 out, which leaves 0.947, and the very corner
        // loses the full 0.12.
        double share;
    } rows[] = {{"centre", {3, 3}, 1.0},
                {"edge cell", {1, 3}, 1 - 0.12 * 4 / 9 / 2},
                {"corner cell", {5, 5}, 1 - 0.12 * 8 / 9 / 2},
                {"corner", {0, 0}, 0.88}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QPoint offset(bounds.width() * row.at.x() / 6, bounds.height() * row.at.y() / 6);
        // No index means the main display. In the corner row most of the disc hangs over the
        // display's edge and the expected share is still 0.88, so the part outside must not count
        // as dark.
        world.sampler().setPlacement({false, std::nullopt, offset});
        auto light = world.lightAtSensor();
        ASSERT_TRUE(light) << light.error().message;
        EXPECT_NEAR(light.value().xyz.Y, even * row.share, 1e-3 * even);  // sixths cut to whole pixels
        EXPECT_NEAR(light.value().spectrum.integrate().Y, light.value().xyz.Y, 1e-6 * even);
    }
}

TEST(ScreenSampler, ReadsThePatchOnAnXServer)
{
    zentyr::test::XvfbSession xvfb("640x480x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    // The two kinds take different ways in the helper: a widget is read from the window itself, a
    // plain window from the screen.
    for (const char* kind : {"widget", "window"}) {
        SCOPED_TRACE(kind);
        QByteArray output;
        // The helper waits up to 20 seconds for the colour, well within the 60 given here. If the
        // colour never comes it prints the last one it read and still returns 0, so that case is
        // caught by the output check and not by this one.
        ASSERT_EQ(xvfb.run(zentyr::test::binPath("sampler_helper"), {kind, "30", "160", "250"}, 60000, &output), 0)
            << output.constData();
        // Only the end is compared, which lets other output come before the colour.
        EXPECT_TRUE(output.trimmed().endsWith("30 160 250")) << output.constData();
    }
}

TEST(PanelWorld, SensorFollowsTheDisplayOfTheMeasurementWindowWhenAsked)
{
    zentyr::test::SimulatedRig rig(referencePanel());
    ASSERT_TRUE(rig.setDisplays(2));
    auto& displays = rig.displays();
    const QVector<DisplayInfo> active = displays.activeDisplays();
    ASSERT_EQ(active.size(), 2);
    ASSERT_EQ(displays.mainDisplay(), active[0].id);
    PanelWorld world(displays, {}, {});
    // Names the display that was really measured, taken from the sample behind the light.
    auto sensorOn = [&world]() -> DisplayId {
        auto light = world.lightAtSensor();
        return light ? light.value().sample.display : 0;
    };
    auto centredOn = [](QWidget& window, const DisplayInfo& display) {
        window.setGeometry(QRect(display.bounds.center() - QPoint(100, 50), QSize(200, 100)));
    };

    // The measuring windows are shown before their modal run: the active window counts.
    QWidget measurement;
    measurement.setWindowFlag(Qt::FramelessWindowHint);
    centredOn(measurement, active[1]);
    measurement.show();
    // Set by hand, so the test does not depend on a window manager giving the focus.
    QApplication::setActiveWindow(&measurement);
    EXPECT_EQ(sensorOn(), active[0].id) << "a test's sensor stays unless told to follow";

    world.setFollowsMeasurementWindow(true);
    EXPECT_EQ(sensorOn(), active[1].id);
    // Moving the window is enough; its display is looked up again at each reading.
    centredOn(measurement, active[0]);
    EXPECT_EQ(sensorOn(), active[0].id);

    // A modal window is the one being measured, whichever is active.
    QWidget modal;
    // Set before the window is shown, as Qt applies a change of modality only on the next show.
    modal.setWindowModality(Qt::ApplicationModal);
    centredOn(modal, active[1]);
    modal.show();
    EXPECT_EQ(sensorOn(), active[1].id);

    // A window covering a display in full screen is measured, modal or not.
    modal.hide();
    QWidget patch;
    patch.setWindowFlag(Qt::FramelessWindowHint);
    patch.setGeometry(active[1].bounds);
    patch.showFullScreen();
    // The active window goes to the first display while the patch fills the second, so only the
    // full-screen rule can give the second.
    QApplication::setActiveWindow(&measurement);
    centredOn(measurement, active[0]);
    EXPECT_EQ(sensorOn(), active[1].id);
    patch.hide();
    // The modal window is back on the second display, so the index below has something to win
    // against.
    modal.show();

    // A placement by index wins.
    world.sampler().setPlacement(SensorPlacement::parse("0").value());
    EXPECT_EQ(sensorOn(), active[0].id);

    // No window shown: back on the main display.
    world.sampler().setPlacement({});
    modal.hide();
    measurement.hide();
    EXPECT_EQ(sensorOn(), active[0].id);
}
