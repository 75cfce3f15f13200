// The report window as built and opened: its controls by name, class and place, the opening
// steps, the picture it writes, its behaviour at the minimum size, resizing and keys.
#include "common/ui/builder/ScrolledOnSmallScreens.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/zentyrcalqorvel/report/window/ReportWindowFixture.h"
#include "zentyrcalqorvel/report/controls/ReportControlKinds.h"
#include "zentyrcalqorvel/report/text/ReportTextKinds.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace zentyr::qorvel::testing {
namespace {

// Checks the report window by building it through the fixture's open() and comparing its controls
// with fixed tables and with numbers derived from its width. Tests that measure inside pages
// follow one order: open, show, set the size, run visitPages, then read places, because a page in
// the stacked panel takes its geometry when it becomes current. The place tables hold for the
// layout size of 1230 x 677; the tests at smaller sizes express the same distances relative to the
// current width and height. Opening effects, the picture on disk, re-layout signals and keys are
// checked apart from the tables.
struct PlaceRow {
    const char* name;
    const char* className;
    QRect place;  // in the window at its layout size 1230 x 677
};

// Every control whose place no opening step changes (the scroll bars go to their pages).
const PlaceRow kPlaces[] = {
    {"tabs", "zentyr::qorvel::report::VuzedodeAquaTabPanelDeux", {0, 0, 1230, 26}},
    {"lblShowDisplayName", "QLabel", {-10, 629, 147, 29}},
    {"lblDisplayName", "QLabel", {146, 629, 403, 29}},
    {"ft", "zentyr::qorvel::report::ReportText", {650, 621, 58, 48}},
    {"Save", "QPushButton", {989, 634, 100, 22}},
    {"PagePanel1", "QStackedWidget", {1, 28, 1230, 580}},
    {"sRGBText", "QLabel", {108, 37, 34, 20}},
    {"sRGBchkbx", "QCheckBox", {88, 37, 21, 17}},
    {"StaticText1", "QLabel", {4, 37, 76, 20}},
    {"UniformityText", "zentyr::qorvel::report::ReportText", {22, 63, 1188, 531}},
    {"gamma22text", "QLabel", {303, 37, 37, 20}},
    {"gamma22chkbx", "QCheckBox", {280, 37, 21, 17}},
    {"gamma18text", "QLabel", {243, 37, 25, 20}},
    {"gamma18chkbx", "QCheckBox", {219, 37, 21, 17}},
    {"StaticText2", "QLabel", {22, 37, 191, 20}},
    {"ContrastText", "zentyr::qorvel::report::ReportText", {22, 63, 1188, 531}},
    {"OSDText", "zentyr::qorvel::report::ReportText", {22, 63, 1188, 531}},
    {"GammutText", "zentyr::qorvel::report::ReportText", {22, 63, 1188, 531}},
    {"ToneText", "zentyr::qorvel::report::ReportText", {22, 63, 1188, 531}},
    {"zpUniformity", "zentyr::qorvel::report::ZoomPanel", {1138, 37, 72, 24}},
    {"zpTone", "zentyr::qorvel::report::ZoomPanel", {1138, 37, 72, 24}},
    {"zpContrast", "zentyr::qorvel::report::ZoomPanel", {1138, 37, 72, 24}},
    {"zpOSD", "zentyr::qorvel::report::ZoomPanel", {1138, 37, 72, 24}},
    {"zpCalibrationAccuracy", "zentyr::qorvel::report::ZoomPanel", {1138, 37, 72, 24}},
    {"CalibrationAccuracyText", "zentyr::qorvel::report::ReportText", {22, 63, 1188, 531}},
    {"MonitorRatingText", "zentyr::qorvel::report::ReportText", {22, 63, 1188, 531}},
    {"zpMonitorRating", "zentyr::qorvel::report::ZoomPanel", {1138, 37, 72, 24}},
    {"zpGammut", "zentyr::qorvel::report::ZoomPanel", {1151, 37, 72, 24}},
    {"Rec2020Text", "QLabel", {371, 37, 58, 20}},
    {"Rec2020chkbx", "QCheckBox", {350, 37, 21, 17}},
    {"ACESAP1Text", "QLabel", {453, 37, 70, 20}},
    {"ACESAP1chkbx", "QCheckBox", {433, 37, 21, 17}},
    {"ACESAP0Text", "QLabel", {539, 37, 70, 20}},
    {"ACESAP0chkbx", "QCheckBox", {519, 37, 21, 17}},
    {"DavinciText", "QLabel", {629, 37, 78, 20}},
    {"Davincichkbx", "QCheckBox", {608, 37, 21, 17}},
    {"Close", "QPushButton", {1109, 634, 100, 22}},
    {"Print", "QPushButton", {999, 634, 100, 22}},
    {"PercentRec2020Text", "QLabel", {822, -130, 108, 20}},
    {"PercentACESAP1Text", "QLabel", {962, -130, 127, 20}},
    {"PercentACESAP0Text", "QLabel", {962, -105, 127, 20}},
    {"PercentDavinciText", "QLabel", {962, -82, 127, 20}},
};

// The switches and percentages the opening moves, at their places afterwards.
const PlaceRow kMoved[] = {
    {"NTSCText", "QLabel", {320, 37, 35, 20}},         {"NTSCchkbx", "QCheckBox", {300, 37, 21, 17}},
    {"AdobeRGBText", "QLabel", {175, 37, 69, 20}},     {"AdobeRGBchkbx", "QCheckBox", {155, 37, 21, 17}},
    {"DCIP3Text", "QLabel", {273, 37, 19, 20}},        {"DCIP3chkbx", "QCheckBox", {253, 37, 21, 17}},
    {"PercentSRGBText", "QLabel", {395, 37, 90, 20}},  {"PercentAdobeRGBText", "QLabel", {507, 37, 124, 20}},
    {"PercentDCIP3Text", "QLabel", {648, 37, 70, 20}}, {"PercentNTSCText", "QLabel", {741, 37, 91, 20}},
};

// Two bars for each of the seven pages. They have no row in the place tables; the first test
// checks that they exist and aren't hidden, then which text owns them.
const char* const kScrollbars[] = {"FTScrollbar1",  "FTScrollbar2",  "FTScrollbar3",  "FTScrollbar4", "FTScrollbar5",
                                   "FTScrollbar6",  "FTScrollbar7",  "FTScrollbar8",  "FTScrollbar9", "FTScrollbar10",
                                   "FTScrollbar11", "FTScrollbar12", "FTScrollbar13", "FTScrollbar14"};

// Shows each page once, so that every page has taken its place in the page panel.
void visitPages(wndReport& window)
{
    // Counts down so that the window ends on page 0. The events are processed inside the loop, so
    // that the current page is laid out before the next one replaces it.
    for (int page = 6; page >= 0; --page) {
        window.PagePanel1()->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
}

TEST_F(ReportWindowTest, ControlsStandByNameClassAndPlace)
{
    wndReport& w = open();
    w.show();
    // Opening leaves the window 999 wide, while the tables are written for 1230, so the size has
    // to be set before any place is compared.
    w.resize(1230, 677);
    visitPages(w);
    // The three tables together name all the entries: 42 in kPlaces, 10 in kMoved and 14 scroll
    // bars make 66. A control added to the window fails here until the count, and a table row, are
    // added.
    EXPECT_EQ(w.controls().entries().size(), 66u);
    for (const PlaceRow& row : kPlaces) {
        SCOPED_TRACE(row.name);
        auto* control = w.controls().widget(QString::fromLatin1(row.name));
        // A missing name ends the test here, before the pointer is used below.
        ASSERT_NE(control, nullptr);
        // inherits() also accepts a subclass, and it compares full names, so the tables spell out
        // the namespace for the report's own classes.
        EXPECT_TRUE(control->inherits(row.className)) << control->metaObject()->className();
        // Hidden controls are measured too, since a widget keeps its geometry while hidden. Places
        // outside the window are legitimate: PercentRec2020Text is expected at y -130, above the
        // top edge.
        EXPECT_EQ(windowPlace(*control), row.place);
    }
    for (const PlaceRow& row : kMoved) {
        SCOPED_TRACE(row.name);
        auto* control = w.controls().widget(QString::fromLatin1(row.name));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->inherits(row.className));
        EXPECT_EQ(windowPlace(*control), row.place);
    }
    // Each page's two bars are its own, shown, the gamut page's too.
    for (const char* name : kScrollbars) {
        SCOPED_TRACE(name);
        auto* bar = w.controls().get<report::FTScrollbar>(QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr);
        // isHidden() asks whether the bar itself was hidden. isVisible() would be false for the
        // bars of the six pages that aren't current, so it can't be used here.
        EXPECT_FALSE(bar->isHidden());
    }
    // In each pair the vertical bar comes first. The numbers in the names don't tell the
    // direction: bar 3 is vertical and 4 horizontal for the gamut, but 8 is vertical and 7
    // horizontal for the contrast.
    const std::pair<report::ReportText*, std::pair<QScrollBar*, QScrollBar*>> owners[] = {
        {w.GammutText(), {w.FTScrollbar3(), w.FTScrollbar4()}},
        {w.ToneText(), {w.FTScrollbar1(), w.FTScrollbar2()}},
        {w.ContrastText(), {w.FTScrollbar8(), w.FTScrollbar7()}},
        {w.OSDText(), {w.FTScrollbar10(), w.FTScrollbar9()}},
        {w.UniformityText(), {w.FTScrollbar6(), w.FTScrollbar5()}},
        {w.CalibrationAccuracyText(), {w.FTScrollbar12(), w.FTScrollbar11()}},
        {w.MonitorRatingText(), {w.FTScrollbar13(), w.FTScrollbar14()}},
    };
    for (const auto& [text, bars] : owners) {
        SCOPED_TRACE(text->objectName().toStdString());
        EXPECT_EQ(text->verticalScrollBar(), bars.first);
        EXPECT_EQ(text->horizontalScrollBar(), bars.second);
        EXPECT_EQ(bars.first->orientation(), Qt::Vertical);
        EXPECT_EQ(bars.second->orientation(), Qt::Horizontal);
    }
}

TEST_F(ReportWindowTest, TheAccessorMakesOneWindowAtItsFirstUse)
{
    // Counts the calls of the wiring function, which shows when and how often the accessor builds
    // a window.
    int made = 0;
    ReportWindowAccess access(context, [this, &made] {
        ++made;
        return wiring();
    });
    // The charts are handed over before there is a window, and doing so must not create one. That
    // they still reach the window made later is shown by the spy's record at the end.
    access.setSections(&spy);
    EXPECT_FALSE(access.exists());
    wndReport& first = access();
    EXPECT_EQ(&access(), &first);
    EXPECT_EQ(made, 1);
    // With only a version in the report, a fill with all flags set still succeeds, and the monitor
    // rating is the single chart the spy records.
    first.mReportXML().setContent(QByteArrayLiteral("<Qorvel><Version>2</Version></Qorvel>"));
    ASSERT_TRUE(first.FillAll(ReportFlags::all()).ok());
    EXPECT_EQ(spy.charts(), QStringList{"FillMonitorRating"});
}

TEST_F(ReportWindowTest, TheTablesCheckFindsNoFault)
{
    // The declared tables use the report's own control and text kinds as well as the plain ones,
    // so both sets are registered before the check runs.
    ui::builder::KindRegistry all = ui::builder::KindRegistry::withPlainKinds();
    report::registerReportControlKinds(all);
    report::registerReportTextKinds(all);
    const QStringList faults = ui::builder::checkDeclaredWindows(all, context.texts);
    // The check covers the declared windows in general; only faults whose text contains wndReport
    // count here, so another window's fault doesn't fail this test.
    EXPECT_EQ(faults.filter(QStringLiteral("wndReport")), QStringList());
}

TEST_F(ReportWindowTest, OpeningSetsTabsTitleWidthPlaceAndTheReferenceRow)
{
    // The window isn't shown in this test: what follows is the state that opening alone leaves
    // behind.
    wndReport& w = open();
    QStringList captions;
    for (int i = 0; i < int(w.tabs()->tabs().size()); ++i)
        captions << w.tabs()->TabName(i);
    EXPECT_EQ(captions,
              (QStringList{"Gamut", "Tone Response", "Brightness and Contrast", "OSD settings", "Screen Uniformity",
                           "Color Accuracy", "Monitor Rating"}));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("ZentyrCal "))) << w.windowTitle().toStdString();
    EXPECT_EQ(w.width(), 999);
    // Centred on the second display, the one under analysis.
    const QRect second(1920, 0, 2560, 1440);
    // With a width of 999 this gives 1920 + (2560 - 999) / 2 = 1920 + 780 = 2700, the odd pixel
    // being dropped by the integer division.
    EXPECT_EQ(w.geometry().left(), second.left() + (second.width() - w.width()) / 2);
    EXPECT_EQ(w.geometry().top(), second.top() + (second.height() - w.height()) / 2);
    // The casts give the braced list a single element type; check boxes and labels mixed would
    // leave it without one. isHidden() is the right question for a window not yet shown, where
    // isVisible() would be false for everything.
    for (QWidget* hidden :
         {static_cast<QWidget*>(w.Rec2020chkbx()), static_cast<QWidget*>(w.Rec2020Text()),
          static_cast<QWidget*>(w.PercentRec2020Text()), static_cast<QWidget*>(w.ACESAP0chkbx()),
          static_cast<QWidget*>(w.ACESAP0Text()), static_cast<QWidget*>(w.ACESAP1chkbx()),
          static_cast<QWidget*>(w.ACESAP1Text()), static_cast<QWidget*>(w.Davincichkbx()),
          static_cast<QWidget*>(w.DavinciText()), static_cast<QWidget*>(w.PercentACESAP1Text()),
          static_cast<QWidget*>(w.PercentACESAP0Text()), static_cast<QWidget*>(w.PercentDavinciText())})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_EQ(w.PercentSRGBText()->text(), QString());
    EXPECT_EQ(w.PercentAdobeRGBText()->text(), QString());
    EXPECT_EQ(w.PercentDCIP3Text()->text(), QStringLiteral("NN% of P3"));
    // Holds for as long as no report has been filled in.
    for (double rating : w.mMonitorRating)
        EXPECT_EQ(rating, -1);
    EXPECT_FALSE(w.backgroundOn());
    // The switches' states as the layout makes them.
    EXPECT_TRUE(w.sRGBchkbx()->isChecked());
    EXPECT_TRUE(w.AdobeRGBchkbx()->isChecked());
    EXPECT_TRUE(w.DCIP3chkbx()->isChecked());
    EXPECT_FALSE(w.NTSCchkbx()->isChecked());
    EXPECT_TRUE(w.gamma18chkbx()->isChecked());
    EXPECT_TRUE(w.gamma22chkbx()->isChecked());
    // The text ft differs from the gamut page's text in three ways: page view instead of normal
    // view, editable instead of read-only, and its own margins.
    EXPECT_EQ(w.ft()->Mode(), report::ReportText::kPageView);
    EXPECT_EQ(w.GammutText()->Mode(), report::ReportText::kNormalView);
    EXPECT_TRUE(w.GammutText()->isReadOnly());
    EXPECT_FALSE(w.ft()->isReadOnly());
    EXPECT_EQ(w.GammutText()->getDoc().bottomMargin(), 1.0);
    EXPECT_EQ(w.ft()->getDoc().topMargin(), 0.8);
}

