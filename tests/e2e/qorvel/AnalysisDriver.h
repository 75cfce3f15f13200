#pragma once
// The user of an end-to-end run of the analysis program: started once the program's shell and
// windows exist (before its start-up), it waits for the main window and then walks its
// scenario as a list of steps, each waiting (within its bound) for what it needs to be on the
// screen and then acting on the real windows with mouse and key events. A step that opens a
// modal window only posts its click, so the steps go on inside that window's loop; every
// dialog goes through the dialog service's observer. What it found goes to the run's report.
#include "tests/e2e/harness/DialogAnswerer.h"
#include "tests/e2e/harness/KeyboardUser.h"
#include "tests/e2e/harness/RunLog.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/e2e/harness/Watchdog.h"

#include "platform/display/DisplayServices.h"
#include "platform/system/Clock.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace zentyr::sim {
class PanelControls;
}
namespace zentyr::qorvel {
class QorvelShell;
class QorvelWindows;
class wndMain;
class wndReport;
}  // namespace zentyr::qorvel

class QWidget;

namespace zentyr::e2e {

class BellCounter;

class ShownTables;

/// A click posted to the event loop: what it opens runs its own loop there, not in the step.
void postClick(QWidget* widget);

enum class AnalysisScenario {
    Start,    ///< the main window (as a hand-off or a plain start left it), then Quit
    Reports,  ///< saved reports through "View Report": tabs, switches, zoom, print, export, refusals
    Full,     ///< the six tests from page 0, the report saved and its window, then Quit
    // Faults (AnalysisDriverFaults.cpp), on the display of --display-row with --profile assigned:
    CancelUniformity,  ///< Cancel on the uniformity test's prompt, then a gamut run by a second Begin
    Unplug,            ///< the tone test with the colorimeter unplugged mid-ramp (ZENTYR_SIM_FAULTS)
    Busy,              ///< the gamut test begun while a helper holds "ZentyrABusy" for a while
    QuitMidTest,       ///< File > Quit while the gamut test's patches are read: the run ends there
    /// Under a window manager (AnalysisDriverClose.cpp): the test windows closed by Alt+F4 in turn
    WindowClose,
    /// With a second output (AnalysisDriverScreens.cpp): the main window moved onto it, the output
    /// taken away, the window then wholly on the remaining screen
    OutputAway,
};

struct AnalysisOptions {
    AnalysisScenario scenario = AnalysisScenario::Start;
    QString reportPath{};  ///< the run's JSON report
    QString outFolder{};   ///< where the printed PDF, the RTF export and the screenshots go
    QString report{};      ///< Reports: the saved report opened first
    QString gamutOnly{};   ///< Reports: a report holding only a gamut section, opened second
    QString damaged{};     ///< Reports: a damaged copy, opened last
    /// Full: the tests on the route (gamut, uniformity, tone, contrast, presets, accuracy)
    QStringList tests{"gamut", "uniformity", "tone", "contrast", "presets", "accuracy"};
    int displayRow = 1;  ///< Full: the row of the display list the run measures
    int busyMs = 0;      ///< Busy: how long (wall) the helper holds "ZentyrABusy"
    /// Full: a display profile assigned to the measured display before the start, as a colour
    /// manager would; its vcgt is what the display's LUT must hold outside the measuring tests.
    QString profile{};
    /// Full: the saved report opened again through "View Report" at the end.
    bool viewSaved = true;
    /// Full: the measured display's ramp once it settled after the tests, as a desktop's daemon
    /// leaves it (a few seconds' wait), noted as "rampAfterTests".
    bool rampAfterTests = false;
    /// Full: the main window driven by the keys alone (Tab to each control, each brought into
    /// view as it takes the focus, then Space), the tests' boxes and buttons never clicked.
    bool keysOnly = false;
};

class AnalysisDriver {
public:
    AnalysisDriver(AnalysisOptions options, RunLog& log, const QElapsedTimer& sinceStart);
    ~AnalysisDriver();

