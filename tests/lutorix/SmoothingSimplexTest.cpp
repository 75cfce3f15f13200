// The numerical routines of the gray balance: pinned smoothing, Neville interpolation and the
// simplex search for the black.
#include "lutorix/Simplex.h"
#include "lutorix/Smoothing.h"
#include "tests/lutorix/IdealDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

using namespace zentyr::lutorix;

namespace {

using Smoother = std::function<void(const double*, int32_t, double*, int32_t)>;
// Both smoothers take input, input count, output and output count, so one loop can put them
// through the same checks.
const struct {
    const char* name;
    Smoother smooth;
} kSmoothers[] = {{"quartic", SmoothDataB}, {"quintic", SmoothDataC}};

// The line y = x is the fitted family's member with all higher terms zero, so smoothing has to
// return it almost exactly.
TEST(Smoothing, LineStaysLineAndEndsArePinned)
{
    for (const auto& s : kSmoothers) {
        SCOPED_TRACE(s.name);
        std::vector<double> line(256), out(256);
        for (int i = 0; i < 256; ++i)
            line[i] = i / 255.0;
        s.smooth(line.data(), 256, out.data(), 256);
        for (int i = 0; i < 256; ++i)
            EXPECT_NEAR(out[i], line[i], 1e-12);

        // Ends off 0 and 1, a bump above 1 and a dip below 0: still pinned and within 0-1.
        std::vector<double> rough(256);
        // The input starts at 0.1 and ends near 1.31, so both ends have to be moved to reach 0 and
        // 1.
        for (int i = 0; i < 256; ++i)
            rough[i] = 0.1 + 1.3 * std::pow(i / 255.0, 0.4) - 0.5 * std::sin(i / 20.0);
        // Input and output are the same buffer, so a smoother may not overwrite samples that it
        // still has to read.
        s.smooth(rough.data(), 256, rough.data(), 256);  // in place
        EXPECT_EQ(rough.front(), 0.0);
        EXPECT_EQ(rough.back(), 1.0);
        for (double v : rough) {
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
        }
    }
}

TEST(Smoothing, PinnedSolversFitAPinnedCurveAndLeaveTheLowCoefficients)
{
    // y = x + 0.3 (x^4 - x) - 0.2 (x^2 - x) lies in both bases.
    std::array<double, 12> x{}, y{};
    // The solvers count from 1: x[1] = 0 up to x[11] = 1, with element 0 unused. Hence 12 elements
    // for 11 points.
    for (int i = 1; i <= 11; ++i) {
        x[i] = (i - 1) / 10.0;
        y[i] = x[i] + 0.3 * (std::pow(x[i], 4) - x[i]) - 0.2 * (x[i] * x[i] - x[i]);
    }
    // The 9s are markers, so a 0 in the two lowest places shows that the solver wrote it. The x
    // coefficient is not returned but follows from the pin at 1: 1 - (0.3 + 0 - 0.2) = 0.9.
    double c4[5] = {9, 9, 9, 9, 9}, c5[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(lsqrpoly4(11, x.data(), y.data(), 4, c4), 0);
    EXPECT_EQ(lsqrpoly5(11, x.data(), y.data(), 5, 0.0f, c5), 0);
    EXPECT_EQ(c4[0], 0.0);
    EXPECT_EQ(c4[1], 0.0);
    EXPECT_NEAR(c4[4], 0.3, 1e-9);
    EXPECT_NEAR(c4[3], 0.0, 1e-9);
    EXPECT_NEAR(c4[2], -0.2, 1e-9);
    EXPECT_EQ(c5[0], 0.0);
    EXPECT_EQ(c5[1], 0.0);
    // Cramer's rule on the raw normal equations of four terms is poorly conditioned.
    EXPECT_NEAR(c5[5], 0.0, 1e-5);
    EXPECT_NEAR(c5[4], 0.3, 1e-5);
    EXPECT_NEAR(c5[2], -0.2, 1e-5);
}

TEST(Smoothing, SingularSystemFallsBackToTheLine)
{
    // Element 0 is filler, and the three points used coincide at 0.5, which leaves the normal
    // equations without a unique solution. All coefficients 0 means y = x. The array c starts
    // uninitialized, so the solver must write all five.
    std::array<double, 4> x{0, 0.5, 0.5, 0.5}, y{0, 0.9, 0.9, 0.9};  // one distinct x
    double c[5];
    lsqrpoly4(3, x.data(), y.data(), 4, c);
    for (double v : c)
        EXPECT_EQ(v, 0.0);
}

TEST(Polint, ReproducesAPolynomialAndSurvivesEqualAbscissas)
{
    auto cubic = [](double t) { return 1.0 - 2.0 * t + 0.5 * t * t * t; };
    std::array<double, 6> xa{}, ya{};
    for (int i = 1; i <= 5; ++i) {
        xa[i] = (i - 1) * 0.25;
        ya[i] = cubic(xa[i]);
    }
    double dy = 0;
    // Five points determine a polynomial of degree 4, so a cubic comes back exactly up to
    // rounding, even at 1.3, outside the points.
    for (double t : {0.0, 0.1, 0.37, 0.8, 1.0, 1.3})
        EXPECT_NEAR(polint(xa.data(), ya.data(), 5, t, &dy), cubic(t), 1e-12) << t;

    // Two equal abscissas make a difference of zero that Neville's scheme would divide by. The
    // test asks for a finite result and no particular value.
    std::array<double, 4> xs{0, 0.2, 0.2, 0.9}, ys{0, 1.0, 2.0, 3.0};
    EXPECT_TRUE(std::isfinite(polint(xs.data(), ys.data(), 3, 0.5, &dy)));
}

TEST(Determinants, ExpandAlongTheFirstRow)
{
    // Element 0 of each row is filler. The rows are (2, 0, 1), (1, 3, 0) and (0, 1, 4), which
    // gives 24 + 1 = 25.
    const double a[4] = {0, 2, 0, 1}, b[4] = {0, 1, 3, 0}, c[4] = {0, 0, 1, 4};
    EXPECT_DOUBLE_EQ(det3(a, b, c), 2 * (12 - 0) - 0 + 1 * (1 - 0));
    // The 5 stands below the diagonal and adds nothing, so the result is 1 * 2 * 3 * 4.
    const double p[5] = {0, 1, 0, 0, 0}, q[5] = {0, 0, 2, 0, 0}, r[5] = {0, 0, 0, 3, 0}, s[5] = {0, 5, 0, 0, 4};
    EXPECT_DOUBLE_EQ(det4(p, q, r, s), 24.0);
}

TEST(Simplex, UvOfD65)
{
    VEC3 c;
    zentyr::colour::VEC3init(c, 0.9505, 1.0, 1.089);
    uvColor uv;
    XYZ2uv(&uv, c);
    // The sum X + 15Y + 3Z is 19.2175, so u = 4X / 19.2175 = 0.19784 and v = 9Y / 19.2175 =
    // 0.46832. The factor 9 makes this the 1976 v', not the 1960 v.
    EXPECT_NEAR(uv.u, 0.19784, 5e-6);
    EXPECT_NEAR(uv.v, 0.46832, 5e-6);
}

// For each column, lo and hi name the row with the smallest and largest value. Row 0 first holds
// all four lowest places, then row 1 takes column 0 with 0.5, so 1 is returned although row 0
// keeps three columns.
TEST(Simplex, OrderTracksTheLastVertexToTakeALowestPlace)
{
    double sm[4][4] = {{1, 1, 1, 0.1}, {0.5, 2, 2, 0.5}, {2, 2, 2, 0.9}, {3, 3, 3, 1.0}};
    int32_t lo[4] = {}, hi[4] = {};
    EXPECT_EQ(order(sm, lo, hi, 0), 1);
    EXPECT_EQ((std::array<int32_t, 4>{lo[0], lo[1], lo[2], lo[3]}), (std::array<int32_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ((std::array<int32_t, 4>{hi[0], hi[1], hi[2], hi[3]}), (std::array<int32_t, 4>{3, 3, 3, 3}));
}

TEST(Simplex, FindsTheBlackUnderConstantChromaticityRamps)
{
    using namespace zentyr::lutorix::testing;
    const struct {
        const char* name;
        double black;
    } cases[] = {{"black 0.3", 0.3}, {"no black", 0.0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<VEC3> ramps[3];
        const xyzColor primaries[3] = {kRed, kGreen, kBlue};
        for (int c = 0; c < 3; ++c) {
            ramps[c].resize(kRampLevels);
            // Every sixteenth level is filled, 15 to 255, with weights from (1/16)^2.2 to 1. The
            // same black is added to all channels, so taking it away again leaves each ramp with
            // one chromaticity at all its filled levels.
            for (int k = 0; k < 16; ++k) {
                const double w = std::pow((k + 1) / 16.0, 2.2);
                zentyr::colour::VEC3init(ramps[c][16 * k + 15], row.black + w * primaries[c].X,
                                         row.black + w * primaries[c].Y, row.black + w * primaries[c].Z);
            }
        }
        VEC3 black;
        simplex(ramps[0].data(), ramps[1].data(), ramps[2].data(), &black);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(black.n[k], row.black, 1e-5) << k;
            // With no black in the ramps the search ends at the edge of the valid range and must
            // not step below 0.
            EXPECT_GE(black.n[k], 0.0);
        }
    }
}

}  // namespace
