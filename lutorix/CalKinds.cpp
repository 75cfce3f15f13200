#include "lutorix/CalKinds.h"

#include <new>

namespace zentyr::lutorix {

// The curve fits from the uncorrected ramps belong to the gray-only and per-channel methods;
// until those land the objects keep the curves they have.
int16_t CCalG::CalcSamples(const MAT3*) { return 0; }
int16_t CCalG::CalcSamplesRGB(const MAT3*) { return 0; }
int16_t CCalRGB::CalcSamples(const MAT3*) { return 0; }
int16_t CCalRGB::CalcSamplesRGB(const MAT3*) { return 0; }

Gamma* newGammaOfKind(int32_t kind)
{
    switch (kind) {
    case kGTCalG: return new (std::nothrow) CCalG;
    case kGTCalGB: return new (std::nothrow) CCalGB;
    case kGTCalRGB: return new (std::nothrow) CCalRGB;
    default: return nullptr;
    }
}

}  // namespace zentyr::lutorix
