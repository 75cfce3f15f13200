/*
 * Fills the two kinds of uniformity table and, in the same pass, the list of numbers behind their
 * last column. Each function first scans the cells for a reference, the brightest or the one
 * nearest the white, then goes over them again to measure each against it, so the second loop
 * needs the first to be finished. Undefined results travel as NaN and become a dash only when they
 * are formatted.
 */
#include "zentyrcalqorvel/report/charts/UniformityTables.h"

#include "common/base/NumberFormat.h"
#include "common/colour/ColorSpaces.h"
#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/report/reading/ReportFormatting.h"

#include <cmath>

namespace zentyr::qorvel {

namespace Qorvel_Strings1 = texts::Qorvel_Strings1;

namespace {

// The table's own white, close to but not the D65 of the colour module.
constexpr colour::XYZColor kWhite{0.950166, 1.0, 1.087654};
constexpr int kLeft = 4;
const QString kNoValue = QStringLiteral("\u2014");

QString format(double value, const char* mask)
{
    if (!std::isfinite(value))
        return kNoValue;
    return QString::fromStdString(base::formatNumber(value, mask));
}

// One factor for X, Y and Z changes the luminance and leaves the chromaticity as it was.
colour::XYZColor scaled(const colour::XYZColor& c, double factor) { return {c.X * factor, c.Y * factor, c.Z * factor}; }

QString labText(const colour::LabColor& lab)
{
    if (!std::isfinite(lab.L) || !std::isfinite(lab.a) || !std::isfinite(lab.b))
        return kNoValue;
    const QString mask = QStringLiteral("000.00");
    return MyFormat(lab.L, mask) + QStringLiteral(", ") + MyFormat(lab.a, mask) + QStringLiteral(", ") +
        MyFormat(lab.b, mask);
}

// Column 0: the cell's number, the reference cell's with its note; left aligned.
void numberCell(chart::Table& table, size_t n, bool reference, const QString& note)
{
    QString text = QString::number(n + 1);
    if (reference)
        text += QStringLiteral(" (") + note + QLatin1Char(')');
    table.setText(0, int(n) + 1, text);
    table.getCell(0, int(n) + 1).setAlignment(kLeft);
}

}  // namespace

void TableLuminanceUniformity(chart::Table& table, const std::vector<colour::XYZColor>& cells,
                              std::vector<double>& values)
{
    table.setText(0, 0, Qorvel_Strings1::kQuadrant());
    table.setText(1, 0, Qorvel_Strings1::kLuminancecdm2());
    table.setText(2, 0, Qorvel_Strings1::kDiffToMax());
    double maximum = 0;
    size_t brightest = 0;
    // The comparison is strict, so the first of equally bright cells wins. If no cell is above 0,
    // brightest stays 0 and the first row carries the note although its value is NaN.
    for (size_t n = 0; n < cells.size(); ++n) {
        if (cells[n].Y > maximum) {
            maximum = cells[n].Y;
            brightest = n;
        }
    }
    values.resize(cells.size());
    // With a maximum of 200, a cell of 150 gives (200 - 150) * 100 / 200 = 25, and the brightest
    // cell itself gives 0.
    for (size_t n = 0; n < cells.size(); ++n) {
        numberCell(table, n, n == brightest, Qorvel_Strings1::kMaximum());
        table.setText(1, int(n) + 1, format(cells[n].Y, "#.0"));
        // No light in the brightest cell: there is nothing to fall short of.
        values[n] = maximum > 0 ? (maximum - cells[n].Y) * 100 / maximum : std::nan("");
        const QString difference = format(values[n], "#0");
        table.setText(2, int(n) + 1, std::isfinite(values[n]) ? difference + QLatin1Char('%') : difference);
    }
}

void TableColorUniformity(chart::Table& table, const std::vector<colour::XYZColor>& cells, std::vector<double>& values)
{
    table.setText(0, 0, Qorvel_Strings1::kQuadrant());
    table.setText(1, 0, Qorvel_Strings1::kColorLab());
    table.setText(2, 0, Qorvel_Strings1::kDeltaToClosest());
    const colour::xyYColor white = colour::XYZ2xyY(kWhite);
    // A cell must come closer than 100 to be taken, and a NaN distance fails that comparison too.
    // If none passes, the second cell is the reference.
    double best = 100;
    size_t reference = 1;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Luminance is set to 1 on both sides below, so a dim cell is not judged farther from the
        // white for its dimness.
        const colour::xyYColor c = colour::XYZ2xyY(cells[i]);
        const double d =
            colour::CalculateDeltaE(colour::xyYColor{white.x, white.y, 1}, colour::xyYColor{c.x, c.y, 1}, kWhite);
        if (d < best) {
            best = d;
            reference = i;
        }
    }
    // A single cell farther than 100 from the white leaves no second cell to refer to.
    const double none = std::nan("");
    const colour::XYZColor r = reference < cells.size() ? cells[reference] : colour::XYZColor{none, none, none};
    values.resize(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        // With the cell at 100 and the reference at 400, the factors are 2 and 0.5 and both land
        // on 200. A cell of luminance 0 ends as NaN, since 0 times an infinite factor is no
        // number.
        const colour::XYZColor& c = cells[i];
        numberCell(table, i, i == reference, Qorvel_Strings1::kClosestToD65());
        // Both at the geometric mean of their luminances, each with its own chromaticity.
        const colour::XYZColor cellAtMean = scaled(c, std::sqrt(r.Y / c.Y));
        const colour::XYZColor referenceAtMean = scaled(r, std::sqrt(c.Y / r.Y));
        // The Lab text is that of the scaled cell, not of the measured one, so its L depends on
        // the reference too.
        table.setText(1, int(i) + 1, labText(colour::XYZ2Lab(cellAtMean, kWhite)));
        table.getCell(1, int(i) + 1).setAlignment(kLeft);
        values[i] = colour::CalculateDeltaE(colour::XYZ2xyY(cellAtMean), colour::XYZ2xyY(referenceAtMean), kWhite);
        table.setText(2, int(i) + 1, format(values[i], "#0.0"));
    }
}

}  // namespace zentyr::qorvel
