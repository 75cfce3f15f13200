#pragma once
// A display's video LUT as the calibration program holds it: three integer channel arrays
// (red, green, blue) with the entry count beside them. Read from the display the values run
// 0..entry count - 1; loaded into it, they are divided by a scale of 2^k - 1 chosen from the
// largest last entry of the three channels (a ramp shorter than 256 entries by its own length),
// unless the caller names its bit depth.
#include "platform/display/DisplayServices.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zentyr::store {

using ChannelArray = std::vector<uint32_t>;

namespace DeviceSupport {

// Results of our own beside the display services' error codes (which are small numbers).
inline constexpr int64_t kLutRefusedImplausible = 4110;  ///< SetLUT: the plausibility test refused it
inline constexpr int64_t kLutArraysTooShort = 4111;      ///< SetLUT: fewer entries than the count

int64_t GetLUT(display::DisplayServices& displays, display::DisplayId id, ChannelArray& red, ChannelArray& green,
               ChannelArray& blue, int64_t& entryCount);
// bitDepth: the caller's own scale (2^bits - 1); without it the arrays' last entries decide.
int64_t SetLUT(display::DisplayServices& displays, display::DisplayId id, const ChannelArray& red,
               const ChannelArray& green, const ChannelArray& blue, int64_t entryCount, bool sanityCheck,
               std::optional<int> bitDepth = std::nullopt);
int64_t GetWhitepointLUT(display::DisplayServices& displays, display::DisplayId id, int64_t& red, int64_t& green,
                         int64_t& blue);
// The same two from the table this process loaded last (DisplayServices::ownTables), never
// from one another program wrote over it since; from the display's own where it loaded none.
int64_t GetLoadedLUT(display::DisplayServices& displays, display::DisplayId id, ChannelArray& red,
                     ChannelArray& green, ChannelArray& blue, int64_t& entryCount);
int64_t GetLoadedWhitepointLUT(display::DisplayServices& displays, display::DisplayId id, int64_t& red,
                               int64_t& green, int64_t& blue);
int64_t SetWhitepointLUT(display::DisplayServices& displays, display::DisplayId id, int64_t red, int64_t green,
                         int64_t blue);

// The alert sound for a refused all-black white point; returns the sink it replaces. The
// program points it at its system services; without one nothing sounds.
using BeepSink = std::function<void()>;
BeepSink setBeepSink(BeepSink sink);

// The smallest 2^k - 1 (k = 8..32) not below the largest last entry of the three arrays; for a
// ramp of fewer than 256 entries whose entries lie within its length, entryCount - 1.
uint64_t lutScale(const ChannelArray& red, const ChannelArray& green, const ChannelArray& blue, int64_t entryCount);
// True when each channel's mean is above (n / 8) / (n - 1) (colordevice::plausibleVideoLut);
// shows the failure message otherwise.
bool SanityCheckLUT(const display::TransferTables& tables);

}  // namespace DeviceSupport
}  // namespace zentyr::store
