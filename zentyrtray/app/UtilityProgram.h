#pragma once
// The utility's life from launch to exit around its application object: the Open event's
// steps in their order (single instance, flags and log, RB_Access to both libraries, the
// preferences store, the display poller before the LUT timer, the other timers, the status
// menu, the finish line before the observers, the first LUT load, the welcome notification,
// the what's-new timer, the notifier last), the quit path, exceptions nobody caught, the
// activation events and the tick wait. It owns the background tasks while they live.
#include "zentyrtray/app/MenuCommands.h"
#include "zentyrtray/app/Notifications.h"
#include "zentyrtray/app/NotifierLaunch.h"
#include "zentyrtray/app/StatusMenu.h"
#include "zentyrtray/app/WhatsNew.h"
#include "zentyrtray/core/UtilityApp.h"

#include <memory>

namespace zentyr::plugin {
class PluginHost;
}
namespace zentyr::system {
class SleepWakeSource;
}

namespace zentyr::tray {

class AmbientLightTimer;
class CertificationTimer;
class CommandTimer;
class LoadLUTs;
class LUTLoadTimer;
class MonitorMonitors;
class MyNSApplicationDelegateMBS;
class NSWorkSpaceNotifications;
class RecalReminderTimer;

// What the start-up needs beside the application object's own services.
struct ProgramParts {
    plugin::PluginHost* host = nullptr;            ///< where RB_Access is made; none: no callback object
    TrayWindows* windows = nullptr;                ///< the preferences and profile windows
    StatusMenu::ItemFactory makeStatusItem;        ///< the status item of the first menu build
    system::SleepWakeSource* sleepWake = nullptr;  ///< the wake observer's source; none: no observer
    QString busAddress;                            ///< notifications and the notifier; empty: the session bus
    WhatsNewSource* whatsNew = nullptr;            ///< the update host's record; none: no reply
    std::function<void(bool)> setQuitOnLastWindowClosed;
};

class UtilityProgram {
public:
    static constexpr int64_t kModuleNumber = 1;

    UtilityProgram(UtilityApp& app, ProgramParts parts);
    // The destructor's log line.
    ~UtilityProgram();
    UtilityProgram(const UtilityProgram&) = delete;
    UtilityProgram& operator=(const UtilityProgram&) = delete;

    void Event_Open();
    static bool Event_CancelClose() { return false; }
    void Event_Close();
    bool _FileQuit_Action() { return m_app._FileQuit_Action(); }
    // Reported with module 1, code 0, then the quit; false when the report itself failed.
    bool Event_UnhandledException(const std::exception_ptr& error);
    void Event_Activate() { m_app.state().fIsActive = true; }
    void Event_Deactivate() { m_app.state().fIsActive = false; }
    void Event_EnableMenuItems() { m_app.DoEnableMenuItems(); }
    // Waits ticks / 60 s on the program's clock without running the event loop: nothing else
    // runs meanwhile. 0 or less returns at once.
    void AllowEventsFor(int64_t ticks);
    void CheckStartupKey();
    void DoBeep();

    UtilityApp& app() { return m_app; }
    StatusMenu& menu() { return m_menu; }
    MenuCommands& commands() { return m_commands; }
    WhatsNew& whatsNew() { return m_whatsNew; }
    Notifications& notifications() { return m_notifications; }
    NotifierLaunch& notifier() { return m_notifier; }
    WhatsNewTimer* fWhatsNewTimer() const { return m_whatsNewTimer.get(); }
    bool opened() const { return m_opened; }

private:
    void openSteps();

    UtilityApp& m_app;
    ProgramParts m_parts;
    Notifications m_notifications;
    WhatsNew m_whatsNew;
    StatusMenu m_menu;
    MenuCommands m_commands;
    NotifierLaunch m_notifier;
    std::unique_ptr<CommandTimer> m_commandTimer;
    std::unique_ptr<MonitorMonitors> m_monitors;
    std::unique_ptr<LoadLUTs> m_loads;
    std::unique_ptr<LUTLoadTimer> m_lutTimer;
    std::unique_ptr<RecalReminderTimer> m_recalTimer;
    std::unique_ptr<CertificationTimer> m_certificationTimer;
    std::unique_ptr<AmbientLightTimer> m_ambientTimer;
    std::unique_ptr<WhatsNewTimer> m_whatsNewTimer;
    std::unique_ptr<NSWorkSpaceNotifications> m_workspace;
    std::unique_ptr<MyNSApplicationDelegateMBS> m_delegate;
    bool m_opened = false;
};

}  // namespace zentyr::tray
