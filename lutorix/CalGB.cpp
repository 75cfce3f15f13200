/*
 * Takes in the ramps of the gray-balanced calibration and fits the curves of a corrected
 * measurement. Raw ramps are only stored, each with the shared uncorrected black, until
 * GetCorrection reads all four together. Corrected ramps are fitted at once, one curve per channel
 * from its luminance alone.
 */
#include "lutorix/CalGB.h"

#include "lutorix/CalG.h"
#include "lutorix/CalRGB.h"
#include "lutorix/Correction.h"

#include <cmath>
#include <ctime>

namespace zentyr::lutorix {

bool CCalGB::CanCreateCalibration()
{
    for (int32_t count : mUncorrectedRaw.mCount)
        if (count <= 0)
            return false;
    return true;
}

int16_t CCalGB::SetSamplesRGBG(int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu,
                               const xyzColor* gra)
{
    // Checked before the first store, so a refusal here leaves all four ramps as they were; the
    // black takes one entry, hence n stays below kMaxRampSamples.
    if (n < 0 || n >= kMaxRampSamples || (n > 0 && (!red || !grn || !blu || !gra)))
        return kErrDegenerateRange;
    const int64_t now = std::time(nullptr);
    const xyzColor* readings[4] = {red, grn, blu, gra};
    for (int c = 0; c < 4; ++c)
        storeRamp(mUncorrectedRaw, c, n, readings[c], mUncorrectedBlack, now);
    return 0;
}

int16_t CCalGB::SetSamplesG(int32_t n, const xyzColor* gray)
{
    return storeRamp(mUncorrectedRaw, kGA_Gra, n, gray, mUncorrectedBlack, std::time(nullptr));
}

int16_t CCalGB::SetCorrectedRGB(int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu)
{
    if (const int16_t code = storeRGBRamps(mCorrectedRaw, n, red, grn, blu, GetCorrectedBlack(), GetCorrectedWhite()))
        return code;
    if (const int16_t code = InitRGB2XYZ(&mCorrectedRed, &mCorrectedGreen, &mCorrectedBlue, &mCorrectedWhite))
        return code;
    if (const int16_t code = ResizeCorrected(256))
        return code;
    // The count n + 1 includes the black ahead of the readings.
    for (int c = 0; c < 3; ++c)
        if (const int16_t code = SetCorrectedDataRGB(mCorrectedCurve[c].get(), mCorrectedRaw.ramp(c), n + 1))
            return code;
    return 0;
}

int16_t SetCorrectedDataRGB(CSpline* curve, const xyzColor* ramp, int32_t n)
{
    if (!ramp || n < 2 || n > kMaxRampSamples)
        return kErrDegenerateRange;
    const double y0 = ramp[0].Y, range = ramp[n - 1].Y - y0;
    // The negated test refuses a NaN range as well as a flat ramp.
    if (!(std::fabs(range) > 0.0))
        return kErrDegenerateRange;
    double y[kMaxRampSamples];
    // Luminances 1, 26 and 101 become 0, 0.25 and 1.
    for (int32_t i = 0; i < n; ++i)
        y[i] = (ramp[i].Y - y0) / range;
    return fitCorrectedCurve(curve, y, n, true);
}

}  // namespace zentyr::lutorix
