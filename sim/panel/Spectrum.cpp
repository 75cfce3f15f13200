#include "sim/panel/Spectrum.h"

#include "sim/panel/Matrix3_p.h"
#include "sim/panel/SpectralLocus.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace zentyr::sim {

namespace {

constexpr double kIntegralScale = kMaxLuminousEfficacy * kCieStepNm;
constexpr int kMaxIterations = 100;
// In xy and in relative Y; far below what a colorimeter resolves.
constexpr double kFitTolerance = 1e-7;

using detail::Mat3;
using detail::Vec3;

Vec3 cmf(int i) { return {kCie1931[i].x, kCie1931[i].y, kCie1931[i].z}; }

double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

using Weights = std::array<double, kCieCount>;

// The shape's Gaussian band with a faint floor, so that the fit may move light anywhere; its ȳ
// sum is 1.
Weights bandPrior(const PrimaryShape& shape)
{
    Weights prior{};
    double priorY = 0;
    for (int i = 0; i < kCieCount; ++i) {
        const double offset = (Spectrum::wavelength(i) - shape.peakNm) / shape.widthNm;
        prior[i] = std::exp(-0.5 * offset * offset) + 1e-9;
        priorY += prior[i] * kCie1931[i].y;
    }
    for (double& value : prior)
        value /= priorY;
    return prior;
}

// Minimises the dual Σ prior·exp(c·cmf) − c·goal, whose minimum makes prior·exp(c·cmf)
// integrate to the goal.
Vec3 solveDual(const Weights& prior, const Vec3& goal)
{
    const auto dual = [&](const Vec3& c) {
        double total = 0;
        for (int i = 0; i < kCieCount; ++i)
            total += prior[i] * std::exp(dot(c, cmf(i)));
        return total - dot(c, goal);
    };
    Vec3 c{0, 0, 0};
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        Vec3 gradient{-goal[0], -goal[1], -goal[2]};
        Mat3 hessian{};
        for (int i = 0; i < kCieCount; ++i) {
            const Vec3 m = cmf(i);
            const double weight = prior[i] * std::exp(dot(c, m));
            for (int r = 0; r < 3; ++r) {
                gradient[r] += weight * m[r];
                for (int k = 0; k < 3; ++k)
                    hessian[r * 3 + k] += weight * m[r] * m[k];
            }
        }
        if (dot(gradient, gradient) < 1e-20 * dot(goal, goal))
            break;
        Mat3 inverse{};
        if (!detail::invert(hessian, inverse))
            break;
        const Vec3 step = detail::multiply(inverse, gradient);
        // Backtracking keeps each Newton step a descent of the convex dual. Saturated primaries
        // push c far out, where the last steps gain less than the dual's rounding: the slack lets
        // those full steps through.
        const double before = dual(c);
        const double slack = 1e-13 * std::fabs(before);
        double length = 1.0;
        bool descended = false;
        Vec3 next{};
        for (int halving = 0; halving < 50 && !descended; ++halving, length *= 0.5) {
            next = {c[0] - length * step[0], c[1] - length * step[1], c[2] - length * step[2]};
            descended = dual(next) <= before - 1e-4 * length * dot(gradient, step) + slack;
        }
        if (!descended)
            break;
        c = next;
    }
    return c;
}

}  // namespace

double Spectrum::at(double nanometres) const
{
    const double position = (nanometres - kCieStartNm) / kCieStepNm;
    if (!(position >= 0.0 && position <= kCieCount - 1))
        return 0.0;
    const int below = std::min(static_cast<int>(position), kCieCount - 2);
    const double fraction = position - below;
    return values[below] + fraction * (values[below + 1] - values[below]);
}

Xyz Spectrum::integrate() const
{
    Xyz out;
    for (int i = 0; i < kCieCount; ++i) {
        out.X += values[i] * kCie1931[i].x * kIntegralScale;
        out.Y += values[i] * kCie1931[i].y * kIntegralScale;
        out.Z += values[i] * kCie1931[i].z * kIntegralScale;
    }
    return out;
}

Spectrum& Spectrum::add(const Spectrum& other, double weight)
{
    for (int i = 0; i < kCieCount; ++i)
        values[i] += weight * other.values[i];
    return *this;
}

const PrimaryShape& primaryShape(int channel)
{
    static constexpr PrimaryShape kShapes[] = {{"red", 612, 22}, {"green", 538, 28}, {"blue", 455, 13}};
    return kShapes[channel];
}

base::Result<Spectrum> fitPrimarySpectrum(const Xyz& target, const PrimaryShape& shape)
{
    const auto failure = [&](SpectrumFitError code, const std::string& what) {
        return base::Error{static_cast<int>(code), std::string("the ") + shape.name + " primary " + what};
    };
    const double sum = target.X + target.Y + target.Z;
    if (!(target.Y > 0 && sum > 0))
        return failure(SpectrumFitError::NoLuminance, "has no luminance");
    const double x = target.X / sum, y = target.Y / sum;
    if (!(spectralLocusMargin(x, y) >= kDisplayableLocusMargin)) {
        char what[160];
        std::snprintf(
            what, sizeof what,
            "(x %.4f, y %.4f) is outside what a display can emit: it lies beyond the spectral locus or within "
            "%.3f of it",
            x, y, kDisplayableLocusMargin);
        return failure(SpectrumFitError::NotDisplayable, what);
    }

    // Work in units where the target's Y is 1, so the dual's scale is tame.
    const Vec3 goal{target.X / target.Y, 1.0, target.Z / target.Y};
    const Weights prior = bandPrior(shape);
    const Vec3 c = solveDual(prior, goal);

    Spectrum spectrum;
    const double scale = target.Y / kIntegralScale;
    for (int i = 0; i < kCieCount; ++i)
        spectrum.values[i] = scale * prior[i] * std::exp(dot(c, cmf(i)));
    // Accept only what reproduces the primary: the panel's XYZ and its spectra must agree.
    const Xyz fitted = spectrum.integrate();
    const double fittedSum = fitted.X + fitted.Y + fitted.Z;
    if (!(std::fabs(fitted.X / fittedSum - x) < kFitTolerance && std::fabs(fitted.Y / fittedSum - y) < kFitTolerance &&
          std::fabs(fitted.Y / target.Y - 1.0) < kFitTolerance))
        return failure(SpectrumFitError::NoConvergence, "has no smooth spectrum (the fit did not converge)");
    return spectrum;
}

}  // namespace zentyr::sim
