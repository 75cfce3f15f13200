// The pre-calibration task on doubles: its list, its own codes, the comparison it hands its
// window and in which order, the white read again on Update.
#include "zentyrcal/engine/PreCal.h"
#include "common/colour/ColorSpaces.h"
#include "tests/zentyrcal/engine/PreCalDoubles.h"

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// A measurement window that is a pre-calibration window, recording every call in one list.
class FakePreCalWindow : public FakeWindow, public IPreCalWindow {
public:
    XYZ delta, current, target, currentWhite;
    // Starts at -1, a value no real difference can have, so a call that was not made can be told
    // from a difference of 0.
    double lastDelta = -1, tolerance = -1;
    int64_t targetCode = 0;
    double targetLuminance = 0;
    void SetColor(uint32_t color) override
    {
        // Writes six hex digits padded with zeros, so white becomes "SetColor(ffffff)" and black
        // "SetColor(000000)". The base class is still called, because its onColor hook passes the
        // colour on to the fake sensor.
        calls << QString("SetColor(%1)").arg(color, 6, 16, QChar('0'));
        FakeWindow::SetColor(color);
    }
    void ShowUpdateButton() override { calls << "ShowUpdateButton"; }
    void DisplayTarget(int64_t code, const XYZ& white, double luminance) override
    {
        // The shift binds tighter than the commas, so the name is recorded first and the arguments
        // are stored after it.
        calls << "DisplayTarget", targetCode = code, target = white, targetLuminance = luminance;
    }
    void DisplayCurrentReading(const XYZ& white) override { calls << "DisplayCurrentReading", current = white; }
    void DisplayDelta(double d) override { calls << "DisplayDelta", lastDelta = d; }
    void SetPhosphors(const XYZ&, const XYZ&, const XYZ&) override { calls << "SetPhosphors"; }
    void SetTargetWhite(const XYZ&) override { calls << "SetTargetWhite"; }
    void SetCurrentWhite(const XYZ& white) override { calls << "SetCurrentWhite", currentWhite = white; }
    void SetWithinTolerance(double d) override { calls << "SetWithinTolerance", tolerance = d; }
    void RefreshChart() override { calls << "RefreshChart"; }
    void PositionControlsOnThisDevice() override { calls << "PositionControlsOnThisDevice"; }
};

class PreCalTest : public EngineFixture {
protected:
    // Selector 0 loads the standard list. With no window given, the task runs without one.
    std::unique_ptr<PreCal> preCal(IMeasurementWindow* window = nullptr)
    {
        auto made = std::make_unique<PreCal>(context());
        EXPECT_EQ(made->FinishCreateSelf(window, 0), 0);
        return made;
    }
    // Runs the task's steps until it stands on code (each step once, as the timer would).
    static void runUntil(PreCal& task, StepCode code)
    {
        int64_t completed = 0;
        // The cap of 40 steps stops a list that never gets to the code. An assertion failing here
        // leaves this helper only, and the calling test goes on.
        for (int i = 0; i < 40 && task.mTask != code; ++i)
            ASSERT_EQ(task.RunStep(completed), 0) << "at code " << task.mTask;
        ASSERT_EQ(task.mTask, code);
    }
};

TEST_F(PreCalTest, SelectorZeroFillsTheSameListOnEveryDisplayType)
{
    // The order is part of the check, and the entries after the sixteenth must stay 0, so a code
    // appended by mistake fails too. The display type must make no difference.
    const std::vector<StepCode> expected{0, 17, 7, 44, 10, 19, 21, 98, 22, 23, 24, 43, 18, 42, 29, 33};
    for (int64_t type : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE(type);
        gamma.monitorType = type;
        PreCal task(context());
        task.InitTaskList(0);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(task.mTaskList[i], expected[i]) << "entry " << i;
        for (size_t i = expected.size(); i < task.mTaskList.size(); ++i)
            EXPECT_EQ(task.mTaskList[i], 0) << "entry " << i;
    }
}

TEST_F(PreCalTest, AnotherSelectorLeavesTheListAsItWas)
{
    for (int64_t selector : {1, 99, -1}) {
        SCOPED_TRACE(selector);
        PreCal task(context());
        // Two marks, one near the start and one far into the list, so that clearing or refilling
        // either part shows in the comparison.
        task.mTaskList[3] = 77;
        task.mTaskList[128] = 5;
        const auto before = task.mTaskList;
        task.InitTaskList(selector);
        EXPECT_EQ(task.mTaskList, before);
    }
}

