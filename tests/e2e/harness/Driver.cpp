/*
 * Plays the user of one end-to-end run and records what happened in a run report. attach sets up
 * the dialog answers and a watchdog, then a chain of short timers waits for the main window and
 * hands over to drive, which picks the steps by scenario and ends at File > Quit; finish writes
 * the report. The program's measuring calls block inside their own event loops, so whatever must
 * be clicked during one is posted as a self-repeating timer before the call. Failures are noted in
 * the shared m_report by fail, which does not stop anything: the calling step has to return by
 * itself.
 */
#include "tests/e2e/harness/Driver.h"

#include "common/net/windows/FirstRunPrompt.h"
#include "common/texts/Catalogue.h"
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/PaintedRamp.h"
#include "tests/e2e/harness/SimulatedRig.h"
#include "tests/support/PanelGrayRamp.h"

#include "common/plugins/GammaTarget.h"
#include "platform/system/Clock.h"
#include "zentyrcal/ProgramShell.h"
#include "zentyrcal/app/AppServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

// Limits handed to the watchdog, in real time. kRunLimit is given afresh to the calibration, the
// validation and the scoring ramp, so it bounds one of them and not their sum.
constexpr auto kStartLimit = 60s;
constexpr auto kQuitLimit = 30s;
constexpr auto kRunLimit = 120s;
// Added to the readings already taken when the cancel is set up, so readings from an earlier step
// do not set it off too soon.
constexpr int kReadingsBeforeCancel = 5;
// The window lets Continue go within 4 %, where the routes of the scoring runs stop; the
// wizard's user aims closer, as near as a step of the brightness control comes (about 1.3 % on
// the simulated panel).
constexpr double kLuminanceTolerance = 0.04, kUserLuminanceTolerance = 0.02;
// Bounds the update-and-turn loop, so a brightness that swings around the target ends in a failure
// with a reason and not in the watchdog.
constexpr int kBrightnessTurns = 12;
// Far below what one count of the colorimeter tells apart: a reading taken after the wait is
// the one every run with the seed takes.
constexpr double kSteadyDrift = 1e-9;
// Pause between two looks at the windows. The looks are single-shot timers that post themselves
// again, which keeps the program's event loop free in between.
constexpr int kPollMs = 50;

}  // namespace

// A missing key gives an empty text, not an error. An empty text is a prefix of any string, and
// pressInCalibrationWindow takes an empty caption as "any caption", so callers that compare texts
// have to keep that case in mind.
QString catalogue(const char* key) { return texts::textForKey(QString::fromLatin1(key)).value_or(QString()); }

// The log and the start timer are held by reference and must outlive the driver. The callbacks
// given to the pages and the watchdog capture this, so the driver must stay where it was built.
// m_pages takes m_answers, which therefore has to be declared before it in the class.
Driver::Driver(DriverOptions options, RunLog& log, const QElapsedTimer& sinceStart)
    : m_options(std::move(options)), m_log(log), m_sinceStart(sinceStart), m_answers(log),
      m_pages(log, m_answers, [this](const QString& why) { fail(why); }), m_watchdog([this](const QString& stage) {
          // The main thread may be stuck in any modal loop: report from here and leave.
          m_log.line(
              QStringLiteral("watchdog: %1 did not end in time, %2 readings taken").arg(stage).arg(readingsSoFar()));
          // finish is not reached on this path, so the report is filled and written here. It has
          // to be on disk before _exit, which runs no destructors and no exit handlers. The page
          // entries that finish adds are left out.
          m_report.failure = QStringLiteral("watchdog: ") + stage;
          m_report.wallMs = m_sinceStart.elapsed();
          m_report.unexpectedDialogs = m_answers.unexpected();
          writeRunReport(m_options.reportPath, m_report);
          ::_exit(3);
      })
{
    // The variant's name is looked up by the same number: 0 gives CalibrateGL, 2 gives
    // CalibrateGIL, and a number outside 0 to 2 gives an empty name, since QStringList::value
    // checks the range.
    m_report.grayBalance = m_options.grayBalance;
    m_report.variant = QStringList{"CalibrateGL", "CalibrateGBL", "CalibrateGIL"}.value(m_options.grayBalance);
    // Unset counts as 1; a value that is not a number is recorded as 0.
    m_report.timescale = qEnvironmentVariable("ZENTYR_SIM_TIMESCALE", "1").toDouble();
}

