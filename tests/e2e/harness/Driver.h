#pragma once
// The user of an end-to-end run: started once the program's services exist (before its
// start-up, so that the first-run prompts are answered too), it waits for the main window and
// then walks its scenario through the program's own entries and windows, answering each
// dialog on its real window, and quits through the File menu; the wizard scenarios go through
// the real pages instead, as the user at the pages (PageDriver). Every step goes to the log and
// is bounded by the watchdog; what it found goes to the run's report.
#include "tests/e2e/harness/DialogAnswerer.h"
#include "tests/e2e/harness/KeyboardUser.h"
#include "tests/e2e/harness/PageDriver.h"
#include "tests/e2e/harness/RunLog.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/e2e/harness/Watchdog.h"

#include <QElapsedTimer>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zentyr::app {
class AppServices;
}
namespace zentyr::sim {
class PanelControls;
class VirtualPanel;
}
namespace zentyr::program {
class ProgramShell;
}
namespace zentyr::proof {
class SoftProofDialog;
}
class QTreeWidget;

class QAbstractButton;

namespace zentyr::e2e {

class BellCounter;

/// The catalogue's text of "Module.key"; empty when it has none.
QString catalogue(const char* key);

// What the wizard scenarios give a route of pages, a measurement run and one page to come.
inline constexpr std::chrono::seconds kRouteLimit{120}, kMeasureLimit{180}, kPageLimit{60};

enum class Scenario {
    Start,      ///< first-run prompts, main window, quit
    Calibrate,  ///< the normal route: target, pre-calibration, calibration, save, validation
    Cancel,     ///< CalibrateOnly, its Cancel pressed once the measuring is under way
    Unplug,     ///< CalibrateOnly with the colorimeter unplugged mid-run (ZENTYR_SIM_FAULTS)
    SensorOff,  ///< the pre-calibration with the sensor off the screen: its sanity message, then quit
    Restart,    ///< a later start: what the program finds of the saved profile, then quit
    // Through the wizard's real pages (DriverWizard.cpp):
    Wizard,           ///< a first calibration from page 54 to the overview's Quit
    WizardSoftProof,  ///< a second start: pages 54, 12, 4 and back, then the soft-proof branch
    WizardCancel,     ///< the first calibration's route to page 1, the run cancelled at its first reading
    WizardRampTaken,  ///< the route to page 1, the run stopped by a ramp another program keeps rewriting
    WizardMonitorsChanged,  ///< the route to page 1, a monitor of no output set over the display mid-run
    WizardPictures,   ///< the route with a screen shot at each page, the run cancelled at its brightness step
    WizardClose,      ///< the route to page 1, the run's window closed by the window manager during the patches
    WizardPausedWm,   ///< the route to page 1, the window manager stopped for 3 s as the run starts, to the brightness step
    WizardStoppedWm,  ///< the route to page 1, the window manager stopped until the run gives up on its patch
    Matching,         ///< the display-matching track from page 54 to the save-target page 43
    Recalibrate,      ///< a later start: the pages a calibrated display shows, left as they come, to the Quit
    CheckCal,         ///< a later start: page 47's CheckCAL, page 1's check, the summary noted, File > Quit
    CheckCalCovered,  ///< CheckCAL with a window over the sensor: the box that the patch never showed, File > Quit
    RecalCovered,     ///< a recalibration with a window over the sensor: the same box, nothing saved, File > Quit
    OneClick,         ///< a start on the tray's one-click hand-off: page 1, the name, Save
    // The frame and the tool windows (DriverTools.cpp):
    Tools,        ///< the bar, About, the help pane, the colorimeter, a calibration and its history
    ToolsAgain,   ///< a second calibration, history, information, curve editor, device preview, curves
    Maintenance,  ///< a start with Control held: the maintenance window before the main window
    Preview,      ///< the soft-proof route to the device preview, moved onto output 1
    // Updates and reports around a first calibration (DriverProofUpdates.cpp):
    ProofConsent,    ///< the notice's Learn More, both first-run questions Yes, the offer Later, the route
    ProofNoConsent,  ///< both questions No, the route, the error dialog, Help > Software Update twice
    ProofPreview,    ///< a later start: the device preview from the soft-proof entry with the run's images
    // The hand-off to the display-analysis program (DriverDisplayAnalysis.cpp):
    DisplayAnalysis,  ///< the second display current, "Display Analysis" in the shortcuts popup, watched to its end
    // The floating navigation palette under the window manager (DriverPalette.cpp):
    Palette,  ///< dragged, closed by the window manager and reopened three times, then left open for the quit
};

/// The target the calibrate scenario sets, as the calibration-settings page and its popups leave it.
struct TargetChoice {
    double gamma = 2.2;
    QString curveFile{};  ///< a curve file loaded as the curve popup loads one, in place of the gamma
    double luminance = 120.0;
    std::optional<int> white{};  ///< kelvin, or -1 the native white; none: the display object's own
};

struct DriverOptions {
    Scenario scenario = Scenario::Start;
    int grayBalance = 1;  ///< the variant: 0 CalibrateGL, 1 CalibrateGBL, 2 CalibrateGIL
    TargetChoice target{};
    QString reportPath{};
    QString installProfile{};  ///< WizardSoftProof: the profile chosen on page 55's chooser
    QString notice{};          ///< ProofConsent: the what's-new notice's text
    QString shotsFolder{};     ///< WizardPictures: where the page shots go
    qint64 windowManagerPid = 0;  ///< WizardPausedWm, WizardStoppedWm: the window manager to stop
    bool keysOnly = false;        ///< every click of the route made with the server's keys instead (KeyboardUser)
};

// DUMMY0's ramp as the run's X server holds it now (rampText), empty when it has none.
QString rampNow();

class Driver {
public:
    Driver(DriverOptions options, RunLog& log, const QElapsedTimer& sinceStart);

