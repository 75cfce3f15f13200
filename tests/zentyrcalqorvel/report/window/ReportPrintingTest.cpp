// The printed report: the decoration of each page through a recording paint device and in a
// real PDF (read back with poppler's pdfinfo and pdftotext), and the page set-up, print dialog
// and rebuild of the Print command.
#include "tests/support/TempHome.h"
#include "tests/zentyrcalqorvel/report/window/ReportWindowFixture.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QTextItem>

namespace zentyr::qorvel::testing {
namespace {

// What was drawn: texts at their baselines with their pixel sizes, pictures, lines.
class RecordingEngine : public QPaintEngine {
public:
    struct Text {
        QPointF at;
        QString text;
        int pixelSize;
    };
    std::vector<Text> texts;
    std::vector<QRectF> pictures;
    std::vector<QLineF> lines;

    // All features are claimed, so QPainter passes primitives on as given instead of emulating
    // them. As updateState drops the state, a transform set on the painter would not show in the
    // recorded positions.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // Must return true, or the painter would not become active and nothing would be recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { pictures.push_back(r); }
    // Images and pixmaps share one list, so tests need not know which of the two the window draws.
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        pictures.push_back(r);
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // QFont reports -1 as pixel size for a font set in points, so the sizes expected below
        // hold only when the drawing code sets its fonts in pixels.
        texts.push_back({at, item.text(), item.font().pixelSize()});
    }
    void drawLines(const QLineF* l, int count) override { lines.insert(lines.end(), l, l + count); }
    // QPainter may pass integer lines through this overload; they are converted so that both kinds
    // are counted together.
    void drawLines(const QLine* l, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.push_back(QLineF(l[i]));
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(QSize size, int dpi) : m_size(size), m_dpi(dpi) {}
    // The engine belongs to the device, so its records can still be read once the painter is gone.
    // It is mutable because this const method has to hand out a pointer that can be written
    // through.
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    // Logical and physical resolution are the same number, and the pixel ratio is 1, so one unit
    // in the drawing is one recorded pixel.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
    int m_dpi;
};

// Returns the first match in drawing order, or null when no text starts that way. The pointer
// leads into the engine's own list and is valid only as long as that list is unchanged.
const RecordingEngine::Text* textStarting(const RecordingEngine& engine, const QString& start)
{
    for (const RecordingEngine::Text& text : engine.texts)
        if (text.text.startsWith(start))
            return &text;
    return nullptr;
}

// Expected positions in device pixels, written out rather than computed so that the rounding is
// tested too. At 300 dpi the margin is 10 * 300 / 72 = 41.67, cut to 41, and the size is 12 * 300
// / 72 = 50. The baseline is twice the cut margin, 82, and not 20 * 300 / 72 = 83.3.
struct ScaleRow {
    const char* name;
    int dpi;
    int margin, size, logoTop, baseline;
};
const ScaleRow kScales[] = {{"72 dpi", 72, 10, 12, 0, 20}, {"300 dpi", 300, 41, 50, 31, 82}};

TEST_F(ReportWindowTest, APrintedPageCarriesTheHeadingAndFooterAtThePrintersScale)
{
    wndReport& w = open();
    // The footer takes the name from globals at the time a page is drawn, which is why clearing it
    // further down changes the footer of the same window.
    globals.Displayname = QStringLiteral("Studio 1");
    for (const ScaleRow& row : kScales) {
        SCOPED_TRACE(row.name);
        const double s = row.dpi / 72.0;
        // 612 by 792 points is 8.5 by 11 inches, about 2550 by 3300 pixels at 300 dpi.
        RecordingDevice device(QSize(int(612 * s), int(792 * s)), row.dpi);
        {
            // The inner block ends the painter before the records are read and before the device
            // goes away.
            QPainter g(&device);
            // The page number counts from 0, so 2 is printed as "p. 3".
            w.ft_PostPageDraw(g, 2, true, s);
        }
        const RecordingEngine& drawn = device.engine;
        ASSERT_EQ(drawn.pictures.size(), 1u);
        const QRectF logo = drawn.pictures.front();
        EXPECT_EQ(logo.top(), row.logoTop);
        // The right edge is checked rather than the left one, so the test does not depend on how
        // wide the logo is drawn.
        EXPECT_EQ(logo.left() + logo.width(), device.width() - row.margin);
        const RecordingEngine::Text* title = textStarting(drawn, QStringLiteral("Zentyr Qorvelscope"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->at, QPointF(row.margin, row.baseline));
        EXPECT_EQ(title->pixelSize, row.size);
        const RecordingEngine::Text* number = textStarting(drawn, QStringLiteral("p. 3"));
        const RecordingEngine::Text* footer = textStarting(drawn, QStringLiteral("Display Name: Studio 1"));
        ASSERT_NE(number, nullptr);
        ASSERT_NE(footer, nullptr);
        // Twelve spaces part the name from the date, and the month and day have no leading zeros.
        EXPECT_EQ(footer->text, QStringLiteral("Display Name: Studio 1") + QString(12, ' ') + "Date: 2024-3-7");
        EXPECT_EQ(footer->at.y(), number->at.y());  // one baseline
        EXPECT_EQ(footer->at.x(), row.margin);
        EXPECT_EQ(drawn.lines.size(), 2u);  // the header and footer rules
    }
    // A page drawn for the screen carries nothing.
    RecordingDevice screen(QSize(612, 792), 72);
    {
        QPainter g(&screen);
        w.ft_PostPageDraw(g, 0, false, 1);
    }
    EXPECT_TRUE(screen.engine.texts.empty());
    EXPECT_TRUE(screen.engine.pictures.empty());

    globals.Displayname.clear();
    RecordingDevice unnamed(QSize(612, 792), 72);
    {
        QPainter g(&unnamed);
        w.ft_PostPageDraw(g, 0, true, 1);
    }
    const RecordingEngine::Text* footer = textStarting(unnamed.engine, QStringLiteral("Display Name:"));
    ASSERT_NE(footer, nullptr);
    // Without a name the label keeps its own trailing space, so thirteen spaces stand before the
    // date.
    EXPECT_EQ(footer->text, QStringLiteral("Display Name: ") + QString(12, ' ') + "Date: 2024-3-7");
}

QString run(const QString& program, const QStringList& arguments)
{
    // Fails the test when the program cannot start or takes over 30 seconds, but still returns
    // what was read, so the caller's checks go on. Error output is not included.
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Three printed pages: two page breaks in the combined document.
void threePages(report::ReportText& ft)
{
    // Whatever the window had put into the combined document is removed first, so the page count
    // depends on this loop alone.
    ft.setText(QString());
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            ft.setPageBreak();
        ft.addNewParagraph(0.2, 0);
        ft.addStyleRun(QStringLiteral("Section %1").arg(page), QStringLiteral("Arial"), 14);
    }
}

// Scripts the dialogs of the Print command. Answers are used in the order they were queued, so the
// page set-up has to be confirmed before the print dialog is answered, and both must be queued
// before Print_Action runs.
class PrintingTest : public ReportWindowTest {
protected:
    QString pdf() const { return home.path() + QStringLiteral("/report.pdf"); }
    void confirmPageSetup(const char* paper = "612x792")
    {
        // The typed text is the paper's width and height in points.
        dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("OK")).typing(QString::fromLatin1(paper)));
    }
    void printTo(const QString& path)
    {
        dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Print")).typing(path));
    }
    test::TempHome home;
};

TEST_F(PrintingTest, EveryPrintedPageOfTheReportIsDecorated)
{
    wndReport& w = open();
    globals.Displayname = QStringLiteral("Studio 1");
    threePages(*w.ft());
    confirmPageSetup();
    printTo(pdf());
    w.Print_Action();
    ASSERT_TRUE(QFile::exists(pdf()));
    EXPECT_TRUE(run("pdfinfo", {pdf()}).contains(QRegularExpression("Pages:\\s+3\\n")));
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // First and last page are the same number, so a heading or footer from another page cannot
        // satisfy these checks.
        const QString text =
            run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf(), "-"});
        EXPECT_TRUE(text.contains("Zentyr Qorvelscope")) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Section %1").arg(page)));
        EXPECT_TRUE(text.contains(QStringLiteral("p. %1").arg(page)));
        EXPECT_TRUE(text.contains(QRegularExpression("Display Name: Studio 1\\s+Date: 2024-3-7")))
            << text.toStdString();
    }
}