// Nothing is clicked here: the method registers the answers and posts timers, then returns so that
// the start-up can go on. The observer and the expected answers must be in place before the first
// dialog can appear.
void Driver::attach(app::AppServices& services, program::ProgramShell& shell)
{
    m_services = &services;
    m_shell = &shell;
    // Made before the timers are posted, because waitForMainWindow chooses between keys and a
    // plain click by whether m_keys is set.
    if (m_options.keysOnly)
        m_keys = std::make_unique<KeyboardUser>(m_log, [this](const QString& why) { fail(why); });
    services.dialogs().setObserver(m_answers.observer());
    if (consentGiven())
        expectStartNotices();
    if (m_options.scenario == Scenario::OneClick)
        expectBrightnessPrompt();
    // The two questions of a first start are windows of their own, answered No in
    // waitForMainWindow, so that nothing reaches out.
    m_watchdog.arm(QStringLiteral("start-up"), kStartLimit);
    m_log.line(QStringLiteral("start-up"));
    // A zero timer fires in whichever event loop runs next, also the modal loop of a first-run
    // prompt. That is how the prompt gets its answer while the start-up is still blocked in it.
    QTimer::singleShot(0, qApp, [this] { waitForMainWindow(); });
    if (m_options.scenario == Scenario::Maintenance)
        QTimer::singleShot(0, qApp, [this] { answerMaintenance(); });
    // The keyboard's first calibration starts at the welcome window, as a new user's.
    if (m_keys && m_options.scenario == Scenario::Wizard)
        QTimer::singleShot(0, qApp, [this] { answerWelcome(); });
}

// One pass answers the modal first-run prompt if there is one, then checks for the main window and
// posts itself again until that is visible. It has no limit of its own; the start-up watchdog
// armed in attach ends a wait that goes on too long.
void Driver::waitForMainWindow()
{
    // With no modal widget, or one of another class, qobject_cast gives null and the pass goes
    // straight on to the main window.
    if (auto* prompt = qobject_cast<net::FirstRunPrompt*>(QApplication::activeModalWidget())) {
        const QString question = qobject_cast<net::ShareInformationPrompt*>(prompt)
            ? QStringLiteral("share information")
            : QStringLiteral("automatic update checks");
        // Yes is chosen only in the ProofConsent scenario; the others answer No.
        QPushButton* answer = consentGiven() ? prompt->PB_OK() : prompt->PB_Cancel2();
        m_log.line(QStringLiteral("  %1: click \"%2\"").arg(question, answer->text()));
        if (m_keys)
            m_keys->press(answer, question);
        else
            answer->click();
    }
    if (!m_shell->exists() || !m_shell->instance().isVisible()) {
        QTimer::singleShot(kPollMs, qApp, [this] { waitForMainWindow(); });
        return;
    }
    // Taken before the half-second pause below, so the figure is the start-up alone.
    m_report.mainWindowMs = m_sinceStart.elapsed();
    m_log.line(QStringLiteral("main window up: \"%1\"").arg(m_shell->instance().windowTitle()));
    m_watchdog.disarm();
    // Let the start-up's own queued steps run before the first user action.
    QTimer::singleShot(500, qApp, [this] { drive(); });
}

