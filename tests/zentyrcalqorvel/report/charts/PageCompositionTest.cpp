// Paragraphs into a section page and the combined document, the split of tall pictures, and the
// widening of a chart's table.
#include "zentyrcalqorvel/report/charts/PageComposition.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/report/text/ReportText.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

using report::ReportText;

// Both documents start empty for each test. Only the combined one gets page view and top and
// bottom margins of 0.8 inch, which together fix how many picture rows fit on one of its pages.
// The section page stays in its default mode.
class PageCompositionTest : public ::testing::Test {
protected:
    PageCompositionTest()
    {
        combined.setMode(ReportText::kPageView);
        combined.getDoc().setTopMargin(0.8);
        combined.getDoc().setBottomMargin(0.8);
    }
    // The resolution matters as much as the height: 2835 dots per metre is 72 dots per inch (2835
    // × 0.0254 ≈ 72.01), so one pixel row takes 1/72 inch on paper. Only the height varies between
    // tests.
    static QImage pictureOf(int height)
    {
        QImage picture(40, height, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        picture.setDotsPerMeterX(2835);
        picture.setDotsPerMeterY(2835);
        return picture;
    }
    static QTextBlock lastBlock(ReportText& text) { return text.document()->lastBlock(); }
    // Reads the first run of the last block, so it needs a last block that holds text. An empty
    // block has no fragment to ask.
    static QTextCharFormat runFormat(ReportText& text)
    {
        const QTextBlock block = lastBlock(text);
        return block.begin().fragment().charFormat();
    }

    ReportText page;
    ReportText combined;
};

TEST_F(PageCompositionTest, TextGoesToBothDocumentsInTheirSizes)
{
    // The two spacing arguments are inches: 0.2 for the page becomes 0.2 × layoutDpi as top
    // margin, 0.0 for the combined document stays 0. The page also gets a left margin of one inch
    // and 16 point type, the combined document no left margin and 14 point.
    AppendParagraph(&page, 0.2, &combined, 0.0, QStringLiteral("Color Accuracy"), QImage(), false);
    const double dpi = report::layoutDpi();
    EXPECT_EQ(lastBlock(page).text(), QStringLiteral("Color Accuracy"));
    EXPECT_DOUBLE_EQ(lastBlock(page).blockFormat().topMargin(), 0.2 * dpi);
    EXPECT_DOUBLE_EQ(lastBlock(page).blockFormat().leftMargin(), 1.0 * dpi);
    EXPECT_DOUBLE_EQ(runFormat(page).fontPointSize(), 16);
    EXPECT_EQ(runFormat(page).fontFamilies().toStringList(), QStringList{DefaultLangFont()});
    EXPECT_EQ(lastBlock(combined).text(), QStringLiteral("Color Accuracy"));
    EXPECT_DOUBLE_EQ(lastBlock(combined).blockFormat().topMargin(), 0);
    EXPECT_DOUBLE_EQ(lastBlock(combined).blockFormat().leftMargin(), 0);
    EXPECT_DOUBLE_EQ(runFormat(combined).fontPointSize(), 14);
}

TEST_F(PageCompositionTest, WithoutACombinedDocumentOnlyThePageChanges)
{
    AppendParagraph(&page, 0.2, nullptr, 0.0, QStringLiteral("Test was not performed."), QImage(), false);
    // With both targets null, the text and the picture have nowhere to go. The call must return
    // without touching either fixture document, which the checks below confirm.
    AppendParagraph(nullptr, 0.2, nullptr, 0.0, QStringLiteral("nowhere"), pictureOf(5), true);
    EXPECT_EQ(page.document()->toPlainText(), QStringLiteral("Test was not performed."));
    EXPECT_TRUE(combined.document()->isEmpty());
    EXPECT_EQ(combined.pictureCount(), 0);
}

TEST_F(PageCompositionTest, TallPicturesAreSplitOnceInTheCombinedDocument)
{
    // A one-row picture is enough to ask for the limit, which then serves for the taller pictures
    // below. The result is cut to whole rows: 9.4 inches × 72 is 676.8, hence 676.
    const int rows = printableRows(combined, pictureOf(1));
    EXPECT_EQ(rows, 676);  // (11 - 0.8 - 0.8) inches at 72 dots per inch
    struct Case {
        const char* name;
        int height;
        std::vector<int> parts;
    };
    // A picture of exactly 676 rows stays whole, and 677 leaves a second part of a single row. For
    // 2 × 676 + 9 = 1361 rows the second part takes all the remaining 685, more than a page holds,
    // because the cut is made only once.
    const Case cases[] = {
        {"exactly the page", rows, {rows}},
        {"one row more", rows + 1, {rows, 1}},
        {"more than two pages", 2 * rows + 9, {rows, rows + 9}},
    };
    for (const Case& c : cases) {
        ReportText sectionPage, document;
        document.setMode(ReportText::kPageView);
        document.getDoc().setTopMargin(0.8);
        document.getDoc().setBottomMargin(0.8);
        AppendParagraph(&sectionPage, 0.2, &document, 0.0, QString(), pictureOf(c.height), true);
        ASSERT_EQ(document.pictureCount(), int(c.parts.size())) << c.name;
        for (size_t i = 0; i < c.parts.size(); ++i)
            EXPECT_EQ(document.picture(int(i)).height(), c.parts[i]) << c.name << " part " << i;
        // One block per part also shows that the empty text added no paragraph of its own.
        EXPECT_EQ(document.document()->blockCount(), int(c.parts.size())) << c.name;
        // The page keeps the picture whole.
        ASSERT_EQ(sectionPage.pictureCount(), 1) << c.name;
        EXPECT_EQ(sectionPage.picture(0).height(), c.height) << c.name;
        EXPECT_DOUBLE_EQ(sectionPage.document()->lastBlock().blockFormat().leftMargin(), report::layoutDpi());
    }
}

TEST(AdjustColumnWidths, WidensColumnByColumnUntilTheChartIsReached)
{
    struct Case {
        const char* name;
        int extra;  // the chart's width beyond the table's
        std::vector<int> added;
    };
    // The columns take turns from the left, one step each. A gap of 3 ends as 2, 1, 1 and a gap of
    // 4 as 2, 2, 1, so the table finishes one step past the gap, while a gap of 0 adds nothing.
    const Case cases[] = {
        {"as wide as the chart", 0, {0, 0, 0}},
        {"three short", 3, {2, 1, 1}},
        {"four short", 4, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        // A stand-alone table with the same texts gives the natural column widths, which must be
        // known before the chart can be made a chosen amount wider. The comparison holds only if
        // the empty font name and the chart's default font measure the texts alike.
        chart::Table probe(3, 1);
        for (int column = 0; column < 3; ++column)
            probe.setText(column, 0, QStringLiteral("cell %1").arg(column));
        probe.layout(QString());
        chart::XYChart chart(probe.getWidth() + c.extra, 100);
        chart::Table& table = chart.addTable(0, 0, 7, 3, 1);
        for (int column = 0; column < 3; ++column)
            table.setText(column, 0, QStringLiteral("cell %1").arg(column));
        // Laid out before the call so that the columns have widths to start from, and again after
        // it so that the widths read below include what was added.
        table.layout(chart.defaultFont());
        AdjustColumnWidths(chart, table);
        table.layout(chart.defaultFont());
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(table.getColWidth(column) - probe.getColWidth(column), c.added[size_t(column)])
                << c.name << " column " << column;
    }
}

TEST(AdjustColumnWidths, ATableWithoutColumnsEndsAfterItsPasses)
{
    // No column can take up the 600 missing here, so the gap never closes. Both functions have to
    // stop by themselves, or this test would hang.
    chart::XYChart chart(600, 100);
    chart::Table& table = chart.addTable(0, 0, 7, 0, 2);
    table.layout(chart.defaultFont());
    AdjustColumnWidths(chart, table);
    AdjustColumnWidths1(chart, table);
    EXPECT_EQ(table.getWidth(), 0);
}

TEST(AdjustColumnWidths, TheVariantLeavesRoomForThePlotArea)
{
    chart::XYChart chart(600, 100);
    // The plot area takes 500 of the chart's 600, which leaves 100 for the table. The result may
    // pass that by at most 2, one step for each of the two columns.
    chart.setPlotArea(0, 0, 500, 50);
    chart::Table& table = chart.addTable(0, 0, 7, 2, 1);
    table.setText(0, 0, QStringLiteral("a"));
    table.setText(1, 0, QStringLiteral("b"));
    table.layout(chart.defaultFont());
    const int before = table.getWidth();
    AdjustColumnWidths1(chart, table);
    table.layout(chart.defaultFont());
    EXPECT_GE(table.getWidth() + 500, 600);
    EXPECT_LE(table.getWidth() + 500, 602);
    EXPECT_GT(table.getWidth(), before);
}

}  // namespace
}  // namespace zentyr::qorvel
