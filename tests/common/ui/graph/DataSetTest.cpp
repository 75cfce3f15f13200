/*
 * Checks a set of points held as an x and a y column: adding, changing and removing rows, the
 * extremes, and visibility. Most tests start from three points stored out of x order, so that
 * sorting or a column slipping against the other would show. Bad indexes and the extremes of an
 * empty set are expected to throw std::out_of_range and leave the points alone.
 */
#include "common/ui/graph/DataSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zentyr::ui::graph;

namespace {

// The rows are (3, 1), (1, 4) and (2, 2): the largest x comes first, so reading the extremes off
// the ends would give wrong answers.
DataSet threePoints()
{
    DataSet set(QStringLiteral("Red"), 0xFF0000);
    set.addValue(3, 1);
    set.addValue(1, 4);
    set.addValue(2, 2);
    return set;
}

TEST(DataSet, NameAndColourMakeAVisibleEmptySet)
{
    const DataSet set(QStringLiteral("Target"), 0xFF0000);
    EXPECT_EQ(set.count(), 0);
    EXPECT_TRUE(set.Visible());
    EXPECT_EQ(set.getColor(), 0xFF0000u);
    EXPECT_EQ(set.name(), QStringLiteral("Target"));
}

TEST(DataSet, ExtremesLeaveTheStoredOrder)
{
    const DataSet set = threePoints();
    EXPECT_EQ(set.minx(), 1);
    EXPECT_EQ(set.maxx(), 3);
    EXPECT_EQ(set.miny(), 1);
    EXPECT_EQ(set.maxy(), 4);
    // Row 0 still holds 3, so finding the extremes has not sorted the points.
    EXPECT_EQ(set.xvalue(0), 3);
}

TEST(DataSet, RemoveRowAndAssignKeepColumnsTogether)
{
    DataSet set = threePoints();
    // The later rows move down by one, so (1, 4) becomes row 0 and (2, 2) row 1.
    set.removeRow(0);
    ASSERT_EQ(set.count(), 2);
    EXPECT_EQ(set.xvalue(0), 1);
    EXPECT_EQ(set.yvalue(0), 4);
    EXPECT_EQ(set.xvalue(1), 2);
    EXPECT_EQ(set.yvalue(1), 2);

    set.setXvalue(1, 7);
    EXPECT_EQ(set.xvalue(1), 7);
    EXPECT_EQ(set.yvalue(1), 2);
    EXPECT_EQ(set.count(), 2);
}

TEST(DataSet, OutOfBoundsAccessIsRefusedAndChangesNothing)
{
    // With three rows, 3 is the first index past the end.
    DataSet set = threePoints();
    EXPECT_THROW(set.xvalue(3), std::out_of_range);
    EXPECT_THROW(set.yvalue(-1), std::out_of_range);
    EXPECT_THROW(set.setYvalue(3, 1), std::out_of_range);
    EXPECT_THROW(set.removeRow(3), std::out_of_range);
    EXPECT_EQ(set.count(), 3);
    EXPECT_THROW(DataSet().maxx(), std::out_of_range);
    EXPECT_THROW(DataSet().miny(), std::out_of_range);
}

TEST(DataSet, DupArrayAppendsBehindTheTarget)
{
    std::vector<double> target{9};
    DataSet::dupArray({1, 2}, target);
    EXPECT_EQ(target, (std::vector<double>{9, 1, 2}));
}

TEST(DataSet, EqualXValuesAreKeptAndHidingKeepsPoints)
{
    DataSet set(QStringLiteral("s"), 0);
    set.addValue(1, 1);
    set.addValue(1, 2);
    EXPECT_EQ(set.count(), 2);
    set.ShowHide(false);
    EXPECT_FALSE(set.Visible());
    EXPECT_EQ(set.count(), 2);
}

// NaN is skipped per column, not per row: the row (NaN, 5) still supplies the largest y.
TEST(DataSet, NaNStaysOutOfTheExtremes)
{
    DataSet set(QStringLiteral("s"), 0);
    set.addValue(std::nan(""), 5);
    set.addValue(2, std::nan(""));
    set.addValue(4, 1);
    EXPECT_EQ(set.minx(), 2);
    EXPECT_EQ(set.maxx(), 4);
    EXPECT_EQ(set.maxy(), 5);
}

}  // namespace
