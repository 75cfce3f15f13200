#pragma once
// Helpers on the panel's spectra (380-780 nm in 1 nm steps, W·sr⁻¹·m⁻²·nm⁻¹) for the
// simulated detectors: their sensitivity curves live on the same grid.
#include "sim/panel/Cie1931.h"
#include "sim/panel/Spectrum.h"

#include <array>

namespace zentyr::sim::colorimeter {

constexpr int kBands = kCieCount;
constexpr double kStepNm = kCieStepNm;
using Spectrum = sim::Spectrum;
using Tristimulus = sim::Xyz;

/// Row c (0 x̄, 1 ȳ, 2 z̄) of the CIE 1931 colour-matching functions.
std::array<double, kBands> colourMatchingRow(int c);

/// Absolute XYZ (cd/m² for Y) of a spectral radiance.
inline Tristimulus tristimulusOf(const Spectrum& radiance) { return radiance.integrate(); }

/// A Gaussian band of the given peak height.
Spectrum gaussianBand(double centreNm, double fwhmNm, double peak = 1.0);

/// A filter designed to follow one lobe of a colour-matching function (row 0 x̄, 1 ȳ, 2 z̄)
/// between fromNm and toNm, 1 at its maximum, as made: offsetNm off that design.
Spectrum matchedLobe(int row, double fromNm, double toNm, double offsetNm);

/// What no absorption filter blocks entirely: this share of its peak passes at every wavelength.
constexpr double kFilterStrayShare = 0.002;
/// A filter curve with the stray light it lets through.
Spectrum withStray(const Spectrum& filter);

/// The same spectral shape with luminance Y (cd/m²); a black spectrum stays black.
Spectrum withLuminance(const Spectrum& shape, double luminance);

Spectrum operator+(const Spectrum& a, const Spectrum& b);
Spectrum operator*(double factor, const Spectrum& s);

/// Σ a(λ)·b(λ)·Δλ over the grid.
double integrate(const Spectrum& a, const Spectrum& b);

}  // namespace zentyr::sim::colorimeter
