/*
 * Interpolates samples, fits polynomials, solves small linear systems and inverts affine matrices.
 * A solve is a fixed sequence: GaussianElimination factors the matrix in place, MakeLU splits the
 * factors, InterchangeVector reorders the right side, and the lower and then the upper triangular
 * solve turn it into the answer. The steps share the row permutation through a file-level pointer,
 * which ScaleWhitePointD50 installs and restores, so solves must not overlap on different threads.
 * Solver steps return 0 for success, whereas affine_matrix4_inverse returns 1.
 */
#include "lutorix/Numerics.h"

#include "lutorix/HostCallbacks.h"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace zentyr::lutorix {
namespace {

// Compared with a pivot's absolute size, not relative to the other entries, so scaling a matrix
// down far enough makes it count as singular.
constexpr double kSingular = 2.220446049250313e-16;
constexpr double kAffinePrecision = 1e-15;
constexpr const char* kSourceFile = "Numerics";

// The row permutation of the current solve, shared by its steps.
int32_t* g_permutation = nullptr;
int32_t g_permutationSize = 0;

bool usablePivot(double value) { return std::fabs(value) >= kSingular; }  // false for NaN too

}  // namespace

// Needs n of at least 2 and x rising from x[1] in steps of 1 / (n - 1), because the weight
// multiplies by n - 1 instead of dividing by the segment's width. With n = 5 and x from 0 to 1, v
// = 0.3 stops at i = 3, and the weight is (0.3 - 0.25) * 4 = 0.2. A v below x[1] extends the first
// segment.
double linint(const double* x, const double* y, int32_t n, double v)
{
    int32_t i = 2;
    while (i <= n && x[i] < v)
        ++i;
    if (i > n)
        i = n;  // beyond the last sample: continue the last segment rather than read past it
    const int32_t j = i - 1;
    return y[j] + (y[i] - y[j]) * ((v - x[j]) * (n - 1));
}

// Builds polynomials that are orthonormal over the sample points, using a three-term recurrence.
// pCur holds the current one's values at the points and qCur its coefficients in powers of x. Each
// b is the projection of y on that polynomial, so a higher degree adds its own term without
// refitting the lower ones. n must be at least 1.
int32_t lsqrpoly(int32_t n, const double* x, const double* y, int32_t m, float /*tolerance*/, double* c)
{
    const int32_t terms = m + 2;
    std::vector<double> pPrev(n + 1, 0.0), pCur(n + 1, 1.0 / std::sqrt(double(n))), r(n + 1);
    std::vector<double> qPrev(terms, 0.0), qCur(terms, 0.0), qNext(terms);
    qCur[0] = 1.0 / std::sqrt(double(n));
    double aPrev = std::sqrt(double(n));
    double alpha = 0.0, b = 0.0;
    for (int32_t k = 1; k <= n; ++k) {
        alpha += x[k] * pCur[k] * pCur[k];
        b += y[k] * pCur[k];
    }
    // Degree 0 is the mean of y: for y = 2, 4, 9, b is 15 / sqrt(3) and c[0] becomes 5.
    for (int32_t k = 0; k < terms; ++k)
        c[k] = b * qCur[k];
    for (int32_t j = 1; j <= m; ++j) {
        double norm = 0.0, scale = 0.0;
        for (int32_t k = 1; k <= n; ++k) {
            const double shifted = (x[k] - alpha) * pCur[k];
            // Subtracting alpha and the aPrev term makes r orthogonal to the two preceding
            // polynomials. On the first pass pPrev is all zero, so the starting aPrev affects just
            // the stopping threshold below.
            r[k] = shifted - aPrev * pPrev[k];
            norm += r[k] * r[k];
            scale += shifted * shifted;
        }
        const double a = std::sqrt(norm);
        // Fewer distinct x than the degree asks for: what is left is rounding noise, so the
        // fit ends at the degree reached instead of dividing by (nearly) zero.
        if (!(a > 1e-10 * (std::sqrt(scale) + aPrev)) || !std::isfinite(a)) {
            for (int32_t k = 0; k < terms; ++k)
                if (k >= j)
                    c[k] = 0.0;
            // Degree j could not be built, so j - 1 is the last one in c: two distinct x with m =
            // 3 stop at j = 2 and return 1.
            return j - 1;
        }
        // The same recurrence on coefficients: multiplying by x moves each one up a power, hence
        // qCur[k - 1]. It must use the same alpha, aPrev and a as the point values, or c would
        // describe another polynomial.
        for (int32_t k = 0; k < terms; ++k) {
            const double shifted = k > 0 ? qCur[k - 1] : 0.0;
            qNext[k] = (shifted - alpha * qCur[k] - aPrev * qPrev[k]) / a;
        }
        for (int32_t k = 1; k <= n; ++k) {
            pPrev[k] = pCur[k];
            pCur[k] = r[k] / a;
        }
        // Rotates the three buffers without copying; the old qPrev becomes scratch space. In the
        // opposite order the new polynomial would land in qPrev.
        std::swap(qPrev, qCur);
        std::swap(qCur, qNext);
        aPrev = a;
        alpha = 0.0;
        b = 0.0;
        for (int32_t k = 1; k <= n; ++k) {
            alpha += x[k] * pCur[k] * pCur[k];
            b += y[k] * pCur[k];
        }
        for (int32_t k = 0; k < terms; ++k)
            c[k] += b * qCur[k];
    }
    c[m + 1] = 0.0;
    return m;
}