TEST_F(ReportWindowTest, TheChartPictureIsWrittenOnceAndReplacedWhenOfAnotherLength)
{
    const QString path = preferencesFolder() + QStringLiteral("/cie_vect.png");
    // The folder must not exist beforehand, otherwise the test couldn't show that opening the
    // window creates it along with the picture.
    ASSERT_FALSE(QFileInfo::exists(preferencesFolder()));
    open();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), wndReport::cieChartPng());
    written.close();
    EXPECT_FALSE(QImage(path).hasAlphaChannel());

    // Of our writer's length: left alone.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        // ReadWrite keeps the content, so only the time changes. Three days back makes any rewrite
        // show up as a newer time, and the enclosing block closes the file before the next window
        // is opened.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // The fixture holds one window: the new one is constructed first and the previous one
    // destroyed on assignment, so a reference from an earlier open() is dead after this call.
    open();
    EXPECT_EQ(QFileInfo(path).lastModified(), old);

    // The stale files are 0 and 13 bytes long, both shorter than the picture. The length is also
    // what the trace prints.
    for (const QByteArray& stale : {QByteArray(), QByteArray("not a picture")}) {
        SCOPED_TRACE(stale.size());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(stale);
        // Closing flushes the stale bytes, so that the window being opened finds a file of that
        // length on disk.
        file.close();
        open();
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), wndReport::cieChartPng());
    }
}

