// The gamut, tone response and display preset tests on the simulated rig (MeasuringRig.h).
#include "tests/zentyrcalqorvel/analyses/MeasuringRig.h"
#include "zentyrcalqorvel/analyses/GammutThread.h"
#include "zentyrcalqorvel/analyses/LuminanceThread.h"
#include "zentyrcalqorvel/analyses/OSDThread.h"

#include <QRegularExpression>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;

// The run is compared with fixed numbers because the rig turns the device noise off. Everything
// about the moment of a reading comes from the trace, whose entry i was taken on the GUI thread
// just before device read i.
TEST_F(MeasuringRig, GamutReadsThePanelsNativePrimariesWithAPlainLut)
{
    std::shared_ptr<Task> gammut = std::make_shared<GammutThread>(services());
    globals.gammut = gammut;
    globals.currentthread = 1;
    ASSERT_TRUE(runToEnd(*gammut));

    EXPECT_EQ(placementPrompts, 1);
    const QDomElement gamut = section("gamut");
    ASSERT_EQ(test::childNames(gamut), QStringList({"black", "white", "red", "green", "blue"}));
    // A yShare of 0 marks black, which is held to an absolute 0.02 in Y and has no chromaticity
    // check: 1 % of 0.299 would allow just 0.003. For white the model sums to 555.56, so x =
    // 169.45 / 555.56 = 0.3050 and y = 0.3240, and Y may be off by 1.8.
    const struct {
        const char* leaf;
        colour::XYZColor model;
        double xy;
        double yShare;  // the share of Y allowed off the model
    } rows[] = {
        {"black", {0.305, 0.299, 0.527}, 0, 0},       {"white", {169.45, 180.00, 206.11}, 0.003, 0.01},
        {"red", {72.44, 38.06, 3.34}, 0.01, 0.02},    {"green", {61.91, 128.73, 19.32}, 0.01, 0.02},
        {"blue", {35.70, 13.81, 184.50}, 0.01, 0.02},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.leaf);
        const colour::XYZColor read = test::xyzOf(gamut.firstChildElement(row.leaf));
        if (row.yShare == 0) {
            EXPECT_NEAR(read.Y, row.model.Y, 0.02);
            continue;
        }
        EXPECT_NEAR(read.Y, row.model.Y, row.yShare * row.model.Y);
        const double s = read.X + read.Y + read.Z, m = row.model.X + row.model.Y + row.model.Z;
        EXPECT_NEAR(read.X / s, row.model.X / m, row.xy);
        EXPECT_NEAR(read.Y / s, row.model.Y / m, row.xy);
    }
    // Stops here on a different count, because the loop below indexes `patches` by the position in
    // the trace.
    ASSERT_EQ(trace.size(), 5u);
    // The reading order, with white last, differs from the order in the report, where white comes
    // second. Swapping readings and leaves would therefore show up in the model comparison above.
    const QRgb patches[] = {0x000000, 0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
    for (size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(trace[i].patchUp);
        EXPECT_EQ(trace[i].patch, patches[i]) << "read on its own patch";
        EXPECT_TRUE(trace[i].progressUp);
        // The display starts with the profile's vcgt loaded, so an identity table here proves that
        // the correction was switched off before this reading and not put back between two
        // patches.
        EXPECT_TRUE(trace[i].identityLut);
    }
    EXPECT_EQ(mainWindow.calls().filter("NextTest"), QStringList{"NextTest(1)"});
    // The rig copies the section names inside the NextTest call, so this shows that the section
    // was written before the main window was told to go on.
    EXPECT_EQ(sectionsAtNextTest, QStringList({"Version", "DisplayName", "gamut"}));
    EXPECT_TRUE(lutAtNextTest) << "the profile's vcgt is back before the next test";
    EXPECT_TRUE(lutIsTheProfiles());
    // False both when the progress window is gone and when it exists but is hidden; either ending
    // is accepted.
    EXPECT_EQ(windows->openProgress() && windows->openProgress()->isVisible(), false);
}

// The cancel comes in the middle of a run, so two good readings exist already and still must not
// reach the report.
TEST_F(MeasuringRig, GamutCancelledWhileGreenIsMeasuredWritesNothingAndGivesTheLutBack)
{
    std::shared_ptr<Task> gammut = std::make_shared<GammutThread>(services());
    globals.gammut = gammut;
    globals.currentthread = 1;
    // Index 2 is green, after black (0) and red (1). The hook runs before the device read and
    // merely queues the click, so the reading under way is not cut off by the hook itself.
    beforeReading = [this](int index) {
        if (index == 2)
            cancelSoon();
    };
    ASSERT_TRUE(runToEnd(*gammut));
    // A trace entry is made before its device read, so the green reading counts although its
    // result is dropped.
    EXPECT_EQ(trace.size(), 3u) << "no reading of blue or white";
    EXPECT_TRUE(section("gamut").isNull());
    EXPECT_TRUE(lutIsTheProfiles());
    EXPECT_EQ(world.main.page, 0);
    EXPECT_TRUE(world.main.shown);
    EXPECT_EQ(globals.gammut, nullptr);
    EXPECT_TRUE(mainWindow.calls().filter("NextTest").isEmpty());
}

