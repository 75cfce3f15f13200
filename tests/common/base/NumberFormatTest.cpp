/*
 * Checks formatNumber against a table of masks and the exact text each must give, then against
 * values that have no digits to show. The rows are independent calls, so one can be added
 * anywhere, and a failing row is reported under its name.
 */
#include "common/base/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>

using zentyr::base::formatNumber;

TEST(NumberFormat, MasksAsTheProgramsUseThem)
{
    struct Row {
        const char* name;
        double value;
        const char* mask;
        const char* expected;
    };
    // A 0 place shows its digit even when that is a zero, while a # place leaves it out: 0.5 gives
    // 0.500 under #0.000 but .50 under #.00. 0.125 and -3.25 are exact in binary, so those rows
    // are true ties and pin rounding away from zero.
    const Row rows[] = {
        {"fixed three places", 0.31271, "#0.000", "0.313"},
        {"leading zero kept by 0", 0.5, "#0.000", "0.500"},
        {"no leading zero with #", 0.5, "#.00", ".50"},
        {"rounds at last digit", 2.0005, "#0.000", "2.001"},
        {"rounds half away from zero", 0.125, "0.00", "0.13"},
        {"rounding carries into integer", 9.9999, "##0.0", "10.0"},
        {"more digits than the mask", 123456.7, "##0.0", "123456.7"},
        {"negative without sign char", -3.25, "##0.0", "-3.3"},
        {"negative rounding to zero has no sign", -0.0004, "#0.000", "0.000"},
        {"explicit minus place", -12.5, "-###.00", "-12.50"},
        {"explicit minus, positive value", 12.5, "-###.00", "12.50"},
        {"plus sign", 4.0, "+0", "+4"},
        {"escaped literal blank", 1.23456, "0.000\\ ", "1.235 "},
        {"literal suffix", 42.0, "0\\%", "42%"},
        {"integer mask", 255.6, "#", "256"},
        {"zero with # only", 0.0, "#", ""},
        {"zero with 0", 0.0, "0", "0"},
        {"hash fraction drops trailing zeros", 1.5, "0.##", "1.5"},
        {"hash fraction all zeros drops point", 2.0, "0.##", "2"},
        {"padded integer", 7.0, "000", "007"},
        {"no grouping", 1234567.0, "#,##0", "1234567"},
        {"large value", 1e17, "0", "100000000000000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(formatNumber(row.value, row.mask), row.expected);
    }
}

TEST(NumberFormat, NonFiniteValuesHaveDefinedTexts)
{
    EXPECT_EQ(formatNumber(std::nan(""), "#0.000"), "NaN");
    EXPECT_EQ(formatNumber(INFINITY, "0"), "INF");
    EXPECT_EQ(formatNumber(-INFINITY, "0"), "-INF");
}
