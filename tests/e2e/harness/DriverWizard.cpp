// The wizard's real pages, as a user goes through them at user-interface level 2: a first
// calibration from page 54 to the overview's Quit, a second start's soft-proof branch, and a
// first calibration cancelled in its measurement window. The runs' own windows are answered as
// the calibrate scenario answers them (Driver.cpp); what the pages showed goes to the facts.
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/Driver.h"
#include "tests/e2e/harness/SimulatedRig.h"
#include "tests/support/PanelGrayRamp.h"

#include "common/plugins/GammaTarget.h"
#include "zentyrcal/ProgramShell.h"
#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/app/AppPrinting.h"
#include "zentyrcal/app/AppServices.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/pages/TGT_CheckCalSummary.h"
#include "zentyrcal/pages/TGT_RecalibrationSettings.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>

#include <cmath>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

// Each wait on a window that opens inside a click is a single-shot timer of this length that sets
// itself again, so it runs in whatever event loop is then active.
constexpr int kPollMs = 50;
// Typed into the name field and also used to build the path Save must produce, so the two cannot
// drift apart.
const QString kProfileName = QStringLiteral("E2E Display");

// One popup and the two rows to choose in it, both named by the text they show. The readers in the
// table capture nothing, which is what lets them convert to the plain function pointer.
struct PopupChoice {
    const char* popup;
    const char* other;  ///< chosen first, so that the default chosen after it is a real choice
    const char* wanted;
    double (*target)(const plugins::GammaObject&);  ///< what the popup sets in the display object
};
// Worked from top to bottom by chooseTargets(). The kelvin value is cast to double so that one
// signature serves all three rows.
const PopupChoice kTargetChoices[] = {
    {"m_ListGamma", "Gamma 2.4", "Gamma 2.2", [](const plugins::GammaObject& g) { return g.GetTargetGamma(); }},
    {"m_ListWhitePoint", "5000K", "6500K", [](const plugins::GammaObject& g) { return double(g.GetTargetKelvin()); }},
    {"m_ListLuminance", "100", "120", [](const plugins::GammaObject& g) { return g.GetTargetWhiteLuminance(); }},
};

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

// Runs the one scenario the options ask for, from the main window to its end. The legs report
// through facts and fail(), so their results are dropped here; && only keeps a measurement from
// starting when the route to page 1 did not get there.
void Driver::driveWizard()
{
    if (!m_pages.attach(m_shell->instance()))
        return;
    switch (m_options.scenario) {
    case Scenario::Wizard:
        m_brightnessByControlsWindow = true;
        firstCalibration();
        break;
    case Scenario::WizardSoftProof: softProofBranch(); break;
    case Scenario::WizardCancel: routeToPlaceSensor() && cancelAtFirstReading(); break;
    case Scenario::WizardRampTaken: routeToPlaceSensor() && stoppedByTheRamp(); break;
    case Scenario::WizardMonitorsChanged: routeToPlaceSensor() && stoppedByTheMonitors(); break;
    case Scenario::WizardPictures:
        // Set before the route starts, so that the pages on the way are pictured as well and not
        // only those of the run.
        m_pages.onShown = [this](int number) { snapPage(number); };
        routeToPlaceSensor() && cancelAtBrightnessStep();
        break;
    case Scenario::WizardClose: routeToPlaceSensor() && closeDuringPatches(); break;
    case Scenario::WizardPausedWm: routeToPlaceSensor() && measureUnderAPausedWindowManager(); break;
    case Scenario::WizardStoppedWm: routeToPlaceSensor() && measureUnderAStoppedWindowManager(); break;
    case Scenario::Matching: matchDisplays(); break;
    case Scenario::Recalibrate:
        m_brightnessByControlsWindow = true;
        recalibration();
        break;
    case Scenario::CheckCal: checkCalibration(); break;
    case Scenario::CheckCalCovered: checkStoppedByAWindowOverTheSensor(); break;
    case Scenario::RecalCovered: recalibrationStoppedByAWindowOverTheSensor(); break;
    case Scenario::OneClick:
        m_brightnessByControlsWindow = true;
        oneClickCalibration();
        break;
    case Scenario::ProofConsent:
    case Scenario::ProofNoConsent: updatesRoute(); break;
    case Scenario::ProofPreview: devicePreviewRoute(); break;
    default: break;
    }
    // A scenario that ended with the program's quit leaves its last limit armed, because the quit
    // itself still has to happen. Disarming here would let a quit that hangs go unnoticed.
    if (!m_quitByWizard)
        m_watchdog.disarm();
}

