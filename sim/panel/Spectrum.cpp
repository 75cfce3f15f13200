#include "sim/panel/Spectrum.h"

#include "sim/panel/Matrix3_p.h"

#include <cmath>

namespace zentyr::sim {

namespace {

constexpr double kIntegralScale = kMaxLuminousEfficacy * kCieStepNm;
constexpr int kMaxIterations = 200;

using detail::Mat3;
using detail::Vec3;

Vec3 cmf(int i) { return {kCie1931[i].x, kCie1931[i].y, kCie1931[i].z}; }

double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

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

base::Result<Spectrum> fitPrimarySpectrum(const Xyz& target, double peakNm, double widthNm)
{
    if (!(target.Y > 0 && target.X > 0 && target.Z > 0))
        return base::Error{1, "a primary needs positive X, Y and Z"};
    // Work in units where the target's Y is 1, so the dual's scale is tame.
    const Vec3 goal{target.X / target.Y, 1.0, target.Z / target.Y};
    std::array<double, kCieCount> prior{};
    double priorY = 0;
    for (int i = 0; i < kCieCount; ++i) {
        const double offset = (Spectrum::wavelength(i) - peakNm) / widthNm;
        prior[i] = std::exp(-0.5 * offset * offset) + 1e-9;
        priorY += prior[i] * kCie1931[i].y;
    }
    for (double& value : prior)
        value /= priorY;

    const auto dual = [&](const Vec3& c) {
        double sum = 0;
        for (int i = 0; i < kCieCount; ++i)
            sum += prior[i] * std::exp(dot(c, cmf(i)));
        return sum - dot(c, goal);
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
        if (std::sqrt(dot(gradient, gradient)) < 1e-11) {
            Spectrum spectrum;
            const double scale = target.Y / kIntegralScale;
            for (int i = 0; i < kCieCount; ++i)
                spectrum.values[i] = scale * prior[i] * std::exp(dot(c, cmf(i)));
            return spectrum;
        }
        Mat3 inverse{};
        if (!detail::invert(hessian, inverse))
            break;
        const Vec3 step = detail::multiply(inverse, gradient);
        // Backtracking keeps each Newton step a descent of the convex dual.
        const double before = dual(c);
        double length = 1.0;
        Vec3 next{};
        for (int halving = 0; halving < 60; ++halving, length *= 0.5) {
            next = {c[0] - length * step[0], c[1] - length * step[1], c[2] - length * step[2]};
            if (dual(next) <= before - 1e-4 * length * dot(gradient, step))
                break;
        }
        c = next;
    }
    return base::Error{2, "no smooth spectrum reproduces this primary (outside the spectral locus?)"};
}

}  // namespace zentyr::sim
