// The profiling and validation tasks on doubles: their lists by display type, what they hand
// the display object and the history, the checks that stop them and the prompts of list 2.
#include "zentyrcal/engine/ProfileTasks.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"

#include <QRegularExpression>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

using Codes = std::vector<StepCode>;

// The step codes of a run in the order they are taken. All six lists begin with 0 and end with 29,
// 33.
const Codes kProfile1{0, 17, 30, 56, 10, 19, 21, 98, 22, 23, 24, 25, 32, 18, 29, 33};
// Lacks 17 and the three codes 22, 23 and 24 of list 1, and has 31, the clear to black, just
// before 10.
const Codes kProfile2{0, 30, 56, 31, 10, 19, 21, 98, 25, 32, 18, 29, 33};
// Differs from the first profiling list in two places only: 66 and 55 stand where that one has 30
// and 56.
const Codes kValidate1{0, 17, 66, 55, 10, 19, 21, 98, 22, 23, 24, 25, 32, 18, 29, 33};
const Codes kValidate2Projector{0, 17, 44, 55, 10, 19, 21, 98, 69, 43, 18, 71, 29, 33};
// The projector's list with 70 put in after the first step.
const Codes kValidate2{0, 70, 17, 44, 55, 10, 19, 21, 98, 69, 43, 18, 71, 29, 33};

// The readings: Y follows the patch's level, X counts the reads, so two readings of one
// colour differ.
struct ReadingLog {
    std::vector<std::pair<uint32_t, XYZ>> reads;
    // White gives Y = 1 + 765 / 765 * 100 = 101, a full primary 1 + 255 / 765 * 100, about 34.3,
    // and black 1. That is enough spread for the sanity check to pass.
    XYZ operator()(uint32_t color)
    {
        const double level = static_cast<double>((color >> 16) & 0xFF) + ((color >> 8) & 0xFF) + (color & 0xFF);
        const XYZ reading{static_cast<double>(reads.size() + 1), 1 + level / 765.0 * 100, 2};
        reads.emplace_back(color, reading);
        return reading;
    }
    // The nth reading (0 first) of a colour.
    XYZ of(uint32_t color, int nth = 0) const
    {
        // nth goes down only on an entry of the right colour, because && stops at the first false
        // part. With nth = 1 the first match lowers it to 0 and the second one is returned.
        for (const auto& [c, xyz] : reads)
            if (c == color && nth-- == 0)
                return xyz;
        ADD_FAILURE() << "no reading of " << std::hex << color;
        return {};
    }
};

