/*
 * Builds the analysis program's long-lived parts and joins them through callbacks. The constructor
 * fills the builder context, makes the application object and installs the process-wide error
 * handler and notice sink, which the destructor takes back. environment() gives the application
 * its callbacks for making the menu bar, main window, sensor wrapper and help, most of them
 * running later against the shell's current state. start() then runs the start-up and binds the
 * menu commands, so it comes after construction and before the event loop.
 */
#include "zentyrcalqorvel/app/QorvelShell.h"

#include "common/base/AppFolders.h"
#include "common/base/Utils.h"
#include "common/store/prefs/StoreMessages.h"
#include "common/texts/Catalogue.h"
#include "common/texts/Qorvel_Strings1.h"
#include "common/texts/Qorvel_StringsCHANGED.h"
#include "common/texts/TextLookup.h"
#include "common/texts/globals.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/HelpHintWindow.h"
#include "common/ui/ZentyrIcon.h"
#include "platform/colordevice/RampForReading.h"
#include "zentyrcalqorvel/app/About.h"
#include "zentyrcalqorvel/app/MenuBarMac.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"
#include "zentyrcalqorvel/engine/MathUtils.h"
#include "zentyrcalqorvel/engine/Measurements.h"
#include "zentyrcalqorvel/engine/Task.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace zentyr::qorvel {
namespace {

std::optional<QString> catalogueText(QStringView key) { return texts::textForKey(key); }

// Asks the window system for the keys' present state, not the state at the last event Qt
// delivered.
bool controlKeyDown() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); }

// The calibration program's folder; this program's catalogue names the language code itself.
net::ReportSettings reportSettings()
{
    net::ReportSettings settings;
    settings.preferencesFolder = base::preferencesFolder(base::Utils::GetApplicationNameForQorvelPrefsFolder());
    settings.languageKey = QStringLiteral("globals.kLanguage");
    return settings;
}

}  // namespace

// Members are initialised in the order the class declares them, and several take an earlier one:
// m_placement needs m_layout, m_globals needs m_dialogs and m_facts, m_reports needs m_local.
// Moving a declaration can hand out a part that is not built yet. A dialog service passed in is
// not owned and must outlive the shell.
QorvelShell::QorvelShell(plugin::PluginHost& host, display::DisplayServices& displays, const QString& programFolder,
                         ui::DialogService* dialogs)
    : m_host(host), m_displays(displays), m_layout(displays),
      m_placement(m_layout, ui::WindowPlacement::Table::Analysis), m_kinds(ui::builder::KindRegistry::withPlainKinds()),
      m_pictures(&ui::sharedPicture), m_qtDialogs(m_context, ui::placerFor(m_placement)),
      m_dialogs(dialogs ? dialogs : &m_qtDialogs), m_facts(displays),
      m_globals({&host, m_dialogs, &m_facts, &displays}), m_reportDisplays(m_globals, &m_monitorList),
      m_local(m_reportDisplays),
      m_reports(
          m_network, [this]() -> store::Preferences* { return m_globals.gNewPrefs.get(); }, reportSettings(), &m_local),
      m_programFolder(programFolder)
{
    texts::installCatalogue(&texts::textForKey);  // for the shared libraries' own texts (the help window's)
    ui::registerSharedKinds(m_kinds);
    // The context holds addresses of members, so it sees later changes to them, such as the router
    // assigned once interactive help is set up.
    m_context.build = ui::builder::BuildContext{&m_kinds, &catalogueText, &m_pictures, &m_router};
    // The dialog service was made before the catalogue was in the context: its captions (the
    // choosers' buttons) would stay bare keys.
    m_qtDialogs.setTextResolver(m_context.build.texts);
    m_context.placement = &m_placement;
    m_context.existingMainWindow = [this] { return mainWindow(); };
    // m_app is still null while App is being constructed, so the callbacks that use it, such as
    // showAbout and initInteractiveHelp, may run only afterwards.
    m_app = std::make_unique<App>(m_globals, environment());
    // The test workers' failures reach the same handler, on the GUI thread.
    setUnhandledErrorHandler([this](std::exception_ptr error) { (void)m_app->Event_UnhandledException(error); });
    // The store's notices (a damaged preferences file set aside) are the user's, on screen.
    m_previousUserSink = store::setUserSink([this](const store::UserMessage& message) {
        m_dialogs->message({.title = message.title, .message = message.text});
    });
}

QorvelShell::~QorvelShell()
{
    // The sink and the error handler both hold this shell's address, so they are replaced before
    // any member is destroyed.
    store::setUserSink(std::move(m_previousUserSink));
    setUnhandledErrorHandler({});
    delete m_menuBar.data();  // none when the window that took it has gone
}

