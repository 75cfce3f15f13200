// The run of the ticked tests: Begin, the sensor's dark calibration, the way from each finished
// test to the next ticked one, and the report at the end.
#include "common/texts/Qorvel_Strings1.h"
#include "common/ui/DialogService.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/engine/AnalysisReport.h"
#include "zentyrcalqorvel/engine/Measurements.h"
#include "zentyrcalqorvel/report/window/wndReport.h"
#include "zentyrcalqorvel/windows/main/wndMain.h"
#include "zentyrcalqorvel/windows/measuring/AnalysisTestWindows.h"

#include <QGuiApplication>
#include <QPointer>

namespace zentyr::qorvel {
namespace {

constexpr int kDarkCalibrationPage = 1;
constexpr int kColourAccuracy = 6;

// The run's order: a test's number, its box, its start page and the button that takes the focus
// there (colour accuracy has its own windows instead).
struct RunStep {
    int number;
    QCheckBox* (wndMain::*box)() const;
    int page;
    const char* button;
};
constexpr RunStep kRunOrder[] = {
    {1, &wndMain::chkGamut, 2, "cmdNext_Page2"},
    {2, &wndMain::chkScreenUniformity, 4, "cmdMeasureWhite"},
    {3, &wndMain::chkToneResponse, 6, "cmdYesGammaSetting"},
    {4, &wndMain::chkWhiteLuminanceAndContrast, 9, "cmdStartContrast"},
    {5, &wndMain::chkWhitePointOSDsettings, 11, "cmdOSDpresent"},
    {kColourAccuracy, &wndMain::chkCalibrationAccuracy, -1, nullptr},
};

// The prompt windows the end of a run closes when they are open, in this order.
const char* const kPromptsClosedAtTheEnd[] = {"wndPlaceSensor",
                                              "wndCalibrationProgress",
                                              "wndNext",
                                              "wndTarget",
                                              "wndPlaceSensorToMeasureUniformity",
                                              "wndOSDSettings",
                                              "wndProgress"};

// The wait pointer over the whole program while the sensor opens (it may wait for the tray).
class WaitPointer {
public:
    WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

}  // namespace

AnalysisTestWindows* wndMain::testWindows() const { return m_wiring.testWindows ? &m_wiring.testWindows() : nullptr; }

bool wndMain::anyTestTicked() const
{
    for (const RunStep& step : kRunOrder)
        if ((this->*step.box)()->isChecked())
            return true;
    return false;
}

void wndMain::cmdBeginTests_Action()
{
    if (!m_wiring.globals)
        return;
    Globals& globals = *m_wiring.globals;
    // A Cancel's hand-back still waiting on colord: the run begins once it and what the Cancel
    // does after it are done, or they would stop the new run and leave our ramp under it.
    if (globals.handingBack()) {
        globals.afterHandBack([window = QPointer<wndMain>(this)] {
            if (window)
                window->cmdBeginTests_Action();
        });
        return;
    }
    if (m_wiring.stopThread)
        *m_wiring.stopThread = false;
    globals.Displayname = cmbDisplay()->currentText();
    if (!anyTestTicked()) {
        if (m_wiring.dialogs)
            m_wiring.dialogs->message({.message = texts::Qorvel_Strings1::kSelectAtLeastOneTest()});
        return;
    }
    if (!globals.gmeasure)
        return;
    // The sensor wrapper shows its calibration progress and its patches in the test windows.
    if (AnalysisTestWindows* windows = testWindows())
        globals.gmeasure->setWindows(windows);
    bool opened = false;
    {
        const WaitPointer busy;
        opened = globals.gmeasure->Init();
    }
    if (!opened)
        return;  // the previous run's document stays
    report::newRun(globals.gReportXML, globals.Displayname);
    if (globals.gmeasure->NeedsCalibration())
        showPage(kDarkCalibrationPage);
    else
        NextTest(0);
}

void wndMain::cmdNextForCalibration_Action()
{
    if (m_wiring.globals && m_wiring.globals->gmeasure && m_wiring.globals->gmeasure->Calibrate())
        NextTest(0);
}

void wndMain::NextTest(int finishedTest)
{
    requireGuiThread("wndMain.NextTest");
    for (const RunStep& step : kRunOrder) {
        if (step.number <= finishedTest || !(this->*step.box)()->isChecked())
            continue;
        AnalysisTestWindows* windows = testWindows();
        if (step.number == kColourAccuracy) {
            if (windows)
                windows->showTarget();
            hideMain();
            if (windows) {
                windows->hidePatch();
                // Without its folder of reference files the window's opening has closed it
                // and gone back to the first page.
                if (wndCalibrationAccuracy& accuracy = windows->calibrationAccuracy(); !accuracy.hasClosed())
                    accuracy.show();
            }
        } else {
            showPage(step.page);
            showMain();
            if (windows)
                windows->hidePatch();
            focus(QLatin1String(step.button));
        }
        return;
    }
    endRun();
}

void wndMain::endRun()
{
    const auto close = [this](const QString& window) {
        if (m_wiring.closeTestWindow)
            m_wiring.closeTestWindow(window);
    };
    for (const char* prompt : kPromptsClosedAtTheEnd)
        close(QLatin1String(prompt));
    if (!m_wiring.report || !m_wiring.globals)
        return;
    wndReport& report = (*m_wiring.report)();
    // Modal from its first show: shown non-modal, ShowModal would hide and map it again just as
    // the save box goes, and the window manager's focus and the toolkit's could part (openbox
    // focused it while the program took no window for active, and the keys went nowhere).
    report.setWindowModality(Qt::ApplicationModal);
    report.show();
    close(QStringLiteral("wndPatch"));
    report.SaveAndShowReport(m_wiring.globals->gReportXML, cmbDisplay()->currentText());
    // Closed already (its Close pressed while the report was being drawn): no wait for it.
    if (report.isVisible())
        report.ShowModal();
    showMain();
    if (report.isVisible())
        report.hide();
}

}  // namespace zentyr::qorvel
