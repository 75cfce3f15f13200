/*
 * Judges whether a tone curve can serve as a calibration target, and turns parametric curve tags
 * into a form that can be judged. Both refusal functions return nothing for an acceptable curve
 * and share one gamma range test, so a sampled curve and a pure gamma meet the same limits. The
 * tag reader gives a bare gamma for one of them or samples for the other, and makes no judgement
 * itself.
 */
#include "lutorix/TargetCurveChecks.h"

#include "common/colour/TargetGamma.h"
#include "lutorix/ProfileElements.h"

#include <QString>

#include <lcms2.h>

#include <cmath>
#include <memory>

namespace zentyr::lutorix {
namespace {

using colour::kTargetGammaHighest;
using colour::kTargetGammaLowest;

// The gamma of a value read off a curve is taken to two decimals, as the gamma dialog takes it.
constexpr double kGammaSlack = 0.005;
// The inputs whose gamma is the curve's: its ends say nothing of it.
constexpr double kMiddleFrom = 0.25, kMiddleTo = 0.75;

constexpr int kParameterCounts[] = {1, 3, 4, 5, 7};  // of the ICC function types 0 to 4

std::string rangeText()
{
    return QStringLiteral("%1 to %2")
        .arg(kTargetGammaLowest, 0, 'f', 1)
        .arg(kTargetGammaHighest, 0, 'f', 1)
        .toStdString();
}

bool withinGammaRange(double gamma)
{
    // The slack lets a gamma worked out from rounded samples pass at the edge: with a highest
    // gamma of 3.0, 3.004 is accepted and 3.006 is not.
    return gamma >= kTargetGammaLowest - kGammaSlack && gamma <= kTargetGammaHighest + kGammaSlack;
}

void silentLogger(cmsContext, cmsUInt32Number, const char*) {}

}  // namespace

std::optional<CurveRefusal> sampledCurveRefusal(const std::vector<double>& values)
{
    const size_t n = values.size();
    for (size_t i = 0; i < n; ++i) {
        const double y = values[i];
        const int32_t point = int32_t(i);
        // NaN compares false with everything, so the range and order tests below would let it
        // through.
        if (!std::isfinite(y))
            return CurveRefusal{point, "is not a finite number"};
        if (y < 0.0 || y > 1.0)
            return CurveRefusal{point, "lies outside 0 to 1"};
        if (i > 0 && y < values[i - 1])
            return CurveRefusal{point, "falls below the point before it"};
    }
    if (n < 2)
        return std::nullopt;
    // No value falls by now, so this catches only a flat curve, such as 0.2, 0.2, 0.2.
    if (values[n - 1] <= values[0])
        return CurveRefusal{int32_t(n - 1), "is no higher than the first: the curve does not rise"};
    for (size_t i = 1; i + 1 < n; ++i) {
        const double x = double(i) / double(n - 1);
        if (x < kMiddleFrom || x > kMiddleTo)
            continue;
        const double y = values[i];
        if (y <= 0.0)
            return CurveRefusal{int32_t(i),
                                "is black in the middle of the curve: its gamma lies beyond " +
                                    QString::number(kTargetGammaHighest, 'f', 1).toStdString()};
        // Solves y = x^gamma: 0.25 at x = 0.5 gives 2, and 1.0 there gives 0. The middle window
        // keeps x away from 1, where log(x) is zero.
        const double gamma = std::log(y) / std::log(x);
        if (!withinGammaRange(gamma))
            return CurveRefusal{int32_t(i),
                                "gives the curve a gamma of " + QString::number(gamma, 'g', 4).toStdString() +
                                    ", outside " + rangeText()};
    }
    return std::nullopt;
}

std::optional<std::string> gammaRefusal(double gamma)
{
    if (std::isfinite(gamma) && withinGammaRange(gamma))
        return std::nullopt;
    return "a gamma of " + QString::number(gamma, 'g', 6).toStdString() + ", outside " + rangeText();
}

std::optional<ParametricCurve> readParametricCurve(const QByteArray& tag, int points)
{
    const auto* p = reinterpret_cast<const uint8_t*>(tag.constData());
    if (tag.size() < 12 || !tag.startsWith("para") || points < 2)
        return std::nullopt;
    const uint16_t type = getBE16(p + 8);
    if (type >= std::size(kParameterCounts))
        return std::nullopt;
    const int count = kParameterCounts[type];
    if (tag.size() < 12 + 4 * count)
        return std::nullopt;
    double parameters[10] = {};
    // Signed 16.16 numbers: 0xFFFF8000 is -0.5, a sign the cast to int32_t preserves.
    for (int i = 0; i < count; ++i)
        parameters[i] = int32_t(getBE32(p + 12 + 4 * i)) / 65536.0;
    ParametricCurve curve;
    if (type == 0) {
        curve.isGamma = true;
        curve.gamma = parameters[0];
        return curve;
    }
    // lcms2 numbers the ICC function types from 1.
    const std::unique_ptr<_cmsContext_struct, void (*)(cmsContext)> context(cmsCreateContext(nullptr, nullptr),
                                                                            cmsDeleteContext);
    // A failed build shows as a null curve, so lcms2's message is dropped, on this private context
    // alone. The context is declared before the curve and is thus freed after it.
    cmsSetLogErrorHandlerTHR(context.get(), silentLogger);
    const std::unique_ptr<cmsToneCurve, void (*)(cmsToneCurve*)> built(
        cmsBuildParametricToneCurve(context.get(), type + 1, parameters), cmsFreeToneCurve);
    if (!built)
        return std::nullopt;
    for (int i = 0; i < points; ++i)
        curve.samples.push_back(cmsEvalToneCurveFloat(built.get(), float(i) / float(points - 1)));
    return curve;
}

}  // namespace zentyr::lutorix
