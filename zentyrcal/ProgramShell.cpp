/*
 * Carries out what the application core asks of its user interface: splash, help, preferences,
 * tool windows, and the main window with the services behind it. attach() must come first, since
 * most methods work through m_services. The main window is wired on demand: the first instance()
 * call runs wireMainWindow(), which builds the worlds and services, installs them for the dialog
 * and ends in bindRuns(). The shell owns these parts and hands them on as plain pointers, so the
 * main window has to be deleted before them.
 */
#include "zentyrcal/ProgramShell.h"

#include "common/base/AppFolders.h"
#include "common/base/Utils.h"
#include "common/net/NetSettings.h"
#include "common/plugins/SensorObject.h"
#include "common/store/monitordb/MonitorDatabaseDownload.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "platform/system/KeyState.h"
#include "platform/system/LinkOpener.h"
#include "platform/system/SystemServices.h"
#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/app/AppTargetDialogs.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/HistoryBinding.h"
#include "zentyrcal/app/PageCreation.h"
#include "zentyrcal/app/PreferencesDialog.h"
#include "zentyrcal/app/Utility.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pagekit/ValidationResultsDialog.h"
#include "zentyrcal/pagekit/WelcomeZentyrC.h"
#include "zentyrcal/pages/TGT_RecalibrationSettings.h"
#include "zentyrcal/pages/WizardPageFactory.h"
#include "zentyrcal/proof/PictureFactory.h"
#include "zentyrcal/tools/LibraryCurveDisplays.h"
#include "zentyrcal/tools/ToolWindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