// The gamut page's figures, each left of its zoom panel (held to the right edge), and the panel
// within the page, as placed in `within` (the window, or its page once that scrolls).
void expectFiguresClearOfTheZoom(wndReport& w, const QWidget& within)
{
    // Maps into `within`, which must be an ancestor of the control. For a scrolling page this
    // gives the place on the page itself, whatever part of it is in view.
    const auto place = [&within](const QWidget& control) {
        return QRect(control.mapTo(&within, QPoint()), control.size());
    };
    const QRect zoom = place(*w.zpGammut());
    // QRect::right() is the last pixel inside, left + width - 1, so strictly less than the width
    // means the panel lies wholly within.
    EXPECT_LT(zoom.right(), within.width());
    for (const QLabel* figure :
         {w.PercentSRGBText(), w.PercentAdobeRGBText(), w.PercentDCIP3Text(), w.PercentNTSCText()})
        EXPECT_LT(place(*figure).right(), zoom.left()) << figure->objectName().toStdString();
}

// The least width is where the gamut figures end clear of the zoom panel, as at the full width
// (12 px between): at the layout's own least, 650, "NN% of AdobeRGB" stood under it and the P3
// and NTSC figures past the window's edge.
TEST_F(ReportWindowTest, AtTheMinimumSizeThePagesAndButtonsFollowTheirEdges)
{
    wndReport& w = open();
    w.show();
    w.resize(100, 100);  // held at the minimum
    visitPages(w);
    // The least width is read from the window instead of being written down; the expectations
    // below are offsets from it, so only the 12 px gap ties it to the figures.
    const int width = w.width();
    EXPECT_EQ(w.size(), QSize(width, 500));
    // right() is the last pixel of the figure, so + 1 is the first free column and + 12 the gap.
    EXPECT_EQ(windowPlace(*w.zpGammut()).left(), windowPlace(*w.PercentNTSCText()).right() + 1 + 12);
    expectFiguresClearOfTheZoom(w, w);
    EXPECT_EQ(w.tabs()->width(), width);
    ASSERT_EQ(w.tabs()->rows().size(), 1u);
    EXPECT_EQ(w.tabs()->height(), 26);
    // The height follows from the layout's: 500 is 177 less than 677, so the panel shrinks from
    // 580 to 403 and the pages from 531 to 354, while the buttons rise from y 634 to 457.
    EXPECT_EQ(w.PagePanel1()->geometry(), QRect(1, 28, width, 403));
    // The sideways offsets also come from the layout width: 1230 - 1188 = 42 for the pages, 1230 -
    // 1138 = 92 for the zoom panels, 1230 - 999 = 231 for Print and 1230 - 1109 = 121 for Close.
    for (int section = 0; section < 7; ++section)
        EXPECT_EQ(w.sectionPage(section)->size(), QSize(width - 42, 354)) << section;
    for (report::ZoomPanel* zoom :
         {w.zpTone(), w.zpContrast(), w.zpOSD(), w.zpUniformity(), w.zpCalibrationAccuracy(), w.zpMonitorRating()})
        EXPECT_EQ(windowPlace(*zoom).left(), width - 92) << zoom->objectName().toStdString();
    EXPECT_EQ(windowPlace(*w.Print()).topLeft(), QPoint(width - 231, 457));
    EXPECT_EQ(windowPlace(*w.Close()).topLeft(), QPoint(width - 121, 457));

    // Tabs too long for one row (a translation's): the strips of the rows after the first are
    // added to the tabs' and taken from the pages, which start below them, so that no tab stands
    // hidden under them.
    QStringList names;
    for (int section = 0; section < 7; ++section)
        names << QStringLiteral("Abschnitt mit langem Namen %1").arg(section + 1);
    w.tabs()->setTabNames(names.join(QLatin1Char(',')));
    visitPages(w);
    const auto& rows = w.tabs()->rows();
    // With a single row the extra height would be 0 and the checks below would merely repeat those
    // above.
    ASSERT_GE(rows.size(), 2u);
    int extra = 0;  // each row overlaps the one above by a pixel
    // Starts at the second row, as the first is already in the 26. If one further row were 26
    // high, extra would be 25: tabs 51 high, the panel at y 53 and 378 high, the pages 329 high.
    for (size_t row = 1; row < rows.size(); ++row)
        extra += int(rows[row]->Height()) - 1;
    EXPECT_EQ(w.tabs()->height(), 26 + extra);
    EXPECT_EQ(w.PagePanel1()->geometry(), QRect(1, 28 + extra, width, 403 - extra));
    for (int section = 0; section < 7; ++section)
        EXPECT_EQ(w.sectionPage(section)->size(), QSize(width - 42, 354 - extra)) << section;
}

