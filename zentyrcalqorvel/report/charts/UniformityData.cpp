/*
 * Spreads up to nine cell values into coordinate and value lists that a chart layer can take
 * directly. One builder forms a grid, with separate axis lists and its values row by row; the
 * other forms loose points, with an x and a y for each. Both overwrite whatever the caller's
 * vectors held and end by writing their lists to the log.
 */
#include "zentyrcalqorvel/report/charts/UniformityData.h"

#include "zentyrcalqorvel/report/reading/ReportFormatting.h"

#include <QString>
#include <QStringList>

#include <cmath>

namespace zentyr::qorvel {

namespace {

// A short list is no error: with 4 values, cells 4 to 8 come back as NaN.
double cell(const std::vector<double>& cells, size_t n) { return n < cells.size() ? cells[n] : std::nan(""); }

QString listed(const std::vector<double>& values)
{
    QStringList texts;
    for (const double v : values)
        texts << QString::number(v, 'g', 10);
    return texts.join(QLatin1Char(' '));
}

void trace(bool colour, const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z)
{
    LogWrite(colour ? QStringLiteral("Color Uniformity") : QStringLiteral("Luminance Uniformity"));
    LogWrite(QStringLiteral("x: ") + listed(x));
    LogWrite(QStringLiteral("y: ") + listed(y));
    LogWrite(QStringLiteral("z: ") + listed(z));
}

}  // namespace

void BuildUniformityData(const std::vector<double>& cells, std::vector<double>& x, std::vector<double>& y,
                         std::vector<double>& z, bool colour)
{
    x.assign(5, 0);
    y.assign(5, 0);
    z.assign(25, 0);
    for (size_t i = 0; i < 3; ++i)
        x[i + 1] = y[i + 1] = double(i) + 0.5;
    x[4] = y[4] = 3;
    for (size_t r = 0; r < 3; ++r) {
        for (size_t c = 0; c < 3; ++c)
            z[(r + 1) * 5 + c + 1] = cell(cells, r * 3 + c);
    }
    // Columns first, rows second: the outer rows are copied whole, so they take their corners from
    // the ends filled here. Cell 0 goes to z[6], from there to z[5], and the next loop takes z[5]
    // to z[0].
    for (size_t row = 1; row <= 3; ++row) {
        z[row * 5] = z[row * 5 + 1];
        z[row * 5 + 4] = z[row * 5 + 3];
    }
    for (size_t c = 0; c < 5; ++c) {
        z[c] = z[5 + c];
        z[20 + c] = z[15 + c];
    }
    trace(colour, x, y, z);
}

void BuildUniformityData1(const std::vector<double>& cells, std::vector<double>& x, std::vector<double>& y,
                          std::vector<double>& z, bool colour)
{
    x.assign(9, 0);
    y.assign(9, 0);
    z.assign(9, 0);
    for (size_t r = 0; r < 3; ++r) {
        for (size_t c = 0; c < 3; ++c) {
            x[r * 3 + c] = double(c) + 0.5;
            y[r * 3 + c] = double(r) + 0.5;
        }
    }
    for (size_t n = 0; n < 9; ++n)
        z[n] = cell(cells, n);
    trace(colour, x, y, z);
}

}  // namespace zentyr::qorvel
