/*
 * Switches the tracker to another display and then has the wizard read its current display object
 * again.
 */
#include "zentyrcal/wizard/DisplaySwitch.h"

#include "common/plugins/TrackerCommands.h"
#include "zentyrcal/wizard/WizardApp.h"

#include <stdexcept>

namespace zentyr::app {

bool makeDisplayCurrent(WizardApp& wizard, int index)
{
    const LibraryObjects library = wizard.library();
    if (!library.host || !plugins::setCurrentDisplay(*library.host, library.tracker.get(), index))
        return false;
    // Must follow the switch, or the old display would be read again. On failure the tracker has
    // already been switched, and the exception does not put it back.
    if (const base::Status refreshed = wizard.refreshCurrentDisplay(); !refreshed)
        throw std::runtime_error(refreshed.error().message);
    return true;
}

}  // namespace zentyr::app
