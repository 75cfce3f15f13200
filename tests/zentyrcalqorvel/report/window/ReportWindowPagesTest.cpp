// The report window at work: its backdrop by pixel probes, closing, the section tabs, the
// reference switches over the spy's charts and the zoom tools of the pages.
#include "tests/support/TempHome.h"
#include "tests/zentyrcalqorvel/report/window/ReportWindowFixture.h"

#include <QPainter>
#include <QTest>

namespace zentyr::qorvel::testing {
namespace {

// The name is relative to the qorvel folder of the test data and has to be Latin-1, because it is
// widened byte by byte.
QString fixture(const char* name) { return test::testDataPath(QStringLiteral("qorvel/") + QLatin1String(name)); }

TEST_F(ReportWindowTest, TheBackdropIsTheRoundedPanelWithItsShadowOnTheWindowColour)
{
    wndReport& w = open();
    // The size is set before drawing because the backdrop is measured against it: 999 - 20 = 979
    // wide, which leaves 10 pixels on either side once the panel is painted at x 10, and 700 - 65
    // = 635 high.
    w.resize(999, 700);
    const QImage backdrop = w.Draw_BackDrop();
    ASSERT_EQ(backdrop.size(), QSize(979, 635));
    // Half of this height is 13, the row where the probes below find the panel's top edge.
    EXPECT_EQ(w.tabs()->height(), 26);
    // Above the panel and outside its corners nothing is opaque.
    EXPECT_EQ(qAlpha(backdrop.pixel(400, 5)), 0);
    // Row 13 is the row of the top outline, yet its first pixel is still transparent because the
    // corner is rounded away there. The next probe takes the last pixel of the 979 by 635 image
    // for the same reason.
    EXPECT_EQ(qAlpha(backdrop.pixel(0, 13)), 0);
    EXPECT_EQ(qAlpha(backdrop.pixel(978, 634)), 0);
    // The outline at the panel's top edge, its inside, the shadow fading under the tabs.
    EXPECT_EQ(backdrop.pixel(400, 13), qRgb(0x20, 0x20, 0x20));
    EXPECT_EQ(backdrop.pixel(0, 300), qRgb(0x20, 0x20, 0x20));
    EXPECT_EQ(backdrop.pixel(400, 300), qRgb(0x29, 0x29, 0x29));
    // The panel's colours are greys, so the red channel is enough to compare brightness. The four
    // rows directly under the outline have to climb strictly from 0x20 or more up to the plain
    // panel's 0x29, which is reached at row 17.
    const int shadow[] = {qRed(backdrop.pixel(400, 14)), qRed(backdrop.pixel(400, 15)), qRed(backdrop.pixel(400, 16)),
                          qRed(backdrop.pixel(400, 17))};
    EXPECT_LT(shadow[0], shadow[1]);
    EXPECT_LT(shadow[1], shadow[2]);
    EXPECT_LT(shadow[2], shadow[3]);
    EXPECT_GE(shadow[0], 0x20);
    EXPECT_EQ(shadow[3], 0x29);

    // A paint of a small area still paints the whole window.
    QImage painted(999, 700, QImage::Format_RGB32);
    // Red occurs nowhere in the window's colours, so a pixel the paint missed would fail its
    // probe.
    painted.fill(Qt::red);
    {
        // The painter ends with this block, before the image's pixels are read.
        QPainter g(&painted);
        // The clip covers pixels 0 to 3 in both directions. All four points probed below lie
        // outside it, so Event_Paint has to paint beyond the clip it is handed.
        g.setClipRect(0, 0, 4, 4);
        w.Event_Paint(g);
    }
    EXPECT_EQ(painted.pixel(5, 5), qRgb(0x2F, 0x2F, 0x2F));           // the window colour
    EXPECT_EQ(painted.pixel(10 + 400, 300), qRgb(0x29, 0x29, 0x29));  // the panel at x 10
    EXPECT_EQ(painted.pixel(10 + 1, 13), qRgb(0x2F, 0x2F, 0x2F));     // outside the rounded corner
    EXPECT_EQ(painted.pixel(995, 690), qRgb(0x2F, 0x2F, 0x2F));
}

TEST_F(ReportWindowTest, ClosingAReopenedReportOnlyClearsTheMark)
{
    wndReport& w = open();
    w.show();
    // With openprev set, Close_Action resets the mark and does not ask for the starting page, so
    // the counter stays at 0.
    w.openprev = true;
    w.Close_Action();
    EXPECT_FALSE(w.openprev);
    EXPECT_EQ(startingPages, 0);

    // The mark is now clear, so the same call takes the ordinary way: the window hides and the
    // starting page is asked for once.
    w.show();
    w.Close_Action();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(startingPages, 1);

    // While the program is quitting the window still hides, but the starting page is not brought
    // back, so the counter stays at 1 from the step before.
    quitting = true;
    w.show();
    w.Close_Action();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(startingPages, 1);
}

// Which pages recomposed, by name.
QStringList* watchComposing(wndReport& w)
{
    // The list lives on the heap because the connections go on writing to it after this call
    // returns. The window's destroyed signal deletes it, so a caller may use it only as long as
    // the window exists.
    auto* composed = new QStringList;
    for (int section = 0; section < 7; ++section) {
        report::ReportText* page = w.sectionPage(section);
        // The window is the context object, so these connections end with it at the latest.
        QObject::connect(page, &report::ReportText::composed, &w,
                         [composed, page] { *composed << page->objectName(); });
    }
    QObject::connect(&w, &QObject::destroyed, [composed] { delete composed; });
    return composed;
}

TEST_F(ReportWindowTest, ATabShowsThePageOfItsCaptionAndRecomposesItAlone)
{
    wndReport& w = open();
    QStringList& composed = *watchComposing(w);
    // Setting the tab from code has the same effect as a user's choice: the stack turns to page 4,
    // and that page alone is recomposed.
    w.tabs()->setTabValue(4);
    EXPECT_EQ(w.PagePanel1()->currentIndex(), 4);
    EXPECT_EQ(composed, QStringList{"UniformityText"});
    w.tabs()->setTabValue(5);
    EXPECT_EQ(w.PagePanel1()->currentIndex(), 5);
    // The stack already shows page 5 and does not turn, but the page is composed again, so its
    // name stands in the list twice.
    w.tabs()->setTabValue(5);  // the same tab again, by code
    EXPECT_EQ(composed, (QStringList{"UniformityText", "CalibrationAccuracyText", "CalibrationAccuracyText"}));

    // The caption decides, not the place: other tabs, and one that is no section's.
    w.tabs()->RemoveAllTabs();
    // Screen Uniformity now has place 0 and still leads to page 4. Summary at place 1 matches no
    // section and falls back to page 0, whose object name is GammutText.
    w.tabs()->setTabNames(QStringLiteral("Screen Uniformity,Summary"));
    // The list is emptied after the tabs are exchanged, so nothing composed by the exchange itself
    // can be counted.
    composed.clear();
    w.tabs()->setTabValue(0);
    EXPECT_EQ(w.PagePanel1()->currentIndex(), 4);
    w.tabs()->setTabValue(1);
    EXPECT_EQ(w.PagePanel1()->currentIndex(), 0);
    EXPECT_EQ(composed, (QStringList{"UniformityText", "GammutText"}));
}

// The spy's gamut chart notes the four boxes it reads.
class SwitchReadingSpy : public ReportSpy {
public:
    // This has to be set before the first FillGamut call, which uses it without a check.
    wndReport* window = nullptr;
    // One entry per FillGamut call: the names of the ticked boxes joined by blanks, or an empty
    // string when none of the four is ticked.
    QStringList outlines;
    void FillGamut(const colour::XYZColor& black, const colour::XYZColor& red, const colour::XYZColor& green,
                   const colour::XYZColor& blue, const colour::XYZColor& white) override
    {
        QStringList drawn;
        // The order of this table is the order of the names in an entry, so sRGB and NTSC ticked
        // together give "sRGB NTSC".
        const std::pair<QCheckBox*, const char*> boxes[] = {{window->sRGBchkbx(), "sRGB"},
                                                            {window->AdobeRGBchkbx(), "AdobeRGB"},
                                                            {window->DCIP3chkbx(), "P3"},
                                                            {window->NTSCchkbx(), "NTSC"}};
        for (const auto& [box, name] : boxes)
            if (box->isChecked())
                drawn << QLatin1String(name);
        outlines << drawn.join(QLatin1Char(' '));
        // The base class still has to get the call, since the tests also look for FillGamut among
        // the calls it records.
        ReportSpy::FillGamut(black, red, green, blue, white);
    }
};

class ReportSwitchesTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        // The order matters: the window must exist before the spy can point to it, and the spy
        // must point to it before the load fills the charts. The records are cleared last, so a
        // test sees only the calls it causes itself.
        open();
        reading.window = window.get();
        window->setSections(&reading);
        ASSERT_TRUE(window->LoadFromXML(fixture("v2-all-sections.xml")));
        reading.calls.clear();
        reading.outlines.clear();
    }
    // FillMonitorRating is recorded once in each filling pass and without arguments, so counting
    // exact matches of its name counts the passes.
    int passes() const { return int(reading.calls.count(QStringLiteral("FillMonitorRating"))); }
    // The charts of the last passes, by name only.
    QStringList chartNames() const
    {
        // A recorded chart is its name followed by its arguments, separated by blanks; the text
        // before the first blank is the name.
        QStringList names;
        for (const QString& call : reading.charts())
            names << call.section(QLatin1Char(' '), 0, 0);
        return names;
    }
    SwitchReadingSpy reading;
};

