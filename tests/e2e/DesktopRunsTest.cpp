// Runs on desktops as people have them, where the patch's wait was seen to stop good runs: GNOME's
// mutter (--x11, a compositing manager that maps a new full-screen window late under load and
// was seen to leave its first paint off the screen), and a desktop scaled to 200 %, where the
// display's pixels are twice the toolkit's. A first calibration through the pages, a check, a
// recalibration, a calibration with its validation after the save, and the analysis program's
// colour accuracy test each run whole: no box that the patch never came, the shadows' steps as a
// calibration at scale 1 leaves them. On small screens in the toolkit's pixels a first
// calibration and the tone response test (driven by the keys alone) run whole too. A check and a
// recalibration with another window over the sensor stop saying so.
#include "tests/e2e/AnalysisHarnessRun.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/SavedFiles.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QStandardPaths>

#include <vector>

namespace zentyr::e2e {
namespace {

constexpr int kRunMs = 240000;

struct Desktop {
    const char* name;
    bool compositor;
    const char* scale;
    const char* mode = "1920x1080";
};
const Desktop kMutter{"mutter", true, ""};
const Desktop kScaled{"a scale of 2", false, "2"};
// Small screens in the toolkit's pixels, where the measuring windows' own controls stood over
// the sensor's spot: 640 x 360 (1920 x 1080 at 3) and 683 x 384 (1366 x 768 at 2).
const Desktop kSmallScreens[] = {
    {"640 x 360 under openbox", false, "3"},
    {"640 x 360 under mutter", true, "3"},
    {"683 x 384 under openbox", false, "2", "1366x768"},
    {"683 x 384 under mutter", true, "2", "1366x768"},
};
const Desktop kOpenbox{"openbox", false, ""};

SimSettings settingsOf(const Desktop& desktop)
{
    SimSettings settings;
    settings.windowManager = true;
    settings.compositor = desktop.compositor;
    settings.scaleFactor = QString::fromLatin1(desktop.scale);
    settings.firstMode = QString::fromLatin1(desktop.mode);
    return settings;
}

HarnessRun runAtLevel2(const E2eSession& session, const QString& scenario)
{
    return runHarness(session, scenario, {}, kRunMs, {{QStringLiteral("programMode"), QStringLiteral("2")}});
}

std::vector<double> shadowSteps(const RunReport& report)
{
    std::vector<double> steps;
    for (const QString& step : report.facts.value("shadowSteps").split(',', Qt::SkipEmptyParts))
        steps.push_back(step.toDouble());
    return steps;
}

// The run ended cleanly, its patches all shown: no box that one never came.
void expectWhole(const HarnessRun& run)
{
    expectCleanRun(run);
    EXPECT_FALSE(run.run.log.contains("did not show the measurement patch")) << run.run.log.toStdString();
}

// A first calibration through the pages ran whole, with its readings; false without its report.
bool expectFirstCalibrationWhole(const HarnessRun& first)
{
    expectWhole(first);
    EXPECT_TRUE(first.report);
    if (!first.report)
        return false;
    EXPECT_GT(first.report->calibrationReadings, 20);
    return true;
}

void calibrateCheckAndRecalibrate(const Desktop& desktop)
{
    SCOPED_TRACE(desktop.name);
    test::TempHome home;
    E2eSession session(settingsOf(desktop));
    ZENTYR_REQUIRE_SESSION(session);

    const HarnessRun first = runAtLevel2(session, "wizard");
    ASSERT_TRUE(expectFirstCalibrationWhole(first));
    const std::vector<double> steps = shadowSteps(*first.report);
    ASSERT_EQ(steps.size(), 4u) << first.run.log.toStdString();
    // As the first calibration at scale 1 under openbox leaves them (WizardRuns): the 5-20 % steps
    // through the LUT on their target.
    for (size_t s = 0; s < steps.size(); ++s)
        EXPECT_NEAR(steps[s], 1.0, 0.1) << "the " << 5 * (s + 1) << " % step over its target";

    const HarnessRun check = runAtLevel2(session, "checkcal");
    expectWhole(check);
    ASSERT_TRUE(check.report);
    EXPECT_EQ(check.report->facts.value("checkPassed"), "true") << check.run.log.toStdString();

    const HarnessRun again = runAtLevel2(session, "recalibrate");
    expectWhole(again);
    ASSERT_TRUE(again.report);
    const std::vector<double> againSteps = shadowSteps(*again.report);
    ASSERT_EQ(againSteps.size(), 4u) << again.run.log.toStdString();
    for (size_t s = 0; s < againSteps.size(); ++s)
        EXPECT_NEAR(againSteps[s], steps[s], 0.02) << "the recalibration's " << 5 * (s + 1) << " % step";
}

void calibrateAndValidate(const Desktop& desktop)
{
    SCOPED_TRACE(desktop.name);
    test::TempHome home;
    E2eSession session(settingsOf(desktop));
    ZENTYR_REQUIRE_SESSION(session);
    // PreCalibrate, CalibrateOnly, the save, Validate, File > Quit.
    const HarnessRun run = runHarness(session, "calibrate", {}, kRunMs);
    expectWhole(run);
    ASSERT_TRUE(run.report);
    EXPECT_EQ(run.report->results.value("CalibrateOnly", -1), 1) << run.run.log.toStdString();
    EXPECT_EQ(run.report->results.value("Validate", -1), 1) << run.run.log.toStdString();
}

void measureOnTheAnalysisRig(const Desktop& desktop, const QString& analysis, bool keysOnly = false)
{
    SCOPED_TRACE(desktop.name);
    test::TempHome home;
    SimSettings settings = settingsOf(desktop);
    settings.timescale = kAnalysisTimescale;
    E2eSession session(settings);
    ZENTYR_REQUIRE_SESSION(session);
    const QString profile = test::writeProfile("desktop-accuracy.icc", {{"vcgt", test::vcgtTag(256, 2)}});
    const QString out = home.path() + "/" + analysis;
    QDir().mkpath(out);
    const RunResult run = runTestsOnRowZero(session.environment(), analysis, profile, out, kRunMs,
                                            keysOnly ? QStringList{"--keys-only", "1"} : QStringList{});
    ASSERT_FALSE(run.timedOut) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    const std::optional<RunReport> report = readRunReport(out + "/analysis.json");
    ASSERT_TRUE(expectCleanReport(report, run.log.toStdString()));
    EXPECT_FALSE(run.log.contains("measured no light")) << "no reading of the main window";
    EXPECT_FALSE(run.log.contains("did not show the test's patch")) << run.log.toStdString();
}

// Another program's window over the middle of the screen, over the sensor's disc: started and
// kept above until the run's end, then killed.
class CoverOverTheSensor {
public:
    CoverOverTheSensor(const E2eSession& session, QSize size)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", session.display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        m_process.setProcessEnvironment(environment);
        m_process.start(test::binPath("e2e_cover_window_helper"),
                        {QString::number(size.width()), QString::number(size.height())});
        while (m_process.waitForReadyRead(20000) && !m_process.readAllStandardOutput().contains("covering")) {
        }
    }
    ~CoverOverTheSensor()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool covering() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};

// The profiles saved, each with its size and time.
QStringList savedProfiles()
{
    QStringList saved;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc";
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.icc", "*.icm"}, QDir::Files))
        saved << QStringLiteral("%1 %2 %3")
                     .arg(file.fileName())
                     .arg(file.size())
                     .arg(file.lastModified().toMSecsSinceEpoch());
    return saved;
}

// Windows narrower than the old check's points about the middle, each within the sensor's disc,
// which takes it in with the patch: a check and a recalibration each stop at their first reading
// with the box that the patch was not shown where the sensor sits, in their own words, nothing
// read and nothing saved, and the display keeps its calibration's ramp.
void aWindowOverTheSensorStopsEveryRun(const Desktop& desktop)
{
    SCOPED_TRACE(desktop.name);
    test::TempHome home;
    E2eSession session(settingsOf(desktop));
    ZENTYR_REQUIRE_SESSION(session);
    const HarnessRun first = runAtLevel2(session, "wizard");
    expectWhole(first);
    const std::optional<Ramp16> calibrated = session.lut(0);
    ASSERT_TRUE(calibrated);
    const QStringList saved = savedProfiles();
    ASSERT_FALSE(saved.isEmpty());

    const struct {
        const char* name;
        QSize size;
    } windows[] = {
        {"a 20 x 20 window", {20, 20}},
        {"a 5 x 5 window", {5, 5}},
        {"a 7 px strip across", {200, 7}},
        {"a 7 px strip down", {7, 200}},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        const CoverOverTheSensor cover(session, window.size);
        ASSERT_TRUE(cover.covering());
        const struct {
            const char* scenario;
            const char* ramp;
        } runs[] = {{"checkcalcovered", "rampAfterCheck"}, {"recalibratecovered", "rampAfterStop"}};
        for (const auto& run : runs) {
            SCOPED_TRACE(run.scenario);
            const HarnessRun stopped = runAtLevel2(session, run.scenario);
            expectCleanRun(stopped);
            ASSERT_TRUE(stopped.report);
            const std::string log = stopped.run.log.toStdString();
            EXPECT_EQ(stopped.report->facts.value("patchNotShownBoxes").toStdString(), "1") << log;
            EXPECT_TRUE(stopped.run.log.contains(QStringLiteral("788"))) << "the box names its code\n" << log;
            EXPECT_EQ(stopped.report->calibrationReadings, 0) << "nothing read through the window";
            EXPECT_EQ(stopped.report->facts.value(run.ramp), rampText(*calibrated))
                << "the calibration's ramp handed back";
            EXPECT_EQ(savedProfiles(), saved) << "nothing saved";
        }
    }
}

TEST(DesktopRuns, UnderOpenboxAWindowOverTheSensorStopsACheckAndARecalibrationSayingSo)
{
    aWindowOverTheSensorStopsEveryRun(kOpenbox);
}
TEST(DesktopRuns, UnderMutterAWindowOverTheSensorStopsACheckAndARecalibrationSayingSo)
{
    aWindowOverTheSensorStopsEveryRun(kMutter);
}

TEST(DesktopRuns, UnderMutterACalibrationACheckAndARecalibrationRunWhole) { calibrateCheckAndRecalibrate(kMutter); }
TEST(DesktopRuns, AtAScaleOf2ACalibrationACheckAndARecalibrationRunWhole) { calibrateCheckAndRecalibrate(kScaled); }
TEST(DesktopRuns, UnderMutterTheValidationAfterASaveRunsWhole) { calibrateAndValidate(kMutter); }
TEST(DesktopRuns, AtAScaleOf2TheValidationAfterASaveRunsWhole) { calibrateAndValidate(kScaled); }
void measureColourAccuracy(const Desktop& desktop) { measureOnTheAnalysisRig(desktop, QStringLiteral("accuracy")); }

TEST(DesktopRuns, UnderMutterTheAnalysisAccuracyTestReadsOnlyItsPatches) { measureColourAccuracy(kMutter); }
TEST(DesktopRuns, AtAScaleOf2TheAnalysisAccuracyTestReadsOnlyItsPatches) { measureColourAccuracy(kScaled); }

// Each stopped at its first reading there, the window's own controls over the sensor's spot.
TEST(DesktopRuns, OnSmallScreensAFirstCalibrationRunsWhole)
{
    for (const Desktop& desktop : kSmallScreens) {
        SCOPED_TRACE(desktop.name);
        test::TempHome home;
        E2eSession session(settingsOf(desktop));
        ZENTYR_REQUIRE_SESSION(session);
        expectFirstCalibrationWhole(runAtLevel2(session, "wizard"));
    }
}

// Driven by the keys alone: Tab reaches every box and button the route presses, each in view.
TEST(DesktopRuns, OnSmallScreensTheAnalysisToneResponseTestRunsWholeFromTheKeyboard)
{
    for (const Desktop& desktop : kSmallScreens)
        measureOnTheAnalysisRig(desktop, QStringLiteral("tone"), true);
}

QRect rectFact(const QString& text)
{
    const QStringList v = text.split(',');
    return v.size() == 4 ? QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()) : QRect();
}

