// The colour-matching functions on the 1 nm grid: the published 5 nm table as typed, and the
// Sprague interpolation of it.
#include "sim/panel/Cie1931.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace zentyr::sim;

// The published table prints its own column sums; they check every one of its 243 numbers as
// typed here. The CIE's 1 nm table sums ȳ to 106.856895 over 360-830 nm, of which the rows
// outside 380-780 nm hold less than 0.0005.
TEST(Cie1931, TablesAddUpToTheirPublishedSums)
{
    double published[3] = {};
    for (const ColourMatch& c : kCie1931Published)
        published[0] += c.x, published[1] += c.y, published[2] += c.z;
    EXPECT_NEAR(published[0], 21.371524, 1e-9);
    EXPECT_NEAR(published[1], 21.371327, 1e-9);
    EXPECT_NEAR(published[2], 21.371540, 1e-9);

    double fine[3] = {};
    for (const ColourMatch& c : cie1931())
        fine[0] += c.x * kCieStepNm, fine[1] += c.y * kCieStepNm, fine[2] += c.z * kCieStepNm;
    EXPECT_NEAR(fine[1], 106.856895, 0.001);
    // Both tables sum the same integral, but the 5 nm one takes 2 nm more of it below 380 nm.
    const ColourMatch& first = kCie1931Published.front();
    EXPECT_NEAR(fine[0], 5 * published[0], 2 * first.x + 0.001);
    EXPECT_NEAR(fine[1], 5 * published[1], 2 * first.y + 0.001);
    EXPECT_NEAR(fine[2], 5 * published[2], 2 * first.z + 0.001);
}

TEST(Cie1931, TheFineTablePassesThroughEveryPublishedValueAndStaysSmooth)
{
    const auto& fine = cie1931();
    ASSERT_EQ(fine.size(), 401u);
    constexpr int kFactor = kCiePublishedStepNm / kCieStepNm;
    for (int n = 0; n < kCiePublishedCount; ++n) {
        SCOPED_TRACE(kCieStartNm + n * kCiePublishedStepNm);
        EXPECT_EQ(fine[size_t(n * kFactor)].x, kCie1931Published[size_t(n)].x);
        EXPECT_EQ(fine[size_t(n * kFactor)].y, kCie1931Published[size_t(n)].y);
        EXPECT_EQ(fine[size_t(n * kFactor)].z, kCie1931Published[size_t(n)].z);
    }
    // ȳ rises to its one peak at 555 nm and falls after it, at every nanometre.
    for (int i = 1; i < kCieCount; ++i) {
        SCOPED_TRACE(kCieStartNm + i);
        if (kCieStartNm + i <= 555) {
            EXPECT_GT(fine[size_t(i)].y, fine[size_t(i - 1)].y);
        } else if (kCieStartNm + i < 700) {
            EXPECT_LT(fine[size_t(i)].y, fine[size_t(i - 1)].y);
        }
        EXPECT_GE(fine[size_t(i)].z, 0.0);
    }
}

// Sprague's interpolation reproduces a quartic exactly away from the ends (two intervals in
// from each, where the extrapolated neighbours come in) and a straight line everywhere.
TEST(Cie1931, SpragueInterpolationIsExactForAQuarticInsideAndALineThroughout)
{
    const auto quartic = [](double t) { return 0.5 + t * (0.2 + t * (-0.03 + t * (0.004 - t * 2e-4))); };
    const auto line = [](double t) { return 3 - 0.25 * t; };
    std::vector<double> coarseQuartic, coarseLine;
    for (int i = 0; i < 12; ++i)
        coarseQuartic.push_back(quartic(i)), coarseLine.push_back(line(i));
    const std::vector<double> fineQuartic = spragueInterpolate(coarseQuartic, 5);
    const std::vector<double> fineLine = spragueInterpolate(coarseLine, 5);
    ASSERT_EQ(fineQuartic.size(), 56u);
    for (size_t i = 0; i < fineQuartic.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(fineLine[i], line(double(i) / 5), 1e-12);
        if (i >= 10 && i <= 45) {
            EXPECT_NEAR(fineQuartic[i], quartic(double(i) / 5), 1e-12);
        }
    }
}
