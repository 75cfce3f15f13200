#include "zentyrtray/ProgramWindows.h"

#include "zentyrtray/prefs/PreferencesDialog.h"

namespace zentyr::tray::program {
namespace {

class PlaceholderProfileWindow : public ProfileManagementWindow {
public:
    void showModal() override {}
    void close() override {}
};

}  // namespace

void ProgramWindows::showPreferences()
{
    PreferencesDialog dialog(m_context, m_windows, m_preferences);
    dialog.exec();
}

std::unique_ptr<ProfileManagementWindow> ProgramWindows::newProfileManagement()
{
    ++m_profileWindows;
    return std::make_unique<PlaceholderProfileWindow>();
}

}  // namespace zentyr::tray::program
