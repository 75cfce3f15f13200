// Patches and their durations, where readings are filed, failed reads and the sensor's
// display-type calibration.
#include "tests/zentyrcal/engine/EngineDoubles.h"

#include "platform/colordevice/RampForReading.h"
#include "tests/support/ChangingDisplays.h"
#include "tests/support/RampWrittenOver.h"
#include "tests/support/TempHome.h"
#include "zentyrcal/engine/ProfileTasks.h"

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

using PatchReadingTest = EngineFixture;

// The first argument is the highest index of the ramp, not its number of steps: 15 gives 16 levels
// and 7 gives 8. Each level is the top of an equal share of 0 to 255, so rampLevel(15, 3) is 4 *
// 16 - 1 = 63 and rampLevel(7, 3) is 4 * 32 - 1 = 127. Neither ramp contains black.
TEST_F(PatchReadingTest, RampLevelsEndOnFullScale)
{
    std::vector<int64_t> sixteen, eight;
    for (int i = 0; i <= 15; ++i)
        sixteen.push_back(CoreSample::rampLevel(15, i));
    for (int i = 0; i <= 7; ++i)
        eight.push_back(CoreSample::rampLevel(7, i));
    EXPECT_EQ(sixteen,
              (std::vector<int64_t>{15, 31, 47, 63, 79, 95, 111, 127, 143, 159, 175, 191, 207, 223, 239, 255}));
    EXPECT_EQ(eight, (std::vector<int64_t>{31, 63, 95, 127, 159, 191, 223, 255}));
}

// SetMessageAndColor picks the patch by the step code, keeps it in mPatchColor and hands the same
// colour to the window. The duration is set to 20 beforehand so that 50 can only come from the
// call: a fixed patch overrides what was there.
TEST_F(PatchReadingTest, FixedPatchesAndTheirDuration)
{
    const struct {
        StepCode code;
        uint32_t color;
    } rows[] = {{10, 0xFFFFFF}, {19, 0xFFFFFF}, {20, 0x7F7F7F}, {21, 0x000000},
                {22, 0xFF0000}, {23, 0x00FF00}, {24, 0x0000FF}};
    FakeWindow window;
    for (const auto& row : rows) {
        auto made = task({row.code, 33}, &window);
        made->mDuration = 20;
        made->SetMessageAndColor();
        EXPECT_EQ(made->mPatchColor, row.color) << row.code;
        EXPECT_EQ(made->mDuration, 50) << row.code;
        EXPECT_EQ(window.colors.back(), row.color);
        EXPECT_EQ(window.messages.back(), "") << "the message is cleared";
    }
    // Code 84 is none of the fixed patches above, so the colour set by hand must come through
    // unchanged.
    auto other = task({84, 33}, &window);
    other->mPatchColor = 0x123456;
    other->SetMessageAndColor();
    EXPECT_EQ(window.colors.back(), 0x123456u) << "another code shows the current colour again";
}

// A ramp step's duration depends on the luminance filed for the step before: index 3 looks at
// samples[2].Y. On ramp 25 a value above 100 gives 20, above 50 gives 30 and the rest 40, so 100
// itself gives 30 and 50 itself 40. The colour ramps have lower limits of their own: on 26, a
// value of 27 gives 20 but 26 gives 30.
TEST_F(PatchReadingTest, RampDurationsFollowThePreviousStepStrictlyAboveEachThreshold)
{
    const struct {
        StepCode ramp;
        double y;
        int64_t duration;
    } rows[] = {{25, 101, 20}, {25, 100, 30}, {25, 75, 30}, {25, 50, 40}, {26, 27, 20}, {26, 26, 30}, {26, 13, 40},
                {27, 61, 20},  {27, 31, 30},  {27, 30, 40}, {28, 15, 20}, {28, 8, 30},  {28, 7, 40}};
    for (const auto& row : rows) {
        auto made = task({row.ramp, 33});
        auto& samples = row.ramp == 25 ? made->mGraSamples
            : row.ramp == 26           ? made->mRedSamples
            : row.ramp == 27           ? made->mGrnSamples
                                       : made->mBluSamples;
        samples[2].Y = row.y;
        made->mArrayIndex = 3;
        made->mDuration = 40;
        made->SetMessageAndColor();
        EXPECT_EQ(made->mDuration, row.duration) << row.ramp << " " << row.y;
        // Index 0 has no step before it. The row's value is still in samples[2], and the duration
        // must stay at the 40 set here instead of following it.
        made->mArrayIndex = 0;
        made->mDuration = 40;
        made->SetMessageAndColor();
        EXPECT_EQ(made->mDuration, 40) << "the first step keeps its duration";
    }
}

