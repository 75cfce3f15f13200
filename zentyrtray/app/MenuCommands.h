#pragma once
// The status-menu commands: the dispatcher the command timer calls with a tag and a title (and
// the one-click entry's display, carried in its tag), the preferences dialog, the profile
// window and the quit confirmation. The windows come from TrayWindows: the program's are the
// real ones, tests record.
#include "zentyrtray/core/UtilityApp.h"

#include <functional>
#include <memory>

namespace zentyr::tray {

// The profile-management window, shown modally.
class ProfileManagementWindow {
public:
    virtual ~ProfileManagementWindow() = default;
    virtual void showModal() = 0;
    virtual void close() = 0;
};

class TrayWindows {
public:
    virtual ~TrayWindows() = default;
    // The preferences dialog, returning when it is closed.
    virtual void showPreferences() = 0;
    virtual std::unique_ptr<ProfileManagementWindow> newProfileManagement() = 0;
};

// What the commands run that lives elsewhere in the program.
struct CommandActions {
    std::function<void()> status;          ///< UtilityApp.DoStatus
    std::function<void()> whatsNewDialog;  ///< UtilityApp.DoWhatsNewDialog
    std::function<void()> manualMeasurement;
};

class MenuCommands {
public:
    MenuCommands(UtilityApp& app, TrayWindows& windows, CommandActions actions);

    void DoHandleZentyrAMenu(int64_t command, const QString& title);
    void DoPrefs() { m_windows.showPreferences(); }
    void DoProfileManagement();
    void DoCloseProfileManagement();
    ProfileManagementWindow* fProfileManagement() const { return m_profileManagement.get(); }

private:
    void launchCalibrationProgram();

    UtilityApp& m_app;
    TrayWindows& m_windows;
    CommandActions m_actions;
    std::unique_ptr<ProfileManagementWindow> m_profileManagement;
};

}  // namespace zentyr::tray
