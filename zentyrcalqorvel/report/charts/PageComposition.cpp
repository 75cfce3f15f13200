/*
 * Writes one paragraph, text or picture, to a section page and to the combined document, and
 * widens a table's columns towards a chart's width. The two targets are handled independently and
 * either may be null. A tall picture is cut in the combined document alone, at the row count that
 * printableRows derives from that document's margins and the picture's resolution. The widening
 * alternates a table layout with a growth of one column by one, until the width is reached or the
 * passes run out.
 */
#include "zentyrcalqorvel/report/charts/PageComposition.h"

#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/report/text/ReportText.h"

#include <QPainter>

#include <cmath>

namespace zentyr::qorvel {

using report::ReportText;

namespace {

constexpr double kPageLeftMargin = 1.0;
constexpr double kPagePoints = 16;
constexpr double kCombinedPoints = 14;
constexpr int kMostPasses = 65;

// The rows from top, count rows high, as a picture of the same width and format.
QImage rowsOf(const QImage& picture, int top, int count)
{
    // A new QImage has a default resolution and uninitialised pixels, so the source's resolution
    // is copied, to keep both parts at one scale, and the pixels are filled before painting.
    QImage part(picture.width(), count, picture.format());
    part.setDotsPerMeterX(picture.dotsPerMeterX());
    part.setDotsPerMeterY(picture.dotsPerMeterY());
    part.fill(Qt::transparent);
    QPainter g(&part);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(QPoint(0, 0), picture, QRect(0, top, picture.width(), count));
    return part;
}

}  // namespace

int printableRows(ReportText& combined, const QImage& picture)
{
    const auto& doc = combined.getDoc();
    const double inches = ReportText::kPageHeightInches - doc.topMargin() - doc.bottomMargin();
    // A picture without a resolution counts as 72 dots per inch. With 9 printable inches and 3780
    // dots per metre, 3780 * 0.0254 is 96.012 and the result 864; the fraction of a row is
    // dropped. Margins that use up the page give 0 or less, which AppendParagraph tests for.
    const double dotsPerInch = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * 0.0254 : 72.0;
    return int(std::trunc(inches * dotsPerInch));
}

void AppendParagraph(ReportText* page, double pageSpaceBefore, ReportText* combined, double combinedSpaceBefore,
                     const QString& text, const QImage& picture, bool flag)
{
    (void)flag;
    // A null picture selects the text for both targets; with a picture the text is not used.
    const bool withPicture = !picture.isNull();
    if (page) {
        page->addNewParagraph(pageSpaceBefore, kPageLeftMargin);
        if (withPicture) {
            page->addPicture(picture);
            page->checkPictureSizes();
        } else {
            page->addStyleRun(text, DefaultLangFont(), kPagePoints);
        }
    }
    if (!combined)
        return;
    combined->addNewParagraph(combinedSpaceBefore, 0);
    if (!withPicture) {
        combined->addStyleRun(text, DefaultLangFont(), kCombinedPoints);
        return;
    }
    const int rows = printableRows(*combined, picture);
    if (rows >= picture.height() || rows <= 0) {
        // A page without printable rows cannot take a part either: the picture stays whole.
        combined->addPicture(picture);
        return;
    }
    // The two parts meet at row rows without gap or overlap: 1000 rows with 864 printable become
    // 864 and 136.
    combined->addPicture(rowsOf(picture, 0, rows));
    combined->addNewParagraph(combinedSpaceBefore, 0);
    combined->addPicture(rowsOf(picture, rows, picture.height() - rows));
}

namespace {

void widen(chart::XYChart& chart, chart::Table& table, int tableRoom)
{
    // One pass adds 1 to a column at most once, so the cap ends the loop even if the table never
    // gets wide enough, for instance because it has no columns.
    for (int pass = 0; pass < kMostPasses && table.getWidth() + tableRoom < chart.getWidth(); ++pass) {
        for (int j = 1; j <= table.getColCount(); ++j) {
            table.layout(chart.defaultFont());
            chart::TextBox& style = table.getColStyle(j - 1);
            style.setWidth(table.getColWidth(j - 1) + 1);
            if (table.getWidth() >= chart.getWidth())
                break;
        }
    }
}

}  // namespace

void AdjustColumnWidths(chart::XYChart& chart, chart::Table& table) { widen(chart, table, 0); }

void AdjustColumnWidths1(chart::XYChart& chart, chart::Table& table)
{
    // The chart is laid out before its plot area's width is read as the room to leave.
    chart.layout();
    widen(chart, table, chart.getPlotArea().getWidth());
}

}  // namespace zentyr::qorvel