// Runs the scenario's steps one after the other and returns only when they are over, since the
// measuring calls inside block. A scenario with no branch here, such as Start, falls through to
// the quit.
void Driver::drive()
{
    // A dialog that came unexpectedly during the start-up ends the run's scenario before its first
    // step.
    if (!m_answers.unexpected().isEmpty()) {
        fail(QStringLiteral("unexpected dialog: ") + m_answers.unexpected().first());
        return;
    }
    // A count below zero is taken as no readings. This is a first value: calibrateOnly replaces it
    // with the readings of its own run.
    m_report.calibrationReadings = std::max(0, readingsSoFar());
    if (m_options.scenario == Scenario::Wizard || m_options.scenario == Scenario::WizardSoftProof ||
        m_options.scenario == Scenario::WizardCancel || m_options.scenario == Scenario::WizardRampTaken ||
        m_options.scenario == Scenario::WizardMonitorsChanged ||
        m_options.scenario == Scenario::WizardPictures || m_options.scenario == Scenario::WizardClose ||
        m_options.scenario == Scenario::WizardPausedWm || m_options.scenario == Scenario::WizardStoppedWm ||
        m_options.scenario == Scenario::Matching || m_options.scenario == Scenario::Recalibrate ||
        m_options.scenario == Scenario::CheckCal || m_options.scenario == Scenario::CheckCalCovered ||
        m_options.scenario == Scenario::RecalCovered || m_options.scenario == Scenario::OneClick ||
        m_options.scenario == Scenario::ProofConsent || m_options.scenario == Scenario::ProofNoConsent ||
        m_options.scenario == Scenario::ProofPreview) {
        driveWizard();
        // Set when the overview's Quit has already ended the program; going on would trigger File
        // > Quit a second time.
        if (m_quitByWizard)
            return;
    }
    if (m_options.scenario == Scenario::Tools || m_options.scenario == Scenario::ToolsAgain ||
        m_options.scenario == Scenario::Preview) {
        driveTools();
        if (m_quitByWizard)
            return;
    }
    if (m_options.scenario == Scenario::Calibrate)
        calibrateToFinish();
    if (m_options.scenario == Scenario::Cancel)
        cancelCalibration();
    if (m_options.scenario == Scenario::Unplug)
        calibrateUntilUnplugged();
    if (m_options.scenario == Scenario::SensorOff)
        preCalibrateWithTheSensorOff();
    if (m_options.scenario == Scenario::Restart)
        noteProfileState();
    if (m_options.scenario == Scenario::DisplayAnalysis)
        handOffToAnalysis();
    if (m_options.scenario == Scenario::Palette)
        handleThePalette();
    quitThroughFileMenu();
}

// The press is set up first because calibrateOnly blocks until the run ends; the polling then goes
// on inside that run's event loop. The threshold is a total: with 12 readings already taken,
// Cancel is pressed once the sensor has taken 17.
void Driver::cancelCalibration()
{
    // Cancel in the middle of the measuring, once a few readings are taken.
    pressInCalibrationWindow(QStringLiteral("ID_Cancel"), std::max(0, readingsSoFar()) + kReadingsBeforeCancel);
    calibrateOnly();
}

// preCalibrate's result is not looked at, as an incomplete pre-calibration is the outcome this
// scenario is after.
void Driver::preCalibrateWithTheSensorOff()
{
    // The sensor reads no light (ZENTYR_SIM_SENSOR=off): the sanity check's message, answered OK,
    // ends the pre-calibration, and the program goes on to its quit.
    m_answers.expect({.name = "sanity check",
                      .textContains = catalogue("Vosk3_10_StringsCHANGED.IDS_MeasurementInvalid"),
                      .button = catalogue("DialogStrings.IDS_OK")});
    setTarget();
    preCalibrate();
}

void Driver::calibrateUntilUnplugged()
{
    // Every report of the failed reading is answered; the test counts them.
    m_answers.expect({.name = "reading failed",
                      .textContains = catalogue("Vosk3_10_Strings.IDS_Text22"),
                      .button = catalogue("AlertDialog.kOK"),
                      .repeats = true});
    calibrateOnly();
}

// Must run before the pre-calibration, which measures towards these values. A curve file that does
// not load fails the run and returns before the luminance, the gray balance and the display's
// controls are set, which is why calibrateToFinish looks at the report's failure before it goes
// on.
void Driver::setTarget()
{
    // As the calibration-settings page leaves it: the options' target (by default D65, gamma
    // 2.2, 120 cd/m²) measured, the variant's gray balance, an LCD with brightness and RGB gain
    // controls.
    const TargetChoice& choice = m_options.target;
    app::Globals& globals = m_services->globals();
    plugins::GammaObject gamma = globals.gammaObject();
    if (choice.white)
        gamma.SetTargetWhitePoint(*choice.white);
    if (!choice.curveFile.isEmpty()) {
        plugins::GammaTargetObject target(*globals.host(), globals.gGamma);
        // Any code other than 0 means the file was not loaded, and is quoted in the failure. On
        // success the curve stands in for the gamma, so SetTargetGamma is called only when no file
        // is given.
        if (const int32_t code = target.OpenCurveFile(QFileInfo(choice.curveFile).absoluteFilePath(), 0)) {
            fail(QStringLiteral("the curve file %1 did not load (%2)").arg(choice.curveFile).arg(code));
            return;
        }
    } else {
        gamma.SetTargetGamma(choice.gamma);
    }
    gamma.SetUserWhiteLuminance(choice.luminance);
    gamma.setLuminanceMode(1);
    gamma.setGrayBalanced(m_options.grayBalance);
    // The route the wizard takes here is a full calibration.
    m_services->globals().gFullCalibration = true;
    using Field = store::RecordGamma::Field;
    gamma.SetMonitorType(0);
    gamma.setField(Field::mDisplayType, 0);
    gamma.setField(Field::mHasBrightness, 1);
    gamma.setField(Field::mHasRGBSliders, 1);
    m_log.line(QStringLiteral("target: kelvin %1, gamma %2, %3 cd/m2, luminance mode %4, gray balance %5")
                   .arg(gamma.GetTargetKelvin())
                   .arg(gamma.GetTargetGamma())
                   .arg(gamma.GetTargetWhiteLuminance())
                   .arg(gamma.mLuminanceMode())
                   .arg(gamma.mGrayBalanced()));
}