    /// Before the start-up: the dialog observer, then the steps of the scenario.
    void attach(qorvel::QorvelShell& shell, qorvel::QorvelWindows& windows);
    /// Writes the report; the program's exit code unless the run failed (then 1).
    int finish(int exitCode);

private:
    struct Step {
        QString name;
        std::function<bool()> ready;  ///< polled until true, within `limit`
        std::function<void()> act;    ///< posts what opens a modal window
        std::chrono::milliseconds limit;
    };
    void then(const QString& name, std::function<bool()> ready, std::function<void()> act,
              std::chrono::milliseconds limit = std::chrono::seconds(30));
    void poll();
    void fail(const QString& why);

    void startSteps();
    void reportSteps();
    void fullRunSteps();
    void uniformitySteps();
    void contrastSteps();
    void accuracySteps();
    /// The report window of a run or of "View Report": its texts noted under `prefix`, every
    /// tab, the switches and zoom, Print to PDF, the RTF export, Close.
    enum class ReportFrom { RunsEnd, File };
    void reportWindowSteps(const QString& prefix, ReportFrom from, std::function<void()> whenShown = {});
    void quitSteps();

    qorvel::wndMain& main();
    bool mainShown();
    bool reportShown();
    /// The report window up at the run's end, its save box gone: the figures fill in only then.
    bool runReportShown();
    /// No modal dialog or window is up and the report window is hidden.
    bool backOnPageZero();
    /// Presses "View Report" and answers the open-file dialog with this file.
    void viewReport(const QString& file);
    void noteStart();
    // What each reading met (AnalysisDriverReadings.cpp): told by the simulated device as it
    // counts a reading, on whichever thread reads; folded into the report on the GUI thread.
    struct ReadingSeen {
        int number = 0;
        QString test;
        QString patch;  ///< the shown patch window's frame, or "none"
        QString lut;    ///< the measured display's LUT: "identity", "vcgt" or "other"
        QString painted;
        /// Taken through a ramp that is not the program's own (another program wrote over it):
        /// the program drops that reading and takes it again.
        bool dropped = false;
    };
    void assignProfile();
    void watchReadings();
    void foldReadings();
    /// The measured display's LUT beside the identity and the assigned profile's vcgt.
    QString lutState();
    /// Sensor placement at the centre of the uniformity patch's lit cell.
    void placeSensorOnLitCell();
    // The tests' run (AnalysisDriverRun.cpp).
    sim::PanelControls* analysedPanel();
    bool onPage(int page);
    /// A test's bound: two minutes at the compressed scales, longer in proportion below 20 (each
    /// reading's integration runs at the scale too).
    std::chrono::milliseconds testLimit() const;
    /// A prompt that asks for the display turned ("Set brightness to N%", "Set OSD to '…'"):
    /// turned in the simulated world, answered after the light settled; false for any other.
    bool turnsTheDisplay(QWidget& prompt);
    /// The test started on that page has ended: another page, or the run's report.
    bool testEnded(int page);
    /// The step on the gamut page: `first`, then the readings counted from here and the test
    /// started, its place-the-sensor prompt answered.
    void startGamutTest(std::function<void()> first = {});
    static void typeInto(QWidget* field, const QString& text);
    /// Tab (at most a window's worth of stops) until the control has the focus, each control
    /// reached in view; false, the run failed, when it is never reached.
    bool tabTo(QWidget* control);
    /// The control pressed: clicked, or with keysOnly reached by Tab and Space pressed on it;
    /// posted when it may open a modal run.
    void press(QWidget* control, bool posted);
    void countFrom(const QString& test);
    void countTo(const QString& test);
    /// The figures of the run's report beside the panel model's, for the benchmark.
    void noteFigures();
    void noteReport(const QString& prefix);
    // What the refusal's box stands over: its parent and which of the windows are up.
    void noteRefusalPlace(const QWidget& box);
    /// The report window's header as shown, its placeholders left and its picture kept, under
    /// `prefix` ("atSave." while the first Save As is open).
    void noteHeader(const QString& prefix);
    void showEveryTab();
    void toggleSwitchesAndZoom();
    void printAndExport();
    /// A file dialog answered with this path typed in its name field and its accept button.
    void answerFile(QWidget& dialog, const QString& file);
    /// Clicks the file dialog's accept button until the dialog has gone (a completer's list may
    /// take a click), within a few tries; fails the run when clicks with nothing in their way
    /// (the button enabled, the name as typed, no popup up) did not take.
    void pressAccept(QPointer<QWidget> dialog, QPointer<QLineEdit> name, QPointer<QAbstractButton> accept,
                     const QString& file, int tries, int untaken);
    /// The print dialog answered with PDF output to `file`.
    void answerPrint(QWidget& dialog, const QString& file);

