#include "zentyrtray/app/UtilityProgram.h"

#include "common/base/ProfileDraft.h"
#include "common/base/WriterLeftovers.h"
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/texts/UtilityStrings.h"
#include "common/texts/UtilityStringsCHANGED.h"
#include "common/ui/DialogService.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/system/Clock.h"
#include "platform/system/SystemServices.h"
#include "zentyrtray/app/StatusReport.h"
#include "zentyrtray/core/TrayIdentity.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/core/VersionInfo.h"
#include "zentyrtray/tasks/AmbientLightTimer.h"
#include "zentyrtray/tasks/CertificationTimer.h"
#include "zentyrtray/tasks/CommandTimer.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/LoadLUTs.h"
#include "zentyrtray/tasks/ManualMeasurement.h"
#include "zentyrtray/tasks/MonitorMonitors.h"
#include "zentyrtray/tasks/RecalReminderTimer.h"
#include "zentyrtray/tasks/RoomLightRefresh.h"
#include "zentyrtray/tasks/SystemObservers.h"

#include <QDBusConnection>

#include <thread>

namespace zentyr::tray {
namespace {

QDBusConnection busFor(const QString& address)
{
    return address.isEmpty() ? QDBusConnection::sessionBus()
                             : QDBusConnection::connectToBus(address, QStringLiteral("zentyrtray-notifier ") + address);
}

}  // namespace

UtilityProgram::UtilityProgram(UtilityApp& app, ProgramParts parts)
    : m_app(app), m_parts(std::move(parts)), m_notifications(app, m_parts.busAddress),
      m_whatsNew(app, m_parts.whatsNew),
      m_menu(app, m_parts.makeStatusItem, [this] { m_whatsNew.DoWhatsNewPrefsCheck(); }),
      m_commands(app, *m_parts.windows,
                 {[this] { DoStatus(m_app); }, [this] { m_whatsNew.DoWhatsNewDialog(); },
                  [this] { TakeManualMeasurement(m_app); }}),
      m_notifier(app, busFor(m_parts.busAddress))
{
    m_app.setMenuHandler(
        [this](int64_t command, const QString& title) { m_commands.DoHandleZentyrAMenu(command, title); });
}

UtilityProgram::~UtilityProgram()
{
    m_app.setMenuHandler({});
    // The tasks go before the menu and the application object they point into.
    m_whatsNewTimer.reset();
    m_workspace.reset();
    m_ambientTimer.reset();
    m_certificationTimer.reset();
    m_recalTimer.reset();
    m_lutTimer.reset();
    m_monitors.reset();
    m_commandTimer.reset();
    // The libraries stay loaded after this program (a second one in the process, as in the
    // tests): they must not keep calling the callback object that goes with it.
    if (m_app.fRBA && m_app.services().plugins)
        m_app.services().plugins->setCallbackObject(nullptr);
    if (!m_opened)
        return;
    FlagsAndLog& log = m_app.log();
    m_app.LogWrite(QStringLiteral("------- Ending session normally, ") + log.shortDate() + QStringLiteral(", ") +
                       log.shortTime() + QStringLiteral(" -------"),
                   true, 1, 1);
}

void UtilityProgram::Event_Open()
{
    try {
        openSteps();
    } catch (...) {
        (void)Event_UnhandledException(std::current_exception());
    }
}

void UtilityProgram::openSteps()
{
    // Before any box of the start: the box is the only window, and closing it would end the program.
    if (m_parts.setQuitOnLastWindowClosed)
        m_parts.setQuitOnLastWindowClosed(false);
    UtilityState& state = m_app.state();
    Globals& globals = m_app.globals();
    state.fIsOpening = true;
    state.fFirstOneClickCommand = state.fLastOneClickCommand = 2500;
    state.fFirstOneClickRecalCommand = state.fLastOneClickRecalCommand = 2600;
    m_app.SaveVoskStatus(m_app.VoskIsRunning());
    state.fCurrentAmbientAverageVal = -1;
    state.fIsInRLSSet = false;
    state.fWhatsNewExpired = false;

    // One copy per user: a second one says so and goes, touching nothing of the first.
    state.fMutex = std::make_unique<process::NamedMutex>(QStringLiteral("ZentyrAUtility"));
    if (const base::Status entered = state.fMutex->tryLock(); !entered) {
        state.fMutex.reset();
        if (m_app.services().dialogs)
            m_app.services().dialogs->message(
                {m_app.errors().boxTitle(),
                 process::NamedMutex::refusalText(entered, texts::UtilityStrings::k21AlreadyRunningSingle().replace(
                                                               QStringLiteral("#1"), QString::fromLatin1(kApplicationName))),
                 {},
                 0});
        m_app.DoQuit();
        return;
    }
    state.fMutexEntered = true;
    m_opened = true;

    state.fAppFolder = m_app.services().applicationFolder;
    m_app.FlagsInit();
    m_app.LogInit();
    m_app.StatusLogAdd(texts::UtilityStringsCHANGED::kAppLaunched());
    CheckStartupKey();
    const QString folder = state.fAppFolder;
    state.SetStartValues(folder);
    state.fIsOpening = true;

    // Both libraries get the one callback object before any object of theirs exists.
    if (m_parts.host && m_app.services().plugins) {
        m_app.fRBA = m_app.newCallbackObject(*m_parts.host);
        m_app.services().plugins->setCallbackObject(m_app.fRBA.get());
    }
    globals.gSemaphore = std::make_unique<OnePermit>();
    m_commandTimer = std::make_unique<CommandTimer>(m_app);
    globals.gPrefs = std::make_shared<store::Kwx_Prefs>("Orvanta", "ZentyrTray", "Preferences");
    // What writers killed before their rename left beside the preferences, among the user's
    // profiles (the profile window copies them there) and among the profile drafts.
    base::removeWriterLeftoversBeside({globals.gPrefs->filePath()});
    base::removeProfileLeftoversIn(colordevice::profileFolders().user);
    base::removeStaleProfileDrafts();
    // And what earlier hand-backs of a ramp to the desktop's colour daemon left in colord.
    if (display::DisplayServices* displays = m_app.services().displays)
        colordevice::colorDeviceFor(*displays).clearStandIns();
    m_app.SetMainAppName();

    // The first poll builds the tracker before the LUT timer exists, so it starts no reload.
    m_monitors = std::make_unique<MonitorMonitors>(m_app);
    (void)m_monitors->MonitorMonitorsEvent();
    m_monitors->Start(20000);
    m_loads = std::make_unique<LoadLUTs>(m_app);
    m_lutTimer = std::make_unique<LUTLoadTimer>(m_app, *m_loads);
    m_recalTimer = std::make_unique<RecalReminderTimer>(m_app);
    m_recalTimer->Start(40000);
    m_certificationTimer = std::make_unique<CertificationTimer>(m_app);
    m_certificationTimer->Start(50000);
    m_ambientTimer = std::make_unique<AmbientLightTimer>(m_app);
    m_ambientTimer->Start(60000);
    installRoomLightSwitching(m_app);

    state.fWhatsNewVersionLastSeen = globals.gPrefs->GetValue(QStringLiteral("WhatsNewVersionLastSeen")).toDouble();
    m_whatsNew.DoWhatsNewCheck();
    m_app.DoSetVisibility(false);
    m_menu.DoBuildZentyrAMenu();
    state.fDoingProfileManagement = false;
    globals.BugSpeak(QStringLiteral("Zentyr"));
    m_app.LogWrite(QStringLiteral("<<<< Finished application Open"), true, 0, 1);
    state.fIsOpening = false;

    // Of the workspace notifications only the wake has a counterpart here.
    if (m_parts.sleepWake)
        m_workspace = std::make_unique<NSWorkSpaceNotifications>(m_app, *m_parts.sleepWake);
    m_delegate = std::make_unique<MyNSApplicationDelegateMBS>();
    m_loads->MyLoadAllLUTs(true);
    m_notifications.DoNotificationWelcome(false);
    m_whatsNewTimer = std::make_unique<WhatsNewTimer>(m_app, m_whatsNew, m_notifications);
    m_notifier.DoLaunchZentyrEngage();
}

void UtilityProgram::Event_Close()
{
    m_app.globals().gPrefs.reset();
    m_app.StatusLogAdd(texts::UtilityStringsCHANGED::kAppExited());
}

bool UtilityProgram::Event_UnhandledException(const std::exception_ptr& error)
{
    try {
        m_app.HandleExceptionByCode(error, kModuleNumber, 0, true);
        return true;
    } catch (...) {
        return false;
    }
}

void UtilityProgram::AllowEventsFor(int64_t ticks)
{
    const std::shared_ptr<system::Clock>& clock = m_app.services().clock;
    if (ticks <= 0 || !clock)
        return;
    const std::chrono::microseconds wait(ticks * 1000000 / 60);
    const system::Clock::Duration end = clock->now() + wait;
    // A clock driven by hand does not move while we sleep: the same real time ends the wait too.
    const auto realEnd = std::chrono::steady_clock::now() + wait;
    while (true) {
        const system::Clock::Duration now = clock->now();
        if (now >= end || std::chrono::steady_clock::now() >= realEnd)
            return;
        // No event loop runs: a timer that falls due meanwhile runs after the return.
        std::this_thread::sleep_for(std::min<system::Clock::Duration>(end - now, std::chrono::milliseconds(5)));
    }
}

void UtilityProgram::CheckStartupKey()
{
    if (controlDown(m_app.services().keys))
        DoBeep();
}

void UtilityProgram::DoBeep()
{
    if (m_app.services().system)
        (void)m_app.services().system->beep();
}

}  // namespace zentyr::tray
