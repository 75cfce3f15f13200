#pragma once
// What the application object reaches outside itself; the program passes the real services,
// tests pass a ManualClock, the scripted dialog service and recording doubles. Nothing here is
// process-wide.
#include "zentyrtray/core/TrayIdentity.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace zentyr::tray {
/// What setting a display's profile did: set, and why the desktop's colour settings do not have it
/// (empty when they do or no colord runs).
struct DisplayProfileSet {
    DisplayProfileSet(bool isSet = false, QString untold = {}) : set(isSet), desktopUntold(std::move(untold)) {}
    bool set;
    QString desktopUntold;
};
}  // namespace zentyr::tray
namespace zentyr::system {
class Clock;
class KeyState;
class SystemServices;
}  // namespace zentyr::system
namespace zentyr::ui {
class DialogService;
}
namespace zentyr::process {
class ProgramLauncher;
}
namespace zentyr::store {
class DisplayFacts;
}
namespace zentyr::display {
class DisplayServices;
}

namespace zentyr::tray {

class TrayPlugins;
class AboutWindowFactory;

struct UtilityServices {
    std::shared_ptr<system::Clock> clock;  ///< the program's one clock (ticks)
    ui::DialogService* dialogs = nullptr;
    system::SystemServices* system = nullptr;      ///< speech and sounds
    process::ProgramLauncher* launcher = nullptr;  ///< the other programs
    const system::KeyState* keys = nullptr;        ///< the Control key
    TrayPlugins* plugins = nullptr;                ///< both libraries
    AboutWindowFactory* aboutWindows = nullptr;
    store::DisplayFacts* displayFacts = nullptr;  ///< for the display records
    std::function<void(int status)> quit;         ///< the framework's quit request
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    display::DisplayServices* displays = nullptr;  ///< the active-display list of the display poller
    /// Ends the alert that is still open as with OK (an alert asked for while another waits).
    std::function<void()> endOpenAlert;
    /// Panovex.SetProfile: makes the file the display's profile and loads its vcgt.
    std::function<DisplayProfileSet(uint32_t displayId, const QString& profilePath)> setDisplayProfile;
    /// The display's current profile file (colordevice's profilePath by display id); empty for none.
    std::function<QString(uint32_t displayId)> displayProfilePath;
    /// Whether the library's last load of the display's calibration left it without one.
    std::function<bool(const QString& displayUuid)> calibrationLoadFailed;
    QString applicationFolder;  ///< the folder that holds the running utility
    QString executablePath;     ///< the utility's executable (its times go into the log)
    TrayVersion version;
};

}  // namespace zentyr::tray
