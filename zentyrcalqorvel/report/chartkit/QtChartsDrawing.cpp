// Charts of lines, splines and scatter points through Qt Charts: a QChart in a scene rendered off
// screen over our frame, its plot area fixed where the caller put it.
#include "zentyrcalqorvel/report/chartkit/XYChart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSplineSeries>
#include <QValueAxis>

#include <cmath>

namespace zentyr::qorvel::chart {

namespace {

constexpr Colour kDataColours[] = {0xFF3333, 0x33FF33, 0x6666FF, 0xFFFF00, 0xFF66FF, 0x99FFFF};

// Above the plot area's background, below its shades and grid.
constexpr qreal kUnderGridZ = 0.5;

// The scale must already be computed, since the range and ticks are read from it. The axis
// returned has no owner yet; QChart::addAxis takes it over in addAxes.
QAbstractAxis* makeAxis(const Axis& axis, const QFont& labelFont, Colour horizontalGrid, Colour alternate)
{
    const Axis::Scale& s = axis.scale();
    QAbstractAxis* made = nullptr;
    if (axis.mode() == Axis::Mode::LabelList || axis.mode() == Axis::Mode::Categories) {
        auto* categories = new QCategoryAxis;
        // A category in Qt is a band known by its end value. With labels placed on that value, the
        // text stands at the tick itself and not in the middle of the band.
        categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        categories->setRange(s.lower, s.upper);
        int blank = 0;
        for (const auto& [value, label] : s.ticks) {
            // Category labels must be unique; blanks get distinct widths of nothing.
            const QString text = label.isEmpty() ? QString(++blank, QChar(0x200B)) : label;
            categories->append(text, value);
        }
        made = categories;
    } else {
        auto* values = new QValueAxis;
        values->setRange(s.lower, s.upper);
        // Dynamic ticks start at the anchor and repeat by the interval, so on a rising scale Qt
        // puts its lines where stepTicks put ours.
        values->setTickType(QValueAxis::TicksDynamic);
        values->setTickAnchor(s.lower);
        // Ticks at 0, 20 and 40 give an interval of 20. With fewer than two ticks the whole range
        // is one interval, and a range of zero falls back to 1, since the interval must be
        // positive.
        const double step = s.ticks.size() >= 2 ? s.ticks[1].first - s.ticks[0].first : s.upper - s.lower;
        values->setTickInterval(step > 0 ? step : 1);
        values->setLabelFormat(QStringLiteral("%g"));
        made = values;
    }
    made->setReverse(axis.reversed());
    made->setLinePen(QPen(axis.axisColour(), axis.width()));
    // A pen of width 0 still draws a one-pixel line in Qt, so width 0 has to hide the line
    // outright.
    made->setLineVisible(axis.width() > 0);
    made->setLabelsColor(axis.labelColour());
    made->setLabelsFont(labelFont);
    made->setLabelsVisible(!axis.labelsHidden());
    if (!axis.title().text().isEmpty()) {
        made->setTitleText(axis.title().text());
        made->setTitleBrush(axis.titleColour());
    }
    const QColor grid = resolveColour(horizontalGrid);
    made->setGridLineVisible(grid.alpha() > 0);
    made->setGridLineColor(grid);
    const QColor shade = resolveColour(alternate);
    if (shade.alpha() > 0) {
        made->setShadesVisible(true);
        made->setShadesBrush(shade);
        made->setShadesPen(Qt::NoPen);
    }
    return made;
}

QScatterSeries::MarkerShape markerShape(int symbol)
{
    switch (symbol) {
    case 2: return QScatterSeries::MarkerShapeRotatedRectangle;
    case 7: return QScatterSeries::MarkerShapeCircle;
    default: return QScatterSeries::MarkerShapeRectangle;
    }
}

// The chart's own background and margins off; the plot area's background and edge as ours.
void styleChart(QChart& chart, const PlotArea& plot)
{
    chart.setBackgroundVisible(false);
    chart.setBackgroundRoundness(0);
    chart.setMargins(QMargins());
    chart.setContentsMargins(0, 0, 0, 0);
    chart.setDropShadowEnabled(false);
    chart.setAnimationOptions(QChart::NoAnimation);
    const QColor plotBackground = resolveColour(plot.m_background);
    // Qt draws the edge with the background's pen, so the background has to be visible for an edge
    // alone, even when its fill is transparent.
    chart.setPlotAreaBackgroundVisible(plotBackground.alpha() > 0 || resolveColour(plot.m_edge).alpha() > 0);
    chart.setPlotAreaBackgroundBrush(plotBackground);
    const QColor plotEdge = resolveColour(plot.m_edge);
    chart.setPlotAreaBackgroundPen(plotEdge.alpha() > 0 ? QPen(plotEdge, 1) : QPen(Qt::NoPen));
}

struct ChartAxes {
    QAbstractAxis* horizontal;
    QAbstractAxis* vertical;
};

// The axes on the sides the chart puts them: swapped, x is vertical.
ChartAxes addAxes(QChart& chart, const XYChart& xy)
{
    const Axis& xAxis = xy.xAxisConst();
    const Axis& yAxis = xy.yAxisConst();
    const PlotArea& plot = xy.plot();
    const bool swap = xy.swapped();
    const QFont xFont = chartFont(xAxis.labelStyle().style().font.value_or(xy.defaultFont()),
                                  xAxis.labelStyle().style().fontSize.value_or(8));
    const QFont yFont = chartFont(yAxis.labelStyle().style().font.value_or(xy.defaultFont()),
                                  yAxis.labelStyle().style().fontSize.value_or(8));
    // Unswapped, the grid lines belonging to the x axis stand upright, hence the vertical grid
    // colour. The alternate shade goes to y alone.
    QAbstractAxis* x = makeAxis(xAxis, xFont, plot.m_verticalGrid, -1);
    QAbstractAxis* y = makeAxis(yAxis, yFont, plot.m_horizontalGrid, plot.m_alternate);
    QAbstractAxis* horizontal = swap ? y : x;
    QAbstractAxis* vertical = swap ? x : y;
    chart.addAxis(horizontal, swap ? (xy.yOnRight() ? Qt::AlignTop : Qt::AlignBottom) : Qt::AlignBottom);
    chart.addAxis(vertical, swap ? Qt::AlignLeft : (xy.yOnRight() ? Qt::AlignRight : Qt::AlignLeft));
    return {horizontal, vertical};
}

// One data set as a series of its layer's kind, in its colour.
QXYSeries* makeSeries(const Layer& layer, const DataSet& set, const QColor& colour)
{
    QXYSeries* series = nullptr;
    switch (layer.kind()) {
    case Layer::Kind::Spline: series = new QSplineSeries; break;
    case Layer::Kind::Scatter: {
        auto* scatter = new QScatterSeries;
        scatter->setMarkerShape(markerShape(set.symbol));
        scatter->setMarkerSize(std::max(1, set.symbolSize));
        const QColor fill = resolveColour(set.symbolFill, colour);
        scatter->setColor(fill);
        scatter->setBorderColor(resolveColour(set.symbolEdge, fill));
        if (!set.symbolFile.isEmpty()) {
            const QImage picture = chartPicture(set.symbolFile);
            if (!picture.isNull()) {
                scatter->setLightMarker(picture);
                // The marker takes the longer side of the picture, 12 for one of 12 by 9. A
                // picture that fails to load leaves the shape and size set above.
                scatter->setMarkerSize(std::max(picture.width(), picture.height()));
            }
        }
        series = scatter;
        break;
    }
    default: series = new QLineSeries; break;
    }
    series->setName(set.name);
    if (layer.kind() != Layer::Kind::Scatter) {
        QPen pen(colour, layer.lineWidth());
        series->setPen(pen);
        // A symbol on a line marks its points with dots of the symbol's size.
        if (set.symbol != 0) {
            series->setPointsVisible(true);
            series->setMarkerSize(std::max(1, set.symbolSize));
        }
    }
    return series;
}

void addSeries(QChart& chart, const XYChart& xy, const ChartAxes& axes)
{
    size_t colourIndex = 0;
    for (const auto& layer : xy.layers()) {
        // A point beyond the end of the layer's x values, or in a layer without any, stands at its
        // own index.
        const auto xOf = [&](size_t i) { return i < layer->xData().size() ? layer->xData()[i] : double(i); };
        for (const DataSet& set : layer->dataSets()) {
            // The index moves on for a set with its own colour too, and runs on across layers: if
            // the first set brings its own, the second still gets the second colour of the list.
            const QColor colour =
                resolveColour(set.colour, resolveColour(kDataColours[colourIndex++ % std::size(kDataColours)]));
            QXYSeries* series = makeSeries(*layer, set, colour);
            // Points that are not finite are left out.
            for (size_t i = 0; i < set.values.size(); ++i) {
                // In a line layer, leaving a point out joins its neighbours: 1, NaN, 3 is drawn as
                // a straight line from point 0 to point 2, with no gap.
                const double xv = xOf(i), yv = set.values[i];
                if (std::isfinite(xv) && std::isfinite(yv))
                    series->append(xy.swapped() ? QPointF(yv, xv) : QPointF(xv, yv));
            }
            // The chart takes ownership of the series here. This must come before attachAxis,
            // which works only on a series already in a chart.
            chart.addSeries(series);
            series->attachAxis(axes.horizontal);
            series->attachAxis(axes.vertical);
        }
    }
}

// The plot area's picture, above its background and below its grid.
void placePlotPicture(QChart& chart, const PlotArea& plot)
{
    if (plot.m_imageFile.isEmpty())
        return;
    const QPixmap picture = QPixmap::fromImage(chartPicture(plot.m_imageFile));
    if (picture.isNull())
        return;
    // Alignment counts as on a number pad: 7 gives column 0 and row 0 from the top, the top left
    // corner; 5 gives half the width and half the height; 3 gives the bottom right corner.
    const int a = plot.m_imageAlignment;
    const QPointF anchor(plot.m_x + plot.m_width * ((a - 1) % 3) / 2.0,
                         plot.m_y + plot.m_height * (2 - (a - 1) / 3) / 2.0);
    // As a child of the chart, the picture is deleted with it and placed in the chart's
    // coordinates, the same ones the plot area uses.
    auto* item = new QGraphicsPixmapItem(picture, &chart);
    item->setPos(alignedRect(anchor, QSizeF(picture.size()), a).topLeft());
    item->setZValue(kUnderGridZ);
}

void placeLegend(QChart& chart, const XYChart& xy)
{
    QLegend* legend = chart.legend();
    const std::optional<Legend>& wanted = xy.legend();
    if (!wanted) {
        legend->setVisible(false);
        return;
    }
    legend->setVisible(true);
    // Detached, the legend is left out of the chart's layout, which would otherwise override the
    // geometry given below.
    legend->detachFromChart();
    legend->setBackgroundVisible(false);
    legend->setFont(chartFont(wanted->font.isEmpty() ? xy.defaultFont() : wanted->font, wanted->size));
    int entries = 0;
    for (const auto& layer : xy.layers())
        entries += int(layer->dataSets().size());
    // Two font sizes a row: at size 8 with three data sets a vertical legend is 48 high and a
    // horizontal one 16. The width runs to the chart's right edge.
    const double rowHeight = wanted->size * 2;
    const QSizeF size = wanted->vertical ? QSizeF(xy.getWidth() - wanted->x, rowHeight * std::max(1, entries))
                                         : QSizeF(xy.getWidth() - wanted->x, rowHeight);
    legend->setGeometry(QRectF(QPointF(wanted->x, wanted->y), size));
    legend->setAlignment(wanted->vertical ? Qt::AlignLeft : Qt::AlignTop);
    legend->update();
}

}  // namespace

void XYChart::drawWithQtCharts(QPainter& g)
{
    m_qtChart = std::make_unique<QChart>();
    QChart& chart = *m_qtChart;
    styleChart(chart, m_plot);
    addSeries(chart, *this, addAxes(chart, *this));

    QGraphicsScene scene;
    // The scene takes ownership when the chart is added. The chart must be taken out again before
    // the scene goes out of scope, or both the scene and m_qtChart would delete it.
    scene.addItem(&chart);
    chart.setGeometry(QRectF(0, 0, m_width, m_height));
    chart.setPlotArea(QRectF(m_plot.m_x, m_plot.m_y, m_plot.m_width, m_plot.m_height));
    placePlotPicture(chart, m_plot);
    placeLegend(chart, *this);

    // The layout runs on a posted event, which an off-screen render never waits for: without it
    // the axes keep the automatic layout's plot area while the series use the fixed one.
    if (QGraphicsLayout* layout = chart.layout())
        layout->activate();
    g.save();
    scene.render(&g, QRectF(0, 0, m_width, m_height), QRectF(0, 0, m_width, m_height));
    g.restore();
    // The chart stays ours, for mapping and tests.
    scene.removeItem(&chart);
}

}  // namespace zentyr::qorvel::chart
