// The LUT reload and the display poller on a private Xorg with the dummy driver (two outputs),
// through the program's own display factory with the simulation switched on: the CRTC ramps,
// read back from the server, equal each profile's vcgt. In a binary of its own: the factory
// picks its backend once per process.
#include "common/store/records/DisplayInfo.h"
#include "platform/colordevice/ColorDevice.h"
#include "sim/attach/SimulationAttach.h"
#include "tests/display/x11/XlibProbe.h"
#include "tests/support/XorgSession.h"
#include "tests/zentyrtray/core/TrayFixture.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/MonitorMonitors.h"

#include <QDir>
#include <QFile>
#include <lcms2.h>

using namespace zentyr;
using namespace zentyr::test;

namespace {

const QString kLoaded = "The calibration data from the profile was SUCCESSFULLY LOADED into the video card.";

QString writeVcgtProfile(const QString& name, double red, double green, double blue)
{
    const QString path = QDir::homePath() + "/" + name;
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsToneCurve* curves[3] = {cmsBuildGamma(nullptr, red), cmsBuildGamma(nullptr, green),
                               cmsBuildGamma(nullptr, blue)};
    cmsWriteTag(profile, cmsSigVcgtTag, curves);
    cmsFreeToneCurveTriple(curves);
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

// The output's ramp as the server holds it equals the profile's vcgt as lcms2 reads it.
void expectRampIsVcgt(const QString& server, const QString& output, const QString& profilePath)
{
    const QVector<uint16_t> ramp = outputRamp(server, output);
    ASSERT_EQ(ramp.size() % 3, 0);
    const int size = int(ramp.size() / 3);
    ASSERT_GT(size, 1);
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r");
    ASSERT_NE(profile, nullptr);
    auto* curves = static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag));
    ASSERT_NE(curves, nullptr);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < size; ++i) {
            const float x = float(i) / float(size - 1);
            ASSERT_NEAR(ramp[c * size + i] / 65535.0, cmsEvalToneCurveFloat(curves[c], x), 1.0 / 65535 + 1e-6)
                << output.toStdString() << " channel " << c << " entry " << i;
        }
    cmsCloseProfile(profile);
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
    QStringList statusLines() const
    {
        QStringList lines;
        for (const QString& line : app->state().fStatusLog.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << line.mid(line.indexOf(QStringLiteral(" - ")) + 3);
        return lines;
    }

    std::unique_ptr<tray::UtilityApp> app;
};

TEST_F(XorgReloadTest, TheReloadWritesTheCrtcRampsAndASwitchedOnOutputIsFoundByThePoller)
{
    XorgSession& server = processServer();
    if (!server.available())
        GTEST_SKIP() << "no X server for the X11 backend: " << server.problem().toStdString();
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
        GTEST_SKIP() << "the dummy driver's outputs cannot be calibrated here: " << available.error().message;
    ASSERT_EQ(displays.activeDisplays().size(), 2);

    plugin::PluginHost host;
    for (const char* module : {"liblutorix.so", "libphotrix.so"}) {
        const auto loaded = host.loadModule(binPath(module).toStdString());
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    }
    tray::HostPlugins plugins(host);
    store::SystemDisplayFacts facts(displays);
    auto s = services(&plugins);
    s.displays = &displays;
    s.displayFacts = &facts;
    app = std::make_unique<tray::UtilityApp>(std::move(s));
    app->state().SetStartValues({});
    app->globals().gSemaphore = std::make_unique<tray::OnePermit>();
    app->globals().gPrefs = std::make_shared<store::Kwx_Prefs>("Orvanta", "ZentyrTray", "Preferences");
    app->globals().gMainAppName = QStringLiteral("ZentyrCal");
    app->fRBA = app->newCallbackObject(host);
    plugins.setCallbackObject(app->fRBA.get());

    // Records for both outputs and a profile of its own for each.
    const QStringList profiles = {writeVcgtProfile("First.icc", 1.25, 1.0, 0.8),
                                  writeVcgtProfile("Second.icc", 0.7, 0.9, 1.1)};
    {
        plugin::ObjectRef tracker = plugins.newTracker();
        const auto objects = plugins.gammaObjects(tracker.get());
        ASSERT_EQ(objects.size(), 2u);
        std::vector<store::RecordGamma*> gammas;
        for (const auto& object : objects) {
            object->setField(store::RecordGamma::Field::mCalibrateThisDisplay, 1);
            gammas.push_back(object.get());
        }
        store::DisplayInfo records(facts, "Orvanta", "ZentyrCal");
        ASSERT_TRUE(records.WriteDatabase(gammas).ok());
        colordevice::ColorDevice device(displays);
        for (int i = 0; i < 2; ++i) {
            records.SetValue(*gammas[size_t(i)], "DisplayNameUser", i == 0 ? "First" : "Second");
            records.WriteRecord(*gammas[size_t(i)]);
            ASSERT_TRUE(device.setCustomProfile(objects[size_t(i)]->GetDeviceUUIDString(), profiles[i]).ok());
            ASSERT_TRUE(server.xrandr({"--output", QString("DUMMY%1").arg(i), "--gamma", "1.6:0.5:1.0"}));
        }
    }

    // The start-up's first check, then its reload.
    tray::LoadLUTs loads(*app);
    tray::MonitorMonitors monitor(*app);
    monitor.MonitorMonitorsEvent();
    monitor.Start(20000);
    tray::LUTLoadTimer timer(*app, loads);
    app->state().fStatusLog.clear();
    loads.MyLoadAllLUTs(true);
    EXPECT_EQ(statusLines(), QStringList({"", "ZentyrTray startup: First from profile", kLoaded,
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

    plugins.setCallbackObject(nullptr);
    app.reset();
}

}  // namespace