TEST_F(PrintingTest, CancelledPageSetupPrintsNothingButRebuildsTheReport)
{
    wndReport& w = open();
    ASSERT_TRUE(w.LoadFromXML(test::testDataPath(QStringLiteral("qorvel/v2-all-sections.xml"))));
    // Another tab is chosen first; otherwise the return to the first section at the end would not
    // be noticeable.
    w.tabs()->setTabValue(2);
    int recomposed = 0;
    // Connected after the report is loaded, so the compositions made by loading are not counted.
    QObject::connect(w.GammutText(), &report::ReportText::composed, &w, [&recomposed] { ++recomposed; });
    spy.calls.clear();
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Cancel")));
    w.Print_Action();
    EXPECT_EQ(dialogs.kinds(), QStringList{"page setup"});
    // Exactly one: the charts are filled once more although nothing was printed.
    EXPECT_EQ(spy.calls.count(QStringLiteral("FillMonitorRating")), 1);
    // The rebuild selects the first section, whose page is recomposed by the tab and once more.
    EXPECT_EQ(w.PagePanel1()->currentIndex(), 0);
    EXPECT_EQ(recomposed, 2);
}

TEST_F(PrintingTest, TheSecondPrintStartsFromTheFirstsPageSetup)
{
    wndReport& w = open();
    threePages(*w.ft());
    // An unusual paper size, so that finding it again in the second set-up cannot come from a
    // default.
    confirmPageSetup("500x700");
    printTo(pdf());
    w.Print_Action();
    confirmPageSetup();
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Cancel")));  // the print dialog
    w.Print_Action();
    ASSERT_EQ(dialogs.setups.size(), 2u);
    // setups[1] is compared with the size confirmed in the first round, not with the 612x792 typed
    // into the second dialog.
    EXPECT_EQ(dialogs.setups[1].pageSize().size(QPageSize::Point), QSizeF(500, 700));
    EXPECT_EQ(dialogs.kinds(), (QStringList{"page setup", "print", "page setup", "print"}));
}

TEST_F(PrintingTest, APrintThatCannotBeWrittenIsSaidAndTheReportIsRebuilt)
{
    wndReport& w = open();
    ASSERT_TRUE(w.LoadFromXML(test::testDataPath(QStringLiteral("qorvel/v2-all-sections.xml"))));
    // A path that runs through a regular file cannot be created under any account, so the failure
    // does not depend on permissions.
    QFile regular(home.path() + QStringLiteral("/plain"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    const QString impossible = regular.fileName() + QStringLiteral("/report.pdf");
    spy.calls.clear();
    confirmPageSetup();
    printTo(impossible);
    // The third answer closes the message about the failed print.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    w.Print_Action();
    ASSERT_EQ(dialogs.kinds(), (QStringList{"page setup", "print", "message"}));
    const QString message = dialogs.shown().back().message;
    EXPECT_TRUE(message.startsWith(QStringLiteral("The report could not be printed."))) << message.toStdString();
    EXPECT_TRUE(message.contains(impossible));
    EXPECT_EQ(spy.calls.count(QStringLiteral("FillMonitorRating")), 1);
}

}  // namespace
}  // namespace zentyr::qorvel::testing
