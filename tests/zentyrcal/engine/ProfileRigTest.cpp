// Profiling and validation runs headless on the simulated rig after a gray-only correction:
// the real calibration and sensor libraries, the simulated ZentyrC and the built-in panel, the
// windows full-screen on the rig's display, all on one ManualClock.
#include "sim/colorimeter/Faults.h"
#include "sim/panel/PanelWorld.h"
#include "tests/zentyrcal/engine/RigContext.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/app/DisplayTrackerBinding.h"
#include "zentyrcal/app/EngineBinding.h"
#include "zentyrcal/engine/ProfileDialogs.h"

#include <QPushButton>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// The rig's one display as the only active display, so the windows cover it.
class RigLayout : public ui::DisplayLayout {
public:
    explicit RigLayout(display::DisplayInfo display) : m_display(std::move(display)) {}
    // The same bounds serve as the one active display and as the main screen, so window placement
    // has a single rectangle to choose from.
    QVector<Display> activeDisplays() const override { return {{m_display.id, m_display.bounds}}; }
    QRect mainScreen() const override { return m_display.bounds; }

private:
    display::DisplayInfo m_display;
};

// SetUp runs a complete gray-only calibration first, so each test starts with a correction loaded
// and an empty history. The tests then open a window on that state, let run() or runModal() drive
// it on the rig's clock, and compare what was stored with what the simulated panel emits.
class ProfileRigTest : public RigRunTest {
protected:
    void SetUp() override
    {
        RigRunTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only. Without this check
        // the lines below would go on with a rig that is not fully built.
        if (HasFatalFailure())
            return;
        tracker = std::make_unique<app::HostGammaTracker>(*calibration.globals, calibration.host, *gamma);
        layout = std::make_unique<RigLayout>(calibration.rig.display());
        placement = std::make_unique<ui::WindowPlacement>(*layout);
        uiContext = ui.world.context;
        // A bare pointer, so the fixture's placement must live as long as any window opened with
        // uiContext.
        uiContext.placement = placement.get();
        // The gray-only correction the runs measure through.
        RunWindow calibrating(ui.world.context, context());
        // The plain RunWindow is given its task by hand, and this must happen before
        // FinishCreateSelf loads the list.
        calibrating.mSampler = std::make_unique<ListTask>(context(), kGrayCalibration);
        ASSERT_EQ(calibrating.FinishCreateSelf(1), 0);
        calibrating.setGeometry(calibration.rig.display().bounds);
        // ASSERT, since without a finished calibration the tests would measure through no
        // correction at all.
        ASSERT_EQ(runModal(
                      calibrating,
                      [&](int) {
                          if (calibrating.mMsg == 1)
                              calibrating.OnCompleted();
                      },
                      [&] { calibrating.pressContinue(); }),
                  1);
        // Removes whatever the calibration recorded, so that a test expecting one record, or none,
        // counts its own run alone.
        history.records.clear();
    }
    // SetUp itself uses this, but not before it has built the tracker; called earlier, the context
    // would carry a null one.
    EngineContext context()
    {
        return rigContext(calibration,
                          {gamma.get(), sensor.get(), &app, &mainWindow, record.get(), &history, tracker.get()});
    }
    // Left at the defaults: these runs are given no sound output.
    MeasuringWindowServices services() { return {}; }
    int64_t runModal(CoreSampleDialog& w, std::function<void(int)> onTick, std::function<void()> first = {})
    {
        ClockDriver driver(calibration.rig.clock(), w, 2000);
        driver.onTick = std::move(onTick);
        // DoModal blocks, so an opening action has to be queued ahead of it. The zero timer fires
        // once the modal loop handles events, and with the window as its context it is dropped if
        // the window goes first.
        if (first)
            QTimer::singleShot(0, &w, first);
        return w.DoModal();
    }
    // Runs the window's list; Finish once the cycle has completed; onTick sees every tick before.
    int64_t run(MeasuringRunDialog& w, int64_t listId, std::function<void(int)> onTick = {})
    {
        EXPECT_EQ(w.FinishCreateSelf(listId), 0);
        return runModal(w, [&](int tick) {
            if (onTick)
                onTick(tick);
            // The caller's onTick has just run and may have closed the window; the visibility test
            // keeps a closed window from being finished a second time.
            if (w.mMsg == 1 && w.isVisible())
                w.ID_Cancel_Action();
        });
    }
    // The panel's emission for a gray level painted through the video LUT now loaded.
    XYZ panelFor(int level)
    {
        // Asks the panel model directly and not through the sensor, which gives a value without
        // sensor noise to hold the stored readings against.
        auto panel = calibration.rig.world().panel(calibration.rig.display().id);
        EXPECT_TRUE(panel.ok());
        const auto xyz = panel.value()->emittedForPixel(qRgb(level, level, level), calibration.rig.tables());
        return {xyz.X, xyz.Y, xyz.Z};
    }

