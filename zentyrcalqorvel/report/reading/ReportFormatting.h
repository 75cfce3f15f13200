#pragma once
// The report's value formatting: the fixed-width number columns of the colour-accuracy table,
// the uniformity cells, the chromaticity diagram's pixel positions and the page of the
// selected tab. Numbers always show "." as the decimal point, whatever the user's settings.
#include "common/colour/Types.h"

#include <QString>

#include <cstdint>

namespace zentyr::qorvel {

namespace report {
class VuzedodeAquaTabPanelDeux;
}

// "+00.00", then the first "+0" -> two blanks, the first "+" -> one blank, the first "-0" -> " -":
// six characters, right-aligned, while the rounded magnitude stays below 100.
QString getFString(double value);
// getFString of L, a and b, one blank between them.
QString getLabString(const colour::LabColor& colour);
// The value through the mask, its leading zeros turned into blanks; the length is kept.
QString MyFormat(double value, const QString& mask);
// A CIE 1931 chromaticity to the diagram picture's pixels at its base resolution, y downwards:
// x 0 to 0.8 -> 39 to 366, y 0.9 to 0 -> 16 to 383; nothing is clamped.
colour::xyColor ScaleXY(const colour::xyColor& chromaticity);
// The page of a tab caption: its section title (ignoring case) in tab order, else 0.
int64_t GetPanelID(const QString& caption);
// The page of the panel's selected tab.
int64_t GetPanelID(const report::VuzedodeAquaTabPanelDeux& tabs);
// The uniformity calculations' trace lines go nowhere.
void LogWrite(const QString& text);

}  // namespace zentyr::qorvel
