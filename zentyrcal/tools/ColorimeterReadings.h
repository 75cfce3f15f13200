#pragma once
// The colorimeter window's result texts for one reading: XYZ, xyY, L*u*v* and L*a*b* against
// the D50 white scaled to Y = 100, the colour temperature with its distance from that
// temperature's reference white, and the luminance. No widget here.
//
// A reading whose Y is 0 or less has no temperature: its scaled copy (X / Y, 1, Z / Y) would
// not be finite, so that label reads "na K" and "na dab".
#include "common/colour/Types.h"

#include <QString>

namespace zentyr::tools {

struct ColorimeterTexts {
    QString XYZ, xyY, Luv, Lab, Kelvin, fL;
};

ColorimeterTexts colorimeterTexts(const colour::XYZColor& reading);

}  // namespace zentyr::tools
