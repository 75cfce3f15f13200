// The gamut, tone response and display preset tests over the recording windows, main window
// and a sensor that reads the colour the patch window was last given: the order of their
// steps, which resume ends which pause, the stop request, unknown requests, no sensor, a failed
// reading and the quit. Every window and main-window call is checked to come on the GUI thread.
#include "common/texts/AnalysisEngine.h"
#include "tests/support/ChangingDisplays.h"
#include "tests/zentyrcalqorvel/analyses/MeasuringTestsWorld.h"
#include "zentyrcalqorvel/analyses/GammutThread.h"
#include "zentyrcalqorvel/analyses/LuminanceThread.h"
#include "zentyrcalqorvel/analyses/OSDThread.h"

#include <QRegularExpression>

#include <atomic>

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;
using test::MeasuringTestsWorld;
using test::OpenHook;
using test::pumpUntil;
using test::runToEnd;

// Test 1, 3 or 5 over the world.
std::shared_ptr<Task> make(int number, MeasuringTestsWorld& world)
{
    // The same numbers appear in the NextTest calls. Whatever is neither 1 nor 3 gives the preset
    // test, so a table row with another number would run that one.
    if (number == 1)
        return std::make_shared<GammutThread>(world.services());
    if (number == 3)
        return std::make_shared<LuminanceThread>(world.services());
    return std::make_shared<OSDThread>(world.services());
}

class MeasuringTests : public testing::Test {
protected:
    // Takes the world as a parameter because the tests build their own, often a new one per table
    // row, so the counts of one row cannot leak into the next.
    static int failureMessages(const MeasuringTestsWorld& world)
    {
        int count = 0;
        for (const auto& shown : world.dialogs.shown())
            count += shown.message == texts::AnalysisEngine::kSensorReadingFailed();
        return count;
    }
    static QDomElement section(const MeasuringTestsWorld& world, const QString& name)
    {
        return world.report.documentElement().firstChildElement(name);
    }

    test::UnhandledErrors errors;
};

TEST_F(MeasuringTests, GamutMeasuresFivePatchesBetweenTheCorrectionsAndWritesTheSection)
{
    MeasuringTestsWorld world;
    std::shared_ptr<Task> gammut = std::make_shared<GammutThread>(world.services());
    world.placementHolder = &gammut;
    ASSERT_TRUE(runToEnd(*gammut));

    // Every patch goes through the same three window steps before its reading: a reading ahead of
    // awaitPatchShown would be taken from a screen that may still show the previous colour. The
    // five patches give 5 × 4 = 20 of the 32 expected entries.
    const QStringList patch{"setPatchColour", "refreshPatch", "awaitPatchShown"};
    QStringList expected{"showTarget", "hideMain",      "showPlaceSensorPrompt", "correction off", "showPatch",
                         "hideTarget", "setPatchModes", "showProgress",          "refreshProgress"};
    for (const char* colour : {"0,0,0", "1,0,0", "0,1,0", "0,0,1", "1,1,1"})
        expected << patch << QStringLiteral("read %1").arg(colour);
    expected << "hideProgress"
             << "correction restored"
             << "NextTest";
    QStringList journal = world.journal.entries();
    // The worker switches the LUT while the prompt is up: only its place among the worker's
    // own steps is fixed.
    journal.removeAll("correction off");
    // Removed from both lists, so the remaining 31 entries are compared strictly in order and the
    // switch's own place is checked separately below.
    expected.removeAll("correction off");
    EXPECT_EQ(journal, expected);
    const int off = int(world.journal.entries().indexOf("correction off"));
    EXPECT_LT(off, int(world.journal.entries().indexOf("showPatch"))) << "before the first patch";
    // The journal holds the bare names of the steps, so the arguments are checked on the recorded
    // window calls.
    EXPECT_EQ(world.windows.calls().filter("setPatchModes"), QStringList{"setPatchModes(0,0,0)"});
    EXPECT_EQ(world.host.calls().filter("NextTest"), QStringList{"NextTest(1)"});
    EXPECT_EQ(world.sectionsAtNextTest, QStringList{"gamut"}) << "the section is there before the next test";

    const QDomElement gamut = section(world, "gamut");
    EXPECT_EQ(test::childNames(gamut), QStringList({"black", "white", "red", "green", "blue"}));
    // The sensor of this world answers 100 times the patch's channel plus 1: red, set as 1,0,0,
    // reads 101, 1, 1. The offset keeps a reading of black apart from a reading that was never
    // taken, which would be 0. These values survive the report's four decimals, so they can be
    // compared exactly.
    const struct {
        const char* leaf;
        colour::XYZColor expected;
    } leaves[] = {{"black", {1, 1, 1}},
                  {"white", {101, 101, 101}},
                  {"red", {101, 1, 1}},
                  {"green", {1, 101, 1}},
                  {"blue", {1, 1, 101}}};
    for (const auto& leaf : leaves) {
        const colour::XYZColor read = test::xyzOf(gamut.firstChildElement(leaf.leaf));
        EXPECT_EQ(read.X, leaf.expected.X) << leaf.leaf;
        EXPECT_EQ(read.Y, leaf.expected.Y) << leaf.leaf;
        EXPECT_EQ(read.Z, leaf.expected.Z) << leaf.leaf;
    }
}

