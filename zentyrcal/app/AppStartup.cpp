// The application object's start-up in its fixed order, the one quit path and the Close event.
#include "common/base/Utils.h"
#include "common/base/ProfileDraft.h"
#include "common/base/WriterLeftovers.h"
#include "common/net/ShareInfo.h"
#include "common/net/windows/FirstRunPrompt.h"
#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/texts/Catalogue.h"
#include "common/texts/DallowStrings.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/Kzm_21_Strings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/DialogContext.h"
#include "common/ui/DialogService.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/WindowPlacement.h"
#include "platform/colordevice/ColorDevice.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppMenuBars.h"
#include "zentyrcal/app/AppSoftProof.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/wizard/MainWindowAccess.h"
#include "zentyrcal/app/RuntimeExceptions.h"

#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <chrono>

namespace zentyr::app {
namespace {

constexpr int64_t kSplashTicks = 120;
constexpr auto kSplashPause = std::chrono::milliseconds(250);
const QString kStartupCounter = QStringLiteral("startupCounter");
const QString kFirstRun = QStringLiteral("firstRun");

int64_t ticksOf(const system::Clock& clock)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(clock.now()).count() * 60 / 1000000;
}

ui::builder::BuildContext menuContext(const AppEnvironment& env)
{
    if (env.dialogContext)
        return env.dialogContext->build;
    ui::builder::BuildContext context;
    context.texts = [](QStringView key) { return ::zentyr::texts::textForKey(key); };
    return context;
}

}  // namespace

bool App::Event_Open()
{
    // A failure of a step ends the start-up there and goes to the unhandled-exception handler.
    return startUp();
}

bool App::startUp()
{
    ShellHost* host = m_env.shell;
    if (!host)
        return false;  // nothing to show the start-up on
    Globals& globals = m_env.globals;
    const auto step = [host](int number) { host->stepReached(number); };
    const auto quitWith = [this, host](const QString& text) {
        ui::MessageRequest message;
        message.message = text;
        message.okCaption = texts::DialogStrings::IDS_OK();
        m_env.dialogs.message(message);
        host->quitFramework(0);
        return false;
    };

    // A box shown before the main window (the damaged-preferences notice among them) is the
    // last window while it is open: closing it must not end the start. The quits below are
    // asked for in so many words.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    step(1);
    Logger = std::make_unique<net::IntroLog>(2, QString(), QString());
    step(2);
    if (ProfileManagementIsOpen())
        return quitWith(texts::DallowStrings::kProfileManagementOpen());
    step(3);
    fMutex = std::make_unique<process::NamedMutex>(QStringLiteral("ZentyrA"));
    fMutexEntered = false;
    if (const base::Status entered = fMutex->tryLock(); !entered)
        return quitWith(process::NamedMutex::refusalText(entered, texts::Vosk3_10_Strings::IDS_AlreadyRunning()));
    fMutexEntered = true;
    // A ramp that a run killed while it measured left on a display goes back before anything here
    // reads one: a run's start would keep it as the display's own and put it back at its end.
    if (m_env.colorDevice)
        m_env.colorDevice->handBackLeftRamps();

    step(4);
    FoldersInit();
    LogInit();
    CheckStartupKey();
    step(5);
    const base::HelpLocation help{fSupportFolder, fHelpFolder, texts::Kzm_21_Strings::kLanguage()};
    host->startHelp(help);
    step(6);
    LogWrite(QStringLiteral("Vosk4 Launch"), true, 0, 0);
    step(7);
    globals.LoadPreferences(fSoftProofFolderItem.value_or(QString()));
    step(8);
    ReadOneClickCalibrationFile();
    step(9);
    const bool oneClick = IsOneClickCalibration();
    if (!oneClick) {
        Utils::DisplayWelcomeWagon(globals, help, QStringLiteral("Welcome.htm"),
                                   [host](const QString& page) { host->showWelcome(page); });
        DoWhatsNewCheck(false);
    }
    step(10);
    fIsWizard = true;

    step(11);
    if (const base::Status made = globals.Constructor(); !made) {
        if (made.error().code == kNoMonitors)
            return false;  // the message is shown and the quit asked for
        throw RuntimeException(base::ExceptionKind::NilObject, QString::fromStdString(made.error().message),
                               made.error().code);
    }
    step(12);
    FlagsInit();
    CheckScreenDepth();
    step(13);
    store::Preferences& prefs = *globals.gNewPrefs;
    prefs.SetValue(kStartupCounter, prefs.GetValueInteger(kStartupCounter) + 1);
    step(14);
    askFirstRunQuestions(prefs);
    step(15);
    if (!oneClick && prefs.GetValueBoolean(QStringLiteral("SU_Check")))
        host->automaticUpdateCheck();

    step(16);
    makeMenuBar();
    step(17);
    bindMenuBar();
    step(18);
    isCalibrationOn = true;

    step(19);
    removeSoftProofLeftovers();
    removeWriterLeftovers();
    step(20);
    host->installPictureFactory(fVMFolder);

    step(21);
    if (!oneClick && host->monitorListNewVersionAvailable())
        refreshMonitorList();

    step(22);
    const bool splashShown = !oneClick && showSplashForAWhile();

    step(23);
    if (oneClick)
        chooseOneClickDisplay();
    step(24);
    if (splashShown)
        host->closeSplash();
    step(25);
    IndexBacklightPopupsInit();

    step(26);
    showMainWindow();
    step(27);
    if (prefs.GetValueBoolean(QString::fromLatin1(ui::kNetbookControlsKey)))
        ShowNetBookWindow();
    step(28);
    if (m_env.colorDevice)
        (void)m_env.colorDevice->installedProfiles();  // read once, not kept
    return true;
}

