// The LUT reload and the display poller on a private Xorg with the dummy driver (two outputs),
// through the program's own display factory with the simulation switched on: the CRTC ramps,
// read back from the server, equal each profile's vcgt, except where the desktop's colour daemon
// keeps the ramp with our profile (colord on a private bus of the test's). In a binary of its own: the factory
// picks its backend once per process.
#include "platform/colordevice/ColorDevice.h"
#include "sim/attach/SimulationAttach.h"
#include "tests/platform/display/x11/XlibProbe.h"
#include "tests/support/ColordDaemon.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/RigTools.h"
#include "tests/support/TestFiles.h"
#include "tests/support/VcgtShapes.h"
#include "tests/support/XorgSession.h"
#include "tests/zentyrtray/core/TrayFixture.h"
#include "tests/zentyrtray/tasks/ReloadChecks.h"
#include "zentyrtray/core/ColorDeviceBinding.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/MonitorMonitors.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <optional>

using namespace zentyr;
using namespace zentyr::test;

namespace {

const QString& kLoaded = kLoadedLine;

// The output's ramp as the server holds it, from 0 to 1.
display::TransferTables rampTables(const QString& server, const QString& output)
{
    const QVector<uint16_t> ramp = outputRamp(server, output);
    const qsizetype size = ramp.size() / 3;
    display::TransferTables tables;
    for (qsizetype i = 0; i < size; ++i) {
        tables.red << ramp[i] / 65535.0f;
        tables.green << ramp[size + i] / 65535.0f;
        tables.blue << ramp[2 * size + i] / 65535.0f;
    }
    return tables;
}

// The output's ramp as the server holds it equals the profile's vcgt.
void expectRampIsVcgt(const QString& server, const QString& output, const QString& profilePath)
{
    SCOPED_TRACE(output.toStdString());
    expectTablesAreVcgt(rampTables(server, output), profilePath);
}

// The process's display services hold their connection until the application object goes, after
// the tests: the server lives until the process ends.
XorgSession& processServer()
{
    static XorgSession server;
    return server;
}

// Whether the output's ramp as the server holds it is the identity, within one 16-bit step.
bool rampIsIdentity(const QString& server, const QString& output)
{
    const QVector<uint16_t> ramp = outputRamp(server, output);
    const qsizetype size = ramp.size() / 3;
    if (size < 2)
        return false;
    for (qsizetype i = 0; i < ramp.size(); ++i)
        if (std::abs(int(ramp[i]) - int(std::lround((i % size) * 65535.0 / double(size - 1)))) > 1)
            return false;
    return true;
}

// Each channel of the output's ramp as the server holds it, read at 256 entries.
std::vector<std::vector<double>> rampChannels(const QString& server, const QString& output)
{
    const display::TransferTables tables = rampTables(server, output).resampled(256);
    std::vector<std::vector<double>> channels;
    for (const QVector<float>* channel : {&tables.red, &tables.green, &tables.blue})
        channels.emplace_back(channel->begin(), channel->end());
    return channels;
}

// The ramp the start leaves shows a picture by the tests' own measure (tests/support/VcgtShapes.h):
// no channel crosses more than half its span within four of 256 entries or holds more than half
// its inputs within four levels of its black or its white.
void expectRampShowsAPicture(const QString& server, const QString& output)
{
    for (const std::vector<double>& channel : rampChannels(server, output)) {
        const CurvePicture picture = curvePicture(channel);
        EXPECT_TRUE(picture.showsAPicture())
            << "rise " << picture.largestRise << ", at the ends " << picture.shareAtTheEnds;
    }
}

class XorgReloadTest : public TrayFixture {
protected:
    void advanceMs(int64_t milliseconds) { clock->advance(std::chrono::milliseconds(milliseconds)); }
    QStringList statusLines() { return statusEntries(*app); }
    // A start's load of DUMMY0 over a ramp that is neither the identity nor a profile's.
    void startOverAnotherRamp(XorgSession& server, tray::LoadLUTs& loads)
    {
        ASSERT_TRUE(server.xrandr({"--output", "DUMMY0", "--gamma", "1.6:0.5:1.0"}));
        ASSERT_FALSE(rampIsIdentity(server.display(), "DUMMY0"));
        app->state().fStatusLog.clear();
        loads.MyLoadAllLUTs(true);
    }
    // The process's server with both outputs on and the program's display factory over it, the
    // simulation switched on; the test is skipped where the server or its outputs are not there.
    void startOnServer(XorgSession& server)
    {
        if (!server.available())
            ZENTYR_MISSING_TOOL(server.missingTool(),
                                "no X server for the X11 backend: " + server.problem().toStdString());
        ASSERT_TRUE(server.enableOutput(0, "1280x1024", 0, 0, true));
        ASSERT_TRUE(server.enableOutput(1, "1024x768", 1280, 0));
        // A full query, as a desktop's own tools make one: the dummy driver reports a newly
        // enabled output to the quick query only after it.
        ASSERT_TRUE(server.xrandr({}));
        qputenv("DISPLAY", server.display().toUtf8());
        qputenv("ZENTYR_SIMULATE", "1");
        ASSERT_TRUE(sim::attachSimulation().ok());
        if (const auto available = display::displayServices().availability(); !available.ok())
            ZENTYR_MISSING_TOOL(zentyr::test::rig::xorgDummy,
                                "its outputs cannot be calibrated here: " + available.error().message);
    }