TEST_F(PreCalTest, WithoutAWindowTheButtonCodesOnlyAdvance)
{
    PreCal task(context());
    task.mTaskList = {};
    task.mTaskList[0] = eCS::DisableButtons;
    task.mTaskList[1] = eCS::EnableButtons;
    task.mTaskList[2] = eCS::CycleCompleted;
    task.mTaskList[3] = eCS::EndOfList;
    ASSERT_EQ(task.FinishCreateSelf(nullptr, 5), 0);  // selector 5 keeps the list set here
    // Starts at a value other than 0, so that the 0 expected below must have been written by
    // Dispatch.
    int64_t completed = 7;
    EXPECT_EQ(task.Dispatch(completed), 0);
    EXPECT_EQ(completed, 0);
    // After a step mTask already holds the next code to run, and mNextTask is the index behind it:
    // after two steps mTask is entry 2 and mNextTask is 3.
    EXPECT_EQ(task.mTask, eCS::EnableButtons);
    EXPECT_EQ(task.Dispatch(completed), 0);
    EXPECT_EQ(task.mTask, eCS::CycleCompleted);
    EXPECT_EQ(task.mNextTask, 3);
    EXPECT_TRUE(sensor.colors.empty());
}

TEST_F(PreCalTest, TheRunReachesTheAdjustmentWithTheComparisonBeforeThePatchColour)
{
    FakePreCalWindow window;
    // Links the painted patch to the sensor, so that each reading matches the colour last shown.
    // Without it the readings could not differ between white, black and the primaries.
    window.onColor = [this](uint32_t color) { sensor.color = color; };
    gamma.monitorType = store::gamma_codes::kGA_MonitorLCD;
    sensor.reading = displayReadings({95, 100, 108});
    auto task = preCal(&window);
    task->SetTargetWhite(6500, {95.047, 100, 108.883}, 120);
    runUntil(*task, eCS::StopRepeating);
    // Shows that the readings were stored under the right colours: 100 is the Y of the white patch
    // and 41 the X of the red one.
    EXPECT_EQ(task->mWhitePoint.Y, 100);
    EXPECT_EQ(task->mRedPhosphor.X, 41);
    // Drops the calls of the measuring steps, so the list below is that of this one step.
    window.calls.clear();
    int64_t completed = 0;
    ASSERT_EQ(task->RunStep(completed), 0);
    // The order matters: the values and the chart's data are set before RefreshChart, and the
    // patch turns white last, when the comparison is complete.
    EXPECT_EQ(completed, 0);
    // Code 18 stops the timer and runs 42 in the same call.
    EXPECT_EQ(window.calls,
              QStringList({"StopRepeating", "HideProgressBar", "ShowUpdateButton", "DisplayDelta",
                           "DisplayCurrentReading", "SetPhosphors", "SetTargetWhite", "SetCurrentWhite",
                           "SetWithinTolerance", "RefreshChart", "PositionControlsOnThisDevice", "SetColor(ffffff)"}));
    EXPECT_EQ(task->mPatchColor, 0xFFFFFFu);
    EXPECT_EQ(task->mTask, eCS::CycleCompleted);
    // Continue: the last step completes the run.
    ASSERT_EQ(task->RunStep(completed), 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(PreCalTest, TheWhiteIsReadWithTheLongSettleOnAProjectorOnly)
{
    for (int64_t type : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE(type);
        gamma.monitorType = type;
        FakePreCalWindow window;
        auto task = preCal(&window);
        const auto begin = clock->now();
        task->MeasureWhite();
        // The wait is counted in ticks of 1/60 s on the fake clock: 15 make 0.25 s, and the 75 for
        // type 2 make 1.25 s. The margin of 0.02 s is a little more than one tick.
        const double seconds = std::chrono::duration<double>(clock->now() - begin).count();
        // 15 ticks of settling, and 60 more for the longer wait.
        EXPECT_NEAR(seconds, type == 2 ? 75 / 60.0 : 15 / 60.0, 0.02);
        EXPECT_EQ(task->mWhitePoint.Y, 60) << "the reading becomes the current white";
        EXPECT_EQ(task->mCount, 0);
        EXPECT_TRUE(window.calls.contains("DisplayDelta"));
    }
}

TEST_F(PreCalTest, AFailedReadingLeavesTheComparisonAsItWas)
{
    FakePreCalWindow window;
    auto task = preCal(&window);
    // A good reading first, so that there is a comparison to lose. The calls are then cleared, and
    // a DisplayDelta found later can come only from the failed reading.
    task->MeasureWhite();
    const XYZ before = task->mWhitePoint;
    window.calls.clear();
    sensor.readResult = [] { return 5; };
    task->MeasureWhite();
    EXPECT_EQ(task->mWhitePoint.Y, before.Y);
    EXPECT_FALSE(window.calls.contains("DisplayDelta"));
    EXPECT_FALSE(dialogs.shown().empty()) << "the reading's failure is told";
}

// The standard list does not contain this code, so the test sets up its own list, and selector 3
// leaves that list untouched.
TEST_F(PreCalTest, CodeFortyOneHidesTheBarPaintsWhiteAndPromptsThenAdvances)
{
    FakePreCalWindow window;
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    PreCal task(context());
    task.mTaskList[0] = eCS::PreCalReadWhite;
    task.mTaskList[1] = eCS::CycleCompleted;
    task.mTaskList[2] = eCS::EndOfList;
    ASSERT_EQ(task.FinishCreateSelf(&window, 3), 0);
    int64_t completed = 0;
    EXPECT_EQ(task.Dispatch(completed), 0);
    EXPECT_EQ(window.calls, QStringList({"HideProgressBar", "SetColor(ffffff)"}));
    // The expected message is looked up by its key, so a change of wording does not break the
    // test.
    EXPECT_EQ(shownMessages(), QStringList({texts::textForKey(u"Vosk3_10_Strings.IDS_DisplayWhi").value()}));
    EXPECT_EQ(task.mTask, eCS::CycleCompleted);
}

TEST_F(PreCalTest, AWindowOfAnotherClassIsAnIllegalCast)
{
    FakeWindow plain;
    PreCal task(context());
    // A plain measurement window is accepted at creation. The cast is made when a call needs the
    // pre-calibration interface, so that is where the exception appears.
    ASSERT_EQ(task.FinishCreateSelf(&plain, 0), 0);
    EXPECT_THROW(task.SetTargetWhite(6500, {95, 100, 108}, 120), IllegalCastError);
    EXPECT_THROW(task.DisplayValues(), IllegalCastError);
}

TEST_F(PreCalTest, TheTargetIsKeptAndShown)
{
    FakePreCalWindow window;
    auto task = preCal(&window);
    // The code and the luminance must reach the window unchanged, as -65 and -1 are markers that
    // it turns into "D65" and "na" itself.
    task->SetTargetWhite(-65, {95.047, 100, 108.883}, -1);
    EXPECT_EQ(task->mTargetWhite.Z, 108.883);
    EXPECT_EQ(window.targetCode, -65);
    EXPECT_EQ(window.targetLuminance, -1);
    // No window at all is allowed and the target is still stored, while a window of the wrong
    // class throws.
    PreCal alone(context());
    alone.SetTargetWhite(6500, {1, 2, 3}, 100);
    EXPECT_EQ(alone.mTargetWhite.Y, 2) << "kept without a window too";
}

// The comparison: chromaticity only, D50 as the reference.
TEST(PreCalComparison, OnlyChromaticityCounts)
{
    const XYZ target{95.047, 100, 108.883};
    // Each row gives a range and not an exact value. The 1e-12 leaves room for rounding, and the
    // 1e9 rules out an infinite result. NaN fails both comparisons, so the all-zero reading must
    // give a real number of at least 1.
    struct Row {
        const char* name;
        XYZ current;
        double low, high;
    } rows[] = {
        {"the target itself", target, 0, 1e-12},
        {"the target's chromaticity at another luminance", {9.5047, 10, 10.8883}, 0, 1e-12},
        {"an all-zero reading", {0, 0, 0}, 1, 1e9},
        {"a reddish white", {100, 100, 100}, 0.25, 1e9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double delta = PreCal::whiteDifference(target, row.current);
        EXPECT_GE(delta, row.low);
        EXPECT_LE(delta, row.high);
    }
}

}  // namespace
