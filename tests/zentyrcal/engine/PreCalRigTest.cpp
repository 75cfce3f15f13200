// A pre-calibration on the simulated rig: the real libraries, the simulated ZentyrC and the
// built-in panel whose gains the test turns as a person would between presses of Update.
#include "sim/panel/PanelWorld.h"
#include "tests/support/CalibrationRig.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "tests/zentyrcal/engine/RigContext.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/app/EngineBinding.h"
#include "zentyrcal/engine/PreCalDialog.h"

#include <QPainter>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// Runs the real window against a simulated panel and sensor. Tests change the panel's gains and
// judge the result by what the window shows: the difference as text and the chart as pixels.
class PreCalRigTest : public RigProxiesTest {
protected:
    void SetUp() override
    {
        RigProxiesTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the lines below would use a gamma object that may not exist.
        if (HasFatalFailure())
            return;
        tracker = std::make_unique<RigTracker>(calibration, *gamma);
        auto panel = calibration.rig.world().panel(calibration.rig.display().id);
        ASSERT_TRUE(panel.ok());
        // A plain pointer into the rig's simulated world, which owns the panel. It is usable only
        // while calibration lives.
        controls = &panel.value()->controls();
    }
    EngineContext context()
    {
        return rigContext(calibration,
                          {gamma.get(), sensor.get(), &app, &mainWindow, record.get(), &history, tracker.get()});
    }
    // Runs the window modally; adjust is called once, when the readings are first shown.
    int64_t run(std::function<void(PreCalDialog&)> adjust)
    {
        // Kept in the fixture and not in a local, so that a test can still look at the closed
        // window after run() has returned.
        window = std::make_unique<PreCalDialog>(ui.world.context, context());
        // The geometry comes first, because the layout pass on the next line calculates its places
        // from it.
        window->setGeometry(calibration.rig.display().bounds);
        window->PositionControlsOnThisDevice();
        EXPECT_EQ(window->FinishCreateSelf(0), 0);
        ClockDriver driver(calibration.rig.clock(), *window, 2000);
        bool adjusted = false;
        // DoModal blocks below, so the test's own actions have to run from the driver's ticks.
        // mSampler is checked first, as in a window that has closed there is no task to ask.
        driver.onTick = [&](int) {
            if (!adjusted && window->mSampler && window->task()->mTask == eCS::CycleCompleted) {
                // Set before the call: adjust advances the clock itself, and a tick arriving
                // meanwhile must not start it a second time.
                adjusted = true;
                adjust(*window);
            }
        };
        const int64_t result = window->DoModal();
        // Catches a run that ended before the adjustment, where none of the checks inside adjust
        // would have been made and the test would pass unnoticed.
        EXPECT_TRUE(adjusted);
        return result;
    }
    // The gains turned, the light settled, then Update.
    void turnAndUpdate(PreCalDialog& w, std::array<int, 3> gains)
    {
        controls->setGains(gains);
        // Update reads the white at once, so the simulated light needs its 20 s before the click.
        // Otherwise the reading could still belong to the old gains.
        calibration.rig.clock().advance(std::chrono::seconds(20));
        w.ID_Update()->click();
    }
    QImage chart(PreCalDialog& w)
    {
        QImage image(w.Canvas1()->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Empty render flags leave out the window background, which Qt draws by default. Pixels
        // the chart does not paint thus stay transparent, and blueTop depends on that.
        w.Canvas1()->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }
    // Walks down column 171 to the first pixel that is painted but not the grey of the tolerance
    // band. Rows count from the top, so a lower bar gives a larger number. With no bar at all the
    // result is the image height.
    static int blueTop(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(171, y)) != 0 && image.pixelColor(171, y) != QColor(0x7E, 0x7E, 0x7E))
                return y;
        return image.height();
    }
    // Reads the number back from the label, so "0.12 Dab" gives 0.12. It has two decimals only: a
    // difference of 0.249 reads as 0.25.
    static double delta(PreCalDialog& w) { return w.IDC_PRE_Delta()->text().section(' ', 0, 0).toDouble(); }

    std::unique_ptr<RigTracker> tracker;
    sim::PanelControls* controls = nullptr;
    EngineDialogWorld ui;
    // Declared last so that it is destroyed first, while the tracker and the dialog world it was
    // built with are still alive.
    std::unique_ptr<PreCalDialog> window;
};

