/*
 * Tests where ticks, grid lines and labels fall, first as a computed plan and then as pixels in a
 * painted graph. The plan tests read the flags and values of each stop directly. The painting
 * tests give curves, axes and titles distinct colours, then find them by colour in the rendered
 * image, so they depend on the probe's default picture being 400 by 300. Degenerate numbers are
 * painted as well, to show that the drawing copes with them.
 */
#include "common/ui/graph/GraphCanvas.h"
#include "common/ui/graph/TickPlan.h"
#include "tests/common/ui/graph/GraphProbe.h"

#include <gtest/gtest.h>

using namespace zentyr::ui::graph;
using namespace zentyr::ui::graph::probe;

namespace {

// Takes a pointer to a bool member, so one function serves both the grid and the label flag. The
// positions come back in ascending order, which lets them be compared with a plain list.
std::vector<int> indicesWhere(const std::vector<TickStop>& stops, bool TickStop::*flag)
{
    std::vector<int> indices;
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i].*flag)
            indices.push_back(static_cast<int>(i));
    return indices;
}

TEST(TickPlan, GridAndLabelIndices)
{
    struct Case {
        const char* name;
        int64_t maxItems, tickMarks;
        std::vector<int> grid, labels;
    };
    // The step is maxItems / tickMarks rounded up: 11 / 5 gives 3 and 10 / 5 gives 2. The last
    // index is marked even off the step, as 11 is after 9, but just once when the step reaches it,
    // as with 10. Index 0 gets a label but no grid line. A tickMarks below 1 acts as 1, so 4 items
    // give a step of 4.
    const Case cases[] = {
        {"11 points, 5 marks: step 3", 11, 5, {3, 6, 9, 11}, {0, 3, 6, 9, 11}},
        {"10 points, 5 marks: step 2, none twice", 10, 5, {2, 4, 6, 8, 10}, {0, 2, 4, 6, 8, 10}},
        {"tickMarks 0 counts as 1", 4, 0, {4}, {0, 4}},
        {"negative tickMarks counts as 1", 4, -3, {4}, {0, 4}},
    };
    for (const Case& c : cases) {
        // A default geometry is enough, as only the flags and the number of stops are examined.
        const auto stops = tickPlan(c.maxItems, c.maxItems, c.tickMarks, TickGeometry{});
        EXPECT_EQ(stops.size(), static_cast<size_t>(c.maxItems + 1)) << c.name;  // a tick at every index
        EXPECT_EQ(indicesWhere(stops, &TickStop::grid), c.grid) << c.name;
        EXPECT_EQ(indicesWhere(stops, &TickStop::label), c.labels) << c.name;
    }
}

// Adding dX eleven times can differ in the last bits from multiplying by the index, so the exact
// comparison pins the values to repeated addition; the looser one only checks that they stay close
// to the true fractions of 255.
TEST(TickPlan, LabelValuesByRepeatedAddition)
{
    const double dX = 255.0 / 11;
    const auto stops = tickPlan(11, 11, 5, TickGeometry{0, 0, 1, 1, 0, 0, dX, 0});
    double sum = 0;
    for (int i = 0; i <= 11; ++i) {
        EXPECT_EQ(stops[static_cast<size_t>(i)].xValue, sum) << i;  // bit for bit
        EXPECT_NEAR(sum, 255.0 * i / 11, 1e-9);
        // Added after the comparison, so stop 0 has the value 0 and stop 11 has had dX added
        // eleven times.
        sum += dX;
    }
}

TEST(GraphDrawing, AxesLieOverEarlierCurvesAndUnderLaterOnes)
{
    GraphCanvas graph;
    graph.setShowCaptions(false);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), grid = qRgb(0xCC, 0xCC, 0xCC);
    graph.addSet(line(QStringLiteral("low"), 0xFF0000, 11, 1.3));
    // The flat set at 0 pulls the range down to 0, so the red curve at 1.3 lies inside the plot
    // and not on its lower edge.
    graph.addSet(line(QStringLiteral("flat"), 0x000000, 11, 0));
    graph.addSet(line(QStringLiteral("high"), 0x0000FF, 11, 8.7));
    const QImage image = drawn(graph);
    // Column 200 is the middle of the picture; a negative row would mean the colour does not occur
    // there, which the two assertions rule out before the rows are used.
    const int redRow = rowOf(image, 200, red);
    const int blueRow = rowOf(image, 200, blue);
    ASSERT_GE(redRow, 0);
    ASSERT_GE(blueRow, 0);
    EXPECT_GT(runsInRow(image, redRow, grid), 0);   // grid lines cut the first curve
    EXPECT_EQ(runsInRow(image, blueRow, grid), 0);  // the last curve runs over them
}

TEST(GraphDrawing, HiddenLongestSetStillDrawsAxesGridAndZeroLines)
{
    GraphCanvas graph;
    graph.setShowCaptions(false);
    graph.setShowZero(true);
    graph.setAxisColor(0x0000AA);
    // The y values are then set to run from -5 to 5, so zero falls inside the range and the
    // horizontal zero line has a place to be drawn.
    auto set = line(QStringLiteral("hidden"), 0xFF0000, 11, 0);
    for (int i = 0; i < 11; ++i)
        set->setYvalue(i, i - 5);
    set->ShowHide(false);
    graph.addSet(set);
    const QImage image = drawn(graph);
    // No red at all proves the curve is hidden, while the axes below still come from its data.
    EXPECT_TRUE(boundsOf(image, qRgb(255, 0, 0)).isEmpty());
    const QRect axes = boundsOf(image, qRgb(0, 0, 0xAA));
    ASSERT_FALSE(axes.isEmpty());
    // Loose lower bounds for a 400 by 300 picture: the axes have to span most of it, without
    // fixing the margins.
    EXPECT_GT(axes.height(), 150);
    EXPECT_GT(axes.width(), 250);
    // Grid at indices 3, 6, 9 and 11: four vertical lines across a row between horizontal ones.
    const int row = axes.top() + axes.height() * 4 / 10;
    EXPECT_EQ(runsInRow(image, row, qRgb(0xCC, 0xCC, 0xCC)), 4);
    // The horizontal zero line reaches the control's right edge, inside the frame.
    EXPECT_GE(rowOf(image, 397, qRgb(0xDD, 0xDD, 0xDD)), 0);
}

