#pragma once
// The three calibration kinds of a gamma object. They add no fields; each sets its kind and
// overrides the calibration steps of its method (gray only, gray balanced, per channel).
#include "lutorix/CalG.h"
#include "lutorix/CalGB.h"
#include "lutorix/CalRGB.h"

namespace zentyr::lutorix {

// A new native object of a calibration kind (1 to 3); nullptr for any other kind.
Gamma* newGammaOfKind(int32_t kind);

}  // namespace zentyr::lutorix
