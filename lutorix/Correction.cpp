/*
 * Builds the display's gamma table and loads it. ApplyCorrection and ApplyCorrectionWP hand a
 * builder to buildAndLoad, which loads the table only when the builder returns 0. In GetCorrection
 * a target gamma of 0 gives a straight ramp scaled per channel for the white point; otherwise
 * CalcArbitraryRGB prepares the curves, and SetGammaData sends each input level through target
 * curve, inverse response and scale. CalcCorrection samples a finished table back into
 * mCalibrationCurve.
 */
#include "lutorix/Correction.h"

#include "lutorix/Gamma.h"
#include "lutorix/HostCallbacks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zentyr::lutorix {
namespace {

constexpr const char* kSourceFile = "Correction";
constexpr uint64_t kLowestMeanGreen = 64;

// Builds with make() into a table on the stack and loads it; the LUT is untouched on failure.
template <typename Build>
int64_t buildAndLoad(Gamma& gamma, int32_t reportErrors, Build make)
{
    GammaTable table;
    int64_t result = make(&table);
    if (result != 0 && reportErrors)
        DisplayStrError(kTextCorrectionProblem, static_cast<int32_t>(result), kSourceFile, __LINE__, 0, 0);
    if (result == 0) {
        result =
            SetDevGammaTable(gamma.mDisplayDescriptor.GetDeviceUUIDString(), &table, gamma.mIsGBRGammaOrderDisplay);
        if (result != 0 && reportErrors)
            DisplayStrError(kTextDownloadProblem, static_cast<int32_t>(result), kSourceFile, __LINE__, 0, 0);
    }
    return result;
}

// Sets table->count, which the builders read for the number of entries and the top value, so it
// has to run before they fill anything.
int16_t tableSize(GammaTable* table)
{
    int32_t entries = 0, entrySize = 0;
    if (const int16_t code = GetGammaTableSize(&entries, &entrySize))
        return code;
    table->count = static_cast<int16_t>(entries);
    return 0;
}

}  // namespace

double exponentBetween(const Point2D& a, const Point2D& b, ExponentBounds bounds)
{
    // The comparisons are negated so that a NaN coordinate also ends here. From (0.5, 0.25) to (1,
    // 1) the exponent is log 4 / log 2 = 2.
    if (!(a.x > 0.0) || !(a.y > 0.0) || !(b.x > a.x) || !(b.y > a.y))
        return 0.0;
    const double e = std::log(b.y / a.y) / std::log(b.x / a.x);
    if (!std::isfinite(e) || !(e > 0.0))
        return 0.0;
    return bounds == ExponentBounds::Display ? std::clamp(e, kLowestExponent, kHighestExponent) : e;
}

double inverseDrive(const CSpline& inverse, double t)
{
    // The inverse's points are (response, drive).
    const int32_t n = inverse.GetNumberOfPoints();
    auto point = [&](int32_t i) {
        const Point2D p = inverse.GetPoint(i);
        return Point2D{p.y, p.x};  // (drive, response)
    };
    if (n < 2)
        return t;
    if (!(t > point(0).y))
        return point(0).x;
    int32_t k = 0;
    // A t equal to a point's response belongs to the interval that starts there. The last interval
    // also takes everything above the top, where the limits below give the last drive.
    while (k < n - 2 && !(t < point(k + 1).y))
        ++k;
    const Point2D a = point(k), b = point(k + 1);
    // With finite points only the last interval can be flat or falling here, since the search
    // otherwise stops at a point above t.
    if (!(b.y > a.y))
        return a.x;
    const double u = std::min((t - a.y) / (b.y - a.y), 1.0);
    // From the black the light rises as a power, below the straight line, in every interval.
    // The first starts at the black and has no exponent of its own: it takes the next one's,
    // held within 1-3, as does any interval whose own cannot be had.
    double g = k > 0 ? exponentBetween(a, b, ExponentBounds::Free) : 0.0;
    if (!(g > 0.0) && k + 2 < n) {
        g = exponentBetween(b, point(k + 2), ExponentBounds::Display);
        g = g > 0.0 ? g : 1.0;
    }
    if (!(g > 0.0))
        return a.x + (b.x - a.x) * u;
    // With (drive, response) points (0, 0), (0.25, 0.0625) and (0.5, 0.25), the first interval
    // borrows exponent 2. For t = 0.015625, u is 0.25 and the drive is 0.25 * sqrt(0.25) = 0.125,
    // where a straight line would give 0.0625.
    if (k == 0 || !(a.y > 0.0))
        return a.x + (b.x - a.x) * std::pow(u, 1.0 / g);
    // The power law starts at a and, with the interval's own exponent, ends at b; a borrowed
    // exponent may overshoot, so b.x is the limit.
    return std::min(a.x * std::pow(t / a.y, 1.0 / g), b.x);
}