TEST_F(MeasuringTests, ThePromptsResumeBelongToItsOwnPause)
{
    // The prompt's OK and the preset prompt's Measure come before the hooks' own resumes and
    // are not the ones that end the pause of the first patch: each reading sees its own patch.
    const struct {
        const char* name;
        bool osd;
    } rows[] = {{"gamut", false}, {"display presets", true}};
    // The gamut row has the placement prompt alone; the preset row adds a Measure prompt per
    // preset, and so more resumes that could end the wrong pause.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MeasuringTestsWorld world;
        world.host.rows = {"Native", "Warm"};
        std::shared_ptr<Task> test = make(row.osd ? 5 : 1, world);
        world.placementHolder = &test;
        world.measureHolder = &test;
        // The OK arrives twice: once early, before the worker has even paused.
        test->Run();
        // A resume that matches no pause yet must not be used up later by the first patch's pause;
        // otherwise a reading would be taken before its colour was set, and the comparison below
        // would be off by one patch.
        test->resume(Resume::Placement());
        // The worker was started by hand above to slip in the early resume, so this waits for its
        // end instead of using runToEnd.
        ASSERT_TRUE(pumpUntil([&] { return !test->isRunning(); }));
        const QStringList colours = world.windows.calls().filter("setPatchColour");
        const QStringList taken = world.only({"read"});
        // The lists must be equally long before they are compared by index.
        ASSERT_EQ(colours.size(), taken.size());
        // Cuts the arguments out of the recorded call: "setPatchColour(" is 15 characters long,
        // and chopped(1) drops the closing bracket, so "setPatchColour(1,0,0)" becomes "read
        // 1,0,0".
        for (qsizetype i = 0; i < colours.size(); ++i)
            EXPECT_EQ("read " + colours[i].mid(15).chopped(1), taken[i]) << "reading " << i;
        if (row.osd) {
            EXPECT_EQ(taken, QStringList({"read 0,0,0", "read 1,1,1", "read 0,0,0", "read 1,1,1"}));
            // Each preset's readings follow its prompt and the progress window.
            const QStringList order = world.only({"showPresetPrompt", "showProgress", "read"});
            EXPECT_EQ(order,
                      QStringList({"showPresetPrompt", "showProgress", "read 0,0,0", "read 1,1,1", "showPresetPrompt",
                                   "showProgress", "read 0,0,0", "read 1,1,1"}));
        }
    }
}

// The steps are called directly through OpenHook with no worker running, so whatever is recorded
// here comes from the steps themselves.
TEST_F(MeasuringTests, WhileStopIsRequestedNoStepActs)
{
    MeasuringTestsWorld world;
    world.stopThread = true;
    world.host.rows = {"Native"};
    world.measureLuminanceOnlyOnce = true;
    OpenHook<GammutThread> gammut(world.services());
    OpenHook<LuminanceThread> tone(world.services());
    OpenHook<OSDThread> osd(world.services());
    // Five readings, as many as the gamut has patches, make the request for step 2 complete: the
    // missing section is then due to the stop and not to a lack of data.
    const QVariantList readings = readingsValue(std::vector<colour::XYZColor>(5)).toList();
    for (int where : {0, 11, 1})
        gammut.onUpdateUI({{"where", where}});
    gammut.onUpdateUI({{"where", 2}, {"readings", readings}});
    for (int where : {1, 2, 3, 4})
        tone.onUpdateUI({{"where", where}});
    for (int where : {0, 1, 2, 3, 4})
        osd.onUpdateUI({{"where", where}, {"i", 0}});
    EXPECT_TRUE(world.windows.calls().isEmpty()) << world.windows.calls().join(", ").toStdString();
    EXPECT_TRUE(world.host.calls().isEmpty()) << world.host.calls().join(", ").toStdString();
    EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty());
    EXPECT_TRUE(tone.mTitle.isEmpty());

    // The last steps of the tone and preset tests still bring the main window back.
    tone.onUpdateUI({{"where", 5}});
    EXPECT_EQ(world.host.calls(), QStringList({"showPage(0)", "showMain"}));
    // The host's record is emptied so that the preset test's calls are seen alone. The windows'
    // record is not, so the single hidePatch below also shows that the tone test's last step made
    // no window call.
    world.host.clear();
    osd.onUpdateUI({{"where", 5}});
    EXPECT_EQ(world.windows.calls(), QStringList{"hidePatch"});
    EXPECT_EQ(world.host.calls(), QStringList({"showPage(0)", "showMain"}));
    EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty()) << "no section";
}

