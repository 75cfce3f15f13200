/*
 * Builds the application's long-lived objects and ties them together through pointers and
 * callbacks into this one object. The constructor's initializers do most of the work:
 * dialogContext and appEnvironment run there, while later members do not exist yet. Callbacks that
 * reach such members look them up only when called. The constructor body then installs the text
 * catalogue and the store's two sinks, and the destructor puts the previous sinks back.
 */
#include "zentyrcal/app/AppServices.h"

#include "common/base/Utils.h"
#include "common/net/windows/SoftwareUpdateUpgrade.h"
#include "common/texts/Catalogue.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/TextLookup.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/MeasurementKinds.h"
#include "common/ui/ProgramFront.h"
#include "common/ui/ZentyrIcon.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/ShellWindows.h"
#include "zentyrcal/pagekit/PagePictures.h"
#include "zentyrcal/tools/CurveEditor.h"
#include "zentyrcal/wizard/MainWindowAccess.h"

#include <QCoreApplication>

namespace zentyr {
namespace {

// Outside zentyr::app, whose own texts namespace would hide the catalogue's.
std::optional<QString> catalogueText(QStringView key) { return texts::textForKey(key); }

}  // namespace

namespace app {
namespace {

// The globals' own quit ends the event loop directly; the environment's quit, set in
// appEnvironment, goes through the application object instead.
GlobalsServices globalsServices(plugin::PluginHost& host, ui::DialogService& dialogs, store::DisplayFacts& facts,
                                display::DisplayServices& displays)
{
    GlobalsServices services;
    services.host = &host;
    services.dialogs = &dialogs;
    services.displayFacts = &facts;
    services.displays = &displays;
    services.quit = [] { QCoreApplication::quit(); };
    return services;
}

// The shared pictures, the splash screen's (which the update check shows too) and the pages' own
// drawings, which the wizard's option boxes, checklists and sensor outline ask for by name.
QPixmap programPicture(const QString& name)
{
    if (name == QLatin1String("IdentityBackdrop"))
        return identityBackdrop();
    // A shared picture wins over a page drawing of the same name; a null pixmap is what sends the
    // search on to the pages.
    const QPixmap shared = ui::sharedPicture(name);
    return shared.isNull() ? pages::pagePicture(name) : shared;
}

}  // namespace

// Members are built in the order the class declares them, whatever the order written here, so
// moving a declaration can break this chain: the kinds, pictures, colour spaces and cursor come
// before the dialog context, the context before the Qt dialogs, the chosen dialog service before
// the globals, and the globals before the objects that take them. The Qt service is built even
// when another one is passed in; m_dialogs then just points elsewhere.
AppServices::AppServices(plugin::PluginHost& host, display::DisplayServices& displays, ui::DialogService* dialogs,
                         system::SystemServices* system, ProgramParts parts)
    : m_layout(displays), m_placement(m_layout), m_kinds(ui::builder::KindRegistry::withPlainKinds()),
      m_pictures(&programPicture), m_colorDevice(colordevice::colorDeviceFor(displays)),
      m_colorSpaces(displays, m_colorDevice), m_dialogContext(dialogContext(parts.mainWindow)),
      m_qtDialogs(m_dialogContext, ui::placerFor(m_placement)), m_dialogs(dialogs ? dialogs : &m_qtDialogs),
      m_facts(displays), m_globals(globalsServices(host, *m_dialogs, m_facts, displays)),
      m_informationDisplays(tools::LibraryCurveSources{&host,
                                                       [this] { return m_globals.gGamma; },
                                                       [this] { return m_globals.gGammaTracker; },
                                                       [this] { return m_globals.displayInfo(); },
                                                       {}}),
      m_gamma(m_globals, host), m_displayProfile(m_globals, host, m_colorDevice),
      m_whatsNew(m_globals, [this](const QString& text) { m_dialogs->message({.message = text}); }),
      m_targetFiles(m_globals, host), m_app(appEnvironment(displays, system, parts))
{
    texts::installCatalogue(&texts::textForKey);  // for the shared libraries' own texts
    // Each setter hands back the sink it replaces, which is kept for the destructor.
    m_previousDebugSink = store::setDebugSink([](const QString& block) { base::Utils::DebugMsgBox(block); });
    m_previousUserSink = store::setUserSink([this](const store::UserMessage& message) { showStoreMessage(message); });
}

// Runs while m_dialogContext is being initialized, so it may use directly only the members
// declared before that one. The context it returns holds addresses of members, which ties it to
// the life of this object.
ui::DialogContext AppServices::dialogContext(MainWindowAccess* mainWindow)
{
    ui::registerSharedKinds(m_kinds);
    tools::registerCurveKinds(m_kinds);
    net::registerUpdateWindowKinds(m_kinds);
    ui::registerMeasurementKinds(m_kinds, &m_cursor, &m_colorSpaces);
    ui::DialogContext context;
    context.build = ui::builder::BuildContext{&m_kinds, &catalogueText, &m_pictures, &m_help};
    // m_globals is built after the context, so this may be called only once the constructor has
    // got past it. The level is read at each call, and a change of it is seen without rebuilding
    // the context.
    context.interfaceLevel = [this] { return Utils::AppFlavor(m_globals); };
    context.placement = &m_placement;
    context.cursor = &m_cursor;
    context.mouseButtons = [this] { return m_pointer.anyButtonDown(); };
    // The dialogs that go over the main window (the error box, the preferences, the custom
    // values) find it here; never made by asking.
    context.existingMainWindow = [mainWindow]() -> QWidget* {
        return mainWindow && mainWindow->exists() ? &mainWindow->instance() : nullptr;
    };
    return context;
}

// Its result initializes m_app, the last of the objects it points to, so everything else it refers
// to is already built.
AppEnvironment AppServices::appEnvironment(display::DisplayServices& displays, system::SystemServices* system,
                                           const ProgramParts& parts)
{
    AppEnvironment env{m_globals, *m_dialogs, m_clock};
    env.shell = parts.shell;
    env.mainWindow = parts.mainWindow;
    env.reports = parts.reports;
    // Without a shell, as in tests, quit keeps its default. m_app does not exist yet at this
    // point; the callback touches it only when called.
    if (parts.shell)
        env.quit = [this] { m_app.DoQuit(); };
    env.system = system;
    env.displays = &displays;
    env.displayFacts = &m_facts;
    env.placement = &m_placement;
    env.layout = &m_layout;
    env.dialogContext = &m_dialogContext;
    env.gamma = &m_gamma;
    env.displayProfile = &m_displayProfile;
    env.colorDevice = &m_colorDevice;
    env.whatsNew = &m_whatsNew;
    env.targetFiles = &m_targetFiles;
    // Makes a new set of services at each call. The shell pointer is copied into the callback
    // because parts is gone once the constructor returns.
    env.information = [this, shell = parts.shell] {
        tools::InformationServices services;
        services.context = &m_dialogContext;
        services.displays = &m_informationDisplays;
        // Asked at the moment of use, since the value can change after the services were handed
        // out.
        services.printing = [this] { return m_globals.gPrinting; };
        services.displayHelpFile = [shell](const QString& page) {
            if (shell)
                shell->displayHelpFile(page);
        };
        // The print's copy is never the one the globals hold.
        services.closed = [this](const QWidget& window) {
            if (m_globals.gInfo.data() == &window)
                m_globals.gInfo = nullptr;
        };
        return services;
    };
    env.activate = &ui::bringProgramToFront;
    return env;
}

AppServices::~AppServices()
{
    // This body runs before any member is destroyed, so the user sink, which holds this object's
    // address, is out of the store before the dialogs and globals it uses go away. With two
    // instances, the one built last has to go first: each puts back the sinks it found.
    store::setDebugSink(std::move(m_previousDebugSink));
    store::setUserSink(std::move(m_previousUserSink));
}

// Code 5 with no source goes to the error display, and so does code 0 with a method name; only
// code 0 with both names empty gives the plain box. The message's placement is used on the error
// route alone.
void AppServices::showStoreMessage(const store::UserMessage& message)
{
    // An error names where it came from or its code; anything else is a plain message box.
    if (message.code != 0 || !message.source.isEmpty() || !message.method.isEmpty()) {
        Utils::DisplayError(m_globals, *m_dialogs, message.text, message.code, message.source, message.method, false,
                            message.placement);
        return;
    }
    ui::MessageRequest box;
    box.title = message.title;
    box.message = message.text;
    box.okCaption = texts::DialogStrings::IDS_OK();
    // The plain box goes to the display that is current when the message arrives, not when the
    // sink was installed.
    box.display = m_globals.currentDisplayId();
    m_dialogs->message(box);
}

}  // namespace app
}  // namespace zentyr
