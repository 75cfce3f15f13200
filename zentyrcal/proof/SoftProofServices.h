#pragma once
// What the device preview and its settings window reach outside themselves, handed in by the
// application object (tests hand in their doubles). Nothing here is looked up by the windows on
// their own.
#include "common/base/AppFolders.h"
#include "common/ui/DialogContext.h"

#include <functional>

class QWidget;

namespace zentyr::store {
class Preferences;
}
namespace zentyr::ui {
class DialogService;
}

namespace zentyr::proof {

class SoftProofHost;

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
};

// The services' dialog context, or the one every window without a program shares.
const ui::DialogContext& dialogContextOf(const SoftProofServices& services);

}  // namespace zentyr::proof
