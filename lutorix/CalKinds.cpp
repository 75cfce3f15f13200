/*
 * Maps a calibration kind number to a new object of its class; a failed allocation also yields
 * nullptr.
 */
#include "lutorix/CalKinds.h"

#include <new>

namespace zentyr::lutorix {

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
