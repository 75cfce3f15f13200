// The real colorimeter window on an X server (Xvfb) over the simulated rig: both plug-ins, the
// simulated ZentyrC measuring what is painted under it and the built-in panel. The sensor sits
// inside the patch of the window at its mode-6 place; a reading of the white and of a red
// patch agrees with the panel model.
#include "sim/panel/PanelWorld.h"
#include "tests/support/CalibrationRig.h"
#include "tests/support/ForwardingSensor.h"
#include "tests/support/RigTools.h"
#include "tests/support/XvfbSession.h"
#include "tests/common/ui/DialogFixture.h"
#include "zentyrcal/tools/Colorimeter.h"
#include "zentyrcal/tools/HistoryReading.h"

#include "common/ui/CopyPasteTextField.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// The sensor object, recording the patch colours it is told of.
class TellingSensor : public ForwardingSensor {
public:
    using ForwardingSensor::ForwardingSensor;
    std::vector<std::array<int32_t, 3>> told;
    void SetColor(int32_t r, int32_t g, int32_t b) override
    {
        // Recorded before it is forwarded, so the list holds exactly the values the window sent.
        told.push_back({r, g, b});
        ForwardingSensor::SetColor(r, g, b);
    }
};

// The rig's one display for the window placement.
class RigLayout : public ui::DisplayLayout {
public:
    explicit RigLayout(const display::DisplayInfo& display) : m_display(display) {}
    QVector<Display> activeDisplays() const override { return {{m_display.id, m_display.bounds}}; }
    QRect mainScreen() const override { return m_display.bounds; }

private:
    display::DisplayInfo m_display;
};

struct Chromaticity {
    double x = 0, y = 0, Y = 0;
};
// Divides X and Y by the sum of the three values; 95.047, 100, 108.883 sum to 303.93 and give x
// 0.313 and y 0.329. A black colour has the sum 0 and no chromaticity, so the caller passes lit
// patches only.
Chromaticity chromaticity(const sim::Xyz& c)
{
    const double sum = c.X + c.Y + c.Z;
    return {c.X / sum, c.Y / sum, c.Y};
}
// The window's own texts read back: x and y from m_xyY, the luminance from m_fL.
Chromaticity shown(const tools::Colorimeter& w)
{
    // The label holds x, y and Y on a line each. value() yields an empty string for a missing
    // line, where indexing would run past the end of the list.
    const QStringList lines = w.m_xyY()->text().split('\n');
    return {tools::pointReading(lines.value(0)), tools::pointReading(lines.value(1)),
            tools::pointReading(w.m_fL()->text())};
}

