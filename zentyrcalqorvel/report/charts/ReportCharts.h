#pragma once
// The report's section charts: each section writes its heading and its chart pictures into its
// own page and the combined document of the report window, and leaves its score in the
// window's rating store. The report readers reach them as ReportSections.
#include "zentyrcalqorvel/report/chartkit/XYChart.h"
#include "zentyrcalqorvel/report/reading/ReportSections.h"

#include <QRect>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <memory>

namespace zentyr::qorvel {

class Globals;
class wndReport;

namespace report {
class ReportText;
}

// The half-mark value of a score: s to the nearest multiple of 0.5, halves upwards.
double halfMark(double score);

class ReportCharts : public ReportSections {
public:
    // applicationFolder holds "Data/Qorvel" with the rating's mark pictures. The window may be
    // given as its accessor, which the sections call only while they draw (the program's
    // window is made at its first use, after its sections are handed to it).
    ReportCharts(wndReport& window, Globals& globals, QString applicationFolder);
    ReportCharts(std::function<wndReport&()> window, Globals& globals, QString applicationFolder);
    ~ReportCharts() override;

    void FillGamut(const colour::XYZColor& black, const colour::XYZColor& red, const colour::XYZColor& green,
                   const colour::XYZColor& blue, const colour::XYZColor& white) override;
    void FillTone(const std::vector<colour::XYZColor>& readings, const QString& title, double targetGamma) override;
    void FillContrast(const std::vector<colour::XYZColor>& blacks,
                      const std::vector<colour::XYZColor>& whites) override;
    void FillOSD(const QStringList& names, const std::vector<colour::XYZColor>& blacks,
                 const std::vector<colour::XYZColor>& whites) override;
    void FillUniformity(const QString& title, const std::vector<colour::XYZColor>& readings, bool color) override;
    void FillColorAccuracy(const QStringList& names, const std::vector<colour::LabColor>& reference,
                           const std::vector<colour::LabColor>& measured, const std::vector<double>& deltaE,
                           double minimum, double maximum, double average,
                           const std::vector<int64_t>& displayed) override;
    // The table variant: no reversed axis, the header in the first name's row, a row appended
    // per patch.
    void FillColorAccuracyMOD(const QStringList& names, const std::vector<colour::LabColor>& reference,
                              const std::vector<colour::LabColor>& measured, const std::vector<double>& deltaE,
                              double minimum, double maximum, double average, const std::vector<int64_t>& displayed);
    void FillMonitorRating() override;

    // The charts of the last two pictures drawn, for tests: their drawn items and QCharts (the
    // tone section's curve before its grey ramp, a uniformity block's table before its map).
    chart::XYChart* lastChart() const { return m_recentCharts.empty() ? nullptr : m_recentCharts.back().get(); }
    chart::XYChart* previousChart() const { return m_recentCharts.size() < 2 ? nullptr : m_recentCharts.front().get(); }
    // Where the gamut chart reads the window's scale factor; tests give their own.
    void setScaleFactorSource(std::function<double()> source) { m_scaleFactor = std::move(source); }

private:
    struct ColorAccuracyInput;
    void colorAccuracy(const ColorAccuracyInput& in, bool variant);
    // A section's start in the combined document: a page break unless it is the first section.
    void startSection();
    void appendHeading(report::ReportText* page, const QString& text);
    void appendPicture(report::ReportText* page, chart::XYChart& chart);
    void appendPicture(report::ReportText* page, const QImage& picture);
    // A new chart as the last chart.
    chart::XYChart& makeChart(int width, int height);
    // A new chart of the report's look (shadow, report font) as the last chart.
    chart::XYChart& newChart(int height);
    // Axes swapped, categories down from the first, the value scale along the top.
    chart::XYChart& newBarChart(const QStringList& categories, bool reverse);
    // The grey band over the plot area that extends a table's header row.
    static void addHeaderBand(chart::XYChart& chart, int headerHeight);
    // The contrast and preset tables: a header row and one row of five texts per entry.
    QImage readingsTable(const QStringList& header, const std::vector<std::array<QString, 5>>& rows);
    // A chart holding only a table in the report's table style (header row on grey, the first
    // column in the report font), widened to the chart and cut to the table's height.
    QImage tablePicture(int columns, int rows, const std::function<void(chart::Table&)>& fill);
    // The tone section's two charts: the report's frame, a bordered chart, its axes titled.
    chart::XYChart& newToneChart(int height, const QRect& plot, const QString& yTitle);
    void appendTonePicture(chart::XYChart& chart);
    QImage uniformityContour(const std::vector<double>& values, bool colour);
    double scaleFactor() const;

    wndReport& window() const { return m_window(); }

    std::function<wndReport&()> m_window;
    Globals& m_globals;
    QString m_applicationFolder;
    std::deque<std::unique_ptr<chart::XYChart>> m_recentCharts;
    std::function<double()> m_scaleFactor;
};

}  // namespace zentyr::qorvel