double** MatrixAlloc(int32_t n)
{
    auto** rows = new (std::nothrow) double*[n];
    if (!rows)
        return nullptr;
    for (int32_t i = 0; i < n; ++i) {
        rows[i] = new (std::nothrow) double[n]();
        if (!rows[i]) {
            // Frees just the i rows already made; the later row pointers are still uninitialised.
            MatrixFree(rows, i);
            return nullptr;
        }
    }
    return rows;
}

// Works after GaussianElimination too, which reorders the row pointers but keeps the same set.
// Null is accepted, so callers can free after a partly failed allocation.
void MatrixFree(double** matrix, int32_t n)
{
    if (!matrix)
        return;
    for (int32_t i = 0; i < n; ++i)
        delete[] matrix[i];
    delete[] matrix;
}

double* VectorAlloc(int32_t n) { return new (std::nothrow) double[n](); }
int32_t* VectorAllocInt(int32_t n) { return new (std::nothrow) int32_t[n](); }
void VectorFree(double* vector) { delete[] vector; }
void VectorFreeInt(int32_t* vector) { delete[] vector; }

double Max(double a, double b) { return a >= b ? a : b; }

void Swap(double& a, double& b) { std::swap(a, b); }

// Searches column k from row k down for the largest magnitude. NaN fails both comparisons and is
// passed over, so a column of zeros and NaN returns 0, which the elimination treats as singular.
double MaxNumber(double** a, int32_t* row, int32_t k, int32_t n)
{
    double best = 0.0;
    *row = k;
    for (int32_t i = k; i < n; ++i) {
        const double magnitude = std::fabs(a[i][k]);
        // Max keeps the newer value on a tie, so the later row wins.
        if (Max(magnitude, best) == magnitude) {
            best = magnitude;
            *row = i;
        }
    }
    return best;
}

