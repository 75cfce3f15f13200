// The 3×3 helpers and L*a*b*: the worked examples, then lcms2 as an independent reference.
#include "common/colour/Lcms.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace zentyr::colour {
namespace {

// v[i] is row i of the matrix, so the arguments read in the order in which the matrix is written
// on paper.
MAT3 rows(VEC3 r0, VEC3 r1, VEC3 r2)
{
    MAT3 m;
    m.v[0] = r0;
    m.v[1] = r1;
    m.v[2] = r2;
    return m;
}

// Uses EXPECT rather than ASSERT, so that one run reports every element that is off, with its row
// and column.
void expectMatrixNear(const MAT3& actual, const MAT3& expected, double tolerance)
{
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(actual.v[i].n[j], expected.v[i].n[j], tolerance) << "element " << i << "," << j;
}

// For results that must match to the last bit, such as an output left untouched or two calls that
// take the same path. A NaN on either side fails, since NaN equals nothing.
void expectMatrixEq(const MAT3& actual, const MAT3& expected)
{
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_EQ(actual.v[i].n[j], expected.v[i].n[j]) << "element " << i << "," << j;
}

// Builds the matrix from the library's stored white and primaries as the common reference for
// several tests. The check is an EXPECT because ASSERT returns without a value and so works only
// in void functions.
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
    // The index throws before the assignment takes place. A negative index arrives as a huge
    // size_t and must be refused as well.
    EXPECT_THROW(v.n[3] = 9, std::out_of_range);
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
    // The aliased calls are traced on: a becomes {4, 5, 6}, then b becomes a - b = {3, 3, 3}, and
    // halving a gives {2, 2.5, 3}. The swap at the end therefore leaves 3 in a and 2 in b.
    VEC3minus(a, a, b);
    EXPECT_EQ(a.n[0], 4);
    EXPECT_EQ(a.n[1], 5);
    EXPECT_EQ(a.n[2], 6);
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
    // Comparing for equality with k pins the rounding: replacing the multiplication by a true
    // division would change the last bit of some results.
    const double k = 1.0 / 3.0;
    EXPECT_EQ(r.n[0], 1 * k);
    EXPECT_EQ(r.n[1], 3 * k);  // 3 × (1/3) is exactly 1 here, 10 × (1/3) differs from 10/3 below
    EXPECT_EQ(r.n[2], 10 * k);
    // Division by zero is not refused. The reciprocal is infinite and passes into the result, so a
    // caller that may hold a zero must check it first.
    VEC3divK(r, v, 0.0);
    EXPECT_TRUE(std::isinf(r.n[0]));
}

TEST(Lcms, InverseCases)
{
    struct Case {
        std::string name;
        MAT3 matrix;
        bool invertible;
        MAT3 inverse;
    };
    const MAT3 identity = rows({{{1, 0, 0}}}, {{{0, 1, 0}}}, {{{0, 0, 1}}});
    const MAT3 swapped = rows({{{0, 1, 0}}}, {{{1, 0, 0}}}, {{{0, 0, 1}}});
    // The exchange case has 0 as its leading element, so elimination must swap rows first, and
    // such a matrix is its own inverse. A pivot of 1e-300 is still used, so small size alone does
    // not count as singular. In the refused matrix the second row is twice the first.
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
        // The general matrix carries an empty expected inverse; the product test below checks its
        // inverse instead. After a refusal nothing is asked of the output.
        if (!c.invertible || c.name == "general")
            continue;
        // The tolerance is relative because the entries reach 1e300. Where 0 is expected it
        // shrinks to 0, so those entries must be exact.
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                EXPECT_NEAR(inverse.v[i].n[j], c.inverse.v[i].n[j], std::fabs(c.inverse.v[i].n[j]) * 1e-15);
    }
}

