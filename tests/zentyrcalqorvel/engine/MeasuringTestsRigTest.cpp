// The gamut, tone response and display preset tests on the simulated rig: the real test
// windows, the simulated ZentyrC through the colorimeter library, the display's LUT through the
// calibration library, a profile with a vcgt of its own assigned to the display first. The
// modal prompts are answered through the dialog service's observer. Each reading is traced
// with what the windows showed and what the display's LUT held at that moment.
#include "common/store/records/DisplayFacts.h"
#include "common/texts/AnalysisEngine.h"
#include "platform/plugin/PluginHost.h"
#include "sim/attach/SimulationAttach.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/SimulatedDevice.h"
#include "tests/support/ForwardingSensor.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcalqorvel/ProfileLut.h"
#include "tests/zentyrcalqorvel/engine/MeasuringTestsWorld.h"
#include "tests/zentyrcalqorvel/windows/test/TestWindowsWorld.h"
#include "zentyrcalqorvel/engine/AnalysisReport.h"
#include "zentyrcalqorvel/engine/tests/GammutThread.h"
#include "zentyrcalqorvel/engine/tests/LuminanceThread.h"
#include "zentyrcalqorvel/engine/tests/OSDThread.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;

constexpr int kEntries = test::kProfileLutEntries;

// What a reading saw, taken on the GUI thread just before the device read.
struct Traced {
    // Kept without alpha, so it compares directly with values such as 0xff0000. Black is 0 as
    // well, which is why patchUp is recorded separately.
    QRgb patch = 0;  // what the patch window paints; 0 without one
    bool patchUp = false, progressUp = false;
    bool identityLut = false;
};

class TracingSensor : public test::ForwardingSensor {
public:
    // The base takes its reference while real still owns the object. Moving the unique_ptr into
    // m_real afterwards leaves the object at the same address, so the reference stays good.
    TracingSensor(std::unique_ptr<plugins::ISensor> real, std::function<void()> before)
        : ForwardingSensor(*real), m_real(std::move(real)), m_before(std::move(before))
    {
    }
    int32_t ReadXYZ(XYZ& c, int32_t d, int32_t k) override
    {
        // The snapshot touches widgets and the fixture's trace, so it has to run on the GUI
        // thread. A blocking queued call from that same thread would deadlock, hence the direct
        // branch. From a worker the call blocks, so the snapshot is complete before the device
        // reads, provided the GUI event loop is running.
        if (isGuiThread())
            m_before();
        else
            QMetaObject::invokeMethod(qApp, m_before, Qt::BlockingQueuedConnection);
        return ForwardingSensor::ReadXYZ(c, d, k);
    }

private:
    std::unique_ptr<plugins::ISensor> m_real;
    std::function<void()> m_before;
};

class MeasuringRig : public testing::Test {
protected:
    // The order matters: the display exists before its profile is assigned, both libraries are
    // loaded before the globals are built, and the sensor is opened last, with the test windows
    // already there.
    void SetUp() override
    {
        ASSERT_TRUE(sim::attachSimulation());
        ASSERT_TRUE(rig.isOverSimulatedDisplays());
        ASSERT_TRUE(rig.setDisplays(1));  // the reference panel (tests/data/panel-reference.icc)
        for (const char* module : {"liblutorix.so", "libphotrix.so"}) {
            const auto loaded = plugins.loadModule(test::binPath(module).toStdString());
            ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        }
        ASSERT_TRUE(globals.Constructor().ok());
        ASSERT_TRUE(globals.gGamma);
        const display::DisplayInfo measured = rig.display(0);
        display = measured.id;
        // The profile gets a vcgt that can be told from the identity table, so "plain LUT" and
        // "profile's LUT" are two distinguishable states.
        const QString profile =
            test::writeProfile(QStringLiteral("calibrated.icc"), {{"vcgt", test::vcgtTag(kEntries, 2)}});
        ASSERT_TRUE(rig.colorDevice().setProfile(display, profile).ok());
        // Establishes the starting point: without it, a later check that the LUT was given back
        // could not tell restoring from never having loaded the profile.
        ASSERT_TRUE(lutIsTheProfiles());
        for (const auto& device : rig.attachColorimeters({})->attached()) {
            // The model values are compared within narrow tolerances, which shot noise could
            // exceed.
            device->setNoise(false);
            devices.push_back(device);
        }

        world.layout.displays = {{measured.id, measured.bounds}};
        world.display = measured.id;
        world.services.globals = &globals;
        windows = std::make_unique<AnalysisTestWindows>(world.services);
        // A modal prompt holds up its caller, so the answer is scheduled here and runs once the
        // prompt's own event loop turns. Using the window as the timer's context drops the answer
        // if the window goes first.
        world.dialogs.setObserver([this](QWidget& window, ui::DialogKind) {
            QTimer::singleShot(0, &window, [this, shown = &window] { answer(*shown); });
        });

        MeasurementsServices sensing;
        sensing.makeSensor = [this]() -> std::unique_ptr<plugins::ISensor> {
            std::unique_ptr<plugins::ISensor> real = makeZentyrC(plugins);
            // Without a real sensor the null is passed on, since the tracing wrapper dereferences
            // what it is given.
            if (!real)
                return nullptr;
            return std::make_unique<TracingSensor>(std::move(real), [this] { traceReading(); });
        };
        sensing.utilityRunning = [] { return false; };
        sensing.dialogs = &rig.dialogs();
        sensing.windows = windows.get();
        sensing.clock = rig.sharedClock();
        // Sleeping only moves the rig's clock, so settling and sensor waits cost no real time.
        sensing.sleep = [this](std::chrono::milliseconds time) { rig.clock().advance(time); };
        globals.gmeasure = std::make_shared<Measurements>(std::move(sensing));
        ASSERT_TRUE(globals.gmeasure->Init());
        report::newRun(globals.gReportXML, QStringLiteral("Display"));

        // Records the report and the LUT at the moment NextTest is called. Looking after the run
        // could not show whether the section was written and the correction restored before the
        // next test was announced.
        mainWindow.during = [this](const QString& call) {
            if (call == "NextTest") {
                sectionsAtNextTest = test::childNames(globals.gReportXML.documentElement());
                lutAtNextTest = lutIsTheProfiles();
            }
        };
    }

