#include "platform/colordevice/RampForReading.h"

#include "common/base/MainThreadCall.h"
#include "platform/colordevice/ColorDevice.h"

#include <chrono>

namespace zentyr::colordevice {
namespace {

// The analysis program reads on its tests' workers; the colour device and the X connection are
// the main thread's, which turns its loop while a worker reads.
constexpr std::chrono::seconds kMainThreadLimit{10};

}  // namespace

bool restoreOwnRamp(display::DisplayServices* displays, display::DisplayId id, const std::function<bool()>& runWanted)
{
    if (!displays)
        return false;
    // Through the colour device, which notes the ramp as ours for the hand-back after the run.
    bool wrote = false;
    (void)base::callOnMainThread([&] { wrote = colorDeviceFor(*displays).ramps().holdRampForReading(id, runWanted); },
                                 kMainThreadLimit);
    return wrote;
}

int64_t readThroughOwnRamp(display::DisplayServices* displays, display::DisplayId id,
                           const std::function<int64_t()>& read, const std::function<bool()>& runWanted)
{
    for (int tries = 0; tries < kRampTries; ++tries) {
        (void)restoreOwnRamp(displays, id, runWanted);
        if (const int64_t code = read(); code != 0)
            return code;
        // Changed since the look before: the reading may have been taken through another ramp.
        if (!restoreOwnRamp(displays, id, runWanted))
            return 0;
    }
    return kRampTakenOver;
}

}  // namespace zentyr::colordevice
