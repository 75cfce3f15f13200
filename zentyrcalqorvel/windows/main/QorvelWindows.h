#pragma once
// The program's windows over its shell: the main window (the shell's main window, made at the
// start-up's first use), the report window it opens, and the services the test windows are
// made with. The shell's folder stands below these windows, so the wiring lives here.
#include "zentyrcalqorvel/report/window/wndReport.h"
#include "zentyrcalqorvel/windows/main/wndMain.h"
#include "zentyrcalqorvel/windows/test/AnalysisTestWindows.h"
#include "zentyrcalqorvel/windows/test/TestWindowServices.h"

namespace zentyr::qorvel {

class QorvelShell;

class QorvelWindows {
public:
    explicit QorvelWindows(QorvelShell& shell);
    QorvelWindows(const QorvelWindows&) = delete;
    QorvelWindows& operator=(const QorvelWindows&) = delete;

    // wndMain and wndReport.
    wndMain& main() { return m_main(); }
    MainWindowAccess& mainAccess() { return m_main; }
    ReportWindowAccess& report() { return m_report; }
    // What the test windows are made with.
    const TestWindowServices& testWindowServices() const { return m_testServices; }
    // The test windows the main window's closing closes; none: nothing to close.
    void setTestWindows(AnalysisTestWindows* windows) { m_testWindows = windows; }
    // Closes the named test window when it is open (the names of wndMain's closing).
    void closeTestWindow(const QString& name);

private:
    ReportWindowWiring reportWiring();
    MainWindowWiring mainWiring();

    QorvelShell& m_shell;
    ReportWindowAccess m_report;
    MainWindowAccess m_main;
    TestWindowServices m_testServices;
    AnalysisTestWindows* m_testWindows = nullptr;
};

}  // namespace zentyr::qorvel