TEST_F(MeasuringTests, RequestsWithoutAKnownStepChangeNothing)
{
    MeasuringTestsWorld world;
    world.host.rows = {"Native"};
    OpenHook<GammutThread> gammut(world.services());
    OpenHook<LuminanceThread> tone(world.services());
    OpenHook<OSDThread> osd(world.services());
    // Step 0 is a real step of the gamut and preset tests, while QVariant turns an absent value or
    // a text such as "one" into 0. These rows make sure that such a request is not mistaken for
    // step 0. For the tone test 0 itself is unknown.
    const struct {
        const char* name;
        std::function<void(const QVariantMap&)> hook;
        QVariantMap request;
    } rows[] = {
        {"gamut 3", [&](const QVariantMap& r) { gammut.onUpdateUI(r); }, {{"where", 3}}},
        {"gamut -1", [&](const QVariantMap& r) { gammut.onUpdateUI(r); }, {{"where", -1}}},
        {"gamut without where", [&](const QVariantMap& r) { gammut.onUpdateUI(r); }, {{"i", 1}}},
        {"gamut, not a number", [&](const QVariantMap& r) { gammut.onUpdateUI(r); }, {{"where", "one"}}},
        {"tone 0", [&](const QVariantMap& r) { tone.onUpdateUI(r); }, {{"where", 0}}},
        {"tone 6", [&](const QVariantMap& r) { tone.onUpdateUI(r); }, {{"where", 6}}},
        {"tone without where", [&](const QVariantMap& r) { tone.onUpdateUI(r); }, {}},
        {"presets 6", [&](const QVariantMap& r) { osd.onUpdateUI(r); }, {{"where", 6}}},
        {"presets -1", [&](const QVariantMap& r) { osd.onUpdateUI(r); }, {{"where", -1}, {"i", 0}}},
        {"presets without where", [&](const QVariantMap& r) { osd.onUpdateUI(r); }, {{"i", 0}}},
    };
    // The records are not cleared between rows, so a row that acted would fail the rows after it
    // too; the first failing name is the one to look at.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.hook(row.request);
        EXPECT_TRUE(world.windows.calls().isEmpty());
        EXPECT_TRUE(world.host.calls().isEmpty());
    }
    EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty());
}

// A stop makes the steps do nothing, and so nothing resumes the worker: it stays in its pause
// until it is released from outside. This test fixes that behaviour, which is why it cannot use
// runToEnd.
TEST_F(MeasuringTests, AStopBetweenTheStepsLeavesTheWorkerWaitingAndMeasuringNothing)
{
    const struct {
        const char* name;
        int test;  // 1, 3 or 5
    } rows[] = {{"gamut", 1}, {"tone response", 3}, {"display presets", 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MeasuringTestsWorld world;
        world.host.rows = {"Native"};
        std::shared_ptr<Task> test = make(row.test, world);
        world.placementHolder = &test;
        // The stop comes while the prompt is up, before its OK.
        world.windows.during = [&world, inner = world.windows.during](const QString& call) {
            if (call == "showPlaceSensorPrompt")
                world.stopThread = true;
            inner(call);
        };
        test->Run();
        ASSERT_TRUE(pumpUntil([&] { return world.journal.entries().contains("showPlaceSensorPrompt"); }));
        // Keeps delivering events for a while after the prompt, so that a step wrongly carried out
        // would have time to show in the journal.
        test::pumpFor(100ms);
        EXPECT_TRUE(world.only({"read", "failed", "showPatch", "setPatchColour"}).isEmpty());
        EXPECT_TRUE(test->isRunning()) << "paused, never resumed";
        EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty());
        // Ends the pause by hand, then waits for the worker, so that it is no longer running when
        // this row's world is destroyed.
        test->release();
        EXPECT_TRUE(test->join(1s));
    }
}