    // Mostly hands out pointers into the fixture, so a flag changed later, such as stopThread, is
    // seen by a test already built. It needs SetUp to have finished, because windows and gmeasure
    // are created there.
    TestServices services()
    {
        TestServices made;
        made.windows = windows.get();
        made.host = &mainWindow;
        made.stopThread = &world.stopThread;
        made.measurements = globals.gmeasure;
        made.report = &globals.gReportXML;
        made.switchCorrectionOff = [this] { globals.switchOffDisplayCorrection(); };
        made.restoreCorrection = [this] { globals.restoreDisplayCorrection(); };
        made.measureLuminanceOnlyOnce = &globals.MeasureLuminanceOnlyOnce;
        made.measureOSDonce = &globals.MeasureOSDonce;
        return made;
    }

    // The prompts as a user answers them: OK on the placement prompt; on the preset prompt the
    // preset named is set on the panel, the light left to settle, then Measure.
    void answer(QWidget& window)
    {
        if (auto* place = qobject_cast<wndPlaceSensor*>(&window)) {
            ++placementPrompts;
            place->cmdOKforMeasurement()->click();
        } else if (auto* preset = qobject_cast<wndOSDSettings*>(&window)) {
            const QString text = preset->lbText()->text();
            prompts << text;
            // Takes the text between the first pair of quotes: "Set OSD to 'Warm'" gives Warm.
            const QString name = text.section('\'', 1, 1);
            sim::VirtualPanel* panel = rig.world().panel(display).value();
            // Settling is waited for only if the panel accepts the name; Measure is pressed in
            // either case. The wait advances the manual clock itself, because nothing else would
            // move it during the prompt.
            if (panel->controls().applyPreset(name))
                while (panel->controls().settling())
                    rig.clock().advance(100ms);
            preset->Measure()->click();
        }
    }

    void traceReading()
    {
        Traced seen;
        // Works on the GUI thread only, as it asks live windows. A patch that exists but is hidden
        // counts as absent.
        if (wndPatch* patch = windows->openPatch(); patch && patch->isVisible()) {
            seen.patchUp = true;
            // The mask removes the alpha byte: an opaque red of 0xffff0000 is stored as 0xff0000.
            seen.patch = wndPatch::deviceColour(patch->patchcolorNS).rgb() & 0xffffff;
        }
        seen.progressUp = windows->openProgress() && windows->openProgress()->isVisible();
        // Asks the display for its tables at this moment, so it shows the correction really in
        // force for the reading, not what the test believes it has set.
        seen.identityLut = test::holdsIdentity(rig.displays().transferTables(display).value());
        // The entry is stored before the hook runs, so the index given to the hook is that of the
        // reading about to be taken.
        trace.push_back(seen);
        if (beforeReading)
            beforeReading(int(trace.size()) - 1);
    }