void App::askFirstRunQuestions(store::Preferences& prefs)
{
    if (!prefs.GetValueBoolean(kFirstRun))
        return;
    if (m_env.dialogContext) {
        const auto ask = [this](net::FirstRunPrompt& prompt) {
            (m_env.runModal ? m_env.runModal : runUntilClosed)(prompt);
            prompt.close();
        };
        net::SoftwareUpdatePrompt update(*m_env.dialogContext, prefs);
        ask(update);
        net::ShareInformationPrompt share(*m_env.dialogContext, prefs);
        ask(share);
    }
    prefs.SetValue(kFirstRun, false);
}

void App::bindMenuBar()
{
    Globals& globals = m_env.globals;
    globals.bindMenus(m_menuBar.get());
    for (QAction* checked : {globals.MenuItemAssistant.data(), globals.MenuItemCalibrationOn.data()})
        if (checked) {
            checked->setCheckable(true);
            checked->setChecked(true);
        }
    if (globals.MenuItemHelp)
        globals.MenuItemHelp->setText(base::Utils::GetApplicationName(false) + QLatin1Char(' ') +
                                      texts::Vosk3_10_Strings::IDS_Help());
}

void App::removeSoftProofLeftovers()
{
    const base::Result<QString> vmFolder = store::PreferencesUtils::GetFolderItemForPreferencesFolder(
        QString::fromLatin1(store::kCompanyFolder), base::Utils::GetApplicationNameForPrefsFolder());
    fVMFolder = vmFolder.ok() ? base::Folder(vmFolder.value()) : base::Folder();
    if (fVMFolder) {
        const QString leftover = QDir(*fVMFolder).filePath(QStringLiteral("SoftProof VM"));
        if (QFileInfo(leftover).exists() || QFileInfo(leftover).isSymLink())
            DeleteEntireFolder(leftover, true);
    }
}

// What writers killed before their rename left beside both preferences files, among the
// user's profiles (Install Profiles copies them there) and among the profile drafts.
void App::removeWriterLeftovers()
{
    Globals& globals = m_env.globals;
    QStringList written;
    for (store::Preferences* prefs : {static_cast<store::Preferences*>(globals.gNewPrefs.get()),
                                      static_cast<store::Preferences*>(globals.gKwx_Prefs.get())})
        if (prefs)
            written << prefs->filePath();
    base::removeWriterLeftoversBeside(written);
    base::removeProfileLeftoversIn(colordevice::profileFolders().user);
    base::removeStaleProfileDrafts();
}

// A newer monitor list is fetched, and every display record marked as owing it a look.
void App::refreshMonitorList()
{
    Globals& globals = m_env.globals;
    m_env.shell->downloadMonitorList();
    if (store::DisplayInfo* records = globals.displayInfo(); records && globals.host()) {
        std::vector<plugins::GammaObject> objects =
            plugins::GammaObject::trackerObjects(*globals.host(), globals.gGammaTracker.get());
        std::vector<store::RecordGamma*> gammas;
        for (plugins::GammaObject& object : objects)
            gammas.push_back(&object);
        records->SetAll(gammas, QStringLiteral("NewMonitorList"), QStringLiteral("1"));
    }
}

