// The screen uniformity and the brightness and contrast tests, which run in their one request
// on the GUI thread, over the recording windows, main window and a sensor that reads the colour
// the patch window was last given: their steps in order, the prompts' places and texts, Cancel
// at a prompt, a failed reading.
#include "common/texts/AnalysisEngine.h"
#include "common/texts/Qorvel_Strings1.h"
#include "tests/zentyrcalqorvel/analyses/MeasuringTestsWorld.h"
#include "zentyrcalqorvel/analyses/ContrastThread.h"
#include "zentyrcalqorvel/analyses/UniformityThread.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;
using test::MeasuringTestsWorld;
using test::OpenHook;
using test::runToEnd;

// Each test builds its own MeasuringTestsWorld, so journals, clocks and cancel flags do not carry
// over from one test or table row to the next. The fixture adds only helpers and the `errors`
// member.
class PromptPacedTests : public testing::Test {
protected:
    // A missing section comes back as a null element, not as an error. Looking up a child of a
    // null element gives null again, so callers can chain lookups and check once at the end.
    static QDomElement section(const MeasuringTestsWorld& world, const QString& name)
    {
        return world.report.documentElement().firstChildElement(name);
    }
    // The prompt `call` as the user cancels it at its `at`-th showing (from 1).
    static void cancelAt(MeasuringTestsWorld& world, const QString& call, int at)
    {
        // The hook already installed is copied into the closure and called first, so whatever the
        // world does at a window call still happens before the cancel. `mutable` lets the closure
        // keep its own count in `shown`. With `at` = 4, the first three showings pass and the
        // fourth sets stopThread. `world` is held by reference and must outlive the run.
        world.windows.during = [&world, call, at, shown = 0,
                                previous = world.windows.during](const QString& name) mutable {
            previous(name);
            if (name == call && ++shown == at)
                world.stopThread = true;
        };
    }

    test::UnhandledErrors errors;
};