    /// Before the start-up: the dialog observer; then the wait for the main window.
    void attach(app::AppServices& services, program::ProgramShell& shell);
    /// Writes the report; the program's exit code unless the run failed (then 1).
    int finish(int exitCode);

private:
    void waitForMainWindow();
    void drive();
    void quitThroughFileMenu();
    void cancelCalibration();
    void preCalibrateWithTheSensorOff();
    void calibrateUntilUnplugged();
    void setTarget();
    /// PreCalibrate with the panel's RGB gains turned by what its window shows.
    int64_t preCalibrate();
    void turnGainsToTarget();
    void pressContinueOnceWaiting(int polls);
    /// What the profile save pane does on Save.
    void saveProfile();
    /// The display's current profile, the program's tests of it and the display object's target,
    /// kind and uncorrected readings, into the report's facts.
    void noteProfileState();
    void noteWhiteThroughLut();
    void setBrightnessToTarget();
    /// The maximum-brightness step: brightness 100, then Continue; false when it is not asked.
    bool askedForMaximumBrightness(QWidget& window);
    static QWidget* calibrationWindow();
    void calibrateToFinish();
    void readScoringRamps();
    /// The target the run is scored against into the report, its black the panel's as it stands.
    void noteScoringTarget(const sim::VirtualPanel& panel);
    int64_t calibrateOnly();
    /// Clicks the visible, enabled button of that object name in the calibration window once
    /// it is up and the sensor has taken afterReadings in all; polls until then.
    void pressInCalibrationWindow(const QString& button, int afterReadings = 0, const QString& caption = {},
                                  const char* windowClass = "zentyr::engine::CalibrateDialog");
    /// Validate(1, false), Finish pressed at its end.
    int64_t validate();
    /// The primary display's panel controls, as a user turns them; nullptr (and the run fails) without one.
    sim::PanelControls* panelToTurn();
    void fail(const QString& why);
    /// Clicks a measuring window's button as a user can, who clicks only what the screen shows:
    /// a button not whole on its screen fails the run (and is clicked all the same, so it goes on).
    void clickOnScreen(QAbstractButton* button);

