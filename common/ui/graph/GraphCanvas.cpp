/*
 * Keeps the graph as an image and copies it to the screen, redrawing it only when it is marked
 * stale or the control's size has changed. repaint() first goes over the sets for common ranges
 * and the longest set, then has drawSet draw the curves in those ranges, and ends with the name
 * box and frame on top. forceUpdate(), which removeSet and the colour and option setters use,
 * marks the image stale and asks for a paint event. addSet only marks it, and ShowHideCurve, reset
 * and the title setters do neither, so a caller follows them with forceUpdate() to show the
 * change.
 */
#include "common/ui/graph/GraphCanvas.h"

#include "common/ui/graph/GraphPainting.h"
#include "common/ui/graph/TickPlan.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace zentyr::ui::graph {
namespace {

struct Range {
    float min = 0, max = 0;
};

// A column's extremes over its finite values: NaN and infinite points stay out of the ranges.
std::optional<Range> finiteRange(const std::vector<double>& column)
{
    // Stays empty until the first finite value sets both ends, so a column without one gives
    // nullopt; 4, NaN, 2 gives 2 to 4.
    std::optional<Range> range;
    for (const double v : column) {
        if (!std::isfinite(v))
            continue;
        const float f = static_cast<float>(v);
        if (!range)
            range = Range{f, f};
        range->min = std::min(range->min, f);
        range->max = std::max(range->max, f);
    }
    return range;
}

// The doubling rule, and a range still empty after it (both bounds 0) taken as width 1.
void widenEmpty(float& min, float& max)
{
    // Values all at 5 get the range 5 to 10. Doubling 0 still gives 0, so the second test makes
    // that range 0 to 1.
    if (min == max)
        max = 2 * min;
    if (min == max)
        max = min + 1;
}

// Scales the distance from min to pixels and adds it to offset, or subtracts it for y, as pixel
// rows grow downwards. Value 5 in 0 to 10 over 200 pixels is 100: x with offset 40 lands at 140, y
// with offset 240 also at 140.
int64_t mapped(float value, int64_t size, float min, float max, int64_t offset, int sign)
{
    float d = max - min;
    // The short drawSet passes a set's own extremes without widenEmpty, so a flat curve comes here
    // with d = 0; 1 avoids the division by zero.
    if (d == 0 || !std::isfinite(d))
        d = 1;
    const float scale = static_cast<float>(double(size) / double(d));
    const float p = (value - min) * scale;
    return toPixel(double(offset) + sign * double(p));
}

}  // namespace

GraphCanvas::GraphCanvas(QWidget* parent) : QWidget(parent)
{
    // Tells Qt not to clear the background before a paint; paintEvent must therefore cover the
    // control, which copying the buffer does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // At least one pixel each way, because an image of zero size is null and cannot be painted on.
    m_buffer = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32);
}

GraphCanvas::~GraphCanvas() = default;

void GraphCanvas::addSet(const DataSetPtr& set)
{
    if (!set)
        return;
    m_data.push_back(set);
    m_shouldRepaint = true;
}

void GraphCanvas::removeSet(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_data.size())
        throw std::out_of_range("GraphCanvas: set index out of range");
    m_data.erase(m_data.begin() + index);
    forceUpdate();
}

void GraphCanvas::ShowHideCurve(bool show)
{
    if (m_data.empty())
        throw std::out_of_range("GraphCanvas: no sets");
    m_data.back()->ShowHide(show);
}

void GraphCanvas::ShowHideCurve(int index, bool show)
{
    if (index < 0 || static_cast<size_t>(index) >= m_data.size())
        throw std::out_of_range("GraphCanvas: set index out of range");
    m_data[static_cast<size_t>(index)]->ShowHide(show);
}

void GraphCanvas::reset()
{
    m_data.clear();
    setXLabel(QString());
    setYLabel(QString());
    setGraphName(QString());
}

void GraphCanvas::forceUpdate()
{
    m_shouldRepaint = true;
    update();
}

void GraphCanvas::setAxisColor(Color c) { storeAndRepaint(m_axisColor, c); }
void GraphCanvas::setLabelColor(Color c) { storeAndRepaint(m_labelColor, c); }
void GraphCanvas::setShowCaptions(bool b) { storeAndRepaint(m_showCaptions, b); }
void GraphCanvas::setShowZero(bool b) { storeAndRepaint(m_showZero, b); }

int64_t GraphCanvas::mapx(float value, int64_t size, float min, float max, int64_t offset)
{
    return mapped(value, size, min, max, offset, +1);
}

int64_t GraphCanvas::mapy(float value, int64_t size, float min, float max, int64_t offset)
{
    return mapped(value, size, min, max, offset, -1);
}

void GraphCanvas::paintEvent(QPaintEvent*)
{
    // An empty control keeps its old image for the same reason. A new image starts with undefined
    // pixels, so a change of size has to force a redraw.
    if (m_buffer.size() != size() && !size().isEmpty()) {
        m_buffer = QImage(size(), QImage::Format_ARGB32);
        m_shouldRepaint = true;
    }
    if (m_shouldRepaint) {
        repaint(m_buffer);
        m_shouldRepaint = false;
    }
    QPainter screen(this);
    screen.drawImage(0, 0, m_buffer);
}

