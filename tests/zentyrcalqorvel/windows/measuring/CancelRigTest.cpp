// Abandoning a test over the calibration library and a simulated display: the progress
// window's Cancel for every test that shows it, and the brightness prompt's Cancel, which
// leaves the display's LUT alone. The display's LUT is read back from the simulated display
// services and compared with its profile's vcgt.
#include "common/store/records/DisplayFacts.h"
#include "platform/plugin/PluginHost.h"
#include "tests/support/ModalRun.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcalqorvel/ProfileLut.h"
#include "tests/zentyrcalqorvel/windows/measuring/TestWindowsWorld.h"
#include "tests/zentyrcalqorvel/windows/measuring/WaitingTests.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;
using test::WaitingTest;

constexpr int kEntries = test::kProfileLutEntries;

class CancelRig : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.isOverSimulatedDisplays());
        ASSERT_TRUE(rig.setDisplays(1));
        ASSERT_TRUE(host.loadModule(test::binPath(QStringLiteral("liblutorix.so")).toStdString()).ok());
        ASSERT_TRUE(globals.Constructor().ok());
        ASSERT_TRUE(globals.gGamma);
        display = rig.display(0).id;
        const QString profile =
            test::writeProfile(QStringLiteral("calibrated.icc"), {{"vcgt", test::vcgtTag(kEntries, 2)}});
        ASSERT_TRUE(rig.colorDevice().setProfile(display, profile).ok());
        world.services.globals = &globals;
    }

    // The correction off and a plain LUT, as a test leaves them while it measures.
    void measuring()
    {
        globals.gammaObject().GammaOff();
        ASSERT_TRUE(rig.displays().setTransferTables(display, display::TransferTables::identity(kEntries)).ok());
    }
    bool lutIsTheProfiles() { return test::holdsProfileVcgt(rig.displays().transferTables(display).value()); }
    // ApplyCorrection does nothing while the correction is off; on, this display has no ramps
    // to make one from.
    bool correctionOn() { return globals.gammaObject().ApplyCorrection(0) != 0; }

    test::SimulatedRig rig{test::SimulatedRig::ProcessDisplays{}};
    plugin::PluginHost host;
    store::SystemDisplayFacts facts{rig.displays()};
    Globals globals{{&host, &rig.dialogs(), &facts, &rig.displays()}};
    display::DisplayId display = 0;
    test::TestWindowsWorld world;
    test::RecordingTestWindows steps;  // where the tests' later steps would go
};

