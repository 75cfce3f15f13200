// A calibration through the wizard's real pages while the monitors change under it: after two
// readings a RandR monitor of no output is set over the right half of DUMMY0 (`xrandr
// --setmonitor`), as a user splitting an ultrawide display would, and the desktop may move the
// full-screen patch onto it. The run stops at its next reading with the change's own words,
// nothing saved, the run's ramp handed back.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/SavedFiles.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QStandardPaths>

namespace zentyr::e2e {
namespace {

TEST(MonitorsChangedRuns, AMonitorSetOverTheDisplayMidRunStopsItNamingTheChangeWithNothingSaved)
{
    test::TempHome home;
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const HarnessRun stopped = runHarness(session, "wizardmonitorschanged", {}, 180000,
                                          {{QStringLiteral("programMode"), QStringLiteral("2")}});
    expectCleanRun(stopped);
    ASSERT_TRUE(stopped.report);
    EXPECT_EQ(stopped.report->facts.value("monitorsChangedBoxes"), "1") << stopped.run.log.toStdString();
    EXPECT_EQ(stopped.report->facts.value("pageAfterCancel"), "1") << "back on Place the Sensor";
    EXPECT_EQ(stopped.report->facts.value("mainWindowBack"), "true");
    EXPECT_LE(stopped.report->calibrationReadings, 3) << "it stopped at the reading after the change";
    const QString profiles = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc";
    EXPECT_TRUE(QDir(profiles).entryList({"*.icc", "*.icm"}, QDir::Files).isEmpty()) << "no profile saved";
    // Handed back as a cancelled run hands it back: the display's own (linear) within a step.
    EXPECT_LE(largestRampStep(stopped.report->facts.value("rampAfterStop"), stopped.report->facts.value("rampOnPage1")),
              300);
}

}  // namespace
}  // namespace zentyr::e2e
