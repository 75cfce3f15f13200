// The screen uniformity section, one block per brightness level and kind: the cells' table,
// the contour map of their values over the screen and the uniformity score.
#include "common/base/NumberFormat.h"
#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/report/charts/PageComposition.h"
#include "zentyrcalqorvel/report/charts/ReportCharts.h"
#include "zentyrcalqorvel/report/charts/SectionPictures.h"
#include "zentyrcalqorvel/report/charts/UniformityData.h"
#include "zentyrcalqorvel/report/charts/UniformityTables.h"
#include "zentyrcalqorvel/report/window/wndReport.h"
#include "zentyrcalqorvel/report/window/wndReportPictures.h"

#include <cmath>

namespace zentyr::qorvel {

namespace Qorvel_Strings1 = texts::Qorvel_Strings1;
using chart::XYChart;

namespace {

constexpr size_t kLuminanceScore = 4;
constexpr size_t kColorScore = 5;
constexpr int kCells = 9;

// White through yellow, orange and red to black, over delta E 0 to 10.
const std::vector<chart::Colour> kDeltaEColours{0xFFFFFF, 0xFAFAC8, 0xF6F696, 0xF0F064, 0xF0E132, 0xF0D200, 0xF0BE00,
                                                0xF0AA00, 0xF09100, 0xF07800, 0xF05A00, 0xF03200, 0xDC1400, 0xC80000,
                                                0xAF0000, 0x8C0000, 0x690000, 0x460000, 0x2D0000, 0x000000};

QString label(double value, bool colour)
{
    if (!std::isfinite(value))
        return QStringLiteral("\u2014");
    if (colour)
        return QString::fromStdString(base::formatNumber(value, "-#0.0"));
    return QString::fromStdString(base::formatNumber(value, "-#0")) + QLatin1Char('%');
}

}  // namespace

QImage ReportCharts::uniformityContour(const std::vector<double>& values, bool colour)
{
    const QString font = DefaultLangFont();
    XYChart& c = makeChart(640, 440);
    c.setDropShadow(0xAAAAAA, 5, chart::kSameAsHorizontal, 5);
    c.setBorder(0x000000);
    chart::PlotArea& plot = c.setPlotArea(20, 20, 600, 337, chart::kTransparent, -1, -1, 0xC0C0C0, chart::kTransparent);
    const chart::Colour grid = colour ? 0xC0C0C0 : 0x000000;
    plot.setGridColor(grid, grid, -1, -1);
    for (chart::Axis* axis : {&c.xAxis(), &c.yAxis()}) {
        axis->setTickLength(0);
        axis->setColors(0x000000, 0xFFFFFF, -1, -1);
    }

    // The colour map over the whole screen, row 0 at the top, the grid drawn over it.
    std::vector<double> x, y, z;
    BuildUniformityData(values, x, y, z, colour);
    c.xAxis().setLinearScale(0, 3, 1);
    c.yAxis().setLinearScale(3, 0, -1);
    chart::Layer& contour = c.addContourLayer(x, y, z);
    plot.moveGridBefore(&contour);

    // Each cell's value at its centre.
    BuildUniformityData1(values, x, y, z, colour);
    QStringList labels;
    for (const double value : z)
        labels << label(value, colour);
    chart::Layer& points = c.addScatterLayer(x, y, QString(), 0, 1, -1, -1);
    points.setDataLabelStyle(QStringLiteral("courbd.ttf"), 14, colour ? 0x808080 : 0x000000, 0).setAlignment(2);
    points.addExtraField(labels);
    points.setDataLabelFormat(QStringLiteral("{field0}"));

    // The scale under the map.
    chart::ColorAxis& scale = contour.setColorAxis(20, c.getHeight() - 70, 7, c.getWidth() - 40, 2);
    if (colour) {
        scale.setLevels(20);
        scale.setLinearScale(0, 10, 0.5);
        scale.setColorGradient(true, kDeltaEColours, -1, -1);
        scale.setTitle(Qorvel_Strings1::kDeltaToClosest(), font, 12, chart::kTextColor);
    } else {
        scale.setLevels(25);
        scale.setLinearScale(0, 25, 1);
        scale.setColorGradient(true, {0xFFFFFF, 0x7F7F7F}, -1, -1);
        scale.setTitle(Qorvel_Strings1::kDiffToMax(), font, 12, chart::kTextColor);
    }
    scale.setLabelStyle(font, 8, chart::kTextColor, 0);

    QImage picture = c.makeChartPicture();
    drawCornerLogo(picture, QSize(c.getWidth(), c.getHeight()), colour ? invertedLogo() : reportLogo(), 100);
    return picture;
}

void ReportCharts::FillUniformity(const QString& title, const std::vector<colour::XYZColor>& readings, bool color)
{
    // 1-3.
    std::vector<double> values(readings.size(), 0.0);
    startSection();
    const QString word = color ? Qorvel_Strings1::kColor() : Qorvel_Strings1::kLuminance();
    appendHeading(window().UniformityText(), word + QLatin1Char(' ') + title);

    // 4. The table of every cell, which also gives the cells' values.
    const QImage table = tablePicture(3, int(readings.size()) + 1, [&](chart::Table& t) {
        if (color)
            TableColorUniformity(t, readings, values);
        else
            TableLuminanceUniformity(t, readings, values);
    });
    appendPicture(window().UniformityText(), table);

    // 5. The map of the first nine.
    appendPicture(window().UniformityText(), uniformityContour(values, color));

    // 6.
    window().UniformityText()->update(true, true, 0);
    window().ft()->update(true, true, 0);

    // 7. The mean of the nine values that could be formed; with none there is no score.
    double sum = 0;
    int counted = 0;
    for (size_t i = 0; i < std::min<size_t>(values.size(), kCells); ++i) {
        if (std::isfinite(values[i])) {
            sum += values[i];
            ++counted;
        }
    }
    double& score = window().mMonitorRating[color ? kColorScore : kLuminanceScore];
    if (counted == 0)
        score = -1;
    else if (color)
        score = 5 - std::min(sum / counted, 10.0) / 2;
    else
        score = 5 - std::min(sum / counted, 20.0) / 4;
}

}  // namespace zentyr::qorvel
