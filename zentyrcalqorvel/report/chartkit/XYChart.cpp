/*
 * Holds the model of a chart and turns it into a picture. Callers add layers, texts, tables and
 * axis settings to an XYChart; makeChartPicture then runs layout, which gathers the layers'
 * values, has the axes compute their scales and lays out tables and texts before anything is
 * painted. The frame is painted first, then texts with a negative z order, then the data through
 * Qt Charts or the chart's own drawing, then the other texts. The scales are the shared state:
 * mapToPixel and ColorAxis::colourAt read them, so both follow the data only after layout.
 */
#include "zentyrcalqorvel/report/chartkit/XYChart.h"

#include <QChart>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zentyr::qorvel::chart {

namespace {

// 1, 2 or 5 times a power of ten, at least span / 8.
double niceStep(double span)
{
    // Written as a negated test so that NaN, which fails every comparison, also ends up here.
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double raw = span / 8;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // A span of 100 gives raw 12.5 and power 10; 10 is too small, so the step is 20. The last
    // factor serves raw values above five powers: a span of 48 gives raw 6 and a step of 10.
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw)
            return m * power;
    }
    // A guard for rounding in log10 and pow, which could leave power slightly too small for the
    // loop to succeed.
    return 10 * power;
}

QString numberLabel(double value)
{
    // Turns rounding residue around zero, and minus zero, into a plain 0. Twelve digits below hide
    // the same noise elsewhere: 0.30000000000000004 becomes 0.3.
    if (std::abs(value) < 1e-12)
        value = 0;
    return QString::number(value, 'g', 12);
}

std::vector<std::pair<double, QString>> stepTicks(double lower, double upper, double step)
{
    std::vector<std::pair<double, QString>> ticks;
    step = std::abs(step);  // a falling scale steps downwards: the same ticks
    // A zero or NaN step, or a bound that is not finite, yields no ticks; the loop below could not
    // advance sensibly with them.
    if (!(step > 0) || !std::isfinite(lower) || !std::isfinite(upper))
        return ticks;
    const double lo = std::min(lower, upper), hi = std::max(lower, upper);
    // Each tick is computed from its index, so rounding errors do not add up along the scale. The
    // limit stops a tiny step over a wide range at 1001 ticks.
    for (int i = 0; i <= 1000; ++i) {
        const double v = lo + step * i;
        // The tolerance keeps the last tick when rounding lifts it just over the end: three steps
        // of 0.1 come to slightly more than 0.3 and still count.
        if (v > hi + step * 1e-9)
            break;
        ticks.emplace_back(v, numberLabel(v));
    }
    return ticks;
}

// A label or title style: face, size and colour (the report's texts are all upright).
TextBox& styled(TextBox& box, const QString& font, double size, Colour colour)
{
    box.setFontStyle(font);
    box.setFontSize(size);
    box.setFontColor(colour);
    return box;
}

}  // namespace

void Axis::setRange(Mode mode, double lower, double upper, double step)
{
    m_mode = mode;
    m_lower = lower;
    m_upper = upper;
    m_step = step;
}

// A step of 0 leaves the choice to niceStep in computeScale; the same holds for setDateScale with
// steps.
void Axis::setLinearScale(double lower, double upper, double step) { setRange(Mode::Linear, lower, upper, step); }

void Axis::setDateScale(double lower, double upper, double majorStep, double minorStep)
{
    (void)minorStep;  // minor ticks carry no label and no grid line in the report
    setRange(Mode::Steps, lower, upper, majorStep);
}

// The labels are spread evenly from lower to upper by computeScale, so no step is needed.
void Axis::setDateScale(double lower, double upper, const QStringList& labels)
{
    setRange(Mode::LabelList, lower, upper, 0);
    m_dateLabels = labels;
}

void Axis::setLabels(const QStringList& labels)
{
    m_labels = labels;
    // Labels turn an automatic axis into one of categories, but an explicit range keeps its mode.
    // Calling setAutoScale afterwards goes back to Auto, so the order of the two calls matters.
    if (m_mode == Mode::Auto)
        m_mode = Mode::Categories;
    if (m_labelTable) {
        for (int k = 0; k < labels.size(); ++k)
            m_labelTable->setText(0, m_labelTable->firstLabelRow() + k, labels[k]);
    }
}

