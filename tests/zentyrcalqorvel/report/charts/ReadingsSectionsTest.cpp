// The brightness-and-contrast and the presets sections: their cell texts, the page break rule
// and the two scores of the contrast test.
#include "common/colour/ColorSpaces.h"
#include "tests/zentyrcalqorvel/report/charts/ChartsFixture.h"
#include "zentyrcalqorvel/engine/MathUtils.h"

namespace zentyr::qorvel::testing {
namespace {

using colour::XYZColor;

// Inverts x = X / (X + Y + Z) and y = Y / (X + Y + Z), so y must not be 0. For example 0.3127,
// 0.3290 at Y = 100 gives X ≈ 95.05 and Z ≈ 108.91.
XYZColor fromxyY(double x, double y, double Y) { return XYZColor{x * Y / y, Y, (1 - x - y) * Y / y}; }
// Every grey shares the D65 chromaticity, so tests that use it vary luminance alone.
XYZColor grey(double Y) { return fromxyY(0.3127, 0.3290, Y); }

// A white of luminance 100 whose correlated colour temperature is exactly kelvin.
XYZColor whiteOf(int64_t kelvin)
{
    const MathUtils math;
    // Bisection relies on the falling temperature: a midpoint that is still too warm in number
    // moves lo up, any other moves hi down. Eighty halvings shrink the interval of 0.08 to the
    // limit of double precision.
    double lo = 0.28, hi = 0.36;  // temperature falls as x grows along y = 0.33
    for (int i = 0; i < 80; ++i) {
        const double mid = (lo + hi) / 2;
        if (math.ColorTemperature(fromxyY(mid, 0.33, 100)) > kelvin)
            lo = mid;
        else
            hi = mid;
    }
    // After the bisection hi lies on the side that is not above kelvin. The search for an exact
    // match starts there and goes towards smaller x, where the temperature rises, in about 10000
    // steps of 1e-8.
    for (double x = hi; x > hi - 1e-4; x -= 1e-8) {
        if (math.ColorTemperature(fromxyY(x, 0.33, 100)) == kelvin)
            return fromxyY(x, 0.33, 100);
    }
    // A non-fatal failure is used because the fatal gtest macros can only stand in functions that
    // return void. The test is marked as failed and goes on with a colour of all zeros.
    ADD_FAILURE() << "no white of " << kelvin << " K";
    return {};
}

TEST_F(ChartsTest, ContrastCellTexts)
{
    struct Case {
        const char* name;
        XYZColor black, white;
        int column;
        QString expected;
    };
    // The cases sit on both sides of each rounding or limit. A black of 0.0001 still counts,
    // giving 1 / 0.0001 = 10000, while 0.00009 gives 0. Ratios go to the nearest 10: 250.26 /
    // 0.2504 ≈ 999.4 is shown as 1000. Temperatures go to the nearest 100, so 6549 and 6550 part
    // ways.
    const Case cases[] = {
        {"black too low to measure", grey(0.00009), grey(100), 3, QStringLiteral("0 : 1")},
        {"black at the least measurable", grey(0.0001), grey(1), 3, QStringLiteral("10000 : 1")},
        {"brightness", grey(0.2504), grey(250.26), 1, QStringLiteral("250.3")},
        {"black", grey(0.2504), grey(250.26), 2, QStringLiteral("0.25")},
        {"ratio to the nearest 10", grey(0.2504), grey(250.26), 3, QStringLiteral("1000 : 1")},
        {"1234.9 goes down", grey(1), grey(1234.9), 3, QStringLiteral("1230 : 1")},
        {"1235 goes up", grey(1), grey(1235), 3, QStringLiteral("1240 : 1")},
        {"6549 K", grey(1), whiteOf(6549), 4, QStringLiteral("6500 (")},
        {"6550 K", grey(1), whiteOf(6550), 4, QStringLiteral("6600 (")},
        {"white point", grey(1), fromxyY(0.313, 0.329, 100), 4, QStringLiteral("6500 (0.313,0.329)")},
        {"no light in the white", grey(1), XYZColor{0, 0, 0}, 4, QStringLiteral("0 (0.000,0.000)")},
    };
    // Each call replaces the previous table, and the single reading is in row 1 below the header.
    // Comparing only the start of the text lets the whiteOf cases leave open the chromaticity that
    // their search happened to find.
    for (const Case& c : cases) {
        charts->FillContrast({c.black}, {c.white});
        EXPECT_TRUE(table().text(c.column, 1).startsWith(c.expected))
            << c.name << ": " << table().text(c.column, 1).toStdString();
    }
}

TEST_F(ChartsTest, ContrastRowsAndSettings)
{
    // Empty lists still produce the heading and a table made of the header row alone.
    charts->FillContrast({}, {});
    EXPECT_EQ(table().getRowCount(), 1);
    EXPECT_EQ(row(0),
              (QStringList{QStringLiteral("Setting"), QStringLiteral("Brightness"), QStringLiteral("Black"),
                           QStringLiteral("Contrast"), QStringLiteral("White Point")}));
    EXPECT_EQ(window->ContrastText()->document()->firstBlock().text(),
              QStringLiteral("Brightness, Contrast and White Point At Different Brightness Settings"));

    // Five readings spread evenly from 0 % to 100 %, so row r is labelled (r - 1) × 25 %. The
    // luminances play no part in the label.
    const std::vector<XYZColor> five(5, grey(100)), blacks(5, grey(0.1));
    charts->FillContrast(blacks, five);
    ASSERT_EQ(table().getRowCount(), 6);
    QStringList settings;
    for (int r = 1; r <= 5; ++r)
        settings << table().text(0, r);
    EXPECT_EQ(settings,
              (QStringList{QStringLiteral("0 %"), QStringLiteral("25 %"), QStringLiteral("50 %"),
                           QStringLiteral("75 %"), QStringLiteral("100 %")}));

    // A lone reading is labelled 0 %, like the first of several.
    charts->FillContrast({grey(0.1)}, {grey(100)});
    EXPECT_EQ(table().text(0, 1), QStringLiteral("0 %"));
    // The table fills the chart's width and the picture is as tall as the table.
    table().layout(lastChart().defaultFont());
    // The width is only bounded from below, since widening the columns may carry the table past
    // 600. The height is exact: the table's own plus 1.
    EXPECT_GE(table().getWidth(), 600);
    EXPECT_EQ(lastChart().getHeight(), table().getHeight() + 1);
}

TEST_F(ChartsTest, ContrastScores)
{
    colour::XYZColor d65;
    colour::cmsD65_XYZ(d65);
    // Both whites at the white's own luminance of 100: at Y = 1 the distance would be 0.80.
    const double offDeltaE =
        colour::CalculateDeltaE(colour::xyYColor{0.313, 0.329, 100}, colour::xyYColor{0.32, 0.335, 100}, d65);
    // Pins the computed distance to a known number, so a change in the colour code shows up here
    // and not as a puzzling score below. The case off the reference then expects 5 - 3.699 =
    // 1.301.
    ASSERT_NEAR(offDeltaE, 3.699, 0.001);
    struct Case {
        const char* name;
        std::vector<XYZColor> blacks, whites;
        double whitePoint, contrast;
    };
    // The white point earns 5 less its distance from the reference, never below 0. The contrast
    // earns the mean ratio divided by 100, at most 5: ratios of 250 and 310 average 280 and give
    // 2.8, and 0 with 500 gives 2.5. Whites under 80 count for neither score; the 79.9 one is far
    // off in colour and has a ratio of 1000, so it would move both numbers if it were included.
    const Case cases[] = {
        {"on the reference white", {grey(0.2)}, {fromxyY(0.313, 0.329, 100)}, 5, 5},
        {"off the reference", {grey(0.2)}, {fromxyY(0.32, 0.335, 100)}, 5 - offDeltaE, 5},
        {"a cool 7000 K white", {grey(0.2)}, {fromxyY(0.305, 0.324, 100)}, 5 - 3.853, 5},
        {"far off", {grey(0.2)}, {fromxyY(0.40, 0.40, 100)}, 0, 5},
        {"ratios 900 and 1100", {grey(0.1), grey(0.1)}, {fromxyY(0.313, 0.329, 90), fromxyY(0.313, 0.329, 110)}, 5, 5},
        {"ratios 250 and 310",
         {grey(0.4), grey(0.4)},
         {fromxyY(0.313, 0.329, 100), fromxyY(0.313, 0.329, 124)},
         5,
         2.8},
        {"79.9 left out, 80 counted",
         {grey(0.0799), grey(0.8)},
         {fromxyY(0.40, 0.40, 79.9), fromxyY(0.313, 0.329, 80)},
         5,
         1.0},
        {"an unmeasurable black counts as 0",
         {grey(0.00001), grey(0.2)},
         {fromxyY(0.313, 0.329, 100), fromxyY(0.313, 0.329, 100)},
         5,
         2.5},
    };
    for (const Case& c : cases) {
        charts->FillContrast(c.blacks, c.whites);
        // The wider tolerance suits the distance of 3.853, which is given to three decimals only.
        // Index 2 holds the white point score and index 3 the contrast score.
        EXPECT_NEAR(window->mMonitorRating[2], c.whitePoint, 1e-3) << c.name;
        EXPECT_NEAR(window->mMonitorRating[3], c.contrast, 1e-9) << c.name;
    }

    // No white bright enough: neither category is rated.
    charts->FillContrast({grey(0.1)}, {grey(79.9)});
    // -1 stands for "not rated", which differs from a rated 0. The good scores of the cases above
    // must not survive this call.
    EXPECT_EQ(window->mMonitorRating[2], -1);
    EXPECT_EQ(window->mMonitorRating[3], -1);
}

TEST_F(ChartsTest, PresetsCellTextsAndNoScore)
{
    // Every rating starts at 3, so a score written by the presets section would show in the loop
    // at the end.
    window->mMonitorRating.fill(3);
    charts->FillOSD({}, {}, {});
    EXPECT_EQ(table().getRowCount(), 1);
    EXPECT_EQ(window->OSDText()->document()->firstBlock().text(),
              QStringLiteral("Brightness, Contrast and White Point At Different Presets"));

    // Preset n lands in row n below the header. Standard gives 120 / 0.13 ≈ 923, shown as 920.
    // Warm and Cool sit just beyond the rounding limits of 6450 and 6550, Edge has the least
    // measurable black, and Dark has a white without light.
    charts->FillOSD({QStringLiteral("Standard"), QStringLiteral("Warm"), QStringLiteral("Cool"), QStringLiteral("Edge"),
                     QStringLiteral("Dark")},
                    {grey(0.13), grey(1), grey(1), grey(0.0001), grey(1)},
                    {grey(120), whiteOf(6449), whiteOf(6551), grey(1), XYZColor{0, 0, 0}});
    // The first four columns only; the white point text is checked separately on the rows whose
    // temperature was chosen for it.
    EXPECT_EQ(row(1).mid(0, 4),
              (QStringList{QStringLiteral("Standard"), QStringLiteral("120.0"), QStringLiteral("0.13"),
                           QStringLiteral("920 : 1")}));
    EXPECT_TRUE(table().text(4, 2).startsWith(QStringLiteral("6400 ("))) << table().text(4, 2).toStdString();
    EXPECT_TRUE(table().text(4, 3).startsWith(QStringLiteral("6600 ("))) << table().text(4, 3).toStdString();
    EXPECT_EQ(table().text(3, 4), QStringLiteral("10000 : 1"));
    EXPECT_EQ(table().text(4, 5), QStringLiteral("0 (0.000,0.000)"));
    for (double score : window->mMonitorRating)
        EXPECT_EQ(score, 3);
}

TEST_F(ChartsTest, OnlyALaterSectionStartsANewPrintedPage)
{
    // The flag tells whether a section has already been printed. The contrast section finds it
    // false, sets it and adds no break; the presets section finds it true and starts a new page.
    // Only the combined document ft gets the break, as the sections' own documents hold one
    // section each.
    globals.gbFirstPage = false;
    charts->FillContrast({grey(0.1)}, {grey(100)});
    EXPECT_TRUE(globals.gbFirstPage);
    EXPECT_EQ(pageBreaks(*window->ft()), 0);
    charts->FillOSD({QStringLiteral("Standard")}, {grey(0.1)}, {grey(100)});
    EXPECT_EQ(pageBreaks(*window->ft()), 1);
    EXPECT_EQ(pageBreaks(*window->OSDText()), 0);
    EXPECT_EQ(pageBreaks(*window->ContrastText()), 0);
    // Heading and table on each page; in ft the two sections and the break between them.
    EXPECT_EQ(window->OSDText()->pictureCount(), 1);
    // Each section adds its table picture to its own document and to ft, so ft holds the sum of
    // both.
    EXPECT_EQ(window->ft()->pictureCount(), 2);
}

}  // namespace
}  // namespace zentyr::qorvel::testing

