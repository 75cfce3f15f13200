#include "lutorix/CalG.h"

#include "lutorix/ColorSpaces.h"
#include "lutorix/Correction.h"
#include "lutorix/RampNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

namespace zentyr::lutorix {
namespace {

// The fixed-point form the matrix path works in: each component × 65536, rounded toward zero.
rgbColor throughMatrix(const xyzColor& c, const MAT3& matrix)
{
    colour::VEC3 in, out;
    colour::VEC3init(in, static_cast<int32_t>(c.X * 65536.0 + 0.5), static_cast<int32_t>(c.Y * 65536.0 + 0.5),
                     static_cast<int32_t>(c.Z * 65536.0 + 0.5));
    colour::MAT3eval(out, matrix, in);
    return {out.n[0] / 65536.0, out.n[1] / 65536.0, out.n[2] / 65536.0};
}

double responseOf(const xyzColor& c, int32_t channel, const MAT3* matrix)
{
    if (channel == kGA_Gra)
        return c.Y;
    const rgbColor rgb = matrix ? throughMatrix(c, *matrix) : XYZ2RGB(c);
    return channel == 0 ? rgb.r : channel == 1 ? rgb.g : rgb.b;
}

// Normalised responses into the curve and its inverse, each at the level its entry was painted
// at (evenly spaced without levels); see SetSampleData.
template <typename Response>
int16_t fillCurves(CSpline* curve, CSpline* inverse, int32_t count, const double* levels, Response response)
{
    if (!curve || !inverse || count < 2 || count > kMaxRampSamples)
        return kErrDegenerateRange;
    const double first = response(0), range = response(count - 1) - first;
    if (!(range > 0.0) || !std::isfinite(range))
        return kErrDegenerateRange;
    std::array<double, kMaxRampSamples> y{};
    for (int32_t i = 1; i < count - 1; ++i) {
        const double v = (response(i) - first) / range;
        if (std::isnan(v))
            return kErrDegenerateRange;
        y[i] = v < y[i - 1] ? y[i - 1] : (v > 1.0 ? 1.0 : v);
    }
    y[count - 1] = 1.0;
    for (int32_t i = 0; i < count; ++i) {
        const double x = levels ? levels[i] : double(i) / (count - 1);
        curve->SetXY(i, x, y[i]);
        inverse->SetXY(i, y[i], x);
    }
    return 0;
}

using Responses = std::array<std::array<double, kMaxRampSamples>, 4>;  // red, green, blue, gray
using Series = RampSeries;

// The fewest readings a ramp's balance is fitted over at all; the highest degree of the trend
// fitted to the whole ramp; how far the trend may step up, in the ramp's noise (three standard
// deviations a channel); and how many readings on each side of one its residual is averaged over.
constexpr int32_t kFewestBalanced = 6, kBalanceNeighbours = 5;
constexpr int kHighestTrendDegree = 2;
constexpr double kTrendBeyondNoise = 9.0;

// The values over readings from-to of the polynomial of the given degree (0-2) fitted to y by
// least squares with weights w, in x taken from x[to].
Series polynomialFit(const Series& x, const Series& w, const Series& y, int32_t from, int32_t to, int degree)
{
    const int n = degree + 1;
    double normal[3][4] = {};
    for (int32_t j = from; j <= to; ++j) {
        const double d = x[j] - x[to], p[3] = {1.0, d, d * d};
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b)
                normal[a][b] += w[j] * p[a] * p[b];
            normal[a][n] += w[j] * p[a] * y[j];
        }
    }
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(normal[r][c]) > std::fabs(normal[pivot][c]))
                pivot = r;
        std::swap(normal[c], normal[pivot]);
        for (int r = 0; r < n; ++r)
            if (r != c) {
                const double f = normal[r][c] / normal[c][c];
                for (int k = c; k <= n; ++k)
                    normal[r][k] -= f * normal[c][k];
            }
    }
    Series fitted{};
    for (int32_t j = from; j <= to; ++j) {
        const double d = x[j] - x[to], p[3] = {1.0, d, d * d};
        for (int a = 0; a < n; ++a)
            fitted[j] += normal[a][n] / normal[a][a] * p[a];
    }
    return fitted;
}