// A display the wizard has not met goes the whole route; from page 1 on, the steps are those
// recalibration() takes too. The callback is handed through to the before/after page.
bool Driver::firstCalibration(const std::function<bool()>& onBeforeAfter)
{
    return routeToPlaceSensor() && measureSaveAndQuit(onBeforeAfter);
}

// Expects to start on page 1 with the brightness prompt already answered. The target is noted
// before the measurement, so the facts hold what the run was started with. An empty callback is
// skipped; one that returns false ends the leg before Next is pressed.
bool Driver::measureSaveAndQuit(const std::function<bool()>& onBeforeAfter)
{
    noteTarget();
    if (!measureOnPlaceSensor() || !nameProfile())
        return false;
    m_watchdog.arm(QStringLiteral("the pages after the save"), kRouteLimit);
    // The before/after page, left as it came unless the scenario has its steps there.
    if (!m_pages.waitForPage(0, kPageLimit) || (onBeforeAfter && !onBeforeAfter()) || !m_pages.next())
        return false;
    return overview();
}

// Has to be called before the Next that brings page 1, since the prompt comes with the page. Only
// the text up to the first full stop is matched; with no full stop, left(-1) keeps the whole
// string.
void Driver::expectBrightnessPrompt()
{
    const QString stay = catalogue("Vosk3_10_WizardStringsCHANGED.IDS_CAL_PlaceSensor1");
    m_answers.expect({.name = "brightness prompt",
                      .textContains = stay.left(stay.indexOf(QLatin1Char('.'))),
                      .button = catalogue("DialogStrings.IDS_OK")});
}

// The count only has to be above zero, so a prompt answered before this call lets it return at
// once.
bool Driver::awaitBrightnessPrompt()
{
    if (m_pages.waitUntil([this] { return m_answers.count(QStringLiteral("brightness prompt")) > 0; }, 10s))
        return true;
    // The target's brightness "Do Not Adjust" (a display whose profile is not the program's) has
    // no brightness step, so no prompt: a route this driver does not take.
    fail(QStringLiteral("page 1 came without its brightness prompt"));
    return false;
}

bool Driver::recalibration()
{
    // The display is known now: its recalibration settings (page 47) come as they are.
    return walkToSettingsPage() && settingsToPlaceSensor() && measureSaveAndQuit();
}

// Leaves the driver on page 1 set for a check instead of a calibration; checkCalibration() presses
// the Next that runs it.
bool Driver::routeToCheck()
{
    if (!walkToSettingsPage())
        return false;
    // The walk can succeed on a page other than 47, and the button chosen below belongs to the
    // recalibration settings, so the page is checked before anything is pressed.
    if (m_pages.current() != 47) {
        fail(QStringLiteral("page %1 came for a calibrated display, not its recalibration settings")
                 .arg(m_pages.current()));
        return false;
    }
    if (!m_pages.turnOn(QStringLiteral("m_CalButton"), pages::TGT_RecalibrationSettings::kCheckCAL,
                        QStringLiteral("CheckCAL")))
        return false;
    // Registered ahead of Next for the prompt that page 1 brings. Its answer is not waited for
    // here, unlike in routeToPlaceSensor().
    expectBrightnessPrompt();
    return m_pages.next() && m_pages.waitForPage(1, kPageLimit);
}

bool Driver::checkCalibration()
{
    if (!routeToCheck())
        return false;
    // Next runs the check inside its click; its window ends with Finish.
    pressInCalibrationWindow(QStringLiteral("ID_Cancel"), 0, catalogue("ActivationStrings.IDS_ActivationFinish"),
                             "zentyr::engine::ValidateDialog");
    // Armed before Next, because that click does not return until the check is over and nothing
    // after it could set the limit in time.
    m_watchdog.arm(QStringLiteral("the check from page 1"), kMeasureLimit);
    // A negative count is taken as no readings yet: -1 before and 12 after gives 12, where a plain
    // difference would give 13.
    const int before = std::max(0, readingsSoFar());
    if (!m_pages.next() || !m_pages.waitForPage(pages::TGT_CheckCalSummary::kNumber, kPageLimit))
        return false;
    m_report.calibrationReadings = std::max(0, readingsSoFar() - before);
    m_log.line(QStringLiteral("the check took %1 readings").arg(m_report.calibrationReadings));
    // Reads the sheet's current page, so it has to run while page 29 is still the one shown.
    noteCheckSummary();
    noteSettledRamp(QStringLiteral("rampAfterCheck"));
    return true;
}