    // Both libraries loaded and the application over them until the test ends.
    void startTray(display::DisplayServices& displays)
    {
        const base::Status loaded = loadTrayLibraries(m_host);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        m_plugins = std::make_unique<tray::HostPlugins>(m_host);
        m_facts = std::make_unique<store::SystemDisplayFacts>(displays);
        app = libraryApp(services(), m_host, *m_plugins, displays, *m_facts);
    }
    // The server's DUMMY0 (at the desktop's origin), recorded as the tray's first display, after
    // the start-up's first check of the displays.
    display::DisplayInfo startAtOrigin(XorgSession& server)
    {
        startOnServer(server);
        if (HasFatalFailure() || IsSkipped())
            return {};
        display::DisplayServices& displays = display::displayServices();
        startTray(displays);
        if (HasFatalFailure())
            return {};
        display::DisplayInfo output;
        for (const display::DisplayInfo& active : displays.activeDisplays())
            if (active.bounds.topLeft() == QPoint(0, 0))
                output = active;
        EXPECT_FALSE(output.uuid.isEmpty());
        if (output.uuid.isEmpty())
            return {};
        writeRecords(*m_plugins, *m_facts, {{output.id, 1, "First"}});
        tray::MonitorMonitors monitor(*app);
        monitor.MonitorMonitorsEvent();
        return output;
    }
    // The app goes after the tasks a test made over it and before the libraries it stands on.
    void TearDown() override
    {
        if (m_plugins)
            m_plugins->setCallbackObject(nullptr);
        app.reset();
        TrayFixture::TearDown();
    }

