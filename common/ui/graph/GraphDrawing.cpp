// One curve of the graph, and during the longest curve's call the axes, titles, grid, ticks
// and tick labels, so that they lie over the curves drawn before it.
#include "common/base/NumberFormat.h"
#include "common/ui/graph/GraphCanvas.h"
#include "common/ui/graph/GraphPainting.h"
#include "common/ui/graph/TickPlan.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace zentyr::ui::graph {
namespace {

// The y title's turn: three quarters of a turn with pi taken as 3.14159, in double precision.
constexpr double kYTitleRadians = 1.5 * 3.14159;

}  // namespace

// The handler is asked first; an empty answer, or no handler, falls back to the axis's pattern.
QString GraphCanvas::formatted(double value, bool isY) const
{
    if (m_formatValue) {
        const QString text = m_formatValue(value, isY);
        if (!text.isEmpty())
            return text;
    }
    const QString& pattern = isY ? yTickLabelFormat : xTickLabelFormat;
    return QString::fromStdString(base::formatNumber(value, pattern.toStdString()));
}

// Scales the curve to its own extremes instead of the graph's common ones. A set with no points,
// or with only NaN in a column, throws std::out_of_range from the extremes.
void GraphCanvas::drawSet(const DataSet& set, QPainter& g, bool isLongest)
{
    drawSet(set, g, set.miny(), set.maxy(), set.minx(), set.maxx(), set.count(), isLongest);
}

void GraphCanvas::drawAxes(QPainter& g, const std::vector<TickStop>& stops, double L, double B, int PW, int PH,
                           double TH, double A)
{
    const double H = g.device()->height();
    const QFontMetricsF metrics(g.font(), g.device());
    g.setPen(QColor(0xCC, 0xCC, 0xCC));
    // The grid has a loop of its own so that all its lines lie under the ticks and labels; in one
    // loop, a later stop's grid line could cross an earlier label.
    for (const TickStop& stop : stops) {
        if (!stop.grid)
            continue;
        drawLine(g, stop.x, B, stop.x, B + PH);
        drawLine(g, L, stop.y, L + PW, stop.y);
    }
    g.setPen(toQColor(m_axisColor));
    for (const TickStop& stop : stops) {
        drawLine(g, stop.x, B + PH - 2, stop.x, B + PH + 2);
        drawLine(g, L - 2, stop.y, L + 2, stop.y);
        if (!stop.label)
            continue;
        const QString xText = formatted(stop.xValue, false);
        // Centred under its tick by half the text's width, one text height and 2 pixels below the
        // plot's lower edge.
        g.drawText(QPointF(stop.x - metrics.horizontalAdvance(xText) / 2, H - B + TH + 2), xText);
        const QString yText = formatted(stop.yValue, true);
        // Ends 2 pixels left of the axis; moving the baseline down by half the ascent centres the
        // text on the tick.
        g.drawText(QPointF(L - metrics.horizontalAdvance(yText) - 2, stop.y + A / 2), yText);
    }
}

