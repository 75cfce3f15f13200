/*
 * Reduces three tasks to one elimination routine. fitLeastSquares builds the normal equations and
 * hands them to solveLinear, and invert calls solveLinear once per unit vector. A system without a
 * usable pivot comes back as nullopt through all three, so callers must test the result.
 */
#include "sim/colorimeter/LeastSquares.h"

#include <cmath>
#include <utility>

namespace zentyr::sim::colorimeter {

std::optional<std::vector<double>> solveLinear(std::vector<double> a, std::vector<double> b)
{
    // b sets the size. With n = 0 the loops are skipped and the answer is an empty vector, not
    // nullopt.
    const size_t n = b.size();
    if (a.size() != n * n)
        return std::nullopt;
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < n; ++r)
            if (std::abs(a[r * n + col]) > std::abs(a[pivot * n + col]))
                pivot = r;
        // The largest remaining entry of the column is tried as divisor; if even that is
        // practically zero, the rows are dependent.
        if (std::abs(a[pivot * n + col]) < 1e-300)
            return std::nullopt;
        if (pivot != col) {
            for (size_t c = 0; c < n; ++c)
                std::swap(a[col * n + c], a[pivot * n + c]);
            std::swap(b[col], b[pivot]);
        }
        for (size_t r = col + 1; r < n; ++r) {
            const double f = a[r * n + col] / a[col * n + col];
            for (size_t c = col; c < n; ++c)
                a[r * n + c] -= f * a[col * n + c];
            b[r] -= f * b[col];
        }
    }
    std::vector<double> x(n);
    // Runs from the last row up, because row i needs each x[c] with c > i.
    for (size_t i = n; i-- > 0;) {
        double s = b[i];
        for (size_t c = i + 1; c < n; ++c)
            s -= a[i * n + c] * x[c];
        x[i] = s / a[i * n + i];
    }
    return x;
}

std::optional<std::vector<double>> fitLeastSquares(const std::vector<std::vector<double>>& basis,
                                                   const std::vector<double>& target)
{
    // Each basis[i] must hold at least target.size() values. Two identical basis functions give a
    // matrix like [[5,5],[5,5]]; elimination leaves a zero pivot and the fit returns nullopt.
    const size_t k = basis.size();
    std::vector<double> normal(k * k, 0.0), rhs(k, 0.0);
    for (size_t i = 0; i < k; ++i) {
        for (size_t j = 0; j < k; ++j)
            for (size_t p = 0; p < target.size(); ++p)
                normal[i * k + j] += basis[i][p] * basis[j][p];
        for (size_t p = 0; p < target.size(); ++p)
            rhs[i] += basis[i][p] * target[p];
    }
    return solveLinear(std::move(normal), std::move(rhs));
}

}  // namespace zentyr::sim::colorimeter

namespace zentyr::sim::colorimeter {

std::optional<std::vector<double>> invert(const std::vector<double>& a, size_t n)
{
    std::vector<double> out(n * n);
    for (size_t col = 0; col < n; ++col) {
        std::vector<double> unit(n, 0.0);
        unit[col] = 1.0;
        // solveLinear works on its own copy of a, so each column starts from the unreduced matrix.
        const auto x = solveLinear(a, unit);
        if (!x)
            return std::nullopt;
        for (size_t r = 0; r < n; ++r)
            out[r * n + col] = (*x)[r];
    }
    return out;
}

}  // namespace zentyr::sim::colorimeter
