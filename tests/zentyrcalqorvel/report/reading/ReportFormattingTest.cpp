// The value formatting by its tables, under the C and the German number settings alike.
#include "zentyrcalqorvel/report/reading/ReportFormatting.h"
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeux.h"

#include <QLocale>

#include <clocale>

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

// Each test runs once per locale name. German writes a decimal comma, so expecting a point in both
// runs shows that the formatting doesn't depend on the locale.
class ReportFormatting : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // Qt and the C library keep separate number settings, and both are switched so that
        // neither route can bring in a comma.
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        std::setlocale(LC_NUMERIC, (GetParam() + std::string(".UTF-8")).c_str());
    }
    void TearDown() override
    {
        // Both settings are process-wide and would otherwise carry over into later tests.
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale::c());
    }
};

// Short values are padded to six characters. Longer ones grow, but a positive value keeps a blank
// where the minus would stand: 123.4 and -123.4 both take seven.
TEST_P(ReportFormatting, GetFString)
{
    const std::pair<double, const char*> rows[] = {{0, "  0.00"},      {5, "  5.00"},     {12.5, " 12.50"},
                                                   {-3.2, " -3.20"},   {-12.5, "-12.50"}, {123.4, " 123.40"},
                                                   {-123.4, "-123.40"}};
    for (const auto& [value, expected] : rows)
        EXPECT_EQ(getFString(value), expected) << value;
}

TEST_P(ReportFormatting, GetLabString)
{
    const QString text = getLabString({50, -3.25, 10});
    // Three six-character fields joined by single blanks: 3 * 6 + 2 = 20.
    EXPECT_EQ(text, " 50.00  -3.25  10.00");
    EXPECT_EQ(text.size(), 20);
}

// Zeros are blanked from the left up to the first other character, so 0 becomes 000.00 and then
// three blanks and ".00". In -005.00 the minus comes first and the zeros stay.
TEST_P(ReportFormatting, MyFormatTurnsLeadingZerosIntoBlanks)
{
    const std::pair<double, const char*> rows[] = {{95.3, " 95.30"}, {5.5, "  5.50"}, {100, "100.00"}, {0, "   .00"}};
    for (const auto& [value, expected] : rows)
        EXPECT_EQ(MyFormat(value, "000.00"), expected) << value;
    EXPECT_EQ(MyFormat(-5, "000.00"), "-005.00");
}

TEST_P(ReportFormatting, ScaleXY)
{
    struct Row {
        colour::xyColor in, out;
    };
    // Both axes are linear and y runs downwards. For x the slope is (366 - 39) / 0.8 = 408.75, so
    // 0.4 gives 39 + 163.5 = 202.5.
    const Row rows[] = {{{0, 0}, {39, 383}},
                        {{0.8, 0.9}, {366, 16}},
                        {{0.64, 0.33}, {300.6, 248.43333333333334}},
                        {{0.4, 0.5}, {202.5, 179.11111111111111}}};
    for (const Row& row : rows) {
        const colour::xyColor out = ScaleXY(row.in);
        EXPECT_NEAR(out.x, row.out.x, 1e-9) << row.in.x;
        EXPECT_NEAR(out.y, row.out.y, 1e-9) << row.in.y;
    }
}

// An unknown caption gives 0, the same number as Gamut, so the result alone can't tell the two
// apart.
TEST_P(ReportFormatting, GetPanelIDGoesByCaptionIgnoringCase)
{
    const std::pair<const char*, int64_t> rows[] = {
        {"GAMUT", 0},          {"tone response", 1},     {"BRIGHTNESS AND CONTRAST", 2},
        {"osd SETTINGS", 3},   {"screen uniformity", 4}, {"COLOR ACCURACY", 5},
        {"monitor rating", 6}, {"Something else", 0}};
    for (const auto& [caption, page] : rows)
        EXPECT_EQ(GetPanelID(QString::fromLatin1(caption)), page) << caption;

    // Through the tab panel: by caption, not by position.
    report::VuzedodeAquaTabPanelDeux tabs;
    // The captions are deliberately out of page order: position 0 holds Monitor Rating, which must
    // give 6.
    tabs.setTabNames("Monitor Rating,Gamut,Color Accuracy");
    tabs.setTabValue(0);
    EXPECT_EQ(GetPanelID(tabs), 6);
    tabs.setTabValue(2);
    EXPECT_EQ(GetPanelID(tabs), 5);
}

INSTANTIATE_TEST_SUITE_P(Locales, ReportFormatting, testing::Values("en_US", "de_DE"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zentyr::qorvel
