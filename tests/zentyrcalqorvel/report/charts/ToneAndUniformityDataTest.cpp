// The measured gamma of a tone ramp, the uniformity chart's grid and points, and the two
// uniformity tables with the value each gives per cell.
#include "common/colour/ColorSpaces.h"
#include "zentyrcalqorvel/report/charts/ToneCurve.h"
#include "zentyrcalqorvel/report/charts/UniformityData.h"
#include "zentyrcalqorvel/report/charts/UniformityTables.h"
#include "zentyrcalqorvel/report/reading/ReportFormatting.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace zentyr::qorvel {
namespace {

using colour::XYZColor;

// X and Z are fixed multiples of Y, so all readings share one chromaticity and differ in luminance
// only.
std::vector<XYZColor> ramp(const std::vector<double>& luminances)
{
    std::vector<XYZColor> readings;
    for (const double Y : luminances)
        readings.push_back({0.95 * Y, Y, 1.09 * Y});
    return readings;
}

// Nine levels from black at index 0 to white at index 8. The tests below compare against numbers
// worked out from exactly these values.
const std::vector<double> kMeasured{0.2, 1.5, 5.3, 11.9, 21.4, 33.8, 49.9, 69.0, 92.0};

TEST(ToneCurve, GammaOfAMeasuredRamp)
{
    // Sevenths, normalised to the 7/8 grey: the white is never read.
    const auto curve = CreateSpline(ramp(kMeasured));
    // Eight points come from nine readings, with point i at x = i / 7. Its height is (Y[i] - Y[0])
    // / (Y[7] - Y[0]): for i = 1 that is 1.3 / 68.8 ≈ 0.0189, and log(0.0189) / log(1/7) gives the
    // first candidate, 2.0396.
    ASSERT_EQ(curve->GetNumberOfPoints(), 8);
    EXPECT_DOUBLE_EQ(curve->GetPoint(1).x, 1.0 / 7);
    EXPECT_DOUBLE_EQ(curve->GetPoint(7).y, 1.0);
    const double candidates[] = {2.0396, 2.0770, 2.0909, 2.1036, 2.1300, 2.1096};
    // The end points yield no gamma: at x = 0 the logarithm is infinite, and at x = 1 both
    // logarithms are 0.
    for (int i = 1; i <= 6; ++i) {
        const auto p = curve->GetPoint(i);
        EXPECT_NEAR(std::log(p.y) / std::log(p.x), candidates[i - 1], 5e-5) << i;
    }

    // Both results start at -1 so that a value left unwritten cannot pass. The expected gamma is
    // one of the six candidates, the one at x = 4/7, and not their mean of about 2.0918.
    double gamma = -1, fit = -1;
    CalculateGamma(ramp(kMeasured), gamma, fit);
    EXPECT_NEAR(gamma, 2.1036, 5e-5);
    EXPECT_NEAR(fit, 0.00335, 5e-6);
}

TEST(ToneCurve, SameGammaForAnyWhiteOffsetOrScale)
{
    double gamma = 0, fit = 0;
    CalculateGamma(ramp(kMeasured), gamma, fit);
    struct Case {
        const char* name;
        std::function<double(size_t, double)> change;
    };
    // Each change cancels out in the normalisation. The white at index 8 is not used, a constant
    // drops out when the black is subtracted, as in (4.5 - 3.2) / (72 - 3.2) = 1.3 / 68.8, and a
    // common factor drops out in the division.
    const Case cases[] = {
        {"another white", [](size_t i, double Y) { return i == 8 ? 150.0 : Y; }},
        {"every Y raised by 3", [](size_t, double Y) { return Y + 3; }},
        {"every Y times 2.5", [](size_t, double Y) { return Y * 2.5; }},
    };
    for (const Case& c : cases) {
        std::vector<double> changed;
        for (size_t i = 0; i < kMeasured.size(); ++i)
            changed.push_back(c.change(i, kMeasured[i]));
        double g = 0, f = 0;
        CalculateGamma(ramp(changed), g, f);
        EXPECT_NEAR(g, gamma, 1e-9) << c.name;
        EXPECT_NEAR(f, fit, 1e-9) << c.name;
    }
}

TEST(ToneCurve, NoGammaFromTooFewOrFlatReadings)
{
    // None, one and two readings are too few for a curve. Nine equal readings are enough in
    // number, but their range is 0, so there is nothing to normalise by. All four must set both
    // results to 0 and not leave them at -1.
    const std::vector<std::vector<double>> cases{{}, {50}, {0.5, 100}, {1, 1, 1, 1, 1, 1, 1, 1, 1}};
    for (const auto& luminances : cases) {
        double gamma = -1, fit = -1;
        CalculateGamma(ramp(luminances), gamma, fit);
        EXPECT_EQ(gamma, 0) << luminances.size();
        EXPECT_EQ(fit, 0) << luminances.size();
    }
}

// Each cell holds its own number, counted row by row in a grid of 3 by 3, so a swapped or repeated
// cell shows at once in the expected lists.
std::vector<double> oneToNine() { return {1, 2, 3, 4, 5, 6, 7, 8, 9}; }

TEST(UniformityData, GridRingRepeatsTheNearestCell)
{
    for (const bool colour : {false, true}) {
        // The vectors come in with leftover values and three different sizes, which shows that the
        // function replaces their contents and does not append.
        std::vector<double> x{7, 7}, y(40, 7), z(3, 7);
        BuildUniformityData(oneToNine(), x, y, z, colour);
        const std::vector<double> coordinates{0, 0.5, 1.5, 2.5, 3};
        EXPECT_EQ(x, coordinates);
        EXPECT_EQ(y, coordinates);
        // Five rows of five. Cell centres lie at 0.5, 1.5 and 2.5, and the added edges at 0 and 3
        // take the value of the nearest cell, so the first row reads 1, 1, 2, 3, 3 and appears
        // twice. The colour flag makes no difference to the grid.
        EXPECT_EQ(z, (std::vector<double>{1, 1, 2, 3, 3, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7, 8, 9, 9, 7, 7, 8, 9, 9}));
    }
}

TEST(UniformityData, PointsAtTheCellCentres)
{
    for (const bool colour : {false, true}) {
        std::vector<double> x, y, z;
        BuildUniformityData(oneToNine(), x, y, z, colour);
        // Runs on the vectors the grid call has just filled, so its nine points must replace the
        // 25 heights already there. Cell 6, for example, is at x = 2.5, y = 1.5.
        BuildUniformityData1(oneToNine(), x, y, z, colour);
        EXPECT_EQ(x, (std::vector<double>{0.5, 1.5, 2.5, 0.5, 1.5, 2.5, 0.5, 1.5, 2.5}));
        EXPECT_EQ(y, (std::vector<double>{0.5, 0.5, 0.5, 1.5, 1.5, 1.5, 2.5, 2.5, 2.5}));
        EXPECT_EQ(z, oneToNine());
    }
}

TEST(UniformityData, MissingCellsAreNotNumbers)
{
    std::vector<double> x, y, z;
    // Two readings for nine cells: the list keeps its full length, and cells without a reading
    // hold NaN, which cannot be mistaken for a measured 0.
    BuildUniformityData1({1, 2}, x, y, z, false);
    ASSERT_EQ(z.size(), 9u);
    EXPECT_EQ(z[1], 2);
    EXPECT_TRUE(std::isnan(z[2]));
}

// Holds one table at a time together with the values the table functions write. The helpers read
// the table made last, so tableFor has to be called first.
class UniformityTable : public ::testing::Test {
protected:
    // Makes a table of three columns with one row more than there are cells, for the header. The
    // previous table is destroyed, and references to it end with it.
    chart::Table& tableFor(size_t cells)
    {
        m_table = std::make_unique<chart::Table>(3, int(cells) + 1);
        return *m_table;
    }
    // Skips the header row, so index 0 of the result belongs to cell 1.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 1; r < m_table->getRowCount(); ++r)
            texts << m_table->text(c, r);
        return texts;
    }
    QStringList header() const { return {m_table->text(0, 0), m_table->text(1, 0), m_table->text(2, 0)}; }
    static XYZColor fromxyY(double x, double y, double Y) { return {x * Y / y, Y, (1 - x - y) * Y / y}; }

