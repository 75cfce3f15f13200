/*
 * Counts grid points to find how much of a reference gamut triangle a display can show. The three
 * measured primaries are projected into the chosen plane, a box is laid around both triangles, and
 * each grid point in it is tested first against the reference and then against the display. The
 * percentage is the shared points over the reference points, so display area outside the reference
 * adds nothing and the result cannot exceed 100. The primaries tables serve both this count and
 * the getters that copy them out.
 */
#include "common/colour/GamutCoverage.h"

#include "common/base/SafeConvert.h"
#include "common/colour/ColorSpaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace zentyr::colour {

namespace {

using Primaries = std::array<xyYColor, 3>;

// The elements run red, green, blue, which is counter-clockwise in the xy plane as inside() needs.
// The coverage count reads x and y alone; the third number reaches callers through the xyY
// getters.
constexpr Primaries kAdobeRGBPrimaries = {{{0.64, 0.33, 0.297361}, {0.21, 0.71, 0.627355}, {0.15, 0.06, 0.075285}}};
constexpr Primaries kSRGBPrimaries = {{{0.64, 0.33, 0.212656}, {0.3, 0.6, 0.715158}, {0.15, 0.06, 0.072186}}};
constexpr Primaries kNTSCPrimaries = {{{0.67, 0.33, 0.298839}, {0.21, 0.71, 0.586811}, {0.14, 0.08, 0.11435}}};
// Luminance shares of P3 with the D65 white (Display P3); nothing reads them.
constexpr Primaries kP3Primaries = {{{0.68, 0.32, 0.228975}, {0.265, 0.69, 0.691739}, {0.15, 0.06, 0.079287}}};

constexpr double kGridStep = 0.001;
// Corners within ±4 keep the box at most 8 units wide and high, so the walk is bounded by about
// 8000 steps per axis, or 64 million points.
constexpr double kCornerLimit = 4.0;
constexpr char kUnknownIndex[] = "ColorSpaces.PercentOfColorspace unknown";

void writePrimaries(const Primaries& table, std::span<xyYColor> out)
{
    if (out.size() < 3)
        throw std::out_of_range("a primaries array needs three elements");
    std::copy(table.begin(), table.end(), out.begin());
}

void writePrimariesUV(const Primaries& table, std::span<uvColor> out)
{
    if (out.size() < 3)
        throw std::out_of_range("a primaries array needs three elements");
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = xy2uv({table[i].x, table[i].y});
}

// The pointer refers to a constant table with static lifetime, so callers neither copy nor free
// it. An unknown index gives nullptr, which countCoverage turns into a message.
const Primaries* referenceTable(int64_t index)
{
    switch (index) {
    case kAdobeRGB: return &kAdobeRGBPrimaries;
    case kSRGB: return &kSRGBPrimaries;
    case kNTSC: return &kNTSCPrimaries;
    case kP3: return &kP3Primaries;
    default: return nullptr;
    }
}

struct Point {
    double p = 0.0;
    double q = 0.0;
};

using Triangle = std::array<Point, 3>;

// Projects a measured primary into the plane of the count. Luminance drops out in both branches,
// so the three primaries may be measured at different levels.
Point toPlane(CoveragePlane plane, const XYZColor& colour)
{
    if (plane == CoveragePlane::uv) {
        const uvColor uv = XYZ2uv12Y(colour);
        return {uv.u, uv.v};
    }
    const xyYColor xy = XYZ2xyY(colour);
    return {xy.x, xy.y};
}

// Uses only the tabulated chromaticities. For example, sRGB red (0.64, 0.33) becomes u′ =
// 2.56/5.68 ≈ 0.451 and v′ = 2.97/5.68 ≈ 0.523 in the uv plane.
Triangle referenceTriangle(CoveragePlane plane, const Primaries& table)
{
    Triangle t;
    for (std::size_t i = 0; i < 3; ++i) {
        if (plane == CoveragePlane::uv) {
            const uvColor uv = xy2uv({table[i].x, table[i].y});
            t[i] = {uv.u, uv.v};
        } else {
            t[i] = {table[i].x, table[i].y};
        }
    }
    return t;
}

// Red, green, blue counter-clockwise; edges and corners count as inside. The three tests
// stop at the first negative value.
bool inside(const Triangle& t, double p, double q)
{
    // Each test is the cross product for one edge, positive when the point lies to its left. For
    // corners (0,0), (1,0), (0,1) and the point (0.25, 0.25) the values are 0.5, 0.25 and 0.25, so
    // it is inside. The three values add up to twice the signed area, so a clockwise triangle
    // contains no point: primaries must be passed in the order red, green, blue.
    const Point& a = t[0];
    const Point& b = t[1];
    const Point& c = t[2];
    if ((b.p - p) * (c.q - q) - (c.p - p) * (b.q - q) < 0.0)
        return false;
    if ((p - a.p) * (c.q - a.q) - (c.p - a.p) * (q - a.q) < 0.0)
        return false;
    return (b.p - a.p) * (q - a.q) - (p - a.p) * (b.q - a.q) >= 0.0;
}

bool usableCorner(const Point& c)
{
    return std::isfinite(c.p) && std::isfinite(c.q) && std::fabs(c.p) <= kCornerLimit && std::fabs(c.q) <= kCornerLimit;
}

}  // namespace

