#pragma once
// What the application object stands on, handed in by whoever makes it: the program wires
// its own services (AppServices), tests their doubles (a ManualClock, the scripted dialogs, a
// recording SystemServices). Nothing here reaches a process-wide service by itself.
#include "common/base/Result.h"
#include "zentyrcal/tools/InformationDisplays.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace zentyr::colordevice {
class ColorDevice;
}
namespace zentyr::display {
class DisplayServices;
}
namespace zentyr::net {
class ShareInfo;
}
namespace zentyr::store {
class DisplayFacts;
}
namespace zentyr::system {
class Clock;
class SystemServices;
}  // namespace zentyr::system
namespace zentyr::ui {
class DialogService;
class DisplayLayout;
class WindowPlacement;
struct DialogContext;
}  // namespace zentyr::ui

namespace zentyr::net {
class WhatsNewSource;
}

namespace zentyr::app {

class AppDisplayProfile;
class AppGamma;
class Globals;
class MainWindowAccess;
class ShellHost;
class TargetFileLibrary;

// Removes one file or link (never following it) or one empty folder; 0 or the error code.
using ItemRemover = std::function<int64_t(const QString& path)>;
// Copies a file to a name that does not exist yet; false when it failed.
using FileCopier = std::function<bool(const QString& from, const QString& to)>;
// Shows a window modally and returns once it is closed.
using ModalRunner = std::function<void(QWidget& window)>;
// What an information window is made with: its context, the displays and the program's services.
using InformationMaker = std::function<tools::InformationServices()>;

struct AppEnvironment {
    Globals& globals;
    ui::DialogService& dialogs;
    system::Clock& clock;
    system::SystemServices* system = nullptr;      // the alert sound
    display::DisplayServices* displays = nullptr;  // the video LUTs of the settling waits
    store::DisplayFacts* displayFacts = nullptr;   // display names
    ui::WindowPlacement* placement = nullptr;
    const ui::DisplayLayout* layout = nullptr;         // the main screen
    const ui::DialogContext* dialogContext = nullptr;  // the netbook palette's
    AppGamma* gamma = nullptr;                         // the current display object
    MainWindowAccess* mainWindow = nullptr;            // none until the main window plugs itself in
    QString applicationDir{};                          // the folder that holds the program
    ItemRemover remover{};                             // none: the file system's own
    std::function<void()> activate{};                  // brings the program to the front
    net::ShareInfo* reports = nullptr;                 // the usage and error reports; none: nothing sent
    std::function<void()> quit{};                      // the orderly quit; none: the event loop's
    AppDisplayProfile* displayProfile = nullptr;  // the current display's name, record and profile; none: no answers
    colordevice::ColorDevice* colorDevice = nullptr;  // the displays' profiles (with displays)
    FileCopier copier{};                              // none: the file system's own
    net::WhatsNewSource* whatsNew = nullptr;  // the what's-new record from the update host; none: nothing fetched
    ShellHost* shell = nullptr;               // the windows and framework of start-up and the menus; none: neither runs
    TargetFileLibrary* targetFiles = nullptr;  // the library's target-file operations; none: each fails
    ModalRunner runModal{};                    // none: application-modal until the window closes
    InformationMaker information{};            // none: no information window is made
};

}  // namespace zentyr::app