    // The progress window's Cancel, pressed while the reading under way finishes.
    void cancelSoon()
    {
        // The click waits for the event loop and so comes after the trace callback has returned.
        // The reading already started still counts: cancelling at index n leaves n + 1 entries in
        // the trace.
        QTimer::singleShot(0, qApp, [this] { windows->progress().Cancel()->click(); });
    }
    bool lutIsTheProfiles() { return test::holdsProfileVcgt(rig.displays().transferTables(display).value()); }

    // Runs the test until its worker has ended and what it queued is delivered.
    bool runToEnd(Task& test)
    {
        test.Run();
        // Pumping is needed for more than the wait: the worker's blocking calls to the GUI thread
        // are served here, and without it both sides would stand still.
        if (!test::pumpUntil([&] { return !test.isRunning(); }))
            return false;
        // The worker may have posted calls just before it ended; this gives them time to arrive
        // before the checks.
        test::pumpFor(50ms);
        return true;
    }
    QDomElement section(const QString& name) const
    {
        // A missing section comes back as a null element, which is how the cancelled tests check
        // that nothing was written.
        return globals.gReportXML.documentElement().firstChildElement(name);
    }
    int failureMessages()
    {
        int count = 0;
        for (const auto& shown : rig.dialogs().shown())
            count += shown.message == texts::AnalysisEngine::kSensorReadingFailed();
        return count;
    }

    // Members are built in this order and destroyed in reverse. facts refers to the rig's
    // displays, and globals to the plug-in host, the dialogs and facts, so those have to stay
    // above it.
    test::SimulatedRig rig{test::SimulatedRig::ProcessDisplays{}};
    plugin::PluginHost plugins;
    store::SystemDisplayFacts facts{rig.displays()};
    Globals globals{{&plugins, &rig.dialogs(), &facts, &rig.displays()}};
    display::DisplayId display = 0;
    std::vector<std::shared_ptr<sim::colorimeter::SimulatedDevice>> devices;
    test::TestWindowsWorld world;
    std::unique_ptr<AnalysisTestWindows> windows;
    test::RecordingRunHost mainWindow;
    std::vector<Traced> trace;
    std::function<void(int reading)> beforeReading;  // from 0, counted in the trace
    QStringList prompts;
    int placementPrompts = 0;
    QStringList sectionsAtNextTest;
    bool lutAtNextTest = false;
    test::UnhandledErrors errors;
};

// Y within 1 % from 17 cd/m² up, within max(3 %, 0.02 cd/m²) below; x, y within `xy` when given.
void expectReading(const colour::XYZColor& read, double Y, std::optional<QPointF> xy = {}, double xyTolerance = 0.003)
{
    // At 0.2992 the allowance is max(0.009, 0.02) = 0.02, at 6.8477 it is 0.205, and at 180 it is
    // 1.8.
    EXPECT_NEAR(read.Y, Y, Y < 17 ? std::max(0.03 * Y, 0.02) : 0.01 * Y);
    if (!xy)
        return;
    const double s = read.X + read.Y + read.Z;
    // Protects the divisions below. A fatal assertion in a helper ends the helper only, and the
    // calling test goes on.
    ASSERT_GT(s, 0);
    EXPECT_NEAR(read.X / s, xy->x(), xyTolerance);
    EXPECT_NEAR(read.Y / s, xy->y(), xyTolerance);
}

TEST_F(MeasuringRig, GamutReadsThePanelsNativePrimariesWithAPlainLut)
{
    // The globals hold the same shared pointer as the test, so the run can clear its entry there
    // while the object lives on here.
    std::shared_ptr<Task> gammut = std::make_shared<GammutThread>(services());
    globals.gammut = gammut;
    globals.currentthread = 1;
    ASSERT_TRUE(runToEnd(*gammut));

    EXPECT_EQ(placementPrompts, 1);
    const QDomElement gamut = section("gamut");
    // The report's order differs from the order of reading: white is stored second but measured
    // last.
    ASSERT_EQ(test::childNames(gamut), QStringList({"black", "white", "red", "green", "blue"}));
    // A yShare of 0 marks black, which gets a fixed 0.02 on Y and no chromaticity check, since a
    // tiny error there shifts x and y a great deal.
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
        // White should give x = 169.45 / 555.56 = 0.3050 and y = 180 / 555.56 = 0.3240.
        const double s = read.X + read.Y + read.Z, m = row.model.X + row.model.Y + row.model.Z;
        EXPECT_NEAR(read.X / s, row.model.X / m, row.xy);
        EXPECT_NEAR(read.Y / s, row.model.Y / m, row.xy);
    }
    // Asserted because the loop below uses the trace's index in the fixed list of five patches.
    ASSERT_EQ(trace.size(), 5u);
    const QRgb patches[] = {0x000000, 0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
    for (size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(trace[i].patchUp);
        EXPECT_EQ(trace[i].patch, patches[i]) << "read on its own patch";
        EXPECT_TRUE(trace[i].progressUp);
        // Every reading must see the identity table; with the profile's curve still loaded, the
        // panel's native response would not be measured.
        EXPECT_TRUE(trace[i].identityLut);
    }
    EXPECT_EQ(mainWindow.calls().filter("NextTest"), QStringList{"NextTest(1)"});
    // The gamut section is already in the report when NextTest is called.
    EXPECT_EQ(sectionsAtNextTest, QStringList({"Version", "DisplayName", "gamut"}));
    EXPECT_TRUE(lutAtNextTest) << "the profile's vcgt is back before the next test";
    EXPECT_TRUE(lutIsTheProfiles());
    // The progress window may be gone or merely hidden; both satisfy this.
    EXPECT_EQ(windows->openProgress() && windows->openProgress()->isVisible(), false);
}

