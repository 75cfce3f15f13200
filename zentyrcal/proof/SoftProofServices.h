#pragma once
// What the device preview and its settings window reach outside themselves, handed in by the
// application object (tests hand in their doubles). Nothing here is looked up by the windows on
// their own.
#include "common/base/AppFolders.h"
#include "common/ui/DialogContext.h"
#include "platform/colordevice/ColorDevice.h"

#include <functional>
#include <memory>

class QWidget;

namespace zentyr::store {
class Preferences;
}
namespace zentyr::ui {
class DialogService;
}
namespace zentyr::display {
class DisplayServices;
}

namespace zentyr::proof {

class PreviewScreens;
class SoftProofCanvas;
class SoftProofDialog;
class SoftProofHost;

// Makes the full-screen viewer of a window and its canvas; the caller shows it modally.
using FullScreenFactory = std::function<std::unique_ptr<QWidget>(SoftProofDialog& owner, SoftProofCanvas& canvas)>;

struct SoftProofServices {
    // Kinds, texts, pictures and help of the program; none: the plain and shared kinds with the
    // program's catalogue. The preview adds its own kinds and pictures either way.
    const ui::DialogContext* context = nullptr;
    ui::DialogService* dialogs = nullptr;  // the choosers and the colour picker; none: none opens
    store::Preferences* prefs = nullptr;   // Globals.gNewPrefs; none: nothing is stored
    base::Folder softProofFolderItem;      // App.fSoftProofFolderItem, the built-in content location
    // Utils.PositionWindowOnCurrentDevice (window, placement); none: the window stays where it is.
    std::function<void(QWidget& window, int placement)> positionOnCurrentDevice;
    // Shows a window modally until it hides; none: its own modal loop.
    std::function<void(QWidget& window)> runModal;
    SoftProofHost* host = nullptr;  // the application object's side; none: no alerts, no images
    // False: the window's Open event does nothing, so its controls stay as the layout's tables
    // made them (the layout's own checks).
    bool runOpenEvent = true;
    base::Folder workingSpacesFolder;  // App.fWorkingSpacesFolder; none: only the built-in sRGB
    // The user, local and system profile folders; none: the platform's (tests point them elsewhere).
    std::optional<colordevice::ProfileFolders> profileFolders;
    // The display under the window and its profile; none: no display profile is found.
    display::DisplayServices* displays = nullptr;
    colordevice::ColorDevice* colorDevice = nullptr;
    // The displays the window fits itself to; none: no display is reported (the designed layout).
    const PreviewScreens* screens = nullptr;
    // The full-screen viewer; none: the program's own.
    FullScreenFactory fullScreenWindow;
};

// The services' dialog context, or the one every window without a program shares.
const ui::DialogContext& dialogContextOf(const SoftProofServices& services);

}  // namespace zentyr::proof