uint16_t tableValue(double value, int top)
{
    const double v = value + 0.5;
    if (!(v > 0.0))
        return 0;
    // Compared with top before the cast, because converting a double outside int's range is
    // undefined. 127.4 gives 127 and 127.5 gives 128; NaN fails the test above and gives 0.
    return v >= top ? static_cast<uint16_t>(top) : static_cast<uint16_t>(static_cast<int>(v));
}

uint64_t meanGreen(const GammaTable& table)
{
    if (table.count <= 0)
        return 0;
    uint64_t sum = 0;
    for (int i = 0; i < table.count; ++i)
        sum += table.entries[i].green;
    return sum / static_cast<uint64_t>(table.count);
}

int16_t SetGammaData(int32_t channel, const CSpline* target, const CSpline* response, const CSpline* inverse,
                     float scale, GammaTable* table)
{
    if (!target || !response || !inverse || !table || channel < 1 || channel > 3)
        return kErrDegenerateRange;
    const int32_t n = response->GetNumberOfPoints();
    const int N = table->count, M = N - 1;
    if (n < 2 || n > kMaxRampSamples || N < 2 || N > kGammaTableEntries || !std::isfinite(scale))
        return kErrDegenerateRange;
    // The drive of every input level through the inverse response, in single precision. Read
    // only at the response's own sample points, a curve lighter near black than the display
    // (gamma 1.0, sRGB, L*) was cut through far below it in the first interval; read between
    // them as straight lines, every shadow drove too low (inverseDrive).
    GammaTable built = *table;
    // With 256 entries, level 51 gives x = 0.2. If the target is 0.25 there and the inverse
    // answers 0.5, a scale of 0.9 makes 0.5 * 0.9 * 255 = 114.75, stored as 115.
    for (int k = 0; k < N; ++k) {
        const float x = static_cast<float>(k) / static_cast<float>(M);
        float t = static_cast<float>(target->GetYValX(x));
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float v = static_cast<float>(inverseDrive(*inverse, t));
        if (!std::isfinite(v))
            return kErrDegenerateRange;
        // Held within 0..M: a value outside it would wrap in the 16-bit entry.
        const uint16_t value = tableValue(double(v) * scale * M, M);
        GammaEntry& e = built.entries[k];
        (channel == 1 ? e.red : channel == 2 ? e.green : e.blue) = value;
    }
    *table = built;
    return 0;
}

int64_t Gamma::ApplyCorrection(int32_t reportErrors, int32_t includeLuminance)
{
    // With the gamma switched off this succeeds without touching the LUT. A refusal by
    // CanCreateCalibration is returned but not displayed, since both tests come before
    // buildAndLoad.
    if (mGammaOn == 0)
        return 0;
    if (!CanCreateCalibration())
        return kErrCannotCalibrate;
    return buildAndLoad(*this, reportErrors,
                        [&](GammaTable* table) { return GetCorrection(table, reportErrors, includeLuminance); });
}

// Unlike ApplyCorrection, this tests neither mGammaOn nor CanCreateCalibration, so it can load a
// table even with the gamma switched off.
int64_t Gamma::ApplyCorrectionWP(int32_t reportErrors, int32_t includeLuminance)
{
    return buildAndLoad(*this, reportErrors,
                        [&](GammaTable* table) { return GetCorrectionWP(table, reportErrors, includeLuminance); });
}

int64_t Gamma::GetCorrection(GammaTable* table, int32_t reportErrors, int32_t includeLuminance)
{
    const int64_t result = mTargetGamma == 0.0 ? GetCorrectionWP(table, reportErrors, includeLuminance)
                                               : CalcArbitrary(table, reportErrors, includeLuminance);
    if (result != 0)
        return result;
    return meanGreen(*table) < kLowestMeanGreen ? kErrTableTooDark : 0;
}

int64_t Gamma::GetCorrectionWP(GammaTable* table, int32_t, int32_t includeLuminance)
{
    rgbColor scale;
    if (const int64_t code = CalcWhitepointScaleWP(&scale, includeLuminance))
        return code;
    if (const int16_t code = tableSize(table))
        return code;
    const int top = table->count - 1;
    for (int i = 0; i < table->count; ++i)
        table->entries[i] = {0, tableValue(i * scale.r, top), tableValue(i * scale.g, top),
                             tableValue(i * scale.b, top)};
    // With 256 entries and a green scale of 0.5 the greens run 0, 1, 1, 2, 2 up to 128 and sum to
    // 16384, a mean of exactly 64, which still passes.
    return meanGreen(*table) < kLowestMeanGreen ? kErrTableTooDark : 0;
}

