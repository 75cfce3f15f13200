#pragma once
// Spectral radiance on the CIE table's grid (380-780 nm, 10 nm), in W·sr⁻¹·m⁻²·nm⁻¹, and the
// fit of a smooth primary spectrum to a primary's XYZ.
//
// The fit is the maximum-entropy one: S(λ) = prior(λ)·exp(c·cmf(λ)), a Gaussian prior around
// the primary's typical peak reshaped by the colour-matching functions; c solves the three
// integral equations exactly (Newton on the convex dual), so the spectrum stays positive and
// smooth and reproduces any XYZ inside the spectral locus.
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

base::Result<Spectrum> fitPrimarySpectrum(const Xyz& target, double peakNm, double widthNm);

}  // namespace zentyr::sim