namespace zentyr::qorvel::testing {
namespace {

TEST_F(ReportWindowTest, TheProgramsWindowFillsThroughItsAccessor)
{
    // The program's window is made at its first use, after its sections were handed to it.
    ReportWindowAccess access(context, [this] { return wiring(); });
    // The sections receive a function that fetches the window, not the window itself, because it
    // does not exist yet at this point.
    ReportCharts sections([&access]() -> wndReport& { return access(); }, globals, QString());
    // Has to come before the first access() call, since that call makes the window and the window
    // needs its sections by then.
    access.setSections(&sections);
    ASSERT_TRUE(
        access().LoadFromXML(qEnvironmentVariable("ZENTYR_TEST_DATA") + QStringLiteral("/qorvel/v2-contrast-osd.xml")));
    EXPECT_EQ(access().ContrastText()->pictureCount(), 1);
    EXPECT_EQ(access().OSDText()->pictureCount(), 1);
    EXPECT_EQ(access().MonitorRatingText()->pictureCount(), 1);
    // One picture each from the contrast, presets and rating sections; the pages without data add
    // none.
    EXPECT_EQ(access().ft()->pictureCount(), 3);
    // The readers' note on a page without data stands where the charts' paragraphs do.
    const QTextBlock note = access().GammutText()->document()->firstBlock();
    // The margins below equal those AppendParagraph gives a section page, one inch at the left and
    // 0.2 inch above, so the note lines up with the charts' paragraphs.
    EXPECT_EQ(note.text(), QStringLiteral("Test was not performed."));
    EXPECT_DOUBLE_EQ(note.blockFormat().leftMargin(), report::layoutDpi());
    EXPECT_DOUBLE_EQ(note.blockFormat().topMargin(), 0.2 * report::layoutDpi());
}

}  // namespace
}  // namespace zentyr::qorvel::testing
