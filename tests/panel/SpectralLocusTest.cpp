/*
 * Checks spectralLocusMargin against points whose distance to the edge of the real colours is
 * known beforehand. The violet and red ends of the colour-matching table give the purple line, and
 * points set off along its normal give margins of either sign. The other rows cover the curved
 * side, white and two display primaries, each with its own tolerance.
 */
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
    // Integer division picks the table entry, so a wavelength between two samples falls to the
    // lower one; it must lie within the table.
    const ColourMatch& c = kCie1931[(nanometres - kCieStartNm) / kCieStepNm];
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
    struct Row {
        const char* name;
        double x, y, margin, tolerance;
    };
    const Row rows[] = {
        {"550 nm on the locus", green.x, green.y, 0.0, 1e-12},
        {"middle of the purple line", middle.x, middle.y, 0.0, 1e-12},
        {"0.01 above the purple line", middle.x + 0.01 * inward.x, middle.y + 0.01 * inward.y, 0.01, 1e-9},
        {"0.01 below the purple line", middle.x - 0.01 * inward.x, middle.y - 0.01 * inward.y, -0.01, 1e-9},
        {"equal-energy white", 1.0 / 3, 1.0 / 3, 0.2, 0.05},
        // z of 0 short of 650 nm: beyond the red end of the locus, by a hair.
        {"Display P3 red", 0.680, 0.320, -0.000132, 2e-6},
        {"deep OLED blue", 0.140, 0.045, 0.00559, 2e-5},
        // Across the 490-500 nm edge, worked by hand.
        {"left of 500 nm", 0.005, 0.5, -0.00894, 1e-5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(spectralLocusMargin(row.x, row.y), row.margin, row.tolerance);
    }
}