// Takes the figures from the page object's own fields, not from its labels, so they are not
// limited to the rounding of the display.
void Driver::noteCheckSummary()
{
    // The cast gives null when the current page is of another class, which is reported as a
    // failure before any field is read.
    auto* summary = dynamic_cast<pages::TGT_CheckCalSummary*>(m_pages.sheet()->CurrentPage());
    if (!summary) {
        fail(QStringLiteral("page 29 is no check summary"));
        return;
    }
    using Summary = pages::TGT_CheckCalSummary;
    QMap<QString, QString>& facts = m_report.facts;
    // Four decimals with a space between: 0.31272 and 0.32903 are written as "0.3127 0.3290".
    const auto xy = [](const colour::XYZColor& white) {
        return QStringLiteral("%1 %2").arg(white.X, 0, 'f', 4).arg(white.Y, 0, 'f', 4);
    };
    facts.insert(QStringLiteral("checkWhite"), xy(summary->mWhitePoint[Summary::kMeasured]));
    facts.insert(QStringLiteral("checkWhiteTarget"), xy(summary->mWhitePoint[Summary::kTarget]));
    facts.insert(QStringLiteral("checkGamma"), QString::number(summary->mGamma[Summary::kMeasured], 'f', 3));
    facts.insert(QStringLiteral("checkGammaTarget"), QString::number(summary->mGamma[Summary::kTarget], 'f', 3));
    facts.insert(QStringLiteral("checkPassed"), yesNo(summary->DisplayFlags()));
    // The line is put together from the facts just inserted, so log and report show the same
    // rounded text.
    m_log.line(QStringLiteral("page 29: white %1 against %2, gamma %3 against %4, passed %5")
                   .arg(facts.value("checkWhite"), facts.value("checkWhiteTarget"), facts.value("checkGamma"),
                        facts.value("checkGammaTarget"), facts.value("checkPassed")));
}

bool Driver::oneClickCalibration()
{
    // The hand-off starts the wizard on Place the Sensor, with the target the display's profile
    // gave back; after the name and Save the program ends.
    // Page 1's stay-for-the-brightness prompt comes with the main window (expectBrightnessPrompt).
    m_watchdog.arm(QStringLiteral("the one-click calibration"), kRouteLimit);
    if (!m_pages.waitForPage(1, kPageLimit) || !awaitBrightnessPrompt())
        return false;
    noteTarget();
    if (!measureOnPlaceSensor() || !nameProfile())
        return false;
    // Set before the click, since the program ends from it. driveWizard() then leaves the 30 s
    // limit below running to cover the quit.
    m_quitByWizard = true;
    m_watchdog.arm(QStringLiteral("the quit after the one-click save"), 30s);
    return m_pages.next();
}

// Chooses to calibrate and ticks the four items of page 12. It returns right after Next without
// waiting for a page, so the caller has to wait for the one it expects.
bool Driver::pastTheIntroduction()
{
    if (!m_pages.waitForPage(app::kSoftProofWorkflowPage))
        return false;
    if (!m_pages.turnOn(QStringLiteral("AttachmentRadio"), 0, QStringLiteral("calibrate")) || !m_pages.next() ||
        !m_pages.waitForPage(12))
        return false;
    // The index given to turnOn() counts from 0 and the name from 1, so index 0 is called "item
    // 1".
    for (int item = 0; item < 4; ++item)
        if (!m_pages.turnOn(QStringLiteral("CheckBox1"), item, QStringLiteral("item %1").arg(item + 1)))
            return false;
    return m_pages.next();
}

