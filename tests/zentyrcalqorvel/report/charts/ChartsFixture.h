#pragma once
// The report window with the real section charts, and readers of what a section left: the
// texts of its table, the combined document's page breaks, the drawn items of its chart.
#include "tests/zentyrcalqorvel/report/window/ReportWindowFixture.h"
#include "zentyrcalqorvel/report/charts/ReportCharts.h"

#include <QTextBlock>
#include <QTextDocument>

namespace zentyr::qorvel::testing {

class ChartsTest : public ReportWindowTest {
protected:
    ChartsTest()
    {
        open();
        charts = std::make_unique<ReportCharts>(*window, globals, programFolder());
    }
    static QString programFolder() { return qEnvironmentVariable("ZENTYR_BIN_DIR") + QStringLiteral("/Support"); }

    chart::XYChart& lastChart() { return *charts->lastChart(); }
    // The table of a readings chart, or the label table of a bar chart.
    chart::Table& table()
    {
        chart::XYChart& c = lastChart();
        if (!c.tables().empty())
            return *c.tables().front();
        return *c.xAxis().labelTable();
    }
    QStringList row(int r)
    {
        QStringList texts;
        for (int c = 0; c < table().getColCount(); ++c)
            texts << table().text(c, r);
        return texts;
    }
    std::vector<chart::DrawnItem> drawn(const QString& kind)
    {
        std::vector<chart::DrawnItem> found;
        for (const chart::DrawnItem& item : lastChart().drawnItems()) {
            if (item.kind == kind)
                found.push_back(item);
        }
        return found;
    }
    static int pageBreaks(report::ReportText& text)
    {
        int breaks = 0;
        for (QTextBlock b = text.document()->begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                ++breaks;
        }
        return breaks;
    }

    std::unique_ptr<ReportCharts> charts;
};

}  // namespace zentyr::qorvel::testing
