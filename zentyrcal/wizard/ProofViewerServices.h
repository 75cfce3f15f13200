#pragma once
// What the before/after page's proof viewer (WizardProofer) reaches outside itself; the
// before/after page's world hands it in.
#include "common/store/records/RecordGamma.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"

#include <QString>

#include <functional>

namespace zentyr::app {
class ImageReading;
}
namespace zentyr::store {
class Preferences;
}

namespace zentyr::proof {

struct ProofViewerServices {
    QString proofFolder;          // App.fProofFolder ("Data/Proof" beside the program); empty: none
    QString workingSpacesFolder;  // "Support/Resources/Defs" beside the program; empty: none
    // The application's image-file prompt (App.DoPromptGetImageFile): the chosen file, or empty.
    std::function<QString()> promptImageFile;
    // CMSSupport.GetProfilePath of a display; none: the gamma object's own answer.
    std::function<QString(const store::RecordGamma&)> displayProfile;
    // App.DoAlert with OK only at its default place; none: the alert is not shown.
    std::function<void(const QString&)> alert;
    KeySource keys;  // none: the system's
    // The application's probes and loaders (App.GetTIFFInfo, App.OpenTIFF ...); none: every
    // load fails.
    app::ImageReading* images = nullptr;
    // App.DoBeep; none: the framework's beep.
    std::function<void()> beep;
    // The full-screen view's instructions: App.DoScreenCenteredAlert on that display with the
    // don't-show-again box and no Cancel, answering whether the box was ticked (App.fDSA);
    // none: not shown. The preferences keep the box's answer; none: it reads false.
    std::function<bool(const QString&, display::DisplayId)> fullScreenInstructions;
    store::Preferences* preferences = nullptr;
};

}  // namespace zentyr::proof