TEST_F(PromptPacedTests, UniformityLightsEachCellThenReadsItsFourGreysAndReviewsTheLevels)
{
    MeasuringTestsWorld world;
    // The patch window starts away from the origin, so a prompt placed without the window's offset
    // would fail. For cell 0, x is 100 + 150 - 232 = 18 and y is 50 + 200 + 20 = 270. For cell 6,
    // in the bottom row, y is 50 + 400 - 20 - 180 = 250.
    world.windows.geometry = QRect(100, 50, 900, 600);
    auto uniformity = std::make_shared<UniformityThread>(world.services());
    // Taken from the world's clock before the run, because the test ends with a lower bound on the
    // time passed: 9 × 200 + 36 × 500 = 19,800 ms.
    const auto started = world.clock->now();
    ASSERT_TRUE(runToEnd(*uniformity));

    // The journal holds names without arguments and fixes the order of steps across windows,
    // correction and sensor. The arguments are checked below, one kind of call at a time. The
    // correction must be off before the first patch is read.
    QStringList expected{"showPatch", "hideMain", "setPatchModes", "correction off on the GUI thread", "patchGeometry"};
    const char* greys[] = {"0.501961", "0.666667", "0.831373", "1"};  // 128, 170, 212 and 255 of 255
    for (int cell = 0; cell < 9; ++cell) {
        // The prompt comes once for each cell, before its four readings, and never between two
        // greys of the same cell.
        expected << "setPatchNumber"
                 << "setPatchColour"
                 << "refreshPatch"
                 << "showUniformityPrompt";
        // Each reading must follow a colour change, a refresh and the wait for the patch to be
        // shown, in that order. The text after "read" is the colour the sensor saw, so a reading
        // taken before its new colour was set would show the previous grey here.
        for (const char* grey : greys)
            expected << "setPatchColour"
                     << "refreshPatch"
                     << "awaitPatchShown" << QStringLiteral("read %1,%1,%1").arg(grey);
    }
    expected << "setPatchModes";
    // The review starts only after all 36 readings. It runs from the brightest level to the
    // darkest, the reverse of the measuring order.
    for (int level = 0; level < 4; ++level)
        expected << "setUniformityResults"
                 << "refreshPatch"
                 << "showUniformityResult";
    expected << "hidePatch"
             << "setPatchModes"
             << "correction restored"
             << "NextTest";
    EXPECT_EQ(world.journal.entries(), expected);
    // The three calls fall before the first cell, before the review and after the patch is hidden.
    // The last one leaves all three modes at 0.
    EXPECT_EQ(world.windows.calls().filter("setPatchModes"),
              QStringList({"setPatchModes(0,1,0)", "setPatchModes(0,0,1)", "setPatchModes(0,0,0)"}));
    EXPECT_EQ(world.windows.calls().filter("setPatchNumber").join(' '),
              "setPatchNumber(0) setPatchNumber(1) setPatchNumber(2) setPatchNumber(3) setPatchNumber(4) "
              "setPatchNumber(5) setPatchNumber(6) setPatchNumber(7) setPatchNumber(8)");
    // Cells of 300 × 200; a prompt of 464 × 180 centred on its cell, 20 pixels below the top two
    // rows and 20 pixels above the bottom one.
    EXPECT_EQ(world.windows.calls().filter("showUniformityPrompt"),
              QStringList(
                  {"showUniformityPrompt(18,270)", "showUniformityPrompt(318,270)", "showUniformityPrompt(618,270)",
                   "showUniformityPrompt(18,470)", "showUniformityPrompt(318,470)", "showUniformityPrompt(618,470)",
                   "showUniformityPrompt(18,250)", "showUniformityPrompt(318,250)", "showUniformityPrompt(618,250)"}));
    EXPECT_EQ(world.windows.calls().filter("setUniformityResults"),
              QStringList({"setUniformityResults(100)", "setUniformityResults(83)", "setUniformityResults(66)",
                           "setUniformityResults(50)"}));
    QStringList reviews;
    // The percentages are cut, not rounded: 170 of 255 is 66.67 and gives 66%, 212 of 255 is 83.1
    // and gives 83%.
    for (const char* percent : {"100%", "83%", "66%", "50%"})
        reviews << "showUniformityResult(" +
                QString(texts::Qorvel_Strings1::kMeasurementsScreenUniformity()).replace("{IRE}", percent) + ")";
    EXPECT_EQ(world.windows.calls().filter("showUniformityResult"), reviews);
    EXPECT_EQ(world.host.calls().filter("NextTest"), QStringList{"NextTest(2)"});
    // Recorded at the moment NextTest is called, so the section must be in the report before the
    // program moves on.
    EXPECT_EQ(world.sectionsAtNextTest, QStringList{"uniformity"});
    // Each cell waits 200 ms lit and each reading 500 ms on its patch, all on the one clock.
    EXPECT_GE(world.clock->now() - started, std::chrono::milliseconds(9 * 200 + 36 * 500));
}

TEST_F(PromptPacedTests, UniformityCellsAreAThirdOfThePatchWindowCut)
{
    // The expected places are written as sums: left edge of the cell, plus half a cell, less half
    // the 464-pixel prompt. In the first row 800 / 3 is cut to 266, giving 266 + 133 - 232 = 167,
    // where a rounded 267 would give 168. The last row has a patch window starting at x = 1920, so
    // its offset must be carried into the result: 2648.
    const struct {
        QRect patch;
        int cell;
        QPoint place;
    } rows[] = {
        {{0, 0, 800, 600}, 1, {266 + 133 - 232, 220}},  // 266 wide, not 267
        {{0, 0, 800, 600}, 8, {532 + 133 - 232, 200}},  // above the bottom row
        {{1920, 0, 1920, 1080}, 4, {1920 + 640 + 320 - 232, 740}},
    };
    for (const auto& row : rows) {
        MeasuringTestsWorld world;
        world.windows.geometry = row.patch;
        OpenHook<UniformityThread> uniformity(world.services());
        // The whole test runs inside this one call, so the window calls can be checked straight
        // after it.
        uniformity.onUpdateUI({});
        const QString expected = QStringLiteral("showUniformityPrompt(%1,%2)").arg(row.place.x()).arg(row.place.y());
        // Prompts come in cell order, so the cell number is also the index into the filtered
        // calls.
        EXPECT_EQ(world.windows.calls().filter("showUniformityPrompt").at(row.cell), expected);
    }
}

