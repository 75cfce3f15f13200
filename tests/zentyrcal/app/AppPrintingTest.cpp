// Printing the display information into a PDF through the scripted print dialog, read back
// with poppler's pdfinfo, pdfimages, pdftotext and pdftoppm; the page set-up and its printer
// values.
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/tools/InformationDoubles.h"
#include "zentyrcal/tools/ToolWindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// The logo is drawn at half its pixel size against the right edge: 300 x 100 becomes 150 x 50 at x
// = 576 - 150 = 426, and 301 x 99 is cut to 150 x 49. The chart starts at x = 300 and takes the
// remaining 276; its height follows as 276 x 100 / 200 = 138.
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
        {"chart keeps its proportions", 576, {300, 100}, QSize(200, 100), {426, 0, 150, 50}, QRectF(300, 80, 276, 138)},
        {"an empty chart is none", 576, {300, 100}, QSize(0, 0), {426, 0, 150, 50}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const app::PrintPlacement placement = app::printPlacement(row.pageWidth, {270, 544}, row.logo, row.chart);
        EXPECT_EQ(placement.window, QPoint(20, 50));
        EXPECT_EQ(placement.logo, row.logoAt);
        EXPECT_EQ(placement.chart, row.chartAt);
    }
    // Ties the table's logo width to the picture really used.
    EXPECT_EQ(app::logoPicture().width(), 300);
}

// The profile overview's part the print asks for.
class OverviewPage : public QWidget, public app::GamutChartPage {
public:
    QPixmap FilledGamut() const override
    {
        // A size other than the logo's 300 x 100, so that the two can be told apart in the PDF.
        QPixmap chart(200, 100);
        chart.fill(Qt::darkCyan);
        return chart;
    }
};

class AppPrintingTest : public AppFixture {
protected:
    // The application with information windows over display doubles, closing as the program's do.
    app::App& makeApp()
    {
        app::AppEnvironment env = environment();
        env.information = [this] { return informationServices(); };
        m_app = std::make_unique<app::App>(env);
        return *m_app;
    }
    // The services refer to the fixture, so the printing flag is read when a window asks for it,
    // not when the services are made.
    tools::InformationServices informationServices()
    {
        tools::InformationServices services = information.services();
        services.printing = [this] { return globals.gPrinting; };
        services.closed = [this](const QWidget& window) {
            // Only the registered window may empty the global. A window made for printing closes
            // through the same service and must not unregister the interactive one.
            if (globals.gInfo.data() == &window)
                globals.gInfo = nullptr;
        };
        return services;
    }
    // Runs a poppler program and gives its standard output. If the program is missing or takes
    // over ten seconds, the test is marked as failed but goes on, usually with an empty text.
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
        // -1 stands for output without a page count, so it cannot be taken for an empty document.
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    // The pixel sizes of the page's colour images ("300x100"), from pdfimages -list.
    static QStringList images(const QString& file)
    {
        QStringList sizes;
        for (const QString& line : pdfTool("pdfimages", {"-list", file}).split('\n', Qt::SkipEmptyParts)) {
            const QStringList columns = line.simplified().split(' ');
            // Columns 2 to 5 are type, width, height and colour. The heading has "type" in column
            // 2 and soft masks have "smask", so both drop out; a row "1 0 image 300 100 rgb" gives
            // "300x100".
            if (columns.size() > 5 && columns[2] == "image" && columns[5] == "rgb")
                sizes << columns[3] + "x" + columns[4];
        }
        return sizes;
    }
    // Looks through the windows that exist, hidden ones included, so a print window that was
    // merely hidden would be found as well.
    static bool anInformationWindowLeft()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<tools::Information*>(window))
                return true;
        return false;
    }
    QTemporaryDir folder;
    InformationWorld information;
    std::unique_ptr<app::App> m_app;
};