// Here the device itself goes away, so the run must end on its own: nothing presses Cancel.
TEST_F(MeasuringRig, AColorimeterUnpluggedMidwayEndsTheTestWithTheOneMessage)
{
    std::shared_ptr<Task> gammut = std::make_shared<GammutThread>(services());
    globals.gammut = gammut;
    globals.currentthread = 1;
    ASSERT_FALSE(devices.empty());
    // The unplugging happens after the trace entry and before the device read, so the green
    // reading is the first to find no device; black and red were read normally.
    beforeReading = [this](int index) {
        if (index == 2)
            devices.front()->unplug();  // after the red patch
    };
    ASSERT_TRUE(runToEnd(*gammut));
    EXPECT_EQ(failureMessages(), 1);
    EXPECT_TRUE(section("gamut").isNull());
    EXPECT_TRUE(lutIsTheProfiles());
    EXPECT_EQ(windows->openPatch(), nullptr);
    EXPECT_EQ(windows->openProgress(), nullptr);
    // Just the last two calls are compared: the first page is chosen before the main window is
    // shown again.
    EXPECT_EQ(mainWindow.calls().mid(mainWindow.calls().size() - 2), QStringList({"showPage(0)", "showMain"}));
    EXPECT_TRUE(mainWindow.calls().filter("NextTest").isEmpty());
}

TEST_F(MeasuringRig, ToneReadsTheNineGreysOfThePanelsNativeResponse)
{
    globals.MeasureLuminanceOnlyOnce = true;
    globals.currentthread = 3;
    auto tone = std::make_shared<LuminanceThread>(services());
    // Nothing is shown or read until the prompt has gone.
    int readingsAtPrompt = -1;
    // Both start at values that fail the checks below (-1 and true), so a prompt that never came
    // cannot pass as one that came in time.
    bool patchAtPrompt = true;
    // This replaces the observer set up by the rig, so it has to answer the prompt too, or the run
    // would stay at the prompt. The answer is queued so that the observer returns before the
    // button is clicked.
    world.dialogs.setObserver([&, this](QWidget& window, ui::DialogKind) {
        readingsAtPrompt = int(trace.size());
        patchAtPrompt = windows->openPatch() != nullptr;
        QTimer::singleShot(0, &window, [this, shown = &window] { answer(*shown); });
    });
    ASSERT_TRUE(runToEnd(*tone));
    EXPECT_EQ(readingsAtPrompt, 0);
    EXPECT_FALSE(patchAtPrompt);

    // The nine levels are eighths of full scale, rounded to 8 bits: 3/8 × 255 = 95.6 gives 96, and
    // 5/8 × 255 = 159.4 gives 159.
    const int device[] = {0, 32, 64, 96, 128, 159, 191, 223, 255};
    const double model[] = {0.2992, 1.5458, 6.8477, 17.590, 34.748, 58.225, 90.193, 130.60, 180.00};
    ASSERT_EQ(trace.size(), 9u);
    const QDomElement set = section("tone").firstChildElement("set");
    EXPECT_EQ(set.firstChildElement("title").text(), "");
    QDomElement lum = set.firstChildElement("lum");
    // The report element advances together with the index, so level i is compared with the i-th
    // `lum`. The allowed error depends on the level: 0.02 at 0.2992, 3 % or 0.21 at 6.8477, and 1
    // % or 0.18 at 17.590.
    for (size_t i = 0; i < 9; ++i, lum = lum.nextSiblingElement("lum")) {
        SCOPED_TRACE(i);
        EXPECT_EQ(trace[i].patch, qRgb(device[i], device[i], device[i]) & 0xffffff);
        EXPECT_TRUE(trace[i].identityLut);
        EXPECT_TRUE(trace[i].progressUp);
        ASSERT_FALSE(lum.isNull());
        expectReading(test::xyzOf(lum), model[i]);
    }
    EXPECT_TRUE(lum.isNull()) << "exactly nine levels";
    // With a single set the test goes straight on; a showPage call in this list would mean that it
    // had stopped at a page of the main window.
    EXPECT_EQ(mainWindow.calls().filter(QRegularExpression("NextTest.*|showPage.*")), QStringList{"NextTest(3)"});
    EXPECT_TRUE(lutIsTheProfiles());
}

