// The luminance task's readings, its stability wait on the test's clock, the targets its views
// fill in, the views' calls on the calibration window and the brightness steps.
#include "common/base/Utils.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "tests/zentyrcal/engine/LuminanceDoubles.h"

#include <utility>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

using namespace std::chrono_literals;

// Drives the luminance task one call or one step at a time on a clock that moves only when told,
// and checks what it stores, what it returns and what it asks of its window. A test sets up the
// fixture's shared doubles, lets make() build a task from a list of step codes, and queues the
// sensor's answers in luminances. The doubles outlive a single task, so the table-driven tests set
// or clear them for each row, and read counts are compared with a count taken before. The views
// are told apart by mLumMode: 1 for black, 2 for white, 0 once they are put away.
class LuminanceTest : public LuminanceFixture {};

// Settling depends on the size of the changes between readings. Changes of 0.15 and 0.1 are enough
// after two, while changes of 0.3 are still refused after two and accepted after three. In the
// last row the readings swing between 10 and 10.4, so signed changes would cancel out; the
// constant false shows that each counts by its size.
TEST_F(LuminanceTest, StabilityFollowsTheThreeReadingRule)
{
    struct Row {
        const char* name;
        std::vector<double> readings;  // one per call; the first call compares with the white held
        std::vector<bool> answers;
    };
    const Row rows[] = {
        {"first call only reads", {100}, {false}},
        {"changes 0.15 and 0.1 settle in the third call", {100, 100.15, 100.25}, {false, false, true}},
        {"three changes of 0.3 settle in the fourth call", {100, 100.3, 100.6, 100.9}, {false, false, false, true}},
        {"a mean of 0.4 is not below 0.4", {10, 10.4, 10, 10.4, 10}, {false, false, false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto task = make({89, 90, 33}, &host);
        task->mLuminanceStableMessage = "Measuring Maximum Brightness.";
        luminances.assign(row.readings.begin(), row.readings.end());
        host.messages.clear();
        // The sensor is shared by the rows, so only the difference counts: one reading for each
        // call, the first included.
        const int readsBefore = sensor.reads;
        for (size_t i = 0; i < row.answers.size(); ++i) {
            // Five calls take 1.5 s at most here, far from the two-minute limit, so an answer of
            // true can only come from the readings.
            clock->advance(300ms);
            EXPECT_EQ(task->LuminanceStable(), row.answers[i]) << "call " << i + 1;
        }
        EXPECT_EQ(sensor.reads - readsBefore, int(row.answers.size()));
        ASSERT_FALSE(host.messages.isEmpty());
        EXPECT_EQ(host.messages.front(), "Measuring Maximum Brightness.\nWaiting for Brightness to stabilize");
        EXPECT_NEAR(task->mWhitePoint.Y, row.readings.back(), 1e-9);
    }
}

// The changes are 1.5 and 0.5, so the rate shown is their mean, 1.0, and the total their sum, 2.0.
// The clock is advanced by 12.6 s, which is shown as 13: the seconds are rounded, not cut off. The
// text names the third reading, 102.0, so it is set after that reading is taken.
TEST_F(LuminanceTest, StabilityMessageCarriesRateTotalAndSeconds)
{
    auto task = make({89, 90, 33}, &host);
    task->mLuminanceStableMessage = "First";
    luminances = {100, 101.5, 102};
    task->LuminanceStable();
    clock->advance(10s);
    task->LuminanceStable();
    clock->advance(2600ms);
    task->LuminanceStable();
    EXPECT_EQ(host.messages.back(),
              "First\nWaiting for Brightness to stabilize (102.0 cd/m2)\rRate Of Change = 1.0 "
              "cd/m2.\rTotal Change = 2.0 cd/m2 in 13 seconds.");
}

// Each reading is 2.0 above the last, so the changes never get small enough to settle and only
// elapsed time can end the wait.
TEST_F(LuminanceTest, ADriftingDisplayCountsAsStableAfterTwoMinutes)
{
    auto task = make({89, 90, 33}, &host);
    // At one reading a second the loop below needs about 130 at most, so 400 are plenty.
    for (int i = 0; i < 400; ++i)
        luminances.push_back(100 + 2.0 * i);
    const auto start = clock->now();
    EXPECT_FALSE(task->LuminanceStable());
    bool stable = false;
    // The 130 s bound ends the loop should the time limit never take effect; the check after it
    // then fails instead of the test hanging.
    while (!stable && clock->now() - start < 130s) {
        clock->advance(1s);
        const auto at = clock->now();
        stable = task->LuminanceStable();
        // The limit is strict: a call at exactly 120 s must still answer false, and the one at 121
        // s is the first to answer true.
        EXPECT_EQ(stable, at - start > 120s) << "at " << (at - start).count() << " us";
    }
    EXPECT_TRUE(stable);
}

TEST_F(LuminanceTest, StepResetStartsANewStabilityRun)
{
    // Without 89 a later 90 continues the old run; with 89 it starts again.
    auto task = make({89, 90, 90, 89, 90, 33}, &host);
    // The first 89 takes one step and the first 90 takes three, one for each reading, which makes
    // the four steps below.
    luminances = {100, 100.1, 100.15};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(step(*task), 0);
    EXPECT_EQ(task->mTask, eCS::LuminanceStable);
    // List entries 1 and 2 are both 90, so mTask alone cannot tell whether the first one is done.
    // mNextTask is the index after the current entry, and 3 means that entry 2 is now current.
    EXPECT_EQ(task->mNextTask, 3) << "the first 90 settled in its third reading";
    clock->advance(121s);
    EXPECT_EQ(step(*task), 0);
    EXPECT_EQ(task->mTask, eCS::LuminanceStableReset) << "the old run is over two minutes old: stable at once";
    EXPECT_EQ(step(*task), 0);
    // The reset must clear both the start time and the total. With the start time left in place,
    // the next 90 would count as more than two minutes old and pass on its first call.
    EXPECT_FALSE(task->mLuminanceStableStart.has_value());
    EXPECT_EQ(task->mLuminanceTotalChange, 0);
    const auto fresh = clock->now();
    EXPECT_EQ(step(*task), 0);
    EXPECT_EQ(task->mTask, eCS::LuminanceStable) << "a new run's first call is never stable";
    // The start is the time at which the first call was made.
    EXPECT_EQ(task->mLuminanceStableStart, fresh);
}

// A sensor error leaves the step as its own return value, and the list does not move on: the task
// still stands on the 90 that failed.
TEST_F(LuminanceTest, AFailedStabilityReadingEndsTheRun)
{
    auto task = make({89, 90, 33}, &host);
    EXPECT_EQ(step(*task), 0);
    sensor.readResult = [] { return -31; };
    EXPECT_EQ(step(*task), -31);
    EXPECT_EQ(task->mTask, eCS::LuminanceStable);
}

// Given a mode of 1, the stability check answers true without a reading, a message or a start
// time. The mid and minimum measurements likewise report success without using the sensor, so a
// list may hold them at no cost.
TEST_F(LuminanceTest, TheModeFormAndTheReadingsThatTakeNone)
{
    auto task = make({33}, &host);
    EXPECT_TRUE(task->LuminanceStable(1));
    EXPECT_EQ(task->LuminanceMeasureMid(), 0);
    EXPECT_EQ(task->LuminanceMeasureMin(), 0);
    EXPECT_EQ(sensor.reads, 0);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_FALSE(task->mLuminanceStableStart.has_value());
}

// The view decides both where a reading is stored and how it is handed back. White goes to
// mWhitePoint in full but is returned without its fraction, 119.7 as 119; black keeps its
// fraction, as 0.27 cut to a whole number would be 0.
TEST_F(LuminanceTest, MeasureLuminanceStoresByView)
{
    auto task = make({33}, &host);
    task->mLumMode = 2;
    luminances = {119.7, 0.27};
    double value = 0;
    const auto before = clock->now();
    EXPECT_EQ(task->MeasureLuminance(value), 0);
    EXPECT_EQ(value, 119);
    EXPECT_NEAR(task->mWhitePoint.Y, 119.7, 1e-9);
    // The wait before a reading runs on the test clock, so the 250 ms can be checked without real
    // delay.
    EXPECT_GE(clock->now() - before, 250ms);
    task->mLumMode = 1;
    EXPECT_EQ(task->MeasureLuminance(value), 0);
    EXPECT_NEAR(value, 0.27, 1e-9);
    EXPECT_NEAR(task->mBlackPoint.Y, 0.27, 1e-9);
    // A black reading must not touch the white point, since both are kept side by side.
    EXPECT_NEAR(task->mWhitePoint.Y, 119.7, 1e-9);
}

// The brightness step's live reading is read off the patch alone as every reading is: one spoiled
// by a window over the patch is taken again and shows the next; a patch never seen throughout
// stops the run with its box, the readout and the white kept as they were.
TEST_F(LuminanceTest, TheLiveReadingIsTakenAgainWhenThePatchWasNotSeenThroughout)
{
    auto task = make({33}, &host);
    task->mLumMode = 2;
    task->mWhitePoint = fromxyY(0.3127, 0.3290, 120);
    luminances = {32.4, 167.2};
    bool spoiled = true;  // the first reading only
    // The exchange returns the old flag and clears it, so the window answers false once and true
    // from then on. The reading of 32.4 is thereby dropped and 167.2 taken in its place.
    host.seenThroughout = [&] { return !std::exchange(spoiled, false); };
    double value = 0;
    EXPECT_EQ(task->MeasureLuminance(value), 0);
    EXPECT_EQ(sensor.reads, 2);
    EXPECT_EQ(value, 167) << "the reading taken again";

    host.seenThroughout = [] { return false; };
    const size_t boxes = dialogs.shown().size();
    // A value that no reading can give, so that finding it unchanged proves the failed call wrote
    // nothing to its output.
    value = -1;
    EXPECT_EQ(task->MeasureLuminance(value), engine::kPatchNotShown);
    EXPECT_EQ(value, -1) << "nothing to show";
    EXPECT_NEAR(task->mWhitePoint.Y, 167.2, 1e-9) << "the white as last read";
    ASSERT_EQ(dialogs.shown().size(), boxes + 1);
    EXPECT_TRUE(host.calls.contains("StopRepeating"));
}

// The patch colour is recorded in the task itself, so it is set even when there is no window to
// paint. The maximum is stored both as mMaxLuminance and as the white point, and only after a
// reading that succeeded.
TEST_F(LuminanceTest, MeasureMaxWithoutAWindowStillPaintsWhite)
{
    auto task = make({33});
    luminances = {182.46};
    EXPECT_EQ(task->LuminanceMeasureMax(), 0);
    EXPECT_EQ(task->mPatchColor, 0xFFFFFFu);
    EXPECT_NEAR(task->mMaxLuminance, 182.46, 1e-9);
    EXPECT_NEAR(task->mWhitePoint.Y, 182.46, 1e-9);
    sensor.readResult = [] { return -5; };
    EXPECT_EQ(task->LuminanceMeasureMax(), -5);
    EXPECT_NEAR(task->mMaxLuminance, 182.46, 1e-9) << "a failed reading stores nothing";
}

// A target of exactly -1 means unset; any other value, even the negative -0.5, is left alone. An
// unset black target becomes the next multiple of 0.05 strictly above the reading, so 0.23 gives
// 0.25, 0.25 itself gives 0.30, and 0 gives 0.05 and not zero. An unset white target goes down to
// a round value instead: 123.7 gives 120.
TEST_F(LuminanceTest, UnsetTargetsAreFilledFromTheLastReading)
{
    struct Row {
        const char* name;
        bool black;
        double reading, target, expected;
    };
    const Row rows[] = {
        {"black 0.23", true, 0.23, -1, 0.25},
        {"black 0.25 goes a step up", true, 0.25, -1, 0.30},
        {"black 0", true, 0, -1, 0.05},
        {"white 123.7", false, 123.7, -1, 120},
        {"white 4.9", false, 4.9, -1, 0},
        {"a set negative target stays", true, 0.23, -0.5, -0.5},
        {"a set white target stays", false, 123.7, 80, 80},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto task = make({33}, &host);
        if (row.black) {
            gammaOf.targetBlack = row.target;
            task->mBlackPoint.Y = row.reading;
            task->SetBlackLuminanceInit(false, false);
            EXPECT_NEAR(gammaOf.targetBlack, row.expected, 1e-9);
        } else {
            gammaOf.targetWhiteLum = row.target;
            task->mWhitePoint.Y = row.reading;
            task->SetWhiteLuminanceInit(false, false);
            EXPECT_NEAR(gammaOf.targetWhiteLum, row.expected, 1e-9);
        }
    }
}

// Icon 2 and its text are chosen when there is a backlight control, when the monitor type is 2, or
// when neither backlight nor brightness is set. Icon 3 is left for a display with brightness
// alone. The program mode then picks the wording only: 2 the full text, 1 the medium one, 0 none,
// with the icon still set.
TEST_F(LuminanceTest, WhiteViewPromptsByControlsAndProgramMode)
{
    struct Row {
        const char* name;
        int64_t backlight, brightness, monitorType, mode;
        QString message;  // empty: left as it was
        QString icon;
    };
    const Row rows[] = {
        {"backlight, mode 2", 1, 1, 0, 2, texts::Vosk3_10_Strings::IDS_Text09(), "SetIcon(2)"},
        {"projector without backlight", 0, 1, 2, 2, texts::Vosk3_10_Strings::IDS_Text09(), "SetIcon(2)"},
        {"neither, mode 2", 0, 1, 0, 2, texts::Vosk3_10_Strings::IDS_Text10(), "SetIcon(3)"},
        {"backlight, mode 1", 1, 1, 0, 1, texts::Vosk3_10_Strings::IDS_Text09_Medium(), "SetIcon(2)"},
        {"neither, mode 1", 0, 1, 0, 1, texts::Vosk3_10_Strings::IDS_Text10_Medium(), "SetIcon(3)"},
        {"mode 0 leaves the message", 1, 1, 0, 0, {}, "SetIcon(2)"},
        // The display set-up passed over (the Shortcuts' jump): the Brightness the way here named.
        {"no control told, mode 2", 0, 0, 0, 2, texts::Vosk3_10_Strings::IDS_Text09(), "SetIcon(2)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gammaOf.backlight = row.backlight;
        gammaOf.brightness = row.brightness;
        gammaOf.monitorType = row.monitorType;
        programMode = row.mode;
        // The host records across rows, and the exact comparisons below would otherwise see the
        // calls of the row before.
        host.calls.clear(), host.messages.clear(), host.levels.clear(), host.colors.clear();
        auto task = make({33}, &host);
        gammaOf.targetWhiteLum = 120;
        task->mWhitePoint.Y = 118.5;
        task->SetWhiteLuminanceInit(false, true);
        EXPECT_EQ(host.messages, row.message.isEmpty() ? QStringList() : QStringList{row.message});
        EXPECT_TRUE(host.calls.contains(row.icon));
        EXPECT_EQ(host.colors, std::vector<uint32_t>{0xFFFFFF});
        EXPECT_EQ(task->mLumMode, 2);
        ASSERT_EQ(host.levels.size(), 2u);
        // The target is shown first, marked 1, and the reading second, marked 0. The stored
        // reading appears with its fraction here, unlike one that comes back from
        // MeasureLuminance.
        EXPECT_EQ(host.levels[0], (std::pair<double, int64_t>{120, 1}));
        EXPECT_EQ(host.levels[1], (std::pair<double, int64_t>{118.5, 0}));
        EXPECT_EQ(host.calls.last(), "ShowUpdateLuminance");
    }
}

// The whole call list is compared, so any change of order in the black view shows up here. The
// first argument is true, which allows the check button, yet the button also needs a control to
// adjust.
TEST_F(LuminanceTest, BlackViewOrderAndMessage)
{
    auto task = make({33}, &host);
    gammaOf.targetBlack = 0.3;
    task->mBlackPoint.Y = 0.41;
    task->SetBlackLuminanceInit(true, true);
    EXPECT_EQ(host.messages, QStringList{texts::Vosk3_10_Strings::IDS_Text08()});
    EXPECT_EQ(host.calls,
              (QStringList{"ShowLuminanceBar", "SetCheckButtonWhite", "SetIcon(1)", "SetLevelDisplay",
                           "SetLevelDisplay", "ShowUpdateLuminance"}))
        << "no check button: the display has neither backlight nor contrast";
    EXPECT_EQ(host.colors, std::vector<uint32_t>{0x000000});
    EXPECT_EQ(host.levels, (std::vector<std::pair<double, int64_t>>{{0.3, 1}, {0.41, 0}}));
    EXPECT_TRUE(task->BlackLum());
}

TEST_F(LuminanceTest, CheckButtonSwitchesViewsWithAFreshReading)
{
    gammaOf.contrast = 1;  // the black view offers the button
    auto task = make({33}, &host);
    host.task = task.get();
    // With false as the first argument the button stays hidden although the contrast control is
    // there; the press further down shows it through the same view.
    task->SetBlackLuminanceInit(false, true);
    EXPECT_FALSE(host.calls.contains("ShowCheckButton")) << "the dispatcher's black view never shows it";

    host.calls.clear(), host.colors.clear();
    luminances = {131.2};
    const auto before = clock->now();
    task->CheckButtonHit();
    EXPECT_EQ(task->mLumMode, 2);
    EXPECT_TRUE(host.calls.contains("SetCheckButtonBlack"));
    EXPECT_TRUE(host.calls.contains("ShowCheckButton")) << "white view with a brightness control";
    EXPECT_FALSE(host.calls.contains("ShowUpdateLuminance"));
    EXPECT_EQ(host.colors.front(), 0xFFFFFFu);
    // At least a second passes on the clock between the switch and the end of the press, after the
    // new patch colour was set.
    EXPECT_GE(clock->now() - before, 1s);
    EXPECT_EQ(host.calls.last(), "SetLevelDisplay");
    // The fresh reading of 131.2 reaches the display as 131, as white readings lose their
    // fraction.
    EXPECT_EQ(host.levels.back(), (std::pair<double, int64_t>{131, 0}));

    host.calls.clear(), host.colors.clear();
    task->CheckButtonHit();
    EXPECT_EQ(task->mLumMode, 1);
    EXPECT_TRUE(host.calls.contains("SetCheckButtonWhite"));
    EXPECT_TRUE(host.calls.contains("ShowCheckButton")) << "black view with a contrast control";
    EXPECT_EQ(host.colors.front(), 0x000000u);
    EXPECT_TRUE(host.calls.contains("UpdateLuminance"));
}

// Contrast decides whether the combined view exists at all, and brightness only whether its check
// button is shown. Without contrast the set-up answers false, and the closing call must then leave
// both the window and mLumMode alone.
TEST_F(LuminanceTest, BlackWhiteViewShowsTheCheckButtonOnlyWithBrightness)
{
    for (int64_t brightness : {0, 1}) {
        SCOPED_TRACE(brightness);
        gammaOf.brightness = brightness;
        gammaOf.contrast = 1;
        host.calls.clear();
        auto task = make({33}, &host);
        EXPECT_TRUE(task->SetBlackWhiteLuminanceInit());
        EXPECT_EQ(host.calls.front(), "EnableButtons");
        EXPECT_EQ(host.calls.contains("ShowCheckButton"), brightness == 1);
        EXPECT_TRUE(host.calls.contains("ShowUpdateLuminance"));
        host.calls.clear();
        task->BlackWhiteLuminanceSet();
        EXPECT_EQ(host.calls,
                  (QStringList{"SetIcon(0)", "DisableButtons", "HideCheckButton", "HideLuminanceBar",
                               "HideUpdateLuminance", "ShowProgressBar"}));
        EXPECT_EQ(task->mLumMode, 0);
    }
    // Brightness is still 1 from the last pass of the loop, so the refusal below comes from the
    // missing contrast alone.
    gammaOf.contrast = 0;
    host.calls.clear();
    auto task = make({33}, &host);
    EXPECT_FALSE(task->SetBlackWhiteLuminanceInit());
    task->mLumMode = 2;
    task->BlackWhiteLuminanceSet();
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(task->mLumMode, 2);
}

TEST_F(LuminanceTest, AWindowOfAnotherKindIsRefused)
{
    // Declared before the task, so it is destroyed after it and the task never holds a dead
    // window.
    FakeWindow plain;
    auto task = make({33}, &plain);
    EXPECT_THROW(task->SetWhiteLuminanceInit(false, true), IllegalCastError);
}

TEST_F(LuminanceTest, BrightnessSteps)
{
    // The maximum-output prompt by the backlight control.
    for (int64_t backlight : {1, 0}) {
        gammaOf.backlight = backlight;
        host.calls.clear(), host.messages.clear();
        auto task = make({33}, &host);
        task->BrightnessSetMax();
        EXPECT_EQ(host.messages,
                  QStringList{backlight ? texts::Vosk3_10_Strings::IDS_SetWhiteLuminanceMaxB()
                                        : texts::Vosk3_10_Strings::IDS_SetWhiteLuminanceMaxC()});
        EXPECT_EQ(host.calls, (QStringList{"StopRepeating", "EnableButtons"}));
    }

    // The adjustment saves the LUT; a failed read leaves it invalid and reloads nothing.
    auto task = make({33}, &host);
    // Reads the display's table into the task and selects the white view, which the reading below
    // relies on: only a valid saved table is written back.
    task->BrightnessAdjustInit();
    EXPECT_TRUE(task->mValidLUT);
    EXPECT_EQ(task->mLUTEntryCount, 256);
    EXPECT_EQ(task->mLumMode, 2);
    // Cleared so that the count covers just the one measurement that follows.
    displays.writes = 0;
    double value = 0;
    task->MeasureLuminance(value);
    EXPECT_EQ(displays.writes, 1) << "the saved LUT goes back before a white reading";

    QStringList debug;
    // The listener is global and captures a local list by reference. It is put back before the
    // first ASSERT, which may leave the test early, so that no later debug text reaches a list
    // that is gone.
    auto previous = base::Utils::setDebugListener([&](const QString& text) { debug << text; });
    displays.refuseReads = true;
    auto refused = make({33}, &host);
    refused->BrightnessAdjustInit();
    base::Utils::setDebugListener(previous);
    EXPECT_FALSE(refused->mValidLUT);
    ASSERT_EQ(debug.size(), 1);
    EXPECT_TRUE(debug[0].startsWith("DebugBuild: CoreLuminance.BrightnessAdjustInit - GetLUT ("));
    displays.writes = 0;
    refused->MeasureLuminance(value);
    EXPECT_EQ(displays.writes, 0);

    host.calls.clear();
    EXPECT_TRUE(task->BrightnessAdjust());
    EXPECT_EQ(host.calls,
              (QStringList{"SetIcon(0)", "HideCheckButton", "HideLuminanceBar", "HideUpdateLuminance",
                           "ShowProgressBar", "DisableButtons"}));
    // Unlike BlackWhiteLuminanceSet, which sets mLumMode to 0, this step hides the same controls
    // but stays in the white mode.
    EXPECT_EQ(task->mLumMode, 2);
    EXPECT_TRUE(make({33})->BrightnessAdjust()) << "also without a window";

    // The three inert operations.
    host.calls.clear(), host.messages.clear();
    // channel() reads through the inner display services, so the refusal switched on above does
    // not affect it and the table can still be compared.
    const auto tableBefore = displays.channel(gammaOf.handle, 0);
    const int readsBefore = sensor.reads;
    task->BrightnessSet(0.5f);
    task->BrightnessSaveCurrent();
    task->BrightnessRestore();
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(sensor.reads, readsBefore);
    EXPECT_EQ(displays.channel(gammaOf.handle, 0), tableBefore);
    EXPECT_EQ(task->mLumMode, 2);
}

}  // namespace

namespace {

// Stored values come as text. A number is taken as it is, other text becomes 0, and a missing
// entry leaves -1, so 0 and -1 tell unreadable from absent. A context without any record must
// behave like one whose entry is absent.
TEST_F(LuminanceTest, StoredLuminancesAreReadLeniently)
{
    record.values = {{"WhiteLumMin", "0.5"}, {"WhiteLumMid", "mid"}};
    auto task = make({33});
    EXPECT_EQ(task->mMinLuminance, 0.5);
    EXPECT_EQ(task->mMidLuminance, 0) << "text that is no number";
    EXPECT_EQ(task->mMaxLuminance, -1) << "absent";
    auto c = lumContext();
    c.record = nullptr;
    LumTask without(c, services(), {33});
    EXPECT_EQ(without.mMaxLuminance, -1);
}

}  // namespace
