#pragma once
// Spectra on the 10 nm grid from 380 to 780 nm that the colorimeters' stored sensitivities use,
// and the CIE 1931 2° colour-matching functions on the same grid.
#include <array>

namespace zentyr::sim::colorimeter {

constexpr int kBands = 41;
constexpr double kFirstNm = 380.0;
constexpr double kStepNm = 10.0;

/// Spectral radiance per band, W·sr⁻¹·m⁻²·nm⁻¹ at 380 + 10·n nm.
using Spectrum = std::array<double, kBands>;

struct Tristimulus {
    double X = 0, Y = 0, Z = 0;
};

constexpr double kLuminousEfficacy = 683.0;  // lm/W at the peak of ȳ

/// x̄, ȳ, z̄ of the CIE 1931 standard observer (published four-decimal 10 nm table).
const std::array<Spectrum, 3>& cie1931();

/// Absolute XYZ (cd/m² for Y) of a spectral radiance.
Tristimulus tristimulusOf(const Spectrum& radiance);

/// A Gaussian band of the given peak height.
Spectrum gaussianBand(double centreNm, double fwhmNm, double peak = 1.0);

/// The same spectral shape with luminance Y (cd/m²); a black spectrum stays black.
Spectrum withLuminance(const Spectrum& shape, double luminance);

Spectrum operator+(const Spectrum& a, const Spectrum& b);
Spectrum operator*(double factor, const Spectrum& s);

/// Σ a(λ)·b(λ)·Δλ over the grid.
double integrate(const Spectrum& a, const Spectrum& b);

}  // namespace zentyr::sim::colorimeter