void Axis::setAutoScale(double topExtension, double bottomExtension, double zeroAffinity)
{
    m_mode = Mode::Auto;
    m_topExtension = topExtension;
    m_bottomExtension = bottomExtension;
    m_zeroAffinity = zeroAffinity;
}

void Axis::setColors(Colour axis, Colour labels, Colour title, Colour ticks)
{
    m_axisColour = axis;
    m_labelColour = labels;
    m_titleColour = title;
    m_tickColour = ticks;
}

TextBox& Axis::setTitle(const QString& text, const QString& font, double size, Colour colour)
{
    m_title.setText(text);
    return styled(m_title, font, size, colour);
}

TextBox& Axis::setLabelStyle(const QString& font, double size, Colour colour, double angle)
{
    (void)angle;
    return styled(m_labelStyle, font, size, colour);
}

Table& Axis::makeLabelTable()
{
    // Built once, from the labels known at that moment, one row each; later calls return the same
    // table. Labels set afterwards reach it through setLabels, which skips the rows above
    // firstLabelRow.
    if (!m_labelTable) {
        m_labelTable = std::make_unique<Table>(1, int(m_labels.size()));
        for (int k = 0; k < m_labels.size(); ++k)
            m_labelTable->setText(0, k, m_labels[k]);
    }
    return *m_labelTable;
}

QColor Axis::axisColour() const { return resolveColour(m_axisColour, Qt::black); }
QColor Axis::labelColour() const { return resolveColour(m_labelColour, Qt::black); }
// An unset title colour follows the labels and an unset tick colour follows the axis line, with
// black at the end of both chains.
QColor Axis::titleColour() const { return resolveColour(m_titleColour, labelColour()); }
QColor Axis::tickColour() const { return resolveColour(m_tickColour, axisColour()); }

