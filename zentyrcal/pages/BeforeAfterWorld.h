#pragma once
// What the before/after page reaches outside the wizard: the proof viewer's folders, the
// displays' profiles and the image prompt. HostBeforeAfterWorld answers it from App.
#include "zentyrcal/proof/viewer/WizardProofer.h"

namespace zentyr::pages {

class BeforeAfterWorld {
public:
    virtual ~BeforeAfterWorld() = default;
    // For each page and pane: the folders, the display profile lookup and the image prompt.
    virtual proof::ProofViewerServices viewerServices() = 0;
};

}  // namespace zentyr::pages
