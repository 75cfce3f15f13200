// A first calibration through the wizard's real pages at user-interface level 2, on the
// simulated panel under Xorg with the dummy driver, driven with mouse and key events only: the
// pages entered in the route's order, the target the popups left, the preferences, the display
// record and the installed profile as the files hold them, the overview's coverage sentence and
// chart, the LUT after the overview's Quit; a second start in the same home and its soft-proof
// branch; a first calibration cancelled in its measurement window.
#include "tests/e2e/DrawnShare.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/SavedFiles.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"

#include "common/colour/GamutCoverage.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "zentyrcal/pages/CAL_ProfileOverview.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace zentyr::e2e {
namespace {

constexpr int kRunMs = 180000;
const QString kProfileName = QStringLiteral("E2E Display");

QString programFolder() { return QDir::homePath() + "/.config/Orvanta/ZentyrCal"; }
QString trayPreferences()
{
    return QDir::homePath() + "/.config/Orvanta/" + QString::fromLatin1(store::kTrayFolder) + "/Preferences.xml";
}
QString userProfiles() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc"; }

using WizardRun = HarnessRun;

// Every run starts at user-interface level 2, whatever the store's default.
WizardRun runWizard(const E2eSession& session, const QString& scenario, const QStringList& more = {})
{
    return runHarness(session, scenario, more, kRunMs, {{QStringLiteral("programMode"), QStringLiteral("2")}});
}

void expectCleanWizardRun(const WizardRun& run)
{
    expectCleanRun(run);
    // Every page number the program shows is a real page now.
    if (run.report) {
        EXPECT_EQ(run.report->facts.value("stubPages"), "") << "stand-in pages on the route";
    }
}

QStringList measurementFiles()
{
    QStringList found;
    const QStringList names{"ZentyrReadingsLog.csv", "UncorrectedData.csv"};
    QDirIterator it(QDir::homePath(), names, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found << QDir(test::binPath("")).entryList(names, QDir::Files);
    return found;
}

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};

colour::XYZColor toXyz(const Xyz& v) { return {v[0], v[1], v[2]}; }

// The overview's first sentence and its chart, from the primaries the profile's QV02 holds.
void expectOverviewOf(const QString& profilePath, const QMap<QString, QString>& facts)
{
    const UncorrectedInProfile in = uncorrectedInProfile(profilePath);
    ASSERT_EQ(in.qv02.size(), 4) << "QV02 R, G, B, W";
    const colour::XYZColor red = toXyz(in.qv02.value("R")), green = toXyz(in.qv02.value("G")),
                           blue = toXyz(in.qv02.value("B"));
    const int64_t percent = colour::PercentOfColorspace_xy(colour::kSRGB, red, green, blue);
    EXPECT_EQ(facts.value("coverageVisible"), "true");
    EXPECT_EQ(facts.value("coverageText"), QString("%1% of sRGB").arg(percent));

    const QImage chart(facts.value("chartPicture"));
    ASSERT_FALSE(chart.isNull()) << facts.value("chartPicture").toStdString();
    using Page = pages::CAL_ProfileOverview;
    const colour::XYZColor corners[3] = {Page::ScaleXY(Page::XYZToxy(red)), Page::ScaleXY(Page::XYZToxy(green)),
                                         Page::ScaleXY(Page::XYZToxy(blue))};
    const int ends[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& end : ends) {
        const double x = (corners[end[0]].X + corners[end[1]].X) / 2, y = (corners[end[0]].Y + corners[end[1]].Y) / 2;
        EXPECT_EQ(chart.pixel(int(x), int(y)) & 0xFFFFFF, 0xFF0000u)
            << "the red triangle at the midpoint of side " << end[0] << "-" << end[1] << " (" << x << ", " << y << ")";
    }
}

TEST(WizardRuns, AFirstCalibrationThroughTheRealPagesEndsWithTheInstalledProfileAndItsOverview)
{
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const WizardRun first = runWizard(session, "wizard");
    expectCleanWizardRun(first);
    if (!first.report)
        return;
    const RunReport& r = *first.report;
    // 51 skipped (the database knows the display); the room-light pages of the LCD defaults.
    EXPECT_EQ(r.pages, (QList<int>{54, 12, 25, 15, 21, 34, 18, 1, 2, 0, 23})) << first.run.log.toStdString();
    EXPECT_GT(r.calibrationReadings, 20);
    expectMutexReleased();

    // Each popup's first row reached the display object; its second choice replaced it, as
    // page 1 found the target.
    EXPECT_EQ(r.facts.value("other:m_ListGamma"), "2.4");
    EXPECT_EQ(r.facts.value("other:m_ListWhitePoint"), "5000");
    EXPECT_EQ(r.facts.value("other:m_ListLuminance"), "100");
    EXPECT_EQ(r.facts.value("page1Gamma"), "2.2");
    EXPECT_EQ(r.facts.value("page1Kelvin"), "6500");
    EXPECT_EQ(r.facts.value("page1Luminance"), "120");
    EXPECT_EQ(r.facts.value("page1LuminanceMode"), "1") << "measured";

    EXPECT_EQ(xmlValues(programFolder() + "/Preferences.xml").value("followSteps"), "True");
    EXPECT_EQ(xmlValues(QDir::homePath() + "/tray-after-week.xml").value("RecalDays"), "7");
    EXPECT_EQ(xmlValues(QDir::homePath() + "/tray-after-month.xml").value("RecalDays"), "30");
    EXPECT_EQ(xmlValues(trayPreferences()).value("RecalDays"), "30");

    const QMap<QString, QString> record = displayRecordValues(programFolder() + "/DisplayInformation");
    EXPECT_EQ(record.value("CalibrationMode"), "FullCAL");
    EXPECT_EQ(record.value("HasBacklight"), "1");
    EXPECT_EQ(record.value("NewMonitorList"), "0");
    EXPECT_EQ(record.value("FirstCal"), "0");
    EXPECT_FALSE(record.value("LastCalibrated").isEmpty());
    EXPECT_EQ(record.value("LastCheckCAL"), record.value("LastCalibrated"));
    EXPECT_EQ(record.value("LastFullCAL"), record.value("LastCalibrated"));

    const QString profile = userProfiles() + "/" + kProfileName + ".icc";
    EXPECT_EQ(r.profilePath, profile);
    ASSERT_TRUE(QFile::exists(profile));
    EXPECT_EQ(r.facts.value("currentProfile"), profile) << "the display's current profile";
    const std::unique_ptr<void, ProfileCloser> opened(
        cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r"));
    ASSERT_TRUE(opened) << "lcms2 opens it";
    EXPECT_TRUE(cmsIsTag(opened.get(), cmsSigVcgtTag));
    EXPECT_LE(lutFromVcgt(session, profile), 1.0) << "16-bit steps between the LUT after the quit and the vcgt";
    // Leaving the before/after page ("View Calibration") leaves the installed table itself.
    const QStringList viewed = r.facts.value("rampAfterViewCalibration").split(',', Qt::SkipEmptyParts);
    const std::vector<uint16_t> vcgt = test::lcmsVcgtSteps(profile);
    ASSERT_EQ(size_t(viewed.size()), vcgt.size());
    int off = 0, worst = 0;
    for (size_t i = 0; i < vcgt.size(); ++i) {
        const int step = std::abs(viewed[int(i)].toInt() - int(vcgt[i]));
        off += step != 0;
        worst = std::max(worst, step);
    }
    EXPECT_EQ(off, 0) << "of the ramp's entries differ from the vcgt, by up to " << worst << " 16-bit steps";
    // The brightness was turned on the monitor's own controls (the panel starts at 180 cd/m²):
    // the white the installed profile leaves is the target's.
    EXPECT_NEAR(r.facts.value("whiteThroughLut").toDouble(), 120.0, 0.02 * 120.0)
        << "brightness " << r.facts.value("brightnessAtSave").toStdString();
    EXPECT_LT(r.facts.value("brightnessAtSave").toInt(), 100);

    EXPECT_EQ(r.facts.value("overviewNext"), "Quit");
    expectOverviewOf(profile, r.facts);
    EXPECT_TRUE(measurementFiles().isEmpty()) << measurementFiles().join(' ').toStdString();

    // A second start in the same home: the display is identified now.
    const QString chosen = QDir::homePath() + "/E2E Proof Sample.icc";
    ASSERT_TRUE(QFile::copy(test::testDataPath("panel-reference.icc"), chosen));
    const WizardRun again = runWizard(session, "softproof", {"--profile", chosen});
    expectCleanWizardRun(again);
    if (!again.report)
        return;
    const QMap<QString, QString>& facts = again.report->facts;
    EXPECT_EQ(facts.value("calibrateSelected"), "true");
    EXPECT_EQ(facts.value("introductionBoxes"), "0") << "the plain items";
    EXPECT_EQ(again.report->pages, (QList<int>{54, 12, 4, 12, 54, 55, 54})) << again.run.log.toStdString();
    EXPECT_EQ(facts.value("softProofNext"), "SoftProof");
    EXPECT_NE(facts.value("softProofNextAfter"), "SoftProof");
    EXPECT_EQ(facts.value("previewShown"), "true");
    EXPECT_EQ(facts.value("previewTitle"), "SoftProof");
    EXPECT_EQ(facts.value("previewRows"), "25") << "the built-in images";
    EXPECT_TRUE(again.run.log.contains("installed: click")) << again.run.log.toStdString();
    EXPECT_TRUE(again.run.log.contains("sample profiles: click")) << again.run.log.toStdString();
    EXPECT_EQ(xmlValues(programFolder() + "/Preferences.xml").value("SoftproofAtStartup"), "True");
    EXPECT_TRUE(QFile::exists(userProfiles() + "/E2E Proof Sample.icc"));
    expectMutexReleased();
    EXPECT_TRUE(measurementFiles().isEmpty()) << measurementFiles().join(' ').toStdString();
}

// What a calibration aimed at and what it left, for the messages.
std::string calibrationFacts(const RunReport& report)
{
    const QMap<QString, QString>& f = report.facts;
    return QString("target on page 1: gamma %1, %2 K, %3 cd/m2 (mode %4), its 5-20 % levels %5 of the power curve; "
                   "5-20 % steps through the LUT %6 of target; mean dE00 %7; white %8")
        .arg(f.value("page1Gamma"), f.value("page1Kelvin"), f.value("page1Luminance"), f.value("page1LuminanceMode"),
             f.value("page1TargetShadows"), f.value("shadowSteps"), f.value("meanDeltaE"), f.value("whiteThroughLut"))
        .toStdString();
}

// A fact of four numbers: the 5-20 % levels of a target curve or of the ramp through the LUT.
std::vector<double> fourSteps(const RunReport& report, const char* fact)
{
    std::vector<double> steps;
    for (const QString& step : report.facts.value(fact).split(',', Qt::SkipEmptyParts))
        steps.push_back(step.toDouble());
    return steps;
}

// A user's second calibration (the program started again, its pages kept as they come) and a
// one-click calibration handed over by the tray aim at the target the first calibration's
// profile holds: on the same panel they leave the first calibration's LUT and its shadows.
TEST(WizardRuns, ARecalibrationAndAOneClickCalibrationLeaveTheFirstCalibrationsTable)
{
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const WizardRun first = runWizard(session, "wizard");
    expectCleanWizardRun(first);
    ASSERT_TRUE(first.report);
    const QString profile = userProfiles() + "/" + kProfileName + ".icc";
    const std::vector<uint16_t> firstTable = test::lcmsVcgtSteps(profile);
    const std::vector<double> firstSteps = fourSteps(*first.report, "shadowSteps");
    ASSERT_EQ(firstSteps.size(), 4u) << first.run.log.toStdString();

    const WizardRun again = runWizard(session, "recalibrate");
    expectCleanWizardRun(again);
    ASSERT_TRUE(again.report);
    EXPECT_EQ(again.report->pages.mid(0, 7), (QList<int>{54, 12, 4, 47, 34, 18, 1})) << again.run.log.toStdString();
    EXPECT_EQ(again.report->facts.value("page1Gamma"), "2.2");

    // The tray's one-click hand-off, as its "Calibrate <display>..." item writes it.
    const QString name = displayRecordValues(programFolder() + "/DisplayInformation").value("DisplayNameUser");
    ASSERT_FALSE(name.isEmpty());
    const QString trayFolder = QFileInfo(trayPreferences()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(trayFolder));
    QFile handOff(trayFolder + "/oneclickcalibration.txt");
    ASSERT_TRUE(handOff.open(QIODevice::WriteOnly));
    handOff.write(("1\n" + name + "\nTrue\n").toUtf8());
    handOff.close();
    const std::vector<uint16_t> againTable = test::lcmsVcgtSteps(profile);
    const WizardRun oneClick = runWizard(session, "oneclick");
    expectCleanWizardRun(oneClick);
    ASSERT_TRUE(oneClick.report);
    EXPECT_FALSE(handOff.exists()) << "the hand-off read";
    EXPECT_EQ(oneClick.report->pages.value(0), 1) << oneClick.run.log.toStdString();

    // Each aims at the power curve of its gamma; the same readings give the same table (the
    // library's own test). Here the readings differ by the sensor's noise: the recalibration
    // leaves the first table within one step; the one-click run, which takes its readings in
    // another number and order (no brightness turn, no room light first), within two.
    const struct {
        const char* name;
        const WizardRun& run;
        std::vector<uint16_t> table;
        int steps;        ///< 16-bit steps from the first calibration's vcgt
        double shadows;   ///< 5-20 % steps over target, from the first calibration's
    } runs[] = {{"the first calibration", first, firstTable, 0, 0.0},
                {"the recalibration", again, againTable, 257, 0.02},
                {"the one-click calibration", oneClick, test::lcmsVcgtSteps(profile), 2 * 257, 0.03}};
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.name) + ": " + calibrationFacts(*run.run.report) +
                     "; the first: " + calibrationFacts(*first.report));
        const std::vector<double> target = fourSteps(*run.run.report, "page1TargetShadows");
        ASSERT_EQ(target.size(), 4u) << run.run.run.log.toStdString();
        for (size_t s = 0; s < target.size(); ++s)
            EXPECT_NEAR(target[s], 1.0, 0.02) << "the target at " << 5 * (s + 1) << " % over the power curve";
        EXPECT_LE(worstStep(run.table, firstTable), run.steps) << "16-bit steps from the first calibration's vcgt";
        const std::vector<double> steps = fourSteps(*run.run.report, "shadowSteps");
        ASSERT_EQ(steps.size(), 4u) << run.run.run.log.toStdString();
        for (size_t s = 0; s < steps.size(); ++s)
            EXPECT_NEAR(steps[s], firstSteps[s], run.shadows) << "the " << 5 * (s + 1) << " % step over its target";
    }
}