void GraphCanvas::drawSet(const DataSet& set, QPainter& g, double yMin, double yMax, double xMin, double xMax,
                          int64_t maxItems, bool isLongest)
{
    const double W = g.device()->width();
    const double H = g.device()->height();
    const QFontMetricsF metrics(g.font(), g.device());
    const double TH = metrics.height();
    const double A = metrics.ascent();
    const int64_t n = set.count();
    const int XT = m_xLabel.trimmed().isEmpty() ? 0 : static_cast<int>(TH);
    // The left margin must hold the y labels, so it is measured from the pattern's texts for both
    // ends of the range.
    const double YW = std::max(
        metrics.horizontalAdvance(QString::fromStdString(base::formatNumber(yMin, yTickLabelFormat.toStdString()))),
        metrics.horizontalAdvance(QString::fromStdString(base::formatNumber(yMax, yTickLabelFormat.toStdString()))));
    // The margins are used on both sides. With TH = 15, YW = 30 and a 400 by 300 target, B is 45
    // and L is 60, leaving a plot of 280 by 210.
    const double B = 3 * TH;
    const double L = 2 * TH + YW;
    const int PW = toPixel(W - 2 * L);
    const int PH = toPixel(H - 2 * B);
    // Keeps the divisions below from dividing by zero when maxItems is 0.
    const int64_t items = std::max<int64_t>(maxItems, 1);
    const double dY = (yMax - yMin) / double(items);
    const double dX = (xMax - xMin) / double(items);

    if (isLongest) {
        g.setPen(toQColor(m_axisColor));
        drawLine(g, L, B, L, B + PH);
        drawLine(g, L, B + PH, L + PW, B + PH);
        if (!m_xLabel.trimmed().isEmpty()) {
            g.setPen(toQColor(m_labelColor));
            g.drawText(QPointF(W / 2 - metrics.horizontalAdvance(m_xLabel) / 2, H - A), m_xLabel);
        }
        if (!m_yLabel.trimmed().isEmpty()) {
            g.save();
            g.setPen(toQColor(m_labelColor));
            // The origin moves to the title's centre before the turn, so half the width to the
            // left centres the text along the height. The turn of about 270 degrees clockwise
            // makes it read upwards; save and restore keep it from the later drawing.
            g.translate(7 + A / 2, H / 2);
            g.rotate(kYTitleRadians * 180.0 / M_PI);
            g.drawText(QPointF(-metrics.horizontalAdvance(m_yLabel) / 2, 0), m_yLabel);
            g.restore();
        }
        // Pixel steps and value steps share the divisor items, so they stay in line: x from 0 to
        // 20 with 10 items over 280 pixels gives 28 pixels and 2 units a step.
        const TickGeometry geometry{L,  H - B, (W - 2 * L) / double(items), (H - 2 * B) / double(items), xMin, yMin,
                                    dX, dY};
        drawAxes(g, tickPlan(n, items, tickMarks, geometry), L, B, PW, PH, TH, A);
    }

    const auto fMinX = static_cast<float>(xMin), fMaxX = static_cast<float>(xMax);
    const auto fMinY = static_cast<float>(yMin), fMaxY = static_cast<float>(yMax);
    const int64_t plotHeight = toPixel(H - 2 * B), plotBottom = toPixel(H - B);
    const int64_t plotWidth = toPixel(W - 2 * L), plotLeft = toPixel(L);
    // Comes before the visibility test, so a hidden set's call draws the zero lines as well.
    if (m_showZero) {
        g.setPen(QColor(0xDD, 0xDD, 0xDD));
        const int64_t y0 = mapy(0, plotHeight, fMinY, fMaxY, plotBottom);
        drawLine(g, L, double(y0), W, double(y0));
        const int64_t x0 = mapx(0, plotWidth, fMinX, fMaxX, plotLeft);
        drawLine(g, double(x0), 0, double(x0), H - 2 * A - XT);
    }

    // Left only now, because a hidden set may be the longest one and must still draw the axes.
    if (!set.Visible())
        return;
    const QColor colour = toQColor(set.getColor());
    QPoint previous;
    bool hasPrevious = false;
    for (int i = 0; i < n; ++i) {
        const double xv = set.xvalue(i), yv = set.yvalue(i);
        if (!std::isfinite(xv) || !std::isfinite(yv)) {
            hasPrevious = false;  // a gap: no line into or out of a point that has no place
            continue;
        }
        // In the layout above the plot's bottom is 255 and its height 210, so 5 in a range of 0 to
        // 10 gives 255 - 105 = 150.
        const int64_t py = mapy(static_cast<float>(yv), plotHeight, fMinY, fMaxY, plotBottom);
        const int64_t px = mapx(static_cast<float>(xv), plotWidth, fMinX, fMaxX, plotLeft);
        // Set again for each point, so the line's colour does not depend on the pen a node's paint
        // leaves behind.
        g.setPen(colour);
        if (hasPrevious)
            drawLine(g, previous.x(), previous.y(), double(px), double(py));
        previous = QPoint(toPixel(double(px)), toPixel(double(py)));
        hasPrevious = true;
        // Made even when showNodes is off, so a format handler is called twice for each finite
        // point of a visible curve.
        const QString yText = formatted(yv, true);
        const QString xText = formatted(xv, false);
        if (showNodes) {
            // Half the size of 6 is taken off both coordinates to centre the node on its point.
            // The canvas owns it from here until the next repaint() clears the list.
            auto node = std::make_unique<GraphNode>(xText, yText, px - 3, py - 3, 6, set.getColor());
            node->paint(g);
            m_nodes.push_back(std::move(node));
        }
    }
}

}  // namespace zentyr::ui::graph
