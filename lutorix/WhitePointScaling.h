#pragma once
// White-point scaling: the per-channel factor (0-1) that lowers the top of one or two channels
// of the correction table so that the display reaches the target white. Three methods live on
// Gamma (chromaticity through the inverse uncalibrated curves, a gamma estimate from the mid
// gray, and the target luminance); this header holds their shared helpers.
#include "lutorix/LutorixTypes.h"

namespace zentyr::lutorix {

// Codes of the luminance method; the scale is left at (1, 1, 1) on each.
constexpr int64_t kErrNoTargetLuminance = -111;
constexpr int64_t kErrLuminanceMatrices = -222;
constexpr int64_t kErrLuminanceSamples = -333;
constexpr int64_t kErrLuminanceTooHigh = -444;

// Shifts three drive levels together, in 8-bit steps, until their integer mean is within 2 %
// of level (at most 128 steps).
void AdjustRGB(rgbColor* rgb, double level);

// rgb divided by its largest channel (red wins only when strictly above both others).
void divideByLargest(rgbColor& rgb);

}  // namespace zentyr::lutorix
