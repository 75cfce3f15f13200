#include "sim/panel/Spectrum.h"

#include "sim/panel/Matrix3_p.h"
#include "sim/panel/SpectralLocus.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace zentyr::sim {

namespace {

constexpr double kIntegralScale = kMaxLuminousEfficacy * kCieStepNm;
constexpr int kMaxIterations = 100;
// In xy and in relative Y; far below what a colorimeter resolves.
constexpr double kFitTolerance = 1e-7;

using detail::Mat3;
using detail::Vec3;

Vec3 cmf(int i)
{
    const ColourMatch& c = cie1931()[i];
    return {c.x, c.y, c.z};
}

double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

using Weights = std::array<double, kCieCount>;

struct Chromaticity {
    double x, y;
};

Chromaticity chromaticityOf(const Xyz& c)
{
    const double sum = c.X + c.Y + c.Z;
    return {c.X / sum, c.Y / sum};
}

Xyz fromChromaticity(const Chromaticity& c, double luminance)
{
    return {c.x / c.y * luminance, luminance, (1 - c.x - c.y) / c.y * luminance};
}

bool reproduces(const Spectrum& spectrum, const Chromaticity& target, double luminance)
{
    const Xyz fitted = spectrum.integrate();
    const Chromaticity got = chromaticityOf(fitted);
    return std::fabs(got.x - target.x) < kFitTolerance && std::fabs(got.y - target.y) < kFitTolerance &&
        std::fabs(fitted.Y / luminance - 1.0) < kFitTolerance;
}

// The shape's Gaussian band with a faint floor, so that the fit may move light anywhere; its ȳ
// sum is 1.
Weights bandPrior(const PrimaryShape& shape)
{
    Weights prior{};
    double priorY = 0;
    for (int i = 0; i < kCieCount; ++i) {
        const double offset = (Spectrum::wavelength(i) - shape.peakNm) / shape.widthNm;
        prior[i] = std::exp(-0.5 * offset * offset) + 1e-9;
        priorY += prior[i] * cie1931()[i].y;
    }
    for (double& value : prior)
        value /= priorY;
    return prior;
}

// Minimises the dual Σ prior·exp(c·cmf) − c·goal, whose minimum makes prior·exp(c·cmf)
// integrate to the goal.
Vec3 solveDual(const Weights& prior, const Vec3& goal)
{
    std::array<Vec3, kCieCount> m{};
    for (int i = 0; i < kCieCount; ++i)
        m[i] = cmf(i);
    const auto dual = [&](const Vec3& c) {
        double total = 0;
        for (int i = 0; i < kCieCount; ++i)
            total += prior[i] * std::exp(dot(c, m[i]));
        return total - dot(c, goal);
    };
    Vec3 c{0, 0, 0};
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        Vec3 gradient{-goal[0], -goal[1], -goal[2]};
        Mat3 hessian{};
        for (int i = 0; i < kCieCount; ++i) {
            const double weight = prior[i] * std::exp(dot(c, m[i]));
            for (int r = 0; r < 3; ++r) {
                gradient[r] += weight * m[i][r];
                for (int k = 0; k < 3; ++k)
                    hessian[r * 3 + k] += weight * m[i][r] * m[i][k];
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

// The maximum-entropy band of that chromaticity and luminance, when the fit converges.
std::optional<Spectrum> bandSpectrum(const Chromaticity& target, double luminance, const PrimaryShape& shape)
{
    // Work in units where the target's Y is 1, so the dual's scale is tame.
    const Vec3 goal{target.x / target.y, 1.0, (1 - target.x - target.y) / target.y};
    const Weights prior = bandPrior(shape);
    const Vec3 c = solveDual(prior, goal);
    Spectrum spectrum;
    const double scale = luminance / kIntegralScale;
    for (int i = 0; i < kCieCount; ++i)
        spectrum.values[i] = scale * prior[i] * std::exp(dot(c, cmf(i)));
    if (!reproduces(spectrum, target, luminance))
        return std::nullopt;
    return spectrum;
}

// A line at a locus point: one wavelength, or two neighbouring ones in the proportion that
// gives the point; X + Y + Z = 1.
Spectrum lineSpectrum(const LocusPoint& point)
{
    const auto sumAt = [](int i) {
        const ColourMatch& c = cie1931()[i];
        return (c.x + c.y + c.z) * kIntegralScale;
    };
    Spectrum line;
    line.values[point.from] += (1 - point.share) / sumAt(point.from);
    line.values[point.to] += point.share / sumAt(point.to);
    return line;
}

// The target as the mix of the line at its nearest locus point and a band `room` further in
// along the same direction, the line's share falling from 1 on the locus to 0 at the band.
std::optional<Spectrum> lineAndBand(const Chromaticity& target, double luminance, const PrimaryShape& shape)
{
    const LocusPoint line = nearestLocusPoint(target.x, target.y);
    double nx = target.x - line.x, ny = target.y - line.y;
    double offset = std::hypot(nx, ny);
    if (offset > 1e-12) {
        nx /= offset, ny /= offset;
    } else {
        // On the locus: inward, across the edge the point lies on.
        offset = 0;
        const auto& table = cie1931();
        const auto xy = [&](int i) {
            const double sum = table[i].x + table[i].y + table[i].z;
            return Chromaticity{table[i].x / sum, table[i].y / sum};
        };
        int a = line.from, b = line.to;
        // Beyond 700 nm neighbours can coincide: take the nearest edge that has a direction.
        for (int step = 0; step < kCieCount && std::hypot(xy(b).x - xy(a).x, xy(b).y - xy(a).y) < 1e-9; ++step)
            a = (a + kCieCount - 1) % kCieCount;
        const double dx = xy(b).x - xy(a).x, dy = xy(b).y - xy(a).y, length = std::hypot(dx, dy);
        nx = -dy / length, ny = dx / length;
        if (spectralLocusMargin(line.x + 1e-4 * nx, line.y + 1e-4 * ny) < 0)
            nx = -nx, ny = -ny;
    }
    const Spectrum lineLight = lineSpectrum(line);
    for (double room = std::max(kBandRoom, offset * 1.25); room < 0.2; room *= 1.5) {
        const Chromaticity bandPoint{line.x + room * nx, line.y + room * ny};
        if (spectralLocusMargin(bandPoint.x, bandPoint.y) <= 0)
            continue;
        auto band = bandSpectrum(bandPoint, 1.0, shape);
        if (!band)
            continue;
        const Xyz bandXyz = band->integrate();
        const double share = offset / room;  // of the band in X + Y + Z
        Spectrum mixed;
        mixed.add(lineLight, 1 - share).add(*band, share / (bandXyz.X + bandXyz.Y + bandXyz.Z));
        const double y = mixed.integrate().Y;
        if (!(y > 0))
            continue;
        for (double& value : mixed.values)
            value *= luminance / y;
        if (reproduces(mixed, target, luminance))
            return mixed;
    }
    return std::nullopt;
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
    const auto& table = cie1931();
    Xyz out;
    for (int i = 0; i < kCieCount; ++i) {
        out.X += values[i] * table[i].x;
        out.Y += values[i] * table[i].y;
        out.Z += values[i] * table[i].z;
    }
    out.X *= kIntegralScale, out.Y *= kIntegralScale, out.Z *= kIntegralScale;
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

base::Result<PrimaryFit> fitPrimary(const Xyz& target, const PrimaryShape& shape)
{
    const auto failure = [&](SpectrumFitError code, const std::string& what) {
        return base::Error{static_cast<int>(code), std::string("the ") + shape.name + " primary " + what};
    };
    const double sum = target.X + target.Y + target.Z;
    if (!(target.Y > 0 && sum > 0))
        return failure(SpectrumFitError::NoLuminance, "has no luminance");
    Chromaticity xy = chromaticityOf(target);
    const double margin = spectralLocusMargin(xy.x, xy.y);
    PrimaryFit fit;
    fit.primary = target;
    if (margin < 0) {
        if (!(margin >= -kLocusRoundingDistance)) {
            char what[160];
            std::snprintf(what, sizeof what,
                          "(x %.4f, y %.4f) is outside what a display can emit: it lies %.4f beyond the spectral "
                          "locus",
                          xy.x, xy.y, -margin);
            return failure(SpectrumFitError::NotDisplayable, what);
        }
        const LocusPoint onLocus = nearestLocusPoint(xy.x, xy.y);
        fit.movedBy = onLocus.distance;
        xy = {onLocus.x, onLocus.y};
        fit.primary = fromChromaticity(xy, target.Y);
    }
    std::optional<Spectrum> spectrum;
    if (margin >= kBandRoom)
        spectrum = bandSpectrum(xy, target.Y, shape);
    if (!spectrum)
        spectrum = lineAndBand(xy, target.Y, shape);
    if (!spectrum)
        return failure(SpectrumFitError::NoConvergence, "has no spectrum (the fit did not converge)");
    fit.spectrum = *spectrum;
    return fit;
}

base::Result<Spectrum> fitPrimarySpectrum(const Xyz& target, const PrimaryShape& shape)
{
    auto fit = fitPrimary(target, shape);
    if (!fit)
        return fit.error();
    return fit.value().spectrum;
}

}  // namespace zentyr::sim
