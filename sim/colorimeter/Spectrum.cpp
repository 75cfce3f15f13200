#include "sim/colorimeter/Spectrum.h"

#include <cmath>

namespace zentyr::sim::colorimeter {

const std::array<Spectrum, 3>& cie1931()
{
    static const std::array<Spectrum, 3> table = {{
        // x̄
        {0.0014, 0.0042, 0.0143, 0.0435, 0.1344, 0.2839, 0.3483, 0.3362, 0.2908, 0.1954, 0.0956,
         0.0320, 0.0049, 0.0093, 0.0633, 0.1655, 0.2904, 0.4334, 0.5945, 0.7621, 0.9163, 1.0263,
         1.0622, 1.0026, 0.8544, 0.6424, 0.4479, 0.2835, 0.1649, 0.0874, 0.0468, 0.0227, 0.0114,
         0.0058, 0.0029, 0.0014, 0.0007, 0.0003, 0.0002, 0.0001, 0.0000},
        // ȳ
        {0.0000, 0.0001, 0.0004, 0.0012, 0.0040, 0.0116, 0.0230, 0.0380, 0.0600, 0.0910, 0.1390,
         0.2080, 0.3230, 0.5030, 0.7100, 0.8620, 0.9540, 0.9950, 0.9950, 0.9520, 0.8700, 0.7570,
         0.6310, 0.5030, 0.3810, 0.2650, 0.1750, 0.1070, 0.0610, 0.0320, 0.0170, 0.0082, 0.0041,
         0.0021, 0.0010, 0.0005, 0.0003, 0.0001, 0.0001, 0.0000, 0.0000},
        // z̄
        {0.0065, 0.0201, 0.0679, 0.2074, 0.6456, 1.3856, 1.7471, 1.7721, 1.6692, 1.2876, 0.8130,
         0.4652, 0.2720, 0.1582, 0.0782, 0.0422, 0.0203, 0.0087, 0.0039, 0.0021, 0.0017, 0.0011,
         0.0008, 0.0003, 0.0002, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000,
         0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000},
    }};
    return table;
}

double integrate(const Spectrum& a, const Spectrum& b)
{
    double sum = 0;
    for (int n = 0; n < kBands; ++n)
        sum += a[n] * b[n];
    return sum * kStepNm;
}

Tristimulus tristimulusOf(const Spectrum& radiance)
{
    const auto& cmf = cie1931();
    return {kLuminousEfficacy * integrate(cmf[0], radiance), kLuminousEfficacy * integrate(cmf[1], radiance),
            kLuminousEfficacy * integrate(cmf[2], radiance)};
}

Spectrum gaussianBand(double centreNm, double fwhmNm, double peak)
{
    const double sigma = fwhmNm / (2.0 * std::sqrt(2.0 * std::log(2.0)));
    Spectrum s{};
    for (int n = 0; n < kBands; ++n) {
        const double d = (kFirstNm + kStepNm * n - centreNm) / sigma;
        s[n] = peak * std::exp(-0.5 * d * d);
    }
    return s;
}

Spectrum withLuminance(const Spectrum& shape, double luminance)
{
    const double y = tristimulusOf(shape).Y;
    return y > 0 ? (luminance / y) * shape : Spectrum{};
}

Spectrum operator+(const Spectrum& a, const Spectrum& b)
{
    Spectrum s{};
    for (int n = 0; n < kBands; ++n)
        s[n] = a[n] + b[n];
    return s;
}

Spectrum operator*(double factor, const Spectrum& s)
{
    Spectrum r{};
    for (int n = 0; n < kBands; ++n)
        r[n] = factor * s[n];
    return r;
}

}  // namespace zentyr::sim::colorimeter
