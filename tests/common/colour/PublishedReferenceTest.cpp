// The suite's colour arithmetic against published values (CIE 15, IEC 61966-2-1, the unit
// relations, lcms2 as an independent implementation), each with its tolerance. Rows with a
// departure note differ on purpose: callers and stored values rely on the suite's form.
#include "common/colour/ColorSpaces.h"
#include "common/colour/Daylight.h"
#include "common/colour/Lcms.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <string>
#include <vector>

namespace zentyr::colour {
namespace {

// One comparison. The tolerance is absolute, and the departure text only explains a failure: it
// does not loosen the check, so a row that departs needs a tolerance wide enough for its
// difference.
struct Row {
    std::string name;
    double computed;
    double published;
    double tolerance;
    std::string departure;  // empty when the suite follows the published definition
};

// Only the chromaticity matters for a temperature, so Y is set to 1 whatever the scale of the
// input. If lcms2 finds no temperature, the expectation fails and the row compares against 0.
double robertsonCct(const XYZColor& c)
{
    const xyYColor xy = XYZ2xyY(c);
    // The leading :: picks the lcms2 type; the unqualified name is the suite's own in this
    // namespace.
    const ::cmsCIExyY white = {xy.x, xy.y, 1.0};
    double kelvin = 0;
    EXPECT_TRUE(cmsTempFromWhitePoint(&kelvin, &white));
    return kelvin;
}

std::vector<Row> temperatureRows()
{
    const char* approx = "CCT polynomial approximation, truncated";
    const XYZColor d65 = {0.95047, 1, 1.08883}, d50 = {0.9642, 1, 0.8249}, a = {1.0985, 1, 0.35585};
    std::vector<Row> rows = {
        {"CCT of D65 (CIE 6504 K)", double(XYZ2Kelvin(d65)), 6504, 15, approx},
        {"CCT of D50 (CIE 5003 K)", double(XYZ2Kelvin(d50)), 5003, 15, approx},
        {"CCT of illuminant A (CIE 2856 K)", double(XYZ2Kelvin(a)), 2856, 15, approx},
        {"CCT of D65, Robertson in lcms2", double(XYZ2Kelvin(d65)), robertsonCct(d65), 15, approx},
        {"CCT of D50, Robertson in lcms2", double(XYZ2Kelvin(d50)), robertsonCct(d50), 15, approx},
        {"CCT of A, Robertson in lcms2", double(XYZ2Kelvin(a)), robertsonCct(a), 15, approx},
    };
    ::cmsCIExyY locus;
    // Both sides start from the same temperature and must land on the same point of the daylight
    // locus. The 1e-12 below leaves room for rounding only, while the row against the printed D65
    // value allows 5e-5.
    cmsWhitePointFromTemp(&locus, 6504);
    const XYZColor daylight = Kelvin2XYZ(6504);
    const xyYColor xy = XYZ2xyY(daylight);
    rows.push_back({"daylight x at 6504 K, lcms2", xy.x, locus.x, 1e-12, ""});
    rows.push_back({"daylight y at 6504 K, lcms2", xy.y, locus.y, 1e-12, ""});
    rows.push_back({"daylight x at 6504 K, CIE D65 0.31271", xy.x, 0.31271, 5e-5, ""});
    return rows;
}

// CIE 15 L*u*v* with the exact constants.
LuvColor cieLuv(const XYZColor& c, const XYZColor& n)
{
    const double yr = c.Y / n.Y;
    // The two branches meet at L = 8: at yr = 216 / 24389 = (6/29)^3 the cube root form gives 116
    // * 6 / 29 - 16 = 8, and the linear one 24389 / 27 * 216 / 24389 = 8.
    const double L = yr > 216.0 / 24389.0 ? 116.0 * std::cbrt(yr) - 16.0 : 24389.0 / 27.0 * yr;
    // Both sums are divisors below, so a colour of all zeros would give NaN; the samples used here
    // are all positive.
    const double d = c.X + 15 * c.Y + 3 * c.Z, dn = n.X + 15 * n.Y + 3 * n.Z;
    return {L, 13 * L * (4 * c.X / d - 4 * n.X / dn), 13 * L * (9 * c.Y / d - 9 * n.Y / dn)};
}

std::vector<Row> srgbMatrixRows()
{
    // The rows are X, Y and Z, the columns red, green and blue. Each row sums to the white, for
    // example 0.4124 + 0.3576 + 0.1805 = 0.9505 for X.
    const double iec[3][3] = {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};
    cmsCIExyY white;
    cmsCIExyYTRIPLE primaries;
    cms_sRGB_White(white);
    cms_sRGB_Primaries(primaries);
    MAT3 m, withIecWhite;
    EXPECT_TRUE(cmsBuildRGB2XYZtransferMatrix(m, white, primaries));
    // The same primaries with only the white exchanged. These rows must agree twenty times closer
    // (1e-4 against 2e-3), which pins the difference of the stored matrix on its white.
    EXPECT_TRUE(cmsBuildRGB2XYZtransferMatrix(withIecWhite, {0.3127, 0.3290, 1.0}, primaries));
    std::vector<Row> rows;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            const std::string element = "(" + std::to_string(i) + "," + std::to_string(j) + ")";
            rows.push_back(
                {"sRGB matrix " + element, m.v[i].n[j], iec[i][j], 2e-3, "stored white x 0.313, IEC 0.3127"});
            rows.push_back({"sRGB matrix from the IEC white " + element, withIecWhite.v[i].n[j], iec[i][j], 1e-4, ""});
        }
    }
    return rows;
}

