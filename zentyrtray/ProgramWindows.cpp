/*
 * Makes the windows the menu commands ask for: the preferences dialog lives only for its modal
 * run, while the profile window is handed to the caller, who shows, closes and drops it.
 */
#include "zentyrtray/ProgramWindows.h"

#include "zentyrtray/prefs/PreferencesDialog.h"

namespace zentyr::tray::program {
namespace {

// The status menu's hold on the window: opening runs it modally, closing runs its close steps.
class ProfileWindowHandle : public ProfileManagementWindow {
public:
    explicit ProfileWindowHandle(ProfileManagementServices services) : m_window(std::move(services)) {}
    void showModal() override { m_window.showModal(); }
    void close() override { m_window.Event_Close(); }

private:
    ProfileManagement m_window;
};

}  // namespace

void ProgramWindows::showPreferences()
{
    // Made anew each time over the same m_preferences, which outlives the dialog.
    PreferencesDialog dialog(m_context.build, m_windows, m_preferences);
    dialog.exec();
}

std::unique_ptr<ProfileManagementWindow> ProgramWindows::newProfileManagement()
{
    ProfileManagementServices services;
    // Plain pointers to objects this class only refers to; they must outlive the returned window.
    services.app = &m_app;
    services.panovex = &m_panovex;
    services.build = m_context.build;
    services.mouseButtons = m_context.mouseButtons;
    services.computerModel = &computerModelFromDmi;
    return std::make_unique<ProfileWindowHandle>(std::move(services));
}

}  // namespace zentyr::tray::program