namespace zentyr::program {
namespace {

store::MonitorDatabaseSettings monitorSettings(app::Globals& globals)
{
    return app::MonitorListRefresh::settingsFrom(globals.gNewPrefs.get());
}

// The menu item's text as the window's title, until the windows carry their own.
QString toolWindowTitle(tools::ToolWindow kind)
{
    // No default label, so a compiler can warn when a new kind is missing here. The return below
    // serves a value outside the enumeration.
    switch (kind) {
    case tools::ToolWindow::Colorimeter: return texts::Vosk3_10_Strings::MenuItem_Colorimeter();
    case tools::ToolWindow::Curves: return texts::Vosk3_10_Strings::MenuItem_Curves();
    case tools::ToolWindow::CurvesEdit: return texts::Vosk3_10_Strings::MenuItem_EditCurves();
    case tools::ToolWindow::History: return texts::Vosk3_10_Strings::MenuItem_History();
    case tools::ToolWindow::Information: return texts::Vosk3_10_Strings::MenuItem_Information();
    }
    return {};
}

// Returns null for a history window without a build context and for an unknown kind;
// makeToolWindow() passes that null on.
QWidget* newToolWindow(tools::ToolWindow kind, const tools::ToolWindowKit& kit)
{
    switch (kind) {
    case tools::ToolWindow::Colorimeter: return tools::newColorimeter(kit);
    case tools::ToolWindow::Curves: return tools::newCurves(kit);
    case tools::ToolWindow::CurvesEdit: return tools::newCurvesEdit(kit);
    case tools::ToolWindow::History: return kit.build ? tools::newHistoryWindow(*kit.build, kit.history) : nullptr;
    case tools::ToolWindow::Information: return tools::newInformation(kit);
    }
    return nullptr;
}

// The colorimeter window on the program: its sensor, the tray utility, the sensor check, the
// colour space under the window and the dialogs.
tools::ColorimeterServices colorimeterServices(app::AppServices& program)
{
    // The callbacks below hold references to these two, so the services must not be used after the
    // program's own objects are gone.
    app::Globals& globals = program.globals();
    app::App& application = program.app();
    tools::ColorimeterServices services;
    services.context = &program.context();
    // Makes a new wrapper on each call, around the sensor that is selected at that moment.
    services.sensor = [&globals]() -> std::shared_ptr<plugins::ISensor> {
        return std::make_shared<plugins::SensorObject>(globals.sensorObject());
    };
    services.utilityRunning = &app::App::UtilityRunning;
    services.beep = [&application] { application.DoBeep(); };
    services.sensorIsSelected = [&application](bool report, bool unused, int64_t initialisation) {
        return application.SensorIsSelected(report, unused, initialisation);
    };
    services.colorSpace = [&application](const QWidget& window) {
        return application.DoGetNSColorSpaceForWindow(&window);
    };
    services.dialogs = &program.dialogs();
    services.currentDisplay = [&globals] { return globals.currentDisplayId(); };
    // Clears the global pointer when the window closes, so that it does not go on pointing at a
    // window that is gone.
    services.closed = [&globals] { globals.gColorimeter = nullptr; };
    return services;
}

// The end-of-reading sound of the application's resources (scripts/make-sounds.sh makes it).
QString endReadingSound(app::App& application)
{
    const base::Folder resources = application.resourcesFolder();
    // Without a resources folder the path is empty rather than one relative to the working
    // directory.
    return resources ? *resources + QStringLiteral("/Support/Resources/EndReading.wav") : QString();
}

}  // namespace

ProgramShell::ProgramShell(plugin::PluginHost& host, QNetworkAccessManager& network) : m_host(host), m_network(network)
{
}

ProgramShell::~ProgramShell()
{
    // m_splash follows the widget's life, so it is null once closeSplash() has had its deferred
    // deletion carried out, and deleting null does nothing.
    delete m_splash;
    // The main window goes before the wiring it stands on.
    deleteMainWindow();
}

// Runs twice in a normal exit, from the scope guard in runProgram() and from the destructor; the
// exists() test turns the second call into a no-op.
void ProgramShell::deleteMainWindow()
{
    if (app::AppDialog::exists())
        delete &app::AppDialog::instance();
}

// Stores a plain pointer. In runProgram() the services are made after the shell and so destroyed
// before it, which means that code run by the shell's destructor must not go through m_services.
void ProgramShell::attach(app::AppServices& services)
{
    m_services = &services;
    m_monitorList = std::make_unique<app::MonitorListRefresh>(m_network, services.clock(), &services.context());
}

bool ProgramShell::controlKeyHeld() const { return system::processKeyState().isDown(system::Key::Control); }

void ProgramShell::showMaintenance()
{
    app::UtilityServices services;
    services.build = &m_services->context().build;
    services.applicationDir = m_services->app().environment().applicationDir;
    // Holds the pointer itself, which may be null; the window then gets a NotSupported failure
    // instead of a call through null.
    services.showFolder = [desktop = m_services->app().environment().system](const QString& folder) {
        if (!desktop)
            return base::Status::failure(static_cast<int>(system::SystemError::NotSupported), "no desktop services");
        return desktop->showFolder(folder);
    };
    app::Utility window(std::move(services));
    // exec() blocks until the window closes, so a local object is enough.
    window.exec();
}

void ProgramShell::showMessage(const QString& text)
{
    ui::MessageRequest request;
    request.message = text;
    m_services->dialogs().message(request);
}

// Must run before the main window is wired: wireMainWindow() copies the location and passes the
// engine on as a plain pointer. A call after that would destroy the engine which the wizard
// services still point at.
void ProgramShell::startHelp(const base::HelpLocation& location)
{
    m_helpLocation = location;
    m_help = std::make_unique<ui::HelpEngine>(location, base::Utils::GetApplicationName(false),
                                              QCoreApplication::applicationVersion(),
                                              [this](const QString& text) { showMessage(text); });
}

void ProgramShell::displayHelpFile(const QString& page)
{
    // Before startHelp() there is no engine, and the request is dropped without a message.
    if (m_help)
        ui::DisplayHelpFile(*m_help, m_helpLocation, page, [this](const QString& text) { showMessage(text); });
}

void ProgramShell::showWelcome(const QString& pageFile)
{
    // It is the only window of the start so far: its close must not end the program (and with
    // it every modal run after it), so the start-up's step 10 setting comes before it here.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The services take this local's address, which holds because DoModal() returns after the
    // window is done.
    system::DesktopLinkOpener links;
    const pages::WelcomeServices services{&m_services->context(), m_services->globals().gNewPrefs.get(), &links};
    pages::WelcomeZentyrC::DoModal(services, pageFile);
}

void ProgramShell::automaticUpdateCheck() { m_services->app().AutomaticSoftwareUpdateCheck(); }

void ProgramShell::installPictureFactory(const base::Folder& vmFolder)
{
    proof::import::installPictureFactory(std::make_unique<proof::MyPictureFactoryMBS>(vmFolder));
}

bool ProgramShell::monitorListNewVersionAvailable()
{
    return m_monitorList->NewVersionAvailable(m_services->globals().gNewPrefs.get());
}

void ProgramShell::downloadMonitorList()
{
    (void)m_monitorList->DownloadNewVersion(m_services->globals().gNewPrefs.get());
}

void ProgramShell::showSplash()
{
    m_splash = new app::SplashScreen(identityServices());
    m_splash->show();
    // show() leaves painting to the event loop; repaint() draws at once, so the splash is visible
    // even while the start-up keeps the loop waiting.
    m_splash->repaint();
}

// Stays true for a while after closeSplash(), until the event loop has carried out the deletion.
bool ProgramShell::splashExists() const { return !m_splash.isNull(); }

void ProgramShell::closeSplash()
{
    if (m_splash) {
        m_splash->close();
        // Deferred, so that the splash may be closed from within one of its own event handlers.
        m_splash->deleteLater();
    }
}

// The handler is captured by value because the returned route outlives this call. The windows are
// looked up at each command and not when the route is made, so one route serves before, during and
// after their life.
app::ShellHost::MenuHandler ProgramShell::menuRoute(MenuHandler application)
{
    // The welcome window's viewer while it is up; the main window (its help viewer, then its
    // page) before the application, once it exists.
    return [application](const QString& item) {
        // A command that the welcome window does not take falls through to the steps below.
        if (auto* welcome = qobject_cast<pages::WelcomeZentyrC*>(QApplication::activeModalWidget()))
            if (welcome->menuCommand(item))
                return true;
        // Once the main window exists, the application's handler is reached through the window's
        // command route and no longer directly.
        if (app::AppDialog::exists())
            return app::AppDialog::instance().commandRoute(application).dispatch(item);
        return application(item);
    };
}

void ProgramShell::processEvents() { QCoreApplication::processEvents(); }

// Ends the running event loop; the code becomes the result of exec() in runProgram(), which then
// calls Event_Close() and returns it.
void ProgramShell::quitFramework(int code) { QCoreApplication::exit(code); }

void ProgramShell::showAbout()
{
    app::About window(identityServices());
    app::Utils::PositionWindowOnCurrentDevice(m_services->globals(), m_services->placement(), &window, 6);
    window.exec();
}

// Serves both the splash and the About window. The callbacks capture the shell and look up the
// services when called, so neither window may outlive the shell.
app::IdentityWindowServices ProgramShell::identityServices()
{
    app::IdentityWindowServices services;
    services.build = &m_services->context().build;
    services.centerOnMainScreen = [this](QWidget* window, bool centred) {
        m_services->app().DoCenterOnMainScreen(window, centred);
    };
    services.positionOnCurrentDevice = [this](QWidget* window) {
        const ui::DialogContext& context = m_services->context();
        // Two things can be missing: the callback itself, or the window it returns. Both end as a
        // null main window.
        m_services->placement().PositionWindowOnCurrentDevice(
            window, context.existingMainWindow ? context.existingMainWindow() : nullptr);
    };
    services.keys = &system::processKeyState();
    return services;
}

void ProgramShell::showPreferences()
{
    const ui::DialogContext& context = m_services->context();
    app::SettingsServices services{&context, &m_services->globals(), {}, {}};
    services.displayHelpFile = [this](const QString& page) { displayHelpFile(page); };
    // Asked when the dialog needs the page, and null while there is no main window.
    services.shownPage = []() -> app::WizardPage* {
        return app::AppDialog::exists() ? app::AppDialog::instance().PagePanel1()->CurrentPage() : nullptr;
    };
    app::PreferencesDialog dialog(services, context.existingMainWindow ? context.existingMainWindow() : nullptr);
    dialog.exec();
}

// Fills the whole kit whichever kind is asked for; newToolWindow() then picks what it needs. The
// kit's callbacks refer to the globals and the shell, which must outlive the window.
QWidget* ProgramShell::makeToolWindow(tools::ToolWindow kind)
{
    app::Globals& globals = m_services->globals();
    tools::ToolWindowKit kit;
    // The maker is optional; without one kit.information keeps its default.
    if (const app::InformationMaker& information = m_services->app().environment().information)
        kit.information = information();
    kit.build = &m_services->context().build;
    kit.history.baseFolder = &app::historyBaseFolder;
    kit.history.beep = [this] { m_services->app().DoBeep(); };
    kit.history.dialogs = &m_services->dialogs();
    // This callback and the two for the curve windows below reset the global pointer of the closed
    // window, as colorimeterServices() does for its own.
    kit.history.closed = [&globals] { globals.gHistory = nullptr; };
    kit.dialog = &m_services->context();
    kit.curves = curveWindowServices();
    kit.curvesClosed = [&globals] { globals.gCurves = nullptr; };
    kit.curvesEditClosed = [&globals] { globals.gCurvesEdit = nullptr; };
    kit.colorimeter = colorimeterServices(*m_services);
    QWidget* window = newToolWindow(kind, kit);
    if (window && window->windowTitle().isEmpty())
        window->setWindowTitle(toolWindowTitle(kind));  // a window with a title of its own keeps it
    return window;
}

tools::CurveWindowServices ProgramShell::curveWindowServices()
{
    app::App& application = m_services->app();
    // Made at the first request and then shared by later windows. The services returned here are
    // built on a reference to it, so it is kept in the shell and not replaced.
    if (!m_curveDisplays)
        m_curveDisplays = std::make_unique<tools::LibraryCurveDisplays>(pages::applicationCurveSources(application));
    return pages::applicationCurveServices(application, *m_curveDisplays);
}

void ProgramShell::showValidationResults()
{
    app::Globals& globals = m_services->globals();
    pages::ValidationResultsServices services;
    services.context = &m_services->context();
    services.messages = &m_services->dialogs();
    // Looks at the measured data when the dialog asks, and gives null when there is none, since
    // gammaObject() is for a gamma that exists.
    services.display = [&globals]() -> std::unique_ptr<pages::ValidationReadings> {
        if (!globals.gGamma)
            return nullptr;
        return std::make_unique<pages::GammaValidationReadings>(globals.gammaObject());
    };
    services.icon = [] { return app::App::GetZentyrIcon(); };
    // Installed before instance() is asked, so that the dialog finds its services.
    pages::ValidationResultsDialog::install(std::move(services));
    pages::ValidationResultsDialog::instance().exec();
}

// Asks without building anything, unlike instance(), which wires the main window on first use.
bool ProgramShell::exists() const { return m_access.exists(); }

QWidget& ProgramShell::instance()
{
    // m_wizardServices doubles as the mark that the wiring has been done. After deleteMainWindow()
    // it is still set, so a later call goes straight to m_access without a second wiring.
    if (!m_access.exists() && !m_wizardServices)
        wireMainWindow();
    return m_access.instance();
}

void ProgramShell::wireMainWindow()
{
    app::App& application = m_services->app();
    app::Globals& globals = m_services->globals();
    // Must be there before the first instance() call, because DisplayRecordSteps takes the records
    // by reference below.
    store::DisplayInfo* records = globals.displayInfo();
    Q_ASSERT_X(records, "ProgramShell", "the main window opens after the display records are read");
    display::DisplayServices* displays = application.environment().displays;

    // The exists() test keeps a question about the window from starting the wiring: instance()
    // alone would call back into this method while the window is still being prepared.
    app::HostWizardWorld::Wiring worldWiring{application, m_host,
                                             [this]() -> QWidget* { return exists() ? &instance() : nullptr; }};
    worldWiring.selectRecalibrationAction = [](int index) {
        if (app::AppDialog::exists())
            pages::TGT_RecalibrationSettings::SetRadio(*app::AppDialog::instance().PagePanel1(), index);
    };
    // Made first, as the page order, the record steps and the wizard services below all point to
    // it.
    m_world = std::make_unique<app::HostWizardWorld>(std::move(worldWiring));
    m_order = std::make_unique<app::WizardPageOrder>(*m_world);
    m_analysis = std::make_unique<app::QorvelHandOff>(application);
    // The current display is asked for at each step and not fixed here, so the steps follow a
    // change of display. The make and model lookup likewise builds its list from the preferences
    // of that moment.
    m_recordSteps = std::make_unique<app::DisplayRecordSteps>(
        *records, [world = m_world.get()] { return world->currentDisplay(); },
        [&globals, displays](display::DisplayId id, QString& make, QString& model) -> int64_t {
            // Without display services there is no monitor to ask, and -1 is returned with make
            // and model left as they were.
            if (!displays)
                return -1;
            return store::MonitorList(monitorSettings(globals)).GetMonitorMakeModel(*displays, id, make, model);
        });
    app::AppWizardServices::Wiring services{application, *m_recordSteps, m_help.get(), m_helpLocation, {}, {}, {}};
    services.quit = [&application] { application.DoQuit(); };
    services.displayCount = [world = m_world.get()] { return world->displayCount(); };
    // Uses m_wizardServices, which is assigned only after this callback is handed over. That works
    // because it captures the shell and reads the member when called; it must not be called during
    // the construction itself.
    services.calibratedWithRecord = [this] {
        return !app::currentRecordValue(*m_world, *m_wizardServices, QStringLiteral("LastCalibrated")).isEmpty();
    };
    m_wizardServices = std::make_unique<app::AppWizardServices>(std::move(services));

    const ui::DialogContext& context = m_services->context();
    app::InteractiveHelp::Wiring help;
    help.location = m_helpLocation;
    help.mainWindowActive = [] { return app::AppDialog::exists() && app::AppDialog::instance().IsActiveWindow; };
    help.build = &context.build;
    help.openWebLink = [desktop = application.environment().system](const QUrl& link) {
        // The result is dropped on purpose, and without desktop services the link does nothing.
        if (desktop)
            (void)desktop->openWebLink(link.toString());
    };
    m_interactiveHelp = std::make_unique<app::InteractiveHelp>(std::move(help));
    // The pages' help controls ask through the build context: from here on they reach the pane.
    m_services->setHelpRouter(m_interactiveHelp->router([]() -> app::WizardPage* {
        return app::AppDialog::exists() && app::AppDialog::instance().PagePanel1()
            ? app::AppDialog::instance().PagePanel1()->CurrentPage()
            : nullptr;
    }));

    // The place-the-sensor page reaches the runs' own world, made here for both.
    m_runWorld = std::make_unique<app::HostRunWorld>(globals, m_host);
    m_placeSensor = std::make_unique<pages::HostPlaceSensorWorld>(application, *m_runWorld);
    m_softProof = std::make_unique<pages::HostSoftProofWorld>(application);
    m_targetDialogs = std::make_unique<pages::QtTargetDialogs>(app::targetDialogServices(application, context));
    // Needs the target dialogs made just above and the tool windows of m_wizardServices, so it
    // cannot move ahead of either.
    pages::PopupsContext popups;
    popups.state = &application.popups;
    popups.level = [&globals] { return app::Utils::AppFlavor(globals); };
    popups.dialogs = m_targetDialogs.get();
    popups.messages = &m_services->dialogs();
    popups.files = pages::applicationFilePopups(application);
    popups.toolWindows = &m_wizardServices->toolWindows();
    m_popups = std::make_unique<pages::ModulePopups>(globals, m_host, std::move(popups));
    m_profileSave = std::make_unique<pages::HostProfileSaveWorld>(application);
    m_beforeAfter = std::make_unique<pages::HostBeforeAfterWorld>(application);
    m_profileOverview = std::make_unique<pages::HostProfileOverviewWorld>(application);
    m_roomLight = std::make_unique<pages::HostRoomLightWorld>(application);
    // Takes the popups by reference and therefore comes after them.
    m_expert = std::make_unique<pages::HostExpertConsoleWorld>(application, *m_popups);
    m_saveTarget = std::make_unique<pages::HostTargetSaveWorld>(application);
    m_tuning = std::make_unique<pages::HostDisplayTuning>(application.environment().colorDevice, m_host);
    // Holds plain pointers to the members made above. A new world needs a member that owns it as
    // well as an entry here, or its page would be left with the pointer's default.
    pages::PageWorlds worlds;
    worlds.placeSensor = m_placeSensor.get();
    worlds.softProof = m_softProof.get();
    worlds.popups = m_popups.get();
    worlds.profileSave = m_profileSave.get();
    worlds.overview = m_profileOverview.get();
    worlds.roomLight = m_roomLight.get();
    worlds.expert = m_expert.get();
    worlds.beforeAfter = m_beforeAfter.get();
    worlds.saveTarget = m_saveTarget.get();
    worlds.tuning = m_tuning.get();
    app::WizardSheet::PageFactory pages = pages::wizardPageFactory(context.build, m_services->dialogs(), worlds);
    app::AppDialog::Wiring wiring;
    wiring.build = context.build;
    wiring.app = m_wizardServices.get();
    wiring.help = m_interactiveHelp.get();
    // Copied and not moved, because the next line builds the hook from the same factory.
    wiring.makePage = pages;
    wiring.createPages = app::openMonitorHook(pages);
    wiring.order = m_order.get();
    wiring.mouseButtons = context.mouseButtons;
    wiring.world = m_world.get();
    wiring.analysis = m_analysis.get();
    app::AppDialog::install(std::move(wiring));
    // Comes last: the bindings take m_runWorld and the tool windows of m_wizardServices, both made
    // above.
    bindRuns();
}

// Gives the application what its runs work with: windows, menu bar, history, monitor list, clock
// and cursor. The parts are passed as plain pointers to members, so they are made before the
// structures that carry them.
void ProgramShell::bindRuns()
{
    app::App& application = m_services->app();
    app::Globals& globals = application.environment().globals;
    m_monitors = std::make_unique<store::MonitorList>(monitorSettings(globals));
    m_mainWindowHost = std::make_unique<app::MainWindowHost>(this);

    app::EngineRunParts parts;
    parts.host = &m_host;
    parts.dialogContext = &m_services->context();
    parts.services.mainWindow = m_mainWindowHost.get();
    parts.services.menuBar = &m_menuBar;
    // Without display facts no history is made, and the runs get a null pointer for it.
    if (store::DisplayFacts* facts = application.environment().displayFacts)
        m_history = std::make_unique<tools::DisplayHistory>(
            app::historySources(globals, *facts, &application.environment().dialogs));
    parts.services.history = m_history.get();
    parts.services.monitors = m_monitors.get();
    // The empty deleter makes a shared pointer that owns nothing: the clock belongs to the
    // services and must not be deleted with the last copy.
    parts.services.clock = std::shared_ptr<system::Clock>(&m_services->clock(), [](system::Clock*) {});
    parts.services.cursor = &m_services->cursor();
    parts.measuring = {application.environment().system, endReadingSound(application)};
    m_runWindows = std::make_unique<app::EngineRunWindows>(application, std::move(parts));

    app::RunBindings bindings;
    bindings.world = m_runWorld.get();
    bindings.windows = m_runWindows.get();
    // Goes through the application and not straight to showPreferences(), so whatever the
    // application does around the dialog also happens during a run.
    bindings.hooks.showPreferencesDialog = [&application] { application.ShowPreferencesDialog(); };
    bindings.hooks.showValidationResults = [this] { showValidationResults(); };
    bindings.toolWindows = &m_wizardServices->toolWindows();
    application.setRunBindings(std::move(bindings));
}

bool ProgramShell::MainMenuBar::present() const
{
    // menuWidget() is null while the main window has no menu bar, so both conditions are needed
    // before the two methods below may use it.
    return app::AppDialog::exists() && app::AppDialog::instance().menuWidget();
}

bool ProgramShell::MainMenuBar::visible() const
{
    return present() && app::AppDialog::instance().menuWidget()->isVisible();
}

void ProgramShell::MainMenuBar::setVisible(bool visible)
{
    // Without a menu bar the request is dropped and not remembered for one that is made later.
    if (present())
        app::AppDialog::instance().menuWidget()->setVisible(visible);
}

}  // namespace zentyr::program