// Walks the workflow page, then 12, 25, 15, 21, 34, 18 and 1, waiting for each by number before
// touching its controls, so a page out of order stops the route there. True means page 1 is up and
// its prompt answered, which the measuring legs rely on.
bool Driver::routeToPlaceSensor()
{
    m_watchdog.arm(QStringLiteral("the wizard's route to page 1"), kRouteLimit);
    // The identification track for the new display: its type, then its controls.
    if (!pastTheIntroduction() || !m_pages.waitForPage(25))
        return false;
    // Only for the log: a missing caption does not stop the route.
    if (auto* caption = m_pages.control<QLabel>(QStringLiteral("LCDMonitorTypeText")))
        m_log.line(QStringLiteral("page 25: row 0 reads \"%1\"").arg(caption->text()));
    if (!m_pages.turnOn(QStringLiteral("m_MonitorType"), 0, QStringLiteral("desktop")) || !m_pages.next() ||
        !m_pages.waitForPage(15) || !m_pages.turnOn(QStringLiteral("m_ControlType"), 1, QStringLiteral("brightness")))
        return false;
    // Page 21 tells of room-light switching once, on its first entry.
    const QString notice = catalogue("DallowStrings.kDSARoomLightSwitching");
    // Expected before the Next that enters page 21. The text is matched up to its first carriage
    // return, that is its first line; without one the whole text is used.
    m_answers.expect({.name = "room-light switching notice",
                      .textContains = notice.left(notice.indexOf(QLatin1Char('\r'))),
                      .button = catalogue("DialogStrings.IDS_OK")});
    if (!m_pages.next() || !m_pages.waitForPage(21) || !chooseTargets())
        return false;
    // The room light of the LCD defaults: its measurement, then its analysis.
    if (!m_pages.next() || !m_pages.waitForPage(34) || !m_pages.next() || !m_pages.waitForPage(18))
        return false;
    // The analysis offers its recommendation ticked; the user keeps the popups' target.
    if (!m_pages.turnOn(QStringLiteral("m_ChangeSettings"), 0, QStringLiteral("keep my settings")))
        return false;
    // Must come before the Next below, which brings both page 1 and the prompt.
    expectBrightnessPrompt();
    return m_pages.next() && m_pages.waitForPage(1) && awaitBrightnessPrompt();
}

// For the gamma popup, "Gamma 2.4" is chosen, GetTargetGamma() is stored as "other:m_ListGamma",
// and then "Gamma 2.2" is chosen and stays. The first missing popup or refused row ends the loop,
// leaving the later popups as they were.
bool Driver::chooseTargets()
{
    for (const PopupChoice& choice : kTargetChoices) {
        auto* popup = m_pages.control<QComboBox>(QString::fromLatin1(choice.popup));
        if (!popup || !m_pages.choose(popup, QString::fromLatin1(choice.other)))
            return false;
        // What the other row left in the display object, before the wanted row replaces it.
        m_report.facts.insert(QStringLiteral("other:") + QString::fromLatin1(choice.popup),
                              QString::number(choice.target(m_services->globals().gammaObject())));
        // Chosen last, so the page is left with the target the run is to measure. The reading
        // above has to be taken before this replaces it.
        if (!m_pages.choose(popup, QString::fromLatin1(choice.wanted)))
            return false;
    }
    return true;
}

// Reads the target from the program's display object and not from the popups, so it shows what
// arrived there by the time page 1 is up, whichever route led to it.
void Driver::noteTarget()
{
    const plugins::GammaObject gamma = m_services->globals().gammaObject();
    QMap<QString, QString>& facts = m_report.facts;
    facts.insert(QStringLiteral("page1Gamma"), QString::number(gamma.GetTargetGamma()));
    facts.insert(QStringLiteral("page1Kelvin"), QString::number(gamma.GetTargetKelvin()));
    facts.insert(QStringLiteral("page1Luminance"), QString::number(gamma.GetTargetWhiteLuminance()));
    facts.insert(QStringLiteral("page1LuminanceMode"), QString::number(gamma.mLuminanceMode()));
    // The target curve in the shadows, the 5-20 % levels over the power curve of its gamma.
    const app::Globals& globals = m_services->globals();
    // Both are dereferenced below. Without them the shadow fact is simply absent, and the log line
    // prints an empty string in its place.
    if (globals.host() && globals.gGamma) {
        // 21 points over 0 to 100 % put index s at s/20, so indices 1 to 4 are the 5, 10, 15 and
        // 20 % levels.
        std::vector<double> curve(21);
        if (plugins::GammaTargetObject(*globals.host(), globals.gGamma).GetTargetCurve(1, curve)) {
            QStringList shadows;
            // Starts at 1 because the power curve is 0 at index 0 and cannot be divided by. With
            // gamma 2.2, s = 2 gives 0.1^2.2 = 0.00631; a curve value of 0.0075 there is written
            // as 1.189, a shadow about 19 % above the power curve.
            for (int s = 1; s <= 4; ++s)
                shadows << QString::number(curve[size_t(s)] / std::pow(s / 20.0, gamma.GetTargetGamma()), 'f', 3);
            facts.insert(QStringLiteral("page1TargetShadows"), shadows.join(QLatin1Char(',')));
        }
    }
    m_log.line(QStringLiteral("target on page 1: gamma %1, %2 K, %3 cd/m2, luminance mode %4; its 5-20 % levels %5 "
                              "of the power curve")
                   .arg(facts.value("page1Gamma"), facts.value("page1Kelvin"), facts.value("page1Luminance"),
                        facts.value("page1LuminanceMode"), facts.value("page1TargetShadows")));
}

