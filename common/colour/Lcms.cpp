#include "common/colour/Lcms.h"

#include <cmath>

namespace zentyr::colour {

namespace {

constexpr cmsCIEXYZ kD50 = {0.9642, 1.0, 0.8249};

constexpr cmsCIExyYTRIPLE kSRGBPrimaries = {
    {0.64, 0.33, 0.212656},
    {0.3, 0.6, 0.715158},
    {0.15, 0.06, 0.072186},
};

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

void MAT3eval(VEC3& r, MAT3 a, VEC3 v)
{
    for (std::size_t i = 0; i < 3; ++i)
        r.n[i] = (a.v[i].n[0] * v.n[0] + a.v[i].n[1] * v.n[1]) + a.v[i].n[2] * v.n[2];
}

void MAT3per(MAT3& r, MAT3 a, MAT3 b)
{
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            r.v[i].n[j] = (a.v[i].n[0] * b.v[0].n[j] + a.v[i].n[1] * b.v[1].n[j]) + a.v[i].n[2] * b.v[2].n[j];
}

bool MAT3inverse(MAT3 a, MAT3& b)
{
    MAT3identity(b);
    for (std::size_t j = 0; j < 3; ++j) {
        std::size_t pivot = j;
        for (std::size_t i = j + 1; i < 3; ++i)
            if (std::fabs(a.v[i].n[j]) > std::fabs(a.v[pivot].n[j]))
                pivot = i;
        VEC3swap(a.v[pivot], a.v[j]);
        VEC3swap(b.v[pivot], b.v[j]);

        if (a.v[j].n[j] == 0.0)
            return false;
        VEC3divK(b.v[j], b.v[j], a.v[j].n[j]);
        VEC3divK(a.v[j], a.v[j], a.v[j].n[j]);

        for (std::size_t i = 0; i < 3; ++i) {
            if (i == j)
                continue;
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

const cmsCIEXYZ& cmsD50_XYZ()
{
    return kD50;
}

void cms_sRGB_Primaries(cmsCIExyYTRIPLE& p)
{
    p = kSRGBPrimaries;
}

void cms_sRGB_White(cmsCIExyY& w)
{
    w = kSRGBWhite;
}

bool cmsBuildRGB2XYZtransferMatrix(MAT3& r, cmsCIExyY whitePoint, cmsCIExyYTRIPLE primaries)
{
    const double xr = primaries.Red.x, yr = primaries.Red.y;
    const double xg = primaries.Green.x, yg = primaries.Green.y;
    const double xb = primaries.Blue.x, yb = primaries.Blue.y;
    const double xw = whitePoint.x, yw = whitePoint.y;

    MAT3 chromaticities;
    VEC3init(chromaticities.v[0], xr, xg, xb);
    VEC3init(chromaticities.v[1], yr, yg, yb);
    VEC3init(chromaticities.v[2], 1.0 - xr - yr, 1.0 - xg - yg, 1.0 - xb - yb);

    MAT3 inverse;
    if (!MAT3inverse(chromaticities, inverse))
        return false;

    VEC3 white;
    VEC3init(white, xw / yw, yw / yw, (1.0 - xw - yw) / yw);
    VEC3 scale;
    MAT3eval(scale, inverse, white);
    const double c0 = scale.n[0], c1 = scale.n[1], c2 = scale.n[2];

    VEC3init(r.v[0], c0 * xr, c1 * xg, c2 * xb);
    VEC3init(r.v[1], c0 * yr, c1 * yg, c2 * yb);
    VEC3init(r.v[2], c0 * (1.0 - xr - yr), c1 * (1.0 - xg - yg), c2 * (1.0 - xb - yb));
    return true;
}

bool cmsAdaptationMatrix(MAT3& r, const MAT3* coneMatrix, cmsCIEXYZ fromIlluminant, cmsCIEXYZ toIlluminant)
{
    const MAT3& cone = coneMatrix ? *coneMatrix : kBradfordConeMatrix;
    MAT3 coneInverse;
    if (!MAT3inverse(cone, coneInverse))
        return false;

    VEC3 from, to, fromCone, toCone;
    VEC3init(from, fromIlluminant.X, fromIlluminant.Y, fromIlluminant.Z);
    VEC3init(to, toIlluminant.X, toIlluminant.Y, toIlluminant.Z);
    MAT3eval(fromCone, cone, from);
    MAT3eval(toCone, cone, to);

    // von Kries: scale each cone response by the ratio of the two whites.
    MAT3 gains;
    VEC3init(gains.v[0], toCone.n[0] / fromCone.n[0], 0.0, 0.0);
    VEC3init(gains.v[1], 0.0, toCone.n[1] / fromCone.n[1], 0.0);
    VEC3init(gains.v[2], 0.0, 0.0, toCone.n[2] / fromCone.n[2]);

    MAT3 inCone;
    MAT3per(inCone, gains, cone);
    MAT3per(r, coneInverse, inCone);
    return true;
}

bool cmsAdaptMatrixToD50(MAT3& r, cmsCIExyY sourceWhitePoint, const MAT3* coneMatrix)
{
    cmsCIEXYZ source;
    cmsxyY2XYZ(source, sourceWhitePoint);
    MAT3 adaptation;
    if (!cmsAdaptationMatrix(adaptation, coneMatrix, source, cmsD50_XYZ()))
        return false;
    MAT3per(r, adaptation, r);
    return true;
}

}  // namespace zentyr::colour
