#pragma once
// "Make display N current" as the pages say it: the tracker's current display set, then the
// current display object read again.
namespace zentyr::app {

class WizardApp;

// False, changing nothing, where there is no tracker or the library cannot set its current
// display; a current display object that cannot be read again throws std::runtime_error.
bool makeDisplayCurrent(WizardApp& wizard, int index);

}  // namespace zentyr::app
