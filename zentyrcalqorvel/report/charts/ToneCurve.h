#pragma once
// The measured gamma of a tone ramp: the ramp as a piecewise-linear curve, normalised from its
// first reading to its last but one (the white is left out), and the power law that fits it.
#include "common/colour/Spline.h"
#include "common/colour/Types.h"

#include <memory>
#include <vector>

namespace zentyr::qorvel {

// Readings 0 … n give n points at x = i / (n − 1), y = (Y(i) − Y(0)) / (Y(n − 1) − Y(0)).
// Fewer than two readings give a curve without points.
std::unique_ptr<colour::Spline> CreateSpline(const std::vector<colour::XYZColor>& readings);

// Both results 0 first, then the curve's gamma fit; fewer than two readings leave them 0.
void CalculateGamma(const std::vector<colour::XYZColor>& readings, double& gamma, double& fit);

}  // namespace zentyr::qorvel