TEST_F(MeasuringRig, GamutCancelledWhileGreenIsMeasuredWritesNothingAndGivesTheLutBack)
{
    std::shared_ptr<Task> gammut = std::make_shared<GammutThread>(services());
    globals.gammut = gammut;
    globals.currentthread = 1;
    beforeReading = [this](int index) {
        // Readings count from 0 as black, red, green, so index 2 is green.
        if (index == 2)
            cancelSoon();
    };
    ASSERT_TRUE(runToEnd(*gammut));
    EXPECT_EQ(trace.size(), 3u) << "no reading of blue or white";
    // Black and red had been read by then, yet a partial section must not appear.
    EXPECT_TRUE(section("gamut").isNull());
    EXPECT_TRUE(lutIsTheProfiles());
    // Cancelling leads back to the first page with the main window shown, and the finished task is
    // released from the globals.
    EXPECT_EQ(world.main.page, 0);
    EXPECT_TRUE(world.main.shown);
    EXPECT_EQ(globals.gammut, nullptr);
    EXPECT_TRUE(mainWindow.calls().filter("NextTest").isEmpty());
}

TEST_F(MeasuringRig, AColorimeterUnpluggedMidwayEndsTheTestWithTheOneMessage)
{
    std::shared_ptr<Task> gammut = std::make_shared<GammutThread>(services());
    globals.gammut = gammut;
    globals.currentthread = 1;
    ASSERT_FALSE(devices.empty());
    beforeReading = [this](int index) {
        // The hook runs before the device read, so the reading of green is itself the one that
        // fails.
        if (index == 2)
            devices.front()->unplug();  // after the red patch
    };
    ASSERT_TRUE(runToEnd(*gammut));
    // The failure ends the run, so later patches do not add messages of their own.
    EXPECT_EQ(failureMessages(), 1);
    EXPECT_TRUE(section("gamut").isNull());
    EXPECT_TRUE(lutIsTheProfiles());
    EXPECT_EQ(windows->openPatch(), nullptr);
    EXPECT_EQ(windows->openProgress(), nullptr);
    // Only the last two calls are compared: however the run began, it has to end by returning to
    // the main window.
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
    bool patchAtPrompt = true;
    // Replaces the observer from SetUp, so it has to schedule the answer itself, or the prompt
    // would stay open. It captures locals by reference, which live until the run has ended.
    world.dialogs.setObserver([&, this](QWidget& window, ui::DialogKind) {
        readingsAtPrompt = int(trace.size());
        patchAtPrompt = windows->openPatch() != nullptr;
        QTimer::singleShot(0, &window, [this, shown = &window] { answer(*shown); });
    });
    ASSERT_TRUE(runToEnd(*tone));
    EXPECT_EQ(readingsAtPrompt, 0);
    EXPECT_FALSE(patchAtPrompt);

    // The levels are eighths of 255 rounded to the nearest step: 31.875 becomes 32 and 159.375
    // becomes 159.
    const int device[] = {0, 32, 64, 96, 128, 159, 191, 223, 255};
    const double model[] = {0.2992, 1.5458, 6.8477, 17.590, 34.748, 58.225, 90.193, 130.60, 180.00};
    ASSERT_EQ(trace.size(), 9u);
    const QDomElement set = section("tone").firstChildElement("set");
    EXPECT_EQ(set.firstChildElement("title").text(), "");
    QDomElement lum = set.firstChildElement("lum");
    // lum moves to the next sibling along with i, so each stored level is compared with its own
    // model value and a missing one stops the loop.
    for (size_t i = 0; i < 9; ++i, lum = lum.nextSiblingElement("lum")) {
        SCOPED_TRACE(i);
        EXPECT_EQ(trace[i].patch, qRgb(device[i], device[i], device[i]) & 0xffffff);
        EXPECT_TRUE(trace[i].identityLut);
        EXPECT_TRUE(trace[i].progressUp);
        ASSERT_FALSE(lum.isNull());
        expectReading(test::xyzOf(lum), model[i]);
    }
    EXPECT_TRUE(lum.isNull()) << "exactly nine levels";
    // The filter also lets showPage through, so a normal finish must not have changed the page.
    EXPECT_EQ(mainWindow.calls().filter(QRegularExpression("NextTest.*|showPage.*")), QStringList{"NextTest(3)"});
    EXPECT_TRUE(lutIsTheProfiles());
}

