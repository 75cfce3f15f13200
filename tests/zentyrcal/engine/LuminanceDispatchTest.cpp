// The luminance dispatcher's rows, the maximum-luminance record and when it is due again, the
// gray hand-over with the luminance target and the white point and luminance loop.
#include "common/texts/Vosk3_10_Strings.h"
#include "tests/zentyrcal/engine/LuminanceDoubles.h"

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

using namespace std::chrono_literals;

// Adds nothing to the luminance fixture. WPWLTest derives from it, so state put here would reach
// those tests too.
class LuminanceDispatchTest : public LuminanceFixture {};

// Each row runs one step of a two-entry list, the code and 33, and compares the window calls in
// order. In the rows mLumMode is 1 while the black view is open and 2 while the contrast or
// adjustment view is: 50 takes it from 0 to 1, and 51 takes it back to 0.
TEST_F(LuminanceDispatchTest, ViewStepsByControlsModeAndWindow)
{
    struct Row {
        const char* name;
        StepCode code;
        int64_t brightness, contrast, mode;
        bool window;
        QStringList calls;  // the window's, in order
        // mLumMode before and after the step. Equal values show that the step left the view state
        // alone, as 83 does with 2.
        int64_t lumBefore, lumAfter;
    };
    const QStringList blackView{"ShowLuminanceBar", "SetCheckButtonWhite", "SetIcon(1)",
                                "SetLevelDisplay",  "SetLevelDisplay",     "ShowUpdateLuminance"};
    // Shared by 51 and 83; 83 adds DisableButtons before the timer starts again.
    const QStringList closing{"SetIcon(0)", "HideCheckButton", "HideLuminanceBar", "HideUpdateLuminance",
                              "ShowProgressBar"};
    // The fixture's backlight stays 0, so the contrast column alone decides between the two forms
    // of 52 and of 53.
    const Row rows[] = {
        {"50 opens the black view", 50, 1, 0, 2, true, QStringList{"StopRepeating", "EnableButtons"} + blackView, 0, 1},
        {"50 without brightness only advances", 50, 0, 0, 2, true, {}, 0, 0},
        {"50 in mode 1 only advances", 50, 1, 0, 1, true, {}, 0, 0},
        {"50 in mode 0 only advances", 50, 1, 0, 0, true, {}, 0, 0},
        {"50 without a window still opens the view", 50, 1, 0, 2, false, {}, 0, 1},
        {"51 closes the black view and starts the timer", 51, 1, 0, 2, true, closing + QStringList{"StartRepeating"}, 1,
         0},
        {"51 without brightness still starts the timer", 51, 0, 0, 2, true, {"StartRepeating"}, 1, 1},
        {"51 without a window still closes the view", 51, 1, 0, 2, false, {}, 1, 0},
        {"52 without contrast or backlight goes on by itself",
         52,
         1,
         0,
         2,
         true,
         {"StopRepeating", "StartRepeating"},
         0,
         0},
        {"53 without contrast or backlight starts the timer", 53, 1, 0, 2, true, {"StartRepeating"}, 2, 2},
        {"52 with contrast waits for the user",
         52,
         1,
         1,
         2,
         true,
         {"StopRepeating", "EnableButtons", "SetIcon(3)", "ShowLuminanceBar", "SetCheckButtonBlack", "ShowCheckButton",
          "SetLevelDisplay", "SetLevelDisplay", "ShowUpdateLuminance"},
         0,
         2},
        {"53 with contrast closes it",
         53,
         1,
         1,
         2,
         true,
         {"SetIcon(0)", "DisableButtons", "HideCheckButton", "HideLuminanceBar", "HideUpdateLuminance",
          "ShowProgressBar", "StartRepeating"},
         2,
         0},
        {"101 stops the timer and opens the adjustment",
         101,
         1,
         0,
         2,
         true,
         {"StopRepeating", "EnableButtons", "SetIcon(3)", "ShowLuminanceBar", "SetCheckButtonBlack", "SetLevelDisplay",
          "SetLevelDisplay", "ShowUpdateLuminance"},
         0,
         2},
        {"83 closes it and starts the timer", 83, 1, 0, 2, true,
         closing + QStringList{"DisableButtons", "StartRepeating"}, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gammaOf.brightness = row.brightness, gammaOf.contrast = row.contrast;
        programMode = row.mode;
        auto task = make({row.code, 33}, row.window ? &host : nullptr);
        // Set after make, so the step starts from the row's value whatever creation left there.
        // The calls are cleared because the rows share one host.
        task->mLumMode = row.lumBefore;
        host.calls.clear();
        EXPECT_EQ(step(*task), 0);
        EXPECT_EQ(host.calls, row.calls);
        EXPECT_EQ(task->mTask, eCS::EndOfList) << "every view step advances";
        EXPECT_EQ(task->mLumMode, row.lumAfter);
    }
}

TEST_F(LuminanceDispatchTest, MessageAndInertSteps)
{
    auto task = make({91, 96, 92, 93, 94, 83, 33}, &host);
    step(*task);
    EXPECT_EQ(task->mLuminanceStableMessage, texts::Vosk3_10_Strings::IDS_MeasuringMinimumLuminance());
    step(*task);
    EXPECT_EQ(task->mLuminanceStableMessage, texts::Vosk3_10_Strings::IDS_MeasuringMediumLuminance());
    step(*task);
    EXPECT_EQ(task->mLuminanceStableMessage, texts::Vosk3_10_Strings::IDS_MeasuringMaximumLuminance());
    step(*task);
    step(*task);
    // Two steps after 92 the task stands on 83, so 93 and 94 moved on by one entry each.
    EXPECT_EQ(task->mTask, eCS::BrightnessAdjust);
    step(*task);
    EXPECT_EQ(task->mLuminanceStableMessage, texts::Vosk3_10_Strings::IDS_BrightAdjustControl());
    EXPECT_EQ(task->mTask, eCS::EndOfList);
}

// Follows the record through two tasks: one made with no stored luminances, and one made with
// both, whose maximum reading then fails.
TEST_F(LuminanceDispatchTest, MeasurementStepsKeepTheRecord)
{
    luminances = {182.5};
    auto task = make({81, 97, 82, 33}, &host);
    // Without WhiteLumMin in the record the field is -1 after creation, and 81 then has nothing to
    // store.
    EXPECT_EQ(task->mMinLuminance, -1);
    EXPECT_EQ(step(*task), 0);  // 81 with -1: advances, writes nothing
    EXPECT_EQ(step(*task), 0);
    EXPECT_EQ(record.writes, 0);
    // count is used because indexing with [] would insert an empty entry and make the key look
    // stored.
    EXPECT_EQ(record.values.count("WhiteLumMin"), 0u);
    EXPECT_EQ(step(*task), 0);
    EXPECT_EQ(record.values["WhiteLumMax"], "182.5");
    EXPECT_EQ(record.values["WhiteLumMaxMeasured"], "2026-06-01 12:00:00");
    // The maximum and its time stamp go out in one write.
    EXPECT_EQ(record.writes, 1);
    EXPECT_EQ(task->mTask, eCS::EndOfList);

    // Stored values are kept as numbers; a failed maximum stays on its step and writes nothing.
    record.values["WhiteLumMin"] = "0.8";
    // The stored luminances are read while the task is made, so the record must be filled first.
    // 81 now has 0.8 to store, which makes the second write.
    auto again = make({81, 82, 33}, &host);
    EXPECT_EQ(again->mMinLuminance, 0.8);
    EXPECT_EQ(again->mMaxLuminance, 182.5);
    EXPECT_EQ(step(*again), 0);
    EXPECT_EQ(record.writes, 2);
    sensor.readResult = [] { return -17; };
    // Moves the date so that a stamp written by the failing step would differ from the first one
    // and show below.
    today = today.addDays(3);
    EXPECT_EQ(step(*again), -17);
    EXPECT_EQ(again->mTask, eCS::LuminanceMeasureMax);
    EXPECT_EQ(record.values["WhiteLumMaxMeasured"], "2026-06-01 12:00:00");
    EXPECT_EQ(record.writes, 2);
}

TEST_F(LuminanceDispatchTest, LoopStepsStayUntilDoneAndOtherCodesPassDown)
{
    // 78 and 86 stay on their step until the pass reports done; 57 reaches the base dispatcher.
    gammaOf.targetWhiteLum = 90;
    gammaOf.targetKelvin = -1;
    gammaOf.uncorrectedWhite = fromxyY(0.3127, 0.3290, 1);
    // The white stays at 100 against a target of 90, so neither loop can end by reaching the
    // target; the steps must report done on other grounds.
    luminances = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    auto task = make({84, 78, 84, 86, 57, 33}, &host);
    task->mWhitePoint = fromxyY(0.3127, 0.3290, 100);
    step(*task);
    int passes = 0;
    // The limit of 20 turns a step that never reports done into a failed check instead of a hang.
    while (task->mTask == eCS::IterateWPWL && passes < 20)
        step(*task), ++passes;
    EXPECT_GT(passes, 1);
    step(*task);
    passes = 0;
    while (task->mTask == eCS::RefineWhitePointLuminance && passes < 20)
        step(*task), ++passes;
    EXPECT_GT(passes, 1);
    // Must be checked before 57 runs, because that step calls ApplyCorrection(1,1) as well.
    EXPECT_TRUE(gammaOf.calls.contains("ApplyCorrection(1,1)"));
    EXPECT_EQ(task->mTask, eCS::DownloadCorrection);
    // Starts at 5, so the 0 below proves that RunStep wrote it.
    int64_t completed = 5;
    EXPECT_EQ(task->RunStep(completed), 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(task->mTask, eCS::EndOfList);
    EXPECT_TRUE(gammaOf.calls.contains("SetSamples(16)")) << "57 ran the luminance hand-over";
}

TEST_F(LuminanceDispatchTest, FullCalDecidesWhetherTheMaximumIsMeasuredAgain)
{
    // The defaults describe a record that is still good, so a row names just the fields it
    // changes.
    struct Row {
        const char* name;
        QString serial = "SN-42";
        int64_t index = 0;
        bool full = false;
        std::optional<QString> maximum = QString("182.5");
        std::optional<QString> stamp = QString("2026-06-01 12:00:00");
        qint64 ageSeconds = 0;
        bool expected = false;
    };
    // 182.5 x 24 x 3600 is exactly 15,768,000 seconds; the product is a double until the cast, so
    // the half day is kept. At this age FullCal still answers false, and one second more makes it
    // true.
    const qint64 halfYear = qint64(182.5 * 24 * 3600);
    const Row rows[] = {
        {.name = "the same colorimeter today"},
        {.name = "serials differing only in case", .serial = "sn-42"},
        {.name = "another colorimeter", .serial = "SN-43", .expected = true},
        {.name = "no record", .index = -1, .expected = true},
        {.name = "full calibration asked for", .full = true, .expected = true},
        {.name = "no maximum stored", .maximum = std::nullopt, .expected = true},
        {.name = "182.5 days old", .ageSeconds = halfYear},
        {.name = "one second older", .ageSeconds = halfYear + 1, .expected = true},
        {.name = "stamp absent: a year old", .stamp = std::nullopt, .expected = true},
        {.name = "stamp unreadable: as absent", .stamp = QString("June"), .expected = true},
    };
    const QDateTime measured(QDate(2026, 6, 1), QTime(12, 0, 0));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gammaOf.index = row.index, fullCalibration = row.full, today = measured.addSecs(row.ageSeconds);
        // Assigning the whole map drops the previous row's keys. An empty optional then leaves its
        // key out, which is not the same as storing an empty text.
        record.values = {{"SensorSN", row.serial}};
        if (row.maximum)
            record.values["WhiteLumMax"] = *row.maximum;
        if (row.stamp)
            record.values["WhiteLumMaxMeasured"] = *row.stamp;
        EXPECT_EQ(make({33})->FullCal(), row.expected);
    }
}

TEST_F(LuminanceDispatchTest, DownloadCorrectionHandsTheGrayRampWithTheLuminanceTarget)
{
    auto task = make({74, 57, 33}, &host);
    // The highest index, not the count: 15 stands for readings 0 to 15, hence the sixteen entries
    // checked below.
    task->mSamplesToTake = 15;
    for (int i = 0; i <= 15; ++i) {
        // Y is i + 0.5 and so differs from entry to entry; reading 15 must come back as 15.5 if
        // the order is kept.
        task->mGraSamples[size_t(i)] = {double(i), double(i) + 0.5, 1};
        // The factor copies the level into the three color bytes. The first level is 15, giving
        // 0x0F0F0F and 15 / 255; the last is 255, giving 0xFFFFFF and 1.0.
        task->mGraPatches[size_t(i)] = uint32_t(CoreSample::rampLevel(15, i) * 0x010101);
    }
    task->mBlackPoint = {0.09, 0.096, 0.13};  // read at the brightness the ramp is measured at
    step(*task);
    step(*task);
    EXPECT_EQ(gammaOf.uncorrectedBlack.Y, 0.096);
    EXPECT_EQ(gammaOf.calls,
              (QStringList{"ApplyCorrectionWP(1,1)", "SetUncorrectedBlack", "SetSamples(16)", "SetSampleLevels",
                           "ApplyCorrection(1,1)", "SetCalibrationDateTime"}))
        << "the latest black as the ramp's, no other uncorrected values stored, no kind required";
    ASSERT_EQ(gammaOf.sampleLevels.size(), 16u);
    EXPECT_DOUBLE_EQ(gammaOf.sampleLevels[0], 15 / 255.0) << "each reading with the level it was painted at";
    EXPECT_DOUBLE_EQ(gammaOf.sampleLevels[15], 1.0);
    ASSERT_EQ(gammaOf.grayRamp.entries.size(), 16u);
    EXPECT_EQ(gammaOf.grayRamp.entries[15].Y, 15.5);
    ASSERT_EQ(history.records.size(), 1u);
    const auto& h = history.records[0];
    EXPECT_EQ(h.process, tools::kHistoryCalibration);
    // The test sets no color readings, so these ramps hold a single entry while the gray goes into
    // whiRamp in full.
    EXPECT_EQ(h.redRamp.size(), 1u);
    EXPECT_EQ(h.grnRamp.size(), 1u);
    EXPECT_EQ(h.bluRamp.size(), 1u);
    EXPECT_EQ(h.whiRamp.size(), 16u);
}

// Target and readings share the chromaticity 0.3127, 0.3290 unless a test shifts it, so luminance
// alone then decides the moves.
class WPWLTest : public LuminanceDispatchTest {
protected:
    WPWLTest()
    {
        gammaOf.targetKelvin = 6500;
        gammaOf.targetWhite = fromxyY(0.3127, 0.3290, 1);
        gammaOf.targetWhiteLum = 120;
    }
    // Sets the starting tops through the rig's displays. ASSERT_EQ needs a void function, and a
    // failure leaves this helper, not the test that called it.
    void setTops(int64_t r, int64_t g, int64_t b)
    {
        ASSERT_EQ(store::DeviceSupport::SetWhitepointLUT(rig.displays(), gammaOf.handle, r, g, b), 0);
    }
    std::array<int64_t, 3> tops()
    {
        std::array<int64_t, 3> t{};
        EXPECT_EQ(store::DeviceSupport::GetWhitepointLUT(rig.displays(), gammaOf.handle, t[0], t[1], t[2]), 0);
        return t;
    }
};

// Calls IterateWPWL once a row, without RunStep. For a white of 130 on tops of 240, a unit is
// worth 2.2 x 130 / 240, about 1.19 cd/m2; 10 / 1.19 is 8.4, cut to 8, which gives 232. The low
// side differs: 0.3 is less than a unit and still raises the tops by one.
TEST_F(WPWLTest, OnePassByDeviation)
{
    struct Row {
        const char* name;
        double Y;
        // Red, green, blue. The floor holds a channel on its own: 34 less 8 would be 26, so red
        // stops at 32 while the others go to 232.
        std::array<int64_t, 3> start, expected;
        // done is what the pass reports, read whether it took a new reading. A white within
        // tolerance needs none; a deviation too small to move a unit costs one reading and is done
        // as well.
        bool done, read;
    };
    const Row rows[] = {
        {"at the target", 120, {240, 240, 240}, {240, 240, 240}, true, false},
        {"half a unit above still within", 120.5, {240, 240, 240}, {240, 240, 240}, true, false},
        {"0.3 low raises each by one", 119.7, {240, 240, 240}, {241, 241, 241}, false, true},
        // A unit at the top moves this white by 2.2 x 121.5 / 240, about 1.1 cd/m2.
        {"1.5 high lowers by one", 121.5, {240, 240, 240}, {239, 239, 239}, false, true},
        {"0.9 high, less than a unit, moves nothing", 120.9, {240, 240, 240}, {240, 240, 240}, true, true},
        {"10 high lowers by eight", 130, {240, 240, 240}, {232, 232, 232}, false, true},
        {"not below 32", 130, {34, 240, 240}, {32, 232, 232}, false, true},
        // Where a unit moves the white by 2 cd/m2 or more, the rule's 2 cd/m2 a unit holds.
        {"10 high on low tops lowers by five", 130, {140, 140, 140}, {135, 135, 135}, false, true},
        {"a channel at 255 stops the luminance step", 110, {255, 240, 240}, {255, 240, 240}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setTops(row.start[0], row.start[1], row.start[2]);
        gammaOf.calls.clear();
        auto task = make({84, 78, 33}, &host);
        task->mWhitePoint = fromxyY(0.3127, 0.3290, row.Y);
        // The count runs on over the rows, so a row is judged by the difference.
        const int readsBefore = sensor.reads;
        int64_t done = 0;
        EXPECT_EQ(task->IterateWPWL(false, done), 0);
        EXPECT_EQ(done, row.done ? 1 : 0);
        EXPECT_EQ(tops(), row.expected);
        EXPECT_EQ(sensor.reads - readsBefore, row.read ? 1 : 0);
        // A pass that is done stores the current tops as the white point scale, as its last call
        // on the correction.
        if (row.done) {
            EXPECT_EQ(
                gammaOf.calls.last(),
                QString("SetWhitePointScale(%1,%2,%3)").arg(row.expected[0]).arg(row.expected[1]).arg(row.expected[2]));
        }
    }
}

// Red goes from 200 to 190 and on to 110, so the ninth pass still moves the channel and reports
// done in the same call.
TEST_F(WPWLTest, TheNinthPassEndsTheLoop)
{
    setTops(200, 200, 200);
    // x stays 0.01 high: every pass moves red by ten.
    sensor.reading = [](uint32_t) { return fromxyY(0.3227, 0.3290, 120); };
    auto task = make({84, 78, 33}, &host);
    task->mWhitePoint = fromxyY(0.3227, 0.3290, 120);
    int64_t done = 0;
    int passes = 0;
    while (done == 0 && passes < 20) {
        EXPECT_EQ(task->IterateWPWL(false, done), 0);
        ++passes;
    }
    EXPECT_EQ(passes, 9);
    EXPECT_EQ(tops()[0], 110);
}

// With true as the first argument the new tops go out as a scale, followed by ApplyCorrection. The
// numbers are those of the 119.7 row above: 240 plus one.
TEST_F(WPWLTest, ViaCorrectionSetsTheScaleAndAppliesWithLuminance)
{
    setTops(240, 240, 240);
    displays.writes = 0;
    auto task = make({84, 86, 33}, &host);
    task->mWhitePoint = fromxyY(0.3127, 0.3290, 119.7);
    int64_t done = 0;
    EXPECT_EQ(task->IterateWPWL(true, done), 0);
    EXPECT_EQ(gammaOf.calls, (QStringList{"SetWhitePointScale(241,241,241)", "ApplyCorrection(1,1)"}));
    EXPECT_EQ(displays.writes, 0) << "the white-point LUT is not written directly";
}

TEST_F(WPWLTest, AFailedReadingOrLutReadEndsTheRun)
{
    setTops(240, 240, 240);
    auto task = make({84, 78, 33}, &host);
    // 100 is 20 below the target, so the pass has something to move and has to take a reading,
    // which then fails.
    task->mWhitePoint = fromxyY(0.3127, 0.3290, 100);
    sensor.readResult = [] { return -9; };
    EXPECT_EQ(step(*task), 0);
    EXPECT_EQ(step(*task), -9);
    EXPECT_EQ(task->mTask, eCS::IterateWPWL);
    displays.refuseReads = true;
    // Cleared so that the empty list speaks for the refused LUT read and not for the pass before
    // it.
    gammaOf.calls.clear();
    EXPECT_NE(step(*task), 0);
    EXPECT_TRUE(gammaOf.calls.isEmpty()) << "no zeros stored as the scale";
    ASSERT_FALSE(dialogs.shown().empty());
}

}  // namespace