    // The wizard's pages (DriverWizard.cpp); each false once the run failed.
    void driveWizard();
    /// onBeforeAfter: the scenario's steps on the before/after page, before its Next.
    bool firstCalibration(const std::function<bool()>& onBeforeAfter = {});
    /// From page 1, the target noted, through the measurement and the save; then the
    /// before/after page (onBeforeAfter, then Next) and the overview's Quit.
    bool measureSaveAndQuit(const std::function<bool()>& onBeforeAfter = {});
    bool recalibration();
    bool routeToCheck();
    bool checkCalibration();
    bool checkStoppedByAWindowOverTheSensor();
    bool recalibrationStoppedByAWindowOverTheSensor();
    /// The box that the patch was not shown where the sensor sits, in the words of `stopped`.
    bool expectPatchNotShown(const char* stopped);
    /// Page 29's rows as the check left them: measured and target values and its verdict.
    void noteCheckSummary();
    /// DUMMY0's ramp once what the run's end set going has come (a desktop's daemon applies a
    /// profile handed back a moment after colord's signals): changed and steady for a moment, or
    /// as it was after a few seconds; into the facts under `fact` as rampText writes it.
    void noteSettledRamp(const QString& fact);
    bool oneClickCalibration();
    /// Page 1 asks the user to stay for the brightness step as it opens: the answer to it, set
    /// before the page comes (before the start-up for a one-click start, whose page 1 comes at once).
    void expectBrightnessPrompt();
    /// Page 1 come and its brightness prompt answered; a failure with its reason otherwise.
    bool awaitBrightnessPrompt();
    /// Page 54's calibrate, page 12's four items ticked, then Next.
    bool pastTheIntroduction();
    bool routeToPlaceSensor();
    bool chooseTargets();
    /// The target the popups left in the display object, as page 1 is entered.
    void noteTarget();
    bool measureOnPlaceSensor();
    bool nameProfile();
    bool overview();
    bool softProofBranch();
    bool cancelAtFirstReading();
    bool stoppedByTheRamp();
    bool stoppedByTheMonitors();
    // After `readings` readings, `xrandr --setmonitor RIGHT` over the right half of DUMMY0, as a
    // user splitting an ultrawide display would, once.
    void changeMonitorsAfter(int readings);
    // Page 1's Next, the run inside its click until it ends as it does; `what` names it in the log.
    bool runFromPlaceSensorToItsEnd(const QString& what);
    // The pages' pictures as the screen shows them (DriverPageShots.cpp).
    /// The whole screen into the shots folder, with where the page's picture controls stand.
    void snapPage(int number, const QString& as = {});
    void expectBrightnessPrompts();
    void expectBrightnessInstructions();
    bool cancelAtBrightnessStep();
    void pressCancelOnceAdjusting();
    // The run's window closed by the window manager (DriverWindowClose.cpp).
    bool closeDuringPatches();
    void closeByWindowManagerOncePatching();
    // The window manager stopped as page 1 starts measuring (DriverPausedWindowManager.cpp).
    void stopWindowManager();
    void resumeWindowManager();
    bool measureUnderAPausedWindowManager();
    bool measureUnderAStoppedWindowManager();
    // The display-matching track (DriverMatching.cpp).
    bool matchDisplays();
    void markDisplaysIdentified();
    /// Page 35's Measure for the current display, then the page that follows.
    bool measureBrightness(int turn, int pageAfter);
    bool roomLightThenSettings();
    /// Copies a file the program wrote now, for the test to read as it was at this step.
    void keepCopy(const QString& path, const QString& as);
    /// Closes the device preview once it is shown.
    void closePreviewWhenShown();
    // The frame and the tool windows (DriverTools.cpp).
    void driveTools();
    /// Opens the bar's menu with a click and clicks its item; false (and failed) when either is missing.
    bool chooseMenuItem(const QString& menu, const QString& item);
    bool frameAndAbout();
    /// From page 54 to the settings page (21, or 47 for a display calibrated before).
    bool walkToSettingsPage();
    /// Whether a hover is to load its control's help page, or (another window active) nothing.
    enum class HoverLoads { ItsPage, Nothing };
    bool hoverHelp(const QString& as, HoverLoads loads);
    bool colorimeterReading();
    /// From page 21 on, as the wizard scenario goes, to the saved profile; then the history window.
    bool calibrationAndHistory(const QString& as);
    bool informationAndPrint();
    bool curveEditorSteps();
    bool curvesThenQuit();
    void answerMaintenance();
    bool previewOnOutputOne();
    void drivePreviewWhenShown();
    void answerWelcome();
    /// Page 21's targets (page 47 left as it is), then whichever room-light pages come, to page 1.
    bool settingsToPlaceSensor();
    // Updates and reports (DriverProofUpdates.cpp).
    bool consentGiven() const { return m_options.scenario == Scenario::ProofConsent; }
    /// Before the start-up: the notice's answer and the wait for the update offer.
    void expectStartNotices();
    void answerUpdateOffer();
    bool updatesRoute();
    /// The before/after page's views of the run's own images against lcms2 (DriverBeforeAfter.cpp).
    bool beforeAfterViews();
    /// The HEIC and linear DNG images into the folder; what had to be left out, with its reason.
    QString writeSystemFixtures(const QString& folder);
    /// Open Custom, the file chosen on the real chooser.
    bool openCustomImage(const QString& path);
    /// CMYK, YCCK and Lab files open on the before/after page; a text file named .jpg does not.
    bool beforeAfterOpensOtherKinds();
    /// Full Screen: the view shown and, after space, the other, against these patch colours, and
    /// each view's caption, as facts under `key`; Escape. `first`: the first image's view.
    bool fullScreenViews(const QString& key, const std::array<std::array<uint8_t, 3>, 16>& calibrated,
                         const std::array<std::array<uint8_t, 3>, 16>& loaded, bool first);
    /// The bells the X server has rung since the first call.
    int bells();
    void raiseInjectedError();
    /// Help > Software Update; the up-to-date window's line noted as `fact` and closed with OK.
    bool manualUpdateCheck(const QString& fact);
    // The device preview with the run's images (DriverDevicePreview.cpp).
    bool devicePreviewRoute();
    /// From page 54 on the soft-proof route through page 55's Next, which opens the device
    /// preview inside its click: `whileShown` is posted to run in that window's loop.
    bool throughDevicePreview(const std::function<void()>& whileShown);
    void devicePreviewFixtures();
    /// The row's canvas with Preview off and on against lcms2.
    void devicePreviewViews(proof::SoftProofDialog& window, QTreeWidget& list, int row);
    /// F, the view shown and, after space, the other, against the last row's expected sets.
    void devicePreviewFullScreen(proof::SoftProofDialog& window);