// Run on Xvfb by the next test in its own process.
TEST(ColorimeterOnTheRig, ReadsWhatThePanelShowsInThePatch)
{
    // The variable is set only for the child process, so an ordinary run of the whole binary skips
    // this test here.
    if (qEnvironmentVariableIsEmpty("ZENTYR_COLORIMETER_ON_XVFB"))
        GTEST_SKIP() << "run on Xvfb by MeasuresThePatchOnAnXServer";
    CalibrationRig calibration;
    CalibrationRig::Options options;
    const base::Result<sim::SensorPlacement> placement = sim::SensorPlacement::parse("0,400,300");
    ASSERT_TRUE(placement);
    options.placement = placement.value();
    const base::Status started = calibration.start(options);
    ASSERT_TRUE(started.ok()) << started.error().message;
    const display::DisplayInfo display = calibration.rig.display(0);
    // The window position expected further down is worked out from this screen size, so another
    // size would invalidate the rest of the test.
    ASSERT_EQ(display.bounds, QRect(0, 0, 1920, 1080));

    plugins::SensorObject object = calibration.globals->sensorObject();
    auto sensor = std::make_shared<TellingSensor>(object);
    DialogWorld world;
    tools::ColorimeterServices services;
    services.context = &world.context;
    services.sensor = [sensor] { return sensor; };
    services.utilityRunning = [] { return false; };
    // The answer ignores the arguments and follows the simulated device, so the button is enabled
    // only if the rig really presents a sensor.
    services.sensorIsSelected = [sensor](bool, bool, int64_t) { return sensor->DeviceIsPresent(); };
    services.dialogs = &calibration.rig.dialogs();
    services.clock = calibration.rig.sharedClock();
    // Events are handled before the clock moves, so a pending repaint of the patch is done before
    // simulated time passes over it.
    services.pause = [&calibration](std::chrono::milliseconds duration) {
        QCoreApplication::processEvents();
        calibration.rig.clock().advance(duration);
    };
    // Declared after the services, the world and the rig, so it is destroyed before the things it
    // points to.
    tools::Colorimeter window(services);
    RigLayout layout(display);
    ui::WindowPlacement(layout).PositionWindowOnCurrentDevice(&window, display.id, 6);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // An eighth of the free space: (1920 - 801) / 8 is 139 and (1080 - 576) / 8 is 63. The patch,
    // 20 pixels in from that corner and 540 by 518 in size, starts at 159, 83 on the screen.
    ASSERT_EQ(window.geometry().topLeft(), QPoint(139, 63));
    ASSERT_TRUE(window.TakeReading()->isEnabled());

    base::Result<sim::VirtualPanel*> panel = calibration.rig.world().panel(display.id);
    ASSERT_TRUE(panel);
    // The display's transfer tables enter the expected colour, because the panel emits the pixel
    // value after they are applied.
    const display::TransferTables lut = calibration.rig.tables(0);
    const struct {
        const char* name;
        QRgb patch;
    } rows[] = {{"white", qRgb(255, 255, 255)}, {"red at 128", qRgb(128, 0, 0)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        window.m_RGB_R()->setText(QString::number(qRed(row.patch)));
        window.m_RGB_G()->setText(QString::number(qGreen(row.patch)));
        window.m_RGB_B()->setText(QString::number(qBlue(row.patch)));
        // The patch is told to take the new fields explicitly, as setText is not typing and goes
        // through no key handling.
        window.SetColor();
        // A real wait, not a simulated one: the X server is another process and needs time to put
        // the new patch on the screen.
        QTest::qWait(300);
        window.TakeReading_Action();
        ASSERT_FALSE(sensor->told.empty());
        // The list grows over the rows, so only its last entry belongs to this reading.
        EXPECT_EQ(sensor->told.back(), (std::array<int32_t, 3>{qRed(row.patch), qGreen(row.patch), qBlue(row.patch)}));
        const Chromaticity expected = chromaticity(panel.value()->emittedForPixel(row.patch, lut));
        const Chromaticity measured = shown(window);
        // Luminance is allowed one percent of its own value, x and y a fixed 0.003. The label
        // shows x and y to three decimals, so rounding takes at most 0.0005 of that.
        EXPECT_NEAR(measured.Y, expected.Y, expected.Y * 0.01) << window.m_fL()->text().toStdString();
        EXPECT_NEAR(measured.x, expected.x, 0.003) << window.m_xyY()->text().toStdString();
        EXPECT_NEAR(measured.y, expected.y, 0.003);
    }
    EXPECT_TRUE(calibration.rig.dialogs().problems().isEmpty());
}

TEST(ColorimeterOnTheRig, MeasuresThePatchOnAnXServer)
{
    XvfbSession xvfb("1920x1080x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    // Set in this process so that the child inherits it; the child then runs the test above, not
    // its skip.
    qputenv("ZENTYR_COLORIMETER_ON_XVFB", "1");
    QByteArray output;
    const int code = xvfb.run(QCoreApplication::applicationFilePath(),
                              {"--gtest_filter=ColorimeterOnTheRig.ReadsWhatThePanelShowsInThePatch"}, 180000, &output);
    // Removed again, so that nothing run later in this process takes itself for the child.
    qunsetenv("ZENTYR_COLORIMETER_ON_XVFB");
    EXPECT_EQ(code, 0) << output.constData();
    // A skipped test also ends with exit code 0, so the code alone would not show that the reading
    // was made. The summary counts a test as passed only if it ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

}  // namespace