// A screen narrower than that (800 px): the window takes the screen's width and its page scrolls
// across, the figures still clear of the zoom panel.
TEST_F(ReportWindowTest, OnAScreenNarrowerThanItsLeastWidthThePageScrollsWithTheFiguresClear)
{
    wndReport& w = open();
    QScreen* narrow = nullptr;
    // Depends on the platform the tests run on offering a screen of this name; without it the
    // assertion below stops the test.
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String("Narrow"))
            narrow = screen;
    ASSERT_NE(narrow, nullptr);
    // Taken before the window is shown, because it ends up narrower than this on the small screen;
    // the scrolled page is what keeps the width.
    const int least = w.minimumWidth();
    ASSERT_GT(least, narrow->geometry().width());
    // Screen and position are set before show(), so that the window is already on the narrow
    // screen when it first appears.
    w.setScreen(narrow);
    w.move(narrow->geometry().topLeft());
    w.show();
    visitPages(w);
    EXPECT_TRUE(narrow->geometry().contains(w.geometry()))
        << w.x() << "," << w.y() << " " << w.width() << "x" << w.height();
    const QWidget* page = ui::builder::scrolledPage(w);
    ASSERT_NE(page, nullptr) << "no scrolling page";
    EXPECT_EQ(page->width(), least);
    // Measured on the page, not the window: the page is wider than the window, so the zoom panel
    // may lie beyond the visible part.
    expectFiguresClearOfTheZoom(w, *page);
}

