#include "zentyrcalqorvel/windows/main/QorvelWindows.h"

#include "zentyrcalqorvel/app/QorvelShell.h"

namespace zentyr::qorvel {

QorvelWindows::QorvelWindows(QorvelShell& shell)
    : m_shell(shell), m_report(shell.dialogContext().build, [this] { return reportWiring(); }),
      m_main(shell.dialogContext().build, [this] { return mainWiring(); })
{
    m_testServices.context = &shell.dialogContext();
    m_testServices.globals = &shell.globals();
    m_testServices.dialogs = &shell.dialogs();
    m_testServices.colourSpace = displayColourSpaces(shell.displays(), shell.colorDevice());
    shell.setMainWindow([this]() -> QWidget* { return &m_main(); });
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
    wiring.startingPage = [this] { m_main().DoStartingPage(); };
    return wiring;
}

MainWindowWiring QorvelWindows::mainWiring()
{
    MainWindowWiring wiring;
    wiring.globals = &m_shell.globals();
    wiring.dialogs = &m_shell.dialogs();
    wiring.report = &m_report;
    wiring.doQuit = [this] { m_shell.app().DoQuit(); };
    wiring.doActivate = [] { App::DoActivate(); };
    wiring.displayControlHelp = [this](const QWidget& window, const QObject& control) {
        m_shell.interactiveHelp().DisplayControlHelp(&window, control);
    };
    wiring.displayHelpFile = [this](const QString& page) { m_shell.interactiveHelp().DisplayHelpFile(page); };
    wiring.closeTestWindow = [this](const QString& name) { closeTestWindow(name); };
    return wiring;
}

void QorvelWindows::closeTestWindow(const QString& name)
{
    if (!m_testWindows)
        return;
    AnalysisTestWindows& windows = *m_testWindows;
    // The progress window and the preset and uniformity prompts come with the subclass.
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
}

}  // namespace zentyr::qorvel
