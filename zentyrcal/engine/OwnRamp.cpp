#include "zentyrcal/engine/OwnRamp.h"

#include "platform/colordevice/ColorDevice.h"

namespace zentyr::engine {

bool restoreOwnRamp(display::DisplayServices* displays, display::DisplayId id)
{
    // Through the colour device, which notes the ramp as ours for the hand-back after the run.
    return displays && colordevice::colorDeviceFor(*displays).holdRampForReading(id);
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
