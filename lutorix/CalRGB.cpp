/*
 * Stores the red, green and blue ramps in the uncorrected or corrected measurement set and turns
 * them into curves. SetSamplesRGB just stores, so CalcSamples has to run afterwards to build the
 * uncorrected curves, while SetCorrectedRGB goes straight on to CalcCorrected in the same call.
 */
#include "lutorix/CalRGB.h"

#include "lutorix/CalG.h"
#include "lutorix/CalGB.h"
#include "lutorix/Correction.h"

#include <ctime>

namespace zentyr::lutorix {

int16_t storeRGBRamps(RawMeasurements& set, int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu,
                      const xyzColor& black, const xyzColor& white)
{
    // n equal to kMaxRampSamples is refused too, because the gray ramp is written at index n
    // below. Null pointers pass when n is 0, as the sum loop then reads nothing.
    if (n < 0 || n >= kMaxRampSamples || (n > 0 && (!red || !grn || !blu)))
        return kErrDegenerateRange;
    const int64_t now = std::time(nullptr);
    const xyzColor* readings[3] = {red, grn, blu};
    for (int c = 0; c < 3; ++c)
        storeRamp(set, c, n, readings[c], black, now);
    xyzColor sums[kMaxRampSamples];
    for (int32_t i = 0; i < n; ++i)
        sums[i] = {red[i].X + grn[i].X + blu[i].X, red[i].Y + grn[i].Y + blu[i].Y, red[i].Z + grn[i].Z + blu[i].Z};
    storeRamp(set, kGA_Gra, n, sums, black, now);
    // This replaces whatever storeRamp left at index n. With n = 0 that is index 0, which takes
    // black.
    set.mGraRaw[n] = n > 0 ? white : black;
    return 0;
}

bool CCalRGB::CanCreateCalibration()
{
    const int32_t* count = mUncorrectedRaw.mCount;
    return count[kGA_Red] > 0 && count[kGA_Grn] > 0 && count[kGA_Blu] > 0;
}

int16_t CCalRGB::SetSamplesRGB(int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu)
{
    return storeRGBRamps(mUncorrectedRaw, n, red, grn, blu, mUncorrectedBlack, mUncorrectedWhite);
}

int16_t CCalRGB::SetCorrectedRGB(int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu)
{
    // If CalcCorrected then fails, the new readings stay stored.
    if (const int16_t code = storeRGBRamps(mCorrectedRaw, n, red, grn, blu, mCorrectedBlack, mCorrectedWhite))
        return code;
    return CalcCorrected();
}

int16_t CCalRGB::CalcSamples(const MAT3*)
{
    if (const int16_t code = InitRGB2XYZ(&mUncorrectedRed, &mUncorrectedGreen, &mUncorrectedBlue, &mUncorrectedWhite))
        return code;
    const int32_t count = mUncorrectedRaw.mCount[kGA_Red];
    // All three ramps are checked before ResizeUncorrected, so a bad blue ramp cannot leave red
    // and green already rebuilt.
    for (int c = 0; c < 3; ++c)
        if (const int16_t code = checkRamp(mUncorrectedRaw.ramp(c), mUncorrectedRaw.mCount[c]))
            return code;
    if (const int16_t code = ResizeUncorrected(count))
        return code;
    for (int c = 0; c < 3; ++c)
        if (const int16_t code =
                SetSampleDataRGB(mUncCurve[c].get(), mInvUncCurve[c].get(), mUncorrectedRaw.ramp(c),
                                 mUncorrectedRaw.mCount[c], mUncorrectedRaw.levels(mUncorrectedRaw.mCount[c])))
            return code;
    return 0;
}

int16_t CCalRGB::CalcCorrected()
{
    // The gray count serves all three channels, since storeRGBRamps stores the four ramps with one
    // n. Having no corrected readings counts as success and leaves the curves as they are.
    const int32_t n = mCorrectedRaw.mCount[kGA_Gra];
    if (n == 0)
        return 0;
    if (const int16_t code = InitRGB2XYZ(&mCorrectedRed, &mCorrectedGreen, &mCorrectedBlue, &mCorrectedWhite))
        return code;
    if (const int16_t code = ResizeCorrected(256))
        return code;
    for (int c = 0; c < 3; ++c)
        if (const int16_t code = SetCorrectedDataRGB(mCorrectedCurve[c].get(), mCorrectedRaw.ramp(c), n))
            return code;
    return 0;
}

}  // namespace zentyr::lutorix
