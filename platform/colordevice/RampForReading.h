#pragma once
// The ramp a reading of either program is taken through is one of its own (the display services
// keep what this process wrote last), never one another program of the session wrote over it: a
// desktop's night light (mutter applies the profile's vcgt times its colour temperature at each
// change), another colour daemon, `xrandr --gamma`. Where the process has loaded none and a
// desktop's daemon keeps the display, it is the current profile's calibration
// (RampOwner::holdRampForReading), noted as ours until the run's end hands it back. A reading it
// spoiled is taken again through the process's own ramp; only a ramp changed again during every
// one of kRampTries tries stops the reading.
#include "platform/display/DisplayServices.h"

#include <cstdint>
#include <functional>

namespace zentyr::colordevice {

// The reading's code when the ramp was changed during every try of one reading.
inline constexpr int64_t kRampTakenOver = 787;
// Tries of one reading. A night light's change comes as a short burst of ramps (mutter was seen
// writing 24 in 1.3 s): it spoils a few tries in a row. A ramp rewritten faster than a reading
// spoils them all.
inline constexpr int kRampTries = 16;

// Where another program wrote over the process's own ramp, or none of ours is on the display,
// writes it; true when it did (or tried: a write that fails leaves the display as another program
// left it). Nothing to do without display services. From any thread: the ramp is held on the
// main thread, and not at all while that thread waits for its workers (a quit), nor once
// `runWanted` (asked there) says the reading's run was let go.
bool restoreOwnRamp(display::DisplayServices* displays, display::DisplayId id,
                    const std::function<bool()>& runWanted = {});

// Takes a reading (`read`, with its settle; its non-zero code is the answer at once) through the
// process's own ramp: put back first where it was changed, and the reading taken again when it
// was changed before the reading ended. kRampTakenOver when every try was spoiled. A run let go
// during the reading (`runWanted`) holds no ramp after it.
int64_t readThroughOwnRamp(display::DisplayServices* displays, display::DisplayId id,
                           const std::function<int64_t()>& read, const std::function<bool()>& runWanted = {});

}  // namespace zentyr::colordevice