// The first RunStep, on code 55 or 56, sets the ramp's highest index to 7 or 15; after it each
// call measures one level. Two ramps follow, so 2 * (samples + 1) calls, 16 or 32, bring the task
// to 33, the end of the list. White and the red primary get no patch of their own here: they come
// from the last steps of codes 25 and 26.
TEST_F(PatchReadingTest, TheLastRampStepIsAlsoTheWhiteOrThePrimaryAndTheMiddleTheGray)
{
    for (int64_t samples : {15, 7}) {
        // Y is the low byte of the shown colour, so the expected luminance can be read off the
        // patch: white gives 255, a gray level gives itself and pure red gives 0.
        sensor.reading = [](uint32_t color) { return XYZ{0, double(color & 0xFF), 0}; };
        FakeWindow window;
        window.onColor = [&](uint32_t color) { sensor.color = color; };
        auto made = task({samples == 7 ? 55 : 56, 25, 26, 33}, &window);
        int64_t completed = 0;
        made->RunStep(completed);
        for (int64_t i = 0; i <= 2 * samples + 1; ++i)
            ASSERT_EQ(made->RunStep(completed), 0);
        EXPECT_EQ(made->mTask, 33);
        EXPECT_EQ(made->mWhitePoint.Y, 255);
        EXPECT_EQ(made->mGraSamples[static_cast<size_t>(samples)].Y, 255);
        EXPECT_EQ(made->mGraPatches[static_cast<size_t>(samples)], 0xFFFFFFu);
        // Integer division picks the middle step: index 7 of 15 and index 3 of 7 are both level
        // 127.
        EXPECT_EQ(made->mGrayPoint.Y, double(CoreSample::rampLevel(samples, samples / 2))) << "step " << samples / 2;
        EXPECT_EQ(made->mRedPatches[static_cast<size_t>(samples)], 0xFF0000u);
        EXPECT_EQ(made->mRedPhosphor.Y, 0) << "red's blue is 0";
    }
}

