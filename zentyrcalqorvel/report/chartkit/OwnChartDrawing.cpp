// Our own drawing of the charts Qt Charts cannot hold: tables beside or in the chart, bars that
// carry row notes, contour layers; the same axes, grid and scatter points as the other kind.
#include "zentyrcalqorvel/report/chartkit/XYChart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zentyr::qorvel::chart {

namespace {

// The kit's default data colours, in layer order.
constexpr Colour kDataColours[] = {0xFF3333, 0x33FF33, 0x6666FF, 0xFFFF00, 0xFF66FF, 0x99FFFF};

// The index wraps round the palette: with six colours, index 6 takes 0xFF3333 again. The palette
// colour is resolved first and handed on as the fallback for the data set's own code.
QColor dataColour(Colour code, size_t index)
{
    return resolveColour(code, resolveColour(kDataColours[index % std::size(kDataColours)]));
}

// Lets the layer loops leave out a point whose value or pixel place is NaN or infinite, instead of
// handing it to the painter.
bool finitePoint(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// The colour of a contour's value at a plot pixel: bilinear on a rectangular grid of points,
// else the nearest point's.
class ContourField {
public:
    // Either one z per (x, y) pair, or a grid: z[row * x.size() + column] at (x[column], y[row]).
    ContourField(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z)
    {
        // Points with a non-finite part are dropped here, before the grid test. A 3 by 2 grid with
        // one NaN z therefore keeps 5 points, fails the test against 6, and is drawn by nearest
        // point.
        const auto add = [this](double px, double py, double pz) {
            if (std::isfinite(px) && std::isfinite(py) && std::isfinite(pz))
                m_points.push_back({px, py, pz});
        };
        // As many z as x means one z per point, and this reading wins over the grid reading. Three
        // x, two y and six z are a grid, where z[4] belongs to x[1], y[1].
        if (z.size() != x.size() && x.size() * y.size() == z.size()) {
            for (size_t r = 0; r < y.size(); ++r)
                for (size_t c = 0; c < x.size(); ++c)
                    add(x[c], y[r], z[r * x.size() + c]);
        } else {
            // Lists of unequal length are read only as far as the shortest one, so no index runs
            // past an end.
            for (size_t i = 0; i < std::min({x.size(), y.size(), z.size()}); ++i)
                add(x[i], y[i], z[i]);
        }
        for (const Point& p : m_points) {
            m_xs.push_back(p.x);
            m_ys.push_back(p.y);
        }
        // Sorts and removes exact duplicates only. Coordinates that differ by a rounding error
        // stay separate, which raises the product in the grid test and makes it fail.
        const auto unique = [](std::vector<double>& v) {
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
        };
        unique(m_xs);
        unique(m_ys);
        // The grid is recognised from the points, not from the form of the input: four separate
        // pairs on the corners of a rectangle also count as one. Two distinct values per axis are
        // the minimum, because at() interpolates between neighbours and cell() subtracts 2 from
        // the axis size.
        m_grid = m_xs.size() >= 2 && m_ys.size() >= 2 && m_xs.size() * m_ys.size() == m_points.size();
        if (m_grid) {
            // NAN marks places no point fills. The count can match although points repeat: (0,0),
            // (1,0), (0,1), (0,0) pass as a 2 by 2 grid, and the corner (1,1) then stays NAN.
            m_z.assign(m_xs.size() * m_ys.size(), NAN);
            // Stored with y running fastest, unlike the row by row input z; at() must use the same
            // order. Of two points at the same place the later one wins.
            for (const Point& p : m_points)
                m_z[index(p.x, m_xs) * m_ys.size() + index(p.y, m_ys)] = p.z;
        }
    }
    bool empty() const { return m_points.empty(); }

    // Gives NAN outside a grid's range. Without a grid there is no outside: a position however far
    // away takes the value of its nearest point, and NAN comes back only when there are no points.
    double at(double x, double y) const
    {
        if (m_grid) {
            if (x < m_xs.front() || x > m_xs.back() || y < m_ys.front() || y > m_ys.back())
                return NAN;
            const size_t i = cell(x, m_xs), j = cell(y, m_ys);
            // The weights run from 0 at the cell's lower edge to 1 at its upper edge. The divisors
            // cannot be zero, since the axis values are sorted and distinct.
            const double fx = (x - m_xs[i]) / (m_xs[i + 1] - m_xs[i]);
            const double fy = (y - m_ys[j]) / (m_ys[j + 1] - m_ys[j]);
            const auto z = [this](size_t a, size_t b) { return m_z[a * m_ys.size() + b]; };
            // Interpolates along x on both y edges of the cell, then between the two results along
            // y.
            return (z(i, j) * (1 - fx) + z(i + 1, j) * fx) * (1 - fy) +
                (z(i, j + 1) * (1 - fx) + z(i + 1, j + 1) * fx) * fy;
        }
        // Compares squared distances in axis values, not pixels, so an axis with a large range
        // weighs more. On a tie the earlier point stays. The scan covers all points for each call,
        // and drawContours calls once per pixel.
        double best = INFINITY, value = NAN;
        for (const Point& p : m_points) {
            const double d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
            if (d < best) {
                best = d;
                value = p.z;
            }
        }
        return value;
    }

private:
    struct Point {
        double x, y, z;
    };
    // Expects a value that is on the axis; for another it would give the place where that value
    // would be inserted. The constructor passes only coordinates the axes were built from.
    static size_t index(double v, const std::vector<double>& axis)
    {
        return size_t(std::lower_bound(axis.begin(), axis.end(), v) - axis.begin());
    }
    // Lower index of the cell that holds v. On {0, 10, 20}, 10 gives cell 1, and 20 is held back
    // from 2 to 1 so that i + 1 stays a valid index; its weight is then 1. The axis needs at least
    // two entries, or the subtraction would wrap.
    static size_t cell(double v, const std::vector<double>& axis)
    {
        const size_t i = size_t(std::upper_bound(axis.begin(), axis.end(), v) - axis.begin());
        return std::min(i == 0 ? 0 : i - 1, axis.size() - 2);
    }
    std::vector<Point> m_points;
    // The sorted distinct coordinates and the values on them; m_z is filled only when m_grid is
    // set.
    std::vector<double> m_xs, m_ys, m_z;
    bool m_grid = false;
};

// Draws one point's mark centred on its pixel and records it. A picture goes first, in its own
// pixel size and even when the symbol code is 0; if it cannot be loaded, the symbol code decides.
void drawSymbol(QPainter& g, const QPointF& at, const DataSet& set, const QColor& fallback, DrawnItems& drawn)
{
    if (!set.symbolFile.isEmpty()) {
        const QImage picture = chartPicture(set.symbolFile);
        if (!picture.isNull()) {
            const QRectF place(at.x() - picture.width() / 2.0, at.y() - picture.height() / 2.0, picture.width(),
                               picture.height());
            g.drawImage(place.topLeft(), picture);
            drawn.push_back({QStringLiteral("picture"), place, set.symbolFile, QColor()});
            return;
        }
    }
    if (set.symbol == 0)
        return;
    // Held to at least 1 pixel, so a size of zero or below still leaves a mark.
    const double size = std::max(1, set.symbolSize);
    const QRectF box(at.x() - size / 2, at.y() - size / 2, size, size);
    // The fill falls back to the data set's colour and the edge falls back to the fill, so a set
    // without symbol colours gets marks of one colour.
    const QColor fill = resolveColour(set.symbolFill, fallback);
    g.setPen(QPen(resolveColour(set.symbolEdge, fill), set.symbolLineWidth));
    g.setBrush(fill);
    switch (set.symbol) {
    case 2: {  // diamond
        QPainterPath path;
        path.moveTo(box.center().x(), box.top());
        path.lineTo(box.right(), box.center().y());
        path.lineTo(box.center().x(), box.bottom());
        path.lineTo(box.left(), box.center().y());
        path.closeSubpath();
        g.drawPath(path);
        break;
    }
    case 7:  // circle
        g.drawEllipse(box);
        break;
    default:  // square
        g.drawRect(box);
        break;
    }
    drawn.push_back({QStringLiteral("symbol"), box, QString(), fill});
}

}  // namespace

// Paints from back to front, so the order of the calls decides what covers what: contours lie
// under the grid, the grid under the data, and the axes and tables on top. Each step appends what
// it drew to m_drawn, which is not cleared here.
void XYChart::drawOwn(QPainter& g)
{
    // A chart that only holds tables (and texts) has no plot area and no axes.
    if (!m_plot.m_set && m_layers.empty()) {
        for (const auto& table : m_tables)
            table->draw(g, m_font, m_drawn);
        return;
    }
    // QRect's right() and bottom() are the last pixel inside: with left 50 and width 200, right()
    // is 249. Code below that needs the outer edge adds 1.
    const QRect plotRect(m_plot.m_x, m_plot.m_y, m_plot.m_width, m_plot.m_height);
    // With m_swap set the x axis runs vertically and the value axis horizontally; each helper
    // derives this the same way.
    const bool xHorizontal = !m_swap;
    drawPlotBackground(g, plotRect);
    drawContours(g, plotRect);
    drawGrid(g, plotRect);
    drawLayers(g, plotRect);

    // The plot area's edge.
    const QColor edge = resolveColour(m_plot.m_edge);
    if (edge.alpha() > 0) {
        g.setPen(QPen(edge, 1));
        g.setBrush(Qt::NoBrush);
        g.drawRect(plotRect);
    }

    drawAxis(g, plotRect, m_xAxis, xHorizontal, false);
    drawAxis(g, plotRect, m_yAxis, !xHorizontal, m_yOnRight);

    // Only colour axes that have been given a place get a scale; drawColourScale dereferences the
    // place without testing it.
    for (const auto& layer : m_layers) {
        if (const ColorAxis* axis = layer->colorAxis(); axis && axis->place())
            drawColourScale(g, *axis);
    }
    for (const auto& table : m_tables)
        table->draw(g, m_font, m_drawn);
}

// The plot area's background, its alternate bands between the value axis's ticks, its picture.
void XYChart::drawPlotBackground(QPainter& g, const QRect& plotRect)
{
    const bool xHorizontal = !m_swap;
    const Axis& valueAxis = m_yAxis;
    const QColor background = resolveColour(m_plot.m_background);
    if (background.alpha() > 0)
        g.fillRect(plotRect, background);
    const QColor alternate = resolveColour(m_plot.m_alternate);
    if (alternate.alpha() > 0) {
        const auto& ticks = valueAxis.scale().ticks;
        // Steps by two, so every second interval is filled: ticks 0, 10, 20, 30, 40 give bands 0
        // to 10 and 20 to 30. Minimum and absolute difference keep the band's size positive
        // whichever way the axis runs.
        for (size_t i = 1; i < ticks.size(); i += 2) {
            const double a = pixelOf(valueAxis, ticks[i - 1].first, !xHorizontal);
            const double b = pixelOf(valueAxis, ticks[i].first, !xHorizontal);
            const QRectF band = xHorizontal
                ? QRectF(plotRect.left(), std::min(a, b), plotRect.width(), std::abs(b - a))
                : QRectF(std::min(a, b), plotRect.top(), std::abs(b - a), plotRect.height());
            g.fillRect(band, alternate);
        }
    }
    // Recorded even when the background is transparent and nothing was filled.
    m_drawn.push_back({QStringLiteral("plotarea"), QRectF(plotRect), QString(), background});
    if (!m_plot.m_imageFile.isEmpty()) {
        const QImage picture = chartPicture(m_plot.m_imageFile);
        if (!picture.isNull()) {
            // Alignments are laid out like a number pad: 7 is top left, 5 the centre, 3 bottom
            // right. For 7, (7 - 1) % 3 = 0 gives the left edge and 2 - 6 / 3 = 0 the top; for 2
            // the factors are 1 and 2, halved to the middle of the bottom edge.
            const int a = m_plot.m_imageAlignment;
            const QPointF anchor(plotRect.left() + plotRect.width() * ((a - 1) % 3) / 2.0,
                                 plotRect.top() + plotRect.height() * (2 - (a - 1) / 3) / 2.0);
            const QRectF place = alignedRect(anchor, QSizeF(picture.size()), a);
            g.drawImage(place.topLeft(), picture);
            m_drawn.push_back({QStringLiteral("picture"), place, m_plot.m_imageFile, QColor()});
        }
    }
}

// Contours under the grid.
void XYChart::drawContours(QPainter& g, const QRect& plotRect)
{
    for (const auto& layer : m_layers) {
        if (layer->kind() != Layer::Kind::Contour || !layer->colorAxis() || layer->dataSets().empty())
            continue;
        // The y coordinates are the first data set's values; further data sets of a contour layer
        // are not read here.
        const ContourField field(layer->xData(), layer->dataSets().front().values, layer->zData());
        if (field.empty())
            continue;
        const Axis::Scale& xs = m_xAxis.scale();
        const Axis::Scale& ys = m_yAxis.scale();
        for (int py = plotRect.top(); py <= plotRect.bottom(); ++py) {
            for (int px = plotRect.left(); px <= plotRect.right(); ++px) {
                // Pixel centre back to values.
                double tx = (px + 0.5 - plotRect.left()) / plotRect.width();
                // Screen rows count downwards and values upwards, hence the subtraction. In a plot
                // 100 pixels high the top row gives 0.995 and the bottom row 0.005.
                double ty = (plotRect.top() + plotRect.height() - (py + 0.5)) / plotRect.height();
                if (m_xAxis.reversed())
                    tx = 1 - tx;
                if (m_yAxis.reversed())
                    ty = 1 - ty;
                const double x = xs.lower + tx * (xs.upper - xs.lower);
                const double y = ys.lower + ty * (ys.upper - ys.lower);
                const QColor c = layer->colorAxis()->colourAt(field.at(x, y));
                // Transparent pixels are left out, so the plot background stays visible there.
                if (c.alpha() > 0) {
                    g.setPen(c);
                    g.drawPoint(px, py);
                }
            }
        }
        m_drawn.push_back({QStringLiteral("contour"), QRectF(plotRect), QString(), QColor()});
    }
}

// Grid lines: the value axis's in the horizontal grid colour, the other axis's in the vertical.
void XYChart::drawGrid(QPainter& g, const QRect& plotRect)
{
    const bool xHorizontal = !m_swap;
    const auto gridLines = [&](const Axis& axis, bool horizontalAxis, Colour code) {
        const QColor colour = resolveColour(code);
        if (colour.alpha() == 0)
            return;
        g.setPen(QPen(colour, 1));
        // A tick without a label still gets its grid line.
        for (const auto& [value, label] : axis.scale().ticks) {
            (void)label;
            const double p = pixelOf(axis, value, horizontalAxis);
            if (!std::isfinite(p))
                continue;
            const QLineF line = horizontalAxis ? QLineF(p, plotRect.top(), p, plotRect.bottom())
                                               : QLineF(plotRect.left(), p, plotRect.right(), p);
            g.drawLine(line);
            // The recorded rectangle has no width or no height, so QRectF::isEmpty() is true for
            // it although a line was drawn.
            m_drawn.push_back({QStringLiteral("grid"), QRectF(line.p1(), line.p2()), QString(), colour});
        }
    };
    // The colour names fit the unswapped chart. With m_swap set, the value axis lies horizontally
    // and its lines, still in the horizontal grid colour, stand upright.
    gridLines(m_yAxis, !xHorizontal, m_plot.m_horizontalGrid);
    gridLines(m_xAxis, xHorizontal, m_plot.m_verticalGrid);
}

// Layers in order, inside the plot area: a value beyond a fixed scale ends at its edge.
void XYChart::drawLayers(QPainter& g, const QRect& plotRect)
{
    // The clip must end with the layers: without the restore below, axis ticks and labels outside
    // the plot area would be cut off. Data labels and bar notes are drawn under the clip too.
    g.save();
    g.setClipRect(plotRect.adjusted(0, 0, 1, 1));
    // Counts data sets across all layers, including those with a colour of their own. After a
    // layer of two sets, the next layer's first set has index 2 and the default 0x6666FF.
    size_t colourIndex = 0;
    for (const auto& layer : m_layers) {
        // Without x data, points stand at 0, 1, 2 and so on, which are also the category
        // positions.
        const auto xOf = [&](size_t i) { return i < layer->xData().size() ? layer->xData()[i] : double(i); };
        for (const DataSet& set : layer->dataSets()) {
            const QColor colour = dataColour(set.colour, colourIndex++);
            switch (layer->kind()) {
            case Layer::Kind::Bar: drawBars(g, plotRect, *layer, set, colour); break;
            case Layer::Kind::Line:
            case Layer::Kind::Spline: {
                g.setPen(QPen(colour, layer->lineWidth()));
                // Starting from NaN keeps the first point from drawing a line. A non-finite point
                // also becomes previous and so leaves a gap: 1, NaN, 3, 4 draws only the piece
                // from 3 to 4.
                QPointF previous(NAN, NAN);
                for (size_t i = 0; i < set.values.size(); ++i) {
                    const QPointF p = mapToPixel(xOf(i), set.values[i]);
                    if (finitePoint(p) && finitePoint(previous))
                        g.drawLine(previous, p);
                    previous = p;
                }
                break;
            }
            case Layer::Kind::Scatter:
                for (size_t i = 0; i < set.values.size(); ++i) {
                    const QPointF p = mapToPixel(xOf(i), set.values[i]);
                    if (!finitePoint(p))
                        continue;
                    drawSymbol(g, p, set, colour, m_drawn);
                    const QString label = layer->dataLabel(int(i), set.values[i]);
                    if (!label.isEmpty()) {
                        BoxStyle style = layer->dataLabelStyle().style();
                        // Margins are cleared on a local copy, so the box is as tight as the text
                        // and meets the point itself; the layer's style is unchanged.
                        style.marginLeft = style.marginRight = style.marginTop = style.marginBottom = 0;
                        const QSize size = boxSize(label, style, m_font);
                        const QRect place = alignedRect(p, QSizeF(size), style.alignment.value_or(2)).toRect();
                        drawBox(g, place, label, style, m_font, QStringLiteral("label"), m_drawn);
                    }
                }
                break;
            // Already painted by drawContours, under the grid.
            case Layer::Kind::Contour: break;
            }
        }
    }
    g.restore();
}

// Bars 80 % of a category's room, from 0 to the value, each with its row's note.
void XYChart::drawBars(QPainter& g, const QRect& plotRect, const Layer& layer, const DataSet& set,
                       const QColor& colour)
{
    const bool xHorizontal = !m_swap;
    const auto& categories = m_xAxis.scale();
    const auto xOf = [&](size_t i) { return i < layer.xData().size() ? layer.xData()[i] : double(i); };
    // The room is the pixel distance between positions 0 and 1 where the x axis has categories or
    // a label table. On a plain number axis it is a fixed 10 pixels, which gives bars 8 pixels
    // thick.
    const double room = categories.categories || m_xAxis.labelTable()
        ? std::abs(pixelOf(m_xAxis, 1, xHorizontal) - pixelOf(m_xAxis, 0, xHorizontal))
        : 10;
    for (size_t i = 0; i < set.values.size(); ++i) {
        const double v = set.values[i];
        const double c = pixelOf(m_xAxis, xOf(i), xHorizontal);
        const double base = pixelOf(m_yAxis, 0, !xHorizontal);
        const double end = pixelOf(m_yAxis, v, !xHorizontal);
        if (!std::isfinite(v) || !std::isfinite(c) || !std::isfinite(end))
            continue;
        // Half of the 80 %, taken to each side of the centre: a room of 50 gives 20 each way. Data
        // sets are not shifted against each other, so a later set paints over an earlier one at
        // the same x.
        const double half = room * 0.4;
        // Sorting the two ends keeps the rectangle's size positive for values below 0 and for
        // reversed axes.
        const QRectF bar = xHorizontal
            ? QRectF(QPointF(c - half, std::min(base, end)), QPointF(c + half, std::max(base, end)))
            : QRectF(QPointF(std::min(base, end), c - half), QPointF(std::max(base, end), c + half));
        // What shows of a bar beyond a fixed scale ends at the plot area's edge.
        const QRectF shown = bar.intersected(QRectF(plotRect.adjusted(0, 0, 1, 1)));
        // A colour given for the row goes before the data set's; rows beyond the end of that list
        // use the set's colour.
        const QColor fill =
            i < layer.barColours().size() ? resolveColour(layer.barColours()[i], colour) : colour;
        if (shown.width() > 0 && shown.height() > 0)
            g.fillRect(shown, fill);
        // A horizontal bar of value 0 has no width, and its intersection would be an empty
        // rectangle without a position. The bar itself is recorded then, which keeps its place.
        m_drawn.push_back({QStringLiteral("bar"), bar.width() > 0 ? shown : bar, QString(), fill});
        // The row's note beside the bar's end.
        const QString note = layer.aggregateLabel(int(i), v);
        if (!note.isEmpty()) {
            BoxStyle style = layer.aggregateLabelStyle().style();
            // This is the text's alignment inside its box, taken from the data label style; where
            // the box lies is chosen separately below.
            style.alignment = layer.dataLabelStyle().style().alignment.value_or(4);
            style.marginLeft = style.marginRight = style.marginTop = style.marginBottom = 0;
            const QSize size = boxSize(note, style, m_font);
            // The anchor is the true end of the bar, not the end of its visible part.
            const QPointF anchor = xHorizontal ? QPointF(c, end) : QPointF(end, c);
            const QRect place = alignedRect(anchor, QSizeF(size), xHorizontal ? 2 : 4).toRect();
            drawBox(g, place, note, style, m_font, QStringLiteral("label"), m_drawn);
        }
    }
}

// An axis: the line, ticks and labels on the plot area's side; a label table stands instead.
void XYChart::drawAxis(QPainter& g, const QRect& plotRect, const Axis& axis, bool horizontal, bool farSide)
{
    if (axis.labelTable()) {
        axis.labelTable()->draw(g, m_font, m_drawn);
        return;
    }
    // The 1 added on the bottom and right puts the line just outside the last plot pixel, in line
    // with the widened clip of the layers.
    const double edgeAt = horizontal ? (farSide ? plotRect.top() : plotRect.bottom() + 1)
                                     : (farSide ? plotRect.right() + 1 : plotRect.left());
    // Outwards: up for a top axis, left for a left one.
    const int direction = horizontal ? (farSide ? -1 : 1) : (farSide ? 1 : -1);
    if (axis.width() > 0) {
        g.setPen(QPen(axis.axisColour(), axis.width()));
        if (horizontal)
            g.drawLine(QLineF(plotRect.left(), edgeAt, plotRect.right() + 1, edgeAt));
        else
            g.drawLine(QLineF(edgeAt, plotRect.top(), edgeAt, plotRect.bottom() + 1));
    }
    BoxStyle style = axis.labelStyle().style();
    // The label style's own colour wins; the axis's label colour only fills in when none is set.
    style.fontColour = style.fontColour.value_or(axis.labelColourCode());
    style.marginLeft = style.marginRight = style.marginTop = style.marginBottom = 0;
    for (const auto& [value, label] : axis.scale().ticks) {
        const double p = pixelOf(axis, value, horizontal);
        if (!std::isfinite(p))
            continue;
        // The tick is drawn before the label tests, so hidden or empty labels still leave their
        // ticks.
        g.setPen(QPen(axis.tickColour(), axis.tickWidth()));
        const double tick = axis.tickLength() * direction;
        if (horizontal)
            g.drawLine(QLineF(p, edgeAt, p, edgeAt + tick));
        else
            g.drawLine(QLineF(edgeAt, p, edgeAt + tick, p));
        if (axis.labelsHidden() || label.isEmpty())
            continue;
        const QSize size = boxSize(label, style, m_font);
        // Labels start 2 pixels beyond the tick's end plus the axis's offset: tick length 5 and
        // offset 0 put them 7 pixels from the edge.
        const double gap = axis.tickLength() + 2 + axis.labelOffset();
        const QPointF anchor =
            horizontal ? QPointF(p, edgeAt + gap * direction) : QPointF(edgeAt + gap * direction, p);
        // Picks the side of the label that faces the axis, so text grows away from the plot: top
        // centre (8) below it, bottom centre (2) above, right middle (6) on the left, left middle
        // (4) on the right.
        const int alignment = horizontal ? (farSide ? 2 : 8) : (farSide ? 4 : 6);
        const QRect place = alignedRect(anchor, QSizeF(size), alignment).toRect();
        drawBox(g, place, label, style, m_font, QStringLiteral("axislabel"), m_drawn);
    }
}

void XYChart::drawColourScale(QPainter& g, const ColorAxis& axis)
{
    // The gradient bar, its tick labels on the far side and its title below them.
    constexpr int kThickness = 16;
    const ColorAxis::Place& at = *axis.place();
    const bool horizontal = at.orientation >= 2;
    const QSizeF size = horizontal ? QSizeF(at.length, kThickness) : QSizeF(kThickness, at.length);
    const QRect bar = alignedRect(QPointF(at.x, at.y), size, at.alignment).toRect();
    const Axis::Scale& s = axis.scale();
    const int steps = horizontal ? bar.width() : bar.height();
    // One line per pixel, coloured by the value at the pixel's middle. A horizontal bar rises from
    // left to right, a vertical one from bottom to top: for 0 to 100 over 200 pixels, the top row
    // stands for 99.75.
    for (int i = 0; i < steps; ++i) {
        const double t = (i + 0.5) / std::max(1, steps);
        const double value = horizontal ? s.lower + t * (s.upper - s.lower) : s.upper - t * (s.upper - s.lower);
        g.setPen(axis.colourAt(value));
        if (horizontal)
            g.drawLine(bar.left() + i, bar.top(), bar.left() + i, bar.bottom());
        else
            g.drawLine(bar.left(), bar.top() + i, bar.right(), bar.top() + i);
    }
    g.setPen(QPen(axis.axisColour(), 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(bar);
    m_drawn.push_back({QStringLiteral("colouraxis"), QRectF(bar), QString(), QColor()});
    BoxStyle style = axis.labelStyle().style();
    style.fontColour = style.fontColour.value_or(axis.labelColourCode());
    style.marginLeft = style.marginRight = style.marginTop = style.marginBottom = 0;
    // Depth of the largest label, measured away from the bar, so that the title can be placed
    // clear of all labels. It stays 0 when none is drawn.
    int labelDepth = 0;
    const double span = s.upper - s.lower;
    for (const auto& [value, label] : s.ticks) {
        // A scale without extent gets no labels, as the position below divides by the span.
        if (label.isEmpty() || axis.labelsHidden() || span == 0)
            continue;
        const double t = (value - s.lower) / span;
        const QSize labelSize = boxSize(label, style, m_font);
        const QPointF anchor = horizontal ? QPointF(bar.left() + t * bar.width(), bar.bottom() + 3)
                                          : QPointF(bar.right() + 3, bar.bottom() - t * bar.height());
        const QRect place = alignedRect(anchor, QSizeF(labelSize), horizontal ? 8 : 4).toRect();
        drawBox(g, place, label, style, m_font, QStringLiteral("axislabel"), m_drawn);
        labelDepth = std::max(labelDepth, horizontal ? labelSize.height() : labelSize.width());
    }
    if (!axis.title().text().isEmpty()) {
        BoxStyle titleStyle = axis.title().style();
        titleStyle.marginLeft = titleStyle.marginRight = titleStyle.marginTop = titleStyle.marginBottom = 0;
        const QSize titleSize = boxSize(axis.title().text(), titleStyle, m_font);
        // Labels begin 3 pixels from the bar and the title 5 plus their depth, which leaves 2
        // between them: with labels 24 wide beside a vertical bar, the title starts at 29. There
        // it stands to the right of the labels, at the bar's middle height.
        const QPointF anchor = horizontal ? QPointF(bar.center().x(), bar.bottom() + 5 + labelDepth)
                                          : QPointF(bar.right() + 5 + labelDepth, bar.center().y());
        const QRect place = alignedRect(anchor, QSizeF(titleSize), horizontal ? 8 : 4).toRect();
        drawBox(g, place, axis.title().text(), titleStyle, m_font, QStringLiteral("text"), m_drawn);
    }
}

}  // namespace zentyr::qorvel::chart