    // The fault runs (AnalysisDriverFaults.cpp).
    void faultSteps();
    /// The display of --display-row chosen with the keys, the named tests' boxes turned by presses
    /// on their rectangles, the analysed display's LUT noted, Begin posted.
    void beginWith(const QStringList& tests);
    /// Polled while a test runs: whether the LUT was ever the identity then.
    void watchLut();
    /// After a test ended early: the page, the LUT against the one before Begin, the report's sections.
    void noteAbandoned(const QString& prefix);
    /// The gamut test to its report, saved under its suggested name, its window closed.
    void gamutToReport();
    bool savesReport() const;

    // The main window on an output taken away (AnalysisDriverScreens.cpp).
    void outputAwaySteps();

    // The test windows closed by the window manager (AnalysisDriverClose.cpp).
    void windowCloseSteps();
    /// The next modal window whose texts hold this is closed by Alt+F4 instead of answered.
    void closeDialogFromOutside(const QString& textContains);
    /// True when the observer's dialog is that window: its Alt+F4 is on its way.
    bool closeTakes(QWidget& dialog);
    void pressAltF4(const QWidget& window);

    AnalysisOptions m_options;
    RunLog& m_log;
    const QElapsedTimer& m_sinceStart;
    DialogAnswerer m_answers;
    Watchdog m_watchdog;
    RunReport m_report;
    qorvel::QorvelShell* m_shell = nullptr;
    qorvel::QorvelWindows* m_windows = nullptr;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    qint64 m_stepStarted = 0;
    QTimer m_poller;
    bool m_acting = false;
    QStringList m_files;  ///< the answers of the file dialogs to come, in order
    QString m_shownDocument;  ///< the report document as the report window last held it
    int m_testStart = 0;
    qint64 m_testStartMs = 0;
    bool m_reportSaveAnswered = false;  ///< the run's report offered for saving
    bool m_runSaveClosed = false;       ///< that save box gone
    QString m_savedReport;                   ///< where the run's report was saved
    system::Clock::Duration m_settledAt{0};  ///< on the program's clock: the light settled after a turn
    std::mutex m_seenMutex;
    std::vector<ReadingSeen> m_seen;  ///< guarded by m_seenMutex
    QString m_currentTest;            ///< guarded by m_seenMutex
    std::atomic<uint32_t> m_measuredDisplay{0};
    std::unique_ptr<ShownTables> m_shownTables;  ///< between the report readers and the charts
    std::unique_ptr<KeyboardUser> m_keys;        ///< with keysOnly: the server's keys, from the start on
    std::vector<uint16_t> m_vcgt;                ///< the assigned profile's curves in 256 steps, red, green, blue
    bool m_identitySeen = false;                 ///< the identity LUT seen while a test ran
    qint64 m_beganMs = 0;
    std::shared_ptr<BellCounter> m_bells;  ///< Busy: the X server's bells from before Begin
    QString m_closeDialogContaining;       ///< WindowClose: the modal window to close from outside
    // WindowClose: from this reading on (0: none), a reading on a test's worker waits until it is
    // let go, so that the test's patches outlast what the driver waits for on the window manager.
    // The readings seen so far are counted here too: while one waits, the device is not asked.
    void countReadings();
    void waitWhileHeld(int reading);
    void holdReadingsFrom(int reading);
    void letReadingsGo();
    std::mutex m_holdMutex;
    std::condition_variable m_holdWake;
    int m_holdFrom = 0;  ///< guarded by m_holdMutex
    std::atomic<int> m_countsSeen{0};
    QString m_noticeState;  ///< WindowClose: how the measuring notice last stood to the patch
    QString m_closing;                     ///< WindowClose: the window being closed, the facts' prefix
    QString m_programFolder;               ///< the program's folder, read while the application is there
};

}  // namespace zentyr::e2e
