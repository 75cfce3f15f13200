#include "zentyrcal/engine/OwnRamp.h"

#include <optional>

namespace zentyr::engine {

bool restoreOwnRamp(display::DisplayServices* displays, display::DisplayId id)
{
    if (!displays)
        return false;
    const base::Result<bool> shown = displays->showsOwnTables(id);
    // A display that cannot be read now leaves the reading as it is: its own error speaks.
    if (!shown || shown.value())
        return false;
    if (const std::optional<display::TransferTables> own = displays->ownTables(id))
        (void)displays->setTransferTables(id, *own);
    return true;
}

int64_t readThroughOwnRamp(display::DisplayServices* displays, display::DisplayId id,
                           const std::function<int64_t()>& read)
{
    for (int tries = 0; tries < kRampTries; ++tries) {
        (void)restoreOwnRamp(displays, id);
        if (const int64_t code = read(); code != 0)
            return code;
        // Changed since the look before: the reading may have been taken through another ramp.
        if (!restoreOwnRamp(displays, id))
            return 0;
    }
    return kRampTakenOver;
}

}  // namespace zentyr::engine