    // The hand-off to the display-analysis program (DriverDisplayAnalysis.cpp).
    void handOffToAnalysis();
    /// The tracker's second display made current, as the display chooser makes it.
    bool makeSecondDisplayCurrent();

    // The floating navigation palette (DriverPalette.cpp).
    void handleThePalette();
    /// Dragged by its title bar by `by`, and framed there: its place as `fact`.
    bool dragPalette(QPoint by, const QString& fact);
    /// The shown palette framed by the window manager and at rest: its frame's place as `fact`.
    bool paletteFramed(const QString& fact);

    DriverOptions m_options;
    RunLog& m_log;
    const QElapsedTimer& m_sinceStart;
    DialogAnswerer m_answers;
    PageDriver m_pages;
    Watchdog m_watchdog;
    RunReport m_report;
    app::AppServices* m_services = nullptr;
    program::ProgramShell* m_shell = nullptr;
    QString m_windowState;  ///< the calibration window's texts and buttons as last logged
    /// The readings taken when the brightness step's Continue was pressed; -1 before.
    int m_readingsAtBrightnessDone = -1;
    bool m_quitByWizard = false;  ///< the overview's Quit ended the program
    /// The brightness turned as the wizard's user turns it: on the simulated monitor's control
    /// window, as near the target as its steps come.
    bool m_brightnessByControlsWindow = false;
    bool m_previewShown = false;
    std::shared_ptr<BellCounter> m_bells;
    std::unique_ptr<KeyboardUser> m_keys;  ///< with keysOnly, from the start on
    std::pair<std::array<std::array<uint8_t, 3>, 16>, std::array<std::array<uint8_t, 3>, 16>>
        m_previewExpected{};  ///< the device preview's last row: Preview off, on
};

}  // namespace zentyr::e2e
