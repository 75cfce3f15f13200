/*
 * Band-by-band arithmetic on spectra that share one wavelength grid, so two of them combine
 * without resampling. Filter curves start as a Gaussian or as a cut and shifted colour-matching
 * lobe, and integrate weighs a radiance with such a curve.
 */
#include "sim/colorimeter/Spectrum.h"

#include <algorithm>
#include <cmath>

namespace zentyr::sim::colorimeter {

std::array<double, kBands> colourMatchingRow(int c)
{
    const auto& table = cie1931();
    std::array<double, kBands> row{};
    for (int n = 0; n < kBands; ++n)
        row[n] = c == 0 ? table[n].x : c == 1 ? table[n].y : table[n].z;
    return row;
}

double integrate(const Spectrum& a, const Spectrum& b)
{
    double sum = 0;
    for (int n = 0; n < kBands; ++n)
        sum += a.values[n] * b.values[n];
    return sum * kStepNm;
}

Spectrum gaussianBand(double centreNm, double fwhmNm, double peak)
{
    // Converts full width at half maximum to standard deviation: 40 nm gives about 17 nm, so the
    // band falls to half its peak 20 nm from the centre.
    const double sigma = fwhmNm / (2.0 * std::sqrt(2.0 * std::log(2.0)));
    Spectrum s;
    for (int n = 0; n < kBands; ++n) {
        const double d = (Spectrum::wavelength(n) - centreNm) / sigma;
        s.values[n] = peak * std::exp(-0.5 * d * d);
    }
    return s;
}

Spectrum matchedLobe(int row, double fromNm, double toNm, double offsetNm)
{
    const auto cmf = colourMatchingRow(row);
    Spectrum lobe{};
    for (int n = 0; n < kBands; ++n) {
        const double nm = Spectrum::wavelength(n);
        lobe.values[n] = nm >= fromNm && nm <= toNm ? cmf[n] : 0.0;
    }
    const double top = *std::max_element(lobe.values.begin(), lobe.values.end());
    // A positive offset moves the curve towards longer wavelengths. The divisor is the maximum of
    // the unshifted lobe and must be above zero.
    Spectrum made{};
    for (int n = 0; n < kBands; ++n)
        made.values[n] = lobe.at(Spectrum::wavelength(n) - offsetNm) / top;
    return made;
}

Spectrum withStray(const Spectrum& filter)
{
    // The share is added on top without rescaling, so a peak of 1 becomes 1.002.
    const double top = *std::max_element(filter.values.begin(), filter.values.end());
    Spectrum s = filter;
    for (double& v : s.values)
        v += kFilterStrayShare * top;
    return s;
}

Spectrum withLuminance(const Spectrum& shape, double luminance)
{
    // Y is linear in radiance, so a single factor reaches the target and keeps the shape.
    const double y = tristimulusOf(shape).Y;
    return y > 0 ? (luminance / y) * shape : Spectrum{};
}

Spectrum operator+(const Spectrum& a, const Spectrum& b)
{
    Spectrum s;
    for (int n = 0; n < kBands; ++n)
        s.values[n] = a.values[n] + b.values[n];
    return s;
}

Spectrum operator*(double factor, const Spectrum& s)
{
    Spectrum r;
    for (int n = 0; n < kBands; ++n)
        r.values[n] = factor * s.values[n];
    return r;
}

}  // namespace zentyr::sim::colorimeter