AnalysisEnvironment QorvelShell::environment()
{
    AnalysisEnvironment env;
    env.dialogs = m_dialogs;
    env.reports = &m_reports;
    env.programFolder = m_programFolder;
    env.layout = &m_layout;
    env.showAbout = [this] { showAbout(); };
    env.makeMath = [] { return std::make_shared<MathUtils>(); };
    env.makeMeasure = [this] {
        MeasurementsServices services;
        services.makeSensor = [this] { return makeZentyrC(m_host); };
        // Read at each call, so a change of sensor mode reaches a wrapper that already exists.
        services.sensorMode = [this] { return m_globals.gSensorMode; };
        services.dialogs = m_dialogs;
        services.system = &m_desktop;
        // Every reading through a ramp of ours, as the calibration program's: the correction a
        // test restores is the profile's calibration, never a desktop's night light over it.
        services.throughOwnRamp = [this](const std::function<int64_t()>& read, const std::function<bool()>& runWanted) {
            // The display is looked up for each reading, so the ramp follows a change of the
            // current display.
            return colordevice::readThroughOwnRamp(&m_displays, m_globals.currentDisplayId(), read, runWanted);
        };
        return std::make_shared<Measurements>(std::move(services));
    };
    env.startHelp = [this](const QString& helpFolder) {
        // The first folder is the parent of the help folder: "/opt/app/Help" gives "/opt/app".
        // With a trailing slash absolutePath would return the help folder itself.
        const base::HelpLocation location{QFileInfo(helpFolder).absolutePath(), helpFolder,
                                          texts::globals::kLanguage()};
        // A second call replaces the engine, so a pointer got from helpEngine() earlier must not
        // be kept. The language is the one in force at this moment.
        m_helpEngine = std::make_unique<ui::HelpEngine>(
            location, GetApplicationNameForTitle(), base::Utils::GetApplicationVersion(),
            [this](const QString& text) { m_dialogs->message({.message = text}); });
        m_helpEngine->setGeometry(kHelpWindow);
    };
    env.makeMenuBar = [this] {
        // Made without a parent, so the shell must delete it unless a window does; the QPointer
        // turns null if the window destroys it first.
        m_menuBar = new QMenuBar;
        m_menus = MenuBarMac(*m_menuBar, m_context.build);
        return m_menuBar.data();
    };
    env.mainWindow = [this] {
        // A wired accessor wins over the shell's own window and is asked at each call; its result
        // is remembered so that mainWindow() can answer without making one.
        if (m_mainWindowAccessor) {
            m_madeMainWindow = m_mainWindowAccessor();
            return m_madeMainWindow.data();
        }
        if (!m_mainWindow) {
            m_mainWindow = std::make_unique<QWidget>();
            // The object name is also what InteractiveHelp::windowName returns, so it decides
            // which folder the window's help pages come from.
            m_mainWindow->setObjectName(QStringLiteral("wndMain"));
            m_mainWindow->setWindowTitle(texts::Qorvel_StringsCHANGED::kQorvel_Title());
            m_mainWindow->setFixedSize(1280, 677);
            m_madeMainWindow = m_mainWindow.get();
        }
        return m_mainWindow.get();
    };
    env.initInteractiveHelp = [this](QWidget* mainWindow) {
        // The folders are named by now; the viewer is the main window's help pane.
        InteractiveHelpWiring wiring;
        wiring.fMyHelp = m_app->fMyHelp;
        wiring.fHelpFolder = m_app->fHelpFolder;
        wiring.language = [] { return texts::globals::kLanguage(); };
        wiring.controlKeyDown = &controlKeyDown;
        wiring.placeHint = [this](QWidget& hint) {
            m_placement.PositionWindowOnCurrentDevice(&hint, m_globals.currentDisplayId(), 7);
        };
        // Asked at each use, so the engine may be made or replaced after this step.
        wiring.helpEngine = [this] { return m_helpEngine.get(); };
        wiring.showMessage = [this](const QString& text) { m_dialogs->message({.message = text}); };
        wiring.build = &m_context.build;
        wiring.hintTitle = texts::Qorvel_Strings1::IDS_Help();
        m_help.configure(std::move(wiring));
        // Assigned into the member whose address the builder context already holds, so controls
        // built through that context reach this router.
        m_router = m_help.router();
        // The search goes through all nested children by type and name. Without a match the viewer
        // is null: no page is loaded, though the path hint still works.
        m_help.Init(mainWindow ? mainWindow->findChild<QTextBrowser*>(QStringLiteral("HelpViewer")) : nullptr);
    };
    env.displayWizardPageHelp = [this](const QString& page) { m_help.DisplayWizardPageHelp(page); };
    env.placeOnDisplay = [this](QWidget* window, uint32_t display, int mode) {
        m_placement.PositionWindowOnThisDevice(window, display, mode);
    };
    env.cleanUpReportUploads = [this] { m_reports.CleanUpThreads(); };
    // exit only ends a running event loop, so a failure before the loop starts has to reach the
    // caller through start's result.
    env.quit = [](int code) { QCoreApplication::exit(code); };
    env.system = &m_desktop;
    env.displays = &m_displays;
    env.colorDevice = &m_colorDevice;
    return env;
}

void QorvelShell::showAbout()
{
    AboutWiring wiring;
    wiring.controlKeyDown = &controlKeyDown;
    wiring.centreOnMainScreen = [this](QWidget& window) { m_app->DoCenterOnMainScreen(&window, false); };
    // Lives on the stack: exec returns only when the window is closed, so the reference to the
    // context and the callback's use of the shell hold throughout.
    About about(m_context.build, std::move(wiring));
    about.exec();
}

bool QorvelShell::start()
{
    try {
        // A refused start-up returns before any menu handler is bound.
        if (!m_app->Event_Open())
            return false;
    } catch (...) {
        (void)m_app->Event_UnhandledException(std::current_exception());
        return false;
    }
    // The bar is made during Event_Open, so binding earlier would pass a null pointer. The
    // handlers call into m_app, which must exist whenever a command can be chosen.
    m_app->bindMenuHandlers(
        m_menuBar.data(), [this] { (void)m_app->_FilePageSetup_Action(); },
        [this] { (void)m_app->_MenuItemAbout_Action(); });
    return true;
}

}  // namespace zentyr::qorvel
