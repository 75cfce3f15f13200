#pragma once
// Times as the framework counts them: seconds since 1 January 1904 (local time, unsigned
// 32 bits in files) and ticks of 1/60 s since the process started (64 bits, never wrapping).
#include <cstdint>

namespace zentyr::base {

constexpr int64_t kSecondsFrom1904To1970 = 2082844800;

// Unix seconds (UTC) to seconds since 1904 in the local time zone whose offset east of UTC is given.
int64_t unixToMacSeconds(int64_t unixSeconds, int32_t utcOffsetSeconds);
int64_t macSecondsToUnix(int64_t macSeconds, int32_t utcOffsetSeconds);
// The local zone's offset from UTC at the given Unix time.
int32_t localUtcOffset(int64_t unixSeconds);
// Now, as seconds since 1904 in local time.
int64_t macSecondsNow();

int64_t ticks();

}  // namespace zentyr::base
