#pragma once
// The exchange form of the raw measurement records: 12-character local-time stamps
// ("%y%m%d%H%M%S", 12 spaces for none) and the conversion of times to 1904-based Mac time.
#include <cstdint>

namespace zentyr::lutorix {

constexpr int kStampLength = 12;

// Seconds since 1970 as seconds since 1904 in local time (wrapping 32-bit arithmetic).
uint32_t unix2mac(uint32_t seconds);
// The local-time stamp of a Unix time, 12 spaces for 0.
void formatStamp(int64_t time, char stamp[kStampLength]);
// Unix time of a stamp; 0 for 12 spaces or a stamp that is not a time.
int64_t parseStamp(const char stamp[kStampLength]);

}  // namespace zentyr::lutorix
