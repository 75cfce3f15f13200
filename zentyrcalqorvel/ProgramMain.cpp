// Attaches the simulated world when asked, loads both libraries (registering no callback
// object: they take their defaults), wires the windows over the shell and runs the start-up.
// Every exception an event handler lets through goes to the unhandled-error handler.
#include "zentyrcalqorvel/ProgramMain.h"

#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "common/ui/RoutedApplication.h"
#include "common/ui/ScaleFactors.h"
#include "platform/display/DisplayServices.h"
#include "platform/plugin/PluginHost.h"
#include "sim/attach/SimulationAttach.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"
#include "zentyrcalqorvel/app/QorvelShell.h"
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace zentyr::qorvel {

int runProgram(int& argc, char** argv, const ProgramHooks& hooks)
{
    ui::keepUsableScaleFactors("ZentyrCalQorvel");
    ui::RoutedApplication application(argc, argv);
    installIdentity();
    texts::installCatalogue(&texts::textForKey);
    (void)sim::attachSimulation();  // a setting that does not parse is logged and its default taken

    // The libraries sit beside the calibration program, one folder up from Support/.
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QDir libraries(QFileInfo(programFolder).absolutePath());
    plugin::PluginHost host;
    if (const base::Status loaded = host.loadSuiteModules(libraries.absolutePath().toStdString()); !loaded) {
        std::fprintf(stderr, "ZentyrCalQorvel: %s\n", loaded.error().message.c_str());
        return 1;
    }

    QorvelShell shell(host, display::displayServices(), programFolder);
    QorvelWindows windows(shell);  // the main window, the report window it opens
    App& app = shell.app();
    application.setExceptionHandler(
        [&app](const std::exception_ptr& error) { return app.Event_UnhandledException(error); });
    if (hooks.beforeStart)
        hooks.beforeStart(shell, windows);
    if (!shell.start())
        return 0;
    const int code = QApplication::exec();
    app.Event_Close();
    return code;
}

}  // namespace zentyr::qorvel
