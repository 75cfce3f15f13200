/*
 * Checks that conversions from double to integers have a defined result for every kind of input
 * tried: NaN gives 0 and values out of range stop at the nearest limit.
 */
#include "common/base/SafeConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zentyr::base;

TEST(SafeConvert, OutOfRangeAndNaNAreDefined)
{
    EXPECT_EQ(toInt32(std::nan("")), 0);
    EXPECT_EQ(toInt32(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(toInt32(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(toInt32(INFINITY), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(toInt16(40000.0), 32767);
    EXPECT_EQ(toUInt8(-5.0), 0);
    EXPECT_EQ(toUInt8(300.0), 255);
    // The largest int64_t is about 9.22e18, so 1e19 lies just beyond it.
    EXPECT_EQ(truncateClamped<int64_t>(1e19), std::numeric_limits<int64_t>::max());
}

TEST(SafeConvert, InRangeTruncatesOrRounds)
{
    EXPECT_EQ(toInt32(2.9), 2);
    EXPECT_EQ(toInt32(-2.9), -2);
    // Ties go away from zero: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(roundClamped<int32_t>(2.5), 3);
    EXPECT_EQ(roundClamped<int32_t>(-2.5), -3);
    EXPECT_EQ(roundClamped<int32_t>(std::nan("")), 0);
}
