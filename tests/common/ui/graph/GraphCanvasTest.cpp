/*
 * Paints graphs without a window on screen and checks the picture, the label values asked for and
 * the state of the back buffer. The probe helpers build sets of points, render a graph to an image
 * and record the values the graph wants turned into axis labels. That recording has to be attached
 * before the graph is drawn, since it fills during painting. Only the coordinate mapping, the set
 * operations and the kind registration are tested without a picture.
 */
#include "common/ui/graph/GraphCanvas.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/graph/GraphKinds.h"
#include "common/ui/graph/GraphPainting.h"
#include "tests/common/ui/graph/GraphProbe.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zentyr::ui::graph;
using namespace zentyr::ui::graph::probe;

namespace {

TEST(GraphCanvas, MappingTruncatesTowardZero)
{
    struct Case {
        const char* name;
        bool isX;
        float value;
        int64_t size;
        float min, max;
        int64_t offset, expected;
    };
    // The share of the range times the size is added to the offset for x and taken from it for y:
    // 5 of 0 to 10 over 100 pixels is 50, so 20 + 50 = 70 and 120 - 50 = 70. For truncation, -0.5
    // / 10 * 3 = -0.15 becomes 0, where flooring would give -1. A range of 2 to 2 is treated as 1
    // wide, so 3 lands at 100. Infinity is held to a million pixels.
    const Case cases[] = {
        {"x from the offset", true, 5, 100, 0, 10, 20, 70},
        {"y up from the offset", false, 5, 100, 0, 10, 120, 70},
        {"x left of the range", true, -1, 100, 0, 10, 0, -10},
        {"x truncated, not floored", true, -0.5f, 3, 0, 10, 0, 0},
        {"empty range as width 1", true, 3, 100, 2, 2, 0, 100},
        {"infinite value kept drawable", false, INFINITY, 100, 0, 10, 0, -1000000},
    };
    for (const Case& c : cases) {
        const int64_t got = c.isX ? GraphCanvas::mapx(c.value, c.size, c.min, c.max, c.offset)
                                  : GraphCanvas::mapy(c.value, c.size, c.min, c.max, c.offset);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(GraphCanvas, LongestSetAndMaxItems)
{
    GraphCanvas graph;
    AskedValues asked;
    asked.attach(graph);
    for (const int points : {11, 20, 5}) {
        auto set = line(QStringLiteral("s"), 0, points, 1);
        // Hidden sets still count, both for maxCount and for the axis labels.
        set->ShowHide(false);
        graph.addSet(set);
    }
    drawn(graph);
    EXPECT_EQ(graph.maxCount(), 20);
    // The second set's 20 points with step 4: labels at 0, 4, 8, 12, 16 and 20.
    EXPECT_EQ(asked.x.size(), 6u);
}

// When every y is the same there is no range to scale by, so the axis runs from the value to twice
// the value: 3 to 6, or downwards from -2 to -4.
TEST(GraphCanvas, FlatDataDoublesItsRange)
{
    struct Case {
        double y, first, last;
    };
    for (const Case c : {Case{3, 3, 6}, Case{-2, -2, -4}}) {
        GraphCanvas graph;
        AskedValues asked;
        asked.attach(graph);
        auto set = line(QStringLiteral("s"), 0, 11, c.y);
        set->ShowHide(false);
        graph.addSet(set);
        drawn(graph);
        ASSERT_FALSE(asked.y.empty());
        // The first label is the value itself and is compared exactly; the last is computed, so it
        // gets a small tolerance.
        EXPECT_EQ(asked.y.front(), c.first);
        EXPECT_NEAR(asked.y.back(), c.last, 1e-9) << c.y;
    }
}

TEST(GraphCanvas, OnePointSetHasOnlyACaption)
{
    GraphCanvas graph;
    AskedValues asked;
    asked.attach(graph);
    auto first = line(QStringLiteral("first"), 0x0000FF, 11, 1, 1);
    // The first set now spans y from 1 to 2, so a last label of 2 proves that the single point at
    // 1000 was left out.
    first->setYvalue(10, 2);
    first->ShowHide(false);
    graph.addSet(first);
    auto single = std::make_shared<DataSet>(QStringLiteral("a much longer name"), 0x00C000);
    single->addValue(500, 1000);
    // This set stays visible, so the missing line comes from its having one point and not from
    // being hidden.
    graph.addSet(single);
    const QImage image = drawn(graph);
    EXPECT_NEAR(asked.y.back(), 2, 1e-9);  // the lone point does not widen the range
    // Its caption dot, filled and outlined in 6 x 6 pixels, and no line.
    const QRect fill = boundsOf(image, qRgb(0, 0xC0, 0));
    ASSERT_FALSE(fill.isEmpty());
    EXPECT_LE(fill.width(), 6);
    // Looks for the black outline only within two pixels of the fill, so black drawn elsewhere
    // cannot widen the measured dot.
    const QRect near = fill.adjusted(-2, -2, 2, 2);
    EXPECT_EQ((fill | boundsOf(image, qRgb(0, 0, 0), near)).size(), QSize(6, 6));
}

TEST(GraphCanvas, EmptyGraphPaintsNameBoxAndFrame)
{
    GraphCanvas graph;
    graph.setGraphName(QStringLiteral("Gamma"));
    const QImage image = drawn(graph, 300, 200);
    const QRgb grey = qRgb(0x88, 0x88, 0x88);
    // The frame is two pixels thick: columns 0, 1, 298 and 299 and row 198 are grey, while column
    // 2 is already white.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(299, 199), QPoint(298, 100), QPoint(150, 198)})
        EXPECT_EQ(image.pixel(p), grey) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixel(2, 100), qRgb(255, 255, 255));

    // Measured against the image itself, so the text width matches the resolution the name was
    // painted at.
    const QFontMetricsF bold(graphFont(true), &image);
    const float w = static_cast<float>(bold.horizontalAdvance(QStringLiteral("Gamma")));
    // The box is centred on x = 150 with 5 pixels of padding on each side. A name 40 pixels wide
    // gives left = 150 - 20 - 5 = 125 and a width of 50. The casts drop fractions, so the sampled
    // pixels depend on this exact arithmetic.
    const int left = static_cast<int>(150 - w / 2 - 5);
    const int boxWidth = static_cast<int>(w + 10);
    const int boxHeight = static_cast<int>(bold.ascent() + 7);
    EXPECT_EQ(image.pixel(left, 3), qRgb(0, 0, 0));                        // outline
    EXPECT_EQ(image.pixel(left + 2, 5), qRgb(255, 255, 255));              // face
    EXPECT_EQ(image.pixel(left + boxWidth + 1, 3 + boxHeight / 2), grey);  // shadow right
    EXPECT_EQ(image.pixel(left + boxWidth / 2, 3 + boxHeight + 1), grey);  // shadow below
}

TEST(GraphCanvas, SetOperationsAndOutOfBounds)
{
    GraphCanvas graph;
    // Without an index the call means the set added last, and with no sets there is none to act
    // on.
    EXPECT_THROW(graph.ShowHideCurve(true), std::out_of_range);
    // A null set is dropped silently, so getSets() never hands this test an empty pointer.
    graph.addSet(nullptr);
    EXPECT_TRUE(graph.getSets().empty());
    graph.addSet(line(QStringLiteral("a"), 0, 2, 1));
    graph.addSet(line(QStringLiteral("b"), 0, 2, 1));
    graph.ShowHideCurve(false);
    EXPECT_TRUE(graph.getSets()[0]->Visible());
    EXPECT_FALSE(graph.getSets()[1]->Visible());
    EXPECT_THROW(graph.ShowHideCurve(2, true), std::out_of_range);
    EXPECT_THROW(graph.removeSet(-1), std::out_of_range);
    EXPECT_EQ(graph.getSets().size(), 2u);
    // The remaining set moves down to index 0; indexes are positions, not lasting identities.
    graph.removeSet(0);
    EXPECT_EQ(graph.getSets()[0]->name(), QStringLiteral("b"));

    graph.setXLabel(QStringLiteral("x"));
    graph.reset();
    EXPECT_TRUE(graph.getSets().empty());
    EXPECT_TRUE(graph.xLabel().isEmpty());
}

TEST(GraphCanvas, BackBufferIsRedrawnOnlyWhenStale)
{
    GraphCanvas graph;
    graph.resize(200, 100);
    graph.addSet(line(QStringLiteral("a"), 0xFF0000, 3, 1));
    EXPECT_TRUE(graph.shouldRepaint());
    // grab() renders the widget, which runs its painting and so refreshes the back buffer.
    graph.grab();
    EXPECT_FALSE(graph.shouldRepaint());
    EXPECT_EQ(graph.getPicture().size(), QSize(200, 100));
    EXPECT_EQ(graph.getPicture().depth(), 32);
    // Qt gives an image a new cache key when its contents are changed, so an equal key after the
    // second grab means the buffer was not painted again.
    const qint64 before = graph.getPicture().cacheKey();
    graph.grab();
    EXPECT_EQ(graph.getPicture().cacheKey(), before);
    // Setting the name does not mark the buffer stale, whereas setting the axis colour does.
    graph.setGraphName(QStringLiteral("stored only"));
    EXPECT_FALSE(graph.shouldRepaint());
    graph.setAxisColor(0x333333);
    EXPECT_TRUE(graph.shouldRepaint());
    // The buffer takes the widget's new size at the next paint.
    graph.resize(220, 100);
    graph.grab();
    EXPECT_EQ(graph.getPicture().size(), QSize(220, 100));
}

TEST(GraphCanvas, RegisteredWithTheBuilder)
{
    auto kinds = zentyr::ui::builder::KindRegistry::withPlainKinds();
    registerGraphKinds(kinds);
    EXPECT_TRUE(kinds.has(QStringLiteral("GraphCanvas")));
}

}  // namespace