TEST(Lcms, InverseTimesMatrixIsTheIdentity)
{
    // The determinant is 6, so the inverse holds thirds and sixths that binary cannot represent.
    // Hence the product is compared within 1e-15 and not for equality.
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
    MAT3eval(r, m, v);
    // The inputs are chosen to be exact in binary, so equality can be asked: 1 + 1 - 3 = -1, 4 +
    // 2.5 - 6 = 0.5 and 7 + 4 - 9 = 2.
    EXPECT_EQ(r.n[0], -1);
    EXPECT_EQ(r.n[1], 0.5);
    EXPECT_EQ(r.n[2], 2);
    MAT3eval(v, m, v);  // the vector is a copy: aliasing is safe
    EXPECT_EQ(v.n[2], 2);
}

TEST(Lcms, SrgbMatrixFromTheStoredWhite)
{
    const MAT3 m = srgbMatrix();
    const MAT3 expected = rows({{{0.413797, 0.357255, 0.180316}}}, {{{0.213364, 0.714510, 0.072126}}},
                               {{{0.019397, 0.119085, 0.949664}}});
    expectMatrixNear(m, expected, 5e-7);

    // RGB (1, 1, 1) must land on the white the matrix was built for. That white is x / y = 0.313 /
    // 0.329 = 0.951368 in X and 0.358 / 0.329 = 1.088146 in Z, and the middle row sums to 1.
    VEC3 ones, white;
    VEC3init(ones, 1, 1, 1);
    MAT3eval(white, m, ones);
    EXPECT_NEAR(white.n[0], 0.951368, 5e-7);
    EXPECT_NEAR(white.n[1], 1.0, 1e-12);
    EXPECT_NEAR(white.n[2], 1.088146, 5e-7);

    cmsCIExyY storedWhite;
    cms_sRGB_White(storedWhite);
    // The stored white has x = 0.313, not the 0.3127 that a later test passes in, so matrices
    // built from the two differ slightly.
    EXPECT_EQ(storedWhite.x, 0.313);
    EXPECT_EQ(storedWhite.y, 0.329);
    EXPECT_EQ(storedWhite.Y, 1.0);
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
    // Luminances that would spoil the result if they were used, zero and negative ones included.
    // The matrix must still equal the untouched one to the last bit, since chromaticities alone go
    // into it.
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
    // Red and green coincide, which gives the matrix of primaries two equal columns and no
    // inverse. The function must report that before it writes, and the nines show whether it did.
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.64, 0.33, 1}, {0.15, 0.06, 1}};
    MAT3 m = rows({{{9, 9, 9}}}, {{{9, 9, 9}}}, {{{9, 9, 9}}});
    const MAT3 before = m;
    EXPECT_FALSE(cmsBuildRGB2XYZtransferMatrix(m, {0.313, 0.329, 1}, primaries));
    expectMatrixEq(m, before);
}

TEST(Lcms, XyYToXYZ)
{
    cmsCIEXYZ r;
    // X and Z are scaled by Y, so zero luminance gives black whatever the chromaticity.
    cmsxyY2XYZ(r, {0.313, 0.329, 0});
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(r.Y, 0);
    EXPECT_EQ(r.Z, 0);
    // 0.3457 / 0.3585 = 0.964296, while the stored D50 below has 0.9642. The two versions of D50
    // are close but not interchangeable in exact comparisons.
    cmsxyY2XYZ(r, {0.3457, 0.3585, 1});
    EXPECT_NEAR(r.X, 0.964296, 1e-6);
    EXPECT_NEAR(r.Z, 0.825105, 1e-6);
    EXPECT_EQ(cmsD50_XYZ().X, 0.9642);
    EXPECT_EQ(cmsD50_XYZ().Y, 1.0);
    EXPECT_EQ(cmsD50_XYZ().Z, 0.8249);
}

