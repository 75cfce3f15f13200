// The monitor rating section: the overall score from the seven category scores, and the rating
// chart, a category table beside rows of whole and half marks.
#include "common/base/NumberFormat.h"
#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/report/charts/PageComposition.h"
#include "zentyrcalqorvel/report/charts/ReportCharts.h"
#include "zentyrcalqorvel/report/window/wndReport.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

namespace zentyr::qorvel {

namespace Qorvel_Strings1 = texts::Qorvel_Strings1;
using chart::XYChart;

namespace {

constexpr size_t kOverall = 7;
constexpr int kCategories = 8;
constexpr int kRowHeight = 40;

QStringList categoryTexts()
{
    return {Qorvel_Strings1::kGamut(),
            Qorvel_Strings1::IDS_ToneResponse(),
            Qorvel_Strings1::IDS_WhitePoint(),
            Qorvel_Strings1::kContrast(),
            Qorvel_Strings1::IDS_LuminanceUniformity(),
            Qorvel_Strings1::IDS_ColorUniformity(),
            Qorvel_Strings1::IDS_ColorAccuracy(),
            Qorvel_Strings1::IDS_OverallRating()};
}

// A mark picture beside the program, or nothing when it is not there.
QString markPicture(const QString& applicationFolder, const QString& name)
{
    const QDir data(applicationFolder + QStringLiteral("/Data/Qorvel"));
    const QString path = data.filePath(name);
    return QFileInfo(path).isFile() ? path : QString();
}

using Ratings = std::array<double, kCategories>;

// The overall score, only once every category holds one.
void completeOverall(Ratings& rating)
{
    bool complete = true;
    double sum = 0;
    for (size_t k = 0; k < kOverall && complete; ++k) {
        complete = rating[k] != -1;
        sum += halfMark(rating[k]);
    }
    if (complete)
        rating[kOverall] = sum / 7;
}

// Whole marks at 1 ... floor(h), a half mark after them.
void addMarks(XYChart& c, const Ratings& rating, const QString& whole, const QString& half)
{
    std::vector<double> wholeX, wholeY, halfX, halfY;
    for (int k = 0; k < kCategories; ++k) {
        if (rating[size_t(k)] == -1)
            continue;
        // A damaged report's score beyond 0 to 5 gets the marks the scale holds, no more.
        const double h = halfMark(rating[size_t(k)]);
        if (!std::isfinite(h))
            continue;
        const double shown = std::clamp(h, 0.0, 5.0);
        for (int n = 1; n <= int(std::floor(shown)); ++n) {
            wholeX.push_back(k);
            wholeY.push_back(n);
        }
        if (shown - std::floor(shown) >= 0.5) {
            halfX.push_back(k);
            halfY.push_back(std::floor(shown) + 1);
        }
    }
    const std::pair<chart::Layer*, QString> marks[] = {
        {&c.addScatterLayer(wholeX, wholeY, QString(), 1, 5, -1, -1), whole},
        {&c.addScatterLayer(halfX, halfY, QString(), 1, 5, -1, -1), half},
    };
    for (const auto& [layer, picture] : marks) {
        if (chart::DataSet* set = layer->getDataSet(0); set && !picture.isEmpty())
            set->setDataSymbol(picture);
    }
}

// The table: categories, ratings, rows 40 high under a header.
chart::Table& addRatingTable(XYChart& c, const Ratings& rating, const QString& font)
{
    chart::Table& table = c.xAxis().makeLabelTable();
    table.getStyle().setMargin(12, 12, 2, 2);
    table.getStyle().setFontSize(10, 0);
    table.appendCol();
    table.appendCol();
    for (int row = 0; row < table.getRowCount(); ++row)
        table.getRowStyle(row).setHeight(kRowHeight);
    chart::TextBox& header = table.insertRow(0);
    header.setFontStyle(font, 0);
    header.setBackground(0xEEEEEE, chart::kLineColor, 0);
    table.setText(0, 0, Qorvel_Strings1::IDS_Category());
    table.setText(1, 0, Qorvel_Strings1::IDS_Rating());
    table.getColStyle(0).setFontStyle(font, 0);
    table.getColStyle(0).setAlignment(4);
    table.getColStyle(1).setAlignment(5);

    // The ratings.
    for (int k = 0; k < kCategories; ++k) {
        const double s = rating[size_t(k)];
        table.setText(1, k + 1, s == -1 ? QString() : QString::fromStdString(base::formatNumber(halfMark(s), "0.0")));
    }
    return table;
}

// Notes on the rows without a score, carried by bars of no length.
void addMissingNotes(XYChart& c, const Ratings& rating, const QString& font)
{
    QStringList notes;
    for (int k = 0; k < kCategories; ++k) {
        if (rating[size_t(k)] != -1)
            notes << QString();
        else
            notes << (k == int(kOverall) ? Qorvel_Strings1::IDS_AvailableAfter()
                                         : Qorvel_Strings1::IDS_TestNotPerformed());
    }
    chart::Layer& bars = c.addBarLayer(0, 0);
    bars.addDataSet(std::vector<double>(kCategories, 0.0), 0x000000, QString());
    bars.addExtraField(notes);
    bars.setAggregateLabelFormat(QStringLiteral("{field0}"));
    bars.setAggregateLabelStyle(font, 8, chart::kTextColor, 0);
    bars.setDataLabelStyle(QString(), 8, chart::kTextColor, 0).setAlignment(4);
}

}  // namespace

void ReportCharts::FillMonitorRating()
{
    auto& rating = window().mMonitorRating;
    completeOverall(rating);

    // 1, 2. Categories and marks.
    const QStringList categories = categoryTexts();
    const QString whole = markPicture(m_applicationFolder, QStringLiteral("ZentyrCWhole.jpg"));
    const QString half = markPicture(m_applicationFolder, QStringLiteral("ZentyrCHalf.jpg"));
    const QString font = DefaultLangFont();

    // 3, 4. Page break and heading.
    startSection();
    appendHeading(window().MonitorRatingText(), Qorvel_Strings1::IDS_MonitorRating());

    // 5 to 9. The chart, categories downwards from Gamut, its marks and their scale.
    XYChart& c = newBarChart(categories, true);
    addMarks(c, rating, whole, half);
    c.yAxis().setDateScale(0, 6,
                           QStringList{QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                       QStringLiteral("4"), QStringLiteral("5"), QString()});

    // 10 to 12. The table and the notes of rows without a score.
    chart::Table& table = addRatingTable(c, rating, font);
    addMissingNotes(c, rating, font);

    // 13. As tall as the table and its header.
    c.layout();
    table.layout(font);
    const int headerHeight = table.getCell(0, 0).getHeight();
    c.setSize(c.getWidth(), headerHeight + table.getHeight() + 1);

    // 14. The plot area beside the table.
    const int tableWidth = table.getWidth();
    c.setPlotArea(tableWidth, headerHeight, c.getWidth() - tableWidth, table.getHeight(), chart::kTransparent, -1, -1,
                  0xC0C0C0, chart::kTransparent);

    // 15. The header band over the marks.
    addHeaderBand(c, headerHeight);

    // 16. The picture.
    appendPicture(window().MonitorRatingText(), c);
}

}  // namespace zentyr::qorvel
