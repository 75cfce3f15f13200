// The colour accuracy section: the patches' table beside bars of their delta E, each bar in
// its patch's own colour, and the colour accuracy score.
#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/report/charts/PageComposition.h"
#include "zentyrcalqorvel/report/charts/ReportCharts.h"
#include "zentyrcalqorvel/report/reading/ReportFormatting.h"
#include "zentyrcalqorvel/report/window/wndReport.h"

#include <algorithm>

namespace zentyr::qorvel {

namespace Qorvel_Strings1 = texts::Qorvel_Strings1;
using chart::XYChart;

namespace {
constexpr size_t kColorAccuracyScore = 6;
constexpr chart::Colour kGrey = 0xEEEEEE;
}  // namespace

struct ReportCharts::ColorAccuracyInput {
    const QStringList& names;
    const std::vector<colour::LabColor>& reference;
    const std::vector<colour::LabColor>& measured;
    const std::vector<double>& deltaE;
    double minimum, maximum, average;
    const std::vector<int64_t>& displayed;
};

void ReportCharts::FillColorAccuracy(const QStringList& names, const std::vector<colour::LabColor>& reference,
                                     const std::vector<colour::LabColor>& measured, const std::vector<double>& deltaE,
                                     double minimum, double maximum, double average,
                                     const std::vector<int64_t>& displayed)
{
    colorAccuracy({names, reference, measured, deltaE, minimum, maximum, average, displayed}, false);
}

void ReportCharts::FillColorAccuracyMOD(const QStringList& names, const std::vector<colour::LabColor>& reference,
                                        const std::vector<colour::LabColor>& measured,
                                        const std::vector<double>& deltaE, double minimum, double maximum,
                                        double average, const std::vector<int64_t>& displayed)
{
    colorAccuracy({names, reference, measured, deltaE, minimum, maximum, average, displayed}, true);
}

void ReportCharts::colorAccuracy(const ColorAccuracyInput& in, bool variant)
{
    const QString font = DefaultLangFont();
    // 1, 2. Page break and heading.
    startSection();
    appendHeading(window().CalibrationAccuracyText(), Qorvel_Strings1::kCalibrationAccuracy());

    // 3. The chart, bars running horizontally, the first patch at the top.
    XYChart& c = newBarChart(in.names, !variant);

    // 4. Bars in the patches' own colours.
    std::vector<chart::Colour> colours(in.displayed.begin(), in.displayed.end());
    c.addBarLayer(in.deltaE, colours, 0);

    // 5. The value axis: 0 to 8 whatever the data, labels 1 to 7 at their values.
    QStringList labels{QString()};
    for (int i = 1; i <= 7; ++i)
        labels << QString::number(i);
    labels << QString();
    c.yAxis().setDateScale(0, 8, labels);

    // 6. The label table: the names in column 0, three summary rows, three value columns, a header.
    chart::Table& table = c.xAxis().makeLabelTable();
    table.getStyle().setMargin(2, 2, 2, 2);
    table.getStyle().setFontSize(10, 0);
    for (int i = 0; i < 3; ++i)
        table.appendRow();
    for (int i = 0; i < 3; ++i)
        table.appendCol();
    if (variant)
        table.appendRow();
    else
        table.insertRow(0);

    // 7. The header row.
    chart::TextBox& header = table.getRowStyle(0);
    header.setFontStyle(font, 0);
    header.setBackground(kGrey, chart::kLineColor, 0);
    table.setText(0, 0, Qorvel_Strings1::kPatchID());
    table.setText(1, 0, Qorvel_Strings1::kPatchName() + QLatin1Char(' ') + Qorvel_Strings1::kPatchColorLab());
    table.setText(2, 0, Qorvel_Strings1::kResult() + QLatin1Char(' ') + Qorvel_Strings1::kPatchColorLab());
    table.setText(3, 0, Qorvel_Strings1::kDeltaE());
    table.getColStyle(1).setAlignment(4);
    table.getColStyle(2).setAlignment(4);

    // 8. One row per patch, every second one grey.
    const auto lab = [](const std::vector<colour::LabColor>& list, size_t i) {
        return i < list.size() ? getLabString(list[i]) : QString();
    };
    for (size_t i = 0; i < in.deltaE.size(); ++i) {
        const int row = int(i) + 1;
        const bool grey = i % 2 == 1;
        if (variant) {
            chart::TextBox& appended = table.appendRow();
            if (grey)
                appended.setBackground(kGrey, chart::kLineColor, 0);
        } else if (grey) {
            table.getRowStyle(row).setBackground(kGrey, chart::kLineColor, 0);
        }
        table.setText(1, row, lab(in.reference, i));
        table.setText(2, row, lab(in.measured, i));
        table.setText(3, row, getFString(in.deltaE[i]));
    }

    // 9. The summary in the last three rows, with the values passed in.
    const int n = table.getRowCount();
    for (int row = n - 3; row < n; ++row)
        table.getCell(2, row).setFontStyle(font, 0);
    const std::pair<QString, double> summary[] = {{Qorvel_Strings1::kMin(), in.minimum},
                                                  {Qorvel_Strings1::kMax(), in.maximum},
                                                  {Qorvel_Strings1::kAverage(), in.average}};
    for (int k = 0; k < 3; ++k) {
        table.setText(2, n - 3 + k, summary[k].first);
        table.setText(3, n - 3 + k, getFString(summary[k].second));
    }

    // 10. As tall as the table with room for the value axis.
    c.layout();
    table.layout(font);
    const int width = c.getWidth();
    const int tableHeight = table.getHeight();
    const int headerHeight = table.getCell(0, 0).getHeight();
    c.setSize(width, tableHeight + 1 + 4 * headerHeight);

    // 11. The plot area beside the table.
    c.setPlotArea(table.getWidth(), headerHeight, width - table.getWidth(), tableHeight, chart::kTransparent, -1, -1,
                  0xC0C0C0, chart::kTransparent);

    // 12. The grey header band across the plot area, behind the scale.
    addHeaderBand(c, headerHeight);

    // 13. The picture; 14. the score.
    appendPicture(window().CalibrationAccuracyText(), c);
    window().mMonitorRating[kColorAccuracyScore] = 5 - std::min(in.average, 10.0) / 2;
}

}  // namespace zentyr::qorvel