// Presses the Next that holds the whole calibration and counts the readings it took. Only a run
// that reaches page 2 succeeds here; one meant to be stopped goes through
// runFromPlaceSensorToItsEnd() instead.
bool Driver::measureOnPlaceSensor()
{
    // Next runs the calibration inside its click: its answers are set up before it.
    expectBrightnessInstructions();
    // The timer fires in the event loop that runs inside Next's click. A direct call would come
    // before the calibration window is open.
    QTimer::singleShot(kPollMs, qApp, [this] { setBrightnessToTarget(); });
    // The run is ended by the ID_Cancel button once it reads Finish. cancelAtFirstReading() names
    // the same button with a reading count and no caption.
    pressInCalibrationWindow(QStringLiteral("ID_Cancel"), 0, catalogue("ActivationStrings.IDS_ActivationFinish"));
    m_watchdog.arm(QStringLiteral("the calibration from page 1"), kMeasureLimit);
    const int before = std::max(0, readingsSoFar());
    if (!m_pages.next())
        return false;
    // Next has returned, so the run is over and the difference covers this calibration alone.
    m_report.calibrationReadings = std::max(0, readingsSoFar() - before);
    m_log.line(QStringLiteral("the calibration took %1 readings").arg(m_report.calibrationReadings));
    return m_pages.waitForPage(2, kPageLimit);
}

// Works on page 2 and leaves it by Next. Name and reminder are set before Save, and what Save left
// in the display is noted before Next moves on.
bool Driver::nameProfile()
{
    m_watchdog.arm(QStringLiteral("the profile name page"), kRouteLimit);
    auto* name = m_pages.control<QLineEdit>(QStringLiteral("m_ProfileName"));
    if (!name || !m_pages.type(name, kProfileName)) {
        fail(QStringLiteral("the profile name could not be typed"));
        return false;
    }
    auto* reminder = m_pages.control<QComboBox>(QStringLiteral("mRecalMenu"));
    const auto& utility = m_services->globals().gKwx_Prefs;
    if (!reminder || !utility)
        return false;
    if (!m_pages.choose(reminder, QStringLiteral("1 Week")))
        return false;
    // The copy has to be taken between the two choices, because both are read from the same
    // settings file and the second choice would replace what the first one left.
    keepCopy(utility->filePath(), QStringLiteral("tray-after-week.xml"));
    if (!m_pages.choose(reminder, QStringLiteral("1 Month")))
        return false;
    keepCopy(utility->filePath(), QStringLiteral("tray-after-month.xml"));
    if (!m_pages.click(m_pages.control<QAbstractButton>(QStringLiteral("SaveButton")), QStringLiteral("Save")))
        return false;
    // With the usual Linux defaults this is ~/.local/share/icc/E2E Display.icc.
    const QString profile =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc/" + kProfileName + ".icc";
    // The file is polled for up to 20 s, so the click need not have finished writing it when it
    // returns.
    if (!m_pages.waitUntil([&] { return QFile::exists(profile); }, 20s)) {
        fail(QStringLiteral("Save wrote no ") + profile);
        return false;
    }
    // Set only once the file is there, so a report with a path names a profile that was found on
    // disk.
    m_report.profilePath = profile;
    m_log.line(QStringLiteral("profile saved: ") + profile);
    // Both notes come before Next, because the before/after page that follows can leave another
    // ramp in the display.
    noteProfileState();
    noteWhiteThroughLut();
    return m_pages.next();
}

