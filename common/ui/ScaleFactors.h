#pragma once
// The scale factors the environment hands Qt (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), checked
// before the application is made: Qt takes any number it parses, and at a negative one its
// painting crashes, at 0, nan or a huge one every window lies off the screen's measure. Qt
// multiplies the two, so the product is judged as well as each. A factor it cannot use, or a
// product beyond the same bounds, is said once on standard error and dropped, so the program
// runs at 1.
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace zentyr::ui {

// From a sixteenth to sixteen times: beyond them no window of ours fits a screen or its pixels.
inline constexpr double kSmallestScaleFactor = 1.0 / 16;
inline constexpr double kLargestScaleFactor = 16;

bool usableScaleFactor(double factor);

/// Drops each of the two variables that holds a factor Qt cannot use, saying so on standard
/// error as "<program>: …"; then, where their product is no usable factor, both, saying so.
/// What it said (empty when every factor was usable or unset).
QString keepUsableScaleFactors(const char* program);

// The least display, in the toolkit's pixels, that a measuring window is laid out whole on with
// the sensor's spot clear of its controls (1920 × 1080 at 3); on a smaller one its controls
// stand over the patch check's reach, and every reading would stop as "not shown".
inline constexpr QSize kLeastMeasuringScreen{640, 360};
/// The display's size in the toolkit's pixels when it is smaller than kLeastMeasuringScreen
/// (`device`: its bounds in device pixels); none when a measuring window fits it.
std::optional<QSize> tooSmallForMeasuring(const QRect& device);
/// "274×154".
QString sizeText(const QSize& size);

}  // namespace zentyr::ui
