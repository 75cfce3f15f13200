#pragma once
// Spectral radiance on the CIE table's grid (380-780 nm, 10 nm), in W·sr⁻¹·m⁻²·nm⁻¹, and the
// fit of a smooth primary spectrum to a primary's XYZ.
//
// The fit is the maximum-entropy one: S(λ) = prior(λ)·exp(c·cmf(λ)), a Gaussian prior around
// the primary's typical peak reshaped by the colour-matching functions; c solves the three
// integral equations (damped Newton on the convex dual), so the spectrum stays non-negative and
// band-like. Any primary at least kDisplayableLocusMargin inside the spectral locus is
// reproduced, however saturated; the rest are refused, as no display emits them.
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
    /// 683 · Σ S·cmf · 10 nm: Y in cd/m².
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

enum class SpectrumFitError { NoLuminance = 1, NotDisplayable, NoConvergence };

base::Result<Spectrum> fitPrimarySpectrum(const Xyz& target, const PrimaryShape& shape);

}  // namespace zentyr::sim