// Finds the window by its class name through the meta-object, so a subclass counts as well. A
// hidden window is passed over; nullptr means that none is up at the moment and the caller should
// look again later.
QWidget* Driver::calibrationWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits("zentyr::engine::CalibrateDialog"))
            return window;
    return nullptr;
}

// On true the click is done and setBrightnessToTarget has been posted again from here, so the
// caller must return without posting it too, or two polling chains would turn the same panel.
bool Driver::askedForMaximumBrightness(QWidget& window)
{
    auto* prompt = window.findChild<QLabel*>(QStringLiteral("FinishMsg2"));
    auto* next = window.findChild<QPushButton*>(QStringLiteral("ID_Continue"));
    // Only the first 40 characters are compared, so the label may differ after them. An empty
    // catalogue text is refused below, because any label starts with an empty string.
    const QString asked = catalogue("Vosk3_10_Strings.IDS_SetWhiteLuminanceMaxC").left(40);
    if (!prompt || !next || !prompt->isVisible() || !next->isVisible() || !next->isEnabled() || asked.isEmpty() ||
        !prompt->text().startsWith(asked))
        return false;
    auto panel = primaryPanel();
    if (!panel)
        return false;
    m_log.line(QStringLiteral("brightness to its highest, then ID_Continue"));
    panel.value()->controls().setBrightness(100);
    // Continue is pressed only once the light has settled, so that what is measured next belongs
    // to brightness 100.
    waitForSteadyLight(panel.value()->controls(), kSteadyDrift);
    clickOnScreen(next);
    QTimer::singleShot(kPollMs, qApp, [this] { setBrightnessToTarget(); });
    return true;
}

