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

std::array<Point, kCieCount> locusPolygon()
{
    std::array<Point, kCieCount> points{};
    for (int i = 0; i < kCieCount; ++i) {
        const ColourMatch& c = kCie1931[i];
        const double sum = c.x + c.y + c.z;
        points[i] = {c.x / sum, c.y / sum};
    }
    return points;
}

double distanceToSegment(const Point& p, const Point& a, const Point& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

}  // namespace

double spectralLocusMargin(double x, double y)
{
    static const std::array<Point, kCieCount> polygon = locusPolygon();
    const Point p{x, y};
    double nearest = INFINITY;
    bool inside = false;
    // The last edge, from 780 nm back to 380 nm, is the purple line.
    for (int i = 0; i < kCieCount; ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % kCieCount];
        nearest = std::min(nearest, distanceToSegment(p, a, b));
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside ? nearest : -nearest;
}

}  // namespace zentyr::sim
