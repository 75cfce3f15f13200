#pragma once
// Spectral radiance on a 1 nm grid (380-780 nm), in W·sr⁻¹·m⁻²·nm⁻¹, and the fit of a primary
// spectrum to a primary's XYZ.
//
// Where a primary has room inside the spectral locus (kBandRoom or more) the fit is the
// maximum-entropy one: S(λ) = prior(λ)·exp(c·cmf(λ)), a Gaussian prior around the primary's
// typical peak reshaped by the colour-matching functions; c solves the three integral
// equations (damped Newton on the convex dual), so the spectrum stays non-negative and
// band-like. Nearer the locus, as laser and quantum-dot panels are, the light is a line at the
// nearest locus point (one wavelength, or two neighbouring ones) mixed with the band a little
// further inside, the line's share growing to all of it on the locus. A primary beyond the
// locus by no more than kLocusRoundingDistance is taken onto it; farther ones are refused.
#include "common/base/Result.h"
#include "sim/panel/Cie1931.h"
#include "sim/panel/PanelProfile.h"

#include <array>

namespace zentyr::sim {

struct Spectrum {
    std::array<double, kCieCount> values{};

    static double wavelength(int index) { return kCieStartNm + kCieStepNm * index; }
    /// Linear between grid points, 0 outside 380-780 nm.
    double at(double nanometres) const;
    /// 683 · Σ S·cmf · 1 nm: Y in cd/m².
    Xyz integrate() const;
    Spectrum& add(const Spectrum& other, double weight);
};

/// Where a primary's band sits before the fit reshapes it.
struct PrimaryShape {
    const char* name;
    double peakNm, widthNm;
};

/// Typical LCD filter bands of red, green and blue (channel 0, 1, 2).
const PrimaryShape& primaryShape(int channel);

/// How far inside the locus (xy) a primary must lie to be a band without a line in it.
constexpr double kBandRoom = 0.005;

enum class SpectrumFitError { NoLuminance = 1, NotDisplayable, NoConvergence };

struct PrimaryFit {
    Spectrum spectrum;
    Xyz primary;         ///< what the spectrum emits: the target, or the target taken onto the locus
    double movedBy = 0;  ///< how far (xy) it was taken onto the locus
};

base::Result<PrimaryFit> fitPrimary(const Xyz& target, const PrimaryShape& shape);
/// fitPrimary's spectrum.
base::Result<Spectrum> fitPrimarySpectrum(const Xyz& target, const PrimaryShape& shape);

}  // namespace zentyr::sim