// Having no sensor at all is treated differently from a sensor that fails: there is no message and
// no stop, the test runs through and its section holds zeros.
TEST_F(MeasuringTests, WithoutASensorObjectTheReadingsAreZeroAndReported)
{
    MeasuringTestsWorld world(false);
    world.host.rows = {"Native"};
    // Measuring once asks for no preset, so no holder for the Measure prompt has to be set here.
    world.measureOSDonce = true;
    std::shared_ptr<Task> gammut = std::make_shared<GammutThread>(world.services());
    world.placementHolder = &gammut;
    ASSERT_TRUE(runToEnd(*gammut));
    std::shared_ptr<Task> osd = std::make_shared<OSDThread>(world.services());
    // The second test runs in the same world, so the holder must point to it, no longer to the
    // finished gamut test.
    world.placementHolder = &osd;
    ASSERT_TRUE(runToEnd(*osd));
    EXPECT_EQ(failureMessages(world), 0);
    EXPECT_EQ(test::childNames(world.report.documentElement()), QStringList({"gamut", "osd"}));
    const QDomElement gamut = section(world, "gamut");
    EXPECT_EQ(test::childNames(gamut), QStringList({"black", "white", "red", "green", "blue"}));
    for (QDomElement leaf = gamut.firstChildElement(); !leaf.isNull(); leaf = leaf.nextSiblingElement())
        EXPECT_EQ(leaf.text(), "0.0000;0.0000;0.0000") << leaf.tagName().toStdString();
    const QDomElement meas = section(world, "osd").firstChildElement("meas");
    EXPECT_EQ(meas.firstChildElement("black").text(), "0.0000;0.0000;0.0000");
    EXPECT_EQ(meas.firstChildElement("white").text(), "0.0000;0.0000;0.0000");
    EXPECT_EQ(world.host.calls().filter("NextTest"), QStringList({"NextTest(1)", "NextTest(5)"}));
}