// Leaves U on and above the diagonal and the multipliers of L below it. The right side is not
// touched here; InterchangeVector applies the row swaps to it later. For rows (1, 2) and (4, 2)
// the swap puts 4 on top, the stored multiplier is -0.25, and the last pivot is 2 - 0.25 * 2 =
// 1.5.
int32_t GaussianElimination(double** a, double* /*vector*/, int32_t n)
{
    if (!g_permutation || g_permutationSize < n)
        return 1;
    for (int32_t k = 0; k < n - 1; ++k) {
        int32_t p = k;
        if (!(MaxNumber(a, &p, k, n) > 0.0))
            return 1;
        // Swapping row pointers also moves the multipliers stored in earlier columns, which is why
        // all swaps can later be applied to b before the lower solve.
        std::swap(a[p], a[k]);
        g_permutation[k] = p;
        for (int32_t i = k + 1; i < n; ++i)
            a[i][k] = -a[i][k] / a[k][k];
        for (int32_t i = k + 1; i < n; ++i)
            for (int32_t j = k + 1; j < n; ++j)
                a[i][j] += a[i][k] * a[k][j];
    }
    // The loop only requires its pivots to be above zero; tiny ones among them are caught later by
    // SolveUpperTriangular. The last pivot never passes through the loop, so it is tested here.
    if (!usablePivot(a[n - 1][n - 1]))
        return 1;
    g_permutation[n - 1] = n - 1;
    // The multipliers were stored negated so that the update could add; L needs them with their
    // own sign.
    for (int32_t i = 1; i < n; ++i)
        for (int32_t j = 0; j < i; ++j)
            a[i][j] = -a[i][j];
    return 0;
}

void MakeLU(double** a, double** l, double** u, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            l[i][j] = i > j ? a[i][j] : (i == j ? 1.0 : 0.0);
            u[i][j] = i <= j ? a[i][j] : 0.0;
        }
}

// Replays the swaps in elimination order, since each acts on the result of the one before. With
// permutation 2, 2, 2, the vector (p, q, r) becomes (r, q, p) and then (r, p, q); running
// backwards would give (q, r, p).
void InterchangeVector(double* b, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        std::swap(b[g_permutation[i]], b[i]);
}

int32_t SolveLowerTriangular(double** l, double* b, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        if (!usablePivot(l[i][i]))
            return 1;
        // Solves in place: entries before i already hold solution values, while b[i] is still the
        // right side.
        double sum = b[i];
        for (int32_t j = 0; j < i; ++j)
            sum -= b[j] * l[i][j];
        b[i] = sum / l[i][i];
    }
    return 0;
}

int32_t SolveUpperTriangular(double** u, double* b, int32_t n)
{
    // Runs from the last row up, because each row needs the unknowns to its right already solved.
    for (int32_t i = n - 1; i >= 0; --i) {
        if (!usablePivot(u[i][i]))
            return 1;
        double sum = b[i];
        for (int32_t j = i + 1; j < n; ++j)
            sum -= u[i][j] * b[j];
        b[i] = sum / u[i][i];
    }
    return 0;
}

// Solves the system whose columns are the primaries and whose right side is D50. Primaries that
// already add up to D50 give factors of 1 apart from rounding. The outputs are written only on
// success.
int32_t ScaleWhitePointD50(xyzColor red, xyzColor green, xyzColor blue, double* sr, double* sg, double* sb)
{
    constexpr int32_t n = 3;
    double** a = MatrixAlloc(n);
    double** l = MatrixAlloc(n);
    double** u = MatrixAlloc(n);
    double* b = VectorAlloc(n);
    int32_t* permutation = VectorAllocInt(n);
    int32_t result = 1;  // also the answer when memory runs out
    if (a && l && u && b && permutation) {
        const xyzColor columns[3] = {red, green, blue};
        for (int32_t j = 0; j < n; ++j) {
            a[0][j] = columns[j].X;
            a[1][j] = columns[j].Y;
            a[2][j] = columns[j].Z;
        }
        b[0] = 0.9642;
        b[1] = 1.0;
        b[2] = 0.8249;
        // The former array is put back before this one is freed, so the shared pointer never
        // outlives its memory and a solve already set up by a caller keeps its permutation.
        int32_t* const previous = std::exchange(g_permutation, permutation);
        const int32_t previousSize = std::exchange(g_permutationSize, n);
        result = GaussianElimination(a, b, n);
        if (result == 0) {
            MakeLU(a, l, u, n);
            InterchangeVector(b, n);
            result = SolveLowerTriangular(l, b, n);
        }
        if (result == 0)
            result = SolveUpperTriangular(u, b, n);
        g_permutation = previous;
        g_permutationSize = previousSize;
        if (result == 0) {
            *sr = b[0];
            *sg = b[1];
            *sb = b[2];
        }
    }
    MatrixFree(a, n);
    MatrixFree(l, n);
    MatrixFree(u, n);
    VectorFree(b);
    VectorFreeInt(permutation);
    return result;
}

