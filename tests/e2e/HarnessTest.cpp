// The end-to-end harness's own pieces: the session a run stands on (Xorg's output, its first
// ramp, the settings and the preset servers a run gets, the time-out), the dialog answers on
// the real dialog windows, the watchdog.
#include "common/store/prefs/Preferences.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/ui/QtDialogService.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/harness/DialogAnswerer.h"
#include "tests/e2e/harness/PageDriver.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/e2e/harness/Watchdog.h"
#include "tests/support/TempHome.h"
#include "tests/common/ui/DialogFixture.h"
#include "zentyrcal/app/AppIdentity.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include <mutex>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

TEST(E2eSession, DummyOutputIsThePrimary1920x1080WithTheServersStartingRamp)
{
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const RunResult xrandr = session.run("xrandr", {}, 10000);
    // xrandr writes an output's mode followed by its position, so this one string checks name,
    // primary flag, size and origin together.
    ASSERT_EQ(xrandr.exitCode, 0) << xrandr.output.toStdString();
    EXPECT_TRUE(xrandr.output.contains("DUMMY0 connected primary 1920x1080+0+0")) << xrandr.output.toStdString();

    // Every LUT check compares with this ramp, never only with the identity: the dummy
    // starts at i * 256, whose white is 0.996.
    const auto ramp = session.lut();
    // Stops the test before the optional is dereferenced; the size check does the same for the
    // indexing below.
    ASSERT_TRUE(ramp);
    ASSERT_EQ(ramp->size(), 256);
    // Visits 0, 51, 102, 153, 204 and 255, so both ends are covered. The last expects 255 * 256 =
    // 65280 of 65535.
    for (int i = 0; i < 256; i += 51) {
        EXPECT_EQ(ramp->red[i], i * 256);
        EXPECT_EQ(ramp->green[i], i * 256);
        EXPECT_EQ(ramp->blue[i], i * 256);
    }
    EXPECT_TRUE(session.rootProfile().isEmpty());
}