TEST_F(PromptPacedTests, UniformityDifferencesAreFromTheCentreCell)
{
    // Index 4 is the centre of the 3 × 3 grid. With a centre of 100, a difference in units and one
    // in percent are the same number: 110 gives 10 and 95 gives -5.
    std::array<double, 9> luminances{};
    luminances.fill(100);
    luminances[0] = 110;
    luminances[8] = 95;
    const std::array<double, 9> made = UniformityThread::differences(luminances);
    EXPECT_DOUBLE_EQ(made[4], 0);
    EXPECT_DOUBLE_EQ(made[0], 10);
    EXPECT_DOUBLE_EQ(made[8], -5);
    // With every cell but the first at 0, both kinds of division by zero occur: 3 / 0 is infinite
    // and 0 / 0 is not a number. Callers of differences() must therefore expect values that are
    // not finite.
    luminances.fill(0);
    luminances[0] = 3;
    for (const double difference : UniformityThread::differences(luminances))
        EXPECT_FALSE(std::isfinite(difference)) << "a zero centre leaves no number";
    EXPECT_EQ(UniformityThread::patchValue(1), 170);
    EXPECT_EQ(UniformityThread::patchValue(2), 212);
    EXPECT_EQ(UniformityThread::brightnessPercentage(1), 66);
    EXPECT_EQ(UniformityThread::brightnessPercentage(2), 83);
}

TEST_F(PromptPacedTests, AnyRequestRunsTheWholeUniformityTest)
{
    // What the request holds does not matter: an empty map, an unknown key, an empty key and even
    // one called "readingFailed" all lead to the full 9 × 4 = 36 readings.
    for (const QVariantMap& request : {QVariantMap{}, QVariantMap{{"where", 2}}, QVariantMap{{"", 0}, {"id", "x"}},
                                       QVariantMap{{"readingFailed", 1}}}) {
        MeasuringTestsWorld world;
        OpenHook<UniformityThread> uniformity(world.services());
        uniformity.onUpdateUI(request);
        EXPECT_EQ(world.only({"read"}).size(), 36);
        EXPECT_EQ(world.host.calls().filter("NextTest"), QStringList{"NextTest(2)"});
    }
}

TEST_F(PromptPacedTests, CancelAtAPromptDropsTheReadingsAndGivesTheLutBack)
{
    // `at` counts prompts from 1, while cells count from 0, so the ninth prompt is that of cell 8.
    // The readings are those finished before the prompt: 8 cells × 4 greys = 32, and 3 settings ×
    // 2 colours = 6.
    const struct {
        const char* name;
        bool uniformity;
        const char* prompt;
        int at;
        int readings;
    } rows[] = {
        {"uniformity, the first prompt", true, "showUniformityPrompt", 1, 0},
        {"uniformity, the prompt of cell 8", true, "showUniformityPrompt", 9, 32},
        {"brightness, the first prompt", false, "showPresetPrompt", 1, 0},
        {"brightness, the fourth prompt", false, "showPresetPrompt", 4, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MeasuringTestsWorld world;
        cancelAt(world, row.prompt, row.at);
        // The first branch is converted to std::shared_ptr<Task> by hand, since pointers to two
        // unrelated test classes give the conditional operator no common type.
        std::shared_ptr<Task> test = row.uniformity
            ? std::shared_ptr<Task>(std::make_shared<UniformityThread>(world.services()))
            : std::make_shared<ContrastThread>(world.services());
        // The world gets the address of this local pointer, not a copy of it, so `test` has to
        // stay in place until the run has ended.
        world.placementHolder = &test;
        ASSERT_TRUE(runToEnd(*test));
        EXPECT_EQ(world.only({"read"}).size(), row.readings);
        EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty()) << "no section";
        // Exactly once: an exit that restored the correction on two paths would fail as surely as
        // one that forgot it.
        EXPECT_EQ(world.journal.entries().filter("correction restored").size(), 1);
        EXPECT_EQ(world.host.calls().mid(world.host.calls().size() - 2), QStringList({"showPage(0)", "showMain"}));
        EXPECT_TRUE(world.host.calls().filter("NextTest").isEmpty());
        // The pattern matches either test's prompt whatever its arguments, so the count equals
        // `at` only if the cancelled prompt was the last.
        EXPECT_EQ(world.windows.calls().filter(QRegularExpression("^show(Uniformity|Preset)Prompt")).size(), row.at)
            << "no prompt after the Cancel";
    }
}

