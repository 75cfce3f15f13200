// The display-analysis program: attaches the simulated world when asked, loads both
// libraries (registering no callback object: they take their defaults), and runs the start-up.
#include "common/store/records/DisplayFacts.h"
#include "common/texts/Catalogue.h"
#include "common/texts/Qorvel_StringsCHANGED.h"
#include "common/texts/TextLookup.h"
#include "common/texts/globals.h"
#include "common/ui/DisplayServicesLayout.h"
#include "common/ui/HelpViewer.h"
#include "common/ui/QtDialogService.h"
#include "common/ui/WindowPlacement.h"
#include "platform/display/DisplayServices.h"
#include "platform/plugin/PluginHost.h"
#include "platform/system/DesktopSystemServices.h"
#include "sim/attach/SimulationAttach.h"
#include "zentyrcalqorvel/app/App.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"
#include "zentyrcalqorvel/engine/MathUtils.h"
#include "zentyrcalqorvel/engine/Measurements.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char** argv)
{
    using namespace zentyr;
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZentyrCalQorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Orvanta"));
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

    display::DisplayServices& displays = display::displayServices();
    ui::DisplayServicesLayout layout(displays);
    ui::WindowPlacement placement(layout, ui::WindowPlacement::Table::Analysis);
    ui::DialogContext dialogContext;
    dialogContext.placement = &placement;
    ui::QtDialogService dialogs(dialogContext, [&placement](QWidget& dialog, uint32_t display, int mode) {
        placement.PositionWindowOnThisDevice(&dialog, display, mode);
    });
    store::SystemDisplayFacts facts(displays);

    qorvel::Globals globals({&host, &dialogs, &facts, &displays});
    std::unique_ptr<ui::HelpEngine> help;
    std::unique_ptr<QMenuBar> menuBar;
    std::unique_ptr<QWidget> mainWindow;
    qorvel::AnalysisEnvironment environment;
    environment.dialogs = &dialogs;
    environment.programFolder = programFolder;
    environment.makeMath = [] { return std::make_shared<qorvel::MathUtils>(); };
    system::DesktopSystemServices desktop;
    environment.makeMeasure = [&] {
        qorvel::MeasurementsServices services;
        services.makeSensor = [&host] { return qorvel::makeZentyrC(host); };
        services.sensorMode = [&globals] { return globals.gSensorMode; };
        services.dialogs = &dialogs;
        services.system = &desktop;
        return std::make_shared<qorvel::Measurements>(std::move(services));
    };
    environment.startHelp = [&](const QString& helpFolder) {
        const base::HelpLocation location{QFileInfo(helpFolder).absolutePath(), helpFolder,
                                          texts::globals::kLanguage()};
        help =
            std::make_unique<ui::HelpEngine>(location, qorvel::GetApplicationNameForTitle(),
                                             QCoreApplication::applicationVersion(), [&dialogs](const QString& text) {
                                                 ui::MessageRequest request;
                                                 request.message = text;
                                                 dialogs.message(request);
                                             });
    };
    environment.makeMenuBar = [&menuBar] {
        // The File menu's items by name until the analysis menu bar arrives.
        menuBar = std::make_unique<QMenuBar>();
        QMenu* file = menuBar->addMenu(QStringLiteral("File"));
        for (const char* name : {"FilePageSetup", "MenuItemAbout", "FileQuit"})
            file->addAction(QLatin1String(name))->setObjectName(QLatin1String(name));
        return menuBar.get();
    };
    environment.mainWindow = [&mainWindow] {
        // An empty stand-in of the main window's size and title until the window arrives.
        if (!mainWindow) {
            mainWindow = std::make_unique<QWidget>();
            mainWindow->setWindowTitle(texts::Qorvel_StringsCHANGED::kQorvel_Title());
            mainWindow->setFixedSize(1280, 677);
        }
        return mainWindow.get();
    };
    environment.placeOnDisplay = [&placement](QWidget* window, uint32_t display, int mode) {
        placement.PositionWindowOnThisDevice(window, display, mode);
    };
    environment.quit = [](int code) { QCoreApplication::exit(code); };

    qorvel::App app(globals, environment);
    try {
        if (!app.Event_Open())
            return 0;
    } catch (const std::exception& error) {
        // Until the unhandled-error report exists: say what stopped the start-up, and quit.
        std::fprintf(stderr, "ZentyrCalQorvel: the start-up failed: %s\n", error.what());
        app.DoQuit();
        return 1;
    }
    app.bindMenuHandlers(menuBar.get(), {}, {});
    const int code = QApplication::exec();
    app.Event_Close();
    return code;
}