// A failure must leave things as a cancel does: correction back, test windows closed, main window
// on its first page, no section and no next test. What is reset in the main window on the way
// differs with the test and with whether it measures once.
TEST_F(MeasuringTests, AFailedReadingEndsTheTestAsItsCancelWould)
{
    const struct {
        const char* name;
        int test;
        // Index from 0 of the reading that fails: 2 in the gamut is green, after black and red.
        int failAt;
        bool once;
        QStringList mainCalls;  // after the failure
    } rows[] = {
        {"gamut, after red", 1, 2, false, {"showPage(0)", "showMain"}},
        {"tone response, one set", 3, 4, true, {"clearLuminanceThread", "setGammaText", "showPage(0)", "showMain"}},
        {"tone response, presets", 3, 0, false, {"clearLuminanceThread", "showPage(0)", "showMain"}},
        {"display presets, once", 5, 1, true, {"setOsdSettings", "showPage(0)", "showMain"}},
        {"display presets, named", 5, 2, false, {"showPage(0)", "showMain"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MeasuringTestsWorld world(true, row.failAt);
        world.host.rows = {"Native", "Warm"};
        world.host.gamma = "2.2";
        // One column serves both flags, since a row runs just one of the two tests they belong to.
        world.measureLuminanceOnlyOnce = world.measureOSDonce = row.once;
        std::shared_ptr<Task> test = make(row.test, world);
        world.placementHolder = &test;
        world.measureHolder = &test;
        ASSERT_TRUE(runToEnd(*test));
        EXPECT_EQ(failureMessages(world), 1);
        EXPECT_TRUE(world.stopThread.load());
        // The failed attempt is recorded as well, so failing at index 4 gives four readings and
        // one failure, 5 entries.
        EXPECT_EQ(world.only({"read", "failed"}).size(), row.failAt + 1) << "nothing read after the failure";
        const QStringList journal = world.journal.entries();
        // QStringList::indexOf matches a pattern against the whole entry, so the ".*" is needed to
        // cover the colour that follows.
        const qsizetype failed = journal.indexOf(QRegularExpression("failed read .*"));
        ASSERT_GE(failed, 0) << journal.join(", ").toStdString();
        QStringList after = journal.mid(failed + 1);
        // Hiding the progress and patch windows may come before the correction is restored and is
        // not what is checked, so it is taken out; the first remaining step has to be the
        // restoring.
        after.removeAll("hideProgress");
        after.removeAll("hidePatch");
        EXPECT_EQ(after.mid(0, 1), QStringList{"correction restored"});
        // The last three closings are compared, in their fixed order, whatever was closed earlier
        // in the run.
        const QStringList closes = world.windows.calls().filter(QRegularExpression("^close"));
        EXPECT_EQ(closes.mid(closes.size() - 3), QStringList({"closePatch", "closeTarget", "closeProgress"}));
        QStringList mainAfter = world.host.calls();
        // Keeps as many calls from the end as the row lists, leaving out those made before the
        // failure.
        mainAfter = mainAfter.mid(mainAfter.size() - row.mainCalls.size());
        // Drops the arguments so that the table can hold bare names, but keeps them for showPage,
        // where the page number matters: setGammaText(...) becomes setGammaText, showPage(0) stays
        // as it is.
        for (QString& call : mainAfter)
            call = call.section('(', 0, 0) == "showPage" ? call : call.section('(', 0, 0);
        EXPECT_EQ(mainAfter, row.mainCalls);
        EXPECT_TRUE(world.host.calls().filter("NextTest").isEmpty());
        EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty()) << "no section";
    }
}

TEST_F(MeasuringTests, APatchTheScreenNeverShowsEndsTheTestWithoutAReading)
{
    const struct {
        const char* name;
        int test;
    } rows[] = {{"gamut", 1}, {"tone response", 3}, {"display presets", 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A `failAt` of -1 matches no reading, so the sensor works throughout and the windows
        // alone cause the end.
        MeasuringTestsWorld world(true, -1);
        world.host.rows = {"Native"};
        world.host.gamma = "2.2";
        world.measureLuminanceOnlyOnce = world.measureOSDonce = true;
        // Every patch is reported as not shown, so the run must end at its first one.
        world.windows.patchShown = [] { return false; };
        std::shared_ptr<Task> test = make(row.test, world);
        world.placementHolder = &test;
        world.measureHolder = &test;
        ASSERT_TRUE(runToEnd(*test)) << "the worker waits for no resume";
        EXPECT_TRUE(world.only({"read", "failed"}).isEmpty()) << "nothing read off a screen without the patch";
        // The message is matched by a part of its text and must come up exactly once, not once per
        // patch still to be measured.
        int boxes = 0;
        for (const auto& shown : world.dialogs.shown())
            boxes += shown.message.contains(QString("the screen did not show the test's patch"));
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(failureMessages(world), 0) << "the sensor did nothing wrong";
        EXPECT_TRUE(world.stopThread.load());
        // The last page asked for is what counts; earlier showPage calls do not matter here.
        const QStringList pages = world.host.calls().filter("showPage");
        EXPECT_EQ(pages.mid(pages.size() - 1), QStringList{"showPage(0)"}) << "the main window back on its first page";
        EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty()) << "no section";
    }
}

// The monitors changed after the sensor was placed (a monitor plugged in between two patches):
// the test ends before its next reading with the message naming the change, as a patch never
// shown ends it: the correction back, no section, the main window on its first page.
TEST_F(MeasuringTests, MonitorsChangedDuringATestEndItNamingTheChange)
{
    const struct {
        const char* name;
        int test;
    } rows[] = {{"gamut", 1}, {"tone response", 3}, {"display presets", 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MeasuringTestsWorld world(true, -1);
        test::ChangingDisplays displays;
        world.displays = &displays;
        world.host.rows = {"Native"};
        world.host.gamma = "2.2";
        world.measureLuminanceOnlyOnce = world.measureOSDonce = true;
        // Counts how often the test asks whether its patch is shown, to place the change in the
        // middle of a run.
        int patches = 0;
        // The monitor is added at the second question, yet the answer stays true: the patch itself
        // counts as shown, so the change of monitors is the one thing that can end the test.
        world.windows.patchShown = [&] {
            if (++patches == 2)
                displays.plugIn("DUMMY1", QRect(1920, 0, 1280, 1024));
            return true;
        };
        std::shared_ptr<Task> test = make(row.test, world);
        world.placementHolder = &test;
        world.measureHolder = &test;
        ASSERT_TRUE(runToEnd(*test));
        // For the preset test, with one row measured once, two readings are the whole run, so
        // there the section is withheld although both readings were taken.
        EXPECT_EQ(world.only({"read", "failed"}).size(), 2) << "nothing read after the change";
        QString expected = texts::AnalysisEngine::kMonitorsChanged();
        // The text gives size first and position second, so QRect(1920, 0, 1280, 1024) reads as
        // 1280×1024 at 1920,0. Comparing the whole message makes sure that the change is named,
        // not just reported.
        expected.replace("#1", "the monitor DUMMY1 was added (1280×1024 at 1920,0)");
        int boxes = 0;
        for (const auto& shown : world.dialogs.shown())
            boxes += shown.message == expected;
        EXPECT_EQ(boxes, 1);
        EXPECT_TRUE(world.stopThread.load());
        EXPECT_FALSE(world.journal.entries().filter("correction restored").isEmpty());
        const QStringList pages = world.host.calls().filter("showPage");
        EXPECT_EQ(pages.mid(pages.size() - 1), QStringList{"showPage(0)"});
        EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty()) << "no section";
    }
}

// A display smaller in the program's pixels than a test's windows need (1920 × 1080 at 7 is
// 274 × 154) ends the test before any reading with the message that says so.
TEST_F(MeasuringTests, ADisplayTooSmallForTheTestWindowsEndsTheTestBeforeAnyReading)
{
    MeasuringTestsWorld world(true, -1);
    test::ChangingDisplays displays;
    displays.list[0].bounds = QRect(0, 0, 274, 154);
    world.displays = &displays;
    // Names the display under test explicitly, so that its bounds are the ones compared with what
    // the windows need.
    world.displayUnderTest = [] { return 1u; };
    std::shared_ptr<Task> test = make(1, world);
    world.placementHolder = &test;
    world.measureHolder = &test;
    ASSERT_TRUE(runToEnd(*test));
    EXPECT_TRUE(world.only({"read", "failed"}).isEmpty()) << "nothing read";
    QString expected = texts::AnalysisEngine::kScreenTooSmall();
    // The message carries the size found, then the size needed: 274 is below 640 and 154 below
    // 360, so the display is too small in both directions.
    expected.replace("#1", "274×154").replace("#2", "640×360");
    int boxes = 0;
    for (const auto& shown : world.dialogs.shown())
        boxes += shown.message == expected;
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty()) << "no section";
}

