#pragma once
// The program's windows over its shell: the main window (the shell's main window, made at the
// start-up's first use), the report window it opens, and the test windows with the services
// they are made with. The shell's folder stands below these windows, so the wiring lives here.
#include "zentyrcalqorvel/analyses/MeasuringTest.h"
#include "zentyrcalqorvel/report/charts/ReportCharts.h"
#include "zentyrcalqorvel/report/window/wndReport.h"
#include "zentyrcalqorvel/windows/main/wndMain.h"
#include "zentyrcalqorvel/windows/measuring/AnalysisTestWindows.h"
#include "zentyrcalqorvel/windows/measuring/TestWindowServices.h"

#include <memory>

namespace zentyr::qorvel {

class QorvelShell;

class QorvelWindows {
public:
    explicit QorvelWindows(QorvelShell& shell);
    // Every test still running is let go before the windows it reaches, whatever ended the
    // event loop.
    ~QorvelWindows();
    QorvelWindows(const QorvelWindows&) = delete;
    QorvelWindows& operator=(const QorvelWindows&) = delete;

    // wndMain and wndReport.
    wndMain& main() { return m_main(); }
    MainWindowInstance& mainInstance() { return m_main; }
    ReportWindowAccess& report() { return m_report; }
    // The section charts the report window draws with.
    ReportCharts& reportCharts() { return m_reportCharts; }
    // What the test windows are made with: the shell's builder, globals, stop request and
    // dialogs, the displays' colour spaces and this main window.
    TestWindowServices testWindowServices();
    // What the analysis tests are made with: these test windows, this main window, the shell's
    // globals, stop request, dialogs and system services.
    TestServices testServices();
    // The test windows, made at their first use (the main window with them).
    AnalysisTestWindows& testWindows();
    bool testWindowsExist() const { return m_testWindows != nullptr; }
    // Closes the named test window when it is open (the names of wndMain's closing).
    void closeTestWindow(const QString& name);
    static void closeTestWindow(AnalysisTestWindows& windows, const QString& name);

private:
    ReportWindowWiring reportWiring();
    MainWindowWiring mainWiring();

    QorvelShell& m_shell;
    ReportWindowAccess m_report;
    ReportCharts m_reportCharts;  // the report window's sections
    MainWindowInstance m_main;
    std::unique_ptr<AnalysisTestWindows> m_testWindows;
};

}  // namespace zentyr::qorvel
