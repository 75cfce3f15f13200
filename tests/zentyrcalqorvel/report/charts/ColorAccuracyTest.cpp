// The colour accuracy section, read from its table, its drawn items and its pixels.
#include "tests/zentyrcalqorvel/report/charts/ChartsFixture.h"
#include "zentyrcalqorvel/report/charts/PageComposition.h"
#include "zentyrcalqorvel/report/reading/ReportFormatting.h"

namespace zentyr::qorvel::testing {
namespace {

// Feeds made-up patch lists to the colour accuracy section and checks what comes out. The lists go
// through one fill helper into a fresh chart, and the tests then read that last chart's table and
// drawn items, the pictures appended to the section's text and to the combined document, and slot
// 6 of the window's ratings. The five lists are parallel, so index i must mean the same patch in
// each of them. Fills within one test add up in the documents, while the chart readers see the
// latest fill.
struct Patches {
    QStringList names;
    std::vector<colour::LabColor> reference, measured;
    std::vector<double> deltaE;
    std::vector<int64_t> colours;
};

// Lists for n patches that differ in lightness alone: patch i has reference L 50 + i and measured
// L 51 + i, and they share one Delta-E and one colour. For n = 2 the names are P1 and P2, with
// references 50 and 51. With n = 0 the lists are all empty.
Patches patches(int n, double deltaE = 2.5, int64_t colour = 0x808080)
{
    Patches p;
    for (int i = 0; i < n; ++i) {
        p.names << QStringLiteral("P%1").arg(i + 1);
        p.reference.push_back({50.0 + i, 1, -1});
        p.measured.push_back({51.0 + i, 2, -2});
        p.deltaE.push_back(deltaE);
        p.colours.push_back(colour);
    }
    return p;
}

class ColorAccuracyTest : public ChartsTest {
protected:
    // The three summary figures are independent of p.deltaE, so a test can pass values that no
    // patch has.
    void fill(const Patches& p, double minimum = 1, double maximum = 3, double average = 2)
    {
        charts->FillColorAccuracy(p.names, p.reference, p.measured, p.deltaE, minimum, maximum, average, p.colours);
    }
    // The background of the drawn cell holding text.
    QColor cellBackground(const QString& text)
    {
        // The first cell with this text wins, so a test must look for a text that stands in one
        // cell.
        for (const chart::DrawnItem& item : drawn(QStringLiteral("cell"))) {
            if (item.text == text)
                return item.colour;
        }
        ADD_FAILURE() << "no cell " << text.toStdString();
        return {};
    }
};

TEST_F(ColorAccuracyTest, HeaderPatchAndSummaryRows)
{
    Patches p = patches(2);
    // Two different values give each row its own Delta-E text, which the background checks below
    // search for.
    p.deltaE = {1.25, 12.5};  // beyond the value axis
    // Worked out from the patches, the figures would be 1.25, 12.5 and 6.875, so these can only be
    // the passed ones.
    fill(p, 0.5, 0.75, 9.99);
    // Four rows come on top of the patches: the header and three summary rows.
    ASSERT_EQ(table().getRowCount(), 2 + 4);
    EXPECT_EQ(row(0),
              (QStringList{QStringLiteral("ID"), QStringLiteral("Patch Lab"), QStringLiteral("Result Lab"),
                           QStringLiteral("Delta-E")}));
    EXPECT_EQ(row(1),
              (QStringList{QStringLiteral("P1"), getLabString(p.reference[0]), getLabString(p.measured[0]),
                           getFString(1.25)}));
    // The summary shows what was passed in, not what the patches say.
    EXPECT_EQ(row(3).mid(2), (QStringList{QStringLiteral("Min:"), getFString(0.5)}));
    EXPECT_EQ(row(4).mid(2), (QStringList{QStringLiteral("Max:"), getFString(0.75)}));
    EXPECT_EQ(row(5).mid(2), (QStringList{QStringLiteral("Average:"), getFString(9.99)}));
    // The value axis keeps 0 to 8.
    EXPECT_EQ(lastChart().yAxis().scale().lower, 0);
    EXPECT_EQ(lastChart().yAxis().scale().upper, 8);
    QStringList labels;
    for (const chart::DrawnItem& item : drawn(QStringLiteral("axislabel")))
        labels << item.text;
    // The ends of the axis, 0 and 8, carry no label.
    EXPECT_EQ(labels, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    // The first patch is the top row; the second row is grey, the first is not.
    const auto bars = drawn(QStringLiteral("bar"));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_LT(bars[0].rect.center().y(), bars[1].rect.center().y());
    EXPECT_EQ(cellBackground(getFString(1.25)).alpha(), 0);
    EXPECT_EQ(cellBackground(getFString(12.5)), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(cellBackground(QStringLiteral("ID")), QColor(0xEE, 0xEE, 0xEE));
    const chart::PlotArea& plot = lastChart().getPlotArea();
    // A Delta-E of 12.5 would reach far past the axis end at 8, so its bar has to stop at the
    // plot's right edge, give or take a pixel.
    EXPECT_LE(bars[1].rect.right(), plot.getLeftX() + plot.getWidth() + 1);
}

TEST_F(ColorAccuracyTest, NoPatchesAndOnePatch)
{
    fill(patches(0), 0, 0, 0);
    EXPECT_EQ(table().getRowCount(), 4);
    EXPECT_TRUE(drawn(QStringLiteral("bar")).empty());
    EXPECT_EQ(lastChart().yAxis().scale().upper, 8);
    EXPECT_EQ(window->mMonitorRating[6], 5);

    fill(patches(1, 3.75));
    int grey = 0;
    for (const chart::DrawnItem& item : drawn(QStringLiteral("cell")))
        grey += item.colour == QColor(0xEE, 0xEE, 0xEE) ? 1 : 0;
    // One grey cell per column; neither the single patch row nor the summary rows add to the
    // count.
    EXPECT_EQ(grey, 4) << "only the header row";
}

TEST_F(ColorAccuracyTest, BarsInThePatchColours)
{
    Patches p = patches(2, 6);
    // Red and blue sit at opposite ends of 0xRRGGBB, so a swapped channel order would show.
    p.colours = {0xFF0000, 0x0000FF};
    fill(p);
    const QImage picture = window->CalibrationAccuracyText()->picture(0);
    const auto bars = drawn(QStringLiteral("bar"));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(picture.pixelColor(bars[0].rect.center().toPoint()), QColor(0xFF, 0, 0));
    EXPECT_EQ(picture.pixelColor(bars[1].rect.center().toPoint()), QColor(0, 0, 0xFF));
    EXPECT_EQ(picture.dotsPerMeterY(), 2835);
}

TEST_F(ColorAccuracyTest, ScoreFromTheAverage)
{
    // The score is 5 - average / 2, held at 0 from below: 3 gives 3.5, 10 gives 0, and 14.2 would
    // give -2.1 but stays 0.
    const std::pair<double, double> cases[] = {{0, 5}, {3, 3.5}, {10, 0}, {14.2, 0}};
    for (const auto& [average, score] : cases) {
        fill(patches(1), 0, 0, average);
        EXPECT_DOUBLE_EQ(window->mMonitorRating[6], score) << average;
    }
}

TEST_F(ColorAccuracyTest, PageBreaksAndTallTables)
{
    globals.gbFirstPage = false;
    fill(patches(24));
    EXPECT_EQ(pageBreaks(*window->ft()), 0);
    const QImage whole = window->CalibrationAccuracyText()->picture(0);
    EXPECT_LE(whole.height(), printableRows(*window->ft(), whole));
    EXPECT_EQ(window->ft()->pictureCount(), 1);

    // A report may hold any number of patches: the picture grows and ft splits it.
    fill(patches(40));
    // The second fill puts its break into the combined document and leaves the section's own text
    // without one.
    EXPECT_EQ(pageBreaks(*window->ft()), 1);
    EXPECT_EQ(pageBreaks(*window->CalibrationAccuracyText()), 0);
    // Index 1, because the section's text still holds the picture of 24 patches at 0.
    const QImage tall = window->CalibrationAccuracyText()->picture(1);
    EXPECT_GT(tall.height(), 676);
    // One picture from the first fill and two slices of the tall one: 676 rows, then the rest.
    ASSERT_EQ(window->ft()->pictureCount(), 3);
    EXPECT_EQ(window->ft()->picture(1).height(), 676);
    EXPECT_EQ(window->ft()->picture(2).height(), tall.height() - 676);
}

TEST_F(ColorAccuracyTest, TheVariantAppendsARowPerPatch)
{
    const Patches p = patches(3);
    charts->FillColorAccuracyMOD(p.names, p.reference, p.measured, p.deltaE, 1, 2, 3, p.colours);
    // Two rows per patch here: 2 * 3 + 4 = 10, which puts the average in row 9.
    EXPECT_EQ(table().getRowCount(), 2 * 3 + 4);
    EXPECT_EQ(table().text(0, 0), QStringLiteral("ID"));
    EXPECT_EQ(table().text(2, 9), QStringLiteral("Average:"));
    EXPECT_FALSE(lastChart().xAxis().reversed());
}

}  // namespace
}  // namespace zentyr::qorvel::testing