// The gray's balance along the ramp: each channel's black-relative response over the
// luminance's. Read one reading at a time, each reading's noise (half a percent a channel and
// more on a colorimeter) went whole into the table, a channel a level off at one gray and not at
// the next: a cast from step to step on any panel, strongest on a wide gamut, where a level of
// one channel is a dE00 at the middle grays. The reading at full drive, to which every level is
// normalised, cast its own noise over the whole ramp. But a panel whose channels have tone
// curves of their own has a balance that moves steadily with the level, and a mean of the
// neighbours moved that too. So the balance, against the logarithm of the level (in which a
// power response is straight), is split into a trend over the whole ramp and what is left: the
// trend is a constant, a straight line or a bent one, each step up taken only where it fits the
// three channels better than the ramp's own noise explains, and what is left is averaged over
// the neighbours. Every reading, the full drive's too, is weighted by its luminance in the trend,
// as a colorimeter's shot noise shrinks as the light grows, and by its square root in the mean,
// where the dimmer neighbours of a light gray carry the most of it. A noise-free ramp keeps what
// it read. The first reading, nearest black, keeps its own and is no one's neighbour: there the
// balance of a panel with a black changes fastest, and a level of the table is a seventh of its
// light, more than its noise. Every level keeps the luminance it was read at.
void smoothBalance(Responses& r, int32_t count, const double* levels)
{
    const int32_t top = count - 1;
    if (top < kFewestBalanced)
        return;
    for (int c = 0; c < 4; ++c)
        if (!(std::fabs(r[c][top] - r[c][0]) > 0.0) || !std::isfinite(r[c][top] - r[c][0]))
            return;
    const auto relative = [&](int c, int32_t i) { return (r[c][i] - r[c][0]) / (r[c][top] - r[c][0]); };
    Series luminance{}, x{};
    std::array<Series, 3> logBalance{};
    for (int32_t i = 1; i <= top; ++i) {
        luminance[i] = relative(kGA_Gra, i);
        x[i] = std::log(levels ? levels[i] : double(i) / top);
        if (!(luminance[i] > 0.0) || !std::isfinite(luminance[i]) || !std::isfinite(x[i]))
            return;  // a ramp that does not rise has no balance to speak of: taken as it was read
        for (int c = 0; c < 3; ++c) {
            const double balance = relative(c, i) / luminance[i];
            if (!(balance > 0.0) || !std::isfinite(balance))
                return;
            logBalance[c][i] = std::log(balance);
        }
    }
    const int32_t first = 2;
    std::array<std::array<Series, 3>, kHighestTrendDegree + 1> trends{};
    std::array<double, kHighestTrendDegree + 1> misfit{};  // the channels' weighted squares left
    for (int d = 0; d <= kHighestTrendDegree; ++d)
        for (int c = 0; c < 3; ++c) {
            trends[d][c] = polynomialFit(x, luminance, logBalance[c], first, top, d);
            for (int32_t j = first; j <= top; ++j)
                misfit[d] += luminance[j] * (logBalance[c][j] - trends[d][c][j]) * (logBalance[c][j] - trends[d][c][j]);
        }
    const double noise = balanceNoiseVariance(logBalance, x, luminance, top);
    int degree = 0;
    while (degree < kHighestTrendDegree && misfit[degree] - misfit[degree + 1] > 3 * kTrendBeyondNoise * noise)
        ++degree;
    std::array<Series, 3> fitted = logBalance;
    for (int c = 0; c < 3; ++c) {
        const Series& trend = trends[degree][c];
        for (int32_t i = first; i <= top; ++i) {
            double sum = 0.0, weights = 0.0;
            for (int32_t j = std::max(first, i - kBalanceNeighbours); j <= std::min(top, i + kBalanceNeighbours); ++j) {
                const double weight = std::sqrt(luminance[j]);
                sum += weight * (logBalance[c][j] - trend[j]);
                weights += weight;
            }
            fitted[c][i] = trend[i] + sum / weights;
            if (!std::isfinite(fitted[c][i]))
                return;
        }
    }
    for (int c = 0; c < 3; ++c) {
        const double span = r[c][top] - r[c][0];
        for (int32_t i = 1; i < top; ++i)
            r[c][i] = r[c][0] + span * luminance[i] * std::exp(fitted[c][i] - fitted[c][top]);
    }
}

}  // namespace

