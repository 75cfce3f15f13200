#pragma once
// The value labels of the information window for one display: each row is the figure in its
// mask, or "na" where the display lacks the data (never calibrated, no target, not validated,
// a reading of exactly -1, or a figure that is not a number). Rows are joined with "\n", in
// the order uncalibrated, target, calibrated (red, green, blue; white point, 50 % gray).
#include "zentyrcal/tools/InformationDisplays.h"

#include <QString>

namespace zentyr::tools {

struct InformationTexts {
    QString luminance, blackLevel;     // white and black, cd/m²
    QString whitePointX, whitePointY;  // CIE xy of the three whites
    QString phosphorsX, phosphorsY;    // CIE xy of the primaries
    QString colorTempDelta;            // ΔE*ab of white and of 50 % gray against the target
    QString gamma;                     // gamma and fit
};

InformationTexts informationTexts(const InformationGamma& display);

}  // namespace zentyr::tools