// The white the display shows now, through the LUT the save left: the panel model's, the
// sensor's noise apart.
void Driver::noteWhiteThroughLut()
{
    auto panel = primaryPanel();
    auto lut = primaryLut();
    if (!panel || !lut)
        return;
    // Calculated from the panel model and the LUT, without a reading, so it can be taken at any
    // moment and does not add to the reading count.
    const std::vector<test::RampXyz> ramp = test::panelGrayRamp(*panel.value(), lut.value());
    // back() is the white step, and calling it on an empty ramp would be undefined.
    if (!ramp.empty())
        m_report.facts.insert(QStringLiteral("whiteThroughLut"), QString::number(ramp.back().Y, 'f', 2));
    // The shadows against the target: the 5-20 % steps' luminance over the target's, and the
    // ramp's mean error, at the white the LUT leaves.
    if (ramp.size() == size_t(test::kGrayRampSteps)) {
        // The target's white is the ramp's own last step, so a white that is too dim or too bright
        // does not show up as a shadow error. The 2.2 matches the gamma wanted in kTargetChoices;
        // a change to that row needs the same change here.
        const test::GrayRampScore score =
            test::scoreGrayRamp({ramp.back().Y, 2.2, test::panelBlack(*panel.value())}, ramp);
        QStringList steps;
        for (int s = 1; s <= 4; ++s)
            steps << QString::number(score.stepLuminanceRatio[size_t(s)], 'f', 3);
        m_report.facts.insert(QStringLiteral("shadowSteps"), steps.join(QLatin1Char(',')));
        m_report.facts.insert(QStringLiteral("meanDeltaE"), QString::number(score.meanDeltaE, 'f', 2));
        m_log.line(QStringLiteral("through the LUT: 5-20 % steps %1 of target, mean dE00 %2")
                       .arg(steps.join(QLatin1Char('/')), m_report.facts.value("meanDeltaE")));
    }
    // Outside the size check above, so the brightness is recorded whatever the ramp's length.
    m_report.facts.insert(QStringLiteral("brightnessAtSave"),
                          QString::number(panel.value()->controls().settings().brightness));
}

// The last page of a saved calibration. All its facts are gathered before Next is pressed, as that
// click ends the program.
bool Driver::overview()
{
    if (!m_pages.waitForPage(23, kPageLimit))
        return false;
    QMap<QString, QString>& facts = m_report.facts;
    // The ramp the before/after page ("View Calibration") left in the display.
    if (const auto ramp = outputRamp(qEnvironmentVariable("DISPLAY"), 0))
        facts.insert(QStringLiteral("rampAfterViewCalibration"), rampText(*ramp));
    // Text and visibility are kept apart because a hidden label still returns its text.
    if (auto* coverage = m_pages.control<QLabel>(QStringLiteral("PercentAdobeRGBText1"))) {
        facts.insert(QStringLiteral("coverageText"), coverage->text());
        facts.insert(QStringLiteral("coverageVisible"), yesNo(coverage->isVisible()));
    }
    // The path becomes a fact only when the picture was really written, so the fact's presence
    // means there is a file to open.
    if (auto* chart = dynamic_cast<app::GamutChartPage*>(m_pages.sheet()->CurrentPage())) {
        const QString path = QDir::home().filePath(QStringLiteral("overview-chart.png"));
        if (chart->FilledGamut().save(path, "PNG"))
            facts.insert(QStringLiteral("chartPicture"), path);
    }
    // Read while the page is up; after the click there may be no button left to ask.
    const QString quit = m_pages.window()->NextButton()->text();
    facts.insert(QStringLiteral("overviewNext"), quit);
    m_log.line(QStringLiteral("page 23: \"%1\", Next reads \"%2\"").arg(facts.value("coverageText"), quit));
    // Next ends the program from inside its click; the quit's limit holds from here.
    m_quitByWizard = true;
    m_watchdog.arm(QStringLiteral("the overview's Quit"), 30s);
    return m_pages.next();
}