    EngineDialogWorld ui;
    // Declared ahead of placement, which is built on it. Members are destroyed in reverse order,
    // so the layout goes last.
    std::unique_ptr<RigLayout> layout;
    std::unique_ptr<ui::WindowPlacement> placement;
    ui::DialogContext uiContext;
    std::unique_ptr<app::HostGammaTracker> tracker;  // the program's binding over the rig's globals
};

TEST_F(ProfileRigTest, AProfilingRunStoresWhatThePanelShowsThroughTheLoadedCorrection)
{
    ProfileDialog w(uiContext, context(), services());
    EXPECT_EQ(w.geometry(), calibration.rig.display().bounds);
    ASSERT_EQ(run(w, 1), 1);
    // Built from the globals after the run, so the checks see the object the program holds now,
    // even where the run has replaced the earlier one.
    plugins::GammaObject current(calibration.globals->gammaObject());
    EXPECT_EQ(current.kind(), plugins::GammaKind::CalG);
    const struct {
        const char* name;
        XYZ stored;
        int level;
    } points[] = {{"white", current.GetCorrectedWhite(), 255},
                  {"gray", current.GetCorrectedGray(), 127},
                  {"black", current.GetCorrectedBlack(), 0}};
    for (const auto& point : points) {
        SCOPED_TRACE(point.name);
        // The tolerance grows with this value: a white of 100 may be off by 3.05, while a black of
        // 0.3 may be off by 0.059, nearly all of it from the fixed part.
        const XYZ truth = panelFor(point.level);
        // The sensor's noise, with a floor for the black's few hundredths of a candela.
        EXPECT_NEAR(point.stored.Y, truth.Y, 0.03 * truth.Y + 0.05);
        EXPECT_NEAR(point.stored.X, truth.X, 0.03 * truth.X + 0.05);
    }
    // ASSERT, because the next lines index the first record.
    ASSERT_EQ(history.records.size(), 1u);
    EXPECT_EQ(history.records[0].process, tools::kHistoryProfiling);
    EXPECT_EQ(history.records[0].whiRamp.size(), 16u);
    EXPECT_TRUE(mainWindow.visible);
}

TEST_F(ProfileRigTest, AValidationRunStoresEightCorrectedStepsAndAProcessFourRecord)
{
    ValidateDialog w(uiContext, context(), services());
    ASSERT_EQ(run(w, 1), 1);
    ASSERT_EQ(history.records.size(), 1u);
    const tools::HistoryRecord& stored = history.records[0];
    EXPECT_EQ(stored.process, tools::kHistoryValidation);
    // The count is the index of the last entry and not the number of entries: 7 goes with a ramp
    // of 8.
    EXPECT_EQ(stored.whiCount, 7);
    ASSERT_EQ(stored.whiRamp.size(), 8u);
    plugins::GammaObject current(calibration.globals->gammaObject());
    // Compared exactly, as both are copies of one reading. A second measurement would differ by
    // the sensor's noise.
    EXPECT_EQ(current.GetCorrectedGray().Y, stored.whiRamp[3].Y) << "the level-127 step";
    EXPECT_EQ(current.GetCorrectedWhite().Y, stored.whiRamp[7].Y);
    EXPECT_NEAR(stored.whiRamp[7].Y, panelFor(255).Y, 0.03 * panelFor(255).Y);
}