// A window over the patch for a moment of a reading spoils it: the reading is taken again and the
// test goes on; one spoiled every time ends the test as a patch never shown does.
TEST_F(MeasuringTests, AReadingWhosePatchWasNotSeenThroughoutIsTakenAgain)
{
    const struct {
        const char* name;
        int test;
        // 1 black, 3 primaries and 1 white for the gamut, 9 greys for the tone response, black and
        // white of one preset for the last.
        int readings;  // of a whole run
    } rows[] = {{"gamut", 1, 5}, {"tone response", 3, 9}, {"display presets", 5, 2}};
    for (const auto& row : rows) {
        for (const bool everyTime : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (everyTime ? ", spoiled every time" : ", spoiled once"));
            MeasuringTestsWorld world(true, -1);
            world.host.rows = {"Native"};
            world.host.gamma = "2.2";
            world.measureLuminanceOnlyOnce = world.measureOSDonce = true;
            std::atomic<int> asked = 0;
            // Spoiled once: the first call sees 0 and answers false, and later calls answer true.
            // Spoiled every time: the left side is false already, so the answer is false at each
            // call and the counter stays at 0.
            world.windows.seenThroughout = [&] { return !everyTime && asked++ != 0; };
            std::shared_ptr<Task> test = make(row.test, world);
            world.placementHolder = &test;
            world.measureHolder = &test;
            ASSERT_TRUE(runToEnd(*test));
            int boxes = 0;
            for (const auto& shown : world.dialogs.shown())
                boxes += shown.message.contains(QString("the screen did not show the test's patch"));
            EXPECT_EQ(failureMessages(world), 0) << "the sensor did nothing wrong";
            if (!everyTime) {
                // One reading is repeated and the others are taken once, which gives 6, 10 and 3
                // readings for the three tests.
                EXPECT_EQ(world.only({"read"}).size(), row.readings + 1) << "the first reading taken twice";
                EXPECT_EQ(boxes, 0);
                EXPECT_FALSE(test::childNames(world.report.documentElement()).isEmpty()) << "its section written";
            } else {
                // Two readings at least show that a spoiled one was tried again before giving up;
                // the number of attempts is deliberately left open.
                EXPECT_GE(world.only({"read"}).size(), 2);
                EXPECT_EQ(boxes, 1);
                EXPECT_TRUE(world.stopThread.load());
                EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty()) << "no section";
            }
        }
    }
}