// The place-the-sensor prompt closed from outside abandons the brightness test while it is up:
// no patch or prompt after it, the correction back and the main window on page 0.
TEST_F(PromptPacedTests, AbandonedAtItsPlaceTheSensorPromptTheBrightnessTestShowsNoPatch)
{
    MeasuringTestsWorld world;
    cancelAt(world, QStringLiteral("showPlaceSensorPrompt"), 1);
    std::shared_ptr<Task> contrast = std::make_shared<ContrastThread>(world.services());
    ASSERT_TRUE(runToEnd(*contrast));
    // The cancel arrives before the correction is switched off, so no such entry appears, yet the
    // restoring step still runs. The closing steps do not depend on how far the test had got.
    EXPECT_EQ(world.journal.entries(),
              QStringList({"showTarget", "hideMain", "showPlaceSensorPrompt", "correction restored", "closePatch",
                           "closeProgress", "showPage", "showMain"}));
    EXPECT_TRUE(world.host.calls().filter("NextTest").isEmpty());
}

TEST_F(PromptPacedTests, BrightnessReadsBlackThenWhiteOnACheckerboardAtEachSetting)
{
    MeasuringTestsWorld world;
    std::shared_ptr<Task> contrast = std::make_shared<ContrastThread>(world.services());
    world.placementHolder = &contrast;
    ASSERT_TRUE(runToEnd(*contrast));

    // These steps happen once, before the first setting. The patch is coloured and shown before
    // the target is hidden, and the correction is off before either.
    QStringList expected{
        "showTarget", "hideMain",   "showPlaceSensorPrompt", "correction off on the GUI thread", "setPatchColour",
        "showPatch",  "hideTarget", "setPatchModes"};
    // The progress window is up only for the two readings and is hidden again before the next
    // prompt. Black is read before white at every setting.
    for (int n = 0; n < 5; ++n)
        expected << "showPresetPrompt"
                 << "showProgress"
                 << "refreshProgress"
                 << "setPatchColour"
                 << "refreshPatch"
                 << "awaitPatchShown"
                 << "read 0,0,0"
                 << "setPatchColour"
                 << "refreshPatch"
                 << "awaitPatchShown"
                 << "read 1,1,1"
                 << "hideProgress";
    expected << "hidePatch"
             << "correction restored"
             << "NextTest";
    EXPECT_EQ(world.journal.entries(), expected);
    // One call serves the whole run: this test sets the modes before its first prompt and does not
    // reset them at the end.
    EXPECT_EQ(world.windows.calls().filter("setPatchModes"), QStringList{"setPatchModes(1,0,0)"});
    EXPECT_EQ(world.windows.calls().filter("showPresetPrompt"),
              QStringList({"showPresetPrompt(Set brightness to 0%)", "showPresetPrompt(Set brightness to 25%)",
                           "showPresetPrompt(Set brightness to 50%)", "showPresetPrompt(Set brightness to 75%)",
                           "showPresetPrompt(Set brightness to 100%)"}));
    EXPECT_EQ(world.host.calls().filter("NextTest"), QStringList{"NextTest(4)"});
    EXPECT_EQ(world.sectionsAtNextTest, QStringList{"contrast"});
    QDomElement meas = section(world, "contrast").firstChildElement("meas");
    // Walks the siblings in document order. If the section or one of its entries is missing,
    // `meas` is null and the assertion stops the test. After five steps it must be null, which
    // rules out a sixth entry.
    for (int n = 0; n < 5; ++n, meas = meas.nextSiblingElement("meas")) {
        ASSERT_FALSE(meas.isNull());
        EXPECT_EQ(test::childNames(meas), QStringList({"black", "white"}));
        // The sensor gives a Y of 1 for black and 101 for white, so swapped elements would be
        // noticed.
        EXPECT_EQ(test::xyzOf(meas.firstChildElement("black")).Y, 1);
        EXPECT_EQ(test::xyzOf(meas.firstChildElement("white")).Y, 101);
    }
    EXPECT_TRUE(meas.isNull()) << "five settings";
}