// The splash screen until it goes by itself or its time is up; true: it was shown.
bool App::showSplashForAWhile()
{
    ShellHost* host = m_env.shell;
    host->showSplash();
    const int64_t start = ticksOf(m_env.clock);
    while (host->splashExists() && ticksOf(m_env.clock) <= start + kSplashTicks) {
        host->processEvents();
        m_env.clock.wait(kSplashPause);
    }
    return true;
}

// The one-click run's display: the one whose user name the calibration file gives.
void App::chooseOneClickDisplay()
{
    Globals& globals = m_env.globals;
    if (!globals.host() || !globals.displayInfo())
        return;
    const std::vector<plugins::GammaObject> objects =
        plugins::GammaObject::trackerObjects(*globals.host(), globals.gGammaTracker.get());
    for (const plugins::GammaObject& object : objects) {
        m_env.shell->processEvents();
        const QString name = globals.displayInfo()->GetValue(object, QStringLiteral("DisplayNameUser"), {});
        if (name.compare(fOneClickCalibrationDisplayName, Qt::CaseInsensitive) == 0) {
            plugin::PluginHost::retain(object.object());
            globals.gGamma = plugin::ObjectRef(object.object());
            break;
        }
    }
}

void App::showMainWindow()
{
    if (!m_env.mainWindow)
        return;
    QWidget& window = m_env.mainWindow->instance();
    mMainAppWindow = &window;
    AppDialogExists = true;
    window.show();
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        const bool made = static_cast<bool>(m_menuBar);
        main->setMenuBar(m_menuBar.release());  // the window owns it from here on
        // Shown now, so that the window is placed at the height it keeps: a bar shown later made
        // the first page that places the window again move it by half the bar's height.
        main->menuBar()->show();
        if (made)
            m_env.mainWindow->watchMenus(*main->menuBar());
    }
    if (m_env.placement)
        m_env.placement->PositionWindowOnThisDevice(&window, m_env.globals.currentDisplayId(), 1);
}

void App::makeMenuBar()
{
    ShellHost* host = m_env.shell;
    const ShellHost::MenuHandler application = [this](const QString& item) { return menuCommand(item); };
    ui::builder::CommandRoute route;
    route.application = host ? host->menuRoute(application) : application;
    m_menuBar = makeApplicationMenuBar(Utils::AppFlavor(m_env.globals), menuContext(m_env), std::move(route));
}

void App::CheckStartupKey()
{
    if (!m_env.shell || !m_env.shell->controlKeyHeld())
        return;
    DoBeep();
    m_env.shell->showMaintenance();
}

void App::DoQuit()
{
    if (fQuitting)
        return;
    if (fMutex && fMutexEntered) {
        fMutex->unlock();
        fMutex.reset();
        fMutexEntered = false;
    }
    fQuitting = true;
    try {
        if (m_env.reports)
            m_env.reports->CleanUpThreads();
        Globals& globals = m_env.globals;
        if (globals.gGammaTracker && globals.host()) {
            using LoadAll = int32_t (*)(ZPObject*);
            if (auto loadAll =
                    reinterpret_cast<LoadAll>(globals.host()->findGlobalMethod(plugins::declarations::kLoadAllLUTs)))
                (void)loadAll(globals.gGammaTracker.get());  // its code is not looked at
        }
    } catch (...) {
        base::Utils::DebugMsgBox(QStringLiteral("DebugBuild: App.DoQuit-UnhandledException"));
    }
    if (m_env.shell)
        m_env.shell->quitFramework(0);
}

void App::Event_Close()
{
    try {
        mMainAppWindow = nullptr;
        // However the event loop ended, the program quits now: the palette keeps its option on
        // and stores its place as it closes.
        fQuitting = true;
        CloseNetbookWindow();
        m_env.globals.Destructor();
    } catch (...) {
        base::Utils::DebugMsgBox(QStringLiteral("DebugBuild: App.Close-UnhandledException"));
    }
}

}  // namespace zentyr::app