    plugin::PluginHost m_host;
    std::unique_ptr<tray::HostPlugins> m_plugins;
    std::unique_ptr<store::SystemDisplayFacts> m_facts;
    std::unique_ptr<tray::UtilityApp> app;
};

TEST_F(XorgReloadTest, TheReloadWritesTheCrtcRampsAndASwitchedOnOutputIsFoundByThePoller)
{
    XorgSession& server = processServer();
    startOnServer(server);
    if (HasFatalFailure() || IsSkipped())
        return;
    display::DisplayServices& displays = display::displayServices();
    ASSERT_EQ(displays.activeDisplays().size(), 2);

    startTray(displays);
    if (HasFatalFailure())
        return;
    tray::HostPlugins& plugins = *m_plugins;
    store::SystemDisplayFacts& facts = *m_facts;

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

// The start-up's load with each shape of vcgt assigned: one that leaves no picture (two bands
// along the shape rule's bounds among them) leaves the server's ramp at the identity and says the
// profile was not loaded; a real calibration's is the ramp read back, and shows a picture.
TEST_F(XorgReloadTest, TheStartLoadsOnlyCurvesThatShowAPicture)
{
    XorgSession& server = processServer();
    const display::DisplayInfo output = startAtOrigin(server);
    if (HasFailure() || IsSkipped())
        return;
    colordevice::ColorDevice& device = colordevice::colorDeviceFor(display::displayServices());  // the library's too
    tray::LoadLUTs loads(*app);

    int n = 0;
    for (const VcgtShape& shape : vcgtShapes()) {
        SCOPED_TRACE(shape.name);
        const QString name = QString("Shape%1.icc").arg(n++);
        const QString profile = writeProfile(name, {{"vcgt", shape.tag}});
        const bool picture = shape.kind == VcgtShapeKind::Loads;
        EXPECT_EQ(device.setCustomProfile(output.uuid, profile).ok(), picture);
        if (!picture) {
            // Refused, it is not assigned; what a start finds is one assigned before its file
            // took these curves.
            EXPECT_NE(device.currentProfile(output.uuid).value(), profile);
            writeProfile(name, {{"vcgt", vcgtFormula(2.2, 0, 1)}});
            ASSERT_TRUE(device.setCustomProfile(output.uuid, profile).ok());
            writeProfile(name, {{"vcgt", shape.tag}});
        }
        ASSERT_NO_FATAL_FAILURE(startOverAnotherRamp(server, loads));
        EXPECT_EQ(statusLines().value(2), picture ? kLoaded : kNotLoadedLine) << statusLines().join("|").toStdString();
        if (picture) {
            expectRampIsVcgt(server.display(), "DUMMY0", profile);
            expectRampShowsAPicture(server.display(), "DUMMY0");
        } else
            EXPECT_TRUE(rampIsIdentity(server.display(), "DUMMY0"));
    }
}

// The program's own calibrations at every target of its benchmarks and on every panel they
// calibrate (gamma 1.0 to 2.4, sRGB, L*, native and low whites, the three kinds), made by the
// closed loop in a program of its own: the start loads each, the ramp read back is its vcgt and
// shows a picture.
TEST_F(XorgReloadTest, TheStartLoadsTheProgramsOwnCalibrationsOnEveryPanel)
{
    XorgSession& server = processServer();
    const display::DisplayInfo output = startAtOrigin(server);
    if (HasFailure() || IsSkipped())
        return;
    QTemporaryDir tables;
    QProcess maker;
    maker.setProcessChannelMode(QProcess::ForwardedChannels);
    maker.start(binPath("benchmark_calibration_tables"), {tables.path()});
    ASSERT_TRUE(maker.waitForFinished(240000));
    ASSERT_EQ(maker.exitCode(), 0);
    const QStringList names = QString::fromUtf8(readFile(tables.filePath("names.txt"))).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(names.isEmpty());
    colordevice::ColorDevice device(display::displayServices());
    tray::LoadLUTs loads(*app);
    for (int n = 0; n < names.size(); ++n) {
        SCOPED_TRACE(names[n].toStdString());
        const QString profile =
            writeProfile(QString("Calibration%1.icc").arg(n), {{"vcgt", readFile(tables.filePath(QString("%1.vcgt").arg(n)))}});
        ASSERT_TRUE(device.setCustomProfile(output.uuid, profile).ok());
        ASSERT_NO_FATAL_FAILURE(startOverAnotherRamp(server, loads));
        EXPECT_EQ(statusLines().value(2), kLoaded) << statusLines().join("|").toStdString();
        expectRampIsVcgt(server.display(), "DUMMY0", profile);
        expectRampShowsAPicture(server.display(), "DUMMY0");
    }
}

// Without colord, and with colord (where the one EDID's MD5 would find either monitor's device).
class XorgReloadTwins : public XorgReloadTest, public ::testing::WithParamInterface<bool> {};

// Two monitors of one model whose EDIDs give one serial (0x01010101, as many panels report), the
// second calibrated alone: the start loads its calibration on the second, and on the first the
// display's own default (the identity), not the second's calibration.
TEST_P(XorgReloadTwins, TheStartLoadsEachOfTwoMonitorsAlikeItsOwnCalibration)
{
    XorgSession& server = processServer();
    startOnServer(server);
    if (HasFatalFailure() || IsSkipped())
        return;
    std::optional<ColordDaemon> colord;
    if (GetParam()) {
        colord.emplace();
        if (!colord->available())
            ZENTYR_MISSING_TOOL(colord->missingTool(), "no colord for the test: " + colord->problem().toStdString());
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", colord->busAddress().toUtf8());
    }
    struct SystemBusBack {
        ~SystemBusBack() { qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket"); }
    } const busBack;
    // The process's server outlives the test: its outputs report no EDID again after it.
    struct Twins {
        explicit Twins(const QString& server) : display(server)
        {
            const QByteArray twin = readFile(testDataPath("edid/twin-monitor.bin"));
            set = setOutputEdid(display, "DUMMY0", twin) && setOutputEdid(display, "DUMMY1", twin);
        }
        ~Twins()
        {
            setOutputEdid(display, "DUMMY0", {});
            setOutputEdid(display, "DUMMY1", {});
        }
        QString display;
        bool set = false;
    } const twins(server.display());
    ASSERT_TRUE(twins.set);
    display::DisplayServices& displays = display::displayServices();
    startTray(displays);
    if (HasFatalFailure())
        return;
    QMap<QString, display::DisplayInfo> outputs;
    for (const display::DisplayInfo& active : displays.activeDisplays())
        outputs.insert(active.outputName, active);
    ASSERT_TRUE(outputs.contains("DUMMY0") && outputs.contains("DUMMY1"));
    ASSERT_EQ(outputs["DUMMY0"].serial, 0x01010101u);
    ASSERT_EQ(outputs["DUMMY1"].serial, 0x01010101u);
    EXPECT_NE(outputs["DUMMY0"].uuid, outputs["DUMMY1"].uuid);
    writeRecords(*m_plugins, *m_facts, {{outputs["DUMMY0"].id, 1, "First"}, {outputs["DUMMY1"].id, 1, "Second"}});
    const QString calibration = writeVcgtProfile("SecondAlone.icc", 0.7, 0.9, 1.1);
    colordevice::ColorDevice device(displays);
    ASSERT_TRUE(device.setCustomProfile(outputs["DUMMY1"].uuid, calibration).ok());
    EXPECT_NE(device.currentProfile(outputs["DUMMY0"].uuid).valueOr({}).toStdString(), calibration.toStdString());
    if (colord)
        tray::bindColorDevice(app->services(), device);
    for (const char* output : {"DUMMY0", "DUMMY1"})
        ASSERT_TRUE(server.xrandr({"--output", output, "--gamma", "1.6:0.5:1.0"}));

    tray::LoadLUTs loads(*app);
    tray::MonitorMonitors monitor(*app);
    monitor.MonitorMonitorsEvent();
    app->state().fStatusLog.clear();
    loads.MyLoadAllLUTs(true);
    EXPECT_EQ(statusLines(),
              QStringList({"", "ZentyrTray startup: First from profile", kLoaded,
                           "ZentyrTray startup: Second from profile", kLoaded, ""}));
    expectRampIsVcgt(server.display(), "DUMMY1", calibration);
    EXPECT_TRUE(rampIsIdentity(server.display(), "DUMMY0")) << "the first has no calibration of its own";
}

INSTANTIATE_TEST_SUITE_P(Colord, XorgReloadTwins, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithColord" : "WithoutColord"; });

// The desktop's colour daemon (mutter, csd-color) registered DUMMY0 and has our profile as its
// default: the ramp it built (the vcgt with night light's white, here another ramp) stays. DUMMY1
// has only the device we made when its profile was set, and is loaded as where no daemon runs.
TEST_F(XorgReloadTest, TheStartLeavesTheRampToTheDesktopsDaemonThatHasOurProfile)
{
    XorgSession& server = processServer();
    startOnServer(server);
    if (HasFatalFailure() || IsSkipped())
        return;
    ColordDaemon colord;
    if (!colord.available())
        ZENTYR_MISSING_TOOL(colord.missingTool(), "no colord for the test: " + colord.problem().toStdString());
    struct SystemBus {
        explicit SystemBus(const QString& address) { qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8()); }
        ~SystemBus() { qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket"); }
    } const bus(colord.busAddress());
    display::DisplayServices& displays = display::displayServices();
    startTray(displays);
    if (HasFatalFailure())
        return;
    QMap<QString, display::DisplayInfo> outputs;
    for (const display::DisplayInfo& active : displays.activeDisplays())
        outputs.insert(active.outputName, active);
    ASSERT_TRUE(outputs.contains("DUMMY0") && outputs.contains("DUMMY1"));
    writeRecords(*m_plugins, *m_facts, {{outputs["DUMMY0"].id, 1, "First"}, {outputs["DUMMY1"].id, 1, "Second"}});
    ASSERT_FALSE(colord.createDevice("xrandr-DUMMY0", {{"XRANDR_name", "DUMMY0"}}).isEmpty());
    const QStringList profiles = {writeVcgtProfile("First.icc", 1.25, 1.0, 0.8),
                                  writeVcgtProfile("Second.icc", 0.7, 0.9, 1.1)};
    colordevice::ColorDevice device(displays);
    ASSERT_TRUE(device.setCustomProfile(outputs["DUMMY0"].uuid, profiles[0]).ok());
    ASSERT_TRUE(device.setCustomProfile(outputs["DUMMY1"].uuid, profiles[1]).ok());
    ASSERT_EQ(colord.deviceProfileFiles(colord.device("xrandr-DUMMY0")), QStringList{profiles[0]});
    tray::bindColorDevice(app->services(), device);
    for (const char* output : {"DUMMY0", "DUMMY1"})
        ASSERT_TRUE(server.xrandr({"--output", output, "--gamma", "1.6:0.5:1.0"}));
    const QVector<uint16_t> desktops = outputRamp(server.display(), "DUMMY0");

    tray::LoadLUTs loads(*app);
    tray::MonitorMonitors monitor(*app);
    monitor.MonitorMonitorsEvent();
    app->state().fStatusLog.clear();
    loads.MyLoadAllLUTs(true);
    EXPECT_EQ(statusLines(),
              QStringList({"", "ZentyrTray startup: First from profile", kLoaded,
                           "ZentyrTray startup: Second from profile", kLoaded, ""}));
    EXPECT_EQ(outputRamp(server.display(), "DUMMY0"), desktops) << "the desktop's ramp stays";
    expectRampIsVcgt(server.display(), "DUMMY1", profiles[1]);
}

// A current profile that is no display profile at all is not loaded either: the start leaves the
// ramp at the identity, as for a refused vcgt, not as an earlier calibration left it, and says
// the profile was not loaded.
TEST_F(XorgReloadTest, TheStartResetsTheRampWhereTheCurrentProfileIsNoProfile)
{
    XorgSession& server = processServer();
    const display::DisplayInfo output = startAtOrigin(server);
    if (HasFailure() || IsSkipped())
        return;
    colordevice::ColorDevice& device = colordevice::colorDeviceFor(display::displayServices());  // the library's too
    tray::LoadLUTs loads(*app);
    const QByteArray sound = readFile(writeProfile("Sound.icc", {{"vcgt", vcgtFormula(2.2, 0, 1)}}));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"text", "not a profile\n"},
        {"an ICC profile cut short", sound.left(200)},
        {"nothing", {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file of its own each: the start tells each cause once.
        const QString profile = writeProfile(QString("Current%1.icc").arg(n++), {{"vcgt", vcgtFormula(2.2, 0, 1)}});
        ASSERT_TRUE(device.setCustomProfile(output.uuid, profile).ok());
        QFile file(profile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();
        ASSERT_NO_FATAL_FAILURE(startOverAnotherRamp(server, loads));
        EXPECT_EQ(statusLines().value(2), kNotLoadedLine) << statusLines().join("|").toStdString();
        EXPECT_TRUE(rampIsIdentity(server.display(), "DUMMY0"));
    }
}

// The library tells a refusal in words once per process: the next start over the same refused
// profile finds no new report, and still says the profile was not loaded; once the profile is
// sound again it is loaded and said so.
TEST_F(XorgReloadTest, ARefusalToldBeforeIsStillNoLoad)
{
    XorgSession& server = processServer();
    const display::DisplayInfo output = startAtOrigin(server);
    if (HasFailure() || IsSkipped())
        return;
    colordevice::ColorDevice& device = colordevice::colorDeviceFor(display::displayServices());  // the library's too
    tray::bindColorDevice(app->services(), device);
    tray::LoadLUTs loads(*app);
    const QString profile = writeProfile("Told.icc", {{"vcgt", vcgtFormula(2.2, 0, 1)}});
    ASSERT_TRUE(device.setCustomProfile(output.uuid, profile).ok());
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_GT(file.write("not a profile\n"), 0);
    file.close();
    for (const char* start : {"first", "second"}) {
        SCOPED_TRACE(start);
        ASSERT_NO_FATAL_FAILURE(startOverAnotherRamp(server, loads));
        EXPECT_EQ(statusLines().value(2), kNotLoadedLine) << statusLines().join("|").toStdString();
        EXPECT_TRUE(rampIsIdentity(server.display(), "DUMMY0"));
    }
    writeProfile("Told.icc", {{"vcgt", vcgtFormula(2.2, 0, 1)}});
    ASSERT_NO_FATAL_FAILURE(startOverAnotherRamp(server, loads));
    EXPECT_EQ(statusLines().value(2), kLoaded) << statusLines().join("|").toStdString();
    expectRampIsVcgt(server.display(), "DUMMY0", profile);
}

}  // namespace
