#include "lutorix/CalG.h"

#include "lutorix/ColorSpaces.h"
#include "lutorix/Correction.h"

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

// How many readings on each side of one its balance is taken over.
constexpr int32_t kBalanceNeighbours = 3;

// The gray's balance along the ramp: each channel's black-relative response over the
// luminance's. Read one reading at a time, each reading's noise (half a percent a channel and
// more on a colorimeter) went whole into the table, a channel a level off at one gray and not at
// the next: a cast from step to step on any panel, strongest on a wide gamut, where a level of
// one channel is a dE00 at the middle grays. The reading at full drive, to which every level is
// normalised, cast its own noise over the whole ramp. A panel's balance changes slowly along its
// ramp, so each reading's is the mean of its own and its neighbours', the full drive's too,
// each weighted by the square root of its luminance: a colorimeter's shot noise shrinks as the
// light grows, and the dimmer neighbours of a light gray carry the most of it. The
// first reading, nearest black, keeps its own and is no one's neighbour: there the balance of a
// panel with a black changes fastest, and a level of the table is a seventh of its light, more
// than its noise. Every level keeps the luminance it was read at.
void smoothBalance(Responses& r, int32_t count)
{
    const int32_t top = count - 1;
    if (top < 2 * kBalanceNeighbours)
        return;
    for (int c = 0; c < 4; ++c)
        if (!(std::fabs(r[c][top] - r[c][0]) > 0.0) || !std::isfinite(r[c][top] - r[c][0]))
            return;
    const auto relative = [&](int c, int32_t i) { return (r[c][i] - r[c][0]) / (r[c][top] - r[c][0]); };
    std::array<double, kMaxRampSamples> luminance{};
    std::array<std::array<double, kMaxRampSamples>, 3> balance{};
    for (int32_t i = 1; i <= top; ++i) {
        luminance[i] = relative(kGA_Gra, i);
        if (!(luminance[i] > 0.0) || !std::isfinite(luminance[i]))
            return;  // a ramp that does not rise has no balance to speak of: taken as it was read
        for (int c = 0; c < 3; ++c)
            balance[c][i] = relative(c, i) / luminance[i];
    }
    std::array<std::array<double, kMaxRampSamples>, 3> mean = balance;
    for (int32_t i = 2; i <= top; ++i) {
        const int32_t from = std::max<int32_t>(2, i - kBalanceNeighbours),
                      to = std::min<int32_t>(top, i + kBalanceNeighbours);
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0, weights = 0.0;
            for (int32_t j = from; j <= to; ++j) {
                const double weight = std::sqrt(luminance[j]);
                sum += weight * balance[c][j];
                weights += weight;
            }
            mean[c][i] = sum / weights;
        }
    }
    for (int c = 0; c < 3; ++c)
        if (!(mean[c][top] > 0.0) || !std::isfinite(mean[c][top]))
            return;
    for (int c = 0; c < 3; ++c) {
        const double span = r[c][top] - r[c][0];
        for (int32_t i = 1; i < top; ++i)
            r[c][i] = r[c][0] + span * luminance[i] * mean[c][i] / mean[c][top];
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
    smoothBalance(responses, count);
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