TEST_F(ReportSwitchesTest, EachBoxRefillsItsPageWithItsFlagsThenRecomposesIt)
{
    wndReport& w = *window;
    QStringList& composed = *watchComposing(w);
    struct Row {
        QCheckBox* box;
        const char* chart;  // the section refilled beside colour accuracy and the rating
        const char* page;
    };
    const Row rows[] = {
        {w.sRGBchkbx(), "FillGamut", "GammutText"},    {w.AdobeRGBchkbx(), "FillGamut", "GammutText"},
        {w.DCIP3chkbx(), "FillGamut", "GammutText"},   {w.NTSCchkbx(), "FillGamut", "GammutText"},
        {w.Rec2020chkbx(), "FillGamut", "GammutText"}, {w.ACESAP1chkbx(), "FillGamut", "GammutText"},
        {w.ACESAP0chkbx(), "FillGamut", "GammutText"}, {w.Davincichkbx(), "FillGamut", "GammutText"},
        {w.gamma18chkbx(), "FillTone", "ToneText"},    {w.gamma22chkbx(), "FillTone", "ToneText"},
    };
    // No row's page is page 3 (gamut is page 0, tone page 1), so a switch that turned to the page
    // it refills would be noticed.
    w.tabs()->setTabValue(3);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.box->objectName().toStdString());
        reading.calls.clear();
        composed.clear();
        // This text is a marker on a page that no switch refills; a full reload of the report
        // would replace it.
        w.OSDText()->setText(QStringLiteral("kept"));
        // The state is inverted rather than set to true, because setChecked with the present state
        // emits no signal and the boxes do not all start alike.
        row.box->setChecked(!row.box->isChecked());
        QStringList charts = chartNames();
        // Only repeats are dropped and the first of each name keeps its place, so the comparison
        // still checks the order of the sections.
        charts.removeDuplicates();  // one call per tone set
        EXPECT_EQ(charts, (QStringList{row.chart, "FillColorAccuracy", "FillMonitorRating"}));
        EXPECT_EQ(w.PagePanel1()->currentIndex(), 3);  // the tab stays
        EXPECT_EQ(w.OSDText()->toPlainText(), QStringLiteral("kept"));
        // Colour accuracy is refilled too, yet the page of the switch is the only one composed.
        EXPECT_EQ(composed, QStringList{QString::fromLatin1(row.page)});
        EXPECT_EQ(passes(), 1);
    }
}

