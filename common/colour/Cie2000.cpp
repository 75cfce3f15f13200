/*
 * Computes the CIEDE2000 difference of two Lab colours. DeltaE2000 first stretches a* by a factor
 * taken from the mean chroma, then derives chroma and hue from the stretched values. The hue
 * helpers handle the 0/360 wrap and neutral colours, and the weighted differences are combined at
 * the end.
 */
#include "common/colour/Cie2000.h"

#include "common/colour/Cie2000_p.h"

#include <cmath>

namespace zentyr::colour {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double k25To7 = 6103515625.0;

double cosDegrees(double degrees) { return std::cos(degrees * kDegreesToRadians); }

double sinDegrees(double degrees) { return std::sin(degrees * kDegreesToRadians); }

// √(c⁷ / (c⁷ + 25⁷)), the chroma weight shared by G and R_C.
double chromaWeight(double c)
{
    // A chroma of 25 gives √(1/2), about 0.707; 0 gives 0, as the added constant keeps the divisor
    // above zero.
    const double c7 = std::pow(c, 7.0);
    return std::sqrt(c7 / (c7 + k25To7));
}

}  // namespace

namespace cie2000 {

double hueAngle(double b, double aPrime)
{
    if (b == 0.0 && aPrime == 0.0)
        return 0.0;
    const double h = std::atan2(b, aPrime) * kRadiansToDegrees;
    // atan2 returns −180 to 180, so an angle of −90 becomes 270.
    return h < 0.0 ? h + 360.0 : h;
}

double hueDifference(double h1, double h2, double chromaProduct)
{
    if (chromaProduct == 0.0)
        return 0.0;
    const double d = h2 - h1;
    if (std::fabs(d) <= 180.0)
        return d;
    // From 350 to 10, d is −340 and the result 20; from 10 to 350 it is −20.
    return d > 180.0 ? d - 360.0 : d + 360.0;
}

double meanHue(double h1, double h2, double chromaProduct)
{
    const double sum = h1 + h2;
    if (chromaProduct == 0.0)
        return sum;
    if (std::fabs(h1 - h2) <= 180.0)
        return sum / 2.0;
    // Hues 350 and 30 sum to 380 and give 10; 10 and 300 sum to 310 and give 335.
    return sum < 360.0 ? (sum + 360.0) / 2.0 : (sum - 360.0) / 2.0;
}

}  // namespace cie2000

double DeltaE2000(double L1, double a1, double b1, double L2, double a2, double b2)
{
    const double C1 = std::sqrt(a1 * a1 + b1 * b1);
    const double C2 = std::sqrt(a2 * a2 + b2 * b2);
    const double meanC = (C1 + C2) / 2.0;

    // G runs from 0.5 for neutral colours towards 0 at high chroma, so only weak a* values are
    // stretched noticeably.
    const double G = 0.5 * (1.0 - chromaWeight(meanC));
    const double a1p = (1.0 + G) * a1;
    const double a2p = (1.0 + G) * a2;

    const double C1p = std::sqrt(a1p * a1p + b1 * b1);
    const double C2p = std::sqrt(a2p * a2p + b2 * b2);

    const double h1p = cie2000::hueAngle(b1, a1p);
    const double h2p = cie2000::hueAngle(b2, a2p);

    const double dLp = L2 - L1;
    const double dCp = C2p - C1p;

    const double chromaProduct = C1p * C2p;
    const double dhp = cie2000::hueDifference(h1p, h2p, chromaProduct);
    // Keeps the sign of the hue difference, which the RT cross term below depends on.
    const double dHp = 2.0 * std::sqrt(chromaProduct) * sinDegrees(dhp / 2.0);

    const double meanLp = (L1 + L2) / 2.0;
    const double meanCp = (C1p + C2p) / 2.0;
    const double meanHp = cie2000::meanHue(h1p, h2p, chromaProduct);

    const double T = 1.0 - 0.17 * cosDegrees(meanHp - 30.0) + 0.24 * cosDegrees(2.0 * meanHp) +
        0.32 * cosDegrees(3.0 * meanHp + 6.0) - 0.20 * cosDegrees(4.0 * meanHp - 63.0);

    const double hueOffset = (meanHp - 275.0) / 25.0;
    // Peaks at 30 for a mean hue of 275; at 300 the offset is 1 and about 11 remains.
    const double dTheta = 30.0 * std::exp(-(hueOffset * hueOffset));
    const double RC = 2.0 * chromaWeight(meanCp);

    const double lightnessOffset = (meanLp - 50.0) * (meanLp - 50.0);
    // Exactly 1 at a mean lightness of 50, rising to about 1.75 at 0 or 100.
    const double SL = 1.0 + 0.015 * lightnessOffset / std::sqrt(20.0 + lightnessOffset);
    const double SC = 1.0 + 0.045 * meanCp;
    const double SH = 1.0 + 0.015 * meanCp * T;

    const double RT = -sinDegrees(2.0 * dTheta) * RC;

    const double lightness = dLp / SL;
    const double chroma = dCp / SC;
    const double hue = dHp / SH;
    return std::sqrt(lightness * lightness + chroma * chroma + hue * hue + RT * chroma * hue);
}

}  // namespace zentyr::colour
