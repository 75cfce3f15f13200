#pragma once
// The one score of a calibrated display on the reference panel: a 21-step gray ramp (0, 5, ...
// 100 % drive) against gamma p with the native black as an output offset (p such that the mid
// level lands where the target gamma puts it), or against a tone curve on top of that black,
// the target white's chromaticity at every step (D65 unless told), CIEDE2000 with L*a*b*
// relative to the target white at the target luminance, so the white's error counts its
// luminance too. The closed loop, its report, the calibration program's benchmark and the
// calibration's own runs all score through it.
#include <string>
#include <vector>

namespace zentyr::test {

struct RampXyz {
    double X = 0, Y = 0, Z = 0;
};

struct ScoreTarget {
    double whiteLuminance = 120.0;  // cd/m²
    double gamma = 2.2;
    double nativeBlack = 0.0;  // the display's black as it is scored, cd/m²
    double whiteX = 0.3127, whiteY = 0.3290;
    /// A tone curve in place of the gamma: relative luminance at evenly spaced drive levels
    /// 0 .. 1 (at least two), read between them linearly.
    std::vector<double> curve{};
};

struct GrayRampScore {
    double whiteX = 0, whiteY = 0, whiteLuminance = 0;
    double whiteDeltaE = 0;        // against the target white, luminance included
    double whiteChromaDeltaE = 0;  // against the target white at the white's own luminance
    double meanDeltaE = 0, maxDeltaE = 0, maxDeltaEAbove10 = 0;
    std::vector<double> stepDeltaE;          // the 21 steps, 0 % to 100 %
    std::vector<double> stepLuminanceRatio;  // measured Y over target Y per step; none (nan) at a target of 0
    std::vector<double> stepLuminance;       // measured Y per step, cd/m²
};

constexpr int kGrayRampSteps = 21;

/// Drive level 0-1 of step s (0 .. kGrayRampSteps - 1).
double grayRampLevel(int s);
/// The exponent p of the target curve.
double targetExponent(const ScoreTarget& target);
/// The target luminance at drive level v.
double targetLuminance(const ScoreTarget& target, double v);
/// The sRGB and the L* tone curves at 256 levels, as a target curve file holds them.
std::vector<double> srgbCurve();
std::vector<double> lstarCurve();
/// A curve as a text curve file holds it (its count, then one value a line), for the curve popup.
std::string curveFileText(const std::vector<double>& curve);
/// The paintable level nearest step s: a whole 8-bit pixel value over 255 (12/255 for 5 %).
double paintedGrayLevel(int s);
/// Scores the gray ramp measured at grayRampLevel(0 .. 20); an empty score when the ramp
/// does not have 21 steps.
GrayRampScore scoreGrayRamp(const ScoreTarget& target, const std::vector<RampXyz>& measured);
/// The same with each step's target at the level it was really measured at (painted patches).
GrayRampScore scoreGrayRamp(const ScoreTarget& target, const std::vector<RampXyz>& measured,
                            const std::vector<double>& levels);

}  // namespace zentyr::test