TEST_F(ReportSwitchesTest, ACaptionPressTogglesItsBoxAndFillsOnce)
{
    wndReport& w = *window;
    w.show();
    for (QLabel* caption : {w.NTSCText(), w.sRGBText(), w.gamma22text()}) {
        SCOPED_TRACE(caption->objectName().toStdString());
        reading.calls.clear();
        // A caption has to be on the page in view to be clicked: the gamma caption is on page 1,
        // the two gamut captions on page 0. The events are then processed so the page is laid out
        // before the click.
        w.tabs()->setTabValue(caption == w.gamma22text() ? 1 : 0);
        QCoreApplication::processEvents();
        QCheckBox* box = caption == w.NTSCText() ? w.NTSCchkbx()
            : caption == w.sRGBText()            ? w.sRGBchkbx()
                                                 : w.gamma22chkbx();
        const bool before = box->isChecked();
        QTest::mouseClick(caption, Qt::LeftButton);
        EXPECT_EQ(box->isChecked(), !before);
        // The press must lead to one filling pass, not one for the caption and another for the box
        // it toggles.
        EXPECT_EQ(passes(), 1);
    }
}

TEST_F(ReportSwitchesTest, TheChartReadsTheBoxesAndTheyOutliveAnotherReport)
{
    wndReport& w = *window;
    // The empty entry expected next also shows that NTSC, the fourth box the spy reads, starts
    // unticked.
    for (QCheckBox* box : {w.sRGBchkbx(), w.AdobeRGBchkbx(), w.DCIP3chkbx()})
        box->setChecked(false);
    EXPECT_EQ(reading.outlines.last(), QString());  // no reference outline at all
    w.NTSCchkbx()->setChecked(true);
    EXPECT_EQ(reading.outlines.last(), QStringLiteral("NTSC"));
    // Loading a second report fills the charts again but leaves the switches alone, so its gamut
    // is drawn with NTSC as the sole outline.
    ASSERT_TRUE(w.LoadFromXML(fixture("v2-written-all-sections.xml")));
    EXPECT_TRUE(w.NTSCchkbx()->isChecked());
    EXPECT_FALSE(w.sRGBchkbx()->isChecked());
    EXPECT_EQ(reading.outlines.last(), QStringLiteral("NTSC"));
}

class ReportZoomTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        // The window is shown and its events processed first, so the pages have their real size
        // when the clicks arrive.
        open().show();
        QCoreApplication::processEvents();
    }
    // The click goes to the viewport, because a scrolling widget gets its mouse events there and
    // not on its own frame.
    void click(report::ReportText* page) { QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, QPoint(40, 40)); }
};

TEST_F(ReportZoomTest, ClicksStepTheFactorByAQuarterAndZoomingOutStopsAtThreeQuarters)
{
    wndReport& w = *window;
    report::ReportText* page = w.GammutText();
    w.zpGammut()->btnZoomIn()->click();
    EXPECT_EQ(page->drawingScale(), 1.0);  // choosing the tool zooms nothing
    // Quarter steps are exact in binary, so the factors can be compared for equality.
    for (double expected : {1.25, 1.5, 1.75, 2.0}) {
        click(page);
        EXPECT_EQ(page->drawingScale(), expected);
    }
    w.zpGammut()->btnZoomOut()->click();
    EXPECT_EQ(page->drawingScale(), 2.0);
    // Six clicks for five steps: the last one finds the factor at 0.75 and leaves it there.
    for (double expected : {1.75, 1.5, 1.25, 1.0, 0.75, 0.75}) {
        click(page);
        EXPECT_EQ(page->drawingScale(), expected);
        // The two factors part below 1.0: the drawing shrinks to 0.75 while the display factor
        // stays at 1.0 or more.
        EXPECT_GE(page->getDisplayScale(), 1.0);
    }
    // Zooming in starts from the display factor, so the click gives 1.0 + 0.25 = 1.25 and not 0.75
    // + 0.25 = 1.0.
    w.zpGammut()->btnZoomIn()->click();
    click(page);
    EXPECT_EQ(page->drawingScale(), 1.25);         // from the display factor 1.0 again
    EXPECT_EQ(w.ToneText()->drawingScale(), 1.0);  // the other pages keep theirs

    w.zpGammut()->btnZoomNone()->click();
    EXPECT_EQ(page->drawingScale(), 1.0);
    // A factor other than 1.0 is set by code, so that a click that wrongly reset or stepped it
    // would show.
    page->setScale(1.5, true);
    click(page);  // no tool: nothing
    EXPECT_EQ(page->drawingScale(), 1.5);
    // The button is already down and its state does not change, so the reset has to hang on the
    // click and not on a toggle.
    w.zpGammut()->btnZoomNone()->click();  // pressed again while already down
    EXPECT_EQ(page->drawingScale(), 1.0);
}

TEST_F(ReportZoomTest, ThePointerFollowsTheToolAtTheNextMove)
{
    wndReport& w = *window;
    w.tabs()->setTabValue(1);
    QCoreApplication::processEvents();
    report::ReportText* page = w.ToneText();
    // Text and a picture give the page three kinds of ground to move over, and the tool's pointer
    // has to appear on each of them.
    page->setText(QStringLiteral("Tone"));
    page->addPicture(QImage(60, 40, QImage::Format_RGB32));
    // Every call in this test names a point different from the one before, so the pointer really
    // moves each time.
    const auto pointerAt = [page](QPoint at) {
        QTest::mouseMove(page->viewport(), at);
        QCoreApplication::processEvents();
        return page->MouseCursor();
    };
    EXPECT_EQ(pointerAt({4, 4}).shape(), Qt::ArrowCursor);
    w.zpTone()->btnZoomIn()->click();
    EXPECT_EQ(page->MouseCursor().shape(), Qt::ArrowCursor);              // not before the mouse moves
    for (QPoint at : {QPoint(5, 5), QPoint(40, 20), QPoint(300, 200)}) {  // text, picture, empty page
        const QCursor in = pointerAt(at);
        EXPECT_EQ(in.shape(), Qt::BitmapCursor);
        // Cursors are compared by their images, since the shape alone says BitmapCursor for both
        // zoom tools.
        EXPECT_EQ(in.pixmap().toImage(), wndReport::zoomInCursor().pixmap().toImage());
    }
    w.zpTone()->btnZoomOut()->click();
    EXPECT_EQ(pointerAt({6, 6}).pixmap().toImage(), wndReport::zoomOutCursor().pixmap().toImage());
    w.zpTone()->btnZoomNone()->click();
    EXPECT_EQ(pointerAt({7, 7}).shape(), Qt::ArrowCursor);
    // The tools were chosen on the tone page's panel, so the gamut page keeps its arrow.
    EXPECT_EQ(w.GammutText()->MouseCursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace zentyr::qorvel::testing
