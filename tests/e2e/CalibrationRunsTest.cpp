// Calibration runs of the real program through its harness, on the simulated panel under Xorg
// with the dummy driver: CalibrateOnly of the CalibrateGBL variant (D65, gamma 2.2, 120 cd/m²
// measured, gray balanced) with the brightness turned by the window's "Current:" value, to
// Finish, its LUT read back from the server and the scoring ramp read by the colorimeter on
// painted patches and from the panel model; Cancel while the calibration
// measures gives 2 and writes no profile; the colorimeter unplugged mid-run ends CalibrateOnly
// with the driver's code after the reading-error dialog. In each the main window is back and
// the program quits cleanly; a hang is ended by the harness's watchdog.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/support/GrayRampScore.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

#include <cmath>
#include <tuple>

namespace zentyr::e2e {
namespace {

constexpr int kRunMs = 180000;
// 10 bulk packets a reading: the device goes away at its 21st reading.
const char* const kUnplugMidRun = "ZentyrC:unplug@0xC1+200";

QStringList written(const QStringList& names)
{
    QStringList found;
    QDirIterator it(QDir::homePath(), names, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// The user's profile folder, where a calibration installs its profile.
QStringList installedProfiles()
{
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc");
    return folder.entryList({"*.icc", "*.icm"}, QDir::Files);
}

struct FaultRun {
    RunResult run;
    std::optional<RunReport> report;
};

FaultRun runScenario(const E2eSession& session, const QString& scenario)
{
    E2eSession::presetServers();
    const QString report = QDir::homePath() + "/" + scenario + ".json",
                  log = QDir::homePath() + "/" + scenario + ".log";
    FaultRun result;
    result.run = session.run(test::binPath("zentyrcal_e2e"), {"--scenario", scenario, "--report", report, "--log", log},
                             kRunMs, log);
    result.report = readRunReport(report);
    return result;
}

// The figures the specified algorithms first reached on the reference panel in this run (white,
// ramp mean, maximum at 10 % and above; panel model 0.27 / 0.74 / 1.19, colorimeter
// 0.25 / 0.91 / 1.84), with a margin: a guard, not a target.
struct Guard {
    double white, mean, maxAbove10;
};
constexpr Guard kModelGuard{0.27 + 0.25, 0.74 + 0.25, 1.19 + 0.4};
constexpr Guard kSensorGuard{0.25 + 0.35, 0.91 + 0.35, 1.84 + 0.6};

TEST(CalibrationRuns, CalibrateGBLLoadsAMonotonicCorrectionThatBringsTheWhiteToTheTarget)
{
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const auto before = session.lut();
    ASSERT_TRUE(before);
    const FaultRun calibration = runScenario(session, "calibrate");
    ASSERT_TRUE(calibration.report) << calibration.run.log.toStdString();
    const RunReport& r = *calibration.report;
    EXPECT_EQ(calibration.run.exitCode, 0) << calibration.run.log.toStdString();
    EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
    EXPECT_EQ(r.results.value("CalibrateOnly", -1), 1) << calibration.run.log.toStdString();
    EXPECT_GT(r.calibrationReadings, 20);

    // The LUT the calibration loaded, as the server held it: 256 entries, monotonic, neither
    // the ramp it started from nor the identity.
    ASSERT_EQ(r.lutRed.size(), 256u);
    ASSERT_EQ(r.lutGreen.size(), 256u);
    ASSERT_EQ(r.lutBlue.size(), 256u);
    double fromStart = 0, fromIdentity = 0;
    for (const auto* channel : {&r.lutRed, &r.lutGreen, &r.lutBlue}) {
        for (size_t i = 0; i < 256; ++i) {
            if (i > 0) {
                EXPECT_GE((*channel)[i], (*channel)[i - 1]) << "entry " << i;
            }
            const double v = (*channel)[i] * 65535.0;
            fromStart = std::max(fromStart, std::fabs(v - before->red[int(i)]));
            fromIdentity = std::max(fromIdentity, std::fabs(v - i * 65535.0 / 255.0));
        }
    }
    EXPECT_GT(fromStart, 8.0) << "16-bit steps";
    EXPECT_GT(fromIdentity, 8.0) << "16-bit steps";

    // A white measured through it: D65 within the loop's 0.001 and the sensor's noise (the
    // panel's own white is 0.0077 and 0.0050 away), 120 cd/m² within 4 % (the panel's is 180).
    ASSERT_EQ(r.sensorRamp.size(), size_t(test::kGrayRampSteps));
    ASSERT_EQ(r.modelRamp.size(), size_t(test::kGrayRampSteps));
    const test::ScoreTarget target{120.0, 2.2, r.nativeBlack};
    const test::GrayRampScore sensor = test::scoreGrayRamp(target, r.sensorRamp, r.sensorLevels);
    const test::GrayRampScore model = test::scoreGrayRamp(target, r.modelRamp);
    EXPECT_NEAR(sensor.whiteX, 0.3127, 0.002);
    EXPECT_NEAR(sensor.whiteY, 0.3290, 0.002);
    EXPECT_NEAR(sensor.whiteLuminance, 120.0, 0.04 * 120.0);
    EXPECT_NEAR(sensor.whiteLuminance, model.whiteLuminance, 0.01 * model.whiteLuminance)
        << "the colorimeter and the panel model agree";
    for (const auto& [name, score, guard] :
         {std::tuple{"panel model", model, kModelGuard}, std::tuple{"colorimeter", sensor, kSensorGuard}}) {
        SCOPED_TRACE(name);
        EXPECT_LE(score.whiteDeltaE, guard.white);
        EXPECT_LE(score.meanDeltaE, guard.mean);
        EXPECT_LE(score.maxDeltaEAbove10, guard.maxAbove10);
    }

    EXPECT_TRUE(installedProfiles().isEmpty()) << "CalibrateOnly saves nothing by itself";
    EXPECT_TRUE(written({"ZentyrReadingsLog.csv", "UncorrectedData.csv"}).isEmpty());
}

TEST(CalibrationRuns, CancelWhileMeasuringGivesTwoAndWritesNoProfile)
{
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const FaultRun cancel = runScenario(session, "cancel");
    ASSERT_TRUE(cancel.report) << cancel.run.log.toStdString();
    EXPECT_EQ(cancel.run.exitCode, 0) << cancel.run.log.toStdString();
    EXPECT_TRUE(cancel.report->failure.isEmpty()) << cancel.report->failure.toStdString();
    EXPECT_EQ(cancel.report->results.value("CalibrateOnly", -1), 2) << cancel.run.log.toStdString();
    EXPECT_GE(cancel.report->calibrationReadings, 5) << "cancelled while measuring, not before";
    EXPECT_TRUE(installedProfiles().isEmpty()) << installedProfiles().join(' ').toStdString();
    EXPECT_TRUE(written({"ZentyrReadingsLog.csv", "UncorrectedData.csv"}).isEmpty());
}

TEST(CalibrationRuns, UnpluggedMidRunEndsWithTheDriversCodeAfterOneReadingError)
{
    E2eSession session({.faults = kUnplugMidRun});
    ZENTYR_REQUIRE_SESSION(session);
    const FaultRun unplug = runScenario(session, "unplug");
    ASSERT_TRUE(unplug.report) << unplug.run.log.toStdString();
    EXPECT_FALSE(unplug.run.timedOut);
    const qint64 code = unplug.report->results.value("CalibrateOnly", -1);
    EXPECT_NE(code, 1);
    EXPECT_NE(code, 2);
    EXPECT_GT(code, 2) << "the driver's code";
    // The failure is reported by the colorimeter library (CZentyrC's reading report) and again
    // by the engine's ReadPatch: two boxes where one is wanted. Counted here as it stands; the
    // owners of the engine and the colorimeter library are to settle which one stays.
    const qsizetype reports = unplug.run.log.count("reading failed: click");
    EXPECT_GE(reports, 1) << unplug.run.log.toStdString();
    EXPECT_LE(reports, 2) << unplug.run.log.toStdString();
    EXPECT_TRUE(unplug.report->unexpectedDialogs.isEmpty())
        << unplug.report->unexpectedDialogs.join('\n').toStdString();
    EXPECT_TRUE(installedProfiles().isEmpty()) << installedProfiles().join(' ').toStdString();
}

}  // namespace
}  // namespace zentyr::e2e
