#pragma once
// Per-channel calibration (kind 3): each channel's uncalibrated response comes from its own
// measured ramp; the gray ramps are the component sums of the three, between black and white.
#include "lutorix/Gamma.h"

namespace zentyr::lutorix {

class CCalRGB : public Gamma {
public:
    using Gamma::operator=;
    CCalRGB()
    {
        mCalType = kGTCalRGB;
        mMonitorType = 0;
    }
    bool CanCreateCalibration() override;
    int16_t SetSamplesRGB(int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu) override;
    int16_t CalcCorrected() override;
    int16_t SetCorrected(int32_t, const xyzColor*) override { return 0; }
    int16_t SetCorrectedRGB(int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu) override;
    int16_t CalcSamples(const MAT3* matrix) override;
    int16_t CalcSamplesRGB(const MAT3*) override { return 0; }
};

// Stores three ramps and their component sums as the gray ramp, whose last entry is white.
// kErrDegenerateRange (nothing stored) for more readings than a ramp holds.
int16_t storeRGBRamps(RawMeasurements& set, int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu,
                      const xyzColor& black, const xyzColor& white);

}  // namespace zentyr::lutorix