// Polls until the window asks for the brightness, then does the whole adjustment in one pass and
// presses Continue. Up to that pass exactly one timer is pending at a time: each early return has
// either posted the next look or ended the chain on a failure.
void Driver::setBrightnessToTarget()
{
    QWidget* window = calibrationWindow();
    auto* update = window ? window->findChild<QPushButton*>(QStringLiteral("ID_Update")) : nullptr;
    auto* message = window ? window->findChild<QLabel*>(QStringLiteral("UpdateMsg")) : nullptr;
    if (window && askedForMaximumBrightness(*window))
        return;
    if (!update || !message || !update->isVisible() || !update->isEnabled() || !message->isVisible()) {
        if (window) {
            // What the window shows while it is not asking for the brightness, once per change.
            QStringList shown;
            for (QWidget* child : window->findChildren<QWidget*>()) {
                if (!child->isVisible())
                    continue;
                if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty())
                    shown << label->objectName() + "=" + label->text().left(60);
                else if (auto* button = qobject_cast<QPushButton*>(child))
                    shown << button->objectName() + (button->isEnabled() ? "[on]" : "[off]");
            }
            // Line breaks in the labels become blanks, which keeps a state on one line of the log.
            // It is compared with the last one logged, or the same text would be written at each
            // poll.
            const QString state = shown.join(QStringLiteral("; ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
            if (state != m_windowState) {
                m_windowState = state;
                m_log.line(QStringLiteral("calibration window shows: ") + state);
            }
        }
        QTimer::singleShot(kPollMs, qApp, [this] { setBrightnessToTarget(); });
        return;
    }
    // panelToTurn has already failed the run with its reason, so returning is enough.
    sim::PanelControls* knobs = panelToTurn();
    if (!knobs)
        return;
    sim::PanelControls& controls = *knobs;
    // As a user: Update, read "Current:", turn the brightness by it, until within 4 % (the
    // wizard's user: on the monitor's own controls, within 2 %).
    const double tolerance = m_brightnessByControlsWindow ? kUserLuminanceTolerance : kLuminanceTolerance;
    // The label is read as soon as the click returns, so the loop relies on Update having finished
    // its reading by then.
    for (int turn = 0; turn < kBrightnessTurns; ++turn) {
        clickOnScreen(update);
        const QString shown = window->findChild<QLabel*>(QStringLiteral("m_CurVal"))->text();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Current:?\\s*([0-9]+(\\.[0-9]+)?)")).match(shown);
        // Text without a number counts as 0, meaning no reading. It never passes the tolerance
        // check, and the brightness then goes up by one step so that the next turn has something
        // new to measure.
        const double current = m.hasMatch() ? m.captured(1).toDouble() : 0.0;
        const int brightness = controls.settings().brightness;
        m_log.line(QStringLiteral("  brightness %1: current %2 cd/m2").arg(brightness).arg(current));
        const double wanted = m_options.target.luminance;
        // For a target of 120 cd/m², 4 % accepts 115.2 to 124.8 and the wizard's 2 % accepts 117.6
        // to 122.4.
        if (current > 0 && std::fabs(current - wanted) <= tolerance * wanted) {
            auto* next = window->findChild<QPushButton*>(QStringLiteral("ID_Continue"));
            m_log.line(QStringLiteral("calibration window: ID_Continue"));
            // Noted before the click, so that readings taken once Continue is pressed are not
            // counted as part of the brightness step.
            m_readingsAtBrightnessDone = readingsSoFar();
            clickOnScreen(next);
            return;
        }
        // Treats the light as proportional to the setting: brightness 50 reading 150 for a wanted
        // 120 gives 40. Near the target the rounding can give the same setting again, as 20
        // reading 122.6 does (19.58, so 20); the step of one below then moves it to 19, or the
        // loop would repeat the same reading.
        int turned = current > 0 ? int(std::lround(brightness * wanted / current)) : brightness;
        if (turned == brightness)
            turned += current > wanted ? -1 : 1;
        if (m_brightnessByControlsWindow) {
            // Starts from the settings in force and changes only the brightness, so the monitor's
            // other controls keep their positions.
            sim::PanelSettings settings = controls.settings();
            settings.brightness = std::clamp(turned, 0, 100);
            if (const base::Status status = turnPrimaryPanelByItsWindow(settings); !status.ok()) {
                fail(QStringLiteral("the brightness could not be turned: ") +
                     QString::fromStdString(status.error().message));
                return;
            }
        } else {
            controls.setBrightness(std::clamp(turned, 0, 100));
        }
        // The next Update must measure the new setting, not light still on its way to it.
        waitForSteadyLight(controls, kSteadyDrift);
    }
    fail(QStringLiteral("the brightness did not reach the target within %1 turns").arg(kBrightnessTurns));
}

// Reports the missing panel itself; a caller that gets nullptr only has to stop.
sim::PanelControls* Driver::panelToTurn()
{
    auto panel = primaryPanel();
    if (!panel) {
        fail(QStringLiteral("no panel to turn"));
        return nullptr;
    }
    return &panel.value()->controls();
}

// The brightness step's box of instructions names the control the step's words name: the
// Brightness control of a display with a backlight, the Contrast control of one without (the
// simulated display until its controls are identified).
void Driver::expectBrightnessInstructions()
{
    // Either box may come, so both are expected. The one that does not appear causes no failure,
    // since finish looks only at dialogs that nobody expected.
    for (const char* box : {"Vosk3_10_StringsCHANGED.IDS_CAL_AdjustBrightnessUpdate", "Vosk3_10_Strings.IDS_Text10"})
        m_answers.expect({.name = "brightness instructions",
                          .textContains = catalogue(box),
                          .button = catalogue("DialogStrings.IDS_OK")});
}

// Each stage needs the one before it, so the method stops at the first that does not end well. The
// brightness timer and the press on Finish are posted before calibrateOnly, because nothing after
// that call runs until its window has closed.
void Driver::calibrateToFinish()
{
    setTarget();
    if (!m_report.failure.isEmpty())
        return;
    // Here and for the calibration and the validation below, 1 is the code of a run that
    // completed.
    if (preCalibrate() != 1) {
        fail(QStringLiteral("the pre-calibration did not complete"));
        return;
    }
    expectBrightnessInstructions();
    QTimer::singleShot(kPollMs, qApp, [this] { setBrightnessToTarget(); });
    // Cancel becomes Finish at completion; the result reaches the shell when Finish closes.
    pressInCalibrationWindow(QStringLiteral("ID_Cancel"), 0, catalogue("ActivationStrings.IDS_ActivationFinish"));
    // Not a failure of the driver: the code is already among the report's results, and the
    // scenario goes on to the quit without scoring or saving.
    if (calibrateOnly() != 1)
        return;
    // Read before saveProfile and the validation, so that the scores belong to the LUT as the
    // calibration left it.
    readScoringRamps();
    saveProfile();
    if (!m_report.failure.isEmpty())
        return;
    noteProfileState();
    if (validate() == 1)
        noteSettledRamp(QStringLiteral("rampAfterValidate"));
}

// Scores one calibration in two ways: modelRamp is computed from the panel's model and the LUT,
// sensorRamp is read by the colorimeter from patches painted on the screen. A result that is bad
// in only one of them tells whether to look at the display's state or at the measuring.
void Driver::readScoringRamps()
{
    m_watchdog.arm(QStringLiteral("scoring ramp"), kRunLimit);
    auto panel = primaryPanel();
    auto lut = primaryLut();
    if (!panel || !lut) {
        fail(QStringLiteral("no panel or LUT to score"));
        return;
    }
    // Has to come before noteScoringTarget, which copies this black into the target.
    m_report.nativeBlack = test::panelBlack(*panel.value());
    noteScoringTarget(*panel.value());
    const display::TransferTables& t = lut.value();
    m_report.lutRed.assign(t.red.begin(), t.red.end());
    m_report.lutGreen.assign(t.green.begin(), t.green.end());
    m_report.lutBlue.assign(t.blue.begin(), t.blue.end());
    m_report.modelRamp = test::panelGrayRamp(*panel.value(), lut.value());
    plugins::SensorObject sensor = m_services->globals().sensorObject();
    auto painted = readPaintedRamp(sensor, kPaintSettle);
    // Disarmed before the result is checked, so a failed reading does not leave the limit running.
    m_watchdog.disarm();
    if (!painted) {
        fail(QStringLiteral("the painted ramp: ") + QString::fromStdString(painted.error().message));
        return;
    }
    m_report.sensorRamp = painted.value().steps;
    m_report.sensorLevels = painted.value().levels;
    const test::ScoreTarget& target = m_report.target;
    const auto line = [](const char* through, const test::GrayRampScore& s) {
        return QStringLiteral("score (%1): white %2 cd/m2 x %3 y %4, dE00 white %5 mean %6 max %7 max>=10% %8")
            .arg(QLatin1String(through))
            .arg(s.whiteLuminance, 0, 'f', 2)
            .arg(s.whiteX, 0, 'f', 4)
            .arg(s.whiteY, 0, 'f', 4)
            .arg(s.whiteDeltaE, 0, 'f', 2)
            .arg(s.meanDeltaE, 0, 'f', 2)
            .arg(s.maxDeltaE, 0, 'f', 2)
            .arg(s.maxDeltaEAbove10, 0, 'f', 2);
    };
    m_log.line(line("colorimeter", test::scoreGrayRamp(target, m_report.sensorRamp, m_report.sensorLevels)));
    m_log.line(line("panel model", test::scoreGrayRamp(target, m_report.modelRamp)));
}

// Describes what an ideal result would be, from the options and from the target the display object
// holds now. It expects m_report.nativeBlack to be filled in already.
void Driver::noteScoringTarget(const sim::VirtualPanel& panel)
{
    test::ScoreTarget& target = m_report.target;
    target.whiteLuminance = m_options.target.luminance;
    target.gamma = m_options.target.gamma;
    target.nativeBlack = m_report.nativeBlack;
    app::Globals& globals = m_services->globals();
    plugins::GammaObject gamma = globals.gammaObject();
    // The native white is the panel's own; the program's figure for it is a stand-in.
    const sim::Xyz native = panel.emittedForDrive({1, 1, 1});
    // -1 stands for the native white, for which the panel's full drive on all three channels is
    // used in place of the program's white point.
    const int32_t kelvin = gamma.GetTargetKelvin();
    const colour::XYZColor white =
        kelvin == -1 ? colour::XYZColor{native.X, native.Y, native.Z} : gamma.GetTargetWhitePoint();
    const double sum = white.X + white.Y + white.Z;
    if (kelvin == 6500) {
        // The program's 6500 K is D65 rounded to its own figures; scored against D65 itself.
        target.whiteX = 0.3127;
        target.whiteY = 0.3290;
    } else if (sum > 0) {
        // Chromaticity is each value's share of the sum: X 95, Y 100, Z 109 add up to 304 and give
        // x 0.3125, y 0.3289. A sum of 0 would divide by zero, so the target then keeps the white
        // it had.
        target.whiteX = white.X / sum;
        target.whiteY = white.Y / sum;
    }
    // Cleared first, so the curve stays empty when the run uses a plain gamma or when the program
    // returns no curve.
    target.curve.clear();
    if (!m_options.target.curveFile.isEmpty()) {
        // The curve as the program holds it (green's: the curve files give all three one curve).
        std::vector<double> points(256);
        if (plugins::GammaTargetObject(*globals.host(), globals.gGamma).GetTargetCurve(1, points))
            target.curve = points;
    }
}

// Blocks until the calibration window has closed and returns the program's code, which is also put
// into the report. Presses and expected dialogs have to be set up before it is called.
int64_t Driver::calibrateOnly()
{
    const int before = std::max(0, readingsSoFar());
    m_watchdog.arm(QStringLiteral("CalibrateOnly"), kRunLimit);
    m_log.line(QStringLiteral("CalibrateOnly(1, 0)"));
    const int64_t code = m_services->app().CalibrateOnly(1, 0);
    m_watchdog.disarm();
    m_report.results.insert(QStringLiteral("CalibrateOnly"), code);
    // The sensor's count runs on over the whole program, so the run's share is a difference: 20
    // before and 95 after make 75.
    m_report.calibrationReadings = std::max(0, readingsSoFar() - before);
    m_log.line(
        QStringLiteral("CalibrateOnly ended with %1 after %2 readings").arg(code).arg(m_report.calibrationReadings));
    // Checked whatever the code is: a cancelled or failed run has to bring the main window back
    // too.
    if (!m_shell->instance().isVisible())
        fail(QStringLiteral("the main window is not back"));
    return code;
}

int64_t Driver::validate()
{
    // Posted before the blocking call, as for the calibration. The class name matters because the
    // button has the same object name in both windows, and the caption holds the press back until
    // the button reads Finish.
    pressInCalibrationWindow(QStringLiteral("ID_Cancel"), 0, catalogue("ActivationStrings.IDS_ActivationFinish"),
                             "zentyr::engine::ValidateDialog");
    const int before = std::max(0, readingsSoFar());
    m_watchdog.arm(QStringLiteral("Validate"), kRunLimit);
    m_log.line(QStringLiteral("Validate(1, false)"));
    const int64_t code = m_services->app().Validate(1, false);
    m_watchdog.disarm();
    m_report.results.insert(QStringLiteral("Validate"), code);
    m_log.line(QStringLiteral("Validate ended with %1 after %2 readings").arg(code).arg(readingsSoFar() - before));
    if (!m_shell->instance().isVisible())
        fail(QStringLiteral("the main window is not back after the validation"));
    return code;
}

void Driver::noteSettledRamp(const QString& fact)
{
    // Taken at once, before settledOutputRamp waits, so that the log can tell whether the ramp
    // changed after the run's end. No ramp is written as an empty text.
    const QString atEnd = [] {
        const std::optional<Ramp16> ramp = outputRamp(qEnvironmentVariable("DISPLAY"), 0);
        return ramp ? rampText(*ramp) : QString();
    }();
    const QString seen = settledOutputRamp(qEnvironmentVariable("DISPLAY"), 0);
    m_log.line(QStringLiteral("%1: %2 after the run's end").arg(fact, seen == atEnd ? "unchanged" : "changed"));
    m_report.facts.insert(fact, seen);
}

// Looks once immediately and then at each poll until it has clicked, after which the chain ends:
// one call makes one press. It never gives up by itself, so the watchdog armed around the
// measuring call is what bounds it.
void Driver::pressInCalibrationWindow(const QString& button, int afterReadings, const QString& caption,
                                      const char* windowClass)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (readingsSoFar() < afterReadings)
            break;
        if (!window->isVisible() || !window->inherits(windowClass))
            continue;
        auto* target = window->findChild<QPushButton*>(button);
        if (target && target->isVisible() && target->isEnabled() && (caption.isEmpty() || target->text() == caption)) {
            m_log.line(QStringLiteral("calibration window: %1 after %2 readings").arg(button).arg(readingsSoFar()));
            clickOnScreen(target);
            return;
        }
    }
    // The texts are copied into the timer's callback, but windowClass is kept as a bare pointer,
    // so it has to be a string literal or something else that lives as long as the polling.
    QTimer::singleShot(kPollMs, qApp, [this, button, afterReadings, caption, windowClass] {
        pressInCalibrationWindow(button, afterReadings, caption, windowClass);
    });
}

