// The measured side of the pipeline: stored ramps and colours, the corrected curves fitted from
// a validation ramp, and the check that a ramp can carry a calibration.
#include "lutorix/ColorSpaces.h"
#include "lutorix/Correction.h"
#include "lutorix/Gamma.h"
#include "lutorix/Numerics.h"
#include "lutorix/Smoothing.h"

#include <array>
#include <cmath>
#include <ctime>

namespace zentyr::lutorix {
namespace {

// CalcCorrected sizes the curves to this count before fitCorrectedCurve writes that many points by
// index.
constexpr int kCorrectedPoints = 256;
constexpr int kFitDegree = 4;

double component(const rgbColor& c, int32_t channel) { return channel == 0 ? c.r : channel == 1 ? c.g : c.b; }

// Entry 0 of a stored ramp is the black, which callers don't get: 18 stored entries are reported
// as 17, and ramp[0] receives entry 1. Each output pointer may be null, and ramp needs room for
// the reported count.
void copyRamp(RawMeasurements& set, int channel, int32_t* count, int32_t* time, xyzColor* ramp)
{
    const int32_t stored = set.mCount[channel];
    if (count)
        *count = stored - 1;
    if (time)
        *time = static_cast<int32_t>(set.mTime[channel] & 0xFFFFFFFF);
    if (!ramp)
        return;
    const xyzColor* from = set.ramp(channel);
    for (int32_t i = 1; i < stored && i < kMaxRampSamples; ++i)
        ramp[i - 1] = from[i];
}

}  // namespace

int16_t checkRamp(const xyzColor* ramp, int32_t count)
{
    if (!ramp || count < 2 || count > kMaxRampSamples)
        return kErrDegenerateRange;
    for (int32_t i = 0; i < count; ++i)
        if (!std::isfinite(ramp[i].X) || !std::isfinite(ramp[i].Y) || !std::isfinite(ramp[i].Z))
            return kErrDegenerateRange;
    const double black = ramp[0].Y, range = ramp[count - 1].Y - black;
    if (!(range > 0.0))
        return kErrDegenerateRange;
    // Dips are measured from the brightest reading so far, not from the previous one, so a slow
    // slide adds up. With black 0 and white 100, a 60 followed by 55 is a dip of 0.05 and passes;
    // a further fall to 49 gives 0.11 and is refused.
    double highest = black;
    for (int32_t i = 1; i < count; ++i) {
        if ((highest - ramp[i].Y) / range > kMaxRampDip)
            return kErrDegenerateRange;
        highest = std::max(highest, ramp[i].Y);
    }
    return 0;
}

int16_t fitCorrectedCurve(CSpline* curve, const double* values, int32_t n, bool pinBlack)
{
    if (!curve || !values || n < 2 || n > kMaxRampSamples)
        return kErrDegenerateRange;
    // Index 0 stays unused in the calls below: lsqrpoly and polint count their points from 1,
    // hence the extra element.
    std::array<double, kMaxRampSamples + 1> x{}, y{}, p{};
    for (int32_t i = 0; i < n; ++i) {
        if (!std::isfinite(values[i]))
            return kErrDegenerateRange;
        x[i + 1] = double(i) / (n - 1);
        y[i + 1] = values[i];
    }
    double c[kFitDegree + 2] = {};
    lsqrpoly(n, x.data(), y.data(), kFitDegree, 0.0f, c);
    // The quartic's values replace the readings at the same x, which evens out measurement noise
    // before the ends are pinned.
    for (int32_t i = 1; i <= n; ++i) {
        p[i] = c[0];
        for (int k = 1; k <= kFitDegree; ++k)
            p[i] += c[k] * std::pow(x[i], k);
    }
    if (pinBlack)
        p[1] = 0.0;
    p[n] = 1.0;
    double dy = 0.0;
    // Rescaling by the values read back at 0 and 1 makes the curve run from 0 to 1. Without
    // pinBlack, a fit that is 0.03 at the black has its 0.03 moved to 0 while the white stays at
    // 1.
    const double lo = polint(x.data(), p.data(), n, 0.0, &dy);
    const double hi = polint(x.data(), p.data(), n, 1.0, &dy);
    if (!(std::fabs(hi - lo) > 0.0) || !std::isfinite(hi - lo))
        return kErrDegenerateRange;
    for (int k = 0; k < kCorrectedPoints; ++k) {
        const double at = static_cast<double>(static_cast<float>(k) / 255.0f);
        double v = (polint(x.data(), p.data(), n, at, &dy) - lo) / (hi - lo);
        // A polynomial through many points can swing past its ends between them, so each sample is
        // held within 0-1.
        v = v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
        curve->SetXY(k, at, v);
    }
    return 0;
}

int16_t SetCorrectedData(CSpline* curve, const xyzColor* ramp, int32_t n, int32_t channel)
{
    if (!ramp || n < 2 || n > kMaxRampSamples)
        return kErrDegenerateRange;
    const double first = component(XYZ2RGB(ramp[0]), channel);
    const double range = component(XYZ2RGB(ramp[n - 1]), channel) - first;
    // A negative range is allowed, as its sign cancels in the division below; zero and NaN are
    // refused. With a black of 0.02 and a white of 0.82, a reading of 0.42 becomes 0.5.
    if (!(std::fabs(range) > 0.0))
        return kErrDegenerateRange;
    double y[kMaxRampSamples];
    for (int32_t i = 0; i < n; ++i)
        y[i] = (component(XYZ2RGB(ramp[i]), channel) - first) / range;
    return fitCorrectedCurve(curve, y, n, false);
}

// Stores a gray ramp behind the black from SetCorrectedBlack and fits it at once, so black, white
// and phosphors must be set before this call. n leaves out the black, which takes a slot of its
// own, so n must stay below kMaxRampSamples. The ramp stays stored even when the fit fails.
int16_t Gamma::SetCorrected(int32_t n, const xyzColor* gray)
{
    if (n < 0 || n >= kMaxRampSamples || (n > 0 && !gray))
        return kErrDegenerateRange;
    const int64_t now = std::time(nullptr);
    for (int c = 0; c < 3; ++c) {
        mCorrectedRaw.mTime[c] = 0;
        mCorrectedRaw.mCount[c] = 0;
    }
    mCorrectedRaw.mTime[kGA_Gra] = now;
    mCorrectedRaw.mCount[kGA_Gra] = n + 1;
    mCorrectedRaw.mGraRaw[0] = mCorrectedBlack;
    for (int32_t i = 0; i < n; ++i)
        mCorrectedRaw.mGraRaw[i + 1] = gray[i];
    return CalcCorrected();
}

int16_t Gamma::CalcCorrected()
{
    const int32_t n = mCorrectedRaw.mCount[kGA_Gra];
    if (n == 0)
        return 0;
    // XYZ2RGB works with the matrices last set, so they have to come from the corrected primaries
    // before SetCorrectedData converts a reading.
    if (const int16_t code = InitRGB2XYZ(&mCorrectedRed, &mCorrectedGreen, &mCorrectedBlue, &mCorrectedWhite))
        return code;
    if (const int16_t code = ResizeCorrected(kCorrectedPoints))
        return code;
    for (int c = 0; c < 3; ++c)
        if (const int16_t code = SetCorrectedData(mCorrectedCurve[c].get(), mCorrectedRaw.mGraRaw, n, c))
            return code;
    return 0;
}

void Gamma::GetUncorrectedRampWhi(int32_t* count, int32_t* time, xyzColor* ramp)
{
    copyRamp(mUncorrectedRaw, kGA_Gra, count, time, ramp);
}
void Gamma::GetUncorrectedRampRed(int32_t* count, int32_t* time, xyzColor* ramp)
{
    copyRamp(mUncorrectedRaw, kGA_Red, count, time, ramp);
}
void Gamma::GetUncorrectedRampGrn(int32_t* count, int32_t* time, xyzColor* ramp)
{
    copyRamp(mUncorrectedRaw, kGA_Grn, count, time, ramp);
}
void Gamma::GetUncorrectedRampBlu(int32_t* count, int32_t* time, xyzColor* ramp)
{
    copyRamp(mUncorrectedRaw, kGA_Blu, count, time, ramp);
}
void Gamma::GetCorrectedRampWhi(int32_t* count, int32_t* time, xyzColor* ramp)
{
    copyRamp(mCorrectedRaw, kGA_Gra, count, time, ramp);
}

void Gamma::SetPhosphors(const xyzColor& red, const xyzColor& grn, const xyzColor& blu)
{
    mUncorrectedRed = red;
    mUncorrectedGreen = grn;
    mUncorrectedBlue = blu;
}

void Gamma::SetCorrectedPhosphors(const xyzColor& red, const xyzColor& grn, const xyzColor& blu)
{
    mCorrectedRed = red;
    mCorrectedGreen = grn;
    mCorrectedBlue = blu;
}

void Gamma::SetCorrectedBlack(const xyzColor& black)
{
    mCorrectedBlack = black;
    // -1.0 marks a luminance not yet chosen: the first measured black fills it in, and later ones
    // leave it alone.
    if (mUserBlackLuminance == -1.0)
        mUserBlackLuminance = black.Y;
}

void Gamma::SetCorrectedWhite(const xyzColor& white)
{
    mCorrectedWhite = white;
    if (mUserWhiteLuminance == -1.0)
        mUserWhiteLuminance = white.Y;
}

}  // namespace zentyr::lutorix
