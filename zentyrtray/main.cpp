// The tray utility: the one simulation set-up, both libraries from beside the program, the real
// services, the application object and its windows, then the start-up from the running event
// loop and the loop itself.
#include "common/store/records/DisplayFacts.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "common/ui/DialogContext.h"
#include "common/ui/RoutedApplication.h"
#include "common/ui/builder/KindRegistry.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/x11/PointerButtons.h"
#include "platform/plugin/PluginHost.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/system/DesktopSystemServices.h"
#include "platform/system/KeyState.h"
#include "platform/system/SleepWakeSource.h"
#include "sim/attach/SimulationAttach.h"
#include "zentyrtray/ProgramWindows.h"
#include "zentyrtray/app/UtilityProgram.h"
#include "zentyrtray/app/WhatsNewHost.h"
#include "zentyrtray/core/ColorDeviceBinding.h"
#include "zentyrtray/core/TrayIdentity.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/core/VersionInfo.h"
#include "zentyrtray/dialogs/UtilityAppWindows.h"
#include "zentyrtray/prefs/RoundRectangle.h"
#include "zentyrtray/profiles/DisplayProfilePlugin.h"

#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace zentyr;
    ui::RoutedApplication application(argc, argv);
    tray::installIdentity();
    texts::installCatalogue(&texts::textForKey);
    // The one simulation switch, before the displays, the USB bus or a clock is first used.
    (void)sim::attachSimulation();

    const QDir programFolder(QCoreApplication::applicationDirPath());
    plugin::PluginHost host;
    if (const base::Status loaded = host.loadSuiteModules(programFolder.absolutePath().toStdString()); !loaded) {
        std::fprintf(stderr, "ZentyrTray: %s\n", loaded.error().message.c_str());
        return 1;
    }
    tray::HostPlugins plugins(host);
    system::DesktopSystemServices desktop;
    process::DetachedLauncher launcher;
    display::DisplayServices& displays = display::displayServices();
    store::SystemDisplayFacts facts(displays);
    colordevice::ColorDevice device(displays);

    tray::UtilityServices services;
    services.clock = system::processClock();
    services.system = &desktop;
    services.launcher = &launcher;
    services.keys = &system::processKeyState();
    services.plugins = &plugins;
    services.displayFacts = &facts;
    services.displays = &displays;
    services.quit = [](int status) { QCoreApplication::exit(status); };
    services.applicationFolder = QCoreApplication::applicationDirPath();
    services.executablePath = QCoreApplication::applicationFilePath();
    services.version = tray::buildVersion();
    tray::bindColorDevice(services, device);
    tray::UtilityApp app(std::move(services));

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::registerSharedKinds(kinds);
    tray::registerPreferencesKinds(kinds);
    ui::builder::PictureCache pictures([&app](const QString& name) {
        const tray::PictureRef icon = name == QLatin1String("ZentyrCUtilityIcon") ? app.GetZentyrIcon() : nullptr;
        return icon ? QPixmap::fromImage(icon->normal) : QPixmap();
    });
    display::x11::PointerButtons pointer;  // the window-moved timers' button state
    ui::DialogContext dialogContext;
    dialogContext.build = {&kinds, [](QStringView key) { return texts::textForKey(key); }, &pictures, nullptr};
    dialogContext.mouseButtons = [&pointer] { return pointer.anyButtonDown(); };
    tray::UtilityWindows windows(app, dialogContext);
    tray::ColorDeviceProfilePlugin panovex(device, displays);
    tray::program::ProgramWindows programWindows(app, dialogContext, windows.services(), panovex);
    tray::HostWhatsNewSource whatsNew(app);
    const std::unique_ptr<system::SleepWakeSource> sleepWake = system::makeLogindSleepWakeSource();

    tray::ProgramParts parts;
    parts.host = &host;
    parts.windows = &programWindows;
    parts.makeStatusItem = [] { return std::make_unique<tray::TrayStatusItem>(); };
    parts.sleepWake = sleepWake.get();
    parts.whatsNew = &whatsNew;
    parts.setQuitOnLastWindowClosed = [](bool quit) { QApplication::setQuitOnLastWindowClosed(quit); };
    tray::UtilityProgram program(app, std::move(parts));
    programWindows.setAllowEvents([&program](int64_t ticks) { program.AllowEventsFor(ticks); });
    application.setExceptionHandler(
        [&program](const std::exception_ptr& error) { return program.Event_UnhandledException(error); });

    QTimer::singleShot(0, &application, [&program] { program.Event_Open(); });
    const int code = QApplication::exec();
    application.setExceptionHandler({});
    program.Event_Close();
    return code;
}
