#pragma once
// The weighted least-squares fit that turns a ZentyrC's stored channel sensitivities into the
// channel coefficients of its level-1 XYZ formula, and the two spectral tables it uses. All
// spectra are on the 10 nm grid from 380 to 780 nm (41 bands).
namespace zentyr::photrix {

constexpr int kSpectralBands = 41;
constexpr int kWeightingRows = 7;  ///< calibration types 2-8

/// The CIE 1931 2° colour-matching functions x̄, ȳ, z̄ (published four-decimal 10 nm table).
extern const double xyz_bar_[3][kSpectralBands];
/// Spectral weighting by display technology: row type − 2 for calibration type 2-8.
extern const double weight_val_[kWeightingRows][kSpectralBands];

/// β minimising Σ w[p]·(y[p] − Σ β[i]·X[i][p])² for k channels over n samples (X row-major,
/// k rows of n). False, β untouched, when n ≤ k or the normal matrix is singular.
bool Regress(const double* y, const double* X, const double* w, double* beta, int k, int n);

/// In-place inverse of a symmetric m × m matrix (row-major) by a Gauss-Jordan sweep with
/// diagonal pivoting; false when it is singular.
bool SymmetricMatrixInvert(double* A, int m);

/// The fit weights of a calibration type: all 1.0.
bool LoadWeighting(int typeIndex, double* weights, int count);

}  // namespace zentyr::photrix