    std::vector<double> values;
    std::unique_ptr<chart::Table> m_table;
};

TEST_F(UniformityTable, LuminanceAgainstTheBrightestCell)
{
    struct Case {
        const char* name;
        std::vector<double> luminances;
        QStringList numbers, differences;
    };
    // The difference is (maximum - Y) / maximum: with 200 as the maximum, 100 gives 50% and 150
    // gives 25%. Equal cells leave the mark on the first. When the maximum itself is 0 there is
    // nothing to divide by, and a dash takes the place of the percentage.
    const Case cases[] = {
        {"the second brightest", {100, 200, 150}, {"1", "2 (maximum)", "3"}, {"50%", "0%", "25%"}},
        {"all equal: the first", {80, 80, 80}, {"1 (maximum)", "2", "3"}, {"0%", "0%", "0%"}},
        {"no light anywhere", {0, 0}, {"1 (maximum)", "2"}, {"\u2014", "\u2014"}},
        {"a dark cell", {0, 40}, {"1", "2 (maximum)"}, {"100%", "0%"}},
    };
    for (const Case& c : cases) {
        const auto cells = ramp(c.luminances);
        values.assign(cells.size(), 0);
        TableLuminanceUniformity(tableFor(cells.size()), cells, values);
        EXPECT_EQ(header(), (QStringList{"Quadrant", "Luminance (cd/m2)", "Difference To Maximum"})) << c.name;
        EXPECT_EQ(column(0), c.numbers) << c.name;
        EXPECT_EQ(column(2), c.differences) << c.name;
        EXPECT_EQ(m_table->getCell(0, 1).style().alignment.value_or(0), 4) << c.name;
    }
    TableLuminanceUniformity(tableFor(3), ramp({100, 0.45, 150}), values);
    // The number format drops the leading zero, so 0.45 appears as .5 after rounding to one
    // decimal.
    EXPECT_EQ(column(1), (QStringList{"100.0", ".5", "150.0"}));
    // The value handed back is the percentage before rounding, (150 - 100) / 150 × 100 = 33.33….
    EXPECT_NEAR(values[0], 100.0 / 3, 1e-12);
}

