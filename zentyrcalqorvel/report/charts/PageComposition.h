#pragma once
// How the section charts put their paragraphs into a section page and the combined document,
// and fit a chart's table to the chart's width.
#include "zentyrcalqorvel/report/chartkit/XYChart.h"

#include <QImage>
#include <QString>

namespace zentyr::qorvel {

namespace report {
class ReportText;
}

// One paragraph to the section page (space before, left margin 1.0; the picture inline, else the
// text in the report font at 16) and one to the combined document (its space before; the text at
// 14, or the picture whole when it fits the printable height, else its first rows and a second
// paragraph with the rest). A null page or document skips its half. flag is not read.
void AppendParagraph(report::ReportText* page, double pageSpaceBefore, report::ReportText* combined,
                     double combinedSpaceBefore, const QString& text, const QImage& picture, bool flag);

// The printable height of the combined document in the picture's rows.
int printableRows(report::ReportText& combined, const QImage& picture);

// Widens the table's columns a pixel at a time, left to right, until it is as wide as the chart;
// at most 65 passes.
void AdjustColumnWidths(chart::XYChart& chart, chart::Table& table);
// The same, leaving room for the plot area beside the table.
void AdjustColumnWidths1(chart::XYChart& chart, chart::Table& table);

}  // namespace zentyr::qorvel