// The sensor's error code comes back from RunStep unchanged and the task stays on 19, so a patch
// that failed is not passed over as measured.
TEST_F(PatchReadingTest, AFailedReadStopsTheTimerReportsOnceAndHolds)
{
    FakeWindow window;
    sensor.readResult = [] { return -32; };
    auto made = task({19, 33}, &window);
    // Values are planted here so that the zero below proves the failure cleared them; a stale
    // reading could otherwise be taken for this patch's.
    made->mReading = {1, 1, 1};
    int64_t completed = 0;
    EXPECT_EQ(made->RunStep(completed), -32);
    EXPECT_EQ(made->mTask, 19);
    EXPECT_EQ(made->mReading.Y, 0);
    EXPECT_TRUE(window.calls.contains("StopRepeating"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message, texts::textForKey(u"Vosk3_10_Strings.IDS_Text22").value());
    EXPECT_TRUE(dialogs.shown()[0].details.join(" ").contains("CoreSample ReadPatch"));
}

// ResetCalibrationZB picks a code from Gamut and Backlight, sends it to the sensor and records it
// under SensorMode. Gamut 1 with backlight 2 gives 5, for example. A pair without a code of its
// own, such as 1/7 or 3/1, or a missing value falls back on the record's sensorMode, 6 and 5 in
// those two rows; where that is -1 the code is 2.
TEST_F(PatchReadingTest, TheSensorsCalibrationByGamutAndBacklight)
{
    const struct {
        const char* gamut;
        const char* backlight;
        int64_t sensorMode;
        int32_t code;
    } rows[] = {
        {"0", "1", 6, 2},     {"0", "3", 6, 2},      {"1", "1", 6, 3},          {"1", "2", 6, 5}, {"1", "3", 6, 2},
        {"2", "1", 6, 4},     {"2", "2", 6, 2},      {"2", "3", 6, 6},          {"1", "7", 6, 6}, {"3", "1", 5, 5},
        {nullptr, "1", 4, 4}, {"1", nullptr, -1, 2}, {nullptr, nullptr, -1, 2},
    };
    for (const auto& row : rows) {
        // Emptied for each row, so that a null gamut or backlight means an absent key and the
        // SensorMode written for the row before cannot pass for this one's.
        record.values.clear();
        if (row.gamut)
            record.values["Gamut"] = row.gamut;
        if (row.backlight)
            record.values["Backlight"] = row.backlight;
        record.sensorMode = row.sensorMode;
        CoreSample::ResetCalibrationZB(context());
        EXPECT_EQ(sensor.resets.back(), row.code)
            << (row.gamut ? row.gamut : "-") << "/" << (row.backlight ? row.backlight : "-");
        EXPECT_EQ(record.values["SensorMode"], QString::number(row.code));
    }
    record.values.clear();
    CoreSample::ResetCalibrationZD(context());
    EXPECT_EQ(app.displayType, 2) << "the wide LED entry's firmware code";
    EXPECT_EQ(record.values["SensorMode"], "2");
}

// A check's task over the one list of a test.
class CheckTask : public engine::Validate {
public:
    using Validate::Validate;
    // The argument is ignored: whatever list is asked for, the task gets one white patch, code 19,
    // and then 33, which ends the list.
    void InitTaskList(int64_t) override
    {
        mTaskList[0] = 19;
        mTaskList[1] = 33;
    }
};

// A patch the screen never shows stops the run with nothing read, in a box that says which run
// stopped and what it leaves: a calibration saved nothing, a check leaves the saved profile.
TEST_F(PatchReadingTest, APatchNeverShownStopsTheRunSayingWhatItStopped)
{
    // Both tasks have the same list and fail the same way, so the difference in the text can only
    // come from the kind of task. The factories run inside the loop because each case needs a new
    // task bound to its own window.
    const struct {
        const char* name;
        std::function<std::unique_ptr<engine::CoreSample>(engine::EngineContext)> make;
        const char16_t* stopped;
    } cases[] = {
        {"calibration",
         [](engine::EngineContext c) {
             return std::make_unique<ListTask>(c, std::vector<engine::StepCode>{19, 33});
         },
         u"ZentyrStrings.IDS_StoppedCalibration"},
        {"check", [](engine::EngineContext c) { return std::make_unique<CheckTask>(c); },
         u"ZentyrStrings.IDS_StoppedCheck"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sensor.reads = 0;
        FakeWindow window;
        window.patchShown = false;
        std::unique_ptr<engine::CoreSample> task = c.make(context());
        ASSERT_EQ(task->FinishCreateSelf(&window, 1), 0);
        // The recorder keeps the boxes of earlier cases, so the one new box is counted from here.
        const size_t shownBefore = dialogs.shown().size();
        engine::CoreSample::XYZ xyz;
        double luminance = 0;
        EXPECT_EQ(task->ReadPatch(1, 0, xyz, luminance, false), engine::kPatchNotShown);
        EXPECT_EQ(sensor.reads, 0) << "nothing read off a screen without the patch";
        EXPECT_TRUE(window.calls.contains("StopRepeating"));
        ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
        const QString box = dialogs.shown().back().message;
        EXPECT_TRUE(box.startsWith(texts::textForKey(c.stopped).value() + ": ")) << box.toStdString();
        // The texts carry placeholders such as #2 for the name of the stopped run; one left
        // unfilled would reach the user as it stands.
        EXPECT_FALSE(box.contains("#")) << box.toStdString();
    }
}

// A window over the patch for a moment of a reading spoils it: the reading is dropped and taken
// again once the patch shows; one spoiled again and again for the wait's limit stops the run as a
// patch never shown does, with its reading left empty.
TEST_F(PatchReadingTest, AReadingWhosePatchWasNotSeenThroughoutIsTakenAgain)
{
    // Reading ends at the first true, so {false, false, true} takes exactly three reads. The last
    // case has no true, and how many readings fit into the wait is not fixed, so its 2 is a lower
    // bound that proves only that a second try was made.
    const struct {
        const char* name;
        std::vector<bool> seen;  // over each reading in turn; the last stands for the rest
        int64_t result;
        int reads;  // at least
    } cases[] = {
        {"seen throughout", {true}, 0, 1},
        {"spoiled once", {false, true}, 0, 2},
        {"spoiled twice", {false, false, true}, 0, 3},
        {"spoiled every time", {false}, engine::kPatchNotShown, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sensor.reads = 0;
        FakeWindow window;
        size_t next = 0;
        // The index advances with each question and stops at the last entry: {false, true} answers
        // false, true, true and so on, and {false} answers false for ever. Without the clamp a
        // repeated question would run past the end of the vector.
        window.seenThroughout = [&] { return c.seen[std::min(next++, c.seen.size() - 1)]; };
        ListTask task(context(), {19, 33});
        ASSERT_EQ(task.FinishCreateSelf(&window, 1), 0);
        const size_t shownBefore = dialogs.shown().size();
        engine::CoreSample::XYZ xyz;
        double luminance = 0;
        EXPECT_EQ(task.ReadPatch(1, 0, xyz, luminance, false), c.result);
        if (c.result == 0) {
            EXPECT_EQ(sensor.reads, c.reads);
            EXPECT_EQ(dialogs.shown().size(), shownBefore) << "no box";
            EXPECT_GT(xyz.Y, 0) << "the last reading kept";
        } else {
            EXPECT_GE(sensor.reads, c.reads);
            // The caller owns xyz, so ReadPatch must not leave the last spoiled values in it when
            // it gives up.
            EXPECT_EQ(xyz.Y, 0) << "no spoiled reading kept";
            ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
            EXPECT_TRUE(dialogs.shown().back().message.startsWith(
                texts::textForKey(u"ZentyrStrings.IDS_StoppedCalibration").value() + ": "));
            EXPECT_TRUE(window.calls.contains("StopRepeating"));
        }
    }
}

}  // namespace

namespace {

// A patch is read through the ramp the run loaded (the tries themselves are RampForReading's,
// tests/platform/colordevice): its reading is filed as the run's; a ramp changed during every
// try stops the run with its message.
TEST_F(PatchReadingTest, AReadingIsTakenThroughTheRampTheRunLoaded)
{
    // Two programs write one display's ramp here: ours is the run's side and desktop the other. A
    // reading during which the ramp was written over does not count and is taken again, up to
    // kRampTries times; then RunStep returns kRampTakenOver.
    test::RampWrittenOver rig;
    // Named one by one: clang 14 lets no lambda capture a structured binding.
    auto &ours = rig.ours, &desktop = rig.desktop;
    const display::DisplayId id = rig.id;
    const auto &loaded = rig.loaded, &night = rig.night;
    gamma.handle = id;

    const struct {
        const char* name;
        int spoiled;  ///< tries written over while the sensor reads
        int64_t result;
        int reads;
    } cases[] = {
        {"a quiet display", 0, 0, 1},
        {"night light during every try", colordevice::kRampTries, colordevice::kRampTakenOver, colordevice::kRampTries},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ours.setTransferTables(id, loaded));
        sensor.reads = 0;
        sensor.reading = [&](uint32_t) {
            // The blue the display shows now; the other program writes while it is read.
            const double blue = ours.transferTables(id).value().blue.last();
            // The counter already includes the reading under way: with spoiled at 0 the first one
            // asks 1 <= 0 and nothing is written, with spoiled at kRampTries each try is written
            // over. The blue was fetched before the write, so a spoiled reading can have the right
            // values and has to be caught by the changed ramp.
            if (sensor.reads <= c.spoiled) {
                EXPECT_TRUE(desktop.setTransferTables(id, night));
            }
            return XYZ{50, 60, 100 * blue};
        };
        const size_t shownBefore = dialogs.shown().size();
        FakeWindow window;
        engine::EngineContext withDisplays = context();
        withDisplays.displays = &ours;
        ListTask made(withDisplays, {19, 33});
        ASSERT_EQ(made.FinishCreateSelf(&window, 1), 0);
        int64_t completed = 0;
        EXPECT_EQ(made.RunStep(completed), c.result);
        EXPECT_EQ(sensor.reads, c.reads);
        // This holds for both outcomes: even a run that gives up does not leave the other
        // program's ramp loaded.
        EXPECT_TRUE(ours.showsOwnTables(id).value()) << "the run's ramp is back";
        if (c.result == 0) {
            // Z is 100 times the last blue entry of the ramp, so 100 needs that entry to be 1; a
            // ramp that dims blue would give less.
            EXPECT_DOUBLE_EQ(made.mWhitePoint.Z, 100) << "read through the run's ramp";
            EXPECT_EQ(dialogs.shown().size(), shownBefore);
        } else {
            EXPECT_TRUE(window.calls.contains("StopRepeating"));
            ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
            EXPECT_EQ(dialogs.shown().back().message,
                      texts::textForKey(u"ZentyrStrings.IDS_RampChangedWhileMeasuring")
                          .value()
                          .replace("#2", texts::textForKey(u"ZentyrStrings.IDS_StoppedCalibration").value()));
            EXPECT_EQ(made.mTask, 19) << "held: the window ends the run";
        }
    }
}

}  // namespace

namespace {

using test::ChangingDisplays;

// The monitors changed during a run (before a reading, or while the sensor read): the run stops
// with its box naming the change, the reading filed nowhere, as a patch never shown stops it.
TEST_F(PatchReadingTest, MonitorsChangedDuringARunStopItNamingTheChange)
{
    // The cases lie on either side of the sensor's read. A change before it is found without a
    // reading; a change during it comes when the reading is already under way, and that reading
    // must then be thrown away, since the patch may no longer be where it was.
    const struct {
        const char* name;
        bool whileReading;
        std::function<void(ChangingDisplays&)> change;
        QString named;
    } cases[] = {
        {"a monitor plugged in before a reading", false,
         [](ChangingDisplays& d) { d.plugIn("DUMMY1", QRect(1920, 0, 1280, 1024)); },
         "the monitor DUMMY1 was added (1280×1024 at 1920,0)"},
        {"the display resized while the sensor read", true,
         [](ChangingDisplays& d) { d.list[0].bounds = QRect(0, 0, 800, 600); },
         "the monitor DUMMY0 changed from 1920×1080 at 0,0 to 800×600 at 0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChangingDisplays displays;
        gamma.handle = 1;
        engine::EngineContext withDisplays = context();
        withDisplays.displays = &displays;
        FakeWindow window;
        ListTask made(withDisplays, {19, 33});
        ASSERT_EQ(made.FinishCreateSelf(&window, 1), 0);
        sensor.reads = 0;
        sensor.reading = [&](uint32_t) {
            if (c.whileReading)
                c.change(displays);
            return XYZ{50, 60, 70};
        };
        // The task already exists and is bound to its window, so the change falls within the run.
        // Made before that, it would simply be part of the arrangement the run starts with.
        if (!c.whileReading)
            c.change(displays);
        const size_t shownBefore = dialogs.shown().size();
        int64_t completed = 0;
        EXPECT_EQ(made.RunStep(completed), engine::kMonitorsChanged);
        EXPECT_EQ(sensor.reads, c.whileReading ? 1 : 0);
        EXPECT_EQ(made.mWhitePoint.Y, 0) << "nothing filed";
        EXPECT_EQ(made.mTask, 19) << "held: the window ends the run";
        EXPECT_TRUE(window.calls.contains("StopRepeating"));
        ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
        EXPECT_EQ(dialogs.shown().back().message,
                  texts::textForKey(u"ZentyrStrings.IDS_MonitorsChangedWhileMeasuring")
                      .value()
                      .replace("#1", c.named)
                      .replace("#2", texts::textForKey(u"ZentyrStrings.IDS_StoppedCalibration").value()));
    }
}

}  // namespace

namespace {

// A display smaller in the program's pixels than a measuring window needs (1920 × 1080 at a
// scale factor of 7 is 274 × 154) stops the run before its first reading with a box that says
// so, where the window's own controls over the sensor's spot would have stopped it as "not shown".
TEST_F(PatchReadingTest, ADisplayTooSmallForTheWindowStopsTheRunBeforeAnyReading)
{
    // One side too short is enough: 274 × 154 fails in both, 640 × 359 only in height and by a
    // single row.
    for (const QRect& bounds : {QRect(0, 0, 274, 154), QRect(0, 0, 640, 359)}) {
        SCOPED_TRACE(bounds.width());
        test::ChangingDisplays displays;
        displays.list[0].bounds = bounds;
        gamma.handle = 1;
        engine::EngineContext withDisplays = context();
        withDisplays.displays = &displays;
        FakeWindow window;
        ListTask made(withDisplays, {19, 33});
        ASSERT_EQ(made.FinishCreateSelf(&window, 1), 0);
        sensor.reads = 0;
        const size_t shownBefore = dialogs.shown().size();
        int64_t completed = 0;
        EXPECT_EQ(made.RunStep(completed), engine::kScreenTooSmall);
        EXPECT_EQ(sensor.reads, 0);
        ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
        EXPECT_EQ(dialogs.shown().back().message,
                  texts::textForKey(u"ZentyrStrings.IDS_ScreenTooSmallForMeasuring")
                      .value()
                      .replace("#1", QStringLiteral("%1×%2").arg(bounds.width()).arg(bounds.height()))
                      .replace("#3", "640×360")
                      .replace("#2", texts::textForKey(u"ZentyrStrings.IDS_StoppedCalibration").value()));
    }
    // The limit itself passes: 640 × 360 is accepted where one row less was refused above.
    // gamma.handle is still 1 from the loop.
    test::ChangingDisplays holding;
    holding.list[0].bounds = QRect(0, 0, 640, 360);
    engine::EngineContext withDisplays = context();
    withDisplays.displays = &holding;
    FakeWindow window;
    ListTask made(withDisplays, {19, 33});
    ASSERT_EQ(made.FinishCreateSelf(&window, 1), 0);
    int64_t completed = 0;
    EXPECT_EQ(made.RunStep(completed), 0) << "640 × 360 holds the window";
}

}  // namespace
