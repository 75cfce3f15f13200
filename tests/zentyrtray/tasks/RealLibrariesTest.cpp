// The LUT reload and the display poller against the real calibration library on simulated
// displays: each display's table after the reload is its profile's vcgt as lcms2 reads it, a
// profile file that went is one error report and the failure line, and displays added and
// removed at run time are found by the next check.
#include "platform/colordevice/ColorDevice.h"
#include "tests/support/SimulatedRig.h"
#include "tests/zentyrtray/core/TrayFixture.h"
#include "tests/zentyrtray/tasks/ReloadChecks.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/MonitorMonitors.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

const QString& kLoaded = kLoadedLine;
const QString& kNotLoaded = kNotLoadedLine;

class RealLibrariesTest : public TrayFixture {
protected:
    // A failed assertion here skips the test body but not TearDown, which therefore has to cope
    // with an application that was never made.
    void SetUp() override
    {
        ASSERT_TRUE(rig.isOverSimulatedDisplays());
        ASSERT_TRUE(rig.setDisplays(2));
        const base::Status loaded = loadTrayLibraries(host);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        app = libraryApp(services(), host, plugins, rig.displays(), facts);
    }
    void TearDown() override
    {
        // The libraries outlive the test's host in this process: leave them unbound.
        plugins.setCallbackObject(nullptr);
        // The application owns the callback object the libraries were given, so it may go only
        // after they have let go of it.
        app.reset();
    }
    // Both displays selected, named Studio and Office, with their own vcgt profiles assigned and
    // scrambled tables.
    void calibratedDisplays()
    {
        // The records and profiles are in place before the tracker is made at the end, so its
        // display objects are built from the finished set-up. An assertion that fails in here only
        // leaves this helper; the calling test goes on.
        writeRecords(plugins, facts, {{rig.display(0).id, 1, "Studio"}, {rig.display(1).id, 1, "Office"}});
        profiles = {writeVcgtProfile("Studio.icc", 1.2, 1.0, 0.8), writeVcgtProfile("Office.icc", 0.7, 0.9, 1.1)};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(rig.colorDevice().setCustomProfile(rig.display(i).uuid, profiles[i]).ok());
            ASSERT_TRUE(rig.displays().setTransferTables(rig.display(i).id, scrambled(256)).ok());
        }
        app->globals().gGammaTracker = plugins.newTracker();
    }
    void advanceMs(int64_t milliseconds) { clock->advance(std::chrono::milliseconds(milliseconds)); }
    QStringList statusLines() { return statusEntries(*app); }

    // The order of these members matters. The plugins refer to the host, the facts to the rig's
    // displays and the application to all of them, so they are built in this order and destroyed
    // in reverse.
    SimulatedRig rig{SimulatedRig::ProcessDisplays{}};
    plugin::PluginHost host;
    tray::HostPlugins plugins{host};
    store::SystemDisplayFacts facts{rig.displays()};
    std::unique_ptr<tray::UtilityApp> app;
    QStringList profiles;
};

TEST_F(RealLibrariesTest, TheReloadWritesEachDisplaysVcgtIntoItsTable)
{
    calibratedDisplays();
    tray::LoadLUTs loads(*app);
    loads.MyLoadAllLUTs(true);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        expectTablesAreVcgt(rig.tables(i), profiles[i]);
    }
    // The log holds one block with an empty entry at each end, and between them a heading and a
    // result line for each display in tracker order.
    EXPECT_EQ(statusLines(),
              QStringList({"", "ZentyrTray startup: Studio from profile", kLoaded,
                           "ZentyrTray startup: Office from profile", kLoaded, ""}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(RealLibrariesTest, AProfileFileThatWentIsOneErrorReportAndTheFailureLine)
{
    calibratedDisplays();
    // The file goes only after the tracker was made and the profile assigned, so the reload itself
    // is the first to meet the missing file.
    ASSERT_TRUE(QFile::remove(profiles[0]));
    // The report takes its answer from this queue, so the answer has to be there before the
    // reload. One report is expected, and the second display must still be loaded after it.
    dialogs.enqueue(ui::ScriptedAnswer::closeWithoutButton());
    tray::LoadLUTs loads(*app);
    loads.MyLoadAllLUTs(true);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(statusLines(),
              QStringList({"", "ZentyrTray startup: Studio from profile", kNotLoaded,
                           "ZentyrTray startup: Office from profile", kLoaded, ""}));
    expectTablesAreVcgt(rig.tables(1), profiles[1]);
    EXPECT_TRUE(quits.empty());
}

TEST_F(RealLibrariesTest, ADisplayAddedAtRunTimeIsFoundAndReloaded15SecondsLater)
{
    calibratedDisplays();
    tray::LoadLUTs loads(*app);
    tray::MonitorMonitors monitor(*app);
    // The first check takes stock of the two displays present, one status line each. Later checks
    // report differences from this list, so it has to run before the display is added.
    monitor.MonitorMonitorsEvent();
    EXPECT_EQ(statusLines().size(), 2) << statusLines().join('|').toStdString();
    // The test never calls this timer itself. It has to exist by the time the change is found,
    // since the reload 15 seconds later comes through it.
    tray::LUTLoadTimer timer(*app, loads);
    monitor.Start(20000);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(rig.displays().setTransferTables(rig.display(i).id, scrambled(256)).ok());

    const auto added = rig.displays().addDisplay({display::SimulatedDisplayServices::builtInPanelPath(), 256});
    ASSERT_TRUE(added.ok());
    app->state().fStatusLog.clear();
    // The poller was started with 20000 ms, so one millisecond short of that nothing may be
    // logged, and the next one brings the check.
    advanceMs(19999);
    EXPECT_TRUE(app->state().fStatusLog.isEmpty()) << "nothing before the poller's check";
    advanceMs(1);
    const QStringList lines = statusLines();
    // A heading and one line for the new display only: the two already known aren't listed again.
    ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], "Monitor Configuration Changed");
    const display::DisplayInfo third = rig.display(2);
    EXPECT_TRUE(lines[1].startsWith("Monitor Appeared-- ")) << lines[1].toStdString();
    // The bounds are written with y before x, then width and height.
    EXPECT_TRUE(lines[1].contains(QString("-3 ( %1, %2, %3, %4) ")
                                      .arg(third.bounds.y())
                                      .arg(third.bounds.x())
                                      .arg(third.bounds.width())
                                      .arg(third.bounds.height())))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(" DI:-1")) << "no record yet";
    EXPECT_FALSE(lines[1].contains(") -1 ")) << "the new tracker knows its depth";

    app->state().fStatusLog.clear();
    // Just the two displays with records are reloaded. The added one has none, so it gets no lines
    // in this block.
    advanceMs(15000);
    EXPECT_EQ(statusLines(),
              QStringList({"", "Changed display configuration: Studio from profile", kLoaded,
                           "Changed display configuration: Office from profile", kLoaded, ""}));
    for (int i = 0; i < 2; ++i)
        expectTablesAreVcgt(rig.tables(i), profiles[i]);

    ASSERT_TRUE(rig.displays().removeDisplay(added.value()).ok());
    app->state().fStatusLog.clear();
    // With the 15 seconds above this ends 60 seconds after the check that found the display. The
    // log then holds the disappearance alone, with no reload yet.
    advanceMs(45000);
    ASSERT_EQ(statusLines().size(), 2);
    EXPECT_TRUE(statusLines()[1].startsWith("Monitor Disappeared-- ")) << statusLines()[1].toStdString();
}

}  // namespace
