#pragma once
// After an install (a save that set the display's profile): where the desktop's colour service
// (colord) was not told of the new profile, the user hears it in a box of the display's, not
// only in the log.
#include "common/store/records/RecordGamma.h"
#include "common/ui/DialogService.h"

namespace zentyr::pages {

void tellIfDesktopNotTold(ui::DialogService& dialogs, const store::RecordGamma& gamma);

}  // namespace zentyr::pages
