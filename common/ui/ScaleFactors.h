#pragma once
// The scale factors the environment hands Qt (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), checked
// before the application is made: Qt takes any number it parses, and at a negative one its
// painting crashes, at 0, nan or a huge one every window lies off the screen's measure. A factor
// it cannot use is said once on standard error and dropped, so the program runs at 1.
#include <QString>

namespace zentyr::ui {

// From a sixteenth to sixteen times: beyond them no window of ours fits a screen or its pixels.
inline constexpr double kSmallestScaleFactor = 1.0 / 16;
inline constexpr double kLargestScaleFactor = 16;

bool usableScaleFactor(double factor);

/// Drops each of the two variables that holds a factor Qt cannot use, saying so on standard
/// error as "<program>: …"; what it said (empty when both were usable or unset).
QString keepUsableScaleFactors(const char* program);

}  // namespace zentyr::ui