TEST_F(AppPrintingTest, OnePageWithTheLogoAndOnlyOnTheOverviewPageTheChart)
{
    information.displays.add("Studio");
    app::App& app = makeApp();
    const QString plain = folder.filePath("plain.pdf"), overview = folder.filePath("overview.pdf");
    // For the print dialog the typed text is the path of the PDF to write.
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

TEST_F(AppPrintingTest, ThePageCarriesTheCurrentDisplaysValuesInBlackOnWhite)
{
    GammaDouble display = information.displays.add("Studio");
    display->calibrated = 1;
    // Values whose printed form is recognisable: 151.26 appears rounded as 151.3, and the pair
    // 2.31 and 0.42 as "2.31 (0.42)".
    display->uncorrectedWhiteTrue = 151.26;
    display->uncalibratedGamma[0] = 2.31, display->uncalibratedGamma[1] = 0.42;
    app::App& app = makeApp();
    // An interactive window is open and registered during the print, so the checks at the end can
    // show that printing leaves it alone.
    QPointer<tools::Information> interactive = new tools::Information(informationServices());
    globals.gInfo = interactive;
    interactive->show();

    const QString file = folder.filePath("information.pdf");
    dialogs.enqueue(ui::ScriptedAnswer::press("Print").typing(file));
    app.PrintInformation();
    const QString text = pdfTool("pdftotext", {"-layout", file, "-"});
    for (const char* shown : {"Brightness (Candelas):", "White Point (CIE xy):", "Primaries (CIE xy):", "DeltaE (Lab):",
                              "Gamma:", "151.3", "2.31 (0.42)", "2.20 (0.00)", "Studio"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Help")) << "the print has no Help button";

    // The window's part of the page: white paper with dark text.
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "72", "-png", "-singlefile", file, folder.filePath("page")}), 0);
    const QImage page(folder.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    int dark = 0, white = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 320; ++x) {
            const QColor c = page.pixelColor(x, y);
            // Each comparison adds 0 or 1. Grey pixels at the edges of letters count as neither
            // dark nor white, so the limits below are loose.
            dark += c.red() < 80 && c.green() < 80 && c.blue() < 80;
            white += c == QColor(Qt::white);
        }
    EXPECT_GT(dark, 500) << "black text";
    // Of the 192000 pixels looked at, more than 172800 must be pure white.
    EXPECT_GT(white, 320 * 600 * 9 / 10) << "no dark background";

    EXPECT_EQ(globals.gInfo.data(), interactive.data()) << "the interactive window stays registered";
    EXPECT_TRUE(interactive->isVisible());
    // The black on white of the print must not carry over: the open window keeps its grey text and
    // dark background.
    EXPECT_EQ(interactive->StaticText3()->palette().color(QPalette::WindowText), QColor(0x9A9A9A));
    EXPECT_EQ(interactive->grab().toImage().pixelColor(interactive->width() - 3, 100), QColor(0x2F2F2F));
    interactive->close();
    EXPECT_FALSE(globals.gInfo) << "closing it empties the global";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(interactive);
}

TEST_F(AppPrintingTest, CancellingPrintsNothingAndLeavesNoWindow)
{
    information.displays.add("Studio");
    app::App& app = makeApp();
    // The path is given although the dialog is cancelled, so a print that went ahead anyway would
    // leave a file at a known place.
    dialogs.enqueue(ui::ScriptedAnswer::pressCancel().typing(folder.filePath("never.pdf")));
    app.PrintInformation();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("never.pdf")));
    EXPECT_FALSE(anInformationWindowLeft());
    EXPECT_FALSE(globals.gPrinting);
}

TEST_F(AppPrintingTest, PageSetUpGivesInchesAndIsAskedForOnlyOnce)
{
    app::App& app = makeApp();
    // The typed text is the paper size in points: 612 / 72 gives 8.5 inches and 792 / 72 gives 11.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing("612x792"));
    EXPECT_TRUE(app.DoPageSetup(true));
    EXPECT_EQ(app.fPrinterWidth, 612);
    EXPECT_EQ(app.fPrinterHeight, 792);
    EXPECT_DOUBLE_EQ(app.fPageWidthInches, 8.5);
    EXPECT_DOUBLE_EQ(app.fPageHeightInches, 11.0);
    EXPECT_EQ(app.fPrinterHorizontalDPI, 72);

    EXPECT_TRUE(app.DoPageSetup(false)) << "one in place: no dialog";
    // No second answer was queued, and the count of shown dialogs is still one.
    EXPECT_EQ(dialogs.shown().size(), 1u);

    dialogs.enqueue(ui::ScriptedAnswer::pressCancel());
    EXPECT_FALSE(app.DoPageSetup(true));
    // Cancelling clears the printer values but keeps the set-up, so the next call with false fills
    // them again from it without asking.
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
    // Even with false a set-up has to come from somewhere: with none in place and the dialog
    // cancelled, the call fails and stores nothing.
    EXPECT_FALSE(app.DoPageSetup(false));
    EXPECT_FALSE(app.fPrintSetup.has_value());
    EXPECT_EQ(app.fPrinterWidth, 0);
    // Set by hand because the cancelled call left 0 already, which would prove nothing about
    // ClearPrintParms.
    app.fPrinterWidth = 5;
    app.ClearPrintParms();
    EXPECT_EQ(app.fPrinterWidth, 0);
}

}  // namespace