int16_t Gamma::CalcArbitrary(GammaTable* table, int32_t reportErrors, int32_t includeLuminance)
{
    return CalcArbitraryRGB(table, reportErrors, includeLuminance);
}

int16_t Gamma::CalcArbitraryRGB(GammaTable* table, int32_t reportErrors, int32_t includeLuminance)
{
    // CalcCorrected sets the matrices from the corrected primaries, so they are set again from the
    // uncorrected ones before the samples are calculated.
    if (const int16_t code = InitRGB2XYZ(&mUncorrectedRed, &mUncorrectedGreen, &mUncorrectedBlue, &mUncorrectedWhite))
        return code;
    if (const int16_t code = CalcSamples(nullptr))
        return code;
    rgbColor scale;
    if (const int64_t code = CalcWhitepointScale(&scale, reportErrors, includeLuminance))
        return static_cast<int16_t>(code);
    if (const int16_t code = tableSize(table))
        return code;
    const float scales[3] = {static_cast<float>(scale.r), static_cast<float>(scale.g), static_cast<float>(scale.b)};
    // Into a copy, so a refused channel leaves the caller's table as it was.
    GammaTable built = *table;
    for (int c = 0; c < 3; ++c)
        if (const int16_t code = SetGammaData(c + 1, mTargetCurve[c].get(), mUncCurve[c].get(), mInvUncCurve[c].get(),
                                              scales[c], &built))
            return code;
    *table = built;
    // table is not null here, so CalcCorrection only samples it and does not call back into
    // GetCorrection.
    CalcCorrection(table, reportErrors);
    return 0;
}

// All three channels go through the one gray response and its inverse, and differ only by target
// curve and scale. Luminance is left out of the scale, and errors are reported.
int16_t Gamma::CalcArbitraryGray(GammaTable* table)
{
    if (const int16_t code = CalcSamples(nullptr))
        return code;
    rgbColor scale;
    if (const int64_t code = CalcWhitepointScale(&scale, 1, 0))
        return static_cast<int16_t>(code);
    if (const int16_t code = tableSize(table))
        return code;
    const float scales[3] = {static_cast<float>(scale.r), static_cast<float>(scale.g), static_cast<float>(scale.b)};
    GammaTable built = *table;
    for (int c = 0; c < 3; ++c)
        if (const int16_t code = SetGammaData(c + 1, mTargetCurve[c].get(), mUncCurve[kGA_Gra].get(),
                                              mInvUncCurve[kGA_Gra].get(), scales[c], &built))
            return code;
    *table = built;
    CalcCorrection(table, 1);
    return 0;
}

// Uses no table and returns 0 in every case; without a gray curve mUncGrayGamma keeps its value.
int16_t Gamma::CalcGammaGray(GammaTable*)
{
    double fit = 0.0;
    if (mUncCurve[kGA_Gra])
        mUncCurve[kGA_Gra]->GetSplineGamma(mUncGrayGamma, fit);
    return 0;
}

int64_t Gamma::CalcCorrection(GammaTable* table, int32_t reportErrors)
{
    if (!CanCreateCalibration())
        return kErrCannotCalibrate;
    GammaTable own;
    // Without a table one is built first. GetCorrection can itself reach this method through
    // CalcArbitraryRGB, but then with a table, so the nesting ends there.
    if (!table) {
        table = &own;
        if (const int64_t code = GetCorrection(table, reportErrors, 0)) {
            if (reportErrors)
                DisplayStrError(kTextCorrectionProblem, static_cast<int32_t>(code), kSourceFile, __LINE__, 0, 0);
            return code;
        }
    }
    const int32_t n = table->count;
    const int32_t m = mCalibrationCurve[0] ? mCalibrationCurve[0]->GetNumberOfPoints() : 0;
    // Sampling needs two points on each side; anything less has no defined spacing.
    if (n < 2 || n > kGammaTableEntries || m < 2 || !mCalibrationCurve[1] || !mCalibrationCurve[2])
        return kErrDegenerateRange;
    const float f = static_cast<float>(n - 1);
    for (int32_t i = 0; i < m; ++i) {
        // Spreads the m curve points over the table, both ends included: with n = 256 and m = 18,
        // point 1 reads entry 15 and point 17 reads entry 255. The red curve's point count serves
        // all three curves.
        const int32_t j = i * (n - 1) / (m - 1);
        const GammaEntry& e = table->entries[j];
        mCalibrationCurve[0]->SetY(i, static_cast<double>(static_cast<float>(e.red) / f));
        mCalibrationCurve[1]->SetY(i, static_cast<double>(static_cast<float>(e.green) / f));
        mCalibrationCurve[2]->SetY(i, static_cast<double>(static_cast<float>(e.blue) / f));
    }
    return 0;
}

}  // namespace zentyr::lutorix