TEST_F(UniformityTable, ColourAgainstTheCellClosestToTheWhite)
{
    const XYZColor white = fromxyY(0.3127, 0.3290, 100), bluish = fromxyY(0.30, 0.31, 100);
    struct Case {
        const char* name;
        std::vector<XYZColor> cells;
        int reference;  // row of "(Closest To D65)"
    };
    // On a tie the earlier cell stays the reference. A cell must be closer than 100 to be chosen
    // by distance; when none is, the second row serves as the reference.
    const Case cases[] = {
        {"two equally close: the earlier", {bluish, white, white}, 2},
        {"the closest", {bluish, white, bluish}, 2},
        {"none closer than 100: the second", {XYZColor{100, 1, 0}, XYZColor{100, 1, 0}}, 2},
        {"the first", {white, bluish}, 1},
    };
    for (const Case& c : cases) {
        values.assign(c.cells.size(), 0);
        TableColorUniformity(tableFor(c.cells.size()), c.cells, values);
        EXPECT_EQ(header(), (QStringList{"Quadrant", "Color (Lab)", "DeltaE To Closest"})) << c.name;
        for (int r = 1; r <= int(c.cells.size()); ++r) {
            const QString expected =
                QString::number(r) + (r == c.reference ? QStringLiteral(" (Closest To D65)") : QString());
            EXPECT_EQ(m_table->text(0, r), expected) << c.name;
        }
        // The reference is compared with itself, so its own difference is always zero.
        EXPECT_EQ(m_table->text(2, c.reference), QStringLiteral("0.0")) << c.name;
    }
}

TEST_F(UniformityTable, ColourComparedAtTheCommonLuminance)
{
    const XYZColor white = fromxyY(0.3127, 0.3290, 100);
    const XYZColor twice = fromxyY(0.3127, 0.3290, 200), shifted = fromxyY(0.33, 0.34, 100);
    // The first cell is the reference. The third has its chromaticity at twice the luminance and
    // must come out as 0, because cells are scaled to the reference's luminance before they are
    // compared. The fourth is already at 100, so its expected distance can be computed directly.
    TableColorUniformity(tableFor(4), {white, white, twice, shifted}, values);
    EXPECT_EQ(column(2)[2], QStringLiteral("0.0"));
    EXPECT_NEAR(values[2], 0, 1e-9);
    // Against the table's own white at the reference's luminance.
    const XYZColor w{0.950166, 1.0, 1.087654};
    EXPECT_NEAR(values[3], colour::CalculateDeltaE(colour::XYZ2xyY(shifted), colour::XYZ2xyY(white), w), 1e-9);
    // The first cell is itself the reference, so scaling leaves it unchanged and its Lab text can
    // be built here from the raw colour.
    const colour::LabColor lab = colour::XYZ2Lab(white, w);
    const QString mask = QStringLiteral("000.00");
    EXPECT_EQ(column(1)[0], MyFormat(lab.L, mask) + ", " + MyFormat(lab.a, mask) + ", " + MyFormat(lab.b, mask));
    EXPECT_EQ(m_table->getCell(1, 1).style().alignment.value_or(0), 4);

    // A cell without light cannot be brought to the common luminance.
    TableColorUniformity(tableFor(2), {white, XYZColor{0, 0, 0}}, values);
    EXPECT_EQ(column(1)[1], QStringLiteral("\u2014"));
    EXPECT_EQ(column(2)[1], QStringLiteral("\u2014"));
    // Bringing a luminance of 0 up to 100 would need a division by 0. Both texts become dashes and
    // the value is NaN, which keeps it apart from a true difference of 0.
    EXPECT_TRUE(std::isnan(values[1]));
}

}  // namespace
}  // namespace zentyr::qorvel
