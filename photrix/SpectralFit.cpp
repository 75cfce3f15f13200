/*
 * Solves weighted linear least squares through the normal equations. Regress sums the k × k matrix
 * and the right-hand side over the n samples, lets SymmetricMatrixInvert invert the matrix in
 * place and multiplies the two. LoadWeighting supplies sample weights for such a fit.
 */
#include "photrix/SpectralFit.h"

#include <cmath>
#include <vector>

namespace zentyr::photrix {

// Reads and updates the upper triangle only, then mirrors it. For the rows 2 1 and 1 2, round one
// leaves 0.5, -0.5 and 1.5 there, and round two 2/3, -1/3 and 2/3. On failure A stays partly
// swept.
bool SymmetricMatrixInvert(double* A, int m)
{
    auto a = [A, m](int r, int c) -> double& { return A[r * m + c]; };
    std::vector<double> P(m), Q(m);
    std::vector<bool> unswept(m, true);
    for (int round = 0; round < m; ++round) {
        int k = -1;
        double best = 0.0;
        for (int r = 0; r < m; ++r)
            if (unswept[r] && std::fabs(a(r, r)) > best) {
                // A NaN diagonal fails the comparison too, so it is never chosen as pivot.
                best = std::fabs(a(r, r));
                k = r;
            }
        if (k < 0)
            return false;  // no pivot left above zero: singular
        unswept[k] = false;
        P[k] = 1.0 / a(k, k);
        Q[k] = 1.0;
        a(k, k) = 0.0;
        for (int u = 0; u < k; ++u) {
            Q[u] = a(u, k);
            P[u] = unswept[u] ? -a(u, k) * P[k] : a(u, k) * P[k];
            a(u, k) = 0.0;
        }
        for (int v = k + 1; v < m; ++v) {
            Q[v] = unswept[v] ? a(k, v) : -a(k, v);
            P[v] = -a(k, v) * P[k];
            a(k, v) = 0.0;
        }
        for (int r = 0; r < m; ++r)
            for (int c = r; c < m; ++c)
                a(r, c) += Q[r] * P[c];
    }
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < r; ++c)
            a(r, c) = a(c, r);
    return true;
}

bool Regress(const double* y, const double* X, const double* w, double* beta, int k, int n)
{
    if (n - k <= 0)
        return false;
    std::vector<double> normal(k * k), rhs(k);
    for (int i = 0; i < k; ++i) {
        for (int j = 0; j < k; ++j) {
            double sum = 0.0;
            for (int p = 0; p < n; ++p)
                sum += w[p] * X[i * n + p] * X[j * n + p];
            normal[i * k + j] = sum;
        }
        double sum = 0.0;
        for (int p = 0; p < n; ++p)
            sum += w[p] * X[i * n + p] * y[p];
        rhs[i] = sum;
    }
    if (!SymmetricMatrixInvert(normal.data(), k))
        return false;
    for (int i = 0; i < k; ++i) {
        double sum = 0.0;
        for (int j = 0; j < k; ++j)
            sum += normal[i * k + j] * rhs[j];
        beta[i] = sum;
    }
    return true;
}

// The type index is unnamed because the weights do not depend on it.
bool LoadWeighting(int, double* weights, int count)
{
    for (int i = 0; i < count; ++i)
        weights[i] = 1.0;
    return true;
}

}  // namespace zentyr::photrix