void GetColorspaceAdobeRGB_xyY(std::span<xyYColor> primaries) { writePrimaries(kAdobeRGBPrimaries, primaries); }
void GetColorspaceSRGB_xyY(std::span<xyYColor> primaries) { writePrimaries(kSRGBPrimaries, primaries); }
void GetColorspaceNTSC_xyY(std::span<xyYColor> primaries) { writePrimaries(kNTSCPrimaries, primaries); }
void GetColorspaceP3_xyY(std::span<xyYColor> primaries) { writePrimaries(kP3Primaries, primaries); }
void GetColorspaceAdobeRGB_uv(std::span<uvColor> primaries) { writePrimariesUV(kAdobeRGBPrimaries, primaries); }
void GetColorspaceSRGB_uv(std::span<uvColor> primaries) { writePrimariesUV(kSRGBPrimaries, primaries); }
void GetColorspaceNTSC_uv(std::span<uvColor> primaries) { writePrimariesUV(kNTSCPrimaries, primaries); }
void GetColorspaceP3_uv(std::span<uvColor> primaries) { writePrimariesUV(kP3Primaries, primaries); }

// The sink is called at most once, before any counting, and may be empty. The count continues
// after the message.
CoverageCount countCoverage(CoveragePlane plane, int64_t index, XYZColor red, XYZColor green, XYZColor blue,
                            const MessageSink& report)
{
    Triangle reference{};
    if (const Primaries* table = referenceTable(index))
        reference = referenceTriangle(plane, *table);
    else if (report)
        report(kUnknownIndex);
    const Triangle display = {toPlane(plane, red), toPlane(plane, green), toPlane(plane, blue)};

    CoverageCount count;
    // The box spans both triangles, so the display's corners also decide where the grid starts and
    // can shift the counts slightly, even though points outside the reference are skipped.
    Point lo = reference[0], hi = reference[0];
    for (const Triangle* t : {static_cast<const Triangle*>(&reference), &display}) {
        for (const Point& c : *t) {
            // Leaving here returns all counts as 0, including pointsVisited, which tells this case
            // apart from a walk that found no overlap.
            if (!usableCorner(c))
                return count;
            lo = {std::min(lo.p, c.p), std::min(lo.q, c.q)};
            hi = {std::max(hi.p, c.p), std::max(hi.q, c.q)};
        }
    }

    // Repeated addition of the step, never start + k·step: the counts depend on it.
    for (double p = lo.p; p <= hi.p; p += kGridStep) {
        for (double q = lo.q; q <= hi.q; q += kGridStep) {
            ++count.pointsVisited;
            if (!inside(reference, p, q))
                continue;
            ++count.referenceCount;
            if (inside(display, p, q))
                ++count.sharedCount;
        }
    }
    // Without reference points the division would be 0/0, so percent keeps its initial 0.
    // Otherwise 861 shared points of 1000 give 86.1, reported as 86.
    if (count.referenceCount > 0)
        count.percent =
            base::roundClamped<int64_t>(static_cast<double>(count.sharedCount) / count.referenceCount * 100.0);
    return count;
}

int64_t PercentOfColorspace(int64_t index, XYZColor red, XYZColor green, XYZColor blue, const MessageSink& report)
{
    return countCoverage(CoveragePlane::uv, index, red, green, blue, report).percent;
}

int64_t PercentOfColorspace_xy(int64_t index, XYZColor red, XYZColor green, XYZColor blue, const MessageSink& report)
{
    return countCoverage(CoveragePlane::xy, index, red, green, blue, report).percent;
}

}  // namespace zentyr::colour
