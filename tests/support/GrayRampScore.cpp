/*
 * Turns 21 measured XYZ readings into CIEDE2000 errors against a computed target. targetLuminance
 * gives the wanted luminance at a drive level, from the tone curve if there is one and otherwise
 * from the exponent that targetExponent solves; whiteAt then gives it the target white's
 * chromaticity. The scoring overload that takes levels does the work, and the other one passes it
 * the nominal levels.
 */
#include "tests/support/GrayRampScore.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zentyr::test {
namespace {

// Step 2 of 0 .. 20 is 2 / 20 = 10 % drive.
constexpr int kFirstStepAt10Percent = 2;

cmsCIEXYZ whiteAt(const ScoreTarget& target, double Y)
{
    const double x = target.whiteX, y = target.whiteY;
    return {x / y * Y, Y, (1.0 - x - y) / y * Y};
}

double curveAt(const std::vector<double>& curve, double v)
{
    const double at = std::clamp(v, 0.0, 1.0) * double(curve.size() - 1);
    // The index stops at the last interval, so v = 1 on 256 values gives at = 255, i = 254 and a
    // fraction of 1, which is the last value. The curve needs two entries or size() - 2 wraps.
    const size_t i = std::min(size_t(at), curve.size() - 2);
    return curve[i] + (at - double(i)) * (curve[i + 1] - curve[i]);
}

std::vector<double> sampled(double (*f)(double))
{
    std::vector<double> curve;
    for (int i = 0; i < 256; ++i)
        curve.push_back(f(i / 255.0));
    return curve;
}

double deltaE(const cmsCIEXYZ& white, const cmsCIEXYZ& a, const cmsCIEXYZ& b)
{
    cmsCIELab la, lb;
    cmsXYZ2Lab(&white, &la, &a);
    cmsXYZ2Lab(&white, &lb, &b);
    return cmsCIE2000DeltaE(&la, &lb, 1.0, 1.0, 1.0);
}

}  // namespace

double grayRampLevel(int s) { return s / double(kGrayRampSteps - 1); }

// Step 10 is 0.5 * 255 = 127.5, which rounds away from zero to 128 / 255.
double paintedGrayLevel(int s) { return std::round(grayRampLevel(s) * 255.0) / 255.0; }

double targetExponent(const ScoreTarget& target)
{
    const double o = target.nativeBlack / target.whiteLuminance;
    // Solves o + (1 - o) * 0.5^p = 0.5^gamma for p. With no black p is the gamma itself; the black
    // ratio o must stay below 0.5^gamma for the logarithm to exist.
    return std::log((std::pow(0.5, target.gamma) - o) / (1.0 - o)) / std::log(0.5);
}

double targetLuminance(const ScoreTarget& target, double v)
{
    const double o = target.nativeBlack / target.whiteLuminance;
    const double relative = target.curve.size() >= 2 ? curveAt(target.curve, v) : std::pow(v, targetExponent(target));
    return target.whiteLuminance * (o + (1.0 - o) * relative);
}

std::vector<double> srgbCurve()
{
    return sampled([](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); });
}

std::string curveFileText(const std::vector<double>& curve)
{
    std::string text = std::to_string(curve.size()) + "\n";
    char value[32];
    for (const double v : curve) {
        std::snprintf(value, sizeof value, "%.9g\n", v);
        text += value;
    }
    return text;
}

std::vector<double> lstarCurve()
{
    // L* = 100 v: the cube above L* 8, the straight part below it.
    return sampled([](double v) {
        const double L = 100.0 * v;
        // The two parts meet at L* 8, where both give about 0.00886.
        return L > 8.0 ? std::pow((L + 16.0) / 116.0, 3.0) : L / 903.3;
    });
}

GrayRampScore scoreGrayRamp(const ScoreTarget& target, const std::vector<RampXyz>& measured)
{
    std::vector<double> levels;
    for (int s = 0; s < kGrayRampSteps; ++s)
        levels.push_back(grayRampLevel(s));
    return scoreGrayRamp(target, measured, levels);
}

GrayRampScore scoreGrayRamp(const ScoreTarget& target, const std::vector<RampXyz>& measured,
                            const std::vector<double>& levels)
{
    GrayRampScore score;
    // A ramp of the wrong length leaves the score at its defaults with empty step lists.
    if (measured.size() != size_t(kGrayRampSteps) || levels.size() != measured.size())
        return score;
    const cmsCIEXYZ white = whiteAt(target, target.whiteLuminance);
    double sum = 0.0;
    for (int s = 0; s < kGrayRampSteps; ++s) {
        const cmsCIEXYZ m = {measured[s].X, measured[s].Y, measured[s].Z};
        const double targetY = targetLuminance(target, levels[s]);
        const double e = deltaE(white, whiteAt(target, targetY), m);
        sum += e;
        score.stepDeltaE.push_back(e);
        score.stepLuminanceRatio.push_back(targetY > 0.0 ? m.Y / targetY : std::nan(""));
        score.stepLuminance.push_back(m.Y);
        score.maxDeltaE = std::max(score.maxDeltaE, e);
        if (s >= kFirstStepAt10Percent)
            score.maxDeltaEAbove10 = std::max(score.maxDeltaEAbove10, e);
    }
    const cmsCIEXYZ w = {measured.back().X, measured.back().Y, measured.back().Z};
    const double total = w.X + w.Y + w.Z;
    score.whiteX = w.X / total;
    score.whiteY = w.Y / total;
    score.whiteLuminance = w.Y;
    score.whiteDeltaE = score.stepDeltaE.back();
    // The target takes the measured Y here, so a white that is merely too dim or too bright adds
    // no error.
    score.whiteChromaDeltaE = deltaE(white, whiteAt(target, w.Y), w);
    score.meanDeltaE = sum / kGrayRampSteps;
    return score;
}

}  // namespace zentyr::test