TEST_F(MeasuringRig, ToneCancelledDuringTheRampLeavesNoSet)
{
    globals.MeasureLuminanceOnlyOnce = true;
    globals.currentthread = 3;
    auto tone = std::make_shared<LuminanceThread>(services());
    // The main window's state is filled in beforehand, so the empty field and null pointer
    // expected after the cancel show real clearing.
    world.main.luminanceThread = tone;
    world.main.gammaText = "2.2";
    beforeReading = [this](int index) {
        if (index == 4)
            cancelSoon();
    };
    ASSERT_TRUE(runToEnd(*tone));
    // Cancelled at index 4, after five of the nine greys.
    EXPECT_EQ(trace.size(), 5u);
    EXPECT_TRUE(section("tone").isNull());
    EXPECT_TRUE(lutIsTheProfiles());
    EXPECT_EQ(world.main.page, 0);
    EXPECT_EQ(world.main.gammaText, "");
    EXPECT_EQ(world.main.luminanceThread, nullptr);
    // tone is still held by this test, so it can be inspected although the main window has let go
    // of it.
    EXPECT_TRUE(tone->mTitle.isEmpty());
}

TEST_F(MeasuringRig, PresetsAreReadAtEachPresetTheUserSets)
{
    // These rows decide both the number of prompts and the titles stored in the report.
    mainWindow.rows = {"Native", "Warm", "Cool"};
    globals.currentthread = 5;
    std::shared_ptr<Task> osd = std::make_shared<OSDThread>(services());
    globals.osd = osd;
    ASSERT_TRUE(runToEnd(*osd));
    EXPECT_EQ(prompts, QStringList({"Set OSD to 'Native'", "Set OSD to 'Warm'", "Set OSD to 'Cool'"}));
    // Each of the three presets is read twice, black at the even index and white at the odd one.
    ASSERT_EQ(trace.size(), 6u);
    for (size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE(i);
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
    QDomElement meas = section("osd").firstChildElement("meas");
    for (const auto& white : whites) {
        SCOPED_TRACE(white.title);
        ASSERT_FALSE(meas.isNull());
        EXPECT_EQ(meas.firstChildElement("title").text(), white.title);
        expectReading(test::xyzOf(meas.firstChildElement("white")), white.Y, white.xy);
        // Black stays at about 0.30 for all three presets, although white drops from 180 to about
        // 148.
        EXPECT_NEAR(test::xyzOf(meas.firstChildElement("black")).Y, 0.30, 0.02);
        meas = meas.nextSiblingElement("meas");
    }
    // One NextTest for the whole list, not one for each preset.
    EXPECT_EQ(mainWindow.calls().filter("NextTest"), QStringList{"NextTest(5)"});
    EXPECT_EQ(sectionsAtNextTest.last(), "osd");
    EXPECT_TRUE(lutIsTheProfiles());
}

TEST_F(MeasuringRig, PresetsCancelledWriteNoSection)
{
    // Index 3 follows black and white of Native and black of Warm, so it is the white of Warm. The
    // second case stops at its very first reading and also expects its single row to be removed.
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
        trace.clear();
        // Both cases share one fixture, so the trace must start empty, and a stop flag left set by
        // the first cancel would end the second run early.
        world.stopThread = false;
        // The rows are kept in two places: mainWindow supplies them to the test, and world.main
        // shows what the cancel did to them.
        world.main.osdRows = row.rows;
        mainWindow.rows = row.rows;
        globals.MeasureOSDonce = row.once;
        globals.currentthread = 5;
        std::shared_ptr<Task> osd = std::make_shared<OSDThread>(services());
        globals.osd = osd;
        // cancelAt is copied into the hook, which therefore does not depend on the loop variable.
        beforeReading = [this, at = row.cancelAt](int index) {
            if (index == at)
                cancelSoon();
        };
        ASSERT_TRUE(runToEnd(*osd));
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