void GraphCanvas::repaint(QImage& target)
{
    QPainter g(&target);
    g.setFont(graphFont(false));
    // drawSet appends nodes as it draws; without this, those of earlier redraws would pile up.
    m_nodes.clear();
    const double W = target.width();
    const double H = target.height();
    // Source mode overwrites whatever the target held, alpha included; normal blending returns for
    // the drawing after it.
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.fillRect(target.rect(), Qt::white);
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QFontMetricsF metrics(g.font(), &target);
    const double A = metrics.ascent();

    if (!m_data.empty()) {
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        size_t longest = 0;
        // Two points or more, and a finite value in each column. Visible() is not asked, so hiding
        // a curve leaves the scale as it was.
        const auto drawable = [](const DataSet& set) {
            return set.count() > 1 && finiteRange(set.xvalues()) && finiteRange(set.yvalues());
        };
        // Seeds the ranges and the item count from the leading run of drawable sets, the last of
        // them winning; the next loop widens them over all the drawable sets. With counts 10, 30,
        // 20 the seed is 20 at index 2, then 30 moves longest to index 1.
        for (size_t i = 0; i < m_data.size() && drawable(*m_data[i]); ++i) {
            const Range xr = *finiteRange(m_data[i]->xvalues());
            const Range yr = *finiteRange(m_data[i]->yvalues());
            maxY = yr.max, minY = yr.min, maxX = xr.max, minX = xr.min;
            m_maxItems = m_data[i]->count();
            longest = i;
        }
        float nameWidth = static_cast<float>(metrics.horizontalAdvance(m_data[0]->name()));
        for (size_t k = 0; k < m_data.size(); ++k) {
            const DataSet& set = *m_data[k];
            if (drawable(set)) {
                const Range xr = *finiteRange(set.xvalues());
                const Range yr = *finiteRange(set.yvalues());
                if (yr.max > maxY)
                    maxY = yr.max;
                if (yr.min < minY)
                    minY = yr.min;
                if (xr.max > maxX)
                    maxX = xr.max;
                if (xr.min < minX)
                    minX = xr.min;
                if (m_maxItems < set.count()) {
                    m_maxItems = set.count();
                    longest = k;
                }
            }
            nameWidth = std::max(nameWidth, static_cast<float>(metrics.horizontalAdvance(set.name())));
        }
        // Done after the merge, so that only a common range that is still empty is widened.
        widenEmpty(minX, maxX);
        widenEmpty(minY, maxY);

        const int titleSpace = m_xLabel.trimmed().isEmpty() ? 0 : static_cast<int>(A + 4);
        const double X0 = W - nameWidth - 20;
        for (size_t i = 0; i < m_data.size(); ++i) {
            const DataSet& set = *m_data[i];
            // The same ranges and item count go to every call, which puts the curves on one scale.
            if (drawable(set))
                drawSet(set, g, minY, maxY, minX, maxX, m_maxItems, i == longest);
            if (m_showCaptions) {
                // Captions stack upwards from the first set. With A = 10, H = 300 and no x title,
                // Yi is 265 for set 0 and 255 for set 1, with text baselines 5 lower at 270 and
                // 260.
                const double Yi = H - 2 * A - 15 - A * double(i) - titleSpace;
                fillOval(g, toPixel(X0 + 3), toPixel(Yi - 3), 6, 6, toQColor(set.getColor()));
                outlineOval(g, toPixel(X0 + 3), toPixel(Yi - 3), 6, 6, Qt::black);
                g.drawText(QPointF(X0 + 12, Yi - 5 + A), set.name());
            }
        }
        if (m_showCaptions) {
            const double n = double(m_data.size());
            g.setPen(Qt::black);
            // For two sets in that example the box runs from 245 to 275, around both baselines.
            // Its height follows the number of sets, as hidden ones are captioned too.
            outlineRect(g, X0, H - 2 * A - 15 - A * n - titleSpace, nameWidth + 15, A * n + 10);
        }
    }

    if (!m_graphName.isEmpty()) {
        g.setFont(graphFont(true));
        const QFontMetricsF bold(g.font(), &target);
        const float w = static_cast<float>(bold.horizontalAdvance(m_graphName));
        const double boldAscent = bold.ascent();
        // Five pixels of margin on each side: with W = 400 and a name 100 wide, the box spans 145
        // to 255 and the text starts at 150. The grey rectangle, two pixels further right and
        // down, is painted first and shows as a shadow.
        const double left = W / 2 - w / 2 - 5;
        fillRect(g, left + 2, 5, w + 10, boldAscent + 7, QColor(0x88, 0x88, 0x88));
        fillRect(g, left, 3, w + 10, boldAscent + 7, Qt::white);
        g.setPen(Qt::black);
        outlineRect(g, left, 3, w + 10, boldAscent + 7);
        g.drawText(QPointF(W / 2 - w / 2, boldAscent + 5), m_graphName);
        g.setFont(graphFont(false));
    }

    // Painted last, so curves and captions that reach the edge do not cover the frame.
    const QColor frame(0x88, 0x88, 0x88);
    const int w = target.width(), h = target.height();
    g.fillRect(0, 0, w, 2, frame);
    g.fillRect(0, h - 2, w, 2, frame);
    g.fillRect(0, 0, 2, h, frame);
    g.fillRect(w - 2, 0, 2, h, frame);
}

}  // namespace zentyr::ui::graph
