#pragma once
// The display technology line ("Normal Gamut/White LED") from the two catalogue lists and the
// display's gamut and backlight codes. Entry code + 1 of each list names a code; only codes
// above 0 make a line.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace zentyr::pages {

// Line ends of any convention (CR LF, CR, LF) split the entries alike.
QStringList listEntries(const QString& list);

// Empty unless both codes are above 0; a code past its list (only a record can hold one) also
// gives an empty line rather than half a line.
QString displayTechnologyLine(const QString& gamutList, const QString& backlightList, int64_t gamut, int64_t backlight);

}  // namespace zentyr::pages
