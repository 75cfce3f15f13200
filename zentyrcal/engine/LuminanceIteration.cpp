// The white point and luminance loop: the white-point loop's chromaticity rule plus a step
// that moves all three LUT tops together toward the target white luminance, one pass a tick.
#include "common/colour/ColorSpaces.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/ErrorDisplay.h"
#include "zentyrcal/engine/CoreLuminance.h"

#include <algorithm>
#include <cmath>

namespace zentyr::engine {
namespace {

constexpr double kTolerance = 0.001;       // chromaticity, both axes
constexpr double kLuminanceAbove = 0.5;    // cd/m² above the target; none below
constexpr double kLuminancePerStep = 2.0;  // cd/m² per LUT unit
constexpr int64_t kPassLimit = 8;
constexpr int64_t kLowestTop = 32, kHighestTop = 255;
// The deviations are differences of doubles: a decimal 0.001 may come out a hair above it.
constexpr double kSlack = 1e-9;

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// What one LUT unit at the top moves the white by: the rule's 2 cd/m² holds for a white of about
// 230 cd/m²; a dimmer white moves by less (a 2.2 power of the top), and at 50 cd/m² the rule's
// step came out 0 with the white still up to 2 cd/m², 4 %, above its target.
double luminancePerUnit(double white, int64_t top)
{
    constexpr double kDisplayGamma = 2.2;
    const double perUnit = top > 0 ? kDisplayGamma * white / double(top) : kLuminancePerStep;
    return perUnit > 0.0 && perUnit < kLuminancePerStep ? perUnit : kLuminancePerStep;
}

int64_t truncatedSteps(double deviation, double perStep)
{
    return static_cast<int64_t>(std::trunc(deviation / perStep + kSlack));
}

}  // namespace

int64_t CoreLuminance::IterateWPWL(bool viaCorrection, int64_t& done)
{
    done = 0;
    mIterCount += 1;
    plugins::IGamma& gamma = context().Gamma();
    const display::DisplayId id = gamma.GetMonitorHandle();
    auto report = [&](const char* prefix, int64_t code) {
        if (context().dialogs)
            ui::DisplayError(*context().dialogs, id, QLatin1String(prefix) + QString::number(code), code,
                             QStringLiteral("CoreLuminance"), QStringLiteral("IterateWPWL"), false, 6);
    };

    int64_t R = 0, G = 0, B = 0;
    const int64_t read =
        context().displays ? store::DeviceSupport::GetLoadedWhitepointLUT(*context().displays, id, R, G, B) : -1;
    if (read != 0) {
        // Zeros in place of the read values would black the display out: the run ends here.
        report("IterateWPWL-GetWhitepointLUT returned err = ", read);
        return read;
    }
    const int64_t R0 = R, G0 = G, B0 = B;

    const colour::xyYColor now = colour::XYZ2xyY(mWhitePoint), target = colour::XYZ2xyY(targetWhite());
    const double Yt = gamma.GetTargetWhiteLuminance();
    SetMessage(texts::Vosk3_10_Strings::IDS_RefiningWhitePointWhiteLuminance()
                   .replace(QStringLiteral("%x"), fixed(now.x, 3))
                   .replace(QStringLiteral("%y"), fixed(now.y, 3))
                   .replace(QStringLiteral("%Y"), fixed(now.Y, 1)));

    const double dx = std::fabs(now.x - target.x), dy = std::fabs(now.y - target.y), dY = std::fabs(now.Y - Yt);
    const int64_t stepX = truncatedSteps(dx, kTolerance), stepY = truncatedSteps(dy, kTolerance);
    const bool xLow = now.x < target.x && dx > kTolerance + kSlack,
               xHigh = now.x > target.x && dx > kTolerance + kSlack;
    const bool yLow = now.y < target.y && dy > kTolerance + kSlack,
               yHigh = now.y > target.y && dy > kTolerance + kSlack;
    const bool lumLow = now.Y<Yt, lumHigh = now.Y> Yt && dY > kLuminanceAbove;
    int64_t stepL = truncatedSteps(dY, luminancePerUnit(now.Y, std::max({R, G, B})));
    if (lumLow)
        stepL = std::max<int64_t>(stepL, 1);

    auto trace = [&](bool withCodes) {
        CS_LogWrite(QStringLiteral("IterateWPWL, ") + fixed(now.x, 3) + QStringLiteral(", ") + fixed(now.y, 3) +
                    QStringLiteral(", ") + fixed(now.Y, 1) + QStringLiteral(",,,, ") + QString::number(R) +
                    QStringLiteral(", ") + QString::number(G) + QStringLiteral(", ") + QString::number(B) +
                    (withCodes ? CS_EncodeWPWL(xLow, xHigh, yLow, yHigh, lumLow, lumHigh) : QString()) +
                    QLatin1Char('\n'));
    };
    auto setScale = [&] {
        gamma.SetWhitePointScale(static_cast<int32_t>(R), static_cast<int32_t>(G), static_cast<int32_t>(B));
    };

    if (!xLow && !xHigh && !yLow && !yHigh && !lumLow && !lumHigh) {
        done = 1;
        setScale();
        trace(false);
        CS_LogWrite(QStringLiteral("IterateWPWL - all tweaked\n"));
        return 0;
    }

    Adjust_xy(R, G, B, xLow, xHigh, yLow, yHigh, stepX, stepY);
    if (lumLow && R < kHighestTop && G < kHighestTop && B < kHighestTop) {
        const int64_t v = std::min({stepL, kHighestTop - R, kHighestTop - G, kHighestTop - B});
        R += v, G += v, B += v;
    }
    if (lumHigh)
        R -= stepL, G -= stepL, B -= stepL;
    for (int64_t* c : {&R, &G, &B})
        *c = std::max(kLowestTop, std::min(kHighestTop, *c));

    if (!viaCorrection) {
        const int64_t written =
            context().displays ? store::DeviceSupport::SetWhitepointLUT(*context().displays, id, R, G, B) : -1;
        if (written != 0)
            report("IterateWPWL-SetWhitepointLUT returned err = ", written);
    } else {
        setScale();
        if (const int32_t applied = gamma.ApplyCorrection(1, 1); applied != 0)
            report("IterateWPWL-gGamma.ApplyCorrection returned err = ", applied);
    }
    trace(true);

    // The reading routine has stopped the timer and told the user: its code ends the run.
    if (const int64_t measured = readLoopWhite(); measured != 0)
        return measured;

    if (mIterCount > kPassLimit || (R == R0 && G == G0 && B == B0)) {
        done = 1;
        setScale();
        CS_LogWrite(QStringLiteral("IterateWPWL - safety valve - mIterCount = %1\n").arg(mIterCount));
    }
    return 0;
}

}  // namespace zentyr::engine