// One LuminanceThread object is run several times here, one set per run, so its sets must build up
// across runs instead of being started afresh.
TEST_F(MeasuringTests, ToneMeasuresNineGreysPerSetAndKeepsEarlierSets)
{
    MeasuringTestsWorld world;
    auto tone = std::make_shared<LuminanceThread>(world.services());
    // -1 stands for no set measured yet; the first run makes it 0.
    EXPECT_EQ(tone->mSetIndex, -1);
    EXPECT_TRUE(tone->mTitle.isEmpty());
    EXPECT_TRUE(tone->mLum.empty());

    // Three presets, the name typed before each Measure; then New Measurement and Measure with
    // the name left as it was.
    std::vector<std::vector<colour::XYZColor>> earlier;
    // 'Movie' comes three times, twice in a row: a repeated title must open a new set and not
    // overwrite the earlier one of the same name.
    for (const char* title : {"Movie", "Game", "Movie", "Movie"}) {
        SCOPED_TRACE(title);
        world.host.gamma = title;
        world.host.clear();
        ASSERT_TRUE(runToEnd(*tone));
        // Without the once flag a run ends on page 8 with the focus on the button for a new
        // measurement. There is no NextTest, because the user decides whether another set follows.
        EXPECT_EQ(world.host.calls(),
                  QStringList({"hideMain", "gammaText", "showPage(8)", "showMain", "focus(cmdNewMeasurentGamma)"}));
        // Compares the sets known before this run with their present values; in the first run
        // there are none and the loop does nothing.
        for (size_t set = 0; set < earlier.size(); ++set)
            for (size_t level = 0; level < 9; ++level)
                EXPECT_EQ(tone->mLum[set][level].Y, earlier[set][level].Y) << "set " << set << " kept";
        // A copy taken after the run, so that the next one is checked against all sets so far, its
        // predecessor included.
        earlier = tone->mLum;
    }
    EXPECT_EQ(tone->mSetIndex, 3);
    EXPECT_EQ(tone->mTitle, QStringList({"Movie", "Game", "Movie", "Movie"}));
    QStringList ramp;
    // The levels are i / 8: 0, 0.125, 0.25 and so on up to 1, equal in all three channels.
    for (int i = 0; i <= 8; ++i)
        ramp << QStringLiteral("read %1,%1,%1").arg(i / 8.0);
    // The loop clears the host's calls but not the journal, so the four runs appear here one after
    // the other.
    EXPECT_EQ(world.only({"read"}), ramp + ramp + ramp + ramp) << "nine levels in ascending order";
    // The prompt comes before the patch window; the correction is off before the first patch.
    const QStringList journal = world.journal.entries();
    // The first four entries belong to the first run; the later runs would repeat the pattern.
    EXPECT_EQ(world.only({"show", "hide"}).mid(0, 4),
              QStringList({"showTarget", "hideMain", "showPlaceSensorPrompt", "showPatch"}));
    EXPECT_LT(journal.indexOf("correction off"), journal.indexOf("showPatch"));
    // The journal tells restoring by the worker from the plain "correction restored" of a gamut
    // run or a failure, so this also fixes which side gives the correction back after a set.
    EXPECT_EQ(world.only({"correction"}).mid(0, 2),
              QStringList({"correction off", "correction restored by the worker"}));

    // Called by the test itself, since runs that end on the page of sets have not written a
    // section so far.
    tone->Report();
    const QDomElement toneSection = section(world, "tone");
    EXPECT_EQ(test::childNames(toneSection), QStringList({"set", "set", "set", "set"}));
    const QDomElement set = toneSection.firstChildElement("set");
    EXPECT_EQ(set.firstChildElement("title").text(), "Movie");
    EXPECT_EQ(test::childNames(set).count("lum"), 9);
    EXPECT_EQ(set.nextSiblingElement().firstChildElement("title").text(), "Game");
}

TEST_F(MeasuringTests, ToneWithoutPresetsReportsItsOneSetAndMovesOn)
{
    MeasuringTestsWorld world;
    world.measureLuminanceOnlyOnce = true;
    auto tone = std::make_shared<LuminanceThread>(world.services());
    ASSERT_TRUE(runToEnd(*tone));
    // The title is still asked for, but the page of sets is skipped: the main window lets go of
    // the finished thread and moves on.
    EXPECT_EQ(world.host.calls(), QStringList({"hideMain", "gammaText", "clearLuminanceThread", "NextTest(3)"}));
    EXPECT_EQ(world.sectionsAtNextTest, QStringList{"tone"});
    const QDomElement set = section(world, "tone").firstChildElement("set");
    EXPECT_EQ(set.firstChildElement("title").text(), "");
    EXPECT_EQ(test::childNames(set).count("lum"), 9);
    EXPECT_TRUE(set.nextSiblingElement().isNull());
    // A new object for a later run that measures presets starts at set 0 again.
    world.measureLuminanceOnlyOnce = false;
    // The set index belongs to the object and not to the world, so a new object counts from 0 even
    // though the earlier run used the same world.
    auto next = std::make_shared<LuminanceThread>(world.services());
    ASSERT_TRUE(runToEnd(*next));
    EXPECT_EQ(next->mSetIndex, 0);
}