// A laptop undocked: with the analysis program's main window on the second output, that output
// is taken away; the window comes wholly onto the remaining screen, its menu, tests, Begin Tests
// and Quit in reach (it was left at 1794,120 with 126 of its 1280 px on the screen).
TEST(DesktopRuns, AnOutputTakenAwayBringsTheAnalysisMainWindowWhollyOntoTheRemainingScreen)
{
    for (const Desktop& desktop : {kOpenbox, kMutter}) {
        SCOPED_TRACE(desktop.name);
        test::TempHome home;
        SimSettings settings = settingsOf(desktop);
        settings.secondOutput = true;
        settings.secondMode = QStringLiteral("1920x1080");
        E2eSession session(settings);
        ZENTYR_REQUIRE_SESSION(session);
        const QString out = QDir::homePath() + QStringLiteral("/away");
        QDir().mkpath(out);
        const RunResult run = runChild(analysisHarness(),
                                       {"--scenario", "output-away", "--out", out, "--report", out + "/analysis.json",
                                        "--log", out + "/analysis.log"},
                                       session.environment() << "ZENTYR_E2E_ANALYSIS_OUT=" + out, kRunMs,
                                       out + "/analysis.log");
        EXPECT_EQ(run.exitCode, 0) << run.told();
        const std::optional<RunReport> report = readRunReport(out + "/analysis.json");
        ASSERT_TRUE(expectCleanReport(report, run.told()));
        const QRect before = rectFact(report->facts.value("beforeOutputAway"));
        const QRect after = rectFact(report->facts.value("afterOutputAway"));
        const QRect area = rectFact(report->facts.value("remainingArea"));
        EXPECT_GE(before.center().x(), 1920) << "not on the second output before: " << run.told();
        EXPECT_FALSE(area.isEmpty()) << run.told();
        EXPECT_TRUE(area.contains(after)) << "frame " << report->facts.value("afterOutputAway").toStdString()
                                          << " on " << report->facts.value("remainingArea").toStdString();
    }
}

}  // namespace
}  // namespace zentyr::e2e