TEST_F(PromptPacedTests, AFailedReadingEndsEitherTestWithTheOneMessage)
{
    // `failAt` is the number of good readings before the bad one. 9 = 2 × 4 + 1 is the second grey
    // of cell 2, and 5 = 2 × 2 + 1 is the white of the third setting.
    const struct {
        const char* name;
        bool uniformity;
        int failAt;
    } rows[] = {{"uniformity, cell 2", true, 9}, {"brightness, the third white", false, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MeasuringTestsWorld world(true, row.failAt);
        std::shared_ptr<Task> test = row.uniformity
            ? std::shared_ptr<Task>(std::make_shared<UniformityThread>(world.services()))
            : std::make_shared<ContrastThread>(world.services());
        world.placementHolder = &test;
        ASSERT_TRUE(runToEnd(*test));
        // Counts only the dialogs with this message, each match adding 1, so a message shown twice
        // for one failure is caught.
        int failures = 0;
        for (const auto& shown : world.dialogs.shown())
            failures += shown.message == texts::AnalysisEngine::kSensorReadingFailed();
        EXPECT_EQ(failures, 1);
        // The good readings plus the failed one: 10 for uniformity and 6 for brightness. A retry
        // of the failed reading would raise the count.
        EXPECT_EQ(world.only({"read", "failed read"}).size(), row.failAt + 1) << "nothing read after it";
        EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty());
        EXPECT_EQ(world.journal.entries().filter("correction restored").size(), 1);
        EXPECT_EQ(world.windows.calls().mid(world.windows.calls().size() - 3),
                  QStringList({"closePatch", "closeTarget", "closeProgress"}));
        EXPECT_TRUE(world.host.calls().filter("NextTest").isEmpty());
    }
}

// On the GUI thread as on a worker: a reading a window spoiled for a moment is taken again, and
// one spoiled every time ends the test with the message that the patch was not shown.
TEST_F(PromptPacedTests, AReadingWhosePatchWasNotSeenThroughoutIsTakenAgain)
{
    const struct {
        const char* name;
        bool uniformity;
        int readings;  // of a whole run
    } rows[] = {{"uniformity", true, 36}, {"brightness", false, 10}};
    for (const auto& row : rows) {
        for (const bool everyTime : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (everyTime ? ", spoiled every time" : ", spoiled once"));
            MeasuringTestsWorld world;
            int asked = 0;
            // When spoiled once, the first question finds `asked` at 0 and answers false, and
            // every later one answers true. When spoiled every time, the answer is false at once
            // and `asked` stays 0.
            world.windows.seenThroughout = [&] { return !everyTime && asked++ != 0; };
            std::shared_ptr<Task> test = row.uniformity
                ? std::shared_ptr<Task>(std::make_shared<UniformityThread>(world.services()))
                : std::make_shared<ContrastThread>(world.services());
            world.placementHolder = &test;
            ASSERT_TRUE(runToEnd(*test));
            int boxes = 0;
            for (const auto& shown : world.dialogs.shown())
                boxes += shown.message.contains(QString("the screen did not show the test's patch"));
            if (!everyTime) {
                // One spoiled reading costs one extra: 37 for uniformity and 11 for brightness.
                EXPECT_EQ(world.only({"read"}).size(), row.readings + 1) << "the first reading taken twice";
                EXPECT_EQ(boxes, 0);
                EXPECT_FALSE(test::childNames(world.report.documentElement()).isEmpty()) << "its section written";
            } else {
                // Only a lower bound: at least one retry must be made, but the number of attempts
                // before giving up is left open.
                EXPECT_GE(world.only({"read"}).size(), 2);
                EXPECT_EQ(boxes, 1);
                EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty()) << "no section";
                EXPECT_TRUE(world.host.calls().filter("NextTest").isEmpty());
            }
        }
    }
}

}  // namespace
}  // namespace zentyr::qorvel
