/*
 * Draws the contrast and preset sections of the report and holds chart helpers that the other
 * sections share. A section begins with startSection, then writes its heading and a table picture
 * to its own page and to the combined document. The table is itself a chart, rendered to an image.
 * Charts belong to a queue of the last two, so a reference to one is good until the second chart
 * after it is made. FillContrast also leaves two scores in the window's rating.
 */
#include "zentyrcalqorvel/report/charts/ReportCharts.h"

#include "common/base/NumberFormat.h"
#include "common/colour/ColorSpaces.h"
#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/engine/MathUtils.h"
#include "zentyrcalqorvel/report/charts/PageComposition.h"
#include "zentyrcalqorvel/report/window/wndReport.h"

#include <algorithm>
#include <cmath>

namespace zentyr::qorvel {

namespace Qorvel_Strings1 = texts::Qorvel_Strings1;
using chart::XYChart;
using report::ReportText;

namespace {

constexpr int kChartWidth = 600;
constexpr int kTableChartHeight = 400;
constexpr double kLeastCountedWhite = 80;  // cd/m²
constexpr double kLeastBlack = 0.0001;     // cd/m²
constexpr size_t kWhitePointScore = 2;
constexpr size_t kContrastScore = 3;

QString format(double value, const char* mask) { return QString::fromStdString(base::formatNumber(value, mask)); }

// The ratio to the nearest 10; 0 for a black too low to measure.
double contrastRatio(const colour::XYZColor& black, const colour::XYZColor& white)
{
    // This test also keeps the division below away from zero. A white of 250 over a black of 0.23
    // is 1086.96, which becomes 109 tens and so 1090.
    if (black.Y < kLeastBlack)
        return 0;
    return std::round(white.Y / black.Y / 10) * 10;
}

// "6500 (0.313,0.329)": the temperature to the nearest 100 and the chromaticity. A white
// without any light has no chromaticity and reads as 0 (0.000,0.000).
QString whitePointText(const MathUtils& math, const colour::XYZColor& white)
{
    const double temperature = std::round(double(math.ColorTemperature(white)) / 100) * 100;
    colour::xyColor xy{};
    if (white.X + white.Y + white.Z != 0)
        xy = math.XYZToxy(white);
    // A sum that is not a number passes the test above, because it compares unequal to 0. A
    // chromaticity that is not finite is therefore replaced here, so that the text shows 0.000.
    const auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
    return format(temperature, "#0") + QStringLiteral(" (") + format(finite(xy.x), "#0.000") + QLatin1Char(',') +
        format(finite(xy.y), "#0.000") + QLatin1Char(')');
}

// Brightness, black, contrast and white point of one reading pair.
std::array<QString, 4> readingTexts(const MathUtils& math, const colour::XYZColor& black, const colour::XYZColor& white)
{
    // The order must match readingsHeader from its second column on, since the callers copy these
    // four texts into columns 1 to 4. A white of 250 and a black of 0.25 give "250.0", "0.25" and
    // "1000 : 1" before the white point.
    return {format(white.Y, "#0.0"), format(black.Y, "#0.00"),
            format(contrastRatio(black, white), "#0") + QStringLiteral(" : 1"), whitePointText(math, white)};
}

// The first column is filled by the caller: FillContrast puts a percentage there, FillOSD a
// preset's name.
QStringList readingsHeader()
{
    return {Qorvel_Strings1::kSetting(), Qorvel_Strings1::kBrightness(), Qorvel_Strings1::kBlack(),
            Qorvel_Strings1::kContrast(), Qorvel_Strings1::IDS_WhitePoint()};
}

}  // namespace

// Works in tenths so that one step is 5: 3.7 gives 39.5 / 5 = 7.9, floored to 7, so 3.5, while
// 3.75 gives exactly 8, so 4. A score of -1, which marks an unrated category, stays -1.
double halfMark(double score) { return std::floor((score * 10 + 2.5) / 5) * 5 / 10; }

// The lambda captures the window by reference, so the window must outlive this object.
ReportCharts::ReportCharts(wndReport& window, Globals& globals, QString applicationFolder)
    : ReportCharts([&window]() -> wndReport& { return window; }, globals, std::move(applicationFolder))
{
}

// The accessor is stored and not called here, so the window need not exist yet. The globals are
// held by reference and must outlive this object.
ReportCharts::ReportCharts(std::function<wndReport&()> window, Globals& globals, QString applicationFolder)
    : m_window(std::move(window)), m_globals(globals), m_applicationFolder(std::move(applicationFolder))
{
}

ReportCharts::~ReportCharts() = default;

// Despite its name, gbFirstPage is true once a section has started. It lives in the shared globals
// because FillTone tests and sets it as well, so whichever section comes first suppresses the page
// break.
void ReportCharts::startSection()
{
    if (m_globals.gbFirstPage)
        window().ft()->setPageBreak();
    else
        m_globals.gbFirstPage = true;
}

void ReportCharts::appendHeading(ReportText* page, const QString& text)
{
    AppendParagraph(page, 0.2, window().ft(), 0.0, text, QImage(), false);
}

void ReportCharts::appendPicture(ReportText* page, XYChart& chart) { appendPicture(page, chart.makeChartPicture()); }

void ReportCharts::appendPicture(ReportText* page, const QImage& picture)
{
    AppendParagraph(page, 0.2, window().ft(), 0.0, QString(), picture, true);
}

// The oldest chart is destroyed before the new one is made, so a reference still held to it
// dangles. The queue stores pointers, so the chart that stays keeps its address.
chart::XYChart& ReportCharts::makeChart(int width, int height)
{
    if (m_recentCharts.size() == 2)
        m_recentCharts.pop_front();
    return *m_recentCharts.emplace_back(
        std::make_unique<XYChart>(width, height, chart::kBackgroundColor, chart::kTransparent, 0));
}

chart::XYChart& ReportCharts::newChart(int height)
{
    XYChart& c = makeChart(kChartWidth, height);
    c.setDropShadow(0xAAAAAA, 5, chart::kSameAsHorizontal, 5);
    c.setFontTable(0, DefaultLangFont());
    return c;
}

chart::XYChart& ReportCharts::newBarChart(const QStringList& categories, bool reverse)
{
    XYChart& c = newChart(900);
    c.swapXY(true);
    c.xAxis().setLabels(categories);
    // With the axes swapped the categories run vertically, and the value axis set to the right
    // ends up along the top.
    c.setYAxisOnRight(true);
    if (reverse)
        c.xAxis().setReverse(true);
    return c;
}

// The plot area must already be set, because the band takes its left edge and width from it. The
// text box is empty and serves just for its background; the negative z-order puts the band behind
// the chart's other items.
void ReportCharts::addHeaderBand(chart::XYChart& chart, int headerHeight)
{
    const chart::PlotArea& plot = chart.getPlotArea();
    chart::TextBox& band = chart.addText(plot.getLeftX(), 0, QString(), QString(), 8, chart::kTextColor, 7, 0, false);
    band.setHeight(headerHeight + 1);
    band.setWidth(plot.getWidth());
    band.setBackground(0xEEEEEE, chart::kLineColor, 0);
    band.setZOrder(-1);
}

// The order matters: fill sets the texts before the layout measures them, and the table is laid
// out once before AdjustColumnWidths, whose loop reads the table's width before doing a layout of
// its own. The height of 400 is provisional and is replaced at the end by the table's height plus
// 1. fill runs before this returns, so it may capture locals by reference.
QImage ReportCharts::tablePicture(int columns, int rows, const std::function<void(chart::Table&)>& fill)
{
    const QString font = DefaultLangFont();
    XYChart& c = newChart(kTableChartHeight);
    chart::Table& table = c.addTable(0, 0, 7, columns, rows);
    fill(table);
    table.getStyle().setMargin(12, 12, 2, 2);
    table.getStyle().setFontSize(10, 0);
    chart::TextBox& headerRow = table.getRowStyle(0);
    headerRow.setFontStyle(font, 0);
    headerRow.setBackground(0xEEEEEE, chart::kLineColor, 0);
    table.getColStyle(0).setFontStyle(font, 0);
    table.layout(font);
    AdjustColumnWidths(c, table);
    c.setSize(c.getWidth(), table.getHeight() + 1);
    return c.makeChartPicture();
}

// Entry i goes to table row i + 1, below the header. QStringList::value gives an empty text for a
// missing header, so a short list leaves blank cells; without entries the table is the header
// alone.
QImage ReportCharts::readingsTable(const QStringList& header, const std::vector<std::array<QString, 5>>& rows)
{
    return tablePicture(5, int(rows.size()) + 1, [&](chart::Table& table) {
        for (int column = 0; column < 5; ++column)
            table.setText(column, 0, header.value(column));
        for (size_t i = 0; i < rows.size(); ++i) {
            for (int column = 0; column < 5; ++column)
                table.setText(column, int(i) + 1, rows[i][size_t(column)]);
        }
    });
}

void ReportCharts::FillContrast(const std::vector<colour::XYZColor>& blacks,
                                const std::vector<colour::XYZColor>& whites)
{
    const MathUtils math;
    // Pairs beyond the shorter list have no partner: a damaged report is shown as far as it goes.
    const size_t n = std::min(blacks.size(), whites.size());
    startSection();
    appendHeading(window().ContrastText(), Qorvel_Strings1::kBrightnessTest());

    std::vector<std::array<QString, 5>> rows;
    // The readings carry no setting of their own, so their position stands for it, evenly spaced:
    // five pairs are labelled 0, 25, 50, 75 and 100 %, and the second of four 33.33333 %.
    for (size_t i = 0; i < n; ++i) {
        // A single setting has no spread: it is labelled 0 %.
        const double setting = double(i) * 100 / double(std::max<size_t>(n - 1, 1));
        const auto values = readingTexts(math, blacks[i], whites[i]);
        rows.push_back(
            {QString::number(setting, 'g', 7) + QStringLiteral(" %"), values[0], values[1], values[2], values[3]});
    }
    const QImage picture = readingsTable(readingsHeader(), rows);
    AppendParagraph(window().ContrastText(), 0.2, window().ft(), 0.0, QString(), picture, true);

    // Scores over the settings bright enough to count.
    double sumX = 0, sumY = 0, sumRatio = 0;
    int counted = 0;
    for (size_t i = 0; i < n; ++i) {
        // The negated comparison also skips a luminance that is not a number. Skipped settings
        // still appear in the table, as its rows are built above.
        if (!(whites[i].Y >= kLeastCountedWhite))
            continue;
        const colour::xyYColor xyY = colour::XYZ2xyY(whites[i]);
        sumX += xyY.x;
        sumY += xyY.y;
        // Adds up the rounded ratio that the table shows, not the exact quotient.
        sumRatio += contrastRatio(blacks[i], whites[i]);
        ++counted;
    }
    auto& rating = window().mMonitorRating;
    if (counted == 0) {
        // No setting reached the level: the means would be 0 / 0, so neither category is rated.
        rating[kWhitePointScore] = -1;
        rating[kContrastScore] = -1;
        return;
    }
    colour::XYZColor d65;
    colour::cmsD65_XYZ(d65);
    // Both chromaticities at the white's own luminance: the colour difference reads Y on the
    // scale where the white is 100, and at Y = 1 it would shrink every distance about fivefold.
    const double deltaE = colour::CalculateDeltaE(colour::xyYColor{0.313, 0.329, 100},
                                                  colour::xyYColor{sumX / counted, sumY / counted, 100}, d65);
    // A colour difference of 1.5 scores 3.5, and one of 5 or more scores 0.
    rating[kWhitePointScore] = 5 - std::min(deltaE, 5.0);
    // A mean ratio of 420 scores 4.2; the cap at 500 holds the score to 5.
    rating[kContrastScore] = std::min(sumRatio / counted, 500.0) / 100;
}

void ReportCharts::FillOSD(const QStringList& names, const std::vector<colour::XYZColor>& blacks,
                           const std::vector<colour::XYZColor>& whites)
{
    const MathUtils math;
    // The three lists belong together by index, so the shortest sets the row count and surplus
    // entries are left out. Unlike FillContrast, this section writes no score.
    const size_t n = std::min({size_t(names.size()), blacks.size(), whites.size()});
    startSection();
    appendHeading(window().OSDText(), Qorvel_Strings1::kWhitePointOnDifferentOSDTest());
    std::vector<std::array<QString, 5>> rows;
    for (size_t i = 0; i < n; ++i) {
        const auto values = readingTexts(math, blacks[i], whites[i]);
        rows.push_back({names[qsizetype(i)], values[0], values[1], values[2], values[3]});
    }
    const QImage picture = readingsTable(readingsHeader(), rows);
    AppendParagraph(window().OSDText(), 0.2, window().ft(), 0.0, QString(), picture, true);
}

}  // namespace zentyr::qorvel