TEST_F(ReportWindowTest, AResizeReLaysEachPageOnceInOrder)
{
    wndReport& w = open();
    w.show();
    // Lets the layout work caused by showing finish before the signals are connected, so that it
    // isn't counted.
    QCoreApplication::processEvents();
    QStringList relaid;
    for (int section = 0; section < 7; ++section) {
        report::ReportText* page = w.sectionPage(section);
        QObject::connect(page, &report::ReportText::relaidOut, &w, [&relaid, page] { relaid << page->objectName(); });
    }
    // Connected although it isn't in the expected list: were ft laid out again by the resize, its
    // name would appear there and fail the comparison.
    QObject::connect(w.ft(), &report::ReportText::relaidOut, &w, [&relaid] { relaid << "ft"; });
    // Called directly, without a change of size, neither handler may lay out a page again.
    w.Event_Resizing();
    w.Event_Maximize();
    EXPECT_EQ(relaid, QStringList());
    w.resize(800, 600);
    // Comparing the whole list checks the order and the count together, as a second layout of a
    // page would add its name again. The order isn't that of the tabs: uniformity comes second
    // here but is the fifth tab.
    EXPECT_EQ(relaid,
              (QStringList{"GammutText", "UniformityText", "ToneText", "ContrastText", "OSDText",
                           "CalibrationAccuracyText", "MonitorRatingText"}));
}

TEST_F(ReportWindowTest, ReturnEnterAndEscapePushNothing)
{
    wndReport& w = open();
    int pushes = 0;
    for (QPushButton* button : {w.Save(), w.Print(), w.Close()})
        QObject::connect(button, &QPushButton::clicked, &w, [&pushes] { ++pushes; });
    // The same three keys as in the test's name, given straight to the handler as one-character
    // strings: 13, 3 and 27.
    for (const QString& key : {QString(QChar(13)), QString(QChar(3)), QString(QChar(27))})
        EXPECT_FALSE(w.Event_KeyDown(key));
    w.show();
    // Now as real key events through Qt, which would also reach a default button or a dialog's own
    // key handling that the direct calls bypass.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(&w, Qt::Key(key));
    EXPECT_EQ(pushes, 0);
    // Catches a window that Escape closes without a button being clicked, as a QDialog does by
    // default; the count of pushes would miss that.
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
}  // namespace zentyr::qorvel::testing
