// The chart kit by geometry: where values land in the picture, what our own drawing recorded and
// the pixels it left, for both kinds of chart.
#include "zentyrcalqorvel/report/chartkit/XYChart.h"

#include <QChart>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLegend>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <cmath>

namespace zentyr::qorvel::chart {
namespace {

// Returns copies in the order of drawnItems(). Tests that index the result, such as bars[0] and
// bars[2], depend on that order.
std::vector<DrawnItem> itemsOf(const XYChart& chart, const QString& kind)
{
    std::vector<DrawnItem> found;
    for (const DrawnItem& item : chart.drawnItems()) {
        if (item.kind == kind)
            found.push_back(item);
    }
    return found;
}

// Compares channel by channel and leaves alpha out. With the default tolerance FF0000 is near
// FA0400, which is 5 and 4 away, but not near F80000, which is 7 away.
bool near(const QColor& a, const QColor& b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
        std::abs(a.blue() - b.blue()) <= tolerance;
}

// A picture file of one colour in dir.
QString solidPicture(const QTemporaryDir& dir, const QString& name, QSize size, const QColor& colour)
{
    // RGB32 has no alpha channel, so the file is opaque. The caller's QTemporaryDir must outlive
    // every use of the file, since its destructor deletes the directory.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString file = dir.filePath(name);
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(image.save(file));
    return file;
}

TEST(ChartColours, ReservedCodesAndPlainColours)
{
    struct Case {
        const char* name;
        Colour code;
        QColor expected;
    };
    // In the signed row, -65536 is the bit pattern 0xFFFF0000 read as a signed 32-bit number; it
    // must resolve like the background code.
    const Case cases[] = {
        {"transparent", kTransparent, QColor(Qt::transparent)},
        {"background", kBackgroundColor, QColor(0xFF, 0xFF, 0xFF)},
        {"background signed", -65536, QColor(0xFF, 0xFF, 0xFF)},
        {"line", kLineColor, QColor(0, 0, 0)},
        {"text", kTextColor, QColor(0, 0, 0)},
        {"plain", 0x2B94E6, QColor(0x2B, 0x94, 0xE6)},
        {"default", kDefault, QColor(1, 2, 3)},
    };
    for (const Case& c : cases) {
        // The second argument is the fallback that kDefault yields. No other row expects (1, 2,
        // 3), so a code that wrongly falls through to it is noticed.
        const QColor got = resolveColour(c.code, QColor(1, 2, 3));
        // rgba() includes alpha, which is what separates transparent (0, 0, 0, 0) from the opaque
        // black of the line and text codes.
        EXPECT_EQ(got.rgba(), c.expected.rgba()) << c.name;
    }
}

TEST(ChartKitQtCharts, LineLandsAtTheMappedPixels)
{
    XYChart chart(404, 400);
    chart.setPlotArea(36, 16, 327, 367, 0xFFFFFF, -1, kTransparent, kTransparent, kTransparent);
    chart.xAxis().setLinearScale(0, 0.8, 0.1);
    chart.yAxis().setLinearScale(0, 0.9, 0.1);
    // The layer takes the y values and setXData the x values, so the line runs from (0.64, 0.33)
    // to (0.30, 0.60).
    chart.addLineLayer({0.33, 0.60}, 0xFF0000).setXData({0.64, 0.30});
    chart.xAxis().setWidth(0);
    chart.yAxis().setWidth(0);
    const QImage picture = chart.makeChartPicture();

    ASSERT_TRUE(chart.drawnByQtCharts());
    QChart* qt = chart.qtChart();
    ASSERT_NE(qt, nullptr);
    EXPECT_EQ(qt->plotArea(), QRectF(36, 16, 327, 367));
    ASSERT_EQ(qt->series().size(), 1);
    auto* series = qobject_cast<QXYSeries*>(qt->series().first());
    ASSERT_NE(series, nullptr);
    const QPointF start = qt->mapToPosition(QPointF(0.64, 0.33), series);
    const QPointF end = qt->mapToPosition(QPointF(0.30, 0.60), series);
    // The x scale 0 to 0.8 spans 327 pixels from 36: 0.64 lands at 36 + 261.6 = 297.6. Pixels
    // count downwards, so y is taken from the bottom edge 16 + 367 = 383: 0.33 of 0.9 gives 383 -
    // 134.57 = 248.43.
    EXPECT_NEAR(start.x(), 36 + 0.64 / 0.8 * 327, 0.01);
    EXPECT_NEAR(start.y(), 16 + 367 - 0.33 / 0.9 * 367, 0.01);
    EXPECT_NEAR(end.x(), 36 + 0.30 / 0.8 * 327, 0.01);
    EXPECT_NEAR(end.y(), 16 + 367 - 0.60 / 0.9 * 367, 0.01);
    // The middle of the line is red in the picture; far from it the plot area is white.
    const QPoint middle = ((start + end) / 2).toPoint();
    bool red = false;
    // The computed middle is rounded to whole pixels and a smoothed line may mix with the
    // background, so one red enough pixel among three rows is accepted, with a wide tolerance.
    for (int dy = -1; dy <= 1; ++dy)
        red = red || near(picture.pixelColor(middle + QPoint(0, dy)), QColor(0xFF, 0, 0), 60);
    EXPECT_TRUE(red) << picture.pixelColor(middle).name().toStdString();
    // Inside the plot area, which starts at (36, 16), but well left of the line, whose smallest x
    // is about 158.6.
    EXPECT_TRUE(near(picture.pixelColor(60, 40), Qt::white));
    // 2835 dots per metre equal 72 dots per inch: 72 / 0.0254 = 2834.6, rounded.
    EXPECT_EQ(picture.dotsPerMeterY(), 2835);
}

TEST(ChartKitQtCharts, PictureSymbolIsCentredOnEachPoint)
{
    QTemporaryDir dir;
    const QString file = solidPicture(dir, QStringLiteral("mark.png"), QSize(9, 9), QColor(0x00, 0x80, 0xFF));

    XYChart chart(300, 200);
    chart.setPlotArea(20, 20, 260, 160, 0xFFFFFF, -1, kTransparent, kTransparent, kTransparent);
    chart.xAxis().setLinearScale(0, 10, 1);
    chart.yAxis().setLinearScale(0, 10, 1);
    Layer& layer = chart.addScatterLayer({2, 7}, {3, 8});
    layer.getDataSet(0)->setDataSymbol(file);
    const QImage picture = chart.makeChartPicture();
    ASSERT_TRUE(chart.drawnByQtCharts());
    auto* series = qobject_cast<QXYSeries*>(chart.qtChart()->series().first());
    // With 26 pixels per x unit and 16 per y unit, (2, 3) maps to (72, 132) and (7, 8) to (202,
    // 52).
    for (const QPointF value : {QPointF(2, 3), QPointF(7, 8)}) {
        const QPoint at = chart.qtChart()->mapToPosition(value, series).toPoint();
        EXPECT_TRUE(near(picture.pixelColor(at), QColor(0x00, 0x80, 0xFF))) << value.x();
        // A 9 x 9 mark centred on the point reaches 4 pixels to each side. The offset (3, -3) is
        // thus still inside it and 8 to the right is outside; a mark hung by its corner would fail
        // one of these checks.
        EXPECT_TRUE(near(picture.pixelColor(at + QPoint(3, -3)), QColor(0x00, 0x80, 0xFF))) << value.x();
        EXPECT_TRUE(near(picture.pixelColor(at + QPoint(8, 0)), Qt::white)) << value.x();
    }
}

TEST(ChartKitQtCharts, AxesLegendAndPlotAreaPicture)
{
    QTemporaryDir dir;
    const QString file = solidPicture(dir, QStringLiteral("backdrop.png"), QSize(20, 20), QColor(0x00, 0xAA, 0x00));

    XYChart chart(400, 300);
    chart.setPlotArea(40, 20, 300, 240, 0xFFFFFF, 0xF0F0F0, 0x000000, 0xC0C0C0, 0xC0C0C0);
    chart.getPlotArea().setBackground(file, 7);
    // From 1 to 9 in steps of 2, with ticks expected at 1, 3, 5, 7 and 9. The anchor checked below
    // must therefore be 1: ticks counted from 0 would fall on the even numbers.
    chart.xAxis().setDateScale(1, 9, 2);
    chart.xAxis().setColors(0x0000FF, 0xFF0000);
    chart.yAxis().setAutoScale(0.1, 0.1, 0.8);
    chart.yAxis().setReverse(true);
    // An offset this large is expected to switch the labels off in the Qt axis; see labelsVisible
    // below.
    chart.yAxis().setLabelOffset(-1000);
    chart.setYAxisOnRight(true);
    chart.addLineLayer({50, 100}, 0xFF0000, QStringLiteral("measured")).setXData({1, 9});
    chart.addLegend(250, 200, true);
    const QImage picture = chart.makeChartPicture();
    ASSERT_TRUE(chart.drawnByQtCharts());
    QChart* qt = chart.qtChart();

    auto* x = qobject_cast<QValueAxis*>(qt->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->tickType(), QValueAxis::TicksDynamic);
    EXPECT_DOUBLE_EQ(x->tickInterval(), 2);
    EXPECT_DOUBLE_EQ(x->tickAnchor(), 1);
    EXPECT_DOUBLE_EQ(x->min(), 1);
    EXPECT_DOUBLE_EQ(x->max(), 9);
    EXPECT_EQ(x->linePenColor(), QColor(0, 0, 0xFF));
    EXPECT_EQ(x->labelsColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(x->gridLineColor(), QColor(0xC0, 0xC0, 0xC0));

    auto* y = qobject_cast<QValueAxis*>(qt->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    EXPECT_TRUE(y->isReverse());
    EXPECT_FALSE(y->labelsVisible());
    EXPECT_EQ(y->alignment(), Qt::AlignRight);
    EXPECT_DOUBLE_EQ(y->min(), 0) << "zero affinity";
    // The data run from 50 to 100, so a margin of a tenth of their span puts the top at 105 or
    // higher. It is a lower bound because the scale may round up further.
    EXPECT_GE(y->max(), 100 + 50 * 0.1);
    EXPECT_TRUE(y->shadesVisible()) << "the alternate background";

    // An attached legend is placed by the chart's own layout, so the fixed position (250, 200)
    // holds only once it is detached.
    EXPECT_FALSE(qt->legend()->isAttachedToChart());
    EXPECT_EQ(qt->legend()->geometry().topLeft(), QPointF(250, 200));
    // The 20 x 20 picture put at the plot area's corner (40, 20) covers x 40 to 59 and y 20 to 39,
    // so (50, 30) lies in its middle.
    EXPECT_TRUE(near(picture.pixelColor(50, 30), QColor(0x00, 0xAA, 0x00))) << "the picture at the top left";
}

TEST(ChartKitOwn, DateScaleLabelsStandAtTheirValues)
{
    XYChart chart(400, 200);
    chart.setPlotArea(40, 30, 320, 150);
    // Swapped, the y axis runs horizontally, and the "right" side asked for next becomes the top.
    chart.swapXY(true);
    chart.setYAxisOnRight(true);
    chart.xAxis().setLabels({QStringLiteral("a")});
    chart.xAxis().makeLabelTable();
    chart.addBarLayer(std::vector<double>{1}, {0xFF0000});  // braces alone would pick (combine, depth)
    // Nine labels for the nine whole values 0 to 8. The two blank ones at the ends hold the places
    // of 0 and 8 but record no item, which leaves seven.
    QStringList labels{QString()};
    for (int i = 1; i <= 7; ++i)
        labels << QString::number(i);
    labels << QString();
    chart.yAxis().setDateScale(0, 8, labels);
    chart.makeChartPicture();

    const auto drawn = itemsOf(chart, QStringLiteral("axislabel"));
    ASSERT_EQ(drawn.size(), 7u);
    for (int i = 1; i <= 7; ++i) {
        const DrawnItem& item = drawn[size_t(i - 1)];
        EXPECT_EQ(item.text, QString::number(i));
        // Eight units over 320 pixels make 40 pixels each: label 1 is centred at 80 and label 7 at
        // 320.
        EXPECT_NEAR(item.rect.center().x(), 40 + i * 320.0 / 8, 1.0) << i;
        EXPECT_LE(item.rect.bottom(), 30) << "above the plot area, on the top axis";
    }
}

TEST(ChartKitOwn, SwappedCategoryAxisRunsUpUnlessReversed)
{
    struct Case {
        const char* name;
        bool reversed;
        bool firstOnTop;
    };
    for (const Case c : {Case{"reversed", true, true}, Case{"plain", false, false}}) {
        XYChart chart(300, 300);
        chart.setPlotArea(50, 20, 200, 240);
        chart.swapXY(true);
        chart.xAxis().setLabels({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        chart.xAxis().setReverse(c.reversed);
        chart.yAxis().setLinearScale(0, 10, 2);
        chart.addBarLayer({5, 5, 5}, {0xFF0000, 0x00FF00, 0x0000FF});
        chart.makeChartPicture();
        const auto bars = itemsOf(chart, QStringLiteral("bar"));
        ASSERT_EQ(bars.size(), 3u) << c.name;
        // A smaller pixel y is higher up. Without reversal the first category sits at the bottom,
        // as on any upward axis, so bar 0 is below bar 2.
        EXPECT_EQ(bars[0].rect.center().y() < bars[2].rect.center().y(), c.firstOnTop) << c.name;
        EXPECT_NEAR(bars[0].rect.left(), 50, 0.5) << c.name;
        // A value of 5 on the scale 0 to 10 covers half of the 200 pixel plot width, starting from
        // its left edge at 50.
        EXPECT_NEAR(bars[0].rect.width(), 100, 0.5) << c.name;
    }
}

TEST(ChartKitOwn, BarsPaintTheirOwnColours)
{
    XYChart chart(300, 200, kBackgroundColor);
    chart.setPlotArea(20, 20, 260, 160);
    chart.xAxis().setLabels({QStringLiteral("r"), QStringLiteral("g")});
    chart.yAxis().setLinearScale(0, 10, 5);
    chart.addBarLayer({8, 6}, {0xFF0000, 0x00FF00});
    const QImage picture = chart.makeChartPicture();
    const auto bars = itemsOf(chart, QStringLiteral("bar"));
    ASSERT_EQ(bars.size(), 2u);
    // Exact colours can be asked for because the centre of a bar is far from its edges, where
    // smoothing could blend in the background.
    EXPECT_EQ(picture.pixelColor(bars[0].rect.center().toPoint()), QColor(0xFF, 0, 0));
    EXPECT_EQ(picture.pixelColor(bars[1].rect.center().toPoint()), QColor(0, 0xFF, 0));
    // The recorded item is checked as well as the pixel, since other tests rely on the recorded
    // items alone.
    EXPECT_EQ(bars[0].colour, QColor(0xFF, 0, 0));
}

TEST(ChartKitOwn, TableCellsTakeTheirMargins)
{
    XYChart chart(600, 400);
    // Makes the chart's default font the face that the expected sizes below are measured with;
    // with another face the widths would not match.
    chart.setFontTable(0, QStringLiteral("DejaVuSans.ttf"));
    Table& table = chart.addTable(0, 0, 7, 2, 2);
    table.getStyle().setMargin(12, 12, 2, 2);
    table.getStyle().setFontSize(10, 0);
    // setText takes the column first, then the row: "Brightness" heads column 1 and "0 %" stands
    // under "Setting".
    table.setText(0, 0, QStringLiteral("Setting"));
    table.setText(1, 0, QStringLiteral("Brightness"));
    table.setText(0, 1, QStringLiteral("0 %"));
    table.setText(1, 1, QStringLiteral("120.0"));
    // Called directly because this test makes no picture; the sizes read below come from this
    // pass.
    table.layout(chart.defaultFont());
    const QFontMetricsF metrics(chartFont(QStringLiteral("DejaVuSans.ttf"), 10));
    // A column is as wide as its widest text, rounded up to a whole pixel, plus the left and right
    // margins of 12 each. Row heights add 2 above and 2 below in the same way.
    EXPECT_EQ(table.getColWidth(0), int(std::ceil(metrics.horizontalAdvance(QStringLiteral("Setting")))) + 24);
    EXPECT_EQ(table.getColWidth(1), int(std::ceil(metrics.horizontalAdvance(QStringLiteral("Brightness")))) + 24);
    EXPECT_EQ(table.getRowHeight(0), int(std::ceil(metrics.height())) + 4);
    EXPECT_EQ(table.getWidth(), table.getColWidth(0) + table.getColWidth(1));
    EXPECT_EQ(table.getHeight(), 2 * table.getRowHeight(0));
    EXPECT_EQ(table.getCell(1, 1).getLeftX(), table.getColWidth(0));
}

TEST(ChartKitOwn, ContourColoursGridPointsByItsColourAxis)
{
    // The uniformity grid: 5 x 5 over the screen square, row-major.
    const std::vector<double> x{0, 0.5, 1.5, 2.5, 3}, y{0, 0.5, 1.5, 2.5, 3};
    std::vector<double> z(25);
    // Runs from 0 to 96, the exact range of the colour scale set below, so the grid uses the whole
    // gradient.
    for (size_t i = 0; i < z.size(); ++i)
        z[i] = double(i) * 4;
    XYChart chart(320, 360);
    chart.setPlotArea(10, 10, 300, 300);
    chart.xAxis().setLinearScale(0, 3, 1);
    // The scale starts at 3 and falls to 0, which turns the axis over so that row 0 of the grid
    // comes out on top.
    chart.yAxis().setLinearScale(3, 0, -1);
    Layer& layer = chart.addContourLayer(x, y, z);
    ColorAxis& scale = layer.setColorAxis(10, 320, 7, 300, 2);
    scale.setLinearScale(0, 96, 8);
    scale.setColorGradient(true, {0x0000FF, 0xFF0000});
    scale.setTitle(QStringLiteral("Difference To Maximum"));
    // The cells' values as labels over their centres.
    Layer& labels = chart.addScatterLayer({0.5, 1.5}, {0.5, 2.5}, QString(), 0, 1);
    labels.addExtraField({QStringLiteral("12%"), QStringLiteral("7%")});
    // {field0} makes the label show the string given by addExtraField for that point instead of
    // its y value.
    labels.setDataLabelFormat(QStringLiteral("{field0}"));
    labels.setDataLabelStyle(QStringLiteral("courbd.ttf"), 14, 0x000000).setAlignment(2);
    const QImage picture = chart.makeChartPicture();
    const auto texts = [&] {
        std::vector<DrawnItem> found = itemsOf(chart, QStringLiteral("label"));
        // Sorting by text in falling order puts "7%" before "12%", as '7' is the greater
        // character. The checks on texts[0] therefore concern the second point, (1.5, 2.5),
        // whatever the drawing order.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.text > b.text; });
        return found;
    }();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("7%"));
    const QPointF cell = chart.mapToPixel(1.5, 2.5);
    EXPECT_NEAR(texts[0].rect.center().x(), cell.x(), 1);
    EXPECT_NEAR(texts[0].rect.bottom(), cell.y(), 1) << "bottom centre on the point";
    const auto bar = itemsOf(chart, QStringLiteral("colouraxis"));
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].rect.topLeft(), QPointF(10, 320));
    // The bar starts at x = 10 and is 300 long, so 12 and 307 lie just inside its ends. There the
    // gradient has moved about 2 or 3 levels from pure blue or red, within the tolerance of 12.
    EXPECT_TRUE(near(picture.pixelColor(12, 328), QColor(0, 0, 0xFF), 12));
    EXPECT_TRUE(near(picture.pixelColor(307, 328), QColor(0xFF, 0, 0), 12));
    ASSERT_FALSE(chart.drawnByQtCharts());
    // The values are 24, 52 and 68. The pairs (2, 3) and (3, 2) mirror each other, so a drawing
    // that mixed up rows and columns would give them each other's colours.
    for (const auto& [row, column] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 2}}) {
        const double value = z[size_t(row * 5 + column)];
        const QPointF at = chart.mapToPixel(x[size_t(column)], y[size_t(row)]);
        EXPECT_TRUE(near(picture.pixelColor(at.toPoint()), layer.colorAxis()->colourAt(value), 8))
            << row << "," << column << " " << picture.pixelColor(at.toPoint()).name().toStdString();
    }
    // Row 0 is at the top: the falling y scale.
    EXPECT_LT(chart.mapToPixel(0, 0).y(), chart.mapToPixel(0, 3).y());
}

TEST(ChartFonts, FontFileNamesResolveToInstalledFaces)
{
    const QFont courierBold = chartFont(QStringLiteral("courbd.ttf"), 12);
    // QFontInfo describes the face actually matched, not the one requested. For courbd.ttf any
    // installed bold fixed-pitch face will do, so no family name is checked, while DejaVu Sans
    // must be found as itself.
    const QFontInfo info(courierBold);
    EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
    EXPECT_GE(info.weight(), int(QFont::Bold)) << info.styleName().toStdString();
    EXPECT_FALSE(resolveFontFile(QStringLiteral("courbd.ttf")).isEmpty());
    EXPECT_TRUE(resolveFontFile(QStringLiteral("DejaVuSans.ttf")).endsWith(QStringLiteral("DejaVuSans.ttf")));
    EXPECT_EQ(QFontInfo(chartFont(QStringLiteral("DejaVuSans.ttf"), 10)).family(), QStringLiteral("DejaVu Sans"));
    // An unknown file name gives an empty result rather than some substitute.
    EXPECT_TRUE(resolveFontFile(QStringLiteral("nosuchface.ttf")).isEmpty());
}

TEST(ChartKitNonFinite, PointsAndValuesThatAreNotFiniteDrawNothing)
{
    // Qt Charts: the series holds only the finite points; the auto scale stays finite.
    XYChart lines(300, 200);
    lines.addLineLayer({1, NAN, 3, INFINITY, 2});
    lines.makeChartPicture();
    ASSERT_TRUE(lines.drawnByQtCharts());
    // Of the five values, 1, 3 and 2 remain; NAN and INFINITY are left out of the series.
    EXPECT_EQ(qobject_cast<QXYSeries*>(lines.qtChart()->series().first())->count(), 3);
    for (const Axis* axis : {&lines.xAxis(), &lines.yAxis()}) {
        EXPECT_TRUE(std::isfinite(axis->scale().lower) && std::isfinite(axis->scale().upper));
        // Equal ends would be finite too but leave no range to map values with, so they are ruled
        // out separately.
        EXPECT_LT(axis->scale().lower, axis->scale().upper);
    }
    // The scale must still cover the finite values, 1 to 3.
    EXPECT_LE(lines.yAxis().scale().lower, 1);
    EXPECT_GE(lines.yAxis().scale().upper, 3);

    // Our drawing: no bar and no label for the values that are not finite.
    XYChart bars(300, 200);
    bars.xAxis().setLabels({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    Layer& layer = bars.addBarLayer({2, NAN, -INFINITY}, {0xFF0000, 0xFF0000, 0xFF0000});
    layer.setAggregateLabelFormat(QStringLiteral("{value}"));
    bars.makeChartPicture();
    // Three categories, but just the value 2 gives a bar and a label. The missing ones are neither
    // drawn at zero nor labelled.
    EXPECT_EQ(itemsOf(bars, QStringLiteral("bar")).size(), 1u);
    EXPECT_EQ(itemsOf(bars, QStringLiteral("label")).size(), 1u);
    // The automatic scale has to pass over -INFINITY and NAN, or the remaining bar could not be
    // placed.
    EXPECT_TRUE(std::isfinite(bars.yAxis().scale().upper));
}

TEST(ChartKitFrame, ShadowAndBackgroundAreOurs)
{
    XYChart chart(200, 100, kBackgroundColor, kTransparent, 0);
    chart.setDropShadow(0xAAAAAA, 5, kSameAsHorizontal, 5);
    chart.addTable(0, 0, 7, 1, 1);
    const QImage picture = chart.makeChartPicture();
    const auto shadow = itemsOf(chart, QStringLiteral("shadow"));
    ASSERT_EQ(shadow.size(), 1u);
    // A 200 x 100 chart moved by 5 each way puts its shadow at x 5 to 205 and y 5 to 105.
    EXPECT_EQ(shadow[0].rect.topLeft(), QPointF(5, 5)) << "the vertical offset follows the horizontal";
    EXPECT_EQ(shadow[0].colour, QColor(0xAA, 0xAA, 0xAA));
    EXPECT_EQ(picture.pixelColor(199, 99), Qt::white) << "the chart is whole";
    // The picture gains 10 pixels to the right and below, so it holds the shadow and a little room
    // past its edge without taking space from the chart.
    EXPECT_EQ(picture.size(), QSize(210, 110)) << "the shadow beyond it";
    // This pixel is past the chart's corner but still inside the shadow. It is close to the
    // shadow's edge, hence the wide tolerance.
    EXPECT_TRUE(near(picture.pixelColor(204, 104), QColor(0xAA, 0xAA, 0xAA), 40));
}

}  // namespace
}  // namespace zentyr::qorvel::chart
