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

QAbstractAxis* makeAxis(const Axis& axis, const QFont& labelFont, Colour horizontalGrid, Colour alternate)
{
    const Axis::Scale& s = axis.scale();
    QAbstractAxis* made = nullptr;
    if (axis.mode() == Axis::Mode::LabelList || axis.mode() == Axis::Mode::Categories) {
        auto* categories = new QCategoryAxis;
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
        values->setTickType(QValueAxis::TicksDynamic);
        values->setTickAnchor(s.lower);
        const double step = s.ticks.size() >= 2 ? s.ticks[1].first - s.ticks[0].first : s.upper - s.lower;
        values->setTickInterval(step > 0 ? step : 1);
        values->setLabelFormat(QStringLiteral("%g"));
        made = values;
    }
    made->setReverse(axis.reversed());
    made->setLinePen(QPen(axis.axisColour(), axis.width()));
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

}  // namespace

void XYChart::drawWithQtCharts(QPainter& g)
{
    m_qtChart = std::make_unique<QChart>();
    QChart& chart = *m_qtChart;
    chart.setBackgroundVisible(false);
    chart.setBackgroundRoundness(0);
    chart.setMargins(QMargins());
    chart.setContentsMargins(0, 0, 0, 0);
    chart.setDropShadowEnabled(false);
    chart.setAnimationOptions(QChart::NoAnimation);
    const QColor plotBackground = resolveColour(m_plot.m_background);
    chart.setPlotAreaBackgroundVisible(plotBackground.alpha() > 0 || resolveColour(m_plot.m_edge).alpha() > 0);
    chart.setPlotAreaBackgroundBrush(plotBackground);
    const QColor plotEdge = resolveColour(m_plot.m_edge);
    chart.setPlotAreaBackgroundPen(plotEdge.alpha() > 0 ? QPen(plotEdge, 1) : QPen(Qt::NoPen));

    // The axes on the sides the chart puts them: swapped, x is vertical.
    const QFont xFont = chartFont(m_xAxis.labelStyle().style().font.value_or(m_font),
                                  m_xAxis.labelStyle().style().fontSize.value_or(8));
    const QFont yFont = chartFont(m_yAxis.labelStyle().style().font.value_or(m_font),
                                  m_yAxis.labelStyle().style().fontSize.value_or(8));
    QAbstractAxis* x = makeAxis(m_xAxis, xFont, m_plot.m_verticalGrid, -1);
    QAbstractAxis* y = makeAxis(m_yAxis, yFont, m_plot.m_horizontalGrid, m_plot.m_alternate);
    QAbstractAxis* horizontal = m_swap ? y : x;
    QAbstractAxis* vertical = m_swap ? x : y;
    chart.addAxis(horizontal, m_swap ? (m_yOnRight ? Qt::AlignTop : Qt::AlignBottom) : Qt::AlignBottom);
    chart.addAxis(vertical, m_swap ? Qt::AlignLeft : (m_yOnRight ? Qt::AlignRight : Qt::AlignLeft));

    size_t colourIndex = 0;
    for (const auto& layer : m_layers) {
        const auto xOf = [&](size_t i) { return i < layer->xData().size() ? layer->xData()[i] : double(i); };
        for (const DataSet& set : layer->dataSets()) {
            const QColor colour =
                resolveColour(set.colour, resolveColour(kDataColours[colourIndex++ % std::size(kDataColours)]));
            QXYSeries* series = nullptr;
            switch (layer->kind()) {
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
                        scatter->setMarkerSize(std::max(picture.width(), picture.height()));
                    }
                }
                series = scatter;
                break;
            }
            default: series = new QLineSeries; break;
            }
            series->setName(set.name);
            if (layer->kind() != Layer::Kind::Scatter) {
                QPen pen(colour, layer->lineWidth());
                series->setPen(pen);
                // A symbol on a line marks its points with dots of the symbol's size.
                if (set.symbol != 0) {
                    series->setPointsVisible(true);
                    series->setMarkerSize(std::max(1, set.symbolSize));
                }
            }
            // Points that are not finite are left out.
            for (size_t i = 0; i < set.values.size(); ++i) {
                const double xv = xOf(i), yv = set.values[i];
                if (std::isfinite(xv) && std::isfinite(yv))
                    series->append(m_swap ? QPointF(yv, xv) : QPointF(xv, yv));
            }
            chart.addSeries(series);
            series->attachAxis(horizontal);
            series->attachAxis(vertical);
        }
    }

    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(QRectF(0, 0, m_width, m_height));
    chart.setPlotArea(QRectF(m_plot.m_x, m_plot.m_y, m_plot.m_width, m_plot.m_height));

    if (!m_plot.m_imageFile.isEmpty()) {
        const QPixmap picture = QPixmap::fromImage(chartPicture(m_plot.m_imageFile));
        if (!picture.isNull()) {
            const int a = m_plot.m_imageAlignment;
            const QPointF anchor(m_plot.m_x + m_plot.m_width * ((a - 1) % 3) / 2.0,
                                 m_plot.m_y + m_plot.m_height * (2 - (a - 1) / 3) / 2.0);
            auto* item = new QGraphicsPixmapItem(picture, &chart);
            item->setPos(alignedRect(anchor, QSizeF(picture.size()), a).topLeft());
            item->setZValue(kUnderGridZ);
        }
    }

    QLegend* legend = chart.legend();
    if (m_legend) {
        legend->setVisible(true);
        legend->detachFromChart();
        legend->setBackgroundVisible(false);
        legend->setFont(chartFont(m_legend->font.isEmpty() ? m_font : m_legend->font, m_legend->size));
        int entries = 0;
        for (const auto& layer : m_layers)
            entries += int(layer->dataSets().size());
        const double rowHeight = m_legend->size * 2;
        const QSizeF size = m_legend->vertical ? QSizeF(m_width - m_legend->x, rowHeight * std::max(1, entries))
                                               : QSizeF(m_width - m_legend->x, rowHeight);
        legend->setGeometry(QRectF(QPointF(m_legend->x, m_legend->y), size));
        legend->setAlignment(m_legend->vertical ? Qt::AlignLeft : Qt::AlignTop);
        legend->update();
    } else {
        legend->setVisible(false);
    }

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
