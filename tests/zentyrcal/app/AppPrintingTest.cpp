// Printing the display information into a PDF through the scripted print dialog, read back
// with poppler's pdfinfo and pdfimages; the page set-up and its printer values.
#include "tests/zentyrcal/app/AppFixture.h"
#include "zentyrcal/tools/ToolWindows.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zentyr;
using namespace zentyr::test;

namespace {

TEST(PrintPlacement, WindowLogoAndChartByTable)
{
    const struct {
        const char* name;
        double pageWidth;
        QSize logo;
        std::optional<QSize> chart;
        QRect logoAt;
        std::optional<QRectF> chartAt;
    } rows[] = {
        {"logo 300 wide drawn 150 flush right", 576, {300, 100}, std::nullopt, {426, 0, 150, 50}, std::nullopt},
        {"odd sizes cut to whole numbers", 576.5, {301, 99}, std::nullopt, {426, 0, 150, 49}, std::nullopt},
        {"chart keeps its proportions", 576, {300, 100}, QSize(200, 100), {426, 0, 150, 50}, QRectF(450, 80, 126, 63)},
        {"an empty chart is none", 576, {300, 100}, QSize(0, 0), {426, 0, 150, 50}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const app::PrintPlacement placement = app::printPlacement(row.pageWidth, {420, 520}, row.logo, row.chart);
        EXPECT_EQ(placement.window, QPoint(20, 50));
        EXPECT_EQ(placement.logo, row.logoAt);
        EXPECT_EQ(placement.chart, row.chartAt);
    }
    EXPECT_EQ(app::logoPicture().width(), 300);
}

// The profile overview's part the print asks for.
class OverviewPage : public QWidget, public app::GamutChartPage {
public:
    QPixmap FilledGamut() const override
    {
        QPixmap chart(200, 100);
        chart.fill(Qt::darkCyan);
        return chart;
    }
};

class AppPrintingTest : public AppFixture {
protected:
    static QString pdfTool(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        process.start(tool, arguments);
        EXPECT_TRUE(process.waitForFinished(10000)) << tool.toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    static int pages(const QString& file)
    {
        const QString info = pdfTool("pdfinfo", {file});
        const QRegularExpressionMatch match = QRegularExpression("Pages:\\s+(\\d+)").match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    // The pixel sizes of the page's colour images ("300x100"), from pdfimages -list.
    static QStringList images(const QString& file)
    {
        QStringList sizes;
        for (const QString& line : pdfTool("pdfimages", {"-list", file}).split('\n', Qt::SkipEmptyParts)) {
            const QStringList columns = line.simplified().split(' ');
            if (columns.size() > 5 && columns[2] == "image" && columns[5] == "rgb")
                sizes << columns[3] + "x" + columns[4];
        }
        return sizes;
    }
    static bool anInformationWindowLeft()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<tools::Information*>(window))
                return true;
        return false;
    }
    QTemporaryDir folder;
};

TEST_F(AppPrintingTest, OnePageWithTheLogoAndOnlyOnTheOverviewPageTheChart)
{
    app::App& app = makeApp();
    const QString plain = folder.filePath("plain.pdf"), overview = folder.filePath("overview.pdf");
    dialogs.enqueue(ui::ScriptedAnswer::press("Print").typing(plain));
    app.PrintInformation();
    ASSERT_TRUE(QFileInfo::exists(plain));
    EXPECT_EQ(pages(plain), 1);
    EXPECT_TRUE(images(plain).contains("300x100")) << "the logo at its full resolution";
    EXPECT_FALSE(images(plain).contains("200x100")) << "no chart";

    OverviewPage page;
    mainWindow.instance();
    mainWindow.page = &page;
    dialogs.enqueue(ui::ScriptedAnswer::press("Print").typing(overview));
    app.PrintInformation();
    EXPECT_EQ(pages(overview), 1);
    EXPECT_TRUE(images(overview).contains("300x100"));
    EXPECT_TRUE(images(overview).contains("200x100")) << "the chart";
    EXPECT_FALSE(globals.gPrinting);
    EXPECT_FALSE(anInformationWindowLeft());
}

TEST_F(AppPrintingTest, CancellingPrintsNothingAndLeavesNoWindow)
{
    app::App& app = makeApp();
    dialogs.enqueue(ui::ScriptedAnswer::pressCancel().typing(folder.filePath("never.pdf")));
    app.PrintInformation();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("never.pdf")));
    EXPECT_FALSE(anInformationWindowLeft());
    EXPECT_FALSE(globals.gPrinting);
}

TEST_F(AppPrintingTest, PageSetUpGivesInchesAndIsAskedForOnlyOnce)
{
    app::App& app = makeApp();
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing("612x792"));
    EXPECT_TRUE(app.DoPageSetup(true));
    EXPECT_EQ(app.fPrinterWidth, 612);
    EXPECT_EQ(app.fPrinterHeight, 792);
    EXPECT_DOUBLE_EQ(app.fPageWidthInches, 8.5);
    EXPECT_DOUBLE_EQ(app.fPageHeightInches, 11.0);
    EXPECT_EQ(app.fPrinterHorizontalDPI, 72);

    EXPECT_TRUE(app.DoPageSetup(false)) << "one in place: no dialog";
    EXPECT_EQ(dialogs.shown().size(), 1u);

    dialogs.enqueue(ui::ScriptedAnswer::pressCancel());
    EXPECT_FALSE(app.DoPageSetup(true));
    EXPECT_EQ(app.fPrinterWidth, 0);
    EXPECT_DOUBLE_EQ(app.fPageHeightInches, 0);
    EXPECT_TRUE(app.fPrintSetup.has_value()) << "the page set-up stays";
    EXPECT_TRUE(app.DoPageSetup(false));
    EXPECT_EQ(app.fPrinterWidth, 612);
}

TEST_F(AppPrintingTest, AFirstPageSetUpCancelledWithoutTheDialogLeavesNone)
{
    app::App& app = makeApp();
    dialogs.enqueue(ui::ScriptedAnswer::pressCancel());
    EXPECT_FALSE(app.DoPageSetup(false));
    EXPECT_FALSE(app.fPrintSetup.has_value());
    EXPECT_EQ(app.fPrinterWidth, 0);
    app.fPrinterWidth = 5;
    app.ClearPrintParms();
    EXPECT_EQ(app.fPrinterWidth, 0);
}

}  // namespace
