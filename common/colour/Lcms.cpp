/*
 * Builds colour matrices and L*a*b* conversions from small vector and matrix steps. The larger
 * functions follow one pattern: invert a matrix, derive three scale factors by evaluating it or
 * comparing two whites, and multiply the result together. A singular matrix is reported as false
 * through the functions that return bool. The only shared data are constants, so calls do not
 * depend on one another.
 */
#include "common/colour/Lcms.h"

#include <cmath>

namespace zentyr::colour {

namespace {

constexpr cmsCIEXYZ kD50 = {0.9642, 1.0, 0.8249};

// The third number of each row is for callers of cms_sRGB_Primaries; cmsBuildRGB2XYZtransferMatrix
// derives its own scaling from x, y and the white.
constexpr cmsCIExyYTRIPLE kSRGBPrimaries = {
    {0.64, 0.33, 0.212656},
    {0.3, 0.6, 0.715158},
    {0.15, 0.06, 0.072186},
};

// (6/29)³, 841/108, 4/29, 6/29 and 108/841 as the doubles the L*a*b* arithmetic is defined with.
constexpr double kLabThreshold = 0.008856451679035631;
constexpr double kLabSlope = 7.787037037037037;
constexpr double kLabOffset = 0.13793103448275862;
constexpr double kLabInverseThreshold = 0.20689655172413793;
constexpr double kLabInverseSlope = 0.12841854934601665;
constexpr double kOneThird = 0.3333333333333333;

// Stored as 0.313, not the 0.3127 of IEC 61966-2-1: the white-point tuning computes with it.
constexpr cmsCIExyY kSRGBWhite = {0.313, 0.329, 1.0};

}  // namespace

void VEC3init(VEC3& r, double x, double y, double z)
{
    r.n[0] = x;
    r.n[1] = y;
    r.n[2] = z;
}

void VEC3minus(VEC3& r, const VEC3& a, const VEC3& b)
{
    for (std::size_t i = 0; i < 3; ++i)
        r.n[i] = a.n[i] - b.n[i];
}

void VEC3perK(VEC3& r, const VEC3& v, double d)
{
    for (std::size_t i = 0; i < 3; ++i)
        r.n[i] = v.n[i] * d;
}

void VEC3divK(VEC3& r, VEC3 v, double d)
{
    // Multiplying by one rounded reciprocal can differ in the last bit from three divisions, so
    // replacing it changes results. The vector is a copy, which lets MAT3inverse pass the same row
    // as source and target.
    const double k = 1.0 / d;
    for (std::size_t i = 0; i < 3; ++i)
        r.n[i] = v.n[i] * k;
}

void VEC3swap(VEC3& a, VEC3& b)
{
    for (std::size_t i = 0; i < 3; ++i) {
        const double t = a.n[i];
        a.n[i] = b.n[i];
        b.n[i] = t;
    }
}

void MAT3identity(MAT3& a)
{
    VEC3init(a.v[0], 1.0, 0.0, 0.0);
    VEC3init(a.v[1], 0.0, 1.0, 0.0);
    VEC3init(a.v[2], 0.0, 0.0, 1.0);
}

// Matrix and vector are taken by value, so r may be the vector being multiplied; otherwise the
// first stored element would spoil the next two sums.
void MAT3eval(VEC3& r, MAT3 a, VEC3 v)
{
    for (std::size_t i = 0; i < 3; ++i)
        r.n[i] = (a.v[i].n[0] * v.n[0] + a.v[i].n[1] * v.n[1]) + a.v[i].n[2] * v.n[2];
}

double ROWCOL(MAT3 a, MAT3 b, int64_t i, int64_t j)
{
    // A negative index becomes a huge unsigned value here, so the checked access throws instead of
    // reading outside the matrix.
    const auto row = static_cast<std::size_t>(i);
    const auto column = static_cast<std::size_t>(j);
    return (a.v[row].n[0] * b.v[0].n[column] + a.v[row].n[1] * b.v[1].n[column]) + a.v[row].n[2] * b.v[2].n[column];
}

void MAT3per(MAT3& r, MAT3 a, MAT3 b)
{
    // All rows are built before any is stored, so r may be a or b even if they were references.
    VEC3 product[3];
    for (int64_t i = 0; i < 3; ++i)
        VEC3init(product[i], ROWCOL(a, b, i, 0), ROWCOL(a, b, i, 1), ROWCOL(a, b, i, 2));
    for (std::size_t i = 0; i < 3; ++i)
        r.v[i] = product[i];
}

// Gauss–Jordan elimination: a is a private copy that is reduced to the identity, while b starts as
// the identity and receives the same row operations, ending as the inverse.
bool MAT3inverse(MAT3 a, MAT3& b)
{
    MAT3identity(b);
    for (std::size_t j = 0; j < 3; ++j) {
        // Takes the row with the largest absolute value in this column, from the rows not yet used
        // as pivots. This limits the growth of rounding errors and finds a usable row when the
        // diagonal element is 0.
        std::size_t pivot = j;
        for (std::size_t i = j + 1; i < 3; ++i)
            if (std::fabs(a.v[i].n[j]) > std::fabs(a.v[pivot].n[j]))
                pivot = i;
        VEC3swap(a.v[pivot], a.v[j]);
        VEC3swap(b.v[pivot], b.v[j]);

        if (a.v[j].n[j] == 0.0)
            return false;
        // The row of b has to be divided first: dividing a's row turns the pivot into 1, and b
        // would then be left unscaled.
        VEC3divK(b.v[j], b.v[j], a.v[j].n[j]);
        VEC3divK(a.v[j], a.v[j], a.v[j].n[j]);

        for (std::size_t i = 0; i < 3; ++i) {
            if (i == j)
                continue;
            // The factor is saved before either row changes, because the last subtraction clears
            // this element of a while both rows need the same multiple.
            const double factor = a.v[i].n[j];
            VEC3 scaled;
            VEC3perK(scaled, b.v[j], factor);
            VEC3minus(b.v[i], b.v[i], scaled);
            VEC3perK(scaled, a.v[j], factor);
            VEC3minus(a.v[i], a.v[i], scaled);
        }
    }
    return true;
}

void cmsxyY2XYZ(cmsCIEXYZ& dest, cmsCIExyY source)
{
    dest.X = (source.x / source.y) * source.Y;
    dest.Y = source.Y;
    dest.Z = ((1.0 - source.x - source.y) / source.y) * source.Y;
}

// The reference is to a constant with static lifetime, so it can be kept.
const cmsCIEXYZ& cmsD50_XYZ() { return kD50; }

void cmsD50_XYZ(double& X, double& Y, double& Z)
{
    X = kD50.X;
    Y = kD50.Y;
    Z = kD50.Z;
}

void cmsCIEXYZinit(cmsCIEXYZ& r, double X, double Y, double Z)
{
    r.X = X;
    r.Y = Y;
    r.Z = Z;
}

void cmsXYZ2xyY(cmsCIExyY& dest, cmsCIEXYZ source)
{
    const double sum = source.X + source.Y + source.Z;
    dest.x = source.X / sum;
    dest.y = source.Y / sum;
    dest.Y = source.Y;
}

void cms_sRGB_Primaries(cmsCIExyYTRIPLE& p) { p = kSRGBPrimaries; }

void cms_sRGB_White(cmsCIExyY& w) { w = kSRGBWhite; }

bool cmsBuildRGB2XYZtransferMatrix(MAT3& r, cmsCIExyY whitePoint, cmsCIExyYTRIPLE primaries)
{
    const double xr = primaries.Red.x, yr = primaries.Red.y;
    const double xg = primaries.Green.x, yg = primaries.Green.y;
    const double xb = primaries.Blue.x, yb = primaries.Blue.y;
    const double xw = whitePoint.x, yw = whitePoint.y;

    MAT3 chromaticities;
    // Each primary is a column and the rows hold x, y and z, with z = 1 − x − y. A product with an
    // RGB vector therefore mixes the primaries.
    VEC3init(chromaticities.v[0], xr, xg, xb);
    VEC3init(chromaticities.v[1], yr, yg, yb);
    VEC3init(chromaticities.v[2], 1.0 - xr - yr, 1.0 - xg - yg, 1.0 - xb - yb);

    MAT3 inverse;
    if (!MAT3inverse(chromaticities, inverse))
        return false;

    VEC3 white;
    // The white is brought to Y = 1, whatever luminance whitePoint carries. The stored sRGB white
    // (0.313, 0.329) becomes about (0.9514, 1, 1.0881).
    VEC3init(white, xw / yw, yw / yw, (1.0 - xw - yw) / yw);
    VEC3 scale;
    // Solves for the amount of each primary that together make the white. Multiplied into the
    // columns below, these amounts make the middle row the luminance shares of red, green and
    // blue, which sum to 1 apart from rounding.
    MAT3eval(scale, inverse, white);
    const double c0 = scale.n[0], c1 = scale.n[1], c2 = scale.n[2];

    VEC3init(r.v[0], c0 * xr, c1 * xg, c2 * xb);
    VEC3init(r.v[1], c0 * yr, c1 * yg, c2 * yb);
    VEC3init(r.v[2], c0 * (1.0 - xr - yr), c1 * (1.0 - xg - yg), c2 * (1.0 - xb - yb));
    return true;
}

// Forms inverse(cone) · gains · cone. The result goes into r in the last step, so r may be the
// same object as *coneMatrix.
bool cmsAdaptationMatrix(MAT3& r, const MAT3* coneMatrix, cmsCIEXYZ fromIlluminant, cmsCIEXYZ toIlluminant)
{
    const MAT3& cone = coneMatrix ? *coneMatrix : kBradfordConeMatrix;
    MAT3 coneInverse;
    if (!MAT3inverse(cone, coneInverse))
        return false;

    VEC3 from, to, fromCone, toCone;
    VEC3init(from, fromIlluminant.X, fromIlluminant.Y, fromIlluminant.Z);
    VEC3init(to, toIlluminant.X, toIlluminant.Y, toIlluminant.Z);
    // Both whites must be expressed in cone space before their ratio is taken; a source white with
    // a zero cone response makes the gain infinite or NaN.
    MAT3eval(fromCone, cone, from);
    MAT3eval(toCone, cone, to);

    // von Kries: scale each cone response by the ratio of the two whites.
    MAT3 gains;
    VEC3init(gains.v[0], toCone.n[0] / fromCone.n[0], 0.0, 0.0);
    VEC3init(gains.v[1], 0.0, toCone.n[1] / fromCone.n[1], 0.0);
    VEC3init(gains.v[2], 0.0, 0.0, toCone.n[2] / fromCone.n[2]);

    MAT3 inCone;
    // Read from right to left as applied to a colour: into cone space, scale there, and back to
    // XYZ. Changing the order of the factors gives a different matrix.
    MAT3per(inCone, gains, cone);
    MAT3per(r, coneInverse, inCone);
    return true;
}

void ComputeChromaticAdaptation(MAT3& r, double sourceX, double sourceY, double sourceZ, double destX, double destY,
                                double destZ, MAT3 coneMatrix)
{
    // Bradford is invertible, so the refusal of a singular cone matrix never happens here.
    (void)cmsAdaptationMatrix(r, &coneMatrix, {sourceX, sourceY, sourceZ}, {destX, destY, destZ});
}

void cmsAdaptationMatrix(MAT3& r, double sourceX, double sourceY, double sourceZ, double destX, double destY,
                         double destZ)
{
    ComputeChromaticAdaptation(r, sourceX, sourceY, sourceZ, destX, destY, destZ, kBradfordConeMatrix);
}

// The matrix is rebuilt on each call, so for many colours under the same two whites it is cheaper
// to build it once and use MAT3eval. The inputs are copies, so the outputs may be the caller's own
// X, Y and Z variables.
void cmsAdaptToIlluminant(double X, double Y, double Z, double sourceX, double sourceY, double sourceZ, double destX,
                          double destY, double destZ, double& outX, double& outY, double& outZ)
{
    MAT3 adaptation;
    cmsAdaptationMatrix(adaptation, sourceX, sourceY, sourceZ, destX, destY, destZ);
    VEC3 colour, adapted;
    VEC3init(colour, X, Y, Z);
    MAT3eval(adapted, adaptation, colour);
    outX = adapted.n[0];
    outY = adapted.n[1];
    outZ = adapted.n[2];
}

bool cmsAdaptMatrixToD50(MAT3& r, cmsCIExyY sourceWhitePoint, const MAT3* coneMatrix)
{
    cmsCIEXYZ source;
    // The luminance of the white matters: D50 has Y = 1, so a source white with Y = 100 also
    // scales the resulting matrix by 1/100.
    cmsxyY2XYZ(source, sourceWhitePoint);
    MAT3 adaptation;
    if (!cmsAdaptationMatrix(adaptation, coneMatrix, source, cmsD50_XYZ()))
        return false;
    // Here r is both factor and target, which works because MAT3per copies its operands. On the
    // failure path above, r keeps its old value.
    MAT3per(r, adaptation, r);
    return true;
}

double cmsf(double t)
{
    // The two pieces meet at the threshold, where both give about 0.2069 (6/29), so lightness has
    // no jump there.
    if (t <= kLabThreshold)
        return kLabSlope * t + kLabOffset;
    return std::pow(t, kOneThird);
}

double cmsf_1(double t)
{
    if (t <= kLabInverseThreshold) {
        // For L* = 4 on a neutral colour t is 20/116 ≈ 0.1724, and the result is 0.1284 · 0.0345 ≈
        // 0.00443 of the white.
        const double r = kLabInverseSlope * (t - kLabOffset);
        return r <= 0.0 ? 0.0 : r;
    }
    return t * t * t;
}

void cmsXYZ2Lab(double X, double Y, double Z, double& L, double& a, double& b, double whiteX, double whiteY,
                double whiteZ)
{
    // Each component is divided by its own white, so a colour proportional to the white has equal
    // fx, fy and fz and gets a = b = 0. At 18 % of the white, fy ≈ 0.5646 and L ≈ 49.5.
    const double fx = cmsf(X / whiteX);
    const double fy = cmsf(Y / whiteY);
    const double fz = cmsf(Z / whiteZ);
    L = 116.0 * fy - 16.0;
    a = 500.0 * (fx - fy);
    b = 200.0 * (fy - fz);
}

void cmsLab2XYZ(double L, double a, double b, double& X, double& Y, double& Z, double whiteX, double whiteY,
                double whiteZ)
{
    // Undoes cmsXYZ2Lab in reverse order: fy comes from L alone, and the other two are offsets
    // from it, with 0.002 = 1/500 and 0.005 = 1/200. Colours that reach the clamp in cmsf_1 do not
    // survive a round trip.
    const double fy = (L + 16.0) / 116.0;
    const double fx = fy + 0.002 * a;
    const double fz = fy - 0.005 * b;
    X = cmsf_1(fx) * whiteX;
    Y = cmsf_1(fy) * whiteY;
    Z = cmsf_1(fz) * whiteZ;
}

}  // namespace zentyr::colour