// Exact comparison is right here: the values are handed on as they were read, so a difference
// means that another reading was stored.
bool sameXYZ(const XYZ& a, const XYZ& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

// Runs the tasks without a real window. A task sends its patch colour to FakeWindow, which passes
// it to the fake sensor; that answers from the log, and the tests look up by colour which reading
// ended in the display object or the history.
class ProfileTasksTest : public EngineFixture {
protected:
    ProfileTasksTest()
    {
        // Wrapped in a lambda because assigning log itself would store a copy, and the readings
        // would then never show up in the fixture's log.
        sensor.reading = [this](uint32_t color) { return log(color); };
        freshWindow();
    }
    // A window that passes the patch colours on to the sensor, as the real one does.
    void freshWindow()
    {
        // Assigning a new window also drops its colour handler, so the handler has to be set again
        // afterwards.
        window = FakeWindow();
        window.onColor = [this](uint32_t color) {
            sensor.SetColor(color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF);
        };
    }
    // Steps the task until its cycle completes or a step fails; the step's result.
    static int64_t runToEnd(CoreSample& task)
    {
        int64_t completed = 0;
        // A limit, so a task that never completes fails the test and does not hang it.
        for (int i = 0; i < 200; ++i) {
            // The result is looked at before completed, so a step that fails is never taken for a
            // finished cycle.
            if (const int64_t result = task.RunStep(completed); result != 0)
                return result;
            if (completed == 1)
                return 0;
        }
        ADD_FAILURE() << "the run did not end";
        return -1;
    }
    std::unique_ptr<CoreSample> made(bool validation, int64_t listId) { return made(validation, listId, &window); }
    // The window may be null; a task made that way still runs its steps and keeps the patch colour
    // in its own field.
    std::unique_ptr<CoreSample> made(bool validation, int64_t listId, IMeasurementWindow* window)
    {
        std::unique_ptr<CoreSample> task;
        if (validation)
            task = std::make_unique<Validate>(context());
        else
            task = std::make_unique<Profile>(context());
        EXPECT_EQ(task->FinishCreateSelf(window, listId), 0);
        return task;
    }
    bool storedNothing() const
    {
        // The prefix covers the calls for gray, black, white, primaries and ramp alike.
        // SetUncorrectedWhite does not begin with it and needs its own test; SetWhitePointScale
        // does not count as storing.
        for (const QString& call : gamma.calls)
            if (call.startsWith("SetCorrected") || call == "SetUncorrectedWhite")
                return false;
        return history.records.empty();
    }
    ReadingLog log;
    FakeWindow window;
};

TEST_F(ProfileTasksTest, ListsByDisplayType)
{
    using namespace store::gamma_codes;
    const struct {
        const char* display;
        int64_t type;
    } displays[] = {{"CRT", kGA_MonitorCRT},
                    {"projector", kGA_MonitorProjector},
                    {"LCD", kGA_MonitorLCD},
                    {"laptop", kGA_MonitorLaptop},
                    {"unknown", kGA_MonitorUNK}};
    for (const auto& display : displays) {
        SCOPED_TRACE(display.display);
        // Has to be set before made(), since the list is put together when the task is created.
        gamma.monitorType = display.type;
        EXPECT_EQ(taskListOf(*made(false, 1)), kProfile1);
        EXPECT_EQ(taskListOf(*made(false, 2)), kProfile2);
        EXPECT_EQ(taskListOf(*made(true, 1)), kValidate1);
        // The display type matters in this one case: validation list 2 has a shorter form for
        // projectors.
        EXPECT_EQ(taskListOf(*made(true, 2)), display.type == kGA_MonitorProjector ? kValidate2Projector : kValidate2);
    }
    // The readings the progress bar counts.
    EXPECT_EQ(made(false, 1)->mTotalTasks, 21);
    // The ramp's 16 steps plus white and black make 18. List 1 adds the three primaries for 21,
    // and validation with its 8 ramp steps comes to 8 + 3 + 2 = 13.
    EXPECT_EQ(made(false, 2)->mTotalTasks, 18);
    EXPECT_EQ(made(true, 1)->mTotalTasks, 13);
    EXPECT_EQ(made(true, 2)->mTotalTasks, 2);
}

TEST_F(ProfileTasksTest, AnUndefinedListKindIsRefusedBeforeTheRun)
{
    // One answer for each of the two refusals below; 3 and 0 lie just outside the defined kinds 1
    // and 2.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    Profile profile(context());
    EXPECT_EQ(profile.FinishCreateSelf(nullptr, 3), kListWithoutEnd);
    Validate validate(context());
    EXPECT_EQ(validate.FinishCreateSelf(nullptr, 0), kListWithoutEnd);
    EXPECT_TRUE(std::all_of(profile.mTaskList.begin(), profile.mTaskList.end(), [](StepCode c) { return c == 0; }));
    EXPECT_TRUE(gamma.calls.isEmpty()) << "nothing ran";
}

TEST_F(ProfileTasksTest, AProfilingRunHandsOverTheRampsWhiteAndGrayAndTheReadBlack)
{
    auto task = made(false, 1);
    ASSERT_EQ(runToEnd(*task), 0);
    // White is read twice, before the sanity check and at the end of the ramp. Both have the same
    // Y, so only X, the number of the reading, tells them apart.
    EXPECT_TRUE(sameXYZ(gamma.correctedWhite, log.of(0xFFFFFF, 1))) << "the level-255 ramp step, not step 19";
    EXPECT_TRUE(sameXYZ(gamma.correctedGray, log.of(0x7F7F7F)));
    EXPECT_TRUE(sameXYZ(gamma.correctedBlack, log.of(0x000000)));
    ASSERT_EQ(gamma.correctedPhosphors.size(), 3u);
    EXPECT_TRUE(sameXYZ(gamma.correctedPhosphors[0], log.of(0xFF0000)));
    EXPECT_TRUE(sameXYZ(gamma.correctedPhosphors[2], log.of(0x0000FF)));
    // The filter keeps the order of the calls: the single values go over first and the whole ramp
    // last.
    EXPECT_EQ(gamma.calls.filter("SetCorrected"),
              QStringList({"SetCorrectedGray", "SetCorrectedBlack", "SetCorrectedWhite", "SetCorrectedPhosphors",
                           "SetCorrected"}));
    // ASSERT, because the loop below indexes 16 entries.
    ASSERT_EQ(gamma.corrected.count, 16);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_TRUE(sameXYZ(gamma.corrected.entries[i], task->mGraSamples[i])) << i;
    ASSERT_EQ(history.records.size(), 1u);
    const tools::HistoryRecord& record = history.records[0];
    EXPECT_EQ(record.process, tools::kHistoryProfiling);
    // The index of the last entry, 15 for a ramp of 16.
    EXPECT_EQ(record.whiCount, 15);
    EXPECT_EQ(record.whiRamp.size(), 16u);
    EXPECT_TRUE(record.redCount == 0 && record.grnCount == 0 && record.bluCount == 0) << "empty colour ramps";
    EXPECT_TRUE(sameXYZ(record.white, gamma.correctedWhite));
}

TEST_F(ProfileTasksTest, AValidationRunHandsOverEightStepsAndWritesProcessFour)
{
    auto task = made(true, 1);
    ASSERT_EQ(runToEnd(*task), 0);
    ASSERT_EQ(gamma.corrected.count, 8);
    // Index 3 of the eight steps is the level-127 patch, which the next line confirms from the
    // log.
    EXPECT_TRUE(sameXYZ(gamma.correctedGray, task->mGraSamples[3]));
    EXPECT_TRUE(sameXYZ(gamma.correctedGray, log.of(0x7F7F7F)));
    EXPECT_TRUE(sameXYZ(gamma.correctedWhite, log.of(0xFFFFFF, 1)));
    EXPECT_TRUE(sameXYZ(gamma.correctedPhosphors[1], log.of(0x00FF00)));
    ASSERT_EQ(history.records.size(), 1u);
    EXPECT_EQ(history.records[0].process, tools::kHistoryValidation);
    EXPECT_EQ(history.records[0].whiCount, 7);
    EXPECT_EQ(history.records[0].whiRamp.size(), 8u);
}

TEST_F(ProfileTasksTest, ProfilingListTwoSavesThePrimariesTheConstructorLoaded)
{
    // Set before made(), because the constructor copies them. List 2 measures no primaries, so
    // these values must come out again unchanged, and as they differ from one another a mixed-up
    // order would show.
    gamma.uncorrectedRed = {41, 21, 2};
    gamma.uncorrectedGreen = {36, 72, 12};
    gamma.uncorrectedBlue = {18, 7, 95};
    auto task = made(false, 2);
    ASSERT_EQ(runToEnd(*task), 0);
    ASSERT_EQ(gamma.correctedPhosphors.size(), 3u);
    EXPECT_TRUE(sameXYZ(gamma.correctedPhosphors[0], gamma.uncorrectedRed));
    EXPECT_TRUE(sameXYZ(gamma.correctedPhosphors[1], gamma.uncorrectedGreen));
    EXPECT_TRUE(sameXYZ(gamma.correctedPhosphors[2], gamma.uncorrectedBlue));
    EXPECT_EQ(gamma.corrected.count, 16);
    // Paced by the window's timer from its begin step, as list 1 is.
    EXPECT_EQ(window.calls.mid(0, 2), QStringList({"DisableButtons", "StartRepeating"}));
    EXPECT_TRUE(window.calls.contains("StopRepeating"));
}

TEST_F(ProfileTasksTest, ClearToBlackEmptiesTheMessageAndBlacksThePatch)
{
    auto task = made(false, 2);
    int64_t completed = 0;
    ASSERT_EQ(task->RunStep(completed), 0);  // 0 and 30
    ASSERT_EQ(task->RunStep(completed), 0);  // 56
    ASSERT_EQ(task->mTask, eCS::ClearToBlack);
    // Set to white by hand so that a black found afterwards must come from the step under test.
    task->mPatchColor = 0xFFFFFF;
    ASSERT_EQ(task->RunStep(completed), 0);
    EXPECT_EQ(window.messages, QStringList{QString()});
    ASSERT_FALSE(window.colors.empty());
    EXPECT_EQ(window.colors.back(), 0x000000u);
    EXPECT_EQ(task->mTask, eCS::ShowWhite);

    // The same step without a window: there is no message or patch to change, yet the task's own
    // colour must turn black and the run must move on.
    auto alone = made(false, 2, nullptr);
    ASSERT_EQ(alone->RunStep(completed), 0);
    ASSERT_EQ(alone->RunStep(completed), 0);
    alone->mPatchColor = 0xFFFFFF;
    ASSERT_EQ(alone->RunStep(completed), 0);
    EXPECT_EQ(alone->mPatchColor, 0x000000u);
    EXPECT_EQ(alone->mTask, eCS::ShowWhite);
}

TEST_F(ProfileTasksTest, AFailedSanityCheckStoresNothing)
{
    for (const bool validation : {false, true}) {
        SCOPED_TRACE(validation ? "validation" : "profiling");
        // The same reading for white and black, so no contrast is left for the check to accept.
        sensor.reading = [](uint32_t) { return XYZ{5, 5, 5}; };
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        auto task = made(validation, 1);
        EXPECT_EQ(runToEnd(*task), kSanityFailed);
        // A failed step does not move the task on; mTask still names the step that failed.
        EXPECT_EQ(task->mTask, eCS::SanityCheck);
        EXPECT_TRUE(storedNothing());
    }
}

// The readings were taken whatever the library made of them: their record is written, and the
// run then ends with the library's code.
TEST_F(ProfileTasksTest, ARampTheLibraryRefusesIsRecordedAndEndsTheRunWithItsCode)
{
    // Given back by the fake's SetCorrected, so that the save step meets a refusal after the
    // readings are complete.
    gamma.setCorrectedResult = -3;
    for (const bool validation : {false, true}) {
        SCOPED_TRACE(validation ? "validation" : "profiling");
        // Emptied in each pass, so that the count of 1 below belongs to that pass.
        history.records.clear();
        auto task = made(validation, 1);
        EXPECT_EQ(runToEnd(*task), -3);
        EXPECT_EQ(task->mTask, eCS::SaveValues);
        ASSERT_EQ(history.records.size(), 1u);
        EXPECT_EQ(history.records[0].process, validation ? tools::kHistoryValidation : tools::kHistoryProfiling);
    }
}

TEST_F(ProfileTasksTest, ValidationSavesOnlyOnAGrayOnlyDisplayObject)
{
    gamma.gammaKind = plugins::GammaKind::CalRGB;
    auto task = made(true, 1);
    // The readings all succeed on this object; it is the save step that needs the gray-only type
    // and throws, and the exception passes out through runToEnd.
    EXPECT_THROW(runToEnd(*task), IllegalCastError);
    // The type is therefore checked before the first value is handed over, so no half-saved object
    // or record remains.
    EXPECT_TRUE(storedNothing());
}

TEST_F(ProfileTasksTest, ValidationListTwoPromptsAndKeepsTheUncorrectedWhiteOnly)
{
    using namespace texts::Vosk3_10_Strings;
    // Only a backlight value of exactly 1 selects the Brightness texts. Both 0 and 2 lead to
    // Contrast, so the field is not a plain yes or no.
    const struct {
        const char* control;
        int64_t backlight;
        QString maximum, factoryDefault;
    } cases[] = {
        {"Brightness", 1, IDS_SetWhiteLuminanceMaxB(), IDS_SetWhiteLuminanceDefaultB()},
        {"Contrast", 0, IDS_SetWhiteLuminanceMaxC(), IDS_SetWhiteLuminanceDefaultC()},
        {"Contrast", 2, IDS_SetWhiteLuminanceMaxC(), IDS_SetWhiteLuminanceDefaultC()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backlight);
        gamma.calls.clear();
        gamma.setField(store::RecordGamma::Field::mHasBacklight, c.backlight);
        log.reads.clear();
        // The fake window collects messages and calls, so each case needs an empty one.
        freshWindow();
        auto task = made(true, 2);
        ASSERT_EQ(runToEnd(*task), 0);
        // Drops the empty messages, which clear the text between prompts, and leaves the two that
        // a user has to answer.
        const QStringList prompts = window.messages.filter(QRegularExpression(".+"));
        ASSERT_EQ(prompts.size(), 2);
        EXPECT_EQ(prompts[0], c.maximum);
        EXPECT_EQ(prompts[1], c.factoryDefault);
        EXPECT_TRUE(prompts[0].contains(c.control) && prompts[1].contains(c.control));
        EXPECT_TRUE(sameXYZ(gamma.uncorrectedWhite, log.of(0xFFFFFF)));
        // The complete list of calls in order: the scale is set before the reading, then the one
        // white is stored, and no corrected value is touched.
        EXPECT_EQ(gamma.calls, QStringList({"SetWhitePointScale(-1,-1,-1)", "SetUncorrectedWhite"}));
        EXPECT_TRUE(history.records.empty());
        // Continue is offered at each prompt: the first comes before anything has shown it.
        EXPECT_EQ(window.calls.mid(0, 2), QStringList({"EnableButtons", "DisableButtons"}));
    }
}

}  // namespace