TEST_F(PreCalRigTest, TurningTheBlueGainMovesTheDifferenceAndTheBlueBar)
{
    controls->setGains({100, 97, 100});  // the panel a little off its target before the step
    const QColor grey(0x7E, 0x7E, 0x7E);
    const int64_t result = run([&](PreCalDialog& w) {
        // The first values are kept as the reference, as the starting gains are already a little
        // off and the exact numbers depend on the simulated panel.
        const double first = delta(w);
        const int firstTop = blueTop(chart(w));
        EXPECT_TRUE(w.IDC_Pre_Target()->text().endsWith(" xy"));
        EXPECT_TRUE(w.IDC_PRE_TargetK()->text().endsWith("K"));

        turnAndUpdate(w, {100, 97, 80});
        EXPECT_GT(delta(w), first + 1) << "less blue: further from the target";
        EXPECT_GT(blueTop(chart(w)), firstTop + 10) << "and a lower blue bar";
        EXPECT_EQ(w.chart().mWithinTolerance, 0);
        // Row 69 tells the two bands apart: it is grey with the 2-pixel band shown within
        // tolerance and not grey with the 1-pixel band shown outside it.
        EXPECT_EQ(chart(w).pixelColor(5, 69) == grey, false) << "a 1-pixel band";

        int blue = 80;
        // Turns blue up from 80 in steps of 2, at most ten times. The bound of 100 ends the loop
        // even if the difference does not fall below the limit, and the check below then reports
        // the gain reached.
        while (delta(w) >= 0.25 && blue < 100) {
            blue += 2;
            turnAndUpdate(w, {100, 97, blue});
        }
        EXPECT_LT(delta(w), 0.25) << "at a blue gain of " << blue;
        EXPECT_EQ(w.chart().mWithinTolerance, 1);
        const QImage within = chart(w);
        EXPECT_EQ(within.pixelColor(5, 68), grey);
        EXPECT_EQ(within.pixelColor(5, 69), grey) << "a 2-pixel band";
        // The canvas is 144 rows high in the control table, so a bar that meets its target ends
        // near the middle, row 72.
        EXPECT_NEAR(blueTop(within), 72, 6) << "the blue bar near the band";
        w.ID_Continue()->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(tracker->kinds, std::vector<int64_t>{1});
    EXPECT_EQ(gamma->kind(), plugins::GammaKind::CalG);
    EXPECT_TRUE(calibration.rig.dialogs().shown().empty());
    EXPECT_TRUE(mainWindow.visible);
}

TEST_F(PreCalRigTest, CancelInTheAdjustmentEndsWithTwo)
{
    // The click comes from inside a clock tick while DoModal is still running, so the window has
    // to end its own modal run.
    EXPECT_EQ(run([](PreCalDialog& w) { w.ID_Cancel()->click(); }), 2);
    EXPECT_EQ(window->mSampler, nullptr);
    EXPECT_TRUE(mainWindow.visible);
}

// The sensor off the screen (ZENTYR_SIM_SENSOR=off, the lens cap on): the sanity check stops
// the run with its message from inside its step, and the program goes on.
class PreCalRigSensorOffTest : public PreCalRigTest {
protected:
    CalibrationRig::Options options() const override { return sensorOffTheScreen(); }
};

TEST_F(PreCalRigSensorOffTest, TheSanityCheckStopsTheRunAndTheProgramGoesOn)
{
    // The fixture's run() does not fit here, as it expects the adjustment to be reached. Repeating
    // the failure shows that one stopped run leaves nothing behind that hinders the next.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        calibration.rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
        window = std::make_unique<PreCalDialog>(ui.world.context, context());
        window->setGeometry(calibration.rig.display().bounds);
        ASSERT_EQ(window->FinishCreateSelf(0), 0);
        ClockDriver driver(calibration.rig.clock(), *window, 400);
        EXPECT_EQ(window->DoModal(), kSanityFailed);
        EXPECT_EQ(window->mSampler, nullptr);
        EXPECT_TRUE(mainWindow.visible);
        // Destroys this window before the next is made. A plain assignment would build the new
        // window while the old one still existed.
        window.reset();
    }
    // The list of shown messages grows over all three runs, so 3 means exactly one message per
    // run.
    EXPECT_EQ(calibration.rig.dialogs().shown().size(), 3u) << "its message each time";
}

}  // namespace
