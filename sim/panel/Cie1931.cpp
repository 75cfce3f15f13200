/*
 * Refines the published CIE 1931 table to a smaller wavelength step and keeps the result for the
 * life of the program. At its first call cie1931() splits the table into three columns, runs each
 * through spragueInterpolate() and joins them again. Published values pass through unchanged apart
 * from the clamp at zero.
 */
#include "sim/panel/Cie1931.h"

#include <algorithm>

namespace zentyr::sim {

std::vector<double> spragueInterpolate(const std::vector<double>& values, int factor)
{
    const size_t n = values.size();
    // The end formulas need six values; shorter input comes back as it is, without added points.
    if (n < 6 || factor < 1)
        return values;
    // Two extrapolated neighbours at each end (Sprague's end coefficients, ÷ 209).
    static constexpr double kEnds[4][6] = {{884, -1960, 3033, -2648, 1080, -180},
                                           {508, -540, 488, -367, 144, -24},
                                           {-24, 144, -367, 488, -540, 508},
                                           {-180, 1080, -2648, 3033, -1960, 884}};
    const auto end = [&](int row, size_t from) {
        double sum = 0;
        for (int k = 0; k < 6; ++k)
            sum += kEnds[row][k] * values[from + k];
        return sum / 209.0;
    };
    std::vector<double> p;
    p.reserve(n + 4);
    p.push_back(end(0, 0));
    p.push_back(end(1, 0));
    p.insert(p.end(), values.begin(), values.end());
    p.push_back(end(2, n - 6));
    p.push_back(end(3, n - 6));

    std::vector<double> out;
    // Six values at factor 5 give 5 × 5 + 1 = 26 points.
    out.reserve((n - 1) * factor + 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        // p has two extra points in front, so p[i + 2] is values[i]; the last pass reaches q[5] =
        // p[n + 3], the last of its n + 4 entries.
        const double* q = &p[i];  // q[2] is values[i], q[3] values[i + 1]
        const double a1 = (2 * q[0] - 16 * q[1] + 16 * q[3] - 2 * q[4]) / 24;
        const double a2 = (-q[0] + 16 * q[1] - 30 * q[2] + 16 * q[3] - q[4]) / 24;
        const double a3 = (-9 * q[0] + 39 * q[1] - 70 * q[2] + 66 * q[3] - 33 * q[4] + 7 * q[5]) / 24;
        const double a4 = (13 * q[0] - 64 * q[1] + 126 * q[2] - 124 * q[3] + 61 * q[4] - 12 * q[5]) / 24;
        const double a5 = (-5 * q[0] + 25 * q[1] - 50 * q[2] + 50 * q[3] - 25 * q[4] + 5 * q[5]) / 24;
        out.push_back(q[2]);
        for (int k = 1; k < factor; ++k) {
            const double x = double(k) / factor;
            // The polynomial gives q[2] at x = 0 and q[3] at x = 1, so neighbouring intervals meet
            // at the given values.
            out.push_back(q[2] + x * (a1 + x * (a2 + x * (a3 + x * (a4 + x * a5)))));
        }
    }
    out.push_back(values.back());
    return out;
}

const std::array<ColourMatch, kCieCount>& cie1931()
{
    static const std::array<ColourMatch, kCieCount> table = [] {
        std::vector<double> rows[3];
        for (const ColourMatch& c : kCie1931Published) {
            rows[0].push_back(c.x);
            rows[1].push_back(c.y);
            rows[2].push_back(c.z);
        }
        constexpr int kFactor = kCiePublishedStepNm / kCieStepNm;
        for (auto& row : rows)
            row = spragueInterpolate(row, kFactor);
        std::array<ColourMatch, kCieCount> made{};
        // Interpolation can swing below zero beside a steep rise, hence the clamp. The refined
        // columns must hold at least kCieCount values.
        for (int i = 0; i < kCieCount; ++i)
            made[i] = {std::max(0.0, rows[0][i]), std::max(0.0, rows[1][i]), std::max(0.0, rows[2][i])};
        return made;
    }();
    return table;
}

}  // namespace zentyr::sim
