// The gray balance step by step: target white, limiting channel, black estimate, the gray
// ramp split into primary amounts, the limiting channel's curve from its target, the other
// two curves matched to it, and the table with the curves it leaves behind.
#include "lutorix/CalGB.h"

#include "lutorix/Correction.h"
#include "lutorix/Smoothing.h"

#include <array>
#include <cmath>
#include <vector>

namespace zentyr::lutorix {
namespace {

constexpr int kLevels = kRampLevels;
constexpr int kLast = kLevels - 1;
constexpr int kCurvePoints = 17;
constexpr uint64_t kLowestMeanGreen = 64, kHighestMeanGreen = 192;

using Levels = std::array<double, kLevels>;
using Curve256 = std::array<int32_t, kLevels>;

int knot(int s) { return s == 0 ? 0 : 16 * s - 1; }  // 0, 15, 31, ... 255

VEC3 vec(const xyzColor& c)
{
    VEC3 v;
    colour::VEC3init(v, c.X, c.Y, c.Z);
    return v;
}

bool finite(const VEC3& v) { return std::isfinite(v.n[0]) && std::isfinite(v.n[1]) && std::isfinite(v.n[2]); }

// The channel of the smallest (or, in scale mode, largest) value; ties go red, green, blue.
int pick(const double t[3], bool largest)
{
    int j = 0;
    for (int c = 1; c < 3; ++c)
        if (largest ? t[c] > t[j] : t[c] < t[j])
            j = c;
    return j;
}

double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

int16_t checkInput(RawMeasurements& raw)
{
    for (int c = 0; c < 4; ++c) {
        if (raw.mCount[c] != kGrayBalanceSamples + 1)
            return kErrWrongSampleCount;
        if (const int16_t code = checkRamp(raw.ramp(c), raw.mCount[c]))
            return code;
    }
    return 0;
}

}  // namespace

double det(const VEC3& a, const VEC3& b, const VEC3& c)
{
    return a.n[0] * (b.n[1] * c.n[2] - b.n[2] * c.n[1]) - a.n[1] * (b.n[0] * c.n[2] - b.n[2] * c.n[0]) +
           a.n[2] * (b.n[0] * c.n[1] - b.n[1] * c.n[0]);
}

void InterpArray(double* values)
{
    for (int s = 0; s < 16; ++s) {
        const int p = knot(s), q = knot(s + 1), L = q - p;
        for (int j = 1; j < L; ++j)
            values[p + j] = values[p] + (j * 1.0 / L) * 1.0 * (values[q] - values[p]);
    }
}

int32_t Lookup(double v, const double* A, int32_t c)
{
    if (v == 0.0)
        return 0;
    int32_t lo = 0, hi = c - 1, mid = 0;
    while (hi - lo >= 2) {
        mid = (lo + hi) / 2;
        if (v >= A[mid])
            lo = mid;
        else
            hi = mid;
    }
    auto stepDown = [&] {
        while (mid > 0 && A[mid - 1] == A[mid])
            --mid;
    };
    if (A[mid] == v) {
        stepDown();
        return mid;
    }
    if (A[mid] < v) {
        stepDown();
        if (mid == c - 1)
            return mid;
        return A[mid + 1] - v <= v - A[mid] ? mid + 1 : mid;
    }
    stepDown();
    if (mid == 0)
        return 0;
    return v - A[mid - 1] <= A[mid] - v ? mid - 1 : mid;
}

void SetWhiteIndex(int32_t* index, const double* A, double v)
{
    int32_t i = *index;
    double d = std::fabs(A[i] - v);
    for (;;) {
        const double d2 = std::fabs(A[i] - v);
        if (d2 > d) {
            --i;
            break;
        }
        d = d2;
        if (++i > kLast) {
            i = kLast;
            break;
        }
    }
    *index = i;
}

int16_t CalcGj(const double* fj, int32_t fjMax, const CSpline* target, int32_t* Gj, int32_t c)
{
    const double f0 = fj[0], range = fj[c - 1] - f0;
    if (!target || !(range > 0.0) || !std::isfinite(range))
        return kErrDegenerateRange;
    std::vector<double> t(c), m(c), G(c);
    for (int32_t i = 0; i < c; ++i) {
        t[i] = clamp01(target->GetYValX(i * 1.0 / (c - 1)));
        m[i] = clamp01((fj[i] - f0) / range);
    }
    for (int32_t i = 0; i < c; ++i)
        G[i] = double(Lookup(t[i], m.data(), c)) / double(fjMax);
    SmoothDataB(G.data(), c, G.data(), c);
    for (int32_t i = 0; i < c; ++i)
        Gj[i] = static_cast<int32_t>(G[i] * fjMax);
    return 0;
}

int16_t CalcGmn(const int32_t* Gj, int32_t* Gm, int32_t* Gn, int32_t c, const double* fj, const double* fm, const double* fn)
{
    const int32_t top[2] = {Gm[c - 1], Gn[c - 1]};
    int32_t* curves[2] = {Gm, Gn};
    const double* amounts[2] = {fm, fn};
    for (int k = 0; k < 2; ++k)
        if (top[k] <= 0 || top[k] > kLast || !(amounts[k][top[k]] != 0.0) || !(fj[c - 1] != 0.0))
            return kErrDegenerateRange;
    for (int32_t i = c - 2; i >= 0; --i) {
        const double r = fj[Gj[i]] / fj[c - 1];
        for (int k = 0; k < 2; ++k) {
            double best = 32767.0;
            for (int32_t m = 0; m <= top[k]; ++m) {
                const double d = std::fabs(amounts[k][m] / amounts[k][top[k]] - r);
                if (d < best) {
                    best = d;
                    curves[k][i] = m;
                }
            }
        }
    }
    std::vector<double> g(c);
    for (int k = 0; k < 2; ++k) {
        const double d = curves[k][c - 1];
        for (int32_t i = 0; i < c; ++i)
            g[i] = curves[k][i] / d;
        SmoothDataC(g.data(), c, g.data(), c);
        for (int32_t i = 0; i < c; ++i)
            curves[k][i] = static_cast<int32_t>(g[i] * d);
    }
    return 0;
}

void Fill014(int32_t* G)
{
    G[0] = 0;
    for (int i = 1; i <= 14; ++i)
        G[i] = static_cast<int32_t>(G[0] * 1.0 + (i * 1.0 / 15) * 1.0 * (G[15] - G[0]) + 0.5);
}

void ScaleArray(int32_t* G, double s)
{
    for (int i = 0; i < kLevels; ++i)
        G[i] = static_cast<int32_t>(G[i] * s + 0.5);
}

void LoadSpline(const VEC3* A, CSpline* curve, int32_t c)
{
    const double y0 = A[0].n[1], range = A[c - 1].n[1] - y0;
    for (int p = 0; p < kCurvePoints; ++p) {
        const int e = knot(p);
        curve->SetXY(p, e * 1.0 / (c - 1), clamp01((A[e].n[1] - y0) / range));
    }
}

int64_t CCalGB::GetCorrection(GammaTable* table, int32_t, int32_t)
{
    // Degenerate ramps are refused before anything is written.
    if (const int16_t code = checkInput(mUncorrectedRaw))
        return code;
    VEC3 Xw;
    if (GetTargetKelvin() == -1) {
        const xyzColor& w = mUncorrectedWhite;
        colour::VEC3init(Xw, w.X / w.Y, 1.0, w.Z / w.Y);
    } else {
        Xw = vec(GetTargetWhitePoint());
    }
    const int32_t n = mUncorrectedRaw.mCount[kGA_Red] - 1;
    std::array<VEC3, kLevels> gray{}, ramp[3]{}, blackFree{};
    for (int32_t k = 0; k < n; ++k) {
        gray[16 * k + 15] = vec(mUncorrectedRaw.mGraRaw[k + 1]);
        for (int c = 0; c < 3; ++c)
            ramp[c][16 * k + 15] = vec(mUncorrectedRaw.ramp(c)[k + 1]);
    }
    VEC3 X[3] = {vec(mUncorrectedRed), vec(mUncorrectedGreen), vec(mUncorrectedBlue)};

    // Channel factors: the reciprocal weight of each primary in the target white.
    const double D = det(X[0], X[1], X[2]);
    const double dw[3] = {det(Xw, X[1], X[2]), det(X[0], Xw, X[2]), det(X[0], X[1], Xw)};
    if (!(std::fabs(D) > 0.0) || !std::isfinite(D) || !finite(Xw))
        return kErrDegeneratePrimaries;
    double t[3];
    for (int c = 0; c < 3; ++c) {
        t[c] = D / dw[c];
        if (!(t[c] > 0.0))
            t[c] = 0.0;
    }
    int J = pick(t, false);
    int M = J == 0 ? 1 : 0, N = J == 2 ? 1 : 2;
    const double a = clamp01(dw[M] / dw[J]), b = clamp01(dw[N] / dw[J]);
    const bool scaleMode = mWhitePointScaleRed != -1;
    const double scale[3] = {double(mWhitePointScaleRed), double(mWhitePointScaleGrn), double(mWhitePointScaleBlu)};
    if (scaleMode) {
        J = pick(scale, true);
        M = J == 0 ? 1 : 0;
        N = J == 2 ? 1 : 2;
        if (!(scale[J] > 0.0))
            return kErrDegenerateRange;
    }

    VEC3 black;
    simplex(ramp[0].data(), ramp[1].data(), ramp[2].data(), &black);
    for (VEC3& p : X)
        colour::VEC3minus(p, p, black);
    for (int32_t k = 0; k < n; ++k)
        colour::VEC3minus(blackFree[16 * k + 15], gray[16 * k + 15], black);

    // Amounts of each primary in the gray of every level, normalised to J's at full drive.
    const double Dk = det(X[0], X[1], X[2]);
    if (!(std::fabs(Dk) > 0.0) || !std::isfinite(Dk))
        return kErrDegeneratePrimaries;
    Levels f[3]{};
    for (int s = 1; s <= 16; ++s) {
        const int L = knot(s);
        f[0][L] = det(blackFree[L], X[1], X[2]) / Dk;
        f[1][L] = det(X[0], blackFree[L], X[2]) / Dk;
        f[2][L] = det(X[0], X[1], blackFree[L]) / Dk;
    }
    const double norm = f[J][kLast];
    if (!(norm > 0.0) || !std::isfinite(norm))
        return kErrDegenerateRange;
    for (Levels& amounts : f) {
        InterpArray(amounts.data());
        // A small dip (measurement noise) is lifted to the level before it: the white search
        // and the lookups below expect amounts that never fall.
        double highest = 0.0;
        for (double& v : amounts) {
            v /= norm;
            highest = v > highest ? v : highest;
            v = highest;
        }
    }

    Curve256 G[3]{};
    if (const int16_t code = CalcGj(f[J].data(), kLast, mTargetCurve[J].get(), G[J].data(), kLevels))
        return code;
    int32_t Mmax = 128, Nmax = 128;
    if (scaleMode) {
        Mmax = static_cast<int32_t>((scale[M] * 1.0 / scale[J]) * 255.0 + 0.5);
        Nmax = static_cast<int32_t>((scale[N] * 1.0 / scale[J]) * 255.0 + 0.5);
    } else {
        SetWhiteIndex(&Mmax, f[M].data(), a);
        SetWhiteIndex(&Nmax, f[N].data(), b);
    }
    G[M][kLast] = Mmax;
    G[N][kLast] = Nmax;
    if (const int16_t code = CalcGmn(G[J].data(), G[M].data(), G[N].data(), kLevels, f[J].data(), f[M].data(), f[N].data()))
        return code;
    for (Curve256& curve : G)
        Fill014(curve.data());
    if (scaleMode)
        for (Curve256& curve : G)
            ScaleArray(curve.data(), scale[J] / 255.0);

    int32_t entries = 0, entrySize = 0;
    if (const int16_t code = GetGammaTableSize(&entries, &entrySize))
        return code;
    table->count = static_cast<int16_t>(entries);
    for (int i = 0; i < kLevels; ++i) {
        GammaEntry& e = table->entries[i];
        e.red = tableValue(G[0][i] - 0.5, kLast);
        e.green = tableValue(G[1][i] - 0.5, kLast);
        e.blue = tableValue(G[2][i] - 0.5, kLast);
    }
    ResizeUncorrected(kCurvePoints);
    for (int c = 0; c < 3; ++c)
        if (mUncCurve[c])
            LoadSpline(ramp[c].data(), mUncCurve[c].get(), kLevels);
    for (int i = 0; i < kLevels; ++i) {
        const GammaEntry& e = table->entries[i * (entries - 1) / 255];
        const uint16_t values[3] = {e.red, e.green, e.blue};
        for (int c = 0; c < 3; ++c)
            if (mCalibrationCurve[c])
                mCalibrationCurve[c]->SetY(i, values[c] / double(entries - 1));
    }
    const uint64_t mean = meanGreen(*table);
    return mean < kLowestMeanGreen ? kErrTableTooDark : (mean > kHighestMeanGreen ? kErrTableTooBright : 0);
}

}  // namespace zentyr::lutorix
