// The LUT reload and the display poller on a private Xorg with the dummy driver (two outputs),
// through the program's own display factory with the simulation switched on: the CRTC ramps,
// read back from the server, equal each profile's vcgt. In a binary of its own: the factory
// picks its backend once per process.
#include "platform/colordevice/ColorDevice.h"
#include "sim/attach/SimulationAttach.h"
#include "tests/platform/display/x11/XlibProbe.h"
#include "tests/support/RigTools.h"
#include "tests/support/XorgSession.h"
#include "tests/zentyrtray/core/TrayFixture.h"
#include "tests/zentyrtray/tasks/ReloadChecks.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/MonitorMonitors.h"

#include <QScopeGuard>

using namespace zentyr;
using namespace zentyr::test;

namespace {

const QString& kLoaded = kLoadedLine;

// The output's ramp as the server holds it equals the profile's vcgt.
void expectRampIsVcgt(const QString& server, const QString& output, const QString& profilePath)
{
    SCOPED_TRACE(output.toStdString());
    const QVector<uint16_t> ramp = outputRamp(server, output);
    const qsizetype size = ramp.size() / 3;
    display::TransferTables tables;
    for (qsizetype i = 0; i < size; ++i) {
        tables.red << ramp[i] / 65535.0f;
        tables.green << ramp[size + i] / 65535.0f;
        tables.blue << ramp[2 * size + i] / 65535.0f;
    }
    expectTablesAreVcgt(tables, profilePath);
}

// The process's display services hold their connection until the application object goes, after
// the tests: the server lives until the process ends.
XorgSession& processServer()
{
    static XorgSession server;
    return server;
}

class XorgReloadTest : public TrayFixture {
protected:
    void advanceMs(int64_t milliseconds) { clock->advance(std::chrono::milliseconds(milliseconds)); }
    QStringList statusLines() { return statusEntries(*app); }

    std::unique_ptr<tray::UtilityApp> app;
};

TEST_F(XorgReloadTest, TheReloadWritesTheCrtcRampsAndASwitchedOnOutputIsFoundByThePoller)
{
    XorgSession& server = processServer();
    if (!server.available())
        ZENTYR_MISSING_TOOL(server.missingTool(), "no X server for the X11 backend: " + server.problem().toStdString());
    ASSERT_TRUE(server.enableOutput(0, "1280x1024", 0, 0, true));
    ASSERT_TRUE(server.enableOutput(1, "1024x768", 1280, 0));
    // A full query, as a desktop's own tools make one: the dummy driver reports a newly enabled
    // output to the quick query only after it.
    ASSERT_TRUE(server.xrandr({}));
    qputenv("DISPLAY", server.display().toUtf8());
    qputenv("ZENTYR_SIMULATE", "1");
    ASSERT_TRUE(sim::attachSimulation().ok());
    display::DisplayServices& displays = display::displayServices();
    if (const auto available = displays.availability(); !available.ok())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xorgDummy,
                            "its outputs cannot be calibrated here: " + available.error().message);
    ASSERT_EQ(displays.activeDisplays().size(), 2);

    plugin::PluginHost host;
    const base::Status loaded = loadTrayLibraries(host);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    tray::HostPlugins plugins(host);
    store::SystemDisplayFacts facts(displays);
    app = libraryApp(services(), host, plugins, displays, facts);
    // The app goes after the tasks made over it below and before the libraries it stands on.
    const auto dropApp = qScopeGuard([&] {
        plugins.setCallbackObject(nullptr);
        app.reset();
    });

    // Records for both outputs and a profile of its own for each.
    const QStringList profiles = {writeVcgtProfile("First.icc", 1.25, 1.0, 0.8),
                                  writeVcgtProfile("Second.icc", 0.7, 0.9, 1.1)};
    const QVector<display::DisplayInfo> outputs = displays.activeDisplays();
    writeRecords(plugins, facts, {{outputs[0].id, 1, "First"}, {outputs[1].id, 1, "Second"}});
    colordevice::ColorDevice device(displays);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(device.setCustomProfile(outputs[i].uuid, profiles[i]).ok());
        ASSERT_TRUE(server.xrandr({"--output", QString("DUMMY%1").arg(i), "--gamma", "1.6:0.5:1.0"}));
    }

    // The start-up's first check, then its reload.
    tray::LoadLUTs loads(*app);
    tray::MonitorMonitors monitor(*app);
    monitor.MonitorMonitorsEvent();
    monitor.Start(20000);
    tray::LUTLoadTimer timer(*app, loads);
    app->state().fStatusLog.clear();
    loads.MyLoadAllLUTs(true);
    EXPECT_EQ(statusLines(),
              QStringList({"", "ZentyrTray startup: First from profile", kLoaded,
                           "ZentyrTray startup: Second from profile", kLoaded, ""}));
    expectRampIsVcgt(server.display(), "DUMMY0", profiles[0]);
    expectRampIsVcgt(server.display(), "DUMMY1", profiles[1]);

    // The second output goes and comes back with an identity ramp: nothing until the poller looks.
    ASSERT_TRUE(server.disableOutput(1));
    advanceMs(20000);
    ASSERT_EQ(statusLines().size(), 8) << statusLines().join('|').toStdString();
    EXPECT_TRUE(statusLines()[7].startsWith("Monitor Disappeared-- "));
    advanceMs(15000);
    app->state().fStatusLog.clear();
    ASSERT_TRUE(server.enableOutput(1, "1024x768", 1280, 0));
    ASSERT_TRUE(server.xrandr({"--output", "DUMMY1", "--gamma", "1.0:1.0:1.0"}));
    ASSERT_TRUE(server.xrandr({}));
    advanceMs(44999);
    EXPECT_TRUE(app->state().fStatusLog.isEmpty()) << "no line before the poller's next check";
    advanceMs(1);
    const QStringList lines = statusLines();
    ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], "Monitor Configuration Changed");
    EXPECT_TRUE(lines[1].startsWith("Monitor Appeared-- ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("-2 ( 0, 1280, 1024, 768) ")) << lines[1].toStdString();
    advanceMs(15000);
    expectRampIsVcgt(server.display(), "DUMMY1", profiles[1]);
    expectRampIsVcgt(server.display(), "DUMMY0", profiles[0]);
}

}  // namespace