TEST(WizardRuns, ACalibrationCancelledAtItsFirstReadingEndsOnPlaceTheSensorWithNoProfile)
{
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const WizardRun cancelled = runWizard(session, "wizardcancel");
    expectCleanWizardRun(cancelled);
    if (!cancelled.report)
        return;
    const RunReport& r = *cancelled.report;
    EXPECT_EQ(r.pages.mid(0, 8), (QList<int>{54, 12, 25, 15, 21, 34, 18, 1})) << cancelled.run.log.toStdString();
    EXPECT_EQ(r.facts.value("pageAfterCancel"), "1") << cancelled.run.log.toStdString();
    EXPECT_EQ(r.facts.value("mainWindowBack"), "true");
    EXPECT_LE(r.calibrationReadings, 3) << "cancelled at its first reading";
    EXPECT_TRUE(QDir(userProfiles()).entryList({"*.icc", "*.icm"}, QDir::Files).isEmpty());
    EXPECT_EQ(displayRecordValues(programFolder() + "/DisplayInformation").value("FirstCal"), "1");
    expectMutexReleased();
    EXPECT_TRUE(measurementFiles().isEmpty()) << measurementFiles().join(' ').toStdString();
}

TEST(WizardRuns, UnderAWindowManagerThePagesDrawTheirPicturesAndACancelledRunRestoresTheLut)
{
    SimSettings settings;
    settings.windowManager = true;
    E2eSession session(settings);
    ZENTYR_REQUIRE_SESSION(session);
    // Kept in the build tree for a look after the run.
    const QString shots = test::keptRunFolder("wizard-pictures");
    ASSERT_TRUE(QFileInfo(shots).isDir());
    const WizardRun run = runWizard(session, "wizardpictures", {"--shots", shots});
    expectCleanWizardRun(run);
    if (!run.report)
        return;
    const RunReport& r = *run.report;
    EXPECT_EQ(r.pages.mid(0, 8), (QList<int>{54, 12, 25, 15, 21, 34, 18, 1})) << run.run.log.toStdString();

    const struct {
        int page;
        const char* control;
    } pictures[] = {
        {54, "CalibrateMonitorIcon"}, {54, "SoftProofIcon"}, {12, "WarmupPict"},     {12, "LightingPict"},
        {12, "DisplayCtlsPict"},      {12, "PluginPict"},    {25, "LCDIcon"},        {25, "LaptopIcon"},
        {25, "ProjectorIcon"},        {15, "ControlsIcon"},  {21, "MonitorIcon"},    {34, "Canvas1"},
        {34, "Canvas3"},              {18, "Canvas2"},       {1, "PlaceZentyrCanvas"},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(QStringLiteral("page %1, %2").arg(picture.page).arg(picture.control).toStdString());
        const QImage shot(r.facts.value(QStringLiteral("shot:page-%1").arg(picture.page)));
        ASSERT_FALSE(shot.isNull());
        const QStringList where =
            r.facts.value(QStringLiteral("picture:%1:%2").arg(picture.page).arg(picture.control)).split(',');
        ASSERT_EQ(where.size(), 4) << "shown";
        const QRect control(where[0].toInt(), where[1].toInt(), where[2].toInt(), where[3].toInt());
        EXPECT_GT(drawnShare(shot, control), 0.02) << "the picture is drawn";
    }

    // Cancel at the brightness step: back on Place the Sensor, the LUT as before the run.
    EXPECT_EQ(r.facts.value("pageAfterCancel"), "1") << run.run.log.toStdString();
    EXPECT_GT(largestRampStep(r.facts.value("rampAtBrightness"), r.facts.value("rampOnPage1")), 1000)
        << "the measurement's own ramp while the brightness is turned";
    EXPECT_LE(largestRampStep(r.facts.value("rampAfterCancel"), r.facts.value("rampOnPage1")), 300);
    EXPECT_TRUE(QDir(userProfiles()).entryList({"*.icc", "*.icm"}, QDir::Files).isEmpty());
    expectMutexReleased();
}

