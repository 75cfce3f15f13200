// Calibration runs of the real program through its harness, on the simulated panel under Xorg
// with the dummy driver: CalibrateOnly of the CalibrateGBL variant (D65, gamma 2.2, 120 cd/m²
// measured, gray balanced) after the pre-calibration, with the brightness turned by the
// window's "Current:" value, to Finish, its LUT read back from the server and the scoring ramp
// read by the colorimeter on painted patches and from the panel model; CalibrateGL for the
// maximum white luminance it keeps; Cancel while the calibration measures gives 2 and writes
// no profile; the colorimeter unplugged mid-run ends CalibrateOnly with the driver's code after
// the reading-error dialogs. In each the main window is back and the program quits cleanly; a
// hang is ended by the harness's watchdog.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/SavedFiles.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/support/GrayRampScore.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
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

using FaultRun = HarnessRun;

FaultRun runScenario(const E2eSession& session, const QString& scenario, const QStringList& more = {})
{
    return runHarness(session, scenario, more, kRunMs);
}

// The uncorrected readings, saved and restored. QV02's W is the white read again at the run's
// end (the display object's uncorrected white when it was saved); TCPt's true white is the
// white read first, at full brightness beside the black the ramps keep as their entry 0, so
// brighter than W by the brightness the run took away, in about W's colour. A load takes the
// uncorrected white from TCPt's gray ramp, its last sample, read earlier in the run. So a
// second start's white is the ramp's: a few tenths of a percent from QV02's W, and exactly what
// the profile holds.
void expectUncorrectedReadingsFromTheProfile(const RunReport& saving, const RunReport& restarted)
{
    const UncorrectedInProfile in = uncorrectedInProfile(saving.profilePath);
    ASSERT_EQ(in.qv02.size(), 4) << "QV02 R, G, B, W";
    constexpr double kPrinted = 1e-4;       // QV02's 4 decimals and the record's fixed point
    constexpr double kFixed = 2.0 / 65536;  // s15Fixed16, both ways
    const auto expectNear = [](const Xyz& a, const Xyz& b, double tolerance, const char* what) {
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(a[i], b[i], tolerance) << what << " "
                                               << "XYZ"[i];
    };
    const char* const primaries[] = {"uncorrectedRed", "uncorrectedGreen", "uncorrectedBlue"};
    for (size_t c = 0; c < 3; ++c) {
        const Xyz back = xyzOf(restarted.facts.value(primaries[c]));
        expectNear(back, xyzOf(saving.facts.value(primaries[c])), kFixed, primaries[c]);
        expectNear(back, in.qv02.value(QString("RGB"[c])), kPrinted, "QV02");
        expectNear(back, in.lastRampSample[c], kFixed, "TCPt ramp");
    }
    expectNear(xyzOf(saving.facts.value("uncorrectedWhite")), in.qv02.value("W"), kPrinted, "saved white, QV02");
    const Xyz w = in.qv02.value("W");
    EXPECT_GT(in.whiteTrue[1], 1.2 * w[1]) << "TCPt white as first measured, at full brightness";
    for (size_t i : {0u, 2u})
        EXPECT_NEAR(in.whiteTrue[i] / in.whiteTrue[1], w[i] / w[1], 0.02) << "TCPt white as first measured, "
                                                                        << "XYZ"[i] << "/Y";
    expectNear(xyzOf(restarted.facts.value("uncorrectedWhite")), in.lastRampSample[3], kFixed,
               "restored white, TCPt gray ramp");
}

