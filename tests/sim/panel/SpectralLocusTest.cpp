#include "sim/panel/SpectralLocus.h"

#include "sim/panel/Cie1931.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zentyr::sim;

namespace {

struct Xy {
    double x, y;
};

Xy locusAt(int nanometres)
{
    const ColourMatch& c = cie1931()[(nanometres - kCieStartNm) / kCieStepNm];
    const double sum = c.x + c.y + c.z;
    return {c.x / sum, c.y / sum};
}

}  // namespace

TEST(SpectralLocus, MarginIsTheSignedDistanceToTheLocusAndThePurpleLine)
{
    const Xy violet = locusAt(380), red = locusAt(780), green = locusAt(550);
    // Unit normal of the purple line, pointing inside.
    const double length = std::hypot(red.x - violet.x, red.y - violet.y);
    const Xy inward{-(red.y - violet.y) / length, (red.x - violet.x) / length};
    const Xy middle{(violet.x + red.x) / 2, (violet.y + red.y) / 2};
    // The 495-496 nm edge and its outward normal (to the left of the locus there).
    const Xy a = locusAt(495), b = locusAt(496);
    const double edge = std::hypot(b.x - a.x, b.y - a.y);
    const Xy outward{-(b.y - a.y) / edge, (b.x - a.x) / edge};
    const Xy onEdge{(a.x + b.x) / 2, (a.y + b.y) / 2};
    struct Row {
        const char* name;
        double x, y, margin, tolerance;
    };
    const Row rows[] = {
        {"550 nm on the locus", green.x, green.y, 0.0, 1e-12},
        {"middle of the purple line", middle.x, middle.y, 0.0, 1e-12},
        {"0.01 above the purple line", middle.x + 0.01 * inward.x, middle.y + 0.01 * inward.y, 0.01, 1e-9},
        {"0.01 below the purple line", middle.x - 0.01 * inward.x, middle.y - 0.01 * inward.y, -0.01, 1e-9},
        {"0.001 left of the 495-496 nm edge", onEdge.x + 0.001 * outward.x, onEdge.y + 0.001 * outward.y, -0.001, 1e-9},
        {"equal-energy white", 1.0 / 3, 1.0 / 3, 0.2, 0.05},
        // z of 0 short of 650 nm: beyond the red end of the locus, by a hair.
        {"Display P3 red", 0.680, 0.320, -0.000123, 2e-6},
        {"deep OLED blue", 0.140, 0.045, 0.00663, 2e-5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(spectralLocusMargin(row.x, row.y), row.margin, row.tolerance);
    }
}

// The nearest locus point names the edge it lies on: two neighbouring wavelengths, or the
// purple line's 780 and 380 nm.
TEST(SpectralLocus, NearestPointLiesOnTheEdgeOfTwoNeighbouringWavelengths)
{
    const Xy green = locusAt(532), nextGreen = locusAt(533), violet = locusAt(380), red = locusAt(780);
    struct Row {
        const char* name;
        double x, y;
        int fromNm, toNm;
        double share;
    };
    const Row rows[] = {
        {"a quarter of the way from 532 to 533 nm", 0.75 * green.x + 0.25 * nextGreen.x,
         0.75 * green.y + 0.25 * nextGreen.y, 532, 533, 0.25},
        {"the middle of the purple line", (violet.x + red.x) / 2, (violet.y + red.y) / 2, 780, 380, 0.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LocusPoint point = nearestLocusPoint(row.x, row.y);
        EXPECT_EQ(point.from + kCieStartNm, row.fromNm);
        EXPECT_EQ(point.to + kCieStartNm, row.toNm);
        EXPECT_NEAR(point.share, row.share, 1e-9);
        EXPECT_NEAR(point.distance, 0.0, 1e-12);
    }
    // From outside, the foot of the perpendicular on that edge.
    const LocusPoint outside = nearestLocusPoint(0.2, 0.9);
    EXPECT_GT(outside.distance, 0.05);
    EXPECT_NEAR(spectralLocusMargin(outside.x, outside.y), 0.0, 1e-12);
    EXPECT_NEAR(std::hypot(outside.x - 0.2, outside.y - 0.9), outside.distance, 1e-12);
}