// Goes first into the calibration branch as far as page 4 and back again, then takes the
// soft-proof branch from the same workflow page through installing a profile and the device
// preview. It ends where it began, on the workflow page, with the program still running.
bool Driver::softProofBranch()
{
    m_watchdog.arm(QStringLiteral("the second start's pages"), kRouteLimit);
    QMap<QString, QString>& facts = m_report.facts;
    if (!m_pages.waitForPage(app::kSoftProofWorkflowPage))
        return false;
    // Its state is read before any click, so the fact tells what the wizard had selected by
    // itself.
    auto* calibrate = m_pages.control<QAbstractButton>(QStringLiteral("AttachmentRadio"), 0);
    if (!calibrate)
        return false;
    facts.insert(QStringLiteral("calibrateSelected"), yesNo(calibrate->isChecked()));
    if (!m_pages.next() || !m_pages.waitForPage(12))
        return false;
    // Counts the boxes that can be seen, not those that exist: the result is 0 when all four are
    // hidden. The number is only recorded, not judged.
    int boxes = 0;
    for (int item = 0; item < 4; ++item)
        if (auto* box = m_pages.control<QAbstractButton>(QStringLiteral("CheckBox1"), item); box && box->isVisible())
            ++boxes;
    facts.insert(QStringLiteral("introductionBoxes"), QString::number(boxes));
    if (!m_pages.next() || !m_pages.waitForPage(4) || !m_pages.back() || !m_pages.waitForPage(12) || !m_pages.back() ||
        !m_pages.waitForPage(app::kSoftProofWorkflowPage))
        return false;

    if (!m_pages.turnOn(QStringLiteral("AttachmentRadio"), 1, QStringLiteral("soft proof")) || !m_pages.next() ||
        !m_pages.waitForPage(app::kSoftProofStartPage))
        return false;
    facts.insert(QStringLiteral("softProofNext"), m_pages.window()->NextButton()->text());

    // Both answers are registered before the click on Install Profiles, so they are in place
    // whenever the chooser and the message after it open. The chooser is given the profile from
    // the options by typing.
    m_answers.expect({.name = "profiles to install",
                      .textContains = catalogue("DallowStrings.kSelectProfilesToInstall"),
                      .button = catalogue("Vosk3_10_Strings.IDS_Continue"),
                      .type = m_options.installProfile});
    m_answers.expect({.name = "installed",
                      .textContains = catalogue("DallowStrings.kInstalled1Profile"),
                      .button = catalogue("DialogStrings.IDS_OK")});
    if (!m_pages.click(m_pages.control<QAbstractButton>(QStringLiteral("InstallProfilesButton")),
                       QStringLiteral("Install Profiles")))
        return false;
    if (!m_pages.waitUntil([this] { return m_answers.count(QStringLiteral("installed")) > 0; }, 20s)) {
        fail(QStringLiteral("no \"Installed 1 profile.\" after the chooser"));
        return false;
    }

    // Next runs the sample-profile question and the device preview inside its click.
    const QString samples = catalogue("DallowStrings.kDSAInstallSampleProfiles");
    // Matched on what follows the last carriage return: "A\rB\rC" gives "C". With none,
    // lastIndexOf() is -1 and mid(0) keeps the whole text.
    m_answers.expect({.name = "sample profiles",
                      .textContains = samples.mid(samples.lastIndexOf(QLatin1Char('\r')) + 1),
                      .button = catalogue("DialogStrings.IDS_Cancel")});
    // Started before Next, because the preview is modal and holds that click until something
    // closes it.
    closePreviewWhenShown();
    if (!m_pages.next() || !m_pages.waitForPage(app::kSoftProofWorkflowPage))
        return false;
    facts.insert(QStringLiteral("softProofNextAfter"), m_pages.window()->NextButton()->text());
    // Set by closePreviewWhenShown(), so it has its final value only after Next has returned.
    facts.insert(QStringLiteral("previewShown"), yesNo(m_previewShown));
    return true;
}

// Looks once through the top-level windows and sets itself again if the preview is not among them.
// It returns between looks, so the program can go on to open the window; a loop here would keep it
// from doing so. Once the preview is closed no further look is scheduled.
void Driver::closePreviewWhenShown()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Visible from its creation: answered once it is shown modally, after its first load.
        if (window->isVisible() && window->windowModality() != Qt::NonModal &&
            window->inherits("zentyr::proof::SoftProofDialog")) {
            m_log.line(QStringLiteral("device preview shown: \"%1\"; closed").arg(window->windowTitle()));
            m_previewShown = true;
            // The image list: its rows as the list shows them.
            const auto* list = window->findChild<QTreeWidget*>(QStringLiteral("FileListBox"));
            // -1 stands for a list that was not found, which keeps it apart from a list with 0
            // rows.
            m_report.facts.insert(QStringLiteral("previewRows"),
                                  QString::number(list ? list->topLevelItemCount() : -1));
            m_report.facts.insert(QStringLiteral("previewTitle"), window->windowTitle());
            // Last, after the title and rows have been read from the window.
            window->close();
            return;
        }
    }
    QTimer::singleShot(kPollMs, qApp, [this] { closePreviewWhenShown(); });
}

bool Driver::cancelAtFirstReading()
{
    // The threshold counts from the readings already taken: with 3 so far, the button is pressed
    // at the 4th. A fixed 1 would already be met before the window opened.
    pressInCalibrationWindow(QStringLiteral("ID_Cancel"), std::max(0, readingsSoFar()) + 1);
    return runFromPlaceSensorToItsEnd(QStringLiteral("the cancelled calibration"));
}