// The watchdog is armed before the trigger because the shutdown itself may hang; finish disarms it
// once the program has ended.
void Driver::quitThroughFileMenu()
{
    QAction* quit = m_shell->instance().findChild<QAction*>(QStringLiteral("FileQuit"));
    if (!quit) {
        fail(QStringLiteral("no File > Quit in the main window"));
        // With no action to trigger, the event loop is ended directly, or the program would stay
        // open with nobody left to close it.
        QApplication::exit(1);
        return;
    }
    m_log.line(QStringLiteral("File > Quit"));
    m_watchdog.arm(QStringLiteral("quit"), kQuitLimit);
    quit->trigger();
}

// The first reason is kept for the report, as later ones are often its consequences; those go to
// the log only. The run is not stopped here.
void Driver::fail(const QString& why)
{
    if (m_report.failure.isEmpty())
        m_report.failure = why;
    m_log.line(QStringLiteral("failed: ") + why);
}

// The whole button has to lie within the screen: one 100 pixels wide at x 1900 on a screen 1920
// wide fails the run, although part of it shows.
void Driver::clickOnScreen(QAbstractButton* button)
{
    const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
    if (const QScreen* screen = button->screen(); screen && !screen->geometry().contains(place)) {
        const QRect on = screen->geometry();
        fail(QStringLiteral("%1 lies off its screen: %2,%3 %4x%5 on %6x%7")
                 .arg(button->objectName())
                 .arg(place.x())
                 .arg(place.y())
                 .arg(place.width())
                 .arg(place.height())
                 .arg(on.width())
                 .arg(on.height()));
    }
    if (m_keys)
        m_keys->press(button, button->objectName());
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// Called after the event loop has ended. The watchdog is disarmed first, so that it cannot write
// its own report and leave while this one is being put together.
int Driver::finish(int exitCode)
{
    m_watchdog.disarm();
    resumeWindowManager();  // a run that failed while it was stopped leaves it going again
    m_report.wallMs = m_sinceStart.elapsed();
    m_report.unexpectedDialogs = m_answers.unexpected();
    m_report.pages = m_pages.entries();
    // The page numbers become one fact with blanks between them, such as "12 47"; without stub
    // pages the fact is absent.
    if (!m_pages.stubs().isEmpty()) {
        QStringList stubs;
        for (const int page : m_pages.stubs())
            stubs << QString::number(page);
        m_report.facts.insert(QStringLiteral("stubPages"), stubs.join(QLatin1Char(' ')));
    }
    // Has to come before the report is written, so that the failure is in it. An earlier failure
    // keeps its place as the reason.
    if (!m_answers.unexpected().isEmpty())
        fail(QStringLiteral("unexpected dialog: ") + m_answers.unexpected().first());
    m_log.line(QStringLiteral("the program ended with %1").arg(exitCode));
    if (!writeRunReport(m_options.reportPath, m_report))
        m_log.line(QStringLiteral("the report could not be written"));
    // A report that could not be written is only logged and does not change the exit code; a noted
    // failure turns any code into 1.
    return m_report.failure.isEmpty() ? exitCode : 1;
}

}  // namespace zentyr::e2e
