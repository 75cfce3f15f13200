#pragma once
// The program's windows of the status-menu commands: the preferences dialog over the
// application object, and a new profile-management window at every opening.
#include "zentyrtray/app/MenuCommands.h"
#include "zentyrtray/dialogs/UtilityWindowServices.h"
#include "zentyrtray/prefs/UtilityAppPreferences.h"
#include "zentyrtray/profiles/ProfileManagement.h"

#include "common/ui/DialogContext.h"

namespace zentyr::tray::program {

class ProgramWindows : public TrayWindows {
public:
    ProgramWindows(UtilityApp& app, const ui::DialogContext& context, UtilityWindowServices& windows,
                   DisplayProfilePlugin& panovex)
        : m_app(app), m_context(context), m_windows(windows), m_preferences(app), m_panovex(panovex)
    {
    }
    void showPreferences() override;
    std::unique_ptr<ProfileManagementWindow> newProfileManagement() override;

private:
    UtilityApp& m_app;
    const ui::DialogContext& m_context;
    UtilityWindowServices& m_windows;
    UtilityAppPreferences m_preferences;
    DisplayProfilePlugin& m_panovex;
};

}  // namespace zentyr::tray::program