std::vector<Row> conversionRows()
{
    XYZColor d50, dValue;
    cmsD50_XYZ(d50);
    std::vector<Row> rows;
    // The samples are on the scale where white has Y = 100. The first is the IEC red column times
    // 100. The last has Y / Yn = 0.004, below 0.008856, and so takes the linear branch of L*.
    const XYZColor samples[] = {{41.24, 21.26, 1.93}, {18, 19, 30}, {0.5, 0.4, 0.3}};
    for (const XYZColor& s : samples) {
        // lcms2 works with white at Y = 1, so the sample is divided by 100 to match the D50 white
        // it is given.
        const ::cmsCIEXYZ value = {s.X / 100, s.Y / 100, s.Z / 100};
        ::cmsCIELab reference;
        cmsXYZ2Lab(::cmsD50_XYZ(), &reference, &value);
        const LabColor lab = XYZ2Lab(s, d50);
        const std::string name = " of (" + std::to_string(s.X) + ", ...), lcms2";
        const char* constants = "0.008856, 7.787, 903.3 for (6/29)^3, 841/108, 24389/27";
        rows.push_back({"L*" + name, lab.L, reference.L, 2e-3, constants});
        rows.push_back({"a*" + name, lab.a, reference.a, 2e-3, constants});
        rows.push_back({"b*" + name, lab.b, reference.b, 2e-3, constants});
        const LuvColor luv = XYZ2Luv(s, d50);
        const LuvColor luvReference = cieLuv(s, {96.42, 100, 82.49});
        const std::string cieName = " of (" + std::to_string(s.X) + ", ...), CIE 15";
        rows.push_back({"L*(uv)" + cieName, luv.L, luvReference.L, 2e-3, constants});
        rows.push_back({"u*" + cieName, luv.u, luvReference.u, 2e-3, constants});
        rows.push_back({"v*" + cieName, luv.v, luvReference.v, 2e-3, constants});
    }
    // A foot-lambert is 1/pi candela per square foot, and a square metre has 10.7639 square feet,
    // which gives 3.42626 cd/m^2. For 100 cd/m^2 the two divisors give 29.197 and 29.186, inside
    // the 0.04 allowed.
    const double cdPerFootLambert = 10.763910416709722 / M_PI;
    rows.push_back({"foot-lamberts of 100 cd/m^2", XYZ2FootLamberts({0, 100, 0}), 100 / cdPerFootLambert, 0.04,
                    "divisor 3.425014 for 3.4262591"});
    const struct {
        int64_t d;
        double x, y;
        double tolerance;
        const char* departure;
    } illuminants[] = {
        {50, 0.34567, 0.35850, 5e-5, ""},
        {55, 0.33242, 0.34743, 2e-4, "D55 stored as (0.3325, 0.3476)"},
        {65, 0.31271, 0.32902, 5e-5, ""},
        {75, 0.29902, 0.31485, 2e-4, ""},
    };
    for (const auto& ill : illuminants) {
        // The rows below read the chromaticity x and y from the X and Y members of the result, not
        // tristimulus values.
        DValueToXYZ(ill.d, dValue);
        rows.push_back({"D" + std::to_string(ill.d) + " x", dValue.X, ill.x, ill.tolerance, ill.departure});
        rows.push_back({"D" + std::to_string(ill.d) + " y", dValue.Y, ill.y, ill.tolerance, ill.departure});
    }
    // The 12·Y form against true u′v′ of the same D50 white: far apart, by design.
    const uvColor form = XYZ2uv12Y(d50);
    // For a white of (96.42, 100, 82.49) the CIE u' is 4 * 96.42 / (96.42 + 1500 + 247.47) =
    // 0.2092. The wide tolerances below only bound how far the other form lies from it.
    const uvColor cie = xy2uv({XYZ2xyY(d50).x, XYZ2xyY(d50).y});
    rows.push_back({"XYZ2uv12Y u of D50 vs CIE u'", form.u, cie.u, 0.05, "12Y where CIE has 15Y"});
    rows.push_back({"XYZ2uv12Y v of D50 vs CIE v'", form.v, cie.v, 0.1, "12Y where CIE has 15Y"});
    return rows;
}

TEST(PublishedReferences, WithinTolerance)
{
    std::vector<Row> rows = temperatureRows();
    for (std::vector<Row> more : {srgbMatrixRows(), conversionRows()})
        rows.insert(rows.end(), more.begin(), more.end());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name + (row.departure.empty() ? "" : " [departs on purpose: " + row.departure + "]"));
        // EXPECT rather than ASSERT, so one run reports all rows that are out of tolerance. A NaN
        // result fails too.
        EXPECT_NEAR(row.computed, row.published, row.tolerance);
    }
}

}  // namespace
}  // namespace zentyr::colour
