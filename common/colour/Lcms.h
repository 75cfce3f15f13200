#pragma once
// 3×3 matrix and 3-vector arithmetic in doubles, with the names and the exact arithmetic of the
// Little CMS 1 matrix routines: RGB-to-XYZ from chromaticities, Gauss–Jordan inversion with
// partial pivoting and no tolerance, von Kries adaptation in a chosen cone space (Bradford by
// default), and CIE L*a*b* against a given white. Written here because lcms2 keeps these
// internal or refuses small pivots.
//
// Nothing is checked: a zero white component or a zero sum gives inf or NaN, returned as is.
//
// A matrix is stored by rows (element (i, j) is v[i].n[j]) and multiplies a column vector from
// the left. Every operation is a plain function of its arguments.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace zentyr::colour {

// Three elements whose index access accepts 0, 1 and 2 and throws std::out_of_range otherwise.
template <typename T>
struct Checked3 {
    T e[3];

    constexpr T& operator[](std::size_t i)
    {
        if (i > 2)
            throw std::out_of_range("index outside 0-2");
        return e[i];
    }
    constexpr const T& operator[](std::size_t i) const
    {
        if (i > 2)
            throw std::out_of_range("index outside 0-2");
        return e[i];
    }
};

struct VEC3 {
    Checked3<double> n;
};

struct MAT3 {
    Checked3<VEC3> v;
};

struct cmsCIExyY {
    double x = 0.0;
    double y = 0.0;
    double Y = 0.0;
};

struct cmsCIExyYTRIPLE {
    cmsCIExyY Red;
    cmsCIExyY Green;
    cmsCIExyY Blue;
};

struct cmsCIEXYZ {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// The Bradford cone response matrix (the default of cmsAdaptationMatrix).
inline constexpr MAT3 kBradfordConeMatrix = {{{
    {{{0.8951, 0.2664, -0.1614}}},
    {{{-0.7502, 1.7135, 0.0367}}},
    {{{0.0389, -0.0685, 1.0296}}},
}}};

void VEC3init(VEC3& r, double x, double y, double z);
// r = a − b element by element; r may be a or b.
void VEC3minus(VEC3& r, const VEC3& a, const VEC3& b);
// r = v × d; r may be v.
void VEC3perK(VEC3& r, const VEC3& v, double d);
// r = v × (1 ÷ d), the reciprocal taken once.
void VEC3divK(VEC3& r, VEC3 v, double d);
void VEC3swap(VEC3& a, VEC3& b);

void MAT3identity(MAT3& a);
// r = a · v, each row summed left to right.
void MAT3eval(VEC3& r, MAT3 a, VEC3 v);
// Element (i, j) of a · b, the three products added from left to right.
double ROWCOL(MAT3 a, MAT3 b, int64_t i, int64_t j);
// r = a · b; r may be a or b.
void MAT3per(MAT3& r, MAT3 a, MAT3 b);
// b = a⁻¹. False when elimination meets a pivot of exactly 0 (b is then partly reduced);
// any other pivot, however small, is accepted.
bool MAT3inverse(MAT3 a, MAT3& b);

// XYZ of a chromaticity and luminance; y = 0 is not tested.
void cmsxyY2XYZ(cmsCIEXYZ& dest, cmsCIExyY source);
// The ICC D50 white (0.9642, 1.0, 0.8249).
const cmsCIEXYZ& cmsD50_XYZ();
void cmsD50_XYZ(double& X, double& Y, double& Z);
void cmsCIEXYZinit(cmsCIEXYZ& r, double X, double Y, double Z);
// x = X/s, y = Y/s with s = X + Y + Z, Y kept; a zero sum gives NaN.
void cmsXYZ2xyY(cmsCIExyY& dest, cmsCIEXYZ source);
// sRGB primaries with their luminance shares, and the stored white (0.313, 0.329, 1.0).
void cms_sRGB_Primaries(cmsCIExyYTRIPLE& p);
void cms_sRGB_White(cmsCIExyY& w);

// The RGB-to-XYZ matrix whose columns are the primaries scaled so that (1, 1, 1) maps to the
// white at Y = 1. Only chromaticities are read. False, with r untouched, when the primaries'
// matrix has no inverse.
bool cmsBuildRGB2XYZtransferMatrix(MAT3& r, cmsCIExyY whitePoint, cmsCIExyYTRIPLE primaries);

// The chromatic adaptation from one white to another in the cone space of coneMatrix
// (nullptr: Bradford; the identity gives a plain XYZ scaling). False, with r untouched, when the
// cone matrix has no inverse.
bool cmsAdaptationMatrix(MAT3& r, const MAT3* coneMatrix, cmsCIEXYZ fromIlluminant, cmsCIEXYZ toIlluminant);
// The same von Kries adaptation with the whites as X, Y, Z triples and a cone matrix that must
// be invertible (only Bradford is passed).
void ComputeChromaticAdaptation(MAT3& r, double sourceX, double sourceY, double sourceZ, double destX, double destY,
                                double destZ, MAT3 coneMatrix);
// The linear Bradford matrix from the source white to the destination white.
void cmsAdaptationMatrix(MAT3& r, double sourceX, double sourceY, double sourceZ, double destX, double destY,
                         double destZ);
// Bradford-adapts one colour; the source white itself comes out as the destination white.
void cmsAdaptToIlluminant(double X, double Y, double Z, double sourceX, double sourceY, double sourceZ, double destX,
                          double destY, double destZ, double& outX, double& outY, double& outZ);
// r = adaptation(source white → D50) · r.
bool cmsAdaptMatrixToD50(MAT3& r, cmsCIExyY sourceWhitePoint, const MAT3* coneMatrix = nullptr);

// The L*a*b* companding function: 841/108·t + 4/29 up to and at (6/29)³, the cube root above.
double cmsf(double t);
// Its inverse: 108/841·(t − 4/29) up to and at 6/29, clamped to 0 below its zero, t³ above.
// The clamp makes L* ≤ 0 give Y = 0 (lcms2 lets that go negative).
double cmsf_1(double t);
void cmsXYZ2Lab(double X, double Y, double Z, double& L, double& a, double& b, double whiteX, double whiteY,
                double whiteZ);
void cmsLab2XYZ(double L, double a, double b, double& X, double& Y, double& Z, double whiteX, double whiteY,
                double whiteZ);

}  // namespace zentyr::colour