// The list of rows decides what is measured and in which order; the once flag decides whether the
// user is prompted.
TEST_F(MeasuringTests, PresetsAreMeasuredInListOrderBlackBeforeWhite)
{
    // An empty list is a valid run: no prompt and no reading, but still an `osd` section and the
    // step to the next test. With the flag set, the single row is measured without a prompt. Two
    // rows of the same name are measured and reported twice.
    const struct {
        const char* name;
        QStringList rows;
        bool once;
        QStringList prompts;
    } cases[] = {
        {"no presets", {}, false, {}},
        {"answered No", {"OSD Preset 1"}, true, {}},
        {"three named",
         {"Native", "Warm", "Cool"},
         false,
         {"showPresetPrompt(Set OSD to 'Native')", "showPresetPrompt(Set OSD to 'Warm')",
          "showPresetPrompt(Set OSD to 'Cool')"}},
        {"one name twice",
         {"Cinema", "Cinema"},
         false,
         {"showPresetPrompt(Set OSD to 'Cinema')", "showPresetPrompt(Set OSD to 'Cinema')"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        MeasuringTestsWorld world;
        world.host.rows = row.rows;
        world.measureOSDonce = row.once;
        std::shared_ptr<Task> osd = std::make_shared<OSDThread>(world.services());
        world.placementHolder = &osd;
        world.measureHolder = &osd;
        ASSERT_TRUE(runToEnd(*osd));
        // Recorded with its text, so this checks both the number of prompts and that each names
        // the preset of its row.
        EXPECT_EQ(world.windows.calls().filter("showPresetPrompt"), row.prompts);
        // Built from the number of rows: the progress window is shown and hidden again for each
        // preset, so that it does not stay up during the next prompt. With no rows the list stays
        // empty.
        QStringList expected;
        for (qsizetype i = 0; i < row.rows.size(); ++i)
            expected << "showProgress"
                     << "read 0,0,0"
                     << "read 1,1,1"
                     << "hideProgress";
        EXPECT_EQ(world.only({"showProgress", "read", "hideProgress"}), expected);
        // The correction is switched once around the whole list, not once per preset; three
        // presets still give one pair.
        EXPECT_EQ(world.only({"correction"}), QStringList({"correction off", "correction restored by the worker"}));
        EXPECT_EQ(world.host.calls().filter("NextTest"), QStringList{"NextTest(5)"});
        EXPECT_EQ(world.sectionsAtNextTest, QStringList{"osd"});
        QStringList titles;
        for (QDomElement meas = section(world, "osd").firstChildElement(); !meas.isNull();
             meas = meas.nextSiblingElement()) {
            // The report keeps the order of the readings, black before white, with the title
            // first.
            EXPECT_EQ(test::childNames(meas), QStringList({"title", "black", "white"}));
            EXPECT_EQ(meas.firstChildElement("black").text(), "1.0000;1.0000;1.0000");
            EXPECT_EQ(meas.firstChildElement("white").text(), "101.0000;101.0000;101.0000");
            titles << meas.firstChildElement("title").text();
        }
        // Compared as lists, so a missing, doubled or reordered preset fails, as does a `meas`
        // left over when there are no rows.
        EXPECT_EQ(titles, row.rows);
    }
}

// Stands for the program quitting while a test waits for the GUI thread, which is then no longer
// there to resume it.
TEST_F(MeasuringTests, QuittingDuringAPauseEndsEveryTestAtOnce)
{
    for (int number : {1, 3, 5}) {
        SCOPED_TRACE(number);
        MeasuringTestsWorld world;
        std::shared_ptr<Task> test = make(number, world);
        // Nothing of it is delivered: the worker waits at its first pause.
        test->Run();
        // Sleeping blocks this thread without handling events, so whatever the worker has asked of
        // the GUI thread stays queued while the worker gets time to reach its pause.
        QThread::msleep(50);
        ASSERT_TRUE(test->isRunning());
        // Releases the paused worker and must see it end within the second, without a resume
        // having been given.
        EXPECT_TRUE(Task::releaseAll(1s));
        EXPECT_FALSE(test->isRunning());
        // Handles events again after the release: requests left in the queue would be delivered
        // now, and none may show a window or take a reading.
        test::pumpFor(20ms);
        EXPECT_TRUE(world.journal.entries().filter(QRegularExpression("^(show|read)")).isEmpty())
            << "nothing more is delivered";
    }
}

}  // namespace
}  // namespace zentyr::qorvel
