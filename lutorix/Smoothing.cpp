/*
 * Fits a polynomial to a curve while holding its ends at (0, 0) and (1, 1), then samples it at any
 * number of levels. smooth copies the input into 1-based arrays, a solver finds the coefficients
 * through pinnedLeastSquares and its determinants, and the result is evaluated as x plus the
 * weighted terms x^k - x. polint stands apart and interpolates through its points exactly.
 */
#include "lutorix/Smoothing.h"

#include <array>
#include <cmath>
#include <vector>

namespace zentyr::lutorix {
namespace {

constexpr int32_t kMaxSmoothPoints = 256;

double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

// Least squares for y - x over the pinned basis x^k - x, k = degree down to 2, by Cramer's rule.
// A singular system falls back to the straight line (all coefficients 0).
template <int Terms>
void pinnedLeastSquares(int32_t n, const double* x, const double* y, double* c)
{
    // Three terms make a quartic, four a quintic.
    constexpr int degree = Terms + 1;
    double A[Terms][Terms + 1] = {};  // column l, 1-based entry k
    double b[Terms + 1] = {};
    for (int32_t i = 1; i <= n; ++i) {
        double phi[Terms + 1];
        // phi[1] belongs to the highest power and phi[Terms] to x^2 - x. Each is 0 at x = 0 and x
        // = 1, which pins the ends and also means that the first and last input values have no
        // influence on the fit.
        for (int k = 1; k <= Terms; ++k)
            phi[k] = std::pow(x[i], degree + 1 - k) - x[i];
        for (int k = 1; k <= Terms; ++k) {
            b[k] += (y[i] - x[i]) * phi[k];
            for (int l = 1; l <= Terms; ++l)
                A[l - 1][k] += phi[k] * phi[l];
        }
    }
    auto det = [](const double* const* cols) {
        if constexpr (Terms == 3)
            return det3(cols[0], cols[1], cols[2]);
        else
            return det4(cols[0], cols[1], cols[2], cols[3]);
    };
    const double* cols[Terms];
    for (int l = 0; l < Terms; ++l)
        cols[l] = A[l];
    const double D = det(cols);
    // Cleared before the singular test, so the early return leaves the straight line y = x.
    for (int k = 0; k <= degree; ++k)
        c[k] = 0.0;
    if (D == 0.0 || !std::isfinite(D))
        return;
    for (int l = 0; l < Terms; ++l) {
        const double* replaced[Terms];
        // Cramer's rule: column l gives way to the right-hand side. Column 0 yields the
        // coefficient of the highest power, hence degree - l.
        for (int m = 0; m < Terms; ++m)
            replaced[m] = m == l ? b : A[m];
        c[degree - l] = det(replaced) / D;
    }
}

template <int Degree>
void smooth(const double* in, int32_t nIn, double* out, int32_t nOut)
{
    // Fewer than two points would divide by zero in the grid below. Out is left unwritten in these
    // cases.
    if (nIn < 2 || nIn > kMaxSmoothPoints || nOut < 2)
        return;
    std::array<double, kMaxSmoothPoints + 1> x{}, y{};
    for (int32_t i = 0; i < nIn; ++i) {
        x[i + 1] = i * 1.0 / (nIn - 1);
        // All input is copied before any output is written, so both may be the same array.
        y[i + 1] = in[i];
    }
    double c[Degree + 1];
    if constexpr (Degree == 4)
        lsqrpoly4(nIn, x.data(), y.data(), 4, c);
    else
        lsqrpoly5(nIn, x.data(), y.data(), 5, 0.0f, c);
    for (int32_t j = 0; j < nOut; ++j) {
        const double t = j * 1.0 / (nOut - 1);
        double v = t;
        for (int k = Degree; k >= 2; --k)
            v += c[k] * (std::pow(t, k) - t);
        // The ends are pinned, but the polynomial can leave 0-1 between them.
        out[j] = clamp01(v);
    }
}

}  // namespace

void SmoothDataB(const double* in, int32_t nIn, double* out, int32_t nOut) { smooth<4>(in, nIn, out, nOut); }
void SmoothDataC(const double* in, int32_t nIn, double* out, int32_t nOut) { smooth<5>(in, nIn, out, nOut); }

// The degree argument is ignored; the number of terms is fixed by the template.
int32_t lsqrpoly4(int32_t n, const double* x, const double* y, int32_t, double* c)
{
    pinnedLeastSquares<3>(n, x, y, c);
    return 0;
}

int32_t lsqrpoly5(int32_t n, const double* x, const double* y, int32_t, float, double* c)
{
    pinnedLeastSquares<4>(n, x, y, c);
    return 0;
}

double det3(const double* a, const double* b, const double* c)
{
    return a[1] * (b[2] * c[3] - b[3] * c[2]) - a[2] * (b[1] * c[3] - b[3] * c[1]) + a[3] * (b[1] * c[2] - b[2] * c[1]);
}

double det4(const double* a, const double* b, const double* c, const double* d)
{
    // Expanded along the first row; each minor keeps rows 2-4 of the other three columns.
    auto minor = [](const double* p, const double* q, const double* r) {
        // Shifts entries 2-4 down to 1-3, where det3 expects them.
        const double P[4] = {0, p[2], p[3], p[4]}, Q[4] = {0, q[2], q[3], q[4]}, R[4] = {0, r[2], r[3], r[4]};
        return det3(P, Q, R);
    };
    return a[1] * minor(b, c, d) - b[1] * minor(a, c, d) + c[1] * minor(a, b, d) - d[1] * minor(a, b, c);
}

double polint(const double* xa, const double* ya, int32_t n, double x, double* dy)
{
    if (n < 1)
        return 0.0;
    // Finds the point nearest x, whose y is the first estimate; of equally near points the first
    // wins.
    int32_t ns = 1;
    double dif = std::fabs(x - xa[1]);
    std::vector<double> c(n + 1, 0.0), d(n + 1, 0.0);
    for (int32_t i = 1; i <= n; ++i) {
        const double dift = std::fabs(x - xa[i]);
        if (dift < dif) {
            ns = i;
            dif = dift;
        }
        c[i] = d[i] = ya[i];
    }
    // ns now sits one below the nearest point, so c[ns + 1] and d[ns] are the two possible next
    // corrections.
    double y = ya[ns--];
    double correction = 0.0;
    for (int32_t m = 1; m < n; ++m) {
        // The tables are updated in place: rising i reads c[i + 1] before it is overwritten.
        for (int32_t i = 1; i <= n - m; ++i) {
            const double ho = xa[i] - x, hp = xa[i + m] - x;
            const double w = c[i + 1] - d[i];
            double den = ho - hp;
            // Equal abscissas contribute nothing instead of stopping the routine.
            if (den != 0.0)
                den = w / den;
            d[i] = hp * den;
            c[i] = ho * den;
        }
        // Takes the branch that keeps the path centered on x. For (0, 0), (1, 1), (2, 4) at x =
        // 1.5, y starts at 1, gains d[1] = 0.5 and then c[1] = 0.75, giving 2.25.
        correction = (2 * ns < n - m) ? c[ns + 1] : d[ns--];
        y += correction;
    }
    if (dy)
        *dy = correction;
    return y;
}

}  // namespace zentyr::lutorix
