#pragma once
// Gray-only calibration (kind 1): every channel's uncalibrated response comes from one measured
// gray ramp, read through the display's RGB matrices. Also the routines that turn one ramp into
// a response curve and its inverse, shared with the per-channel calibration.
#include "lutorix/Gamma.h"

namespace zentyr::lutorix {

class CCalG : public Gamma {
public:
    using Gamma::operator=;
    CCalG() { mCalType = kGTCalG; }
    bool CanCreateCalibration() override { return mUncorrectedRaw.mCount[kGA_Gra] > 0; }
    int16_t SetSamples(int32_t n, const xyzColor* gray) override;
    int16_t SetSamplesRGB(int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu) override;
    int16_t SetCorrectedRGB(int32_t, const xyzColor*, const xyzColor*, const xyzColor*) override { return 0; }
    int16_t CalcSamples(const MAT3* matrix) override;
    int16_t CalcSamplesRGB(const MAT3* matrix) override;
};

// Stores n readings after the black into ramp channel of set, with one time stamp; refuses
// (kErrDegenerateRange, nothing stored) more readings than a ramp holds.
int16_t storeRamp(RawMeasurements& set, int channel, int32_t n, const xyzColor* readings, const xyzColor& black,
                  int64_t now);

// Channel 0-2: the channel's linear RGB (through matrix when given, else the module matrices);
// 3: the luminance. Responses are normalised between the first and last entry, pinned to 0 and
// 1, kept within 0-1 and never falling, so the inverse curve stays a function. Entry i lies at
// levels[i] (the drive it was painted at), or at i / (count - 1) without levels.
int16_t SetSampleData(CSpline* curve, CSpline* inverse, const xyzColor* ramp, int32_t count, int32_t channel,
                      const MAT3* matrix, const double* levels = nullptr);
// The ramp's own luminance, normalised the same way.
int16_t SetSampleDataRGB(CSpline* curve, CSpline* inverse, const xyzColor* ramp, int32_t count,
                         const double* levels = nullptr);

}  // namespace zentyr::lutorix
