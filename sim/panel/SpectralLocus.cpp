/*
 * Places a chromaticity relative to the spectral locus, taken as a closed polygon built once from
 * the colour matching table. The nearest point is found by projecting onto every edge in turn. The
 * signed margin takes its size from that search and its sign from a separate crossing test.
 */
#include "sim/panel/SpectralLocus.h"

#include "sim/panel/Cie1931.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zentyr::sim {

namespace {

struct Point {
    double x, y;
};

const std::array<Point, kCieCount>& locusPolygon()
{
    static const std::array<Point, kCieCount> points = [] {
        std::array<Point, kCieCount> made{};
        const auto& table = cie1931();
        for (int i = 0; i < kCieCount; ++i) {
            const ColourMatch& c = table[i];
            const double sum = c.x + c.y + c.z;
            made[i] = {c.x / sum, c.y / sum};
        }
        return made;
    }();
    return points;
}

// The place along a → b nearest to p (0 at a); beyond 700 nm neighbours can coincide.
double placeOnSegment(const Point& p, const Point& a, const Point& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Coinciding neighbours would otherwise lead to a division of 0 by 0.
    if (length2 <= 0)
        return 0;
    // Clamping keeps the foot of the perpendicular on the edge: from (0, 0) to (0.2, 0), the point
    // (0.05, 0.1) gives 0.25, and (0.3, 0.1) gives 1 instead of 1.5.
    return std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
}

}  // namespace

LocusPoint nearestLocusPoint(double x, double y)
{
    const auto& polygon = locusPolygon();
    const Point p{x, y};
    LocusPoint nearest{x, y, 0, 1, 0, INFINITY};
    // The last edge, from 780 nm back to 380 nm, is the purple line.
    for (int i = 0; i < kCieCount; ++i) {
        const int next = (i + 1) % kCieCount;
        const Point& a = polygon[i];
        const Point& b = polygon[next];
        const double t = placeOnSegment(p, a, b);
        const double px = a.x + t * (b.x - a.x), py = a.y + t * (b.y - a.y);
        const double distance = std::hypot(px - x, py - y);
        // The infinite start lets the first edge win; on an exact tie the edge met earlier stays.
        if (distance < nearest.distance)
            nearest = {px, py, i, next, t, distance};
    }
    return nearest;
}

double spectralLocusMargin(double x, double y)
{
    const auto& polygon = locusPolygon();
    bool inside = false;
    for (int i = 0; i < kCieCount; ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % kCieCount];
        // Counts the edges crossed by a ray towards larger x; an odd count means inside. The first
        // condition also rules out horizontal edges, so the division by b.y - a.y is never by
        // zero.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    const double distance = nearestLocusPoint(x, y).distance;
    return inside ? distance : -distance;
}

}  // namespace zentyr::sim