// The figures the specified algorithms first reached on the reference panel in this run, with
// the pre-calibration's turn of the gains before it (white, ramp mean, maximum at 10 % and
// above; panel model 0.60 / 1.14 / 2.44, colorimeter 0.74 / 1.12 / 2.29), with a margin: a
// guard, not a target. The white is the white-point loop's: it stops within 0.001 in x and y,
// here 0.0008 below the target's y.
struct Guard {
    double white, mean, maxAbove10;
};
constexpr Guard kModelGuard{0.60 + 0.25, 1.14 + 0.25, 2.44 + 0.4};
constexpr Guard kSensorGuard{0.74 + 0.35, 1.12 + 0.35, 2.29 + 0.6};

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

    // Pre-calibration went first, counted apart; the save and the validation after.
    EXPECT_EQ(r.results.value("PreCalibrate", -1), 1) << calibration.run.log.toStdString();
    EXPECT_GT(r.preCalibrationReadings, 0);
    // The panel starts 0.34 away; the window reads the white patch under the sensor, not its
    // own chart, so the gains' turn brings it within the window's tolerance.
    EXPECT_GE(r.preCalibrationDelta, 0.0);
    EXPECT_LT(r.preCalibrationDelta, 0.25) << calibration.run.log.toStdString();
    EXPECT_EQ(r.results.value("SaveProfileToDisk", -1), 0) << calibration.run.log.toStdString();
    EXPECT_EQ(r.results.value("Validate", -1), 1) << calibration.run.log.toStdString();

    // The installed profile, and the LUT after the quit: the profile's.
    ASSERT_FALSE(r.profilePath.isEmpty());
    EXPECT_EQ(installedProfiles(), QStringList{QFileInfo(r.profilePath).fileName()});
    expectInstalledProfile(r.profilePath, r, session.rootProfile());
    const auto after = session.lut();
    ASSERT_TRUE(after);
    ASSERT_EQ(after->size(), 256);
    double afterQuit = 0;
    for (int i = 0; i < 256; ++i)
        afterQuit = std::max({afterQuit, std::fabs(after->red[i] - r.lutRed[size_t(i)] * 65535.0),
                              std::fabs(after->green[i] - r.lutGreen[size_t(i)] * 65535.0),
                              std::fabs(after->blue[i] - r.lutBlue[size_t(i)] * 65535.0)});
    EXPECT_LE(afterQuit, 1.0) << "16-bit steps between the LUT after the quit and the profile's";

    // The display record and the history, read with an XML parser.
    const QString programFolder = QDir::homePath() + "/.config/Orvanta/ZentyrCal";
    const QMap<QString, QString> record = displayRecordValues(programFolder + "/DisplayInformation");
    // The gray-balanced lists hold no maximum-luminance step, so this route writes no
    // "WhiteLumMax" (CalibrateGL's run below does); "SensorMode" is written by no step.
    for (const char* key : {"SensorSN", "SensorVersion", "LastCalibrated", "LastCheckCAL", "LastFullCAL"})
        EXPECT_FALSE(record.value(key).isEmpty()) << key;
    EXPECT_EQ(record.value("LastCalibrated"), record.value("LastFullCAL")) << "one save, one date";
    EXPECT_EQ(record.value("CalibrationMode"), "FullCAL");
    const QStringList processes = historyProcesses(programFolder + "/DisplayHistory");
    EXPECT_TRUE(processes.contains("1")) << processes.join(' ').toStdString();
    EXPECT_TRUE(processes.contains("4")) << processes.join(' ').toStdString();

    // The program's view after the save: the profile is the display's, and its own.
    EXPECT_EQ(r.facts.value("currentProfile"), r.profilePath);
    EXPECT_EQ(r.facts.value("proofable"), "true");
    EXPECT_EQ(r.facts.value("tuneable"), "true");

    // A second start finds it current, and the display object takes the target, the kind and
    // the uncorrected readings back from it.
    const FaultRun again = runScenario(session, "restart");
    ASSERT_TRUE(again.report) << again.run.log.toStdString();
    EXPECT_EQ(again.run.exitCode, 0) << again.run.log.toStdString();
    EXPECT_TRUE(again.report->failure.isEmpty()) << again.report->failure.toStdString();
    const QMap<QString, QString>& restored = again.report->facts;
    EXPECT_EQ(restored.value("currentProfile"), r.profilePath) << again.run.log.toStdString();
    for (const char* fact : {"targetKelvin", "targetGamma", "targetLuminance", "grayBalanced", "proofable", "tuneable"})
        EXPECT_EQ(restored.value(fact), r.facts.value(fact)) << fact;
    expectUncorrectedReadingsFromTheProfile(r, *again.report);

    EXPECT_TRUE(written({"ZentyrReadingsLog.csv", "UncorrectedData.csv"}).isEmpty());
    EXPECT_TRUE(QDir(test::binPath("")).entryList({"ZentyrReadingsLog.csv", "UncorrectedData.csv"}).isEmpty())
        << "beside the program";
}

