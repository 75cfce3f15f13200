/*
 * Works out how far each channel must be turned down for the display's white to land on the
 * target, by three methods that share the normalising and the final check. Each converts the
 * target white to RGB with matrices built from the uncorrected primaries, brings the largest
 * channel to 1, and turns these shares into drive levels through inverse curves or a power. Asking
 * either chromaticity method to include luminance hands the work to fixedOrLuminance. The
 * luminance method takes its white from the measured gray ramp instead.
 */
#include "lutorix/WhitePointScaling.h"

#include "lutorix/ColorSpaces.h"
#include "lutorix/Gamma.h"
#include "lutorix/HostCallbacks.h"

#include <cmath>
#include <cstdlib>

namespace zentyr::lutorix {
namespace {

constexpr rgbColor kUnscaled{1.0, 1.0, 1.0};
constexpr double kGainControlTolerance = 0.01;  // in CIE x or y

double largest(const rgbColor& c)
{
    const double gb = c.g > c.b ? c.g : c.b;
    return c.r > gb ? c.r : gb;
}

// Fixed scale set by the host when it has one (only red is tested), else the luminance method.
int64_t fixedOrLuminance(Gamma& gamma, rgbColor* scale)
{
    // A red value of -1 means the host set no scale. Otherwise the three values are on the 0..255
    // scale, so 204 becomes 0.8.
    if (gamma.mWhitePointScaleRed != -1) {
        *scale = {gamma.mWhitePointScaleRed / 255.0, gamma.mWhitePointScaleGrn / 255.0,
                  gamma.mWhitePointScaleBlu / 255.0};
        return 0;
    }
    return gamma.CalcWhitepointScaleWPWL(scale);
}

// A scale with a channel that is not a number in 0-1 would make a table of no defined shape.
int64_t acceptScale(rgbColor* scale, const rgbColor& t)
{
    for (double c : {t.r, t.g, t.b})
        if (!std::isfinite(c) || c < 0.0)
            return kErrDegeneratePrimaries;
    *scale = t;
    // The scale is written only after the three channels pass, so a refused result leaves the
    // caller's value unchanged.
    return 0;
}

}  // namespace

void divideByLargest(rgbColor& rgb)
{
    const double m = largest(rgb);
    rgb = {rgb.r / m, rgb.g / m, rgb.b / m};
}

// Moving the channels by the same step keeps their differences, and so roughly the tint, while the
// mean approaches the level. With level 0.8 the target is 204 and the tolerance 4: drives 200,
// 180, 160 have mean 180 and rise 21 steps to 221, 201, 181, where the mean of 201 is close
// enough. Channels are not capped here; the caller does that.
void AdjustRGB(rgbColor* rgb, double level)
{
    int r = static_cast<int>(rgb->r * 255.0 + 0.5);
    int g = static_cast<int>(rgb->g * 255.0 + 0.5);
    int b = static_cast<int>(rgb->b * 255.0 + 0.5);
    const int target = static_cast<int>(level * 255.0 + 0.5);
    const int tolerance = static_cast<int>((level * 255.0 + 0.5) * 0.02);
    for (int round = 0; round < 128; ++round) {
        const int mean = (r + g + b) / 3;
        if (std::abs(mean - target) < tolerance)
            break;
        const int step = mean > target ? -1 : 1;
        r += step;
        g += step;
        b += step;
    }
    *rgb = {r / 255.0, g / 255.0, b / 255.0};
}

int64_t Gamma::CalcWhitepointScale(rgbColor* scale, int32_t reportErrors, int32_t includeLuminance)
{
    if (includeLuminance)
        return fixedOrLuminance(*this, scale);
    if (const int16_t code = InitRGB2XYZ(&mUncorrectedRed, &mUncorrectedGreen, &mUncorrectedBlue, &mUncorrectedWhite))
        return code;
    // With gain controls the table must leave the white alone, so the scale is 1 whatever the
    // target. The message does not change the returned code.
    if (mHasRGBSliders) {
        // The white is set with the display's own gain controls; only say when it is far off.
        if (mTargetKelvin != -1 && reportErrors) {
            const xyYColor target = XYZ2xyY(GetTargetWhitePoint()), native = XYZ2xyY(mUncorrectedWhite);
            if (std::fabs(target.x - native.x) >= kGainControlTolerance ||
                std::fabs(target.y - native.y) >= kGainControlTolerance)
                DisplayStrError(kTextAdjustGainAgain, 0, nullptr, 0, 0, 0);
        }
        *scale = kUnscaled;
        return 0;
    }
    // A target of -1 asks for no white correction, so the native white is kept.
    if (mTargetKelvin == -1) {
        *scale = kUnscaled;
        return 0;
    }
    if (!mInvUncCurve[kGA_Red] || !mInvUncCurve[kGA_Grn] || !mInvUncCurve[kGA_Blu])
        return kErrDegenerateRange;
    rgbColor t = XYZ2RGB(GetTargetWhitePoint());
    divideByLargest(t);
    // The inverse curves turn each channel's share of light into the drive that produces it. They
    // need not return exactly 1 for an input of 1, hence the second division, which keeps the
    // strongest channel at full drive.
    t = {mInvUncCurve[kGA_Red]->GetYValX(t.r), mInvUncCurve[kGA_Grn]->GetYValX(t.g),
         mInvUncCurve[kGA_Blu]->GetYValX(t.b)};
    divideByLargest(t);
    return acceptScale(scale, t);
}

int64_t Gamma::CalcWhitepointScaleWP(rgbColor* scale, int32_t includeLuminance)
{
    if (includeLuminance)
        return fixedOrLuminance(*this, scale);
    if (const int16_t code = InitRGB2XYZ(&mUncorrectedRed, &mUncorrectedGreen, &mUncorrectedBlue, &mUncorrectedWhite))
        return code;
    if (mTargetKelvin == -1) {
        *scale = kUnscaled;
        return 0;
    }
    rgbColor w = XYZ2RGB(GetTargetWhitePoint());
    divideByLargest(w);
    // The mid gray is the patch at drive 128 of 255.
    const double g = std::log(mUncorrectedGray.Y / mUncorrectedWhite.Y) / std::log(128.0 / 255.0);
    // A gray as bright as the white gives 0 and a gray of zero luminance gives infinity; neither
    // has a usable 1/g.
    if (!std::isfinite(g) || !(g > 0.0))
        return kErrDegenerateRange;
    // A target outside the display's gamut can have a negative share, whose power is NaN;
    // acceptScale then refuses it.
    rgbColor t{std::pow(w.r, 1.0 / g), std::pow(w.g, 1.0 / g), std::pow(w.b, 1.0 / g)};
    divideByLargest(t);
    return acceptScale(scale, t);
}

int64_t Gamma::CalcWhitepointScaleWPWL(rgbColor* scale)
{
    *scale = kUnscaled;
    const double L = GetTargetWhiteLuminance();
    if (L == -1.0)
        return kErrNoTargetLuminance;
    const double Yw = mUncorrectedWhite.Y;
    // W starts as the measured white because GetUncalW leaves it untouched when the gray ramp has
    // no samples.
    xyzColor W = mUncorrectedWhite;
    GetUncalW(L, &W);
    if (InitRGB2XYZ(&mUncorrectedRed, &mUncorrectedGreen, &mUncorrectedBlue, &W) != 0)
        return kErrLuminanceMatrices;
    if (CalcSamples(nullptr) != 0)
        return kErrLuminanceSamples;
    rgbColor t = kUnscaled;
    if (mTargetKelvin != -1) {
        t = XYZ2RGB(GetTargetWhitePoint());
        divideByLargest(t);
    }
    // The share of the display's full luminance that is wanted: 120 on a display that reaches 300
    // gives 0.4. Above 1 the target is out of reach, since a table can only lower the output.
    const double lumOut = L / Yw;
    if (lumOut > 1.0)
        return kErrLuminanceTooHigh;
    for (int c = 0; c < 4; ++c)
        if (!mInvUncCurve[c])
            return kErrLuminanceSamples;
    const double lumIn = mInvUncCurve[kGA_Gra]->GetYValX(lumOut);
    rgbColor v{lumIn * mInvUncCurve[kGA_Red]->GetYValX(t.r), lumIn * mInvUncCurve[kGA_Grn]->GetYValX(t.g),
               lumIn * mInvUncCurve[kGA_Blu]->GetYValX(t.b)};
    // Lowering channels for the white also lowers their mean, so the three are shifted back
    // towards lumIn. That can push a channel above 1, which the next line caps.
    AdjustRGB(&v, lumIn);
    const rgbColor limited{v.r < 1.0 ? v.r : 1.0, v.g < 1.0 ? v.g : 1.0, v.b < 1.0 ? v.b : 1.0};
    return acceptScale(scale, limited);
}

void Gamma::GetUncalW(double Y, xyzColor* whi)
{
    xyzColor red, grn, blu;
    GetUncalRGBW(Y, &red, &grn, &blu, whi);
}

// Picks the gray sample nearest in luminance and returns the three primaries measured at the same
// index, so the ramps must share their steps. The search stops at the first sample that is farther
// away, which relies on luminance running in one direction. For Y = 100 and grays 80, 95, 110 the
// distances are 20, 5, 10, and index 1 is chosen.
void Gamma::GetUncalRGBW(double Y, xyzColor* red, xyzColor* grn, xyzColor* blu, xyzColor* whi)
{
    const int32_t count = mUncorrectedRaw.mCount[kGA_Gra];
    const xyzColor* gray = mUncorrectedRaw.mGraRaw;
    int32_t best = 0;
    if (count > 0) {
        double distance = std::fabs(Y - gray[0].Y);
        for (int32_t i = 1; i < count && i < kMaxRampSamples; ++i) {
            const double d = std::fabs(Y - gray[i].Y);
            if (d > distance)
                break;
            best = i;
            distance = d;
        }
        *whi = gray[best];
    }
    *red = mUncorrectedRaw.mRedRaw[best];
    *grn = mUncorrectedRaw.mGrnRaw[best];
    *blu = mUncorrectedRaw.mBluRaw[best];
}

}  // namespace zentyr::lutorix