// Treats points as row vectors, with the translation in row 3. The input's last column is not read
// and is taken to be 0, 0, 0, 1.
int32_t affine_matrix4_inverse(const Matrix4Struct* inStruct, Matrix4Struct* outStruct)
{
    const auto& in = inStruct->m;
    double pos = 0.0, neg = 0.0;
    const double terms[6] = {
        in[0][0] * in[1][1] * in[2][2],  in[1][0] * in[2][1] * in[0][2],  in[2][0] * in[0][1] * in[1][2],
        -in[2][0] * in[1][1] * in[0][2], -in[1][0] * in[0][1] * in[2][2], -in[0][0] * in[2][1] * in[1][2],
    };
    for (const double t : terms)
        (t >= 0.0 ? pos : neg) += t;
    // Dividing the determinant by the total size of its terms measures cancellation, not scale: a
    // diagonal of 1e-6 has a determinant of 1e-18 but a ratio of 1, and is inverted. The negated
    // comparison also rejects NaN.
    double det = pos + neg;
    if (det == 0.0 || !(std::fabs(det / (pos - neg)) >= kAffinePrecision)) {
        DisplayStrError(kTextGenericError, 1, kSourceFile, __LINE__, 0, 0);
        return 0;
    }
    det = 1.0 / det;
    // Built in a local so that both arguments may point to the same matrix.
    Matrix4Struct result{};
    auto& out = result.m;
    out[0][0] = (in[1][1] * in[2][2] - in[2][1] * in[1][2]) * det;
    out[1][0] = -(in[1][0] * in[2][2] - in[2][0] * in[1][2]) * det;
    out[2][0] = (in[1][0] * in[2][1] - in[2][0] * in[1][1]) * det;
    out[0][1] = -(in[0][1] * in[2][2] - in[2][1] * in[0][2]) * det;
    out[1][1] = (in[0][0] * in[2][2] - in[2][0] * in[0][2]) * det;
    out[2][1] = -(in[0][0] * in[2][1] - in[2][0] * in[0][1]) * det;
    out[0][2] = (in[0][1] * in[1][2] - in[1][1] * in[0][2]) * det;
    out[1][2] = -(in[0][0] * in[1][2] - in[1][0] * in[0][2]) * det;
    out[2][2] = (in[0][0] * in[1][1] - in[1][0] * in[0][1]) * det;
    // The inverse translation is the negated original one times the inverted 3x3 part, so that
    // part must be complete first. A scale of 2 with translation (4, 0, 0) gives -(4 * 0.5) = -2
    // in X.
    for (int j = 0; j < 3; ++j)
        out[3][j] = -(in[3][0] * out[0][j] + in[3][1] * out[1][j] + in[3][2] * out[2][j]);
    out[0][3] = out[1][3] = out[2][3] = 0.0;
    out[3][3] = 1.0;
    *outStruct = result;
    return 1;
}

void ThreeBy2FourBy(Matrix3Struct in, Matrix4Struct* out)
{
    *out = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out->m[i][j] = in.m[i][j];
    // With zeros elsewhere in the last row and column, this makes the result the affine form
    // affine_matrix4_inverse expects, with no translation.
    out->m[3][3] = 1.0;
}

// Drops the last row and column, so any translation is lost.
void FourBy2ThreeBy(Matrix4Struct in, Matrix3Struct* out)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out->m[i][j] = in.m[i][j];
}

void ThreeBy2ThreeBy(Matrix3Struct in, Matrix3Struct* out) { *out = in; }

}  // namespace zentyr::lutorix