TEST_F(ProfileRigTest, ValidationListTwoPromptsAndKeepsTheUncorrectedWhiteOnly)
{
    const XYZ correctedBefore = gamma->GetCorrectedWhite();
    ValidateDialog w(uiContext, context(), services());
    XYZ whiteRead;
    QStringList prompts;
    // Uses runModal and not run(), because this list also needs Continue pressed while it is under
    // way.
    ASSERT_EQ(w.FinishCreateSelf(2), 0);
    auto* continueButton = w.findChild<QPushButton*>("ID_Continue");
    const int64_t result = runModal(w, [&](int) {
        // The window releases its task when it closes, and a tick may still arrive after that.
        if (!w.mSampler)
            return;
        // Copied before Continue is clicked, since the click lets the task move on to another
        // step.
        const StepCode waiting = w.mSampler->mTask;
        // Each prompt waits for Continue with the timer stopped.
        if (!w.repeating() && !continueButton->isHidden() && w.mMsg == 0) {
            prompts << w.mMessage->text();
            // At the second prompt the task's next step is already CycleCompleted, so white has
            // been read. The value is taken here because the task no longer exists once DoModal
            // has returned.
            if (waiting == eCS::CycleCompleted)
                whiteRead = w.mSampler->mWhitePoint;
            continueButton->click();
        }
        if (w.mMsg == 1 && w.isVisible())
            w.ID_Cancel_Action();
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_TRUE(prompts[0].contains("highest setting"));
    EXPECT_TRUE(prompts[1].contains("Factory Default"));
    plugins::GammaObject current(calibration.globals->gammaObject());
    EXPECT_GT(whiteRead.Y, 10);
    EXPECT_EQ(current.GetUncorrectedWhite().Y, whiteRead.Y);
    EXPECT_EQ(current.GetCorrectedWhite().Y, correctedBefore.Y);
    EXPECT_TRUE(history.records.empty());
}

TEST_F(ProfileRigTest, ASensorFaultMidRampEndsTheRunWithTheSensorsCodeAndStoresNothing)
{
    const XYZ correctedBefore = gamma->GetCorrectedWhite();
    ProfileDialog w(uiContext, context(), services());
    bool timedOut = false;
    const int64_t result = run(w, 1, [&](int) {
        // Waits until the ramp is at index 6 of its 16 entries, so good readings exist when the
        // fault sets in. The flag makes sure it is injected once.
        if (!timedOut && w.mSampler && w.mSampler->mTask == eCS::RampGray && w.mSampler->mArrayIndex == 6) {
            calibration.injectFault(sim::colorimeter::Fault::of(sim::colorimeter::FaultKind::Timeout, -1,
                                                                sim::colorimeter::Pipe::Default, 0,
                                                                sim::colorimeter::Fault::kAlways));
            timedOut = true;
        }
    });
    ASSERT_TRUE(timedOut);
    // 0, 1 and 2 are what the window's button gives, so any other value shows that the run ended
    // on an error code. The exact code is left open.
    EXPECT_TRUE(result != 0 && result != 1 && result != 2) << "the sensor's code: " << result;
    EXPECT_TRUE(history.records.empty());
    plugins::GammaObject current(calibration.globals->gammaObject());
    // The run hands its values over in its save step at the end, so a run stopped in the ramp
    // leaves the earlier white in place.
    EXPECT_EQ(current.GetCorrectedWhite().Y, correctedBefore.Y);
    EXPECT_TRUE(mainWindow.visible);
}

}  // namespace

namespace {

TEST(HostGammaTracker, WithoutATrackerTheWindowCannotOpen)
{
    plugin::PluginHost bare;
    app::Globals unbound(app::GlobalsServices{&bare, nullptr, nullptr, nullptr, {}});
    // The same missing tracker shows in two ways: the function reports it as an error code, while
    // HostGammaTracker below turns it into an exception, which keeps a window's constructor from
    // going on.
    EXPECT_EQ(app::replaceCurrentKind(unbound, bare, 1).code(), app::kNoTracker);
    plugins::GammaObject proxy(bare, {});
    app::HostGammaTracker tracker(unbound, bare, proxy);
    EXPECT_THROW(tracker.ReplaceCurrent(1), NilObjectError);
}

}  // namespace
