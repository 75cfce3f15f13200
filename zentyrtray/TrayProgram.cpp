/*
 * Assembles the utility in one heap block of parts, each made once the parts it needs exist, then
 * ties them together with callbacks. Two hooks reach outside that block: the store's user sink and
 * the application's exception handler. The caller makes the program, calls startFromEventLoop,
 * runs the loop, calls close and then destroys it; the destructor takes both hooks out before the
 * parts go.
 */
#include "zentyrtray/TrayProgram.h"

#include "common/store/prefs/StoreMessages.h"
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
#include "zentyrtray/ProgramWindows.h"
#include "zentyrtray/app/UtilityProgram.h"
#include "zentyrtray/app/WhatsNewHost.h"
#include "zentyrtray/core/ColorDeviceBinding.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/core/VersionInfo.h"
#include "zentyrtray/dialogs/UtilityAppWindows.h"
#include "zentyrtray/prefs/RoundRectangle.h"
#include "zentyrtray/profiles/DisplayProfilePlugin.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <optional>

namespace zentyr::tray {

// In the order they are made; the members' destruction runs the other way.
struct TrayProgram::Parts {
    explicit Parts(ui::RoutedApplication& application) : application(application) {}

    ui::RoutedApplication& application;
    plugin::PluginHost host;
    // Optional where a part's arguments exist only later; make fills these in with emplace.
    std::optional<HostPlugins> plugins;
    system::DesktopSystemServices desktop;
    process::DetachedLauncher launcher;
    std::optional<store::SystemDisplayFacts> facts;
    std::optional<UtilityApp> app;
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    std::optional<ui::builder::PictureCache> pictures;
    display::x11::PointerButtons pointer;  // the window-moved timers' button state
    ui::DialogContext dialogContext;
    std::optional<UtilityWindows> windows;
    std::optional<ColorDeviceProfilePlugin> panovex;
    std::optional<program::ProgramWindows> programWindows;
    std::optional<HostWhatsNewSource> whatsNew;
    std::unique_ptr<system::SleepWakeSource> sleepWake;
    // Declared after the application object, windows and sleep source it points to, so it is
    // destroyed before them.
    std::optional<UtilityProgram> program;
    // The sink in place before this program's own; the destructor puts it back.
    store::UserSink previousUserSink;
};

base::Result<std::unique_ptr<TrayProgram>> TrayProgram::make(ui::RoutedApplication& application,
                                                             TrayProgramOptions options)
{
    // On the heap so that the parts' addresses stay the same when ownership moves to the
    // TrayProgram; the services and lambdas below keep pointers into it.
    auto parts = std::make_unique<Parts>(application);
    // A failure returns before either outside hook is set, so there is nothing to undo.
    if (const base::Status loaded = parts->host.loadSuiteModules(options.applicationFolder.toStdString()); !loaded)
        return loaded.error();
    Parts& p = *parts;
    p.plugins.emplace(p.host);
    display::DisplayServices& displays = display::displayServices();
    p.facts.emplace(displays);
    colordevice::ColorDevice& device = colordevice::colorDeviceFor(displays);  // the process's

    UtilityServices services;
    services.clock = std::move(options.clock);
    services.system = &p.desktop;
    services.launcher = &p.launcher;
    services.keys = &system::processKeyState();
    services.plugins = &*p.plugins;
    services.displayFacts = &*p.facts;
    services.displays = &displays;
    services.quit = [](int status) { QCoreApplication::exit(status); };
    // Assigned only when given, so that an empty function doesn't replace the value
    // UtilityServices starts with.
    if (options.now)
        services.now = std::move(options.now);
    services.applicationFolder = options.applicationFolder;
    services.executablePath = options.executablePath;
    services.version = buildVersion();
    // Has to come before the next line, which moves the services into the application object.
    bindColorDevice(services, device);
    p.app.emplace(std::move(services));

    // Both sets are added to the plain kinds before the dialog context passes the registry on to
    // the windows.
    ui::registerSharedKinds(p.kinds);
    registerPreferencesKinds(p.kinds);
    UtilityApp& app = *p.app;
    // Only this one name yields a picture; any other name, or a missing icon, gives a null pixmap.
    p.pictures.emplace([&app](const QString& name) {
        const PictureRef icon = name == QLatin1String("ZentyrCUtilityIcon") ? app.GetZentyrIcon() : nullptr;
        return icon ? QPixmap::fromImage(icon->normal) : QPixmap();
    });
    // Holds the addresses of the registry and the picture cache, so both must exist by now and
    // stay in place.
    p.dialogContext.build = {&p.kinds, [](QStringView key) { return texts::textForKey(key); }, &*p.pictures, nullptr};
    p.dialogContext.mouseButtons = [&p] { return p.pointer.anyButtonDown(); };
    p.windows.emplace(app, p.dialogContext);
    // The store's notices (a damaged preferences file set aside) are the user's, on screen.
    p.previousUserSink = store::setUserSink([&p](const store::UserMessage& message) {
        p.windows->dialogs().message(
            {message.title.isEmpty() ? p.app->errors().boxTitle() : message.title, message.text, {}, 0});
    });
    p.panovex.emplace(device, displays);
    // Keeps references to the application object, the dialog context, the window services and the
    // profile plug-in, so all four are made first.
    p.programWindows.emplace(app, p.dialogContext, p.windows->services(), *p.panovex);
    p.whatsNew.emplace(app);
    p.sleepWake = system::makeLogindSleepWakeSource();

    ProgramParts programParts;
    programParts.host = &p.host;
    programParts.windows = &*p.programWindows;
    // A factory, not an object: the status item is made when the program calls for it.
    programParts.makeStatusItem = [] { return std::make_unique<TrayStatusItem>(); };
    programParts.sleepWake = p.sleepWake.get();
    programParts.whatsNew = &*p.whatsNew;
    programParts.setQuitOnLastWindowClosed = [](bool quit) { QApplication::setQuitOnLastWindowClosed(quit); };
    p.program.emplace(app, std::move(programParts));
    UtilityProgram& program = *p.program;
    // The windows had to exist before the program that receives them, so their way back to it can
    // only be set now.
    p.programWindows->setAllowEvents([&program](int64_t ticks) { program.AllowEventsFor(ticks); });
    // The handler refers to the program inside the parts, which is why close and the destructor
    // both clear it.
    application.setExceptionHandler(
        [&program](const std::exception_ptr& error) { return program.Event_UnhandledException(error); });
    // The constructor is private, so make_unique can't be used.
    return std::unique_ptr<TrayProgram>(new TrayProgram(std::move(parts)));
}

TrayProgram::TrayProgram(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}

TrayProgram::~TrayProgram()
{
    // The members are destroyed only after this body, so both hooks are gone while the objects
    // they refer to still exist. The application must therefore outlive this object.
    m_parts->application.setExceptionHandler({});
    store::setUserSink(std::move(m_parts->previousUserSink));
}

void TrayProgram::startFromEventLoop()
{
    UtilityProgram& program = *m_parts->program;
    // A zero timer fires once the event loop runs, so Event_Open starts inside the loop and not in
    // the caller. With the application as context, the call is dropped if that is destroyed first.
    QTimer::singleShot(0, &m_parts->application, [&program] { program.Event_Open(); });
}

void TrayProgram::close()
{
    // Cleared first, so an exception thrown during the Close event no longer goes to the program's
    // handler.
    m_parts->application.setExceptionHandler({});
    m_parts->program->Event_Close();
}

UtilityProgram& TrayProgram::program() { return *m_parts->program; }

UtilityApp& TrayProgram::app() { return *m_parts->app; }

TrayDialogService& TrayProgram::dialogs() { return m_parts->windows->dialogs(); }

}  // namespace zentyr::tray
