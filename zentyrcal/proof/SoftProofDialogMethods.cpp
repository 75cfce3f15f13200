#include "zentyrcal/proof/SoftProofDialog.h"

#include "common/ui/WindowMovedTimer.h"
#include "zentyrcal/proof/AdvancedSoftProofSettings.h"

// The window's events, methods and handlers that its behaviour has not filled yet. Each is
// bound and does nothing, or the least that keeps the window usable (Close hides it, which
// ends its modal showing). The behaviour's own files take their bodies from here as they
// arrive.
namespace zentyr::proof {

void SoftProofDialog::AdvancedSettingsButton_Action() { openAdvancedSettings(*this); }

}  // namespace zentyr::proof