// Alt+F4 on the calibration window while it shows its patches ends the run as Cancel does: back
// on Place the Sensor with the main window mapped again, no profile, and the program's own quit.
TEST(WizardRuns, UnderAWindowManagerClosingTheRunsWindowEndsTheRunAsCancelDoes)
{
    if (!test::onPath("xdotool"))
        ZENTYR_MISSING_TOOL(test::rig::xdotool, "to press Alt+F4 with");
    SimSettings settings;
    settings.windowManager = true;
    E2eSession session(settings);
    ZENTYR_REQUIRE_SESSION(session);
    const QString shots = test::keptRunFolder("window-close");
    ASSERT_TRUE(QFileInfo(shots).isDir());
    const WizardRun run = runWizard(session, "wizardclose", {"--shots", shots});
    expectCleanWizardRun(run);
    if (!run.report)
        return;
    const RunReport& r = *run.report;
    EXPECT_EQ(r.pages.mid(0, 8), (QList<int>{54, 12, 25, 15, 21, 34, 18, 1})) << run.run.log.toStdString();
    EXPECT_TRUE(run.run.log.contains("Alt+F4")) << run.run.log.toStdString();
    EXPECT_EQ(r.facts.value("mainWindowViewableAtClose"), "false") << "hidden while the patches are up";
    EXPECT_EQ(r.facts.value("pageAfterClose"), "1") << run.run.log.toStdString();
    EXPECT_EQ(r.facts.value("mainWindowViewable"), "true") << run.run.log.toStdString();
    EXPECT_EQ(r.facts.value("calibrationWindowShown"), "false");
    EXPECT_TRUE(run.run.log.contains("brightness prompt again: click")) << "the stay notice, answered";
    EXPECT_TRUE(QDir(userProfiles()).entryList({"*.icc", "*.icm"}, QDir::Files).isEmpty());
    expectMutexReleased();
}