// A full calibration of the luminance variant without gray balance measures the display's
// maximum white at the highest brightness and keeps it, with its date, in the display record.
TEST(CalibrationRuns, CalibrateGLKeepsTheMaximumWhiteLuminanceInTheDisplayRecord)
{
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    const FaultRun calibration = runScenario(session, "calibrate", {"--variant", "0"});
    ASSERT_TRUE(calibration.report) << calibration.run.log.toStdString();
    EXPECT_TRUE(calibration.report->failure.isEmpty()) << calibration.report->failure.toStdString();
    EXPECT_EQ(calibration.report->results.value("CalibrateOnly", -1), 1) << calibration.run.log.toStdString();
    EXPECT_TRUE(calibration.run.log.contains("brightness to its highest")) << calibration.run.log.toStdString();

    const QMap<QString, QString> record =
        displayRecordValues(QDir::homePath() + "/.config/Orvanta/ZentyrCal/DisplayInformation");
    for (const char* key : {"SensorSN", "SensorVersion", "LastCalibrated", "WhiteLumMax", "WhiteLumMaxMeasured"})
        EXPECT_FALSE(record.value(key).isEmpty()) << key;
    // The panel gives 180 cd/m² at its highest brightness, a little less with the gains the
    // pre-calibration turned down; the target is 120.
    bool number = false;
    const double maximum = record.value("WhiteLumMax").toDouble(&number);
    EXPECT_TRUE(number) << record.value("WhiteLumMax").toStdString();
    EXPECT_GT(maximum, 140.0);
    EXPECT_LT(maximum, 190.0);
    const QDateTime measured = QDateTime::fromString(record.value("WhiteLumMaxMeasured"), "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(measured.isValid()) << record.value("WhiteLumMaxMeasured").toStdString();
    EXPECT_GE(measured, started);
    EXPECT_LE(measured, QDateTime::currentDateTime());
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

// The lens cap on: the pre-calibration's sanity check closes its window from inside its own
// step; the run stops with the check's message and the program goes on to its quit.
TEST(CalibrationRuns, TheSensorOffTheScreenStopsThePreCalibrationWithItsMessage)
{
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const FaultRun off = runHarness(session.environment() << "ZENTYR_SIM_SENSOR=off", "sensoroff", {}, kRunMs);
    ASSERT_TRUE(off.report) << off.run.log.toStdString();
    EXPECT_FALSE(off.run.timedOut);
    EXPECT_EQ(off.run.exitCode, 0) << off.run.log.toStdString();
    EXPECT_TRUE(off.report->failure.isEmpty()) << off.report->failure.toStdString();
    EXPECT_EQ(off.report->results.value("PreCalibrate", -1), 747) << off.run.log.toStdString();
    EXPECT_EQ(off.run.log.count("sanity check: click"), 1) << off.run.log.toStdString();
    EXPECT_TRUE(off.report->unexpectedDialogs.isEmpty()) << off.report->unexpectedDialogs.join('\n').toStdString();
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
    // The one failed reading is told twice, with the same text and code: by the colorimeter
    // library, which shows every failed reading, and by the engine's patch reading, which
    // shows the code it is handed back.
    const QStringList reports = unplug.run.log.split('\n').filter("dialog (error): ");
    ASSERT_EQ(reports.size(), 2) << unplug.run.log.toStdString();
    EXPECT_TRUE(reports[0].contains("| CZentyrC.cpp ")) << reports[0].toStdString();
    EXPECT_TRUE(reports[1].contains("| CoreSample ReadPatch |")) << reports[1].toStdString();
    for (const QString& report : reports) {
        EXPECT_TRUE(
            report.contains("An error occurred while taking a reading, make sure the sensor is properly attached."))
            << report.toStdString();
        EXPECT_TRUE(report.endsWith(QString("| %1 (0x%2)").arg(code).arg(QString::number(code, 16).toUpper())))
            << report.toStdString();
    }
    EXPECT_EQ(unplug.run.log.count("reading failed: click"), 2);
    EXPECT_TRUE(unplug.report->unexpectedDialogs.isEmpty())
        << unplug.report->unexpectedDialogs.join('\n').toStdString();
    EXPECT_TRUE(installedProfiles().isEmpty()) << installedProfiles().join(' ').toStdString();
}

}  // namespace
}  // namespace zentyr::e2e
