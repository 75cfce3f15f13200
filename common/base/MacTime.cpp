/*
 * Converts between Unix seconds and local seconds since 1904 by adding or taking away a fixed span
 * and a zone offset, and counts ticks of 1/60 s on a steady clock.
 */
#include "common/base/MacTime.h"

#include <chrono>
#include <ctime>

namespace zentyr::base {

int64_t unixToMacSeconds(int64_t unixSeconds, int32_t utcOffsetSeconds)
{
    // Unix 0 at one hour east gives 2082844800 + 3600 = 2082848400.
    return unixSeconds + kSecondsFrom1904To1970 + utcOffsetSeconds;
}

int64_t macSecondsToUnix(int64_t macSeconds, int32_t utcOffsetSeconds)
{
    return macSeconds - kSecondsFrom1904To1970 - utcOffsetSeconds;
}

int32_t localUtcOffset(int64_t unixSeconds)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

int64_t macSecondsNow()
{
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The offset is looked up for this very instant, since daylight saving can change it over the
    // year.
    return unixToMacSeconds(now, localUtcOffset(now));
}

int64_t ticks()
{
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Multiplying before dividing keeps the part-seconds: 50000 microseconds give 3 ticks, not 0.
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * 60 / 1000000;
}

}  // namespace zentyr::base
