// The report text on its own: paragraphs, runs, pictures and page breaks as the RTF form and
// the paged layout show them, the picture sizes shown, the zoom rules and the printed pages.
#include "zentyrcalqorvel/report/text/ReportText.h"

#include "tests/support/TempHome.h"

#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace zentyr::qorvel::report {
namespace {

TEST(ReportText, RunsPicturesAndPageBreaksReachTheRtfForm)
{
    ReportText text;
    text.addNewParagraph(0.2, 0.5);
    // Braces and the backslash are RTF syntax and the accented letter lies outside ASCII, so all
    // of them need escaping.
    text.addStyleRun(QStringLiteral("Gamut {1} \\ \u00e9"), QStringLiteral("Arial"), 14, QColor(0x11, 0x22, 0x33),
                     true);
    text.setPageBreak();
    text.addNewParagraph(0.2, 0);
    QImage chart(30, 20, QImage::Format_RGB32);
    chart.fill(Qt::red);
    text.addPicture(chart);
    const QString rtf = text.getDoc().getRTF();
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    // An inch is 1440 twips: 0.2 * 1440 = 288 before the paragraph and 0.5 * 1440 = 720 of left
    // indent.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\pard\\sb288\\li720 "))) << "0.2 and 0.5 inches in twips";
    // RTF counts font sizes in half points, so 14 points is fs28. The accented letter is written
    // by its code, 233, with a question mark for readers that cannot show it.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\fs28\\cf1\\b Gamut \\{1\\} \\\\ \\u233?}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\red17\\green34\\blue51;")));
    EXPECT_EQ(rtf.count(QStringLiteral("\\page")), 1);
    EXPECT_LT(rtf.indexOf(QStringLiteral("Gamut")), rtf.indexOf(QStringLiteral("\\page")));
    EXPECT_EQ(rtf.count(QStringLiteral("\\pict\\pngblip\\picw30\\pich20")), 1);
    EXPECT_EQ(text.pictureCount(), 1);
    EXPECT_EQ(text.picture(0), chart);

    // Setting a text also drops the stored pictures, so the numbering for picture() starts again
    // at 0.
    text.setText(QString());
    EXPECT_TRUE(text.document()->isEmpty());
    EXPECT_EQ(text.pictureCount(), 0);
}

TEST(ReportText, APictureWiderThanThePageIsShownAtThePagesWidthAndKeptWhole)
{
    ReportText text;
    text.setMode(ReportText::kPageView);
    text.getDoc().setLeftMargin(0.8);
    text.getDoc().setRightMargin(0.8);
    // The pixels are never filled in, so this test may compare sizes but not image contents.
    const QImage wide(2000, 500, QImage::Format_RGB32);
    const QImage narrow(100, 50, QImage::Format_RGB32);
    text.addPicture(wide);
    text.addPicture(narrow);
    text.checkPictureSizes();
    std::vector<double> widths;
    // Walks the first paragraph only, where both pictures stand. Neighbouring pictures of equal
    // format share one fragment, so a width is taken for each character in it.
    for (auto it = text.document()->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            for (int i = 0; i < it.fragment().length(); ++i)
                widths.push_back(it.fragment().charFormat().toImageFormat().width());
    // A page 8.5 inches wide less two margins of 0.8 leaves 6.9 inches, turned into layout pixels.
    const double page = (8.5 - 1.6) * layoutDpi();
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_DOUBLE_EQ(widths[0], page);
    EXPECT_EQ(widths[1], 0) << "no width of its own: its natural size";
    EXPECT_EQ(text.picture(0).size(), wide.size());
}

TEST(ReportText, TheZoomIgnoresFactorsOfZeroOrLessAndShowsNoLessThanOne)
{
    ReportText text;
    EXPECT_EQ(text.getDisplayScale(), 1.0);
    text.setScale(0, true);
    text.setScale(-1, true);
    EXPECT_EQ(text.drawingScale(), 1.0);
    // The two getters part below 1: at 0.75 the drawing uses 0.75 while the display scale stays at
    // 1. From 1 upwards, as with 2.5, both follow the factor.
    text.setScale(0.75, true);
    EXPECT_EQ(text.drawingScale(), 0.75);
    EXPECT_EQ(text.getDisplayScale(), 1.0);
    text.setScale(2.5, true);
    EXPECT_EQ(text.getDisplayScale(), 2.5);
}

TEST(ReportText, AZoomedPageHearsThePointerInItsOwnLayout)
{
    ReportText text;
    text.resize(500, 300);
    text.show();
    text.addStyleRun(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral("Arial"), 12);
    QTextCursor target(text.document());
    target.setPosition(10);
    // Measured before the zoom is set, so that the point belongs to the unscaled layout. At a
    // factor of 2 the same letter lies at twice these coordinates.
    const QPoint unscaled = text.cursorRect(target).center();
    text.setScale(2.0, true);
    QCoreApplication::processEvents();
    QTest::mouseClick(text.viewport(), Qt::LeftButton, {}, unscaled * 2);
    // The click lands right on the boundary between two letters, so either neighbour is accepted.
    EXPECT_NEAR(text.textCursor().position(), 10, 1);
}

TEST(ReportText, PrintingDrawsEachPageThenItsHookInPrinterPixels)
{
    test::TempHome home;
    ReportText text;
    text.setMode(ReportText::kPageView);
    // A break goes before each page but the first, so two breaks make three pages.
    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            text.setPageBreak();
        text.addStyleRun(QStringLiteral("Page"), QStringLiteral("Arial"), 14);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(home.path() + QStringLiteral("/pages.pdf"));
    std::vector<std::pair<int, double>> hooks;
    // Page numbers reach the hook counted from 0, along with the number of printer pixels per
    // point.
    text.PostPageDraw = [&hooks](QPainter& g, int page, bool printing, double s) {
        EXPECT_TRUE(printing);
        EXPECT_TRUE(g.isActive());
        hooks.emplace_back(page, s);
    };
    EXPECT_EQ(text.pageCountFor(printer), 3);
    // A range of -1 to -1 stands for all pages.
    ASSERT_TRUE(text.print(printer, -1, -1));
    // A point is 1/72 inch, so a printer at 1200 dpi would give about 16.67.
    const double s = printer.resolution() / 72.0;
    EXPECT_EQ(hooks, (std::vector<std::pair<int, double>>{{0, s}, {1, s}, {2, s}}));
    hooks.clear();
    // Both ends of the range count and start from 0: this prints the second and third pages, and
    // the hook keeps their numbers in the whole document.
    ASSERT_TRUE(text.print(printer, 1, 2));
    EXPECT_EQ(hooks, (std::vector<std::pair<int, double>>{{1, s}, {2, s}}));
}

}  // namespace
}  // namespace zentyr::qorvel::report
