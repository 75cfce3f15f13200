#pragma once
// Smoothing of correction curves by least-squares polynomials pinned to (0, 0) and (1, 1), and
// polynomial interpolation by Neville's algorithm. The solvers and polint take 1-based arrays
// (element 0 is neither read nor written); the smoothers take 0-based ones.
#include <cstdint>

namespace zentyr::lutorix {

// Pinned quartic (B) and quintic (C) through nIn values at x = i/(nIn-1), sampled at nOut
// levels and clamped to 0-1; out may be in. At most 256 input values.
void SmoothDataB(const double* in, int32_t nIn, double* out, int32_t nOut);
void SmoothDataC(const double* in, int32_t nIn, double* out, int32_t nOut);

// c[2..d] receive the pinned coefficients, c[0] = c[1] = 0; always 0.
int32_t lsqrpoly4(int32_t n, const double* x, const double* y, int32_t degree, double* c);
int32_t lsqrpoly5(int32_t n, const double* x, const double* y, int32_t degree, float unused, double* c);

double det3(const double* a, const double* b, const double* c);
double det4(const double* a, const double* b, const double* c, const double* d);

// Value at x of the polynomial through (xa[i], ya[i]), i = 1..n; dy gets the last correction.
double polint(const double* xa, const double* ya, int32_t n, double x, double* dy);

}  // namespace zentyr::lutorix
