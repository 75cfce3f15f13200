/*
 * Checks one graph node at three points: the hit test, the cached label picture and the painted
 * circle. Each test builds its own node, so no state passes between them, and the drawing checks
 * read single pixels of a QImage.
 */
#include "common/ui/graph/GraphNode.h"
#include "common/ui/graph/GraphPainting.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace zentyr::ui::graph;

namespace {

TEST(GraphNode, OverCountsAllFourEdgesAndRemembersTheLastTest)
{
    GraphNode node(QString(), QString(), 10, 20, 6, 0xFF0000);
    EXPECT_FALSE(node.isOver);
    struct Case {
        int px, py;
        bool over;
    };
    // With its corner at 10,20 and size 6 the node spans 10 to 16 and 20 to 26, both ends
    // included, so 17 misses. A miss after the hits also shows that isOver is cleared again.
    for (const Case c :
         {Case{10, 20, true}, Case{16, 26, true}, Case{17, 26, false}, Case{16, 27, false}, Case{9, 23, false}}) {
        EXPECT_EQ(node.over(c.px, c.py), c.over) << c.px << "," << c.py;
        EXPECT_EQ(node.isOver, c.over);
    }
}

TEST(GraphNode, LabelPictureIsBuiltOnceWithFrameAndFill)
{
    GraphNode node(QString(), QString(), 0, 0, 6, 0);
    const QImage& first = node.composedLabel();
    EXPECT_EQ(&first, &node.composedLabel());

    QImage scratch(2, 2, QImage::Format_RGB16);
    const QFontMetricsF metrics(graphFont(false), &scratch);
    // Two empty strings still leave the separator ", " to measure, plus 4 pixels.
    EXPECT_EQ(first.width(), static_cast<int>(metrics.horizontalAdvance(QStringLiteral(", "))) + 4);
    EXPECT_EQ(first.height(), static_cast<int>(metrics.ascent() + 4));
    EXPECT_EQ(first.depth(), 32);

    const int w = first.width(), h = first.height();
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, 0)})
        EXPECT_EQ(first.pixel(corner), qRgb(0, 0, 0)) << corner.x() << "," << corner.y();
    EXPECT_EQ(first.pixel(1, 1), qRgb(255, 255, 230));
}

TEST(GraphNode, PaintFillsTheCircleAndLeavesBlack)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    GraphNode node(QStringLiteral("1"), QStringLiteral("2"), 4, 4, 6, 0x00FF00);
    node.paint(g);
    // The pen is read before end(), while the painter still has its state.
    EXPECT_EQ(g.pen().color(), QColor(Qt::black));
    g.end();
    // The circle's box runs from 4 to 10, so 7,7 is its centre and 12,12 lies outside.
    EXPECT_EQ(image.pixel(7, 7), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(12, 12), qRgb(255, 255, 255));
}

}  // namespace