// A wizard run under openbox, whose process the scenario stops (SIGSTOP) as page 1 starts
// measuring, as a compositor busy under load holds a new window back; `expect` reads its report.
void runStoppingTheWindowManager(const QString& scenario,
                                 const std::function<void(const RunReport&, const QString& log)>& expect)
{
    SimSettings settings;
    settings.windowManager = true;
    E2eSession session(settings);
    ZENTYR_REQUIRE_SESSION(session);
    const WizardRun run =
        runWizard(session, scenario, {"--window-manager-pid", QString::number(session.windowManagerPid())});
    expectCleanWizardRun(run);
    if (run.report)
        expect(*run.report, run.run.log);
    expectMutexReleased();
}

// Stopped for 3 s, the run waits for its patch and goes on to its brightness step, with no
// lens-cap box.
TEST(WizardRuns, AWindowManagerThatHoldsThePatchBackFor3sDelaysTheReadings)
{
    runStoppingTheWindowManager("wizardpausedwm", [](const RunReport& r, const QString& log) {
        EXPECT_EQ(r.facts.value("brightnessStepReached").toStdString(), "true") << log.toStdString();
        EXPECT_GT(r.calibrationReadings, 2) << "past the white and black readings and their check";
        EXPECT_EQ(r.facts.value("pageAfterCancel").toStdString(), "1");
    });
}

// Stopped for good, the run ends saying the patch never came, with nothing read and no profile.
TEST(WizardRuns, APatchTheWindowManagerNeverShowsEndsTheRunSayingSo)
{
    runStoppingTheWindowManager("wizardstoppedwm", [](const RunReport& r, const QString& log) {
        EXPECT_EQ(r.facts.value("patchNotShownBoxes").toStdString(), "1") << log.toStdString();
        EXPECT_EQ(r.calibrationReadings, 0) << "nothing read off a screen without the patch";
        EXPECT_EQ(r.facts.value("pageAfterStop").toStdString(), "1");
    });
    EXPECT_TRUE(QDir(userProfiles()).entryList({"*.icc", "*.icm"}, QDir::Files).isEmpty());
}

}  // namespace
}  // namespace zentyr::e2e
