// A calibration through the harness where colord runs, on a private bus of the test's own
// (DBUS_SYSTEM_BUS_ADDRESS for the program): the installed profile becomes the default of
// DUMMY0's colord device, the one the desktop's colour daemon registered first, or, where colord
// had none, one the program made for its run only: after it the daemon (at the next login)
// registers the output itself and gets our profile as its default. Without colord the runs of
// CalibrationRunsTest stand as they were.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/support/ColordDaemon.h"
#include "tests/support/TempHome.h"

namespace zentyr::e2e {
namespace {

constexpr int kRunMs = 180000;

struct Case {
    const char* what;
    bool desktopFirst;  ///< the device registered before the run, as the desktop's daemon does
};

TEST(ColordRuns, TheCalibratedProfileIsTheOutputsDefaultInColord)
{
    for (const Case& c : {Case{"colord had no device", false}, Case{"the desktop registered it first", true}}) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        E2eSession session;
        ZENTYR_REQUIRE_SESSION(session);
        test::ColordDaemon colord;
        if (!colord.available())
            ZENTYR_MISSING_TOOL(colord.missingTool(), "no colord for the test: " + colord.problem().toStdString());
        QString registered;
        if (c.desktopFirst) {
            registered =
                colord.createDevice("xrandr-DUMMY0", {{"XRANDR_name", "DUMMY0"}, {"OutputPriority", "primary"}});
            ASSERT_FALSE(registered.isEmpty());
        }
        const HarnessRun calibration = runHarness(
            session.environment() << "DBUS_SYSTEM_BUS_ADDRESS=" + colord.busAddress(), "calibrate", {}, kRunMs);
        ASSERT_TRUE(calibration.report) << calibration.run.log.toStdString();
        const RunReport& r = *calibration.report;
        EXPECT_EQ(calibration.run.exitCode, 0) << calibration.run.log.toStdString();
        EXPECT_EQ(r.results.value("SaveProfileToDisk", -1), 0) << calibration.run.log.toStdString();
        ASSERT_FALSE(r.profilePath.isEmpty());

        if (c.desktopFirst) {
            EXPECT_EQ(colord.device("xrandr-DUMMY0"), registered);
        } else {
            EXPECT_TRUE(colord.device("xrandr-DUMMY0").isEmpty()) << "the program's device went with it";
            // As mutter, gsd-color and csd-color register an output.
            registered =
                colord.createDevice("xrandr-DUMMY0", {{"XRANDR_name", "DUMMY0"}, {"OutputPriority", "primary"}});
            ASSERT_FALSE(registered.isEmpty()) << "nothing of ours stands in the desktop's way";
        }
        const QString device = colord.device("xrandr-DUMMY0");
        ASSERT_FALSE(device.isEmpty()) << "DUMMY0 has no EDID: the device goes by the output's name";
        EXPECT_EQ(colord.displayDevices(), QStringList{device}) << "one device for the one output";
        EXPECT_EQ(colord.deviceProperty(device, "Kind"), "display");
        EXPECT_EQ(colord.deviceMetadata(device).value("XRANDR_name"), "DUMMY0");
        // The quit hands a desktop's device back to its daemon: a stand-in of our profile (the same
        // calibration, a copy of ours) may stand on top of it.
        QStringList files = colord.deviceProfileFiles(device);
        files.removeIf([](const QString& file) { return file.contains("/Orvanta/StandIns/"); });
        EXPECT_EQ(files, QStringList{r.profilePath}) << "our profile, the default";
        EXPECT_EQ(r.facts.value("currentProfile"), r.profilePath) << "read back from colord";
        EXPECT_FALSE(calibration.run.output.contains("colord:")) << calibration.run.output.toStdString();
    }
}

}  // namespace
}  // namespace zentyr::e2e
