#pragma once
// The gammas a display's target may have: what the custom gamma dialog takes, and so all a
// target file or curve may ask for. A calibration outside them leaves no usable picture.
namespace zentyr::colour {

inline constexpr double kTargetGammaLowest = 0.5;
inline constexpr double kTargetGammaHighest = 3.0;

}  // namespace zentyr::colour
