// The 3×3 helpers: the worked examples, then lcms2 as an independent reference.
#include "common/colour/Lcms.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <string>

namespace zentyr::colour {
namespace {

// Each argument becomes one row, so v[i].n[j] is row i, column j, and the calls below read like
// the matrix on paper.
MAT3 rows(VEC3 r0, VEC3 r1, VEC3 r2)
{
    MAT3 m;
    m.v[0] = r0;
    m.v[1] = r1;
    m.v[2] = r2;
    return m;
}

// The tolerance is absolute and applies equally to large and small elements. EXPECT keeps the loop
// going, so one failure reports each differing element.
void expectMatrixNear(const MAT3& actual, const MAT3& expected, double tolerance)
{
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(actual.v[i].n[j], expected.v[i].n[j], tolerance) << "element " << i << "," << j;
}

// Exact comparison, for matrices that must not have been touched or that come from the same
// arithmetic. A NaN element fails even against itself.
void expectMatrixEq(const MAT3& actual, const MAT3& expected)
{
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_EQ(actual.v[i].n[j], expected.v[i].n[j]) << "element " << i << "," << j;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one.
MAT3 srgbMatrix()
{
    cmsCIExyY white;
    cmsCIExyYTRIPLE primaries;
    cms_sRGB_White(white);
    cms_sRGB_Primaries(primaries);
    MAT3 m;
    EXPECT_TRUE(cmsBuildRGB2XYZtransferMatrix(m, white, primaries));
    return m;
}

TEST(Lcms, IndexOutsideZeroToTwoThrowsAndTouchesNothing)
{
    VEC3 v = {{{1, 2, 3}}};
    // The index is checked before the assignment, so the 9 is never written anywhere.
    EXPECT_THROW(v.n[3] = 9, std::out_of_range);
    // The cast turns −1 into the largest std::size_t, so an upper bound alone is enough to reject
    // negative indices.
    EXPECT_THROW((void)v.n[static_cast<std::size_t>(-1)], std::out_of_range);
    EXPECT_EQ(v.n[2], 3);
    MAT3 m;
    MAT3identity(m);
    EXPECT_THROW((void)m.v[3], std::out_of_range);
}

TEST(Lcms, VectorArithmeticAllowsTheResultToBeAnArgument)
{
    VEC3 a, b;
    VEC3init(a, 5, 7, 9);
    VEC3init(b, 1, 2, 3);
    // The result overwrites the first operand: (5,7,9) − (1,2,3) = (4,5,6).
    VEC3minus(a, a, b);
    EXPECT_EQ(a.n[0], 4);
    EXPECT_EQ(a.n[1], 5);
    EXPECT_EQ(a.n[2], 6);
    // Now the result overwrites the second operand: (4,5,6) − (1,2,3) leaves (3,3,3) in b. The
    // halving below then makes a (2,2.5,3) before the swap.
    VEC3minus(b, a, b);
    EXPECT_EQ(b.n[0], 3);
    VEC3perK(a, a, 0.5);
    EXPECT_EQ(a.n[2], 3);
    VEC3swap(a, b);
    EXPECT_EQ(a.n[0], 3);
    EXPECT_EQ(b.n[0], 2);
}

TEST(Lcms, DivisionMultipliesByTheReciprocal)
{
    VEC3 v, r;
    VEC3init(v, 1, 3, 10);
    VEC3divK(r, v, 3.0);
    // The expected values are built with the same reciprocal, because EXPECT_EQ allows no rounding
    // difference and a true division can differ in the last bit.
    const double k = 1.0 / 3.0;
    EXPECT_EQ(r.n[0], 1 * k);
    EXPECT_EQ(r.n[1], 3 * k);  // 3 × (1/3) is exactly 1 here, 10 × (1/3) differs from 10/3 below
    EXPECT_EQ(r.n[2], 10 * k);
    // A zero divisor is not refused: the reciprocal is infinite under IEEE arithmetic and carries
    // into the result.
    VEC3divK(r, v, 0.0);
    EXPECT_TRUE(std::isinf(r.n[0]));
}

TEST(Lcms, InverseCases)
{
    // The inverse member is read only for invertible rows with a known answer; the other rows
    // leave it empty.
    struct Case {
        std::string name;
        MAT3 matrix;
        bool invertible;
        MAT3 inverse;
    };
    const MAT3 identity = rows({{{1, 0, 0}}}, {{{0, 1, 0}}}, {{{0, 0, 1}}});
    const MAT3 swapped = rows({{{0, 1, 0}}}, {{{1, 0, 0}}}, {{{0, 0, 1}}});
    // Row exchange needs a zero first pivot with a usable one below it. The singular matrix has a
    // second row that is twice its first, so no exchange can save it. The 1e-300 pivot shows that
    // only size zero counts as singular here, not smallness.
    const Case cases[] = {
        {"identity", identity, true, identity},
        {"row exchange for the first pivot", swapped, true, swapped},
        {"tiny pivot accepted", rows({{{1e-300, 0, 0}}}, {{{0, 1, 0}}}, {{{0, 0, 1}}}), true,
         rows({{{1e300, 0, 0}}}, {{{0, 1, 0}}}, {{{0, 0, 1}}})},
        {"zero pivot in the last column", rows({{{1, 2, 3}}}, {{{2, 4, 6}}}, {{{1, 0, 1}}}), false, {}},
        {"general", rows({{{2, 0, 1}}}, {{{1, 3, 2}}}, {{{1, 1, 2}}}), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MAT3 original = c.matrix;
        MAT3 inverse;
        ASSERT_EQ(MAT3inverse(c.matrix, inverse), c.invertible);
        expectMatrixEq(c.matrix, original);  // the caller's matrix is never reduced
        // The general matrix has no tabulated inverse; the next test checks it by multiplying
        // back.
        if (!c.invertible || c.name == "general")
            continue;
        // The tolerance scales with each expected element: 1e300 may be off by 1e285, while an
        // expected zero must come out as exactly zero.
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                EXPECT_NEAR(inverse.v[i].n[j], c.inverse.v[i].n[j], std::fabs(c.inverse.v[i].n[j]) * 1e-15);
    }
}

TEST(Lcms, InverseTimesMatrixIsTheIdentity)
{
    // The determinant is 2·(6−2) + 1·(1−3) = 6, so the inverse holds sixths that doubles cannot
    // store exactly. That is why the product is compared with a tolerance.
    const MAT3 m = rows({{{2, 0, 1}}}, {{{1, 3, 2}}}, {{{1, 1, 2}}});
    MAT3 inverse, product, identity;
    ASSERT_TRUE(MAT3inverse(m, inverse));
    MAT3per(product, m, inverse);
    MAT3identity(identity);
    expectMatrixNear(product, identity, 1e-15);
}

TEST(Lcms, EvalSumsEachRowInOrder)
{
    const MAT3 m = rows({{{1, 2, 3}}}, {{{4, 5, 6}}}, {{{7, 8, 9}}});
    VEC3 v, r;
    VEC3init(v, 1, 0.5, -1);
    // By hand: 1 + 1 − 3 = −1, 4 + 2.5 − 6 = 0.5 and 7 + 4 − 9 = 2. All the terms are exact in
    // binary, so equality is fair.
    MAT3eval(r, m, v);
    EXPECT_EQ(r.n[0], -1);
    EXPECT_EQ(r.n[1], 0.5);
    EXPECT_EQ(r.n[2], 2);
    MAT3eval(v, m, v);  // the vector is a copy: aliasing is safe
    // The last row shows aliasing best: had the earlier results overwritten the input, it would
    // read (−1, −7.5, −1) and give −76.
    EXPECT_EQ(v.n[2], 2);
}

TEST(Lcms, SrgbMatrixFromTheStoredWhite)
{
    const MAT3 m = srgbMatrix();
    const MAT3 expected = rows({{{0.413797, 0.357255, 0.180316}}}, {{{0.213364, 0.714510, 0.072126}}},
                               {{{0.019397, 0.119085, 0.949664}}});
    expectMatrixNear(m, expected, 5e-7);

    // Full red, green and blue must add up to the white point with Y = 1, so each row's sum is a
    // component of white; the middle row gives 0.213364 + 0.714510 + 0.072126 = 1.
    VEC3 ones, white;
    VEC3init(ones, 1, 1, 1);
    MAT3eval(white, m, ones);
    EXPECT_NEAR(white.n[0], 0.951368, 5e-7);
    EXPECT_NEAR(white.n[1], 1.0, 1e-12);
    EXPECT_NEAR(white.n[2], 1.088146, 5e-7);

    cmsCIExyY storedWhite;
    cms_sRGB_White(storedWhite);
    EXPECT_EQ(storedWhite.x, 0.313);
    EXPECT_EQ(storedWhite.y, 0.329);
    EXPECT_EQ(storedWhite.Y, 1.0);
    // The same white by the direct route: X = 0.313 / 0.329 = 0.951368 and Z = (1 − 0.313 − 0.329)
    // / 0.329 = 1.088146.
    cmsCIEXYZ whiteXYZ;
    cmsxyY2XYZ(whiteXYZ, storedWhite);
    EXPECT_NEAR(whiteXYZ.X, white.n[0], 1e-12);
    EXPECT_NEAR(whiteXYZ.Z, white.n[2], 1e-12);
}

TEST(Lcms, MatrixIgnoresLuminanceMembers)
{
    cmsCIExyY white;
    cmsCIExyYTRIPLE primaries;
    cms_sRGB_White(white);
    cms_sRGB_Primaries(primaries);
    // Only x and y may enter the matrix. The odd values, zero and a negative among them, must not
    // change a single bit of the result.
    white.Y = 42;
    primaries.Red.Y = 7;
    primaries.Green.Y = 0;
    primaries.Blue.Y = -3;
    MAT3 m;
    ASSERT_TRUE(cmsBuildRGB2XYZtransferMatrix(m, white, primaries));
    expectMatrixEq(m, srgbMatrix());
}

TEST(Lcms, CoincidentPrimariesLeaveTheResultUntouched)
{
    // Red and green coincide, which gives two equal columns, so the primaries matrix has no
    // inverse.
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.64, 0.33, 1}, {0.15, 0.06, 1}};
    // The nines are a marker: any partial write before the failure is noticed would show.
    MAT3 m = rows({{{9, 9, 9}}}, {{{9, 9, 9}}}, {{{9, 9, 9}}});
    const MAT3 before = m;
    EXPECT_FALSE(cmsBuildRGB2XYZtransferMatrix(m, {0.313, 0.329, 1}, primaries));
    expectMatrixEq(m, before);
}

TEST(Lcms, XyYToXYZ)
{
    cmsCIEXYZ r;
    // Zero luminance is black whatever the chromaticity.
    cmsxyY2XYZ(r, {0.313, 0.329, 0});
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(r.Y, 0);
    EXPECT_EQ(r.Z, 0);
    cmsxyY2XYZ(r, {0.3457, 0.3585, 1});
    EXPECT_NEAR(r.X, 0.964296, 1e-6);
    EXPECT_NEAR(r.Z, 0.825105, 1e-6);
    // The D50 constant is the rounded triple, not the one computed from x and y: Z is 0.8249 here
    // against 0.825105 above. Mixing the two shifts results by about 2e-4.
    EXPECT_EQ(cmsD50_XYZ().X, 0.9642);
    EXPECT_EQ(cmsD50_XYZ().Y, 1.0);
    EXPECT_EQ(cmsD50_XYZ().Z, 0.8249);
}

TEST(Lcms, BradfordAdaptationAgreesWithLcms2)
{
    const cmsCIEXYZ d65 = {0.95047, 1.0, 1.08883};
    MAT3 adaptation;
    // A null cone matrix selects Bradford, which ChosenConeMatrix confirms against the explicit
    // one.
    ASSERT_TRUE(cmsAdaptationMatrix(adaptation, nullptr, d65, cmsD50_XYZ()));

    // The published D65→D50 Bradford matrix (Lindbloom), to its four decimals.
    const MAT3 published = rows({{{1.0478, 0.0229, -0.0501}}}, {{{0.0295, 0.9905, -0.0171}}},
                                {{{-0.0092, 0.0151, 0.7519}}});
    expectMatrixNear(adaptation, published, 1e-4);

    // The first sample is the source white itself, which must land on D50.
    const cmsCIEXYZ samples[] = {{0.95047, 1.0, 1.08883}, {0.4124, 0.2126, 0.0193}, {0.18, 0.3, 0.5}};
    const ::cmsCIEXYZ lcmsD50 = *::cmsD50_XYZ();  // lcms2's own D50, equal to ours
    ASSERT_EQ(lcmsD50.X, cmsD50_XYZ().X);
    for (const cmsCIEXYZ& s : samples) {
        // The types in this namespace share their names with lcms2's global ones but are distinct,
        // so values are carried over member by member.
        const ::cmsCIEXYZ source = {d65.X, d65.Y, d65.Z};
        const ::cmsCIEXYZ value = {s.X, s.Y, s.Z};
        ::cmsCIEXYZ reference;
        ASSERT_TRUE(cmsAdaptToIlluminant(&reference, &source, ::cmsD50_XYZ(), &value));
        VEC3 in, out;
        VEC3init(in, s.X, s.Y, s.Z);
        MAT3eval(out, adaptation, in);
        EXPECT_NEAR(out.n[0], reference.X, 1e-12);
        EXPECT_NEAR(out.n[1], reference.Y, 1e-12);
        EXPECT_NEAR(out.n[2], reference.Z, 1e-12);
    }
}

TEST(Lcms, ChosenConeMatrix)
{
    const cmsCIEXYZ from = {0.95047, 1.0, 1.08883};
    const cmsCIEXYZ to = cmsD50_XYZ();
    // With the identity as cone matrix the adaptation is plain scaling per component: X by 0.9642
    // / 0.95047 ≈ 1.0144, Y by 1, Z by 0.8249 / 1.08883 ≈ 0.7576.
    MAT3 identity, scaling;
    MAT3identity(identity);
    ASSERT_TRUE(cmsAdaptationMatrix(scaling, &identity, from, to));
    const MAT3 expected = rows({{{to.X / from.X, 0, 0}}}, {{{0, 1, 0}}}, {{{0, 0, to.Z / from.Z}}});
    expectMatrixNear(scaling, expected, 1e-15);

    MAT3 bradfordExplicit, bradfordDefault;
    ASSERT_TRUE(cmsAdaptationMatrix(bradfordExplicit, &kBradfordConeMatrix, from, to));
    ASSERT_TRUE(cmsAdaptationMatrix(bradfordDefault, nullptr, from, to));
    expectMatrixEq(bradfordExplicit, bradfordDefault);

    // The way back from cone space needs the inverse of the cone matrix, so a singular one must be
    // refused with the output left alone.
    const MAT3 singular = rows({{{1, 2, 3}}}, {{{2, 4, 6}}}, {{{1, 0, 1}}});
    MAT3 untouched = identity;
    EXPECT_FALSE(cmsAdaptationMatrix(untouched, &singular, from, to));
    expectMatrixEq(untouched, identity);
}

TEST(Lcms, D50AdaptedColorantsAgreeWithLcms2Profile)
{
    // lcms2 builds a matrix/shaper profile's colorants the same way: RGB-to-XYZ from the
    // chromaticities, then Bradford to D50.
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    cmsCIExyYTRIPLE primaries;
    cms_sRGB_Primaries(primaries);
    MAT3 m;
    ASSERT_TRUE(cmsBuildRGB2XYZtransferMatrix(m, white, primaries));
    // Adapts in place: m goes in relative to the given white and comes out relative to D50.
    ASSERT_TRUE(cmsAdaptMatrixToD50(m, white));

    const ::cmsCIExyY lcmsWhite = {white.x, white.y, white.Y};
    const ::cmsCIExyYTRIPLE lcmsPrimaries = {{primaries.Red.x, primaries.Red.y, 1.0},
                                             {primaries.Green.x, primaries.Green.y, 1.0},
                                             {primaries.Blue.x, primaries.Blue.y, 1.0}};
    // One curve serves all three channels, so it is freed once at the end. Its shape does not
    // matter, since colorants depend on the chromaticities alone.
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    cmsHPROFILE profile = cmsCreateRGBProfile(&lcmsWhite, &lcmsPrimaries, curves);
    ASSERT_NE(profile, nullptr);
    const cmsTagSignature tags[] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    for (std::size_t column = 0; column < 3; ++column) {
        // The pointer belongs to the profile: it must not be freed and is valid only until the
        // profile is closed.
        const auto* colorant = static_cast<const ::cmsCIEXYZ*>(cmsReadTag(profile, tags[column]));
        ASSERT_NE(colorant, nullptr);
        // Colorants are the matrix columns, with X, Y and Z running down the rows. The 1e-9
        // tolerance is much finer than the 1/65536 step of ICC fixed-point numbers, so the profile
        // must be read from memory, not saved and reloaded.
        EXPECT_NEAR(m.v[0].n[column], colorant->X, 1e-9);
        EXPECT_NEAR(m.v[1].n[column], colorant->Y, 1e-9);
        EXPECT_NEAR(m.v[2].n[column], colorant->Z, 1e-9);
    }
    cmsCloseProfile(profile);
    cmsFreeToneCurve(linear);
}

}  // namespace
}  // namespace zentyr::colour
