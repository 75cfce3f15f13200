// The spectral fit and its matrix inversion. Golden values: tests/data/photrix/golden.py.
#include "photrix/SpectralFit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zentyr::photrix;

namespace {

// Checks the fit from the bottom up: first the constant tables it draws on, then the matrix
// inversion, then the regression, which refuses systems that have no single solution. Table
// columns step 10 nm from 380, so 550 nm is column (550 − 380) ÷ 10 = 17. SymmetricMatrixInvert
// works in place, so each matrix is both input and result.
TEST(SpectralTables, PublishedValuesAndFlatRows)
{
    EXPECT_EQ(xyz_bar_[0][0], 0.0014);  // x̄ at 380 nm
    EXPECT_EQ(xyz_bar_[1][17], 0.995);  // ȳ at 550 nm
    EXPECT_EQ(xyz_bar_[2][7], 1.7721);  // z̄ at 450 nm
    double sums[3] = {};
    for (int c = 0; c < 3; ++c)
        for (double v : xyz_bar_[c])
            sums[c] += v;
    // sums of the published 10 nm table
    EXPECT_NEAR(sums[0], 10.6836, 1e-9);
    EXPECT_NEAR(sums[1], 10.6856, 1e-9);
    EXPECT_NEAR(sums[2], 10.6770, 1e-9);
    for (int n = 0; n < kSpectralBands; ++n) {
        EXPECT_EQ(weight_val_[0][n], 1.0);
        EXPECT_EQ(weight_val_[6][n], 1.0);
    }
    // The three samples show that row r holds type r + 2.
    EXPECT_EQ(weight_val_[1][0], 0.0005);   // type 3 at 380 nm
    EXPECT_EQ(weight_val_[5][24], 0.1575);  // type 7 at 620 nm
    EXPECT_EQ(weight_val_[4][40], 0.0088);  // type 6 at 780 nm
}

TEST(SymmetricMatrixInvert, DiagonalSymmetricAndSingular)
{
    // The −4 makes this matrix indefinite: inversion has to accept negative pivots and refuse only
    // singular input.
    double diagonal[9] = {2, 0, 0, 0, -4, 0, 0, 0, 0.5};
    ASSERT_TRUE(SymmetricMatrixInvert(diagonal, 3));
    const double reciprocal[9] = {0.5, 0, 0, 0, -0.25, 0, 0, 0, 2};
    for (int i = 0; i < 9; ++i)
        EXPECT_DOUBLE_EQ(diagonal[i], reciprocal[i]);

    // The determinant is 44, so the first entry of the inverse is (3·5 − 0.5·0.5) ÷ 44 = 0.33523.
    double spd[9] = {4, 1, 2, 1, 3, 0.5, 2, 0.5, 5};
    ASSERT_TRUE(SymmetricMatrixInvert(spd, 3));
    const double inverse[9] = {0.3352272727272727,
                               -0.09090909090909091,
                               -0.125,
                               -0.09090909090909091,
                               0.36363636363636365,
                               0.0,
                               -0.125,
                               0.0,
                               0.25};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(spd[i], inverse[i], 1e-14) << i;
    // Compared exactly: mirrored entries must be the same double, not merely close.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(spd[r * 3 + c], spd[c * 3 + r]);

    double singular[4] = {1, 1, 1, 1};
    EXPECT_FALSE(SymmetricMatrixInvert(singular, 2));
    double zero[4] = {};
    EXPECT_FALSE(SymmetricMatrixInvert(zero, 2));
}

TEST(Regress, FitsAndRefusesUnderdeterminedOrSingularSystems)
{
    const double y[6] = {1.0, 2.5, 2.0, 4.5, 5.0, 7.25};
    // X holds one term after another, six observations each: ones, n, n². The fit is therefore a
    // parabola over n = 0 to 5.
    const double X[18] = {1, 1, 1, 1, 1, 1, 0, 1, 2, 3, 4, 5, 0, 1, 4, 9, 16, 25};
    const double w[6] = {1, 1, 1, 1, 1, 1};
    double beta[3] = {};
    ASSERT_TRUE(Regress(y, X, w, beta, 3, 6));
    EXPECT_NEAR(beta[0], 1.2232142857142858, 1e-12);
    EXPECT_NEAR(beta[1], 0.48660714285714285, 1e-12);
    EXPECT_NEAR(beta[2], 0.13839285714285715, 1e-12);

    double untouched[3] = {7, 7, 7};
    // Three observations for three terms are refused.
    EXPECT_FALSE(Regress(y, X, w, untouched, 3, 3));
    // Two equal terms give a normal matrix with 91 in all four places, which has no inverse.
    const double twins[12] = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(Regress(y, twins, w, untouched, 2, 6));
    EXPECT_EQ(untouched[0], 7);

    // Starts at zero, so the 1.0 in the last entry shows that the load reaches the end of the
    // array.
    double weights[41] = {};
    EXPECT_TRUE(LoadWeighting(3, weights, 41));
    EXPECT_EQ(weights[40], 1.0);
}

}  // namespace
