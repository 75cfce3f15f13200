/*
 * Draws a graph point as a filled circle with a black rim, hit-tests it and renders its label
 * picture. The picture is kept once built, so later changes to labelx or labely do not show in it.
 */
#include "common/ui/graph/GraphNode.h"

#include "common/ui/graph/GraphPainting.h"

#include <QFontMetricsF>
#include <QPainter>

namespace zentyr::ui::graph {

GraphNode::GraphNode(const QString& labelx_, const QString& labely_, int64_t x_, int64_t y_, int64_t w_, Color col_)
    : labelx(labelx_), labely(labely_), x(x_), y(y_), w(w_), col(col_)
{
}

const QImage& GraphNode::composedLabel()
{
    if (m_composed)
        return *m_composed;
    const QString text = labelx + QStringLiteral(", ") + labely;
    // The text must be measured before the real image can be sized, so a tiny image stands in as
    // the paint device.
    QImage scratch(2, 2, QImage::Format_RGB16);
    const QFontMetricsF metrics(graphFont(false), &scratch);
    const int width = static_cast<int>(metrics.horizontalAdvance(text)) + 4;
    const int height = static_cast<int>(metrics.ascent() + 4);
    m_composed = std::make_unique<QImage>(width, height, QImage::Format_ARGB32);
    QPainter g(m_composed.get());
    g.fillRect(0, 0, width, height, QColor(255, 255, 230));
    g.setFont(graphFont(false));
    g.setPen(Qt::black);
    g.drawText(QPointF(2, height - 2), text);
    outlineRect(g, 0, 0, width, height);
    return *m_composed;
}

bool GraphNode::over(int64_t px, int64_t py)
{
    // Tests the bounding square, edges included: x = 10 and w = 6 accept px from 10 to 16.
    isOver = x <= px && px <= x + w && y <= py && py <= y + w;
    return isOver;
}

void GraphNode::paint(QPainter& g) const
{
    fillOval(g, x, y, w, w, col);
    outlineOval(g, x, y, w, w, Qt::black);
}

}  // namespace zentyr::ui::graph