// Builds the scale in a local and replaces the old one at the end, so ticks from an earlier run do
// not linger. The values count only in Auto mode and categoryCount only in Categories mode.
void Axis::computeScale(const std::vector<double>& values, int categoryCount)
{
    Scale s;
    switch (m_mode) {
    case Mode::Categories: {
        const int n = std::max<int>(categoryCount, int(m_labels.size()));
        s.categories = true;
        // Each category is one unit wide and centred on its index: three of them span -0.5 to 2.5
        // with ticks at 0, 1 and 2. Having none still leaves a range of one unit.
        s.lower = -0.5;
        s.upper = std::max(n, 1) - 0.5;
        for (int k = 0; k < n; ++k)
            s.ticks.emplace_back(k, k < m_labels.size() ? m_labels[k] : QString());
        break;
    }
    case Mode::LabelList: {
        s.lower = m_lower;
        s.upper = m_upper;
        const int n = int(m_dateLabels.size());
        for (int i = 0; i < n; ++i) {
            // Three labels over 0 to 10 stand at 0, 5 and 10. A single label goes to the lower
            // end, as n - 1 would divide by zero.
            const double v = n == 1 ? m_lower : m_lower + (m_upper - m_lower) * i / (n - 1);
            s.ticks.emplace_back(v, m_dateLabels[i]);
        }
        break;
    }
    case Mode::Linear:
    case Mode::Steps:
        s.lower = m_lower;
        s.upper = m_upper;
        s.ticks = stepTicks(m_lower, m_upper, m_step != 0 ? m_step : niceStep(std::abs(m_upper - m_lower)));
        break;
    case Mode::Auto: {
        double lo = INFINITY, hi = -INFINITY;
        for (const double v : values) {
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        // No finite value was seen, so the axis shows 0 to 1 instead of infinite bounds.
        if (!std::isfinite(lo)) {
            lo = 0;
            hi = 1;
        }
        // Zero affinity: a range close enough to 0 starts (or ends) there.
        if (lo > 0 && lo <= m_zeroAffinity * hi)
            lo = 0;
        // With an affinity of 0.8, data from -100 to -50 ends at 0, because -50 is at least -80;
        // data from -100 to -90 keeps its end. The test above does the same for positive data.
        if (hi < 0 && hi >= m_zeroAffinity * lo)
            hi = 0;
        double span = hi - lo;
        // Equal values have no span of their own, so the extensions are taken from the value's
        // size, at least 1: a lone 5 with extensions of 0.1 gives 4.5 to 5.5.
        if (span <= 0)
            span = std::max(std::abs(hi), 1.0);
        // An end standing at 0 is not extended, so data resting on zero gets no empty strip beyond
        // it. When both ends are 0 the upper one is still extended, to open a range.
        if (lo != 0)
            lo -= span * m_bottomExtension;
        if (hi != 0 || lo == 0)
            hi += span * m_topExtension;
        if (hi <= lo)
            hi = lo + 1;
        const double step = niceStep(hi - lo);
        // Rounding outwards to whole steps makes both ends fall on ticks: 0 to 105 takes a step of
        // 20 and becomes 0 to 120.
        s.lower = std::floor(lo / step) * step;
        s.upper = std::ceil(hi / step) * step;
        s.ticks = stepTicks(s.lower, s.upper, step);
        break;
    }
    }
    m_scale = std::move(s);
}

void ColorAxis::setColorGradient(bool continuous, const std::vector<Colour>& colours, Colour underflow, Colour overflow)
{
    m_continuous = continuous;
    // An empty list keeps the colours already set, while the other settings are still replaced.
    if (!colours.empty())
        m_colours = colours;
    m_underflow = underflow;
    m_overflow = overflow;
}

QColor ColorAxis::colourAt(double value) const
{
    if (!std::isfinite(value))
        return QColor(Qt::transparent);
    const Scale& s = scale();
    const double lo = std::min(s.lower, s.upper), hi = std::max(s.lower, s.upper);
    // A value of -1 means no separate colour for this side; the value is then clamped and takes
    // the colour at that end of the gradient.
    if (value < lo && m_underflow != -1)
        return resolveColour(m_underflow);
    if (value > hi && m_overflow != -1)
        return resolveColour(m_overflow);
    double t = hi > lo ? (value - lo) / (hi - lo) : 0;
    t = std::clamp(t, 0.0, 1.0);
    // Cuts the gradient into equal bands, the first and last taking the end colours. With 5
    // levels, 0.3 falls in band 1 and becomes 0.25; the cap keeps 1.0 in band 4 instead of a sixth
    // one.
    if (m_levels > 1 && !m_continuous)
        t = std::min(std::floor(t * m_levels), double(m_levels - 1)) / (m_levels - 1);
    // One colour leaves no pair to mix, and size() - 2 below would wrap round.
    if (m_colours.size() == 1)
        return resolveColour(m_colours.front());
    const double at = t * double(m_colours.size() - 1);
    // With three colours, t of 0.75 gives at 1.5: halfway between the second and the third. The
    // cap makes t of 1 use the last pair with f of 1, so i + 1 stays inside the list.
    const auto i = size_t(std::min(std::floor(at), double(m_colours.size() - 2)));
    const double f = at - double(i);
    const QColor a = resolveColour(m_colours[i]), b = resolveColour(m_colours[i + 1]);
    const auto mix = [f](int p, int q) { return int(std::lround(p + (q - p) * f)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

void ColorAxis::setPlace(int x, int y, int alignment, int length, int orientation)
{
    m_place = Place{x, y, alignment, length, orientation};
}

void DataSet::setDataSymbol(int shape, int size, Colour fill, Colour edge, int lineWidth)
{
    // Drops a picture set earlier, which would otherwise still take the place of the shape when
    // drawn.
    symbolFile.clear();
    symbol = shape;
    symbolSize = size;
    symbolFill = fill;
    symbolEdge = edge;
    symbolLineWidth = lineWidth;
}

DataSet& Layer::addDataSet(const std::vector<double>& values, Colour colour, const QString& name)
{
    DataSet& set = m_dataSets.emplace_back();
    set.values = values;
    set.colour = colour;
    set.name = name;
    return set;
}

DataSet* Layer::getDataSet(int index)
{
    return index >= 0 && index < int(m_dataSets.size()) ? &m_dataSets[size_t(index)] : nullptr;
}

TextBox& Layer::setDataLabelStyle(const QString& font, double size, Colour colour, double angle)
{
    (void)angle;
    return styled(m_dataLabelStyle, font, size, colour);
}

TextBox& Layer::setAggregateLabelStyle(const QString& font, double size, Colour colour, double angle)
{
    (void)angle;
    return styled(m_aggregateLabelStyle, font, size, colour);
}

ColorAxis& Layer::ensureColorAxis()
{
    // Created on first demand and then kept, so setColorAxis moves an existing axis without losing
    // its gradient.
    if (!m_colorAxis)
        m_colorAxis = std::make_unique<ColorAxis>();
    return *m_colorAxis;
}

ColorAxis& Layer::setColorAxis(int x, int y, int alignment, int length, int orientation)
{
    ColorAxis& axis = ensureColorAxis();
    axis.setPlace(x, y, alignment, length, orientation);
    return axis;
}

QString Layer::fillLabel(const QString& format, int index, double value) const
{
    QString text = format;
    // With "{field0}: {value}", a first field holding North at this index and a value of 12.5, the
    // result is "North: 12.5". A field too short for the index gives an empty text.
    for (size_t f = 0; f < m_extraFields.size(); ++f) {
        const QStringList& field = m_extraFields[f];
        text.replace(QStringLiteral("{field%1}").arg(f), index < field.size() ? field[index] : QString());
    }
    // Replaced last, so a {value} inside a field's text is filled in as well. A value that is not
    // finite leaves a blank.
    text.replace(QStringLiteral("{value}"), std::isfinite(value) ? numberLabel(value) : QString());
    return text;
}

QString Layer::aggregateLabel(int index, double value) const
{
    return m_aggregateLabelFormat.isEmpty() ? QString() : fillLabel(m_aggregateLabelFormat, index, value);
}

QString Layer::dataLabel(int index, double value) const
{
    return m_dataLabelFormat.isEmpty() ? QString() : fillLabel(m_dataLabelFormat, index, value);
}

// Sets the picture alone; the overload below sets the colours alone, so the two can be combined in
// either order.
void PlotArea::setBackground(const QString& imageFile, int alignment)
{
    m_imageFile = imageFile;
    m_imageAlignment = alignment;
}

void PlotArea::setBackground(Colour colour, Colour alternate, Colour edge)
{
    m_background = colour;
    m_alternate = alternate;
    m_edge = edge;
}

void PlotArea::setGridColor(Colour horizontal, Colour vertical, Colour minorHorizontal, Colour minorVertical)
{
    (void)minorHorizontal, (void)minorVertical;
    m_horizontalGrid = horizontal;
    m_verticalGrid = vertical;
}

XYChart::XYChart(int width, int height, Colour background, Colour edge, int raised)
    : m_width(width), m_height(height), m_background(background), m_edge(edge), m_raised(raised)
{
    // Default margins of 30 left and right, 20 above and 30 below: a chart of 400 by 300 gets a
    // plot area of 340 by 250. setPlotArea replaces it.
    m_plot.m_x = 30;
    m_plot.m_y = 20;
    m_plot.m_width = std::max(1, width - 60);
    m_plot.m_height = std::max(1, height - 50);
}

XYChart::~XYChart() = default;

void XYChart::setDropShadow(Colour colour, int x, int y, int blur)
{
    m_shadow = colour;
    m_shadowX = x;
    m_shadowY = y == kSameAsHorizontal ? x : y;
    // Kept at 0 or more because drawFrame divides by the blur plus one.
    m_shadowBlur = std::max(0, blur);
}

void XYChart::setFontTable(int index, const QString& font)
{
    if (index == 0)
        m_font = font;
}

PlotArea& XYChart::setPlotArea(int x, int y, int width, int height, Colour background, Colour alternate, Colour edge,
                               Colour horizontalGrid, Colour verticalGrid)
{
    m_plot.m_x = x;
    m_plot.m_y = y;
    m_plot.m_width = width;
    m_plot.m_height = height;
    m_plot.setBackground(background, alternate, edge);
    m_plot.setGridColor(horizontalGrid, verticalGrid);
    m_plot.m_set = true;
    return m_plot;
}

Layer& XYChart::addLineLayer(const std::vector<double>& values, Colour colour, const QString& name, int depth)
{
    (void)depth;  // flat
    // Layers are held by pointer, so the reference returned here stays valid when more layers are
    // added.
    auto& layer = *m_layers.emplace_back(std::make_unique<Layer>(Layer::Kind::Line));
    layer.addDataSet(values, colour, name);
    return layer;
}

Layer& XYChart::addSplineLayer(const std::vector<double>& values, Colour colour, const QString& name)
{
    auto& layer = *m_layers.emplace_back(std::make_unique<Layer>(Layer::Kind::Spline));
    layer.addDataSet(values, colour, name);
    return layer;
}

Layer& XYChart::addScatterLayer(const std::vector<double>& x, const std::vector<double>& y, const QString& name,
                                int symbol, int size, Colour fill, Colour edge)
{
    auto& layer = *m_layers.emplace_back(std::make_unique<Layer>(Layer::Kind::Scatter));
    layer.setXData(x);
    layer.addDataSet(y, fill, name).setDataSymbol(symbol, size, fill, edge);
    return layer;
}

Layer& XYChart::addBarLayer(const std::vector<double>& values, const std::vector<Colour>& colours, int depth)
{
    (void)depth;
    auto& layer = *m_layers.emplace_back(std::make_unique<Layer>(Layer::Kind::Bar));
    layer.addDataSet(values);
    layer.barColours() = colours;
    return layer;
}

Layer& XYChart::addBarLayer(int combine, int depth)
{
    (void)combine, (void)depth;  // one data set per bar layer in the report
    return *m_layers.emplace_back(std::make_unique<Layer>(Layer::Kind::Bar));
}

Layer& XYChart::addContourLayer(const std::vector<double>& x, const std::vector<double>& y,
                                const std::vector<double>& z)
{
    auto& layer = *m_layers.emplace_back(std::make_unique<Layer>(Layer::Kind::Contour));
    layer.setXData(x);
    layer.addDataSet(y);
    layer.zData() = z;
    // Gives layout a colour axis to scale from the z values, even if the caller never places one.
    layer.ensureColorAxis();
    return layer;
}

TextBox& XYChart::addText(int x, int y, const QString& text, const QString& font, double size, Colour colour,
                          int alignment, double angle, bool vertical)
{
    (void)angle, (void)vertical;  // the report's free texts are upright
    TextBox& box = styled(m_texts.emplace_back(), font, size, colour);
    box.setText(text);
    box.setAlignment(alignment);
    box.setMargin(0);
    box.setPos(x, y);
    // Lays the box out at once, before the caller gets it; layout runs this again and so picks up
    // changes made through the reference.
    box.layout(m_font);
    return box;
}

Table& XYChart::addTable(int x, int y, int alignment, int columns, int rows)
{
    auto& table = *m_tables.emplace_back(std::make_unique<Table>(columns, rows));
    table.setPos(x, y, alignment);
    return table;
}

Legend& XYChart::addLegend(int x, int y, bool vertical, const QString& font, double size)
{
    m_legend = Legend{x, y, vertical, font, size};
    return *m_legend;
}

void XYChart::setSize(int width, int height)
{
    // The plot area stays as it was, so a caller who changes the size has to set it anew if it
    // should follow.
    m_width = std::max(1, width);
    m_height = std::max(1, height);
}

int XYChart::categoryCount() const
{
    int n = 0;
    for (const auto& layer : m_layers) {
        // Scatter and contour sets are lists of points, not one value per category, so their
        // length must not add categories.
        if (layer->kind() == Layer::Kind::Scatter || layer->kind() == Layer::Kind::Contour)
            continue;
        for (const DataSet& set : layer->dataSets())
            n = std::max(n, int(set.values.size()));
    }
    return n;
}

void XYChart::placeLabelTable()
{
    Table* table = m_xAxis.labelTable();
    if (!table)
        return;
    // Widths and row heights are needed to work out the position, so the table is laid out before
    // it is placed and once more afterwards.
    table->layout(m_font);
    // Beside the plot area, its first label row level with the plot area's top.
    int above = 0;
    // With two header rows of 15 the table starts 30 above the plot area, which brings its first
    // label row level with the top.
    for (int r = 0; r < table->firstLabelRow(); ++r)
        above += table->getRowHeight(r);
    if (m_swap)
        table->setPos(m_plot.m_x - table->getWidth(), m_plot.m_y - above, 7);
    else
        table->setPos(m_plot.m_x, m_plot.m_y + m_plot.m_height, 7);
    table->layout(m_font);
}

void XYChart::layout()
{
    std::vector<double> xs, ys;
    for (const auto& layer : m_layers) {
        // Bars grow from zero, so zero has to be part of the y range even when the values are far
        // from it.
        if (layer->kind() == Layer::Kind::Bar)
            ys.push_back(0);
        const auto& sets = layer->dataSets();
        for (size_t s = 0; s < sets.size(); ++s) {
            const auto& values = sets[s].values;
            // Only the first set of a contour layer holds y positions for the axes; its z values
            // go to the colour axis below.
            if (layer->kind() == Layer::Kind::Contour && s > 0)
                continue;
            ys.insert(ys.end(), values.begin(), values.end());
            if (!layer->xData().empty())
                xs.insert(xs.end(), layer->xData().begin(), layer->xData().end());
            else
                for (size_t i = 0; i < values.size(); ++i)
                    xs.push_back(double(i));
        }
        if (ColorAxis* colour = layer->colorAxis())
            colour->computeScale(layer->zData(), 0);
    }
    m_xAxis.computeScale(xs, categoryCount());
    m_yAxis.computeScale(ys, 0);
    for (auto& table : m_tables)
        table->layout(m_font);
    for (TextBox& box : m_texts)
        box.layout(m_font);
    placeLabelTable();
}

bool XYChart::drawnByQtCharts() const
{
    // Any table, or a label table on either axis, sends the whole chart to our own drawing. A
    // chart without layers passes the test below and goes to Qt Charts.
    if (!m_tables.empty() || m_xAxis.labelTable() || m_yAxis.labelTable())
        return false;
    // Per-point label texts are ours too.
    return std::all_of(m_layers.begin(), m_layers.end(), [](const auto& layer) {
        return (layer->kind() == Layer::Kind::Line || layer->kind() == Layer::Kind::Spline ||
                layer->kind() == Layer::Kind::Scatter) &&
            !layer->hasLabels();
    });
}

double XYChart::pixelOf(const Axis& axis, double value, bool horizontal) const
{
    const Axis::Scale& s = axis.scale();
    if (!horizontal && axis.labelTable() && m_swap) {
        // A label table is the axis: each category stands at the middle of its row.
        const Table& table = *axis.labelTable();
        // The value is taken as a category index and rounded to the nearest row, so neither the
        // scale nor the reversed flag counts here.
        const int row = table.firstLabelRow() + int(std::lround(value));
        int y = table.getTopY();
        for (int r = 0; r < row; ++r)
            y += table.getRowHeight(r);
        return y + table.getRowHeight(row) / 2.0;
    }
    const double span = s.upper - s.lower;
    // Dividing by the signed span also handles falling scales: from 100 down to 0, a value of 25
    // gives 0.75. A span of zero puts everything at the start.
    double t = span != 0 ? (value - s.lower) / span : 0;
    if (axis.reversed())
        t = 1 - t;
    if (horizontal)
        return m_plot.m_x + t * m_plot.m_width;
    // Pixels count downwards, so t is taken off the bottom edge: with a top of 20, a height of 200
    // and t of 0.25 the point is at 170.
    return m_plot.m_y + m_plot.m_height - t * m_plot.m_height;
}

QPointF XYChart::mapToPixel(double xValue, double yValue) const
{
    if (m_swap)
        return QPointF(pixelOf(m_yAxis, yValue, true), pixelOf(m_xAxis, xValue, false));
    return QPointF(pixelOf(m_xAxis, xValue, true), pixelOf(m_yAxis, yValue, false));
}

QMargins XYChart::shadowMargins() const
{
    if (resolveColour(m_shadow).alpha() == 0)
        return {};
    const int blur = m_shadowBlur;
    // The margin lies on the side the shadow falls to: offsets of 4 with a blur of 3 add 7 on the
    // right and below, and nothing on the left or above.
    return QMargins(m_shadowX < 0 ? blur - m_shadowX : 0, m_shadowY < 0 ? blur - m_shadowY : 0,
                    m_shadowX >= 0 ? blur + m_shadowX : 0, m_shadowY >= 0 ? blur + m_shadowY : 0);
}

void XYChart::drawFrame(QPainter& g)
{
    const QRect frame(0, 0, m_width, m_height);
    const QColor shadow = resolveColour(m_shadow);
    if (shadow.alpha() > 0) {
        // Blurred by rings that fade outwards, in the picture's margin beyond the chart.
        const QRect cast = frame.translated(m_shadowX, m_shadowY);
        // Drawn from the widest ring inwards, each over the last, so the outer pixels get just the
        // faint rings. With a blur of 3 the widest has a quarter of the shadow's alpha and the
        // innermost all of it.
        for (int ring = m_shadowBlur; ring >= 0; --ring) {
            QColor c = shadow;
            c.setAlphaF(shadow.alphaF() * (1.0 - double(ring) / (m_shadowBlur + 1)));
            g.fillRect(cast.adjusted(-ring, -ring, ring, ring), c);
        }
        m_drawn.push_back({QStringLiteral("shadow"), QRectF(cast), QString(), shadow});
    }
    const QColor background = resolveColour(m_background, Qt::white);
    // Painted after the shadow, since it has to cover the part that lies under the chart.
    g.fillRect(frame, background);
    if (m_raised > 0) {
        for (int i = 0; i < m_raised; ++i) {
            g.setPen(background.lighter(130));
            // Each round moves in by one pixel at both ends, so the light and dark sides meet
            // along a diagonal at the corners.
            g.drawLine(frame.left() + i, frame.top() + i, frame.right() - i, frame.top() + i);
            g.drawLine(frame.left() + i, frame.top() + i, frame.left() + i, frame.bottom() - i);
            g.setPen(background.darker(130));
            g.drawLine(frame.left() + i, frame.bottom() - i, frame.right() - i, frame.bottom() - i);
            g.drawLine(frame.right() - i, frame.top() + i, frame.right() - i, frame.bottom() - i);
        }
    }
    const QColor edge = resolveColour(m_border != -1 ? m_border : m_edge);
    if (edge.alpha() > 0) {
        g.setPen(QPen(edge, 1));
        g.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // shrunk to stay inside the frame.
        g.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    m_drawn.push_back({QStringLiteral("frame"), QRectF(frame), QString(), background});
}

void XYChart::drawTexts(QPainter& g, bool behind)
{
    std::vector<const TextBox*> boxes;
    for (const TextBox& box : m_texts) {
        if ((box.zOrder() < 0) == behind)
            boxes.push_back(&box);
    }
    // Texts with equal z order must keep the order they were added in, so that later ones lie on
    // top; a plain sort would not promise that.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const TextBox* a, const TextBox* b) { return a->zOrder() < b->zOrder(); });
    for (const TextBox* box : boxes)
        box->draw(g, m_font, m_drawn);
}

QImage XYChart::makeChartPicture()
{
    layout();
    // Clears what an earlier call left behind, so the record of drawn items does not grow and a
    // chart now drawn by our own code keeps no old QChart.
    m_drawn.clear();
    m_qtChart.reset();
    const QMargins margins = shadowMargins();
    QImage picture(m_width + margins.left() + margins.right(), m_height + margins.top() + margins.bottom(),
                   QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the margins around the frame have to be clear for
    // the shadow to fade into.
    picture.fill(Qt::transparent);
    constexpr int kDotsPerMeterAt72 = 2835;  // 72 dots per inch
    picture.setDotsPerMeterX(kDotsPerMeterAt72);
    picture.setDotsPerMeterY(kDotsPerMeterAt72);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    // From here on (0, 0) is the chart's own corner, so the drawing code can ignore the shadow's
    // margins.
    g.translate(margins.left(), margins.top());
    drawFrame(g);
    drawTexts(g, true);
    if (drawnByQtCharts())
        drawWithQtCharts(g);
    else
        drawOwn(g);
    drawTexts(g, false);
    return picture;
}

}  // namespace zentyr::qorvel::chart
