#pragma once
// The CIE 1931 spectral locus as a polygon in xy: the chromaticities of the 1 nm grid's
// wavelengths, closed by the purple line from 780 nm back to 380 nm. Every light lies inside it
// or on it; a point on it is one wavelength, or two neighbouring ones (the purple line: 380 and
// 780 nm together).
namespace zentyr::sim {

/// How far outside the locus a primary may lie and still be taken onto it: the rounding of
/// published chromaticities (three decimals), which puts some monochromatic primaries a hair
/// beyond the locus.
constexpr double kLocusRoundingDistance = 0.002;

/// Distance in xy from (x, y) to the locus polygon: positive inside, negative outside.
double spectralLocusMargin(double x, double y);

/// The point of the locus polygon nearest to (x, y), between the grid wavelengths of indices
/// `from` and `to` (to = from + 1, or the purple line's 400 → 0); `share` is its place along
/// that edge (0 at `from`, 1 at `to`).
struct LocusPoint {
    double x, y;
    int from, to;
    double share;
    double distance;
};
LocusPoint nearestLocusPoint(double x, double y);

}  // namespace zentyr::sim
