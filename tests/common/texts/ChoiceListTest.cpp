// Choice lists: one text, rows joined by carriage returns, positions that must not shift.
#include "common/texts/ChoiceList.h"

#include <gtest/gtest.h>

namespace {

TEST(ChoiceList, SplitsOnCarriageReturnsOnly)
{
    // Callers depend on positions: in "Never\r\r1 Week" the empty row keeps "1 Week" at index 2,
    // and dropping it would move it to 1. Empty text is the exception, giving no rows at all
    // rather than one empty row.
    const struct {
        const char* name;
        QString list;
        QStringList rows;
    } cases[] = {
        {"empty text has no rows", QString(), {}},
        {"one row", QStringLiteral("Never"), {QStringLiteral("Never")}},
        {"rows in order",
         QStringLiteral("Never\r1 Day\r1 Week"),
         {QStringLiteral("Never"), QStringLiteral("1 Day"), QStringLiteral("1 Week")}},
        {"an empty row keeps the later positions",
         QStringLiteral("Never\r\r1 Week"),
         {QStringLiteral("Never"), QString(), QStringLiteral("1 Week")}},
        {"a line feed is part of a row",
         QStringLiteral("Never\n1 Day\r2 Days"),
         {QStringLiteral("Never\n1 Day"), QStringLiteral("2 Days")}},
        {"blanks stay in their row",
         QStringLiteral(" Never \r1 Day "),
         {QStringLiteral(" Never "), QStringLiteral("1 Day ")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing whole lists checks count, order and blanks together; Qt treats a null and an
        // empty string as equal here.
        EXPECT_EQ(zentyr::texts::choiceRows(c.list), c.rows);
    }
}

}  // namespace
