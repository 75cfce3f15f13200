// The gray balance step by step: target white, limiting channel, black estimate, the gray
// ramp split into primary amounts, the limiting channel's curve from its target, the other
// two curves matched to it, and the table with the curves it leaves behind.
#include "lutorix/CalGB.h"

#include "lutorix/Correction.h"
#include "lutorix/RampNoise.h"
#include "lutorix/Smoothing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zentyr::lutorix {
namespace {

constexpr int kLevels = kRampLevels;
constexpr int kLast = kLevels - 1;
constexpr int kCurvePoints = 17;
constexpr uint64_t kLowestMeanGreen = 64, kHighestMeanGreen = 192;
// The tone the balanced curves are fitted in. A display's drive for a gamma-2.2 luminance runs
// near a straight line, so the pinned polynomials and the straight start below level 15 follow
// it; a curve lighter near black (gamma 1.0, sRGB, L*) asks for a drive that rises steeply
// from 0, which they cannot follow and which they pulled far down in the shadows, and a darker
// one (gamma 2.4) a drive that bows below the straight start, which left its 5 % step light.
// Any target but that tone is then reached by reading these curves at the level of its own
// luminance.
constexpr double kBalanceGamma = 2.2;
// How far two readings of one primary's amount may lie apart and still be one light read twice:
// three standard deviations of the gray ramp's own noise at full drive (a colorimeter's shot
// noise some 0.35 % a channel there), and never beyond a percent, where a panel whose channel
// gives less light with the other two on lies.
constexpr double kSameLightDeviations = 3.0, kSameLightAtMost = 0.01;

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

// A curve's level to the nearest whole one: cut toward zero, every level lost half a level on
// average, which near black is a tenth of the light.
int32_t wholeLevel(double v) { return static_cast<int32_t>(std::lround(v)); }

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

// A display's light rises as a power of the level, so between two readings it lies below the
// straight line through them, most of all near black: the lookups then drove every level
// between two readings too low. The first interval, from 0, takes the next one's exponent; one
// the readings cannot give is the straight line's.
void InterpArray(double* values)
{
    for (int s = 0; s < 16; ++s) {
        const int p = knot(s), q = knot(s + 1), L = q - p;
        const int a = s == 0 ? knot(1) : p, b = s == 0 ? knot(2) : q;
        const double e = exponentBetween({double(a), values[a]}, {double(b), values[b]}, ExponentBounds::Display);
        const double from = e > 0.0 ? std::pow(double(p), e) : p, span = e > 0.0 ? std::pow(double(q), e) - from : L;
        for (int j = 1; j < L; ++j) {
            const double at = e > 0.0 ? std::pow(double(p + j), e) : p + j;
            values[p + j] = values[p] + (at - from) / span * (values[q] - values[p]);
        }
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

int16_t CalcGj(const double* fj, int32_t fjMax, const CSpline* target, int32_t* Gj, int32_t c, double* smooth)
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
    for (int32_t i = 0; i < c; ++i) {
        Gj[i] = wholeLevel(G[i] * fjMax);
        if (smooth)
            smooth[i] = G[i] * fjMax;
    }
    return 0;
}

int16_t CalcGmn(const int32_t* Gj, int32_t* Gm, int32_t* Gn, int32_t c, const double* fj, const double* fm,
                const double* fn, double* smoothM, double* smoothN, const double* fineJ)
{
    const int32_t top[2] = {Gm[c - 1], Gn[c - 1]};
    int32_t* curves[2] = {Gm, Gn};
    const double* amounts[2] = {fm, fn};
    for (int k = 0; k < 2; ++k)
        if (top[k] <= 0 || top[k] > kLast || !(amounts[k][top[k]] != 0.0) || !(fj[c - 1] != 0.0))
            return kErrDegenerateRange;
    for (int32_t i = c - 2; i >= 0; --i) {
        // Matched to J's level before it was cut: its whole level is a staircase, and each step
        // of it moved M and N by a level where J's light moved by a fraction of one.
        double r = fj[Gj[i]] / fj[c - 1];
        if (fineJ) {
            const double at = std::clamp(fineJ[i], 0.0, double(c - 1));
            const int lo = std::min(static_cast<int>(at), c - 2);
            r = (fj[lo] + (at - lo) * (fj[lo + 1] - fj[lo])) / fj[c - 1];
        }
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
    double* smooth[2] = {smoothM, smoothN};
    for (int k = 0; k < 2; ++k) {
        const double d = curves[k][c - 1];
        for (int32_t i = 0; i < c; ++i)
            g[i] = curves[k][i] / d;
        // The quartic, as for J: the quintic followed one dim reading's noise into the shadows,
        // and two runs on one display came out two levels apart there.
        SmoothDataB(g.data(), c, g.data(), c);
        for (int32_t i = 0; i < c; ++i) {
            curves[k][i] = wholeLevel(g[i] * d);
            if (smooth[k])
                smooth[k][i] = g[i] * d;
        }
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

namespace {

using Ramps = std::array<std::array<VEC3, kLevels>, 4>;  // red, green, blue, gray at 16k + 15

// What steps 1 to 5 decide: the target white, the primaries, the limiting channel J and the
// other two (M, N), their white ratios and, in scale mode, the host's scale.
struct Balance {
    VEC3 white;
    VEC3 primary[3];
    int J = 0, M = 1, N = 2;
    double a = 1.0, b = 1.0;
    bool scaleMode = false;
    double scale[3] = {};
};

void setOthers(Balance& g)
{
    g.M = g.J == 0 ? 1 : 0;
    g.N = g.J == 2 ? 1 : 2;
}

// The amounts of the primaries X (of determinant D) in the colour c.
void amountsOf(const VEC3& c, const VEC3 X[3], double D, double amounts[3])
{
    amounts[0] = det(c, X[1], X[2]) / D;
    amounts[1] = det(X[0], c, X[2]) / D;
    amounts[2] = det(X[0], X[1], c) / D;
}

// The noise of the gray ramp's balance at full drive (a variance in its logarithm), read from the
// ramp's primary amounts; none where the ramp has no balance to read.
double grayRampNoise(const Ramps& ramps, const VEC3& black, const VEC3 X[3], double D)
{
    std::array<RampSeries, 3> logBalance{};
    RampSeries x{}, luminance{};
    double full[3];
    VEC3 top;
    colour::VEC3minus(top, ramps[3][kLast], black);
    amountsOf(top, X, D, full);
    constexpr int32_t kReadings = 16;
    for (int32_t i = 1; i <= kReadings; ++i) {
        VEC3 c;
        colour::VEC3minus(c, ramps[3][knot(i)], black);
        double amounts[3];
        amountsOf(c, X, D, amounts);
        luminance[i] = c.n[1] / top.n[1];
        x[i] = std::log(knot(i) / double(kLast));
        for (int k = 0; k < 3; ++k) {
            const double balance = amounts[k] / full[k] / luminance[i];
            if (!(balance > 0.0) || !std::isfinite(balance) || !(luminance[i] > 0.0))
                return 0.0;
            logBalance[k][i] = std::log(balance);
        }
    }
    return balanceNoiseVariance(logBalance, x, luminance, kReadings);
}

// Every level is balanced to the gray at full drive, the one reading the smoothing pins the
// curves to: one reading's noise there moved the whole gray off the white. The channel ramps
// read that light again, as the three full channels together; where a primary's amount in the
// two lies within the noise, as in one pass at one brightness, their mean halves its noise.
// Elsewhere the gray's own reading stands: a panel whose channels give less light together
// than alone (a mean moved its native white by half that), a gray ramp stored beside channel
// ramps of another light (the fast pass, a room-light level). Black-free, into full.
int16_t fullDriveGray(const CCalGB& gamma, const Ramps& ramps, const VEC3& black, VEC3& full)
{
    VEC3 X[3] = {vec(gamma.mUncorrectedRed), vec(gamma.mUncorrectedGreen), vec(gamma.mUncorrectedBlue)};
    for (VEC3& primary : X)
        colour::VEC3minus(primary, primary, black);
    const double D = det(X[0], X[1], X[2]);
    if (!(std::fabs(D) > 0.0) || !std::isfinite(D))
        return kErrDegeneratePrimaries;
    VEC3 together;
    colour::VEC3init(together, 0.0, 0.0, 0.0);
    for (int c = 0; c < 3; ++c)
        for (int a = 0; a < 3; ++a)
            together.n[a] += ramps[c][kLast].n[a] - black.n[a];
    colour::VEC3minus(full, ramps[3][kLast], black);
    double gray[3], channels[3];
    amountsOf(full, X, D, gray);
    amountsOf(together, X, D, channels);
    const double apart = std::min(kSameLightAtMost, kSameLightDeviations * std::sqrt(grayRampNoise(ramps, black, X, D)));
    for (int c = 0; c < 3; ++c)
        if (std::fabs(channels[c] - gray[c]) <= apart * std::fabs(gray[c]))
            gray[c] = (gray[c] + channels[c]) / 2.0;
    for (int a = 0; a < 3; ++a)
        full.n[a] = gray[0] * X[0].n[a] + gray[1] * X[1].n[a] + gray[2] * X[2].n[a];
    return 0;
}

// Steps 1 to 5. A native target is the display's white moved as its gray at full drive was by
// the shared reading (fullShift): the white that gray is, so each channel keeps its full drive.
int16_t chooseLimitingChannel(CCalGB& gamma, Balance& g, const VEC3& fullShift)
{
    if (gamma.GetTargetKelvin() == -1) {
        const xyzColor& w = gamma.mUncorrectedWhite;
        const double X = w.X + fullShift.n[0], Y = w.Y + fullShift.n[1], Z = w.Z + fullShift.n[2];
        colour::VEC3init(g.white, X / Y, 1.0, Z / Y);
    } else {
        g.white = vec(gamma.GetTargetWhitePoint());
    }
    g.primary[0] = vec(gamma.mUncorrectedRed);
    g.primary[1] = vec(gamma.mUncorrectedGreen);
    g.primary[2] = vec(gamma.mUncorrectedBlue);
    const VEC3* X = g.primary;
    // Each factor is the reciprocal weight of its primary in the target white.
    const double D = det(X[0], X[1], X[2]);
    const double dw[3] = {det(g.white, X[1], X[2]), det(X[0], g.white, X[2]), det(X[0], X[1], g.white)};
    if (!(std::fabs(D) > 0.0) || !std::isfinite(D) || !finite(g.white))
        return kErrDegeneratePrimaries;
    double t[3];
    for (int c = 0; c < 3; ++c)
        t[c] = D / dw[c] > 0.0 ? D / dw[c] : 0.0;
    g.J = pick(t, false);
    setOthers(g);
    g.a = clamp01(dw[g.M] / dw[g.J]);
    g.b = clamp01(dw[g.N] / dw[g.J]);
    g.scaleMode = gamma.mWhitePointScaleRed != -1;
    if (g.scaleMode) {
        g.scale[0] = gamma.mWhitePointScaleRed;
        g.scale[1] = gamma.mWhitePointScaleGrn;
        g.scale[2] = gamma.mWhitePointScaleBlu;
        g.J = pick(g.scale, true);
        setOthers(g);
        if (!(g.scale[g.J] > 0.0))
            return kErrDegenerateRange;
    }
    return 0;
}

// Steps 7 to 9: the amount of each primary in the black-free gray of every level (full drive:
// fullGray), normalised to J's amount at full drive.
int16_t primaryAmounts(const Ramps& ramps, int32_t n, const VEC3& black, const VEC3& fullGray, Balance& g, Levels f[3])
{
    VEC3* X = g.primary;
    for (int c = 0; c < 3; ++c)
        colour::VEC3minus(X[c], X[c], black);
    std::array<VEC3, kLevels> blackFree{};
    for (int32_t k = 0; k < n; ++k)
        colour::VEC3minus(blackFree[16 * k + 15], ramps[3][16 * k + 15], black);
    blackFree[kLast] = fullGray;
    const double D = det(X[0], X[1], X[2]);
    if (!(std::fabs(D) > 0.0) || !std::isfinite(D))
        return kErrDegeneratePrimaries;
    for (int s = 1; s <= 16; ++s) {
        const int L = knot(s);
        f[0][L] = det(blackFree[L], X[1], X[2]) / D;
        f[1][L] = det(X[0], blackFree[L], X[2]) / D;
        f[2][L] = det(X[0], X[1], blackFree[L]) / D;
    }
    const double norm = f[g.J][kLast];
    if (!(norm > 0.0) || !std::isfinite(norm))
        return kErrDegenerateRange;
    for (int c = 0; c < 3; ++c) {
        InterpArray(f[c].data());
        // A small dip (measurement noise) is lifted to the level before it: the white search
        // and the lookups below expect amounts that never fall.
        double highest = 0.0;
        for (double& v : f[c]) {
            v /= norm;
            highest = v > highest ? v : highest;
            v = highest;
        }
    }
    return 0;
}

// Steps 10 to 12: J follows its target curve, M and N keep each gray in the white's proportion.
// The curves come out before they are cut to whole levels, unscaled, each starting straight
// from 0 to its level 15.
int16_t balancedCurves(const Balance& g, const Levels f[3], const CSpline* targetJ, Levels fine[3])
{
    Curve256 G[3]{};
    if (const int16_t code = CalcGj(f[g.J].data(), kLast, targetJ, G[g.J].data(), kLevels, fine[g.J].data()))
        return code;
    int32_t Mmax = 128, Nmax = 128;
    if (g.scaleMode) {
        Mmax = static_cast<int32_t>((g.scale[g.M] * 1.0 / g.scale[g.J]) * 255.0 + 0.5);
        Nmax = static_cast<int32_t>((g.scale[g.N] * 1.0 / g.scale[g.J]) * 255.0 + 0.5);
    } else {
        SetWhiteIndex(&Mmax, f[g.M].data(), g.a);
        SetWhiteIndex(&Nmax, f[g.N].data(), g.b);
    }
    G[g.M][kLast] = Mmax;
    G[g.N][kLast] = Nmax;
    if (const int16_t code = CalcGmn(G[g.J].data(), G[g.M].data(), G[g.N].data(), kLevels, f[g.J].data(), f[g.M].data(),
                                     f[g.N].data(), fine[g.M].data(), fine[g.N].data(), fine[g.J].data()))
        return code;
    for (int c = 0; c < 3; ++c) {
        Levels& F = fine[c];
        F[0] = 0.0;
        for (int i = 1; i <= 14; ++i)
            F[i] = (i * 1.0 / 15) * F[15];
    }
    return 0;
}

// The table's whole levels: each curve's nearest one, reaching its white's level only where
// the curve does (near the top a curve rises slowly, and the nearest level would hold it at
// white over many entries), and never below the level before.
void wholeLevels(const Levels F[3], Curve256 G[3])
{
    for (int c = 0; c < 3; ++c) {
        const int32_t top = std::clamp(wholeLevel(F[c][kLast]), 0, kLast);
        for (int i = 0; i < kLevels; ++i) {
            int32_t level = std::clamp(wholeLevel(F[c][i]), 0, top);
            if (level == top && F[c][i] < F[c][kLast] && level > 0)
                --level;
            G[c][i] = i > 0 ? std::max(level, G[c][i - 1]) : level;
        }
    }
}

// Whether the target is the balance tone itself near black (at 5 % of input, with room for a
// gamma-2.2 target's own 64 straight pieces): only then are the curves made in its own tone.
bool onBalanceTone(const CSpline* target)
{
    constexpr double x = 0.05;
    const double ratio = target ? target->GetYValX(x) / std::pow(x, kBalanceGamma) : 1.0;
    return ratio <= 1.05 && ratio >= 1.0 / 1.05;
}

// The curves at the target's levels: input level i drives what the balance tone gives the
// luminance the target asks at i, read between the balance tone's levels (so a target on the
// balance tone keeps the curves it would have had).
int16_t composeTarget(const Levels B[3], const CSpline* target, Levels out[3])
{
    if (!target)
        return kErrDegenerateRange;
    for (int i = 0; i < kLevels; ++i) {
        // In the 16 bits a profile keeps a curve in: the same target read back from the display's
        // profile gives the same table.
        const double t = std::round(clamp01(target->GetYValX(i * 1.0 / kLast)) * 65535.0) / 65535.0;
        const double at = std::pow(t, 1.0 / kBalanceGamma) * kLast;
        if (!std::isfinite(at))
            return kErrDegenerateRange;
        const int lo = at >= kLast ? kLast - 1 : static_cast<int>(at);
        const double w = at - lo;
        for (int c = 0; c < 3; ++c)
            out[c][i] = std::max(0.0, B[c][lo] + w * (B[c][lo + 1] - B[c][lo]));
    }
    return 0;
}

}  // namespace

int64_t CCalGB::GetCorrection(GammaTable* table, int32_t, int32_t)
{
    // Degenerate ramps are refused before anything is written.
    if (const int16_t code = checkInput(mUncorrectedRaw))
        return code;
    const int32_t n = mUncorrectedRaw.mCount[kGA_Red] - 1;
    Ramps ramps{};
    for (int32_t k = 0; k < n; ++k)
        for (int c = 0; c < 4; ++c)
            ramps[c][16 * k + 15] = vec(mUncorrectedRaw.ramp(c)[k + 1]);
    Balance g;
    Levels f[3]{};
    Curve256 G[3]{};
    // Step 6, the black estimate, first: the gray at full drive is read black-free.
    VEC3 black, fullGray, fullShift;
    simplex(ramps[0].data(), ramps[1].data(), ramps[2].data(), &black);
    if (const int16_t code = fullDriveGray(*this, ramps, black, fullGray))
        return code;
    for (int a = 0; a < 3; ++a)
        fullShift.n[a] = fullGray.n[a] - (ramps[3][kLast].n[a] - black.n[a]);
    if (const int16_t code = chooseLimitingChannel(*this, g, fullShift))
        return code;
    if (const int16_t code = primaryAmounts(ramps, n, black, fullGray, g, f))
        return code;
    const CSpline* target = mTargetCurve[g.J].get();
    Levels fine[3]{};
    if (onBalanceTone(target)) {
        if (const int16_t code = balancedCurves(g, f, target, fine))
            return code;
    } else {
        CSpline balanceTone;
        if (const int16_t code = balanceTone.InitSpline(kSplineLinear, kLevels, 0.0, 1.0))
            return code;
        balanceTone.SetSplineGamma(kBalanceGamma);
        Levels inTone[3]{};
        if (const int16_t code = balancedCurves(g, f, &balanceTone, inTone))
            return code;
        if (const int16_t code = composeTarget(inTone, target, fine))
            return code;
    }
    // Step 13 on the curves before they are cut, so that they are cut once.
    if (g.scaleMode)
        for (Levels& F : fine)
            for (double& v : F)
                v *= g.scale[g.J] / 255.0;
    wholeLevels(fine, G);

    int32_t entries = 0, entrySize = 0;
    if (const int16_t code = GetGammaTableSize(&entries, &entrySize))
        return code;
    table->count = static_cast<int16_t>(entries);
    for (int i = 0; i < kLevels; ++i) {
        GammaEntry& e = table->entries[i];
        e.red = tableValue(G[0][i] - 0.5, kLast);  // the curve's value, held within 0-255
        e.green = tableValue(G[1][i] - 0.5, kLast);
        e.blue = tableValue(G[2][i] - 0.5, kLast);
    }
    ResizeUncorrected(kCurvePoints);
    for (int c = 0; c < 3; ++c)
        if (mUncCurve[c])
            LoadSpline(ramps[c].data(), mUncCurve[c].get(), kLevels);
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