TEST(E2eSession, RunsGetTheSimulationSettingsAndAreKilledAtTheirTimeOut)
{
    // Seed and timescale differ from the defaults 7 and 10, so finding them in the child shows
    // that the settings were passed on.
    E2eSession session({.seed = 3, .timescale = 12.5, .faults = "ZentyrC:unplug@0xC1+400"});
    ZENTYR_REQUIRE_SESSION(session);
    // A child inherits this process's environment, so the value would reach it if runChild did not
    // remove it. It is unset right after the run to keep it from the rest of the test process.
    qputenv("ZENTYR_SIM_SENSOR", "off");
    const RunResult env = session.run("env", {}, 10000);
    qunsetenv("ZENTYR_SIM_SENSOR");
    ASSERT_EQ(env.exitCode, 0);
    // env prints one NAME=value per line, and whole lines are compared: ZENTYR_SIM_SEED=31 would
    // not pass for ZENTYR_SIM_SEED=3.
    const QStringList lines = QString::fromUtf8(env.output).split('\n');
    for (const QString& entry :
         QStringList{"ZENTYR_SIMULATE=1", "ZENTYR_SIM_SEED=3", "ZENTYR_SIM_TIMESCALE=12.5",
                     "ZENTYR_SIM_FAULTS=ZentyrC:unplug@0xC1+400", "QT_QPA_PLATFORM=xcb",
                     "ZENTYR_SIM_PANEL=" + test::testDataPath("panel-reference.icc"), "DISPLAY=" + session.display()})
        EXPECT_TRUE(lines.contains(entry)) << entry.toStdString();
    // The rest of the address belongs to the particular bus, so the check stops at its unix:
    // start.
    EXPECT_TRUE(lines.filter(QRegularExpression("^DBUS_SESSION_BUS_ADDRESS=unix:")).size() == 1);
    EXPECT_TRUE(lines.filter(QRegularExpression("^ZENTYR_SIM_SENSOR=")).isEmpty()) << "the sensor at the centre";

    // The default settings have no faults, and the name itself must be absent from the child, not
    // merely empty.
    E2eSession plain;
    const RunResult noFaults = plain.run("env", {}, 10000);
    EXPECT_FALSE(noFaults.output.contains("ZENTYR_SIM_FAULTS"));

    QTemporaryDir dir;
    QFile log(dir.filePath("run.log"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("stage: calibrate\n");
    log.close();
    // sleep writes no log. The file made above stands in for one a program had begun, and shows
    // that runChild reads it after a kill as well.
    const RunResult hung = session.run("sleep", {"30"}, 300, log.fileName());
    EXPECT_TRUE(hung.timedOut);
    EXPECT_EQ(hung.exitCode, -1);
    // Leaves ample room for the 300 ms limit and the kill, yet stays far below the 30 s that sleep
    // would take.
    EXPECT_LT(hung.wallMs, 5000);
    EXPECT_EQ(hung.log, "stage: calibrate\n") << "a killed run keeps its log";
}

TEST(E2eSession, PaintedRampIsReadThroughTheLoadedLutAsTheServerShowsIt)
{
    E2eSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const RunResult check = session.run(test::binPath("e2e_painted_ramp_check"), {}, 60000);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    // The count guards against a check that exits with 0 after fewer steps than the ramp has.
    EXPECT_EQ(check.output.count("ok  step"), test::kGrayRampSteps) << check.output.toStdString();
}

TEST(E2eSession, PresetServersAreTheOnlySettingsAndAllLocal)
{
    // Static and needing no session: it writes to the preferences of the current home.
    E2eSession::presetServers();
    store::Preferences preferences(QString::fromLatin1(store::kCompanyFolder),
                                   QString::fromLatin1(app::kApplicationName),
                                   QString::fromLatin1(store::kPreferencesFileName));
    // The keys are spelled out instead of taken from the constants presetServers uses, so a
    // changed constant fails here.
    for (const char* key : {"SoftwareUpdateServer", "ReportServer", "MonitorDatabaseServer"})
        EXPECT_EQ(preferences.GetValue(key), "https://127.0.0.1:9") << key;
    QFile file(preferences.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Counted in the raw file, so a fourth setting holding the address would show even under a key
    // this test does not know.
    EXPECT_EQ(file.readAll().count("https://127.0.0.1:9"), 3);
    EXPECT_TRUE(preferences.GetValue("programMode").isEmpty()) << "none of the program's defaults";

    E2eSession::presetServers({{"programMode", "2"}});
    // A second object, because the first was made before this write.
    store::Preferences again(QString::fromLatin1(store::kCompanyFolder), QString::fromLatin1(app::kApplicationName),
                             QString::fromLatin1(store::kPreferencesFileName));
    EXPECT_EQ(again.GetValue("programMode"), "2") << "a further key given";
    EXPECT_EQ(again.GetValue("ReportServer"), "https://127.0.0.1:9");
}

// Connects an answerer to a real dialog service as its observer. log is declared before answerer,
// which is built from it, and world before service for the same reason. The constructor's body
// runs once all members exist, so it may ask the answerer for its observer although that is
// declared last.
class DialogAnswers : public testing::Test {
protected:
    DialogAnswers() : service(world.context) { service.setObserver(answerer.observer()); }

    test::DialogWorld world;
    ui::QtDialogService service;
    RunLog log;
    DialogAnswerer answerer{log};
};

TEST_F(DialogAnswers, ExpectedDialogsAreAnsweredOnTheRealWindowAndLogged)
{
    // Answers are registered before the dialogs open, since confirm and alert come back with the
    // reply and leave the test no chance to act in between.
    answerer.expect({.name = "go on", .textContains = "Go on?", .button = "Cancel"});
    // One entry serves both alerts because of repeats, which is why its name appears twice in
    // answered().
    answerer.expect({.name = "reading", .textContains = "Reading failed", .key = Qt::Key_Return, .repeats = true});
    EXPECT_EQ(service.confirm({.message = "Go on?", .cancelCaption = "Cancel", .okCaption = "OK"}).code,
              ui::ConfirmAnswer::kCancel);
    EXPECT_FALSE(service.alert({.message = "Reading failed (1)"}).cancelled);
    EXPECT_FALSE(service.alert({.message = "Reading failed (2)", .showCancel = true}).cancelled)
        << "Return presses the alert's OK";
    EXPECT_EQ(answerer.answered(), QStringList({"go on", "reading", "reading"}));
    EXPECT_TRUE(answerer.unexpected().isEmpty()) << answerer.unexpected().join('\n').toStdString();
    const QString written = log.lines().join('\n');
    EXPECT_TRUE(written.contains("dialog (confirmation): ") && written.contains("Go on?")) << written.toStdString();
    EXPECT_TRUE(written.contains("click \"Cancel\"")) << written.toStdString();
}

TEST_F(DialogAnswers, AnAnswerTypesItsTextIntoTheFocusedFieldBeforeItsClick)
{
    answerer.expect({.name = "name", .textContains = "Name it", .button = "OK", .type = "E2E Display"});
    // The default text makes the replacement visible: typing that merely added to the field would
    // leave "Untitled" in the reply.
    const ui::TextPromptAnswer answer = service.textPrompt({.prompt = "Name it", .defaultText = "Untitled"});
    EXPECT_FALSE(answer.cancelled);
    EXPECT_EQ(answer.reply, "E2E Display") << "typed over what the field held";
    EXPECT_TRUE(log.lines().join('\n').contains("name: type \"E2E Display\""));
}

// The user at the pages, on plain widgets: a popup's row chosen by its value with real clicks
// (a recommended row carries its mark after the value), a missing row failing with the rows
// there are, a field typed over.
TEST_F(DialogAnswers, PageDriverChoosesPopupRowsByTheirValueAndTypesOverAField)
{
    QStringList failures;
    // Failures arrive through the callback, gathered here so that an expected one can be examined
    // without failing the test.
    PageDriver pages(log, answerer, [&](const QString& why) { failures << why; });
    QWidget window;
    window.resize(400, 200);
    QComboBox popup(&window);
    popup.setObjectName("m_ListLuminance");
    // The order sets a trap for 120: matching by prefix would stop at 1200 in row 1, and matching
    // the whole text would find nothing, as row 2 carries its mark. The right answer is index 2.
    popup.addItems({"100", "1200", "120 (Recommended)", "Native"});
    popup.setGeometry(10, 10, 200, 24);
    QLineEdit field(&window);
    field.setGeometry(10, 60, 200, 24);
    field.setText("Untitled");
    window.show();
    // Real clicks need the window on the screen, so nothing is chosen before it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_TRUE(pages.choose(&popup, "120"));
    EXPECT_EQ(popup.currentIndex(), 2);
    // Goes back up from row 2 to row 0, so the choice cannot depend on rows lying below the
    // current one.
    EXPECT_TRUE(pages.choose(&popup, "100"));
    EXPECT_EQ(popup.currentIndex(), 0);
    EXPECT_FALSE(pages.choose(&popup, "140"));
    // Exactly one failure also shows that the two successful choices reported none, and the
    // selection must stay where it was.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("100 | 1200 | 120 (Recommended) | Native")) << failures[0].toStdString();
    EXPECT_EQ(popup.currentIndex(), 0);

    EXPECT_TRUE(pages.type(&field, "E2E Display"));
    EXPECT_EQ(field.text(), "E2E Display");
}

TEST_F(DialogAnswers, AnUnexpectedDialogIsKeptWithItsTextAndClosedWithoutAButton)
{
    // One entry covers both ways to fail: the first dialog's text does not match it, while the
    // second matches but has no such button.
    answerer.expect({.name = "go on", .textContains = "Go on?", .button = "Never there"});
    EXPECT_EQ(service.confirm({.message = "Overwrite the profile?", .cancelCaption = "Cancel", .okCaption = "OK"}).code,
              ui::ConfirmAnswer::kClosed);
    EXPECT_EQ(service.error({.message = "Go on?", .code = 3, .showHelp = false}), ui::ErrorAnswer::Closed)
        << "an answer whose button is missing closes the dialog";
    ASSERT_EQ(answerer.unexpected().size(), 2);
    EXPECT_TRUE(answerer.unexpected()[0].contains("Overwrite the profile?"));
    EXPECT_TRUE(answerer.unexpected()[1].startsWith("no button \"Never there\" on: "))
        << answerer.unexpected()[1].toStdString();
    EXPECT_TRUE(log.lines().join('\n').contains("unexpected: closed without a button"));
}

TEST(GrayRampScore, TheTargetScoresZeroAndEachStepAtTheLevelItWasMeasuredAt)
{
    // White of 120 cd/m², gamma 2.2 and a native black of 0.2992 cd/m².
    const test::ScoreTarget target{120.0, 2.2, 0.2992};
    // Turns a luminance into XYZ at the D65 chromaticity by X = x / y * Y and Z = (1 - x - y) / y
    // * Y. For Y = 120 that is about 114.1, 120 and 130.7.
    const auto d65 = [](double Y) { return test::RampXyz{0.3127 / 0.3290 * Y, Y, (1 - 0.3127 - 0.3290) / 0.3290 * Y}; };
    EXPECT_NEAR(test::targetLuminance(target, 0.5) / 120.0, std::pow(0.5, 2.2), 1e-12);
    // At half level the target is 120 * 0.5^2.2 = 26.12. With the black taken off both, 25.82 /
    // 119.70 = 0.2157, which is 0.5 to the power 2.213.
    EXPECT_NEAR(test::targetExponent(target), 2.213, 0.001);
    std::vector<test::RampXyz> nominal, painted;
    std::vector<double> paintedLevels;
    // Builds two perfect ramps: one at the nominal levels, the other at the levels 8-bit painting
    // can reach.
    for (int s = 0; s < test::kGrayRampSteps; ++s) {
        nominal.push_back(d65(test::targetLuminance(target, test::grayRampLevel(s))));
        paintedLevels.push_back(test::paintedGrayLevel(s));
        painted.push_back(d65(test::targetLuminance(target, paintedLevels.back())));
    }
    // 5 % of 255 is 12.75, which no 8-bit value holds; the painted step is 13, or 0.05098.
    EXPECT_EQ(test::paintedGrayLevel(1), 13 / 255.0);
    const test::GrayRampScore exact = test::scoreGrayRamp(target, nominal);
    EXPECT_LT(exact.maxDeltaE, 1e-9);
    EXPECT_NEAR(exact.whiteLuminance, 120.0, 1e-9);
    // The same readings score zero when their own levels are given and miss when judged at the
    // nominal ones, so callers with painted steps have to pass the levels.
    EXPECT_LT(test::scoreGrayRamp(target, painted, paintedLevels).maxDeltaE, 1e-9);
    EXPECT_GT(test::scoreGrayRamp(target, painted).maxDeltaE, 0.01) << "13/255 is not 5 %";

    // The native white (180 cd/m²) off D65: its luminance counts in the white's figure, not in
    // the chromaticity one.
    nominal.back() = {0.3050 / 0.3240 * 180.0, 180.0, (1 - 0.3050 - 0.3240) / 0.3240 * 180.0};
    const test::GrayRampScore native = test::scoreGrayRamp(target, nominal);
    EXPECT_GT(native.whiteDeltaE, 9.0);
    EXPECT_GT(native.whiteChromaDeltaE, 1.0);
    EXPECT_LT(native.whiteChromaDeltaE, native.whiteDeltaE);
    // The other steps still lie on the target, so the largest error above 10 % has to be the
    // white's own.
    EXPECT_EQ(native.maxDeltaEAbove10, native.whiteDeltaE);
    // A ramp one reading short gives no step scores at all, not a partial result.
    EXPECT_TRUE(test::scoreGrayRamp(target, {nominal.begin(), nominal.end() - 1}).stepDeltaE.empty());
}

TEST(Watchdog, FiresOnceForTheStageThatOutlastsItsLimit)
{
    QSemaphore fired;
    QStringList stages;
    std::mutex mutex;
    // The test thread blocks in tryAcquire without turning an event loop, so this runs on another
    // thread and the list needs the mutex. The release follows the append, so the waiting test
    // finds the stage already listed.
    Watchdog watchdog([&](const QString& stage) {
        std::lock_guard lock(mutex);
        stages << stage;
        fired.release();
    });
    watchdog.arm("pre-calibration", 10s);
    watchdog.arm("calibration", 50ms);  // replaces the longer limit
    ASSERT_TRUE(fired.tryAcquire(1, 5000));
    // Arms again after a firing and then disarms. The quiet 200 ms show that the 50 ms limit does
    // not fire a second time.
    watchdog.arm("validation", 10s);
    watchdog.disarm();
    EXPECT_FALSE(fired.tryAcquire(1, 200));
    std::lock_guard lock(mutex);
    EXPECT_EQ(stages, QStringList{"calibration"});
}

TEST(RunReport, ReadsBackWhatTheRunWroteAndRefusesWhatIsNoReport)
{
    QTemporaryDir dir;
    RunReport written;
    written.variant = "CalibrateGBL";
    written.grayBalance = 1;
    written.timescale = 10;
    written.mainWindowMs = 1234;
    written.wallMs = 56789;
    written.preCalibrationReadings = 12;
    written.preCalibrationDelta = 0.07;
    written.calibrationReadings = 64;
    written.results = {{"PreCalibrate", 1}, {"CalibrateOnly", 1}, {"Validate", 1}};
    // Two readings here against one in modelRamp, so ramps swapped on the way through the file
    // would show in their sizes.
    written.sensorRamp = {{0.28, 0.3, 0.35}, {114.0, 120.0, 130.7}};
    written.modelRamp = {{0.27, 0.29, 0.34}};
    // 13 / 255 has no short decimal form and is compared exactly below, so the file must keep
    // enough digits to restore the same double.
    written.sensorLevels = {0, 13 / 255.0};
    written.nativeBlack = 0.2992;
    written.target = {80.0, 1.8, 0.2992, 0.3457, 0.3587, {0.0, 0.25, 1.0}};
    // The three curves differ from one another, so a channel read into another's place would not
    // compare equal.
    written.lutRed = {0.0f, 0.5f, 0.97f};
    written.lutGreen = {0.0f, 0.5f, 1.0f};
    written.lutBlue = {0.0f, 0.25f, 0.9f};
    written.profilePath = dir.filePath("p.icc");
    written.unexpectedDialogs = {"Overwrite?"};
    written.pages = {54, 12, 25, 1};
    written.failure = "watchdog: calibration";
    ASSERT_TRUE(writeRunReport(dir.filePath("run.json"), written));
    const auto read = readRunReport(dir.filePath("run.json"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->variant, written.variant);
    EXPECT_EQ(read->grayBalance, 1);
    EXPECT_EQ(read->timescale, 10);
    EXPECT_EQ(read->mainWindowMs, 1234);
    EXPECT_EQ(read->wallMs, 56789);
    EXPECT_EQ(read->preCalibrationReadings, 12);
    EXPECT_EQ(read->preCalibrationDelta, 0.07);
    EXPECT_EQ(read->calibrationReadings, 64);
    EXPECT_EQ(read->results, written.results);
    // The sizes are asserted before indexing, since a short list would otherwise be read past its
    // end.
    ASSERT_EQ(read->sensorRamp.size(), 2u);
    EXPECT_EQ(read->sensorRamp[1].Z, 130.7);
    ASSERT_EQ(read->modelRamp.size(), 1u);
    EXPECT_EQ(read->sensorLevels, written.sensorLevels);
    EXPECT_EQ(read->nativeBlack, 0.2992);
    EXPECT_EQ(read->target.whiteLuminance, 80.0);
    EXPECT_EQ(read->target.gamma, 1.8);
    EXPECT_EQ(read->target.nativeBlack, 0.2992);
    EXPECT_EQ(read->target.whiteX, 0.3457);
    EXPECT_EQ(read->target.whiteY, 0.3587);
    EXPECT_EQ(read->target.curve, written.target.curve);
    EXPECT_EQ(read->lutRed, written.lutRed);
    EXPECT_EQ(read->lutBlue, written.lutBlue);
    EXPECT_EQ(read->profilePath, written.profilePath);
    EXPECT_EQ(read->unexpectedDialogs, written.unexpectedDialogs);
    EXPECT_EQ(read->pages, written.pages);
    EXPECT_EQ(read->failure, written.failure);

    // A missing file and a torn one both read as no report, so a caller has to test the optional
    // before using it.
    EXPECT_FALSE(readRunReport(dir.filePath("missing.json")));
    QFile torn(dir.filePath("torn.json"));
    ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
    // Valid JSON up to the colon and then cut off, as an interrupted write could leave it.
    torn.write("{\"variant\": ");
    torn.close();
    EXPECT_FALSE(readRunReport(torn.fileName())) << "a run killed while writing leaves no report";
}

}  // namespace
}  // namespace zentyr::e2e
