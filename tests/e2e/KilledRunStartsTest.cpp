// A run of ours killed (kill -9) while its measuring ramp, green-cast, is on DUMMY0, where we keep
// the ramp (no desktop daemon, no tray started since): the next start of the calibration program
// or of the analysis program hands that ramp back before anything reads the display's, so that a
// check measures through the calibration and leaves it on the display after its end, and the
// analysis program leaves the calibration too.
#include "tests/e2e/AnalysisHarnessRun.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/SavedFiles.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/X11DisplayServices.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

namespace zentyr::e2e {
namespace {

constexpr int kRunMs = 180000;
// What the X server's 16-bit storage rounds away.
constexpr int kRoundingSteps = 1;
const char* const kChildDisplay = "ZENTYR_KILLED_RUN_DISPLAY";
const char* const kChildNote = "ZENTYR_KILLED_RUN_NOTE";

// The recalibration's measuring ramp the watchdog left: red and blue topping at 39321 and 39064.
display::TransferTables greenCast(int size)
{
    auto ramp = display::TransferTables::identity(size);
    for (int i = 0; i < size; ++i) {
        ramp.red[i] *= 39321.0f / 65535;
        ramp.blue[i] *= 39064.0f / 65535;
    }
    return ramp;
}

// A program of ours that measures, as a process of its own (in a home of its own: the programs'
// note of our ramps given), killed there: its ramp and the note's entry stay.
TEST(KilledRunChild, TakesTheRampAndDies)
{
    const QString server = qEnvironmentVariable(kChildDisplay);
    if (server.isEmpty())
        GTEST_SKIP() << "run in a process of its own by the killed-run tests";
    display::X11DisplayServices displays(server);
    ASSERT_FALSE(displays.activeDisplays().isEmpty());
    colordevice::ColorDevice device(displays, {}, qEnvironmentVariable(kChildNote));
    const display::DisplayInfo output = displays.activeDisplays().first();
    ASSERT_TRUE(device.setOwnRamp(output.id, greenCast(output.gammaCapacity)).ok());
    std::raise(SIGKILL);
}

// The green-cast ramp left on DUMMY0 by a run killed there.
void killRunWhileMeasuring(const E2eSession& session)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildDisplay, session.display());
    environment.insert(kChildNote, colordevice::OwnRamps::defaultFile());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KilledRunChild.TakesTheRampAndDies"});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    const std::optional<Ramp16> left = session.lut(0);
    ASSERT_TRUE(left);
    ASSERT_EQ(left->red.last(), 39321);
    ASSERT_EQ(left->blue.last(), 39064);
    ASSERT_TRUE(QFile::exists(colordevice::OwnRamps::defaultFile()));
}

TEST(KilledRunStarts, ACheckAfterAKilledRunMeasuresThroughTheCalibrationAndLeavesItOnTheDisplay)
{
    test::TempHome home;
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const QMap<QString, QString> level2{{QStringLiteral("programMode"), QStringLiteral("2")}};
    const HarnessRun first = runHarness(session, "wizard", {}, kRunMs, level2);
    expectCleanRun(first);
    ASSERT_TRUE(first.report);
    const QString profile = first.report->profilePath;
    ASSERT_FALSE(profile.isEmpty());
    ASSERT_NO_FATAL_FAILURE(killRunWhileMeasuring(session));

    const HarnessRun check = runHarness(session, "checkcal", {}, kRunMs, level2);
    expectCleanRun(check);
    ASSERT_TRUE(check.report);
    const QMap<QString, QString>& facts = check.report->facts;
    EXPECT_EQ(facts.value("checkPassed").toStdString(), "true")
        << facts.value("checkWhite").toStdString() << " against " << facts.value("checkWhiteTarget").toStdString();
    EXPECT_LE(worstStep(fromText(facts.value("rampAfterCheck")), test::lcmsVcgtSteps(profile)), kRoundingSteps)
        << "the killed run's ramp was kept as the display's own";
}

// The analysis program opened and quit, no test run: the killed run's ramp does not outlast it.
TEST(KilledRunStarts, TheAnalysisProgramOpenedAfterAKilledRunShowsTheCalibrationAgain)
{
    test::TempHome home;
    E2eSession session({.timescale = kAnalysisTimescale});
    ZENTYR_REQUIRE_SESSION(session);
    // The display's profile, assigned before the run.
    const QString profile = test::writeProfile("analysis-killed.icc", {{"vcgt", test::vcgtTag(256, 2)}});
    {
        display::X11DisplayServices displays(session.display());
        ASSERT_FALSE(displays.activeDisplays().isEmpty());
        colordevice::ColorDevice device(displays);
        ASSERT_TRUE(device.setCustomProfile(displays.activeDisplays().first().uuid, profile).ok());
    }
    ASSERT_NO_FATAL_FAILURE(killRunWhileMeasuring(session));
    const QString out = home.path() + "/killed";
    QDir().mkpath(out);

    const RunResult run = runChild(
        analysisHarness(),
        {"--scenario", "start", "--out", out, "--report", out + "/analysis.json", "--log", out + "/analysis.log"},
        session.environment() << "ZENTYR_E2E_ANALYSIS_OUT=" + out, kRunMs, out + "/analysis.log");
    ASSERT_FALSE(run.timedOut) << run.told();
    EXPECT_EQ(run.exitCode, 0) << run.told();
    ASSERT_TRUE(expectCleanReport(readRunReport(out + "/analysis.json"), run.told()));
    const std::optional<Ramp16> after = session.lut(0);
    ASSERT_TRUE(after);
    EXPECT_LE(worstStep(flat(*after), test::lcmsVcgtSteps(profile)), kRoundingSteps)
        << "the killed run's ramp outlasted the analysis program";
}

}  // namespace
}  // namespace zentyr::e2e
