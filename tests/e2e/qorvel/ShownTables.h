#pragma once
// The texts of the tables the report window draws as pictures (brightness and contrast, the
// display's presets): a recorder between the report readers and the program's own section
// charts, which reads each table from the chart just drawn.
#include "zentyrcalqorvel/report/reading/ReportSections.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace zentyr::qorvel {
class ReportCharts;
}

namespace zentyr::e2e {

class ShownTables : public qorvel::ReportSections {
public:
    explicit ShownTables(qorvel::ReportCharts& charts) : m_charts(charts) {}

    /// Per section ("contrast", "osd"): the last drawing's rows, cells joined by " | ";
    /// "uniformity": each level's title and its luminance table's rows.
    const QMap<QString, QStringList>& rows() const { return m_rows; }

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
    void FillMonitorRating() override;

private:
    void keepLastTable(const QString& section);

    qorvel::ReportCharts& m_charts;
    QMap<QString, QStringList> m_rows;
    QMap<QString, QStringList> m_uniformityLevels;  ///< by the level's title
};

}  // namespace zentyr::e2e