TEST(GraphDrawing, ToneCurveUse)
{
    GraphCanvas graph;
    graph.setLabelColor(0xAA00AA);
    // The red set rises to 255 and the other two to 127.5 over the same x values, so the curves do
    // not cover one another.
    for (const Color colour : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
        auto set = std::make_shared<DataSet>(QStringLiteral("Target"), colour);
        for (int i = 0; i < 11; ++i)
            set->addValue(25.5 * i, 25.5 * i * (colour == 0xFF0000u ? 1 : 0.5));
        graph.addSet(set);
    }
    graph.setXLabel(QStringLiteral("Input RGB"));
    graph.setYLabel(QStringLiteral("Output Brightness"));
    graph.tickMarks = 5;
    graph.showNodes = false;
    graph.setShowCaptions(false);
    graph.xTickLabelFormat = QStringLiteral("##0");
    graph.yTickLabelFormat = QStringLiteral("##0");
    const QImage image = drawn(graph);
    EXPECT_EQ(graph.maxCount(), 11);
    EXPECT_TRUE(graph.nodes().empty());
    // The y title is turned to read upwards: taller than wide, left of the axis, about H/2.
    // Text is smoothed: a title pixel is one where the label colour's magenta shows.
    const auto title = [](QRgb p) { return qRed(p) > qGreen(p) + 40 && qBlue(p) > qGreen(p) + 40; };
    // Only the leftmost 25 columns are searched. Greys have equal channels and the pure curve
    // colours lack either red or blue, so neither passes as a title pixel.
    const QRect yTitle = boundsWhere(image, title, QRect(0, 0, 25, 300));
    ASSERT_FALSE(yTitle.isEmpty());
    EXPECT_GT(yTitle.height(), 3 * yTitle.width());
    EXPECT_NEAR(yTitle.center().y(), 150, 6);
    // The x title sits at the bottom, wider than tall.
    const QRect xTitle = boundsWhere(image, title, QRect(30, 250, 340, 48));
    ASSERT_FALSE(xTitle.isEmpty());
    EXPECT_GT(xTitle.width(), 3 * xTitle.height());
}

TEST(GraphDrawing, PointMarksAndTheirTexts)
{
    GraphCanvas graph;
    graph.showNodes = true;
    graph.xTickLabelFormat = QStringLiteral("##0");
    graph.yTickLabelFormat = QStringLiteral("-#.#");
    // The function gives a text for y and an empty one for x, so the two ways of making a label
    // can be told apart in one graph.
    graph.setFormatValue([](double value, bool isY) { return isY ? QStringLiteral("y%1").arg(value) : QString(); });
    auto set = std::make_shared<DataSet>(QStringLiteral("two"), 0x00FF00);
    set->addValue(10.4, 1.25);
    set->addValue(20, 2);
    graph.addSet(set);
    drawn(graph);
    ASSERT_EQ(graph.nodes().size(), 2u);
    // The empty answer for x falls back to the tick format, where "##0" turns 10.4 into 10.
    EXPECT_EQ(graph.nodes()[0]->labelx, QStringLiteral("10"));
    // For y the function's own text wins, and the "-#.#" format is not applied.
    EXPECT_EQ(graph.nodes()[0]->labely, QStringLiteral("y1.25"));
    EXPECT_EQ(graph.nodes()[0]->w, 6);
    EXPECT_EQ(graph.nodes()[0]->col, 0x00FF00u);
}

TEST(GraphDrawing, DegenerateDataPaintsWithoutAFault)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        int64_t tickMarks;
    };
    // Not-a-number and infinity enter both the range and the point positions, where an unguarded
    // conversion to whole pixels would be undefined.
    const double nan = std::nan(""), inf = INFINITY;
    const Case cases[] = {
        {"all zero: empty ranges", {{0, 0}, {0, 0}, {0, 0}}, 5},
        {"tickMarks 0", {{0, 1}, {1, 2}}, 0},
        {"tickMarks negative", {{0, 1}, {1, 2}}, -7},
        {"NaN and infinite points", {{0, 1}, {nan, 2}, {2, inf}, {3, 4}}, 5},
        {"no finite point", {{nan, nan}, {inf, -inf}}, 5},
    };
    for (const Case& c : cases) {
        GraphCanvas graph;
        // Point marks and zero lines are switched on so that their coordinates are computed from
        // the degenerate data too.
        graph.showNodes = true;
        graph.setShowZero(true);
        graph.tickMarks = c.tickMarks;
        auto set = std::make_shared<DataSet>(QStringLiteral("d"), 0xFF0000);
        for (const auto& [x, y] : c.points)
            set->addValue(x, y);
        graph.addSet(set);
        const QImage image = drawn(graph);
        // The frame colour in the corner shows that a picture was produced, whatever became of the
        // curves.
        EXPECT_EQ(image.pixel(0, 0), qRgb(0x88, 0x88, 0x88)) << c.name;
    }
}

}  // namespace
