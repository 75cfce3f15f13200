/*
 * Ties the main, report and test windows to one shell by giving each a set of pointers and
 * callbacks. Most links are functions run later, because the windows need one another and are made
 * at different times. The main window is made by the first call of m_main, the test windows by the
 * first call of testWindows, which brings the main window with them. The shell must outlive this
 * object.
 */
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"

#include "zentyrcalqorvel/analyses/CalibrationAccuracyThread.h"
#include "zentyrcalqorvel/app/QorvelShell.h"

#include <QCoreApplication>

namespace zentyr::qorvel {

// Members are built in the order of the class, and the lambdas only capture this; they must not
// run before the members they use exist.
QorvelWindows::QorvelWindows(QorvelShell& shell)
    : m_shell(shell), m_report(shell.dialogContext().build, [this] { return reportWiring(); }),
      m_reportCharts([this]() -> wndReport& { return m_report(); }, shell.globals(),
                     QCoreApplication::applicationDirPath()),
      m_main(shell.dialogContext().build, [this] { return mainWiring(); })
{
    m_report.setSections(&m_reportCharts);
    // The shell gets a function, not the window, so the main window is still not made here.
    shell.setMainWindow([this]() -> QWidget* { return &m_main(); });
}

// The destructor body runs before any member is destroyed, so a test being released can still
// reach its windows.
QorvelWindows::~QorvelWindows() { (void)Task::releaseAll(App::kWorkerJoinLimit); }

TestWindowServices QorvelWindows::testWindowServices()
{
    TestWindowServices services;
    services.context = &m_shell.dialogContext();
    services.globals = &m_shell.globals();
    services.stopThread = &m_shell.app().stopThread;
    services.main = &m_main();
    services.dialogs = &m_shell.dialogs();
    services.colourSpace = displayColourSpaces(m_shell.displays(), m_shell.colorDevice());
    services.programFolder = m_shell.app().fMyFolder;  // the shell's, named at the start-up
    // Must stay a deferred call. testServices calls testWindows, and while these services are
    // being gathered m_testWindows is still empty, so a direct call would come back here without
    // end.
    services.newCalibrationAccuracyThread = [this]() -> std::shared_ptr<Task> {
        return std::make_shared<CalibrationAccuracyThread>(testServices());
    };
    return services;
}

TestServices QorvelWindows::testServices()
{
    Globals& globals = m_shell.globals();
    // runServices fills the part common to the tests; the lines below add what comes from the
    // shell. The call makes the test windows and the main window if they do not exist yet.
    TestServices services = runServices(globals, testWindows(), m_main(), m_shell.app().stopThread);
    services.dialogs = &m_shell.dialogs();
    services.system = &m_shell.systemServices();
    services.referenceFile = &globals.mCalibrationAccuracyFile;
    services.displays = &m_shell.displays();
    // Asked at each use, so the answer follows the test windows' current display.
    services.displayUnderTest = [this] { return testWindows().services().display(); };
    return services;
}

AnalysisTestWindows& QorvelWindows::testWindows()
{
    if (!m_testWindows)
        m_testWindows = std::make_unique<AnalysisTestWindows>(testWindowServices());
    return *m_testWindows;
}

ReportWindowWiring QorvelWindows::reportWiring()
{
    ReportWindowWiring wiring;
    wiring.globals = &m_shell.globals();
    wiring.dialogs = &m_shell.dialogs();
    wiring.printSetup = &m_shell.app();
    wiring.reports = &m_shell.reports();
    wiring.placeOnDisplay = [this](QWidget* window, uint32_t display, int mode) {
        m_shell.placement().PositionWindowOnThisDevice(window, display, mode);
    };
    wiring.quitting = [this] { return m_shell.app().fQuitting; };
    // Reaches the main window only when called, and makes it then if there is none.
    wiring.startingPage = [this] { m_main().DoStartingPage(); };
    return wiring;
}

// Called by MainWindowInstance just before it constructs the window. Nothing here may call m_main
// directly, since the instance is still empty and would start over; the callbacks put such calls
// off until later.
MainWindowWiring QorvelWindows::mainWiring()
{
    MainWindowWiring wiring;
    wiring.globals = &m_shell.globals();
    wiring.dialogs = &m_shell.dialogs();
    wiring.report = &m_report;
    wiring.doQuit = [this] { m_shell.app().DoQuit(); };
    wiring.doActivate = [] { App::DoActivate(); };
    wiring.menuBar = m_shell.menuBar();  // made by the start-up just before the window
    wiring.displayControlHelp = [this](const QWidget& window, const QObject& control) {
        m_shell.interactiveHelp().DisplayControlHelp(&window, control);
    };
    wiring.displayHelpFile = [this](const QString& page) { m_shell.interactiveHelp().DisplayHelpFile(page); };
    wiring.closeTestWindow = [this](const QString& name) { closeTestWindow(name); };
    wiring.stopThread = &m_shell.app().stopThread;
    wiring.testWindows = [this]() -> AnalysisTestWindows& { return testWindows(); };
    // Services are gathered anew for each started test, so a change in the globals between two
    // starts is seen.
    wiring.tests = analysisTestMakers([this] { return testServices(); });
    return wiring;
}

void QorvelWindows::closeTestWindow(const QString& name)
{
    // Windows never made are not open.
    if (m_testWindows)
        closeTestWindow(*m_testWindows, name);
}

// Exact, case-sensitive names; an unknown one does nothing. They match the list in
// wndMain::testWindowsInClosingOrder, so a window added there needs a branch here, or closing the
// main window leaves it open.
void QorvelWindows::closeTestWindow(AnalysisTestWindows& windows, const QString& name)
{
    if (name == QLatin1String("wndPlaceSensor"))
        windows.closePlaceSensor();
    else if (name == QLatin1String("wndCalibrationProgress"))
        windows.closeCalibrationProgress();
    else if (name == QLatin1String("wndNext"))
        windows.closeNext();
    else if (name == QLatin1String("wndTarget"))
        windows.closeTarget();
    else if (name == QLatin1String("wndPatch"))
        windows.closePatch();
    else if (name == QLatin1String("wndPlaceSensorToMeasureUniformity"))
        windows.closeUniformityPrompt();
    else if (name == QLatin1String("wndOSDSettings"))
        windows.closeOSDSettings();
    else if (name == QLatin1String("wndProgress"))
        windows.closeProgress();
}

}  // namespace zentyr::qorvel
