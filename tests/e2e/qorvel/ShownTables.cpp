/*
 * Passes each section's readings on to the program's charts and, for contrast, presets and
 * uniformity, copies the text of the table just drawn into m_rows. Drawing has to come first,
 * because the table is found through the charts' last or previous chart. Gamut, tone, colour
 * accuracy and the rating are passed on without being recorded.
 */
#include "tests/e2e/qorvel/ShownTables.h"

#include "zentyrcalqorvel/report/charts/ReportCharts.h"

namespace zentyr::e2e {

void ShownTables::keepLastTable(const QString& section)
{
    // The section's table is the one of the last chart it made.
    QStringList rows;
    const qorvel::chart::XYChart* chart = m_charts.lastChart();
    if (chart && !chart->tables().empty()) {
        const qorvel::chart::Table& table = *chart->tables().back();
        for (int row = 0; row < table.getRowCount(); ++row) {
            QStringList cells;
            // text() takes the column before the row; a row with the cells A, B and C is kept as
            // "A | B | C".
            for (int column = 0; column < table.getColCount(); ++column)
                cells << table.text(column, row);
            rows << cells.join(QLatin1String(" | "));
        }
    }
    // Written even when no chart or table was found, so an empty list replaces the rows of an
    // earlier drawing.
    m_rows[section] = rows;
}

void ShownTables::FillGamut(const colour::XYZColor& black, const colour::XYZColor& red, const colour::XYZColor& green,
                            const colour::XYZColor& blue, const colour::XYZColor& white)
{
    m_charts.FillGamut(black, red, green, blue, white);
}

void ShownTables::FillTone(const std::vector<colour::XYZColor>& readings, const QString& title, double targetGamma)
{
    m_charts.FillTone(readings, title, targetGamma);
}

void ShownTables::FillContrast(const std::vector<colour::XYZColor>& blacks, const std::vector<colour::XYZColor>& whites)
{
    m_charts.FillContrast(blacks, whites);
    keepLastTable(QStringLiteral("contrast"));
}

void ShownTables::FillOSD(const QStringList& names, const std::vector<colour::XYZColor>& blacks,
                          const std::vector<colour::XYZColor>& whites)
{
    m_charts.FillOSD(names, blacks, whites);
    keepLastTable(QStringLiteral("osd"));
}

void ShownTables::FillUniformity(const QString& title, const std::vector<colour::XYZColor>& readings, bool color)
{
    m_charts.FillUniformity(title, readings, color);
    // The block's table is drawn before its contour map.
    const qorvel::chart::XYChart* chart = m_charts.previousChart();
    // Colour fills are drawn but leave the recorded levels as they were.
    if (!color && chart && !chart->tables().empty()) {
        const qorvel::chart::Table& table = *chart->tables().back();
        // The title stands in for row 0, which the loop skips: a table of four rows gives the
        // title and three lines.
        QStringList rows{title};
        for (int row = 1; row < table.getRowCount(); ++row)
            rows << table.text(0, row) + QStringLiteral(" | ") + table.text(1, row) + QStringLiteral(" | ") +
                    table.text(2, row);
        // Each level once, whatever the number of fills.
        m_uniformityLevels[title] = rows;
        // Rebuilt whole from the per-level map after each fill, so a level drawn again replaces
        // its own rows. QMap goes by title in string order, not in the order of drawing: "100"
        // comes before "50".
        QStringList all;
        for (const QStringList& level : m_uniformityLevels)
            all << level;
        m_rows[QStringLiteral("uniformity")] = all;
    }
}

void ShownTables::FillColorAccuracy(const QStringList& names, const std::vector<colour::LabColor>& reference,
                                    const std::vector<colour::LabColor>& measured, const std::vector<double>& deltaE,
                                    double minimum, double maximum, double average,
                                    const std::vector<int64_t>& displayed)
{
    m_charts.FillColorAccuracy(names, reference, measured, deltaE, minimum, maximum, average, displayed);
}

void ShownTables::FillMonitorRating() { m_charts.FillMonitorRating(); }

}  // namespace zentyr::e2e
