#pragma once
// WizardApp's answers as the callers that cannot go on without them take them: where the
// application has nothing to give, each raises.
#include "common/base/Result.h"

namespace zentyr::store {
class DisplayInfo;
}

namespace zentyr::app {

class WizardApp;

// The display records; without them the nil-object error (base::RuntimeException).
store::DisplayInfo& requireDisplayRecords(WizardApp& wizard);

// What a caller makes of the answer of WizardApp::makeDisplayCurrent (Globals::makeDisplayCurrent
// in the application): a current display object that cannot be read again throws
// std::runtime_error; the tracker setting nothing answers false, or with the `require` form
// throws std::runtime_error too.
bool displayMadeCurrent(const base::Result<bool>& made);
void requireDisplayMadeCurrent(const base::Result<bool>& made);

}  // namespace zentyr::app
