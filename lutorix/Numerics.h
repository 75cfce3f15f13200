#pragma once
// Numerical routines of the calibration code: interpolation over evenly spaced samples, a
// least-squares polynomial by orthonormal polynomials, a 3x3 LU solver with partial pivoting
// and the D50 scale of three primaries, plus small affine-matrix helpers.
// linint and lsqrpoly take 1-based arrays (element 0 unused); solver matrices are 0-based.
#include "lutorix/LutorixTypes.h"

#include <cstdint>

namespace zentyr::lutorix {

double linint(const double* x, const double* y, int32_t n, double v);
// c receives m + 2 coefficients (c[k] multiplies x^k, c[m + 1] = 0); returns the degree fitted.
int32_t lsqrpoly(int32_t n, const double* x, const double* y, int32_t m, float tolerance, double* c);

double** MatrixAlloc(int32_t n);
void MatrixFree(double** matrix, int32_t n);
double* VectorAlloc(int32_t n);
int32_t* VectorAllocInt(int32_t n);
void VectorFree(double* vector);
void VectorFreeInt(int32_t* vector);

double Max(double a, double b);
void Swap(double& a, double& b);
double MaxNumber(double** a, int32_t* row, int32_t k, int32_t n);
int32_t GaussianElimination(double** a, double* vector, int32_t n);
void MakeLU(double** a, double** l, double** u, int32_t n);
void InterchangeVector(double* b, int32_t n);
int32_t SolveLowerTriangular(double** l, double* b, int32_t n);
int32_t SolveUpperTriangular(double** u, double* b, int32_t n);

// Factors with sr·red + sg·green + sb·blue = D50 (0.9642, 1, 0.8249); 0, or 1 when singular.
int32_t ScaleWhitePointD50(xyzColor red, xyzColor green, xyzColor blue, double* sr, double* sg, double* sb);

struct Matrix3Struct {
    double m[3][3];
};
struct Matrix4Struct {
    double m[4][4];
};

// 1 inverted, 0 singular (reported to the host; out untouched).
int32_t affine_matrix4_inverse(const Matrix4Struct* in, Matrix4Struct* out);
void ThreeBy2FourBy(Matrix3Struct in, Matrix4Struct* out);
void FourBy2ThreeBy(Matrix4Struct in, Matrix3Struct* out);
void ThreeBy2ThreeBy(Matrix3Struct in, Matrix3Struct* out);

}  // namespace zentyr::lutorix
