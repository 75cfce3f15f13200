#pragma once
// The display's black estimated from its red, green and blue ramps: once the right black is
// subtracted, every sample of one primary ramp has the same chromaticity. A Nelder-Mead search
// over X, Y, Z with a fixed budget of 99 iterations minimises the ramps' chromaticity scatter
// relative to the area of the triangle of their mean chromaticities.
//
// Ramp arrays hold 256 elements; the sample of drive level 16k + 15 sits at element 16k + 15.
#include "common/colour/Lcms.h"

#include <cstdint>

namespace zentyr::lutorix {

using colour::VEC3;

struct uvColor {
    double u = 0.0;
    double v = 0.0;
};

constexpr int kRampLevels = 256;

// CIE 1976 u', v'.
void XYZ2uv(uvColor* result, const VEC3& colour);
// One ramp's scatter of u'v' about its mean with the given black subtracted.
double _rss(VEC3 black, const VEC3* ramp, double* meanU, double* meanV);
// The objective: the three ramps' scatter over twice their mean triangle's area.
double rss(const double* candidate, const VEC3* red, const VEC3* green, const VEC3* blue);
// Ranks the simplex rows (4 vertices × X, Y, Z, objective); returns the last vertex that took
// the lowest place of any column, or previous when none changed.
int32_t order(double sm[4][4], int32_t lo[4], int32_t hi[4], int32_t previous);
// The black estimate; no component below 0.
void simplex(const VEC3* red, const VEC3* green, const VEC3* blue, VEC3* black);

}  // namespace zentyr::lutorix