int16_t storeRamp(RawMeasurements& set, int channel, int32_t n, const xyzColor* readings, const xyzColor& black,
                  int64_t now)
{
    if (n < 0 || n >= kMaxRampSamples || (n > 0 && !readings))
        return kErrDegenerateRange;
    set.mTime[channel] = now;
    set.mCount[channel] = n + 1;
    // The levels handed over belong to the ramps stored before this one.
    set.mLevelCount = 0;
    xyzColor* ramp = set.ramp(channel);
    ramp[0] = black;
    for (int32_t i = 0; i < n; ++i)
        ramp[i + 1] = readings[i];
    return 0;
}

int16_t SetSampleData(CSpline* curve, CSpline* inverse, const xyzColor* ramp, int32_t count, int32_t channel,
                      const MAT3* matrix, const double* levels)
{
    if (!ramp)
        return kErrDegenerateRange;
    return fillCurves(curve, inverse, count, levels, [&](int32_t i) { return responseOf(ramp[i], channel, matrix); });
}

int16_t SetSampleDataRGB(CSpline* curve, CSpline* inverse, const xyzColor* ramp, int32_t count, const double* levels)
{
    if (!ramp)
        return kErrDegenerateRange;
    return fillCurves(curve, inverse, count, levels, [&](int32_t i) { return ramp[i].Y; });
}

int16_t CCalG::SetSamples(int32_t n, const xyzColor* gray)
{
    return storeRamp(mUncorrectedRaw, kGA_Gra, n, gray, mUncorrectedBlack, std::time(nullptr));
}

int16_t CCalG::SetSamplesRGB(int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu)
{
    if (n < 0 || n >= kMaxRampSamples || (n > 0 && (!red || !grn || !blu)))
        return kErrDegenerateRange;
    const int64_t now = std::time(nullptr);
    const xyzColor* readings[3] = {red, grn, blu};
    for (int c = 0; c < 3; ++c)
        storeRamp(mUncorrectedRaw, c, n, readings[c], mUncorrectedBlack, now);
    return 0;
}

int16_t CCalG::CalcSamples(const MAT3* matrix)
{
    const int32_t count = mUncorrectedRaw.mCount[kGA_Gra];
    if (const int16_t code = checkRamp(mUncorrectedRaw.mGraRaw, count))
        return code;
    if (const int16_t code = ResizeUncorrected(count))
        return code;
    const double* levels = mUncorrectedRaw.levels(count);
    Responses responses{};
    for (int c = 0; c < 4; ++c)
        for (int32_t i = 0; i < count; ++i)
            responses[c][i] = responseOf(mUncorrectedRaw.mGraRaw[i], c, matrix);
    smoothBalance(responses, count, levels);
    for (int c = 0; c < 4; ++c)
        if (const int16_t code = fillCurves(mUncCurve[c].get(), mInvUncCurve[c].get(), count, levels,
                                            [&](int32_t i) { return responses[c][i]; }))
            return code;
    return 0;
}

int16_t CCalG::CalcSamplesRGB(const MAT3*)
{
    if (const int16_t code = InitRGB2XYZ(&mUncorrectedRed, &mUncorrectedGreen, &mUncorrectedBlue, &mUncorrectedWhite))
        return code;
    const int32_t count = mUncorrectedRaw.mCount[kGA_Red];
    if (const int16_t code = ResizeUncorrected(count))
        return code;
    for (int c = 0; c < 3; ++c) {
        const int32_t own = std::min(mUncorrectedRaw.mCount[c], count);
        if (const int16_t code = checkRamp(mUncorrectedRaw.ramp(c), own))
            return code;
        if (const int16_t code = SetSampleDataRGB(mUncCurve[c].get(), mInvUncCurve[c].get(), mUncorrectedRaw.ramp(c),
                                                  own, mUncorrectedRaw.levels(own)))
            return code;
    }
    return 0;
}

}  // namespace zentyr::lutorix