TEST_F(CancelRig, ProgressCancelAbandonsTheTestTheNumberNamesAndRestoresTheDisplay)
{
    const struct {
        const char* name;
        int currentthread;
        bool once;  // MeasureLuminanceOnlyOnce for 3, MeasureOSDonce for 5
        bool gammaEmptied, rowsRemoved;
    } cases[] = {
        {"gamut", 1, false, false, false},
        {"tone response, one set", 3, true, true, false},
        {"tone response, presets", 3, false, false, false},
        {"brightness and contrast", 4, false, false, false},
        {"OSD, once", 5, true, false, true},
        {"OSD, presets", 5, false, false, false},
        {"colour accuracy", 6, false, false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        AnalysisTestWindows windows(world.services);
        world.stopThread = false;
        world.main = test::RecordingMainWindow{};
        world.main.gammaText = QStringLiteral("2.2");
        world.main.osdRows = QStringList{"Cinema", "Game"};
        globals.MeasureLuminanceOnlyOnce = row.currentthread == 3 && row.once;
        globals.MeasureOSDonce = row.currentthread == 5 && row.once;
        globals.gReportXML = QDomDocument();
        globals.gReportXML.appendChild(globals.gReportXML.createElement(QStringLiteral("Qorvel")));
        // Every holder holds a waiting test; the one the number names is dropped.
        std::map<int, std::shared_ptr<Task>*> holders{
            {1, &globals.gammut}, {3, &world.main.luminanceThread},  {4, &globals.contrast},
            {5, &globals.osd},    {6, &globals.calibrationAccuracy}, {2, &globals.uniformity}};
        std::map<int, std::shared_ptr<WaitingTest>> tests;
        for (auto& [number, holder] : holders) {
            tests[number] = WaitingTest::started(Resume::Placement(), steps);
            *holder = tests[number];
        }
        globals.currentthread = 1;  // the window came in the run's first test
        windows.showTarget();
        windows.showPatch();
        windows.showProgress();
        globals.currentthread = row.currentthread;
        measuring();
        wndProgress& progress = windows.progress();
        ASSERT_TRUE(progress.Cancel()->isVisible());
        QString textAtClose;
        QObject::connect(&progress, &PromptWindow::closed, &progress,
                         [&textAtClose, &progress] { textAtClose = progress.StaticText1()->text(); });

        progress.Cancel()->click();

        EXPECT_TRUE(world.stopThread.load());
        EXPECT_EQ(textAtClose, "Closing");
        EXPECT_TRUE(correctionOn());
        EXPECT_TRUE(lutIsTheProfiles());
        EXPECT_EQ(windows.openPatch(), nullptr);
        EXPECT_EQ(windows.openTarget(), nullptr);
        EXPECT_EQ(windows.openProgress(), nullptr);
        EXPECT_EQ(world.main.page, 0);
        EXPECT_TRUE(world.main.shown);
        EXPECT_EQ(world.main.calls.last(), "Show");
        EXPECT_EQ(world.main.gammaText, row.gammaEmptied ? "" : "2.2");
        EXPECT_EQ(world.main.osdRows, row.rowsRemoved ? QStringList() : QStringList({"Cinema", "Game"}));
        EXPECT_EQ(globals.currentthread, row.currentthread);
        EXPECT_EQ(globals.MeasureLuminanceOnlyOnce, row.currentthread == 3 && row.once);
        EXPECT_EQ(globals.MeasureOSDonce, row.currentthread == 5 && row.once);
        EXPECT_EQ(globals.gReportXML.documentElement().tagName(), "Qorvel");
        const std::shared_ptr<WaitingTest> dropped = tests[row.currentthread];
        EXPECT_EQ(*holders[row.currentthread], nullptr);
        EXPECT_TRUE(dropped->join(5000ms)) << "released, its pause ends";
        EXPECT_EQ(dropped->stopped.load(), 1);
        for (auto& [number, holder] : holders)
            if (number != row.currentthread) {
                EXPECT_EQ(*holder, tests[number]) << "holder " << number << " kept";
                EXPECT_TRUE(tests[number]->isRunning()) << "test " << number << " still waits";
                releaseHolder(*holder);
                EXPECT_TRUE(tests[number]->join(5000ms));
            }
        QCoreApplication::processEvents();
        EXPECT_TRUE(steps.calls().isEmpty())
            << "no step of a released test reaches a window: " << steps.calls().join(", ").toStdString();
        EXPECT_TRUE(world.stopThread.load()) << "until the next run clears it";
    }
}

// A close event as the window system delivers it (Alt+F4 through the window manager):
// spontaneous, unlike a close the program makes.
void closeFromOutside(QWidget& window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    qApp->notify(&window, &close);  // sendEvent would make it a program's event
    // And what the window system's close does after a close event taken: the window hides, and
    // one that deletes itself on close goes.
    if (close.isAccepted()) {
        window.hide();
        if (window.testAttribute(Qt::WA_DeleteOnClose))
            window.deleteLater();
    }
}

// Closed by the window manager (a close event from the window system, as Alt+F4 sends it) while it
// offers Cancel, the progress window abandons the test as its Cancel does.
TEST_F(CancelRig, TheWindowManagersCloseOfTheProgressWindowIsItsCancel)
{
    AnalysisTestWindows windows(world.services);
    world.stopThread = false;
    world.main = test::RecordingMainWindow{};
    const std::shared_ptr<WaitingTest> running = WaitingTest::started(Resume::Placement(), steps);
    globals.gammut = running;
    globals.currentthread = 1;
    windows.showTarget();
    windows.showPatch();
    windows.showProgress();
    measuring();
    wndProgress& progress = windows.progress();
    ASSERT_TRUE(progress.Cancel()->isVisible());
    closeFromOutside(progress);
    EXPECT_TRUE(world.stopThread.load());
    EXPECT_TRUE(correctionOn());
    EXPECT_TRUE(lutIsTheProfiles());
    EXPECT_EQ(windows.openPatch(), nullptr);
    EXPECT_EQ(windows.openTarget(), nullptr);
    EXPECT_EQ(windows.openProgress(), nullptr);
    EXPECT_EQ(world.main.page, 0);
    EXPECT_TRUE(world.main.shown) << "the main window is back";
    EXPECT_EQ(globals.gammut, nullptr);
    EXPECT_TRUE(running->join(5000ms)) << "released, its pause ends";
}

// Every other test window closed by the window manager while its test waits behind it ends the
// test as the window's own way out does: the brightness prompt as its Cancel (the LUT left to
// the test), the reference-file window as its Cancel (no test begun), the place-the-sensor
// prompt, the preset prompt and the patch and outline windows, which have none, as the progress
// window's Cancel. The main window is back on page 0 in every case.
TEST_F(CancelRig, TheWindowManagersCloseOfATestWindowEndsItsTestWithTheMainWindowBack)
{
    enum class Shown { PlaceSensor, PresetPrompt, Patch, Target, TargetUnderReferenceFiles, ReferenceFiles };
    const struct {
        const char* name;
        int currentthread;
        Shown window;
        bool lutReloaded;
    } cases[] = {
        {"place-the-sensor prompt, gamut", 1, Shown::PlaceSensor, true},
        {"place-the-sensor prompt, tone response", 3, Shown::PlaceSensor, true},
        {"place-the-sensor prompt, brightness and contrast", 4, Shown::PlaceSensor, true},
        {"place-the-sensor prompt, presets", 5, Shown::PlaceSensor, true},
        {"place-the-sensor prompt, colour accuracy", 6, Shown::PlaceSensor, true},
        {"preset prompt, presets", 5, Shown::PresetPrompt, true},
        {"brightness prompt, brightness and contrast", 4, Shown::PresetPrompt, false},
        {"patch window, gamut", 1, Shown::Patch, true},
        {"patch window, tone response", 3, Shown::Patch, true},
        {"outline window, colour accuracy", 6, Shown::Target, true},
        {"outline window under the reference-file window", 5, Shown::TargetUnderReferenceFiles, false},
        {"reference-file window", 5, Shown::ReferenceFiles, false},
    };
    QTemporaryDir program;
    ASSERT_TRUE(QDir().mkpath(program.filePath(QStringLiteral("Data/Qorvel"))));
    world.services.programFolder = program.path();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        AnalysisTestWindows windows(world.services);
        world.stopThread = false;
        world.main = test::RecordingMainWindow{};
        std::shared_ptr<Task>& holder = row.currentthread == 3 ? world.main.luminanceThread
            : row.currentthread == 1                           ? globals.gammut
            : row.currentthread == 4                           ? globals.contrast
            : row.currentthread == 5                           ? globals.osd
                                                               : globals.calibrationAccuracy;
        const std::shared_ptr<WaitingTest> running = WaitingTest::started(Resume::Placement(), steps);
        holder = running;
        globals.currentthread = row.currentthread;
        windows.showTarget();
        measuring();
        const bool reference = row.window == Shown::ReferenceFiles || row.window == Shown::TargetUnderReferenceFiles;
        switch (row.window) {
        case Shown::PlaceSensor:
            test::onModalRun<wndPlaceSensor>([](wndPlaceSensor& prompt) { closeFromOutside(prompt); });
            windows.showPlaceSensorPrompt();
            break;
        case Shown::PresetPrompt:
            windows.showPatch();
            test::onModalRun<wndOSDSettings>([](wndOSDSettings& prompt) { closeFromOutside(prompt); });
            windows.showPresetPrompt(QStringLiteral("Set OSD to 'Cinema'"));
            break;
        case Shown::Patch:
            windows.showPatch();
            windows.hideTarget();
            windows.showProgress();
            closeFromOutside(windows.patch());
            break;
        case Shown::Target: closeFromOutside(windows.target()); break;
        case Shown::TargetUnderReferenceFiles:
            windows.calibrationAccuracy().show();
            closeFromOutside(windows.target());
            break;
        case Shown::ReferenceFiles:
            windows.calibrationAccuracy().show();
            closeFromOutside(windows.calibrationAccuracy());
            break;
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(world.main.page, 0);
        EXPECT_TRUE(world.main.shown) << "the main window is back";
        EXPECT_EQ(windows.openPatch(), nullptr);
        EXPECT_EQ(windows.openProgress(), nullptr);
        EXPECT_EQ(windows.openPlaceSensor(), nullptr);
        EXPECT_EQ(windows.openOSDSettings(), nullptr);
        EXPECT_EQ(windows.openCalibrationAccuracy(), nullptr);
        EXPECT_TRUE(windows.openTarget() == nullptr || !windows.openTarget()->isVisible());
        if (reference) {
            EXPECT_FALSE(world.stopThread.load()) << "no test had begun";
            EXPECT_EQ(holder, running);
            releaseHolder(holder);
        } else {
            EXPECT_TRUE(world.stopThread.load());
            EXPECT_EQ(holder, nullptr);
        }
        EXPECT_TRUE(running->join(5000ms)) << "released, its pause ends";
        EXPECT_EQ(correctionOn(), row.lutReloaded);
        EXPECT_EQ(lutIsTheProfiles(), row.lutReloaded);
        QCoreApplication::processEvents();
        EXPECT_TRUE(steps.calls().isEmpty()) << steps.calls().join(", ").toStdString();
        // A window closed from outside deletes itself later, from an event loop this test
        // never returns to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CancelRig, TheBrightnessPromptsCancelAbandonsTheContrastTestAndLeavesTheLut)
{
    AnalysisTestWindows windows(world.services);
    auto contrast = WaitingTest::started(Resume::Measure(), steps);
    globals.contrast = contrast;
    globals.currentthread = 4;
    windows.showTarget();
    windows.showPatch();
    measuring();
    test::onModalRun<wndOSDSettings>([](wndOSDSettings& prompt) { prompt.Cancel()->click(); });
    windows.showPresetPrompt(QStringLiteral("Set brightness to 25%"));
    EXPECT_TRUE(world.stopThread.load());
    EXPECT_EQ(globals.contrast, nullptr);
    EXPECT_TRUE(contrast->join(5000ms));
    EXPECT_EQ(contrast->stopped.load(), 1);
    EXPECT_EQ(windows.openPatch(), nullptr);
    EXPECT_EQ(windows.openTarget(), nullptr);
    EXPECT_EQ(windows.openOSDSettings(), nullptr);
    EXPECT_EQ(world.main.calls, QStringList({"setPage 0", "Show"}));
    EXPECT_FALSE(correctionOn()) << "left to the test, which stops";
    EXPECT_NEAR(rig.displays().transferTables(display).value().green[128], 128.0f / 255.0f, 1e-4f) << "not reloaded";
    QCoreApplication::processEvents();
    EXPECT_TRUE(steps.calls().isEmpty());
}

}  // namespace
}  // namespace zentyr::qorvel
