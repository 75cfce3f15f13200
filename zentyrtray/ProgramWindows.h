#pragma once
// The program's windows of the status-menu commands: the preferences dialog over the
// application object, and the profile-management window, which records its openings and
// closes at once until the real window exists.
#include "zentyrtray/app/MenuCommands.h"
#include "zentyrtray/dialogs/UtilityWindowServices.h"
#include "zentyrtray/prefs/UtilityAppPreferences.h"

#include "common/ui/builder/BuildContext.h"

namespace zentyr::tray::program {

class ProgramWindows : public TrayWindows {
public:
    ProgramWindows(UtilityApp& app, const ui::builder::BuildContext& context, UtilityWindowServices& windows)
        : m_context(context), m_windows(windows), m_preferences(app)
    {
    }
    void showPreferences() override;
    std::unique_ptr<ProfileManagementWindow> newProfileManagement() override;
    int profileWindowsOpened() const { return m_profileWindows; }

private:
    const ui::builder::BuildContext& m_context;
    UtilityWindowServices& m_windows;
    UtilityAppPreferences m_preferences;
    int m_profileWindows = 0;
};

}  // namespace zentyr::tray::program