bool Driver::stoppedByTheRamp()
{
    // The "#2" in the message is filled in with the words for a stopped calibration, so the same
    // box raised for another kind of run would not match.
    m_answers.expect({.name = "ramp changing",
                      .textContains = catalogue("ZentyrStrings.IDS_RampChangedWhileMeasuring")
                                          .replace("#2", catalogue("ZentyrStrings.IDS_StoppedCalibration")),
                      .button = catalogue("AlertDialog.kOK")});
    const bool ended = runFromPlaceSensorToItsEnd(QStringLiteral("the calibration the ramp stopped"));
    // Recorded as a number, so a box that never came (0) and one that came twice (2) can both be
    // told from the expected one.
    m_report.facts.insert(QStringLiteral("rampChangingBoxes"), QString::number(m_answers.count("ramp changing")));
    return ended;
}

// Adds a monitor during the run and notes the ramp before and after, so the two facts can be
// compared. The size and position in the expected text, 960×1080 at 960,0, have to agree with the
// geometry changeMonitorsAfter() gives to xrandr.
bool Driver::stoppedByTheMonitors()
{
    const QString text = catalogue("ZentyrStrings.IDS_MonitorsChangedWhileMeasuring")
                             .replace("#1", "the monitor RIGHT was added (960×1080 at 960,0)")
                             .replace("#2", catalogue("ZentyrStrings.IDS_StoppedCalibration"));
    m_answers.expect({.name = "monitors changed", .textContains = text, .button = catalogue("AlertDialog.kOK")});
    // Called before the run, as Next blocks until the end. The 2 is compared with readingsSoFar()
    // itself, not with a count from here; with two readings already taken, the monitor would be
    // set at once.
    changeMonitorsAfter(2);
    m_report.facts.insert(QStringLiteral("rampOnPage1"), rampNow());
    const bool ended = runFromPlaceSensorToItsEnd(QStringLiteral("the calibration the monitors stopped"));
    m_report.facts.insert(QStringLiteral("monitorsChangedBoxes"), QString::number(m_answers.count("monitors changed")));
    m_report.facts.insert(QStringLiteral("rampAfterStop"), rampNow());
    return ended;
}

void Driver::changeMonitorsAfter(int readings)
{
    if (readingsSoFar() < readings) {
        QTimer::singleShot(kPollMs, qApp, [this, readings] { changeMonitorsAfter(readings); });
        return;
    }
    // The geometry is width/mm x height/mm + x + y: 960 pixels over 254 mm, 1080 over 286 mm, at
    // 960,0. "none" ties the monitor to no output. execute() waits for xrandr, so the log line
    // below comes after the change was asked for.
    const int code =
        QProcess::execute(QStringLiteral("xrandr"), {"--setmonitor", "RIGHT", "960/254x1080/286+960+0", "none"});
    m_log.line(QStringLiteral("monitor RIGHT set over DUMMY0's right half after %1 readings (xrandr: %2)")
                   .arg(readingsSoFar())
                   .arg(code));
}

// The common end of the runs that are stopped early. It does not wait for a particular page as
// measureOnPlaceSensor() does; it records the page the wizard is on and whether the main window is
// visible again. Expected boxes and timers have to be set up by the caller first.
bool Driver::runFromPlaceSensorToItsEnd(const QString& what)
{
    expectBrightnessInstructions();
    m_watchdog.arm(what, kMeasureLimit);
    const int before = std::max(0, readingsSoFar());
    if (!m_pages.next())
        return false;
    m_report.calibrationReadings = std::max(0, readingsSoFar() - before);
    m_log.line(QStringLiteral("%1 took %2 readings").arg(what).arg(m_report.calibrationReadings));
    m_report.facts.insert(QStringLiteral("pageAfterCancel"), QString::number(m_pages.current()));
    m_report.facts.insert(QStringLiteral("mainWindowBack"), yesNo(m_shell->instance().isVisible()));
    return true;
}

void Driver::keepCopy(const QString& path, const QString& as)
{
    const QString copy = QDir::home().filePath(as);
    // QFile::copy() does not overwrite, so a copy left from before would make it fail.
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        fail(QStringLiteral("%1 could not be kept as %2").arg(path, copy));
}

}  // namespace zentyr::e2e
