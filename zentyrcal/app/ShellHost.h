#pragma once
// What the application object's start-up, quit and menu commands reach outside themselves: the
// windows they open (maintenance, welcome, splash, about, preferences, the tool windows), the
// help engine, the automatic update check, the monitor-database refresh, the picture factory,
// the installed-profile list and the framework's event processing and quit. The program
// answers it with its real windows (QtShellHost); tests with a double that records each call.
#include "common/base/AppFolders.h"
#include "common/texts/HelpFiles.h"
#include "zentyrcal/tools/ToolWindow.h"

#include <QString>

#include <functional>

class QWidget;

namespace zentyr::app {

class ShellHost {
public:
    using MenuHandler = std::function<bool(const QString& item)>;

    virtual ~ShellHost() = default;

    // Told as each start-up step (1-28) begins.
    virtual void stepReached(int /*step*/) {}

    // The Control key at the moment of asking.
    virtual bool controlKeyHeld() const = 0;
    // The maintenance window (Utility), modal.
    virtual void showMaintenance() = 0;
    // Makes the help engine over the help folder and makes it the help viewer's.
    virtual void startHelp(const base::HelpLocation& location) = 0;
    // A whole help page of the help folder (Utils.DisplayHelpFile); a missing page says so.
    virtual void displayHelpFile(const QString& page) = 0;
    // The welcome window on a help page (an existing file), modal: start-up waits for its close.
    virtual void showWelcome(const QString& pageFile) = 0;
    // The automatic software-update check of start-up.
    virtual void automaticUpdateCheck() = 0;
    // The program's picture factory, its scratch folder under the application's folder.
    virtual void installPictureFactory(const base::Folder& vmFolder) = 0;
    // The monitor database: a newer list on the server, and its background download.
    virtual bool monitorListNewVersionAvailable() = 0;
    virtual void downloadMonitorList() = 0;
    // The splash window: shown and drawn at once; closed (nothing when none is shown).
    virtual void showSplash() = 0;
    virtual bool splashExists() const = 0;
    virtual void closeSplash() = 0;
    // The route of a menu item chosen on the application's menu bar: the main window and its page
    // first (when they exist), then application.
    virtual MenuHandler menuRoute(MenuHandler application) { return application; }
    // Lets the framework handle what is pending.
    virtual void processEvents() = 0;
    // The framework's quit with an exit code.
    virtual void quitFramework(int code) = 0;

    // The menu commands' windows: about (a new one each time, placed by mode 6, modal), the
    // preferences (modal), a new tool window (its close empties its global).
    virtual void showAbout() = 0;
    virtual void showPreferences() = 0;
    virtual QWidget* makeToolWindow(tools::ToolWindow kind) = 0;

    // The validation results window (its one instance), shown modally.
    virtual void showValidationResults() = 0;
};

}  // namespace zentyr::app