TEST_F(MeasuringRig, ToneCancelledDuringTheRampLeavesNoSet)
{
    globals.MeasureLuminanceOnlyOnce = true;
    globals.currentthread = 3;
    auto tone = std::make_shared<LuminanceThread>(services());
    // The main window's thread and gamma text are filled in beforehand so that their clearing by
    // the cancel can be seen at the end.
    world.main.luminanceThread = tone;
    world.main.gammaText = "2.2";
    // Index 4 is the fifth of nine levels, the middle grey, so the set is half filled when the
    // cancel arrives.
    beforeReading = [this](int index) {
        if (index == 4)
            cancelSoon();
    };
    ASSERT_TRUE(runToEnd(*tone));
    EXPECT_EQ(trace.size(), 5u);
    EXPECT_TRUE(section("tone").isNull());
    EXPECT_TRUE(lutIsTheProfiles());
    EXPECT_EQ(world.main.page, 0);
    EXPECT_EQ(world.main.gammaText, "");
    EXPECT_EQ(world.main.luminanceThread, nullptr);
    EXPECT_TRUE(tone->mTitle.isEmpty());
}

TEST_F(MeasuringRig, PresetsAreReadAtEachPresetTheUserSets)
{
    mainWindow.rows = {"Native", "Warm", "Cool"};
    globals.currentthread = 5;
    std::shared_ptr<Task> osd = std::make_shared<OSDThread>(services());
    globals.osd = osd;
    ASSERT_TRUE(runToEnd(*osd));
    EXPECT_EQ(prompts, QStringList({"Set OSD to 'Native'", "Set OSD to 'Warm'", "Set OSD to 'Cool'"}));
    ASSERT_EQ(trace.size(), 6u);
    for (size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE(i);
        // Two readings per preset: even positions are black and odd ones white, so readings 2 and
        // 3 belong to 'Warm'.
        EXPECT_EQ(trace[i].patch, i % 2 ? 0xffffffu : 0u) << "black before white, each on its own patch";
        EXPECT_TRUE(trace[i].progressUp);
        EXPECT_TRUE(trace[i].identityLut);
    }
    const struct {
        const char* title;
        double Y;
        QPointF xy;
    } whites[] = {
        {"Native", 180.0, {0.3050, 0.3240}}, {"Warm", 148.0, {0.3448, 0.3613}}, {"Cool", 148.2, {0.2826, 0.3034}}};
    // Walks the `meas` elements in step with the presets. The rig's answer to each prompt really
    // changes the simulated panel and waits for it to settle, so the differing whites prove that
    // each reading was taken after its own prompt.
    QDomElement meas = section("osd").firstChildElement("meas");
    for (const auto& white : whites) {
        SCOPED_TRACE(white.title);
        ASSERT_FALSE(meas.isNull());
        EXPECT_EQ(meas.firstChildElement("title").text(), white.title);
        expectReading(test::xyzOf(meas.firstChildElement("white")), white.Y, white.xy);
        EXPECT_NEAR(test::xyzOf(meas.firstChildElement("black")).Y, 0.30, 0.02);
        meas = meas.nextSiblingElement("meas");
    }
    EXPECT_EQ(mainWindow.calls().filter("NextTest"), QStringList{"NextTest(5)"});
    EXPECT_EQ(sectionsAtNextTest.last(), "osd");
    EXPECT_TRUE(lutIsTheProfiles());
}

TEST_F(MeasuringRig, PresetsCancelledWriteNoSection)
{
    // `cancelAt` counts readings from 0: 3 is the white of the second preset, after black and
    // white of the first and black of the second. In the second case the very first reading is
    // cancelled, and the single row is expected to be cleared, while the three named rows stay.
    const struct {
        const char* name;
        QStringList rows;
        bool once;
        int cancelAt;  // the reading during which Cancel is pressed
        QStringList rowsAfter;
    } cases[] = {
        {"the white of the second of three", {"Native", "Warm", "Cool"}, false, 3, {"Native", "Warm", "Cool"}},
        {"after No", {"OSD Preset 1"}, true, 0, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The cases share one rig, so the trace must start empty for `cancelAt` to count from this
        // run, and the stop request must be taken back for its steps to act.
        trace.clear();
        world.stopThread = false;
        world.main.osdRows = row.rows;
        mainWindow.rows = row.rows;
        globals.MeasureOSDonce = row.once;
        globals.currentthread = 5;
        std::shared_ptr<Task> osd = std::make_shared<OSDThread>(services());
        globals.osd = osd;
        beforeReading = [this, at = row.cancelAt](int index) {
            if (index == at)
                cancelSoon();
        };
        ASSERT_TRUE(runToEnd(*osd));
        // The cancelled reading is traced before it is taken, hence one entry more than its index:
        // 4 in the first case, 1 in the second.
        EXPECT_EQ(int(trace.size()), row.cancelAt + 1);
        EXPECT_TRUE(section("osd").isNull());
        EXPECT_TRUE(lutIsTheProfiles());
        EXPECT_EQ(world.main.page, 0);
        EXPECT_EQ(world.main.osdRows, row.rowsAfter);
        EXPECT_EQ(globals.osd, nullptr);
    }
}

}  // namespace
}  // namespace zentyr::qorvel
