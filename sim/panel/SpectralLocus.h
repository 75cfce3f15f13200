#pragma once
// The CIE 1931 spectral locus as a polygon in xy: the chromaticities of the table's wavelengths,
// closed by the purple line from 780 nm back to 380 nm. Every light lies inside it; a display
// primary needs some room inside it, or only a spike of a single wavelength could make it.
namespace zentyr::sim {

/// How far inside the locus a primary must lie for a display-like band to reproduce it.
constexpr double kDisplayableLocusMargin = 0.005;

/// Distance in xy from (x, y) to the locus polygon: positive inside, negative outside.
double spectralLocusMargin(double x, double y);

}  // namespace zentyr::sim
