#include "tests/support/GrayRampScore.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace zentyr::test {
namespace {

constexpr double kD65x = 0.3127, kD65y = 0.3290;
constexpr int kFirstStepAt10Percent = 2;

cmsCIEXYZ d65At(double Y) { return {kD65x / kD65y * Y, Y, (1.0 - kD65x - kD65y) / kD65y * Y}; }

double deltaE(const cmsCIEXYZ& white, const cmsCIEXYZ& a, const cmsCIEXYZ& b)
{
    cmsCIELab la, lb;
    cmsXYZ2Lab(&white, &la, &a);
    cmsXYZ2Lab(&white, &lb, &b);
    return cmsCIE2000DeltaE(&la, &lb, 1.0, 1.0, 1.0);
}

}  // namespace

double grayRampLevel(int s) { return s / double(kGrayRampSteps - 1); }

double paintedGrayLevel(int s) { return std::round(grayRampLevel(s) * 255.0) / 255.0; }

double targetExponent(const ScoreTarget& target)
{
    const double o = target.nativeBlack / target.whiteLuminance;
    return std::log((std::pow(0.5, target.gamma) - o) / (1.0 - o)) / std::log(0.5);
}

double targetLuminance(const ScoreTarget& target, double v)
{
    const double o = target.nativeBlack / target.whiteLuminance;
    return target.whiteLuminance * (o + (1.0 - o) * std::pow(v, targetExponent(target)));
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
    if (measured.size() != size_t(kGrayRampSteps) || levels.size() != measured.size())
        return score;
    const cmsCIEXYZ white = d65At(target.whiteLuminance);
    double sum = 0.0;
    for (int s = 0; s < kGrayRampSteps; ++s) {
        const cmsCIEXYZ m = {measured[s].X, measured[s].Y, measured[s].Z};
        const double targetY = targetLuminance(target, levels[s]);
        const double e = deltaE(white, d65At(targetY), m);
        sum += e;
        score.stepDeltaE.push_back(e);
        score.stepLuminanceRatio.push_back(m.Y / targetY);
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
    score.whiteChromaDeltaE = deltaE(white, d65At(w.Y), w);
    score.meanDeltaE = sum / kGrayRampSteps;
    return score;
}

}  // namespace zentyr::test