TEST(Lcms, BradfordAdaptationAgreesWithLcms2)
{
    const cmsCIEXYZ d65 = {0.95047, 1.0, 1.08883};
    MAT3 adaptation;
    // A null cone matrix selects Bradford, which the chosen-cone test below confirms by passing it
    // explicitly.
    ASSERT_TRUE(cmsAdaptationMatrix(adaptation, nullptr, d65, cmsD50_XYZ()));

    // The published D65→D50 Bradford matrix (Lindbloom), to its four decimals.
    const MAT3 published =
        rows({{{1.0478, 0.0229, -0.0501}}}, {{{0.0295, 0.9905, -0.0171}}}, {{{-0.0092, 0.0151, 0.7519}}});
    expectMatrixNear(adaptation, published, 1e-4);

    // The first sample is the source white itself, which has to arrive at D50; the others are a
    // saturated and a muted colour.
    const cmsCIEXYZ samples[] = {{0.95047, 1.0, 1.08883}, {0.4124, 0.2126, 0.0193}, {0.18, 0.3, 0.5}};
    // Inside this namespace the plain names mean our own types and functions. The leading ::
    // reaches those of lcms2, which are spelt the same, and dropping it would compare our code
    // with itself.
    const ::cmsCIEXYZ lcmsD50 = *::cmsD50_XYZ();  // lcms2's own D50, equal to ours
    ASSERT_EQ(lcmsD50.X, cmsD50_XYZ().X);
    for (const cmsCIEXYZ& s : samples) {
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
    MAT3 identity, scaling;
    MAT3identity(identity);
    // With the identity as cone matrix the adaptation is a plain scaling of each axis: X by 0.9642
    // / 0.95047 = 1.01445 and Z by 0.8249 / 1.08883 = 0.75760.
    ASSERT_TRUE(cmsAdaptationMatrix(scaling, &identity, from, to));
    const MAT3 expected = rows({{{to.X / from.X, 0, 0}}}, {{{0, 1, 0}}}, {{{0, 0, to.Z / from.Z}}});
    expectMatrixNear(scaling, expected, 1e-15);

    MAT3 bradfordExplicit, bradfordDefault;
    ASSERT_TRUE(cmsAdaptationMatrix(bradfordExplicit, &kBradfordConeMatrix, from, to));
    ASSERT_TRUE(cmsAdaptationMatrix(bradfordDefault, nullptr, from, to));
    expectMatrixEq(bradfordExplicit, bradfordDefault);

    // The adaptation needs the inverse of the cone matrix. Here the second row is twice the first,
    // so there is none, and the output must keep the identity it started with.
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
    // Works in place and relies on m having been built for this same white: with another one, RGB
    // white would no longer map to D50.
    ASSERT_TRUE(cmsAdaptMatrixToD50(m, white));

    const ::cmsCIExyY lcmsWhite = {white.x, white.y, white.Y};
    const ::cmsCIExyYTRIPLE lcmsPrimaries = {{primaries.Red.x, primaries.Red.y, 1.0},
                                             {primaries.Green.x, primaries.Green.y, 1.0},
                                             {primaries.Blue.x, primaries.Blue.y, 1.0}};
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    // One curve stands in for all three channels, so it is freed once at the end; freeing each
    // array entry would release it three times.
    cmsToneCurve* curves[3] = {linear, linear, linear};
    cmsHPROFILE profile = cmsCreateRGBProfile(&lcmsWhite, &lcmsPrimaries, curves);
    ASSERT_NE(profile, nullptr);
    const cmsTagSignature tags[] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    // Colorants are the columns of the matrix: red's X, Y and Z stand in column 0 of rows 0, 1 and
    // 2. The tag's memory belongs to the profile, so it must be read before the profile is closed.
    for (std::size_t column = 0; column < 3; ++column) {
        const auto* colorant = static_cast<const ::cmsCIEXYZ*>(cmsReadTag(profile, tags[column]));
        ASSERT_NE(colorant, nullptr);
        EXPECT_NEAR(m.v[0].n[column], colorant->X, 1e-9);
        EXPECT_NEAR(m.v[1].n[column], colorant->Y, 1e-9);
        EXPECT_NEAR(m.v[2].n[column], colorant->Z, 1e-9);
    }
    cmsCloseProfile(profile);
    cmsFreeToneCurve(linear);
}

TEST(Lcms, CompandingAtItsThresholds)
{
    struct Case {
        const char* name;
        double (*function)(double);
        double t;
        double expected;
    };
    // The two branches of f meet at (6/29)^3, where 7.787037 × 0.00885645 + 0.13793103 =
    // 0.20689655, so only the last bits tell which one ran. The inverse subtracts 4/29 in its
    // linear branch, would turn negative below that, and is held at 0 instead.
    const Case cases[] = {
        {"f at (6/29)^3 takes the linear branch", cmsf, 0.008856451679035631, 0.20689655172413793},
        {"f of 0 is 4/29", cmsf, 0.0, 0.13793103448275862},
        {"f of a negative value stays linear", cmsf, -0.1, 7.787037037037037 * -0.1 + 0.13793103448275862},
        {"f above the threshold is the cube root", cmsf, 0.125, 0.5},
        {"inverse at 6/29 takes the linear branch", cmsf_1, 0.20689655172413793, 0.008856451679035631},
        {"inverse at 4/29 is 0", cmsf_1, 0.13793103448275862, 0.0},
        {"inverse below 4/29 is clamped to 0", cmsf_1, 0.1, 0.0},
        {"inverse of a negative value is clamped to 0", cmsf_1, -2.0, 0.0},
        {"inverse above 6/29 is the cube", cmsf_1, 0.5, 0.125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neighbouring doubles near 0.2 lie 2.8e-17 apart, so for values of that size or more this
        // bound amounts to equality.
        EXPECT_NEAR(c.function(c.t), c.expected, 1e-17);
    }
}

TEST(Lcms, LabExamples)
{
    const cmsCIEXYZ d50 = cmsD50_XYZ();
    double X, Y, Z;
    cmsD50_XYZ(X, Y, Z);
    EXPECT_EQ(X, d50.X);
    EXPECT_EQ(Y, d50.Y);
    EXPECT_EQ(Z, d50.Z);

    struct ToLab {
        const char* name;
        cmsCIEXYZ colour;
        cmsCIEXYZ white;
        double L, a, b;
        double tolerance;
    };
    // Black needs no tolerance. f(0) is 4/29 for all three ratios, so a* and b* are differences of
    // equal numbers and L* is 116 × 4/29 - 16 = 0, whatever the white.
    const ToLab toLab[] = {
        {"black against D50", {0, 0, 0}, d50, 0, 0, 0, 0},
        {"black against an odd white", {0, 0, 0}, {2.5, 0.3, 7}, 0, 0, 0, 0},
        {"green-yellow against D50", {0.2, 0.3, 0.1}, d50, 61.65422, -38.73970, 34.90307, 5e-6},
        {"D65 against D50", {0.95047, 1.0, 1.08883}, d50, 100, -2.38465, -19.38971, 5e-6},
    };
    for (const ToLab& c : toLab) {
        SCOPED_TRACE(c.name);
        double L, a, b;
        cmsXYZ2Lab(c.colour.X, c.colour.Y, c.colour.Z, L, a, b, c.white.X, c.white.Y, c.white.Z);
        EXPECT_NEAR(L, c.L, c.tolerance);
        EXPECT_NEAR(a, c.a, c.tolerance);
        EXPECT_NEAR(b, c.b, c.tolerance);
        // Takes the values just computed, not the rounded ones of the table, so the way back can
        // be held to 1e-12.
        cmsLab2XYZ(L, a, b, X, Y, Z, c.white.X, c.white.Y, c.white.Z);
        EXPECT_NEAR(X, c.colour.X, 1e-12);
        EXPECT_NEAR(Y, c.colour.Y, 1e-12);
        EXPECT_NEAR(Z, c.colour.Z, 1e-12);
    }

    struct ToXYZ {
        const char* name;
        double L, a, b;
        cmsCIEXYZ expected;
    };
    // At L* 0 f(Y) is 16/116 = 0.137931. An a* of 50 adds 50/500, and 0.237931 cubed times 0.9642
    // is 0.012987; a b* of -50 adds 50/200, which gives Z 0.048158. So a colour without luminance
    // can still have X and Z.
    const ToXYZ toXYZ[] = {
        {"L* 0 keeps a* and b*", 0, 50, -50, {0.0129873, 0, 0.0481576}},
        {"L* below 0 is clamped to black", -5, 0, 0, {0, 0, 0}},
    };
    for (const ToXYZ& c : toXYZ) {
        SCOPED_TRACE(c.name);
        cmsLab2XYZ(c.L, c.a, c.b, X, Y, Z, d50.X, d50.Y, d50.Z);
        EXPECT_NEAR(X, c.expected.X, 5e-8);
        EXPECT_EQ(Y, c.expected.Y);
        EXPECT_NEAR(Z, c.expected.Z, 5e-8);
    }
}

TEST(Lcms, XYZToxyYHasNoGuard)
{
    cmsCIEXYZ value;
    cmsCIEXYZinit(value, 0.2, 0.3, 0.5);
    EXPECT_EQ(value.X, 0.2);
    EXPECT_EQ(value.Z, 0.5);
    cmsCIExyY xyY;
    cmsXYZ2xyY(xyY, value);
    EXPECT_DOUBLE_EQ(xyY.x, 0.2);
    EXPECT_DOUBLE_EQ(xyY.y, 0.3);
    EXPECT_EQ(xyY.Y, 0.3);
    // Black divides 0 by 0, so x and y become NaN while Y is simply carried over. A caller that
    // can meet black has to test for it first.
    cmsXYZ2xyY(xyY, {0, 0, 0});
    EXPECT_TRUE(std::isnan(xyY.x));
    EXPECT_TRUE(std::isnan(xyY.y));
    EXPECT_EQ(xyY.Y, 0.0);
}

TEST(Lcms, ProductMayOverwriteItsArgument)
{
    const MAT3 a = rows({{{1, 2, 3}}}, {{{4, 5, 6}}}, {{{7, 8, 10}}});
    const MAT3 b = rows({{{0.5, -1, 2}}}, {{{3, 0.25, -4}}}, {{{1, 1, 1}}});
    MAT3 separate;
    MAT3per(separate, a, b);
    EXPECT_EQ(separate.v[2].n[1], ROWCOL(a, b, 2, 1));
    // The brackets fix the order of the sum, 0.5 + 6 + 3 = 9.5, the order in which the three
    // products are to be added.
    EXPECT_EQ(ROWCOL(a, b, 0, 0), (1 * 0.5 + 2 * 3.0) + 3 * 1.0);
    // The result may be the left or the right factor. Writing elements straight into it would feed
    // finished ones into later sums, and the comparison with the separate product would fail.
    MAT3 same = a;
    MAT3per(same, same, b);
    expectMatrixEq(same, separate);
    same = b;
    MAT3per(same, a, same);
    expectMatrixEq(same, separate);
    EXPECT_THROW((void)ROWCOL(a, b, 3, 0), std::out_of_range);
    EXPECT_THROW((void)ROWCOL(a, b, 0, -1), std::out_of_range);
}

TEST(Lcms, BradfordFromD65ToD50)
{
    const cmsCIEXYZ d50 = cmsD50_XYZ();
    MAT3 adaptation;
    // This overload takes the two whites as plain numbers, source first, and reports no failure;
    // the form with a cone matrix returns whether it succeeded.
    cmsAdaptationMatrix(adaptation, 0.95047, 1.0, 1.08883, d50.X, d50.Y, d50.Z);
    const MAT3 expected = rows({{{1.0478400, 0.0228979, -0.0501808}}}, {{{0.0295537, 0.9904924, -0.0170663}}},
                               {{{-0.0092459, 0.0150633, 0.7518389}}});
    expectMatrixNear(adaptation, expected, 5e-8);

    MAT3 explicitCone, coneForm;
    // Three routes to the same matrix, the plain numbers, the explicit cone and the null default,
    // are held together here, so a change to one of them shows up.
    ComputeChromaticAdaptation(explicitCone, 0.95047, 1.0, 1.08883, d50.X, d50.Y, d50.Z, kBradfordConeMatrix);
    ASSERT_TRUE(cmsAdaptationMatrix(coneForm, nullptr, {0.95047, 1.0, 1.08883}, d50));
    expectMatrixNear(adaptation, explicitCone, 1e-12);
    expectMatrixNear(adaptation, coneForm, 1e-12);

    double X, Y, Z;
    // Adapting the source white must give exactly the destination white up to rounding, the
    // property that defines the adaptation.
    cmsAdaptToIlluminant(0.95047, 1.0, 1.08883, 0.95047, 1.0, 1.08883, d50.X, d50.Y, d50.Z, X, Y, Z);
    EXPECT_NEAR(X, d50.X, 1e-12);
    EXPECT_NEAR(Y, d50.Y, 1e-12);
    EXPECT_NEAR(Z, d50.Z, 1e-12);
}

// Whites of the grids: D50, D65, illuminant A, a greenish and a bluish display white.
const cmsCIEXYZ kWhites[] = {
    {0.9642, 1.0, 0.8249}, {0.95047, 1.0, 1.08883}, {1.09850, 1.0, 0.35585}, {0.9, 1.0, 0.95}, {0.93, 1.0, 1.3},
};

// Three values against lcms2's three, each within the tolerance.
::testing::AssertionResult near3(std::array<double, 3> ours, std::array<double, 3> theirs, double tolerance)
{
    // The test is written as a negated <= so that a NaN fails it; a plain > would be false for NaN
    // and let it pass. The first element that is off ends the loop and is named in the message.
    for (std::size_t i = 0; i < 3; ++i)
        if (!(std::fabs(ours[i] - theirs[i]) <= tolerance))
            return ::testing::AssertionFailure() << "element " << i << ": " << ours[i] << " against " << theirs[i];
    return ::testing::AssertionSuccess();
}

TEST(Lcms, LabAgreesWithLcms2)
{
    // The fixed seed makes a run repeatable, so a colour that fails comes up again.
    std::mt19937_64 random(1976);
    // Draws are multiplied by the white's component, so they are the very ratios f receives. Up to
    // 1.2 covers colours brighter than the white, and 0.01 reaches just past the threshold at
    // 0.008856, so both branches are met.
    std::uniform_real_distribution<double> share(0.0, 1.2), tiny(0.0, 0.01);
    for (const cmsCIEXYZ& w : kWhites) {
        const ::cmsCIEXYZ white = {w.X, w.Y, w.Z};
        for (int i = 0; i < 400; ++i) {
            // A quarter of the colours lie in the linear part of f.
            auto component = [&](double scale) { return (i % 4 == 0 ? tiny(random) : share(random)) * scale; };
            const ::cmsCIEXYZ sample = {component(w.X), component(w.Y), component(w.Z)};
            ::cmsCIELab reference;
            ::cmsXYZ2Lab(&white, &reference, &sample);
            double L, a, b;
            colour::cmsXYZ2Lab(sample.X, sample.Y, sample.Z, L, a, b, w.X, w.Y, w.Z);
            ASSERT_TRUE(near3({L, a, b}, {reference.L, reference.a, reference.b}, 1e-9));
        }
    }
}

TEST(Lcms, LabToXYZAgreesWithLcms2OutsideTheClamp)
{
    std::mt19937_64 random(2001);
    std::uniform_real_distribution<double> lightness(0.0, 100.0), axis(-128.0, 128.0);
    int compared = 0;
    for (const cmsCIEXYZ& w : kWhites) {
        const ::cmsCIEXYZ white = {w.X, w.Y, w.Z};
        for (int i = 0; i < 400; ++i) {
            const ::cmsCIELab lab = {lightness(random), axis(random), axis(random)};
            const double fy = (lab.L + 16.0) / 116.0;
            // These are the arguments for X and Z: a* / 500 is added and b* / 200 subtracted. With
            // L* 50 and b* 128, 0.569 - 0.64 is below 4/29 and the colour is skipped. Y needs no
            // test, since L* is never negative here and fy starts at 4/29.
            if (fy + 0.002 * lab.a <= 4.0 / 29.0 || fy - 0.005 * lab.b <= 4.0 / 29.0)
                continue;  // where our clamp holds a channel at 0
            ++compared;
            ::cmsCIEXYZ reference;
            ::cmsLab2XYZ(&white, &reference, &lab);
            double X, Y, Z;
            colour::cmsLab2XYZ(lab.L, lab.a, lab.b, X, Y, Z, w.X, w.Y, w.Z);
            ASSERT_TRUE(near3({X, Y, Z}, {reference.X, reference.Y, reference.Z}, 1e-9));
        }
    }
    // Keeps the filter honest: of the 2000 colours drawn more than half must really have been
    // compared, or the loop could pass while checking next to nothing.
    EXPECT_GT(compared, 1000);

    // Where a channel's f⁻¹ argument lies below 4/29 we give 0 and lcms2 a negative value.
    struct Clamped {
        const char* name;
        ::cmsCIELab lab;
        // Index into the X, Y, Z triples below: 0 is X, 1 is Y and 2 is Z.
        int channel;
    };
    // The arguments are (-5 + 16) / 116 = 0.095 for Y, 0.569 - 300/500 = -0.031 for X and 0.569 -
    // 150/200 = -0.181 for Z, all under 4/29 = 0.138.
    const Clamped clamped[] = {
        {"L* below 0: Y", {-5, 0, 0}, 1},
        {"a* far negative: X", {50, -300, 0}, 0},
        {"b* far positive: Z", {50, 0, 150}, 2},
    };
    const ::cmsCIEXYZ d50 = *::cmsD50_XYZ();
    for (const Clamped& c : clamped) {
        SCOPED_TRACE(c.name);
        ::cmsCIEXYZ reference;
        ::cmsLab2XYZ(&d50, &reference, &c.lab);
        double ours[3];
        colour::cmsLab2XYZ(c.lab.L, c.lab.a, c.lab.b, ours[0], ours[1], ours[2], d50.X, d50.Y, d50.Z);
        const double theirs[3] = {reference.X, reference.Y, reference.Z};
        EXPECT_EQ(ours[c.channel], 0.0);
        EXPECT_LT(theirs[c.channel], 0.0);
    }
}

TEST(Lcms, AdaptToIlluminantAgreesWithLcms2)
{
    std::mt19937_64 random(1997);
    std::uniform_real_distribution<double> share(0.0, 1.1);
    for (const cmsCIEXYZ& from : kWhites) {
        // Runs through every ordered pair of whites, both directions and a white with itself,
        // where the adaptation should change nothing. That makes 25 pairs of 50 colours each.
        for (const cmsCIEXYZ& to : kWhites) {
            const ::cmsCIEXYZ source = {from.X, from.Y, from.Z};
            const ::cmsCIEXYZ destination = {to.X, to.Y, to.Z};
            for (int i = 0; i < 50; ++i) {
                const ::cmsCIEXYZ sample = {share(random), share(random), share(random)};
                ::cmsCIEXYZ reference;
                ASSERT_TRUE(::cmsAdaptToIlluminant(&reference, &source, &destination, &sample));
                double X, Y, Z;
                colour::cmsAdaptToIlluminant(sample.X, sample.Y, sample.Z, from.X, from.Y, from.Z, to.X, to.Y, to.Z, X,
                                             Y, Z);
                ASSERT_TRUE(near3({X, Y, Z}, {reference.X, reference.Y, reference.Z}, 1e-6));
            }
        }
    }
}

}  // namespace
}  // namespace zentyr::colour
