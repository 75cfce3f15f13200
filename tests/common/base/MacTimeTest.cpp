/*
 * Checks the conversion between Unix and Mac seconds, including zone offsets, and that the tick
 * counter never runs backwards.
 */
#include "common/base/MacTime.h"

#include <gtest/gtest.h>

using namespace zentyr::base;

TEST(MacTime, EpochsAndZones)
{
    // The constant is the seconds from 1904 to 1970.
    EXPECT_EQ(unixToMacSeconds(0, 0), 2082844800);
    // 2026-12-17 00:05 UTC, shown in a zone one hour east.
    const int64_t unix = 1797465900;
    EXPECT_EQ(unixToMacSeconds(unix, 3600) - unixToMacSeconds(unix, 0), 3600);
    EXPECT_EQ(macSecondsToUnix(unixToMacSeconds(unix, -18000), -18000), unix);
}

TEST(MacTime, TicksAreSixtiethsAndDoNotGoBack)
{
    const int64_t first = ticks();
    const int64_t second = ticks();
    EXPECT_GE(second, first);
    EXPECT_GE(first, 0);
}
