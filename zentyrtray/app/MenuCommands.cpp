/*
 * Carries out a status-menu choice: fixed commands go through a switch, and one-click entries are
 * recognised by number ranges kept in the application's state. Commands that open something of the
 * utility's own first bring it to the front, and its earlier visibility is restored at the end.
 * Profile management also keeps a window handle and a state flag, which DoCloseProfileManagement
 * clears together.
 */
#include "zentyrtray/app/MenuCommands.h"

#include "common/texts/UtilityStrings.h"
#include "common/ui/DialogService.h"
#include "platform/process/ProgramLauncher.h"
#include "zentyrtray/app/OneClick.h"

#include <QFileInfo>

namespace zentyr::tray {
namespace {

// Only the fixed entries; the one-click numbers come from the state, as their count depends on the
// menu built.
enum : int64_t {
    kStatus = 2360,
    kLaunch = 2361,
    kPreferences = 2366,
    kAbout = 2368,
    kRoomLight = 2369,
    kProfileManagement = 2370,
    kWhatsNew = 2371,
    kQuit = 2372,
};

}  // namespace

MenuCommands::MenuCommands(UtilityApp& app, TrayWindows& windows, CommandActions actions)
    : m_app(app), m_windows(windows), m_actions(std::move(actions))
{
}

void MenuCommands::launchCalibrationProgram()
{
    // Bringing it to the front is its own start-up's business.
    const QString& program = m_app.globals().gMainApp;
    // Does nothing without a known program path or a launcher, and the launch result is
    // deliberately ignored.
    if (!program.isEmpty() && m_app.services().launcher)
        (void)m_app.services().launcher->launch(QFileInfo(program).absoluteFilePath(), {});
}

void MenuCommands::DoHandleZentyrAMenu(int64_t command, const QString&)
{
    // Read before anything else, because DoActivate below may change it.
    const bool visibleBefore = m_app.IsMyProcessVisible();
    UtilityState& state = m_app.state();
    // Once quitting has begun, every command is ignored.
    if (state.fQuitting)
        return;
    const auto front = [this] { m_app.DoActivate(); };
    switch (command) {
    case kStatus:
        front();
        if (m_actions.status)
            m_actions.status();
        break;
    case kLaunch: launchCalibrationProgram(); break;
    case kPreferences:
        front();
        DoPrefs();
        break;
    case kAbout:
        front();
        m_app.DoAbout(false, false);
        break;
    case kRoomLight:
        // The actions are optional; an empty one makes the command do nothing more.
        if (m_actions.manualMeasurement)
            m_actions.manualMeasurement();
        break;
    case kProfileManagement:
        front();
        DoProfileManagement();
        break;
    case kWhatsNew:
        front();
        if (m_actions.whatsNewDialog)
            m_actions.whatsNewDialog();
        break;
    case kQuit:
        front();
        // The program quits only when DoAlert answers false.
        if (!m_app.DoAlert(texts::UtilityStrings::kQuitConfirm(), false, true, true))
            m_app.DoQuit();
        break;
    default:
        // If the range starts at 100, command 102 calibrates display 2. Both ends belong to the
        // range.
        if (command >= state.fFirstOneClickCommand && command <= state.fLastOneClickCommand) {
            // The entry's display is its place in the list the menu was built from.
            (void)DoOneClickCalibration(m_app, command - state.fFirstOneClickCommand);
        } else if (command >= state.fFirstOneClickRecalCommand && command <= state.fLastOneClickRecalCommand) {
            DoOneClickRecalibration(m_app, {});
        } else if (m_app.globals().DEBUG_ && m_app.services().dialogs) {
            m_app.services().dialogs->message(
                {m_app.errors().boxTitle(),
                 QStringLiteral("UtilityApp.DoHandleZentyrAMenu-unknown command ") + QString::number(command),
                 {},
                 0});
        }
        break;
    }
    // A utility that was hidden before the command is hidden again, undoing what front() did.
    if (!visibleBefore)
        m_app.DoSetVisibility(false);
}

void MenuCommands::DoProfileManagement()
{
    // The command is silently ignored while either of these is running.
    if (m_app.VoskIsRunning() || m_app.QorvelIsRunning())
        return;
    // Set before the window is made, so it already holds while the modal window is open.
    m_app.state().fDoingProfileManagement = true;
    // The close below always drops the window, so none is held here.
    m_profileManagement = m_windows.newProfileManagement();
    if (m_profileManagement)
        m_profileManagement->showModal();
    DoCloseProfileManagement();
}

void MenuCommands::DoCloseProfileManagement()
{
    // With no window held there is nothing to do, so a repeated call is harmless.
    if (!m_profileManagement)
        return;
    // The close steps need the live window, so they run before reset destroys it.
    m_profileManagement->close();
    m_profileManagement.reset();
    m_app.state().fDoingProfileManagement = false;
}

}  // namespace zentyr::tray
