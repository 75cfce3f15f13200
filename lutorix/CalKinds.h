#pragma once
// The three calibration kinds of a gamma object. They add no fields; each sets its kind and
// overrides the calibration steps of its method (gray only, gray balanced, per channel).
#include "lutorix/Gamma.h"

namespace zentyr::lutorix {

class CCalG : public Gamma {
public:
    CCalG() { mCalType = kGTCalG; }
    using Gamma::operator=;
    int16_t CalcSamples(const MAT3* matrix) override;
    int16_t CalcSamplesRGB(const MAT3* matrix) override;
};

class CCalGB : public Gamma {
public:
    CCalGB() { mCalType = kGTCalGB; }
    using Gamma::operator=;
    int16_t CalcSamples(const MAT3*) override { return 0; }
    int16_t CalcSamplesRGB(const MAT3*) override { return 0; }
};

class CCalRGB : public Gamma {
public:
    using Gamma::operator=;
    CCalRGB()
    {
        mCalType = kGTCalRGB;
        mMonitorType = 0;
    }
    int16_t CalcSamples(const MAT3* matrix) override;
    int16_t CalcSamplesRGB(const MAT3* matrix) override;
};

// A new native object of a calibration kind (1 to 3); nullptr for any other kind.
Gamma* newGammaOfKind(int32_t kind);

}  // namespace zentyr::lutorix
