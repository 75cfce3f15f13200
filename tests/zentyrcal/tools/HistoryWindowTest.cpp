// The history window over a temporary preferences folder: its table of controls, the listing of
// the history folder, loading a file into the table, labels and graph, what a bad file gets,
// the record tree, closing and placement, and a file the writer made after a run.
#include "zentyrcal/tools/HistoryWindow.h"
#include "common/texts/HistoryStrings.h"
#include "common/ui/Cursor.h"
#include "common/ui/MeasurementKinds.h"
#include "common/ui/MultiColumnListBox.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/common/ui/PixelProbes.h"
#include "tests/support/QtPrinters.h"
#include "tests/zentyrcal/tools/HistoryDocuments.h"
#include "tests/zentyrcal/tools/HistoryFixture.h"
#include "zentyrcal/tools/CurveEditor.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>

#include <sys/stat.h>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// The defaults describe a record the window accepts: version 3 with 32 children. Tests for bad
// files change one of these at a time.
QByteArray record(const QByteArray& white, const QByteArray& dateTime = "19.12.26 10:30", int children = 32,
                  const QByteArray& version = "3")
{
    return historyRecord({.white = white, .dateTime = dateTime, .version = version, .children = children});
}

QByteArray history(const QByteArray& records, const QByteArray& name = "Studio 27")
{
    return historyDocument(records, name);
}

// Builds one record per luminance and varies only the middle value of the white XYZ. The records
// are dated "day 1", "day 2" and so on, so a test can tell their order in the table.
QByteArray whites(std::initializer_list<const char*> luminances)
{
    QByteArray records;
    int n = 0;
    for (const char* y : luminances)
        records += record("95.047;" + QByteArray(y) + ";108.883", "day " + QByteArray::number(++n));
    return history(records);
}

class HistoryWindowTest : public testing::Test {
public:  // the failure table's rows reach the folder
    // The callbacks capture this and read base, beeps and closes when they are called, so the
    // fixture has to outlive the window.
    HistoryWindowTest()
    {
        dialogs.setTextResolver(&catalogueText);
        services.baseFolder = [this] { return base; };
        services.cpuArchitecture = "x86_64";
        services.beep = [this] { ++beeps; };
        services.dialogs = &dialogs;
        services.closed = [this] { ++closes; };
    }
    // The window holds services that point into the fixture, so it is deleted here, before any
    // member is destroyed. If it has already closed and deleted itself, the QPointer is null and
    // the delete does nothing.
    ~HistoryWindowTest() override
    {
        delete window.data();
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
    }
    QString folder() const { return base + "/DisplayHistory"; }
    // Creates the folder on first use, so a test that has not called put() yet has no history
    // folder at all. Writing an existing name replaces its content. A failed assertion returns
    // from this helper, not from the test that called it.
    void put(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(folder());
        QFile file(folder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Deletes the window of an earlier call first, so a reference kept from that call must not be
    // used again.
    tools::HistoryWindow& open()
    {
        delete window.data();
        window = new tools::HistoryWindow(world.context.build, services);
        return *window;
    }
    // Chooses the popup row whose text is given, as the user does.
    void choose(const QString& text)
    {
        // Qt signals no index change when the row is already current, so a test that wants a file
        // loaded again has to pass through another row in between.
        const int row = window->ComboBox1()->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        window->ComboBox1()->setCurrentIndex(row);
    }
    QStringList column(int c) const
    {
        QStringList cells;
        for (int r = 0; r < window->ListBox1()->rowCount(); ++r)
            cells << window->ListBox1()->cell(r, c);
        return cells;
    }
    // The order of the five labels must match labelsWith(), because tests compare the two lists as
    // a whole.
    QStringList labels() const
    {
        return {window->WhiteDeltaYAverage()->text(), window->WhiteDeltaxyAverage()->text(),
                window->RedDeltaxyAverage()->text(), window->GreenDeltaxyAverage()->text(),
                window->BlueDeltaxyAverage()->text()};
    }
    QStringList labelsWith(const QString& value) const
    {
        using namespace texts;
        return {HistoryStrings::IDS_WhiteDeltaY() + value, HistoryStrings::IDS_WhiteDeltaxy() + value,
                HistoryStrings::IDS_RedDeltaxy() + value, HistoryStrings::IDS_GreenDeltaxy() + value,
                HistoryStrings::IDS_BlueDeltaxy() + value};
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const ui::DialogRequest& request : dialogs.shown())
            texts << request.message;
        return texts;
    }

    QTemporaryDir temporary;
    // Initialised from the member above, so temporary has to stay declared first. The two levels
    // below it do not exist until put() creates them.
    QString base = temporary.path() + "/Orvanta/ZentyrCal";
    DialogWorld world;
    ui::ScriptedDialogService dialogs;
    tools::HistoryWindowServices services;
    // Closing the window destroys it; a QPointer turns null then, where a plain pointer would
    // dangle and be deleted a second time.
    QPointer<tools::HistoryWindow> window;
    int beeps = 0, closes = 0;
};

TEST_F(HistoryWindowTest, TheWindowTable)
{
    // The curve windows of the tools library are declared in this process too, and the engine's
    // measurement windows wherever the linker keeps the engine library loaded.
    ui::builder::KindRegistry kinds = world.kinds;
    tools::registerCurveKinds(kinds);
    ui::CursorControl cursor;
    ui::registerMeasurementKinds(kinds, &cursor, nullptr);
    // The check returns a list of complaints, so comparing with an empty list prints every
    // mismatch when it fails.
    EXPECT_EQ(ui::builder::checkDeclaredWindows(kinds, &catalogueText), QStringList());
    tools::HistoryWindow& w = open();
    EXPECT_EQ(w.windowTitle(), "Zentyr History");
    EXPECT_EQ(w.size(), QSize(940, 638));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(w.isVisible()) << "the command places the window, then shows it";
    w.show();
    EXPECT_FALSE(w.autoFillBackground()) << "the Open handler switched the background colour off";
    EXPECT_EQ(w.TabPanel1()->currentIndex(), 0) << "opens on the first page";

    // text and bold are compared for labels alone; for the popup, tabs, list and canvas those two
    // columns are placeholders.
    struct Row {
        const char* name;
        QRect place;
        QString text;
        bool bold;
    };
    using namespace texts;
    const Row rows[] = {
        {"ComboBox1", {55, 85, 456, 20}, "", false},
        {"StaticText5", {55, 128, 781, 20}, "Display Name: ", true},
        {"WhiteDeltaYAverage", {71, 510, 238, 20}, "White Delta Y Average: ", true},
        {"WhiteDeltaxyAverage", {71, 542, 238, 20}, "White Delta xy Average: ", true},
        {"BlueDeltaxyAverage", {581, 567, 238, 20}, "Blue Delta xy Average: ", true},
        {"GreenDeltaxyAverage", {581, 542, 238, 20}, "Green Delta xy Average: ", true},
        {"RedDeltaxyAverage", {581, 516, 238, 20}, "Red Delta xy Average: ", true},
        {"TabPanel1", {55, 156, 816, 345}, "", false},
        {"ListBox1", {57, 194, 814, 307}, "", false},
        {"GraphCanvas1", {57, 192, 800, 300}, "", false},
        {"ScreenTitle", {55, 63, 781, 20}, "Select the Display you want the History Information for...", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* control = w.findChild<QWidget*>(row.name);
        ASSERT_TRUE(control);
        // A page takes its place in the window when it is first shown.
        w.TabPanel1()->setCurrentIndex(control == w.ListBox1() ? 1 : 0);
        // The list and the canvas are nested inside tab pages, so their own positions are relative
        // to a page. mapTo() converts them to window coordinates, which is what the table holds.
        EXPECT_EQ(QRect(control->mapTo(&w, QPoint()), control->size()), row.place);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(label->text(), row.text);
            EXPECT_EQ(label->font().bold(), row.bold);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(154, 154, 154));
            EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
            EXPECT_TRUE(label->alignment().testFlag(Qt::AlignLeft));
        }
    }
    EXPECT_EQ(w.ComboBox1()->count(), 1);
    EXPECT_EQ(w.ComboBox1()->itemText(0), "<None>");
    EXPECT_EQ(w.ComboBox1()->currentIndex(), 0) << "no history folder: the popup keeps its item";
    QTabWidget& tabs = *w.TabPanel1();
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(0), "Luminance Graph");
    EXPECT_EQ(tabs.tabText(1), "Detailed Data...");
    EXPECT_TRUE(tabs.widget(0)->isAncestorOf(w.GraphCanvas1()));
    EXPECT_TRUE(tabs.widget(1)->isAncestorOf(w.ListBox1()));
    EXPECT_EQ(w.GraphCanvas1()->focusPolicy(), Qt::NoFocus);

    ui::MultiColumnListBox& list = *w.ListBox1();
    EXPECT_EQ(list.font().family(), "Courier");
    EXPECT_EQ(list.columnCount(), 7);
    EXPECT_EQ(list.columnWidths(), "17%,17%,17%,17%,17%,17%,17%");
    // Seven columns of 17% come to 119% of the viewport, so the table is wider than its view and
    // needs the horizontal scroll bar. The width is cut to whole pixels.
    EXPECT_EQ(list.columnWidth(0), int(list.viewport()->width() * 0.17));
    EXPECT_FALSE(list.headingVisible());
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_TRUE(list.gridLines());
    EXPECT_EQ(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(list.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(list.requiresSelection());
    EXPECT_EQ(list.header()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(list.dragDropMode(), QAbstractItemView::InternalMove);

    // Keyboard order: the popup, the tab panel, then the list.
    QWidget* next = w.ComboBox1()->nextInFocusChain();
    // Steps over inner widgets that Qt puts in the chain and stops at whichever of the two comes
    // first. The popup itself is a stop as well, because the chain is a ring and the loop would
    // otherwise never end if neither were in it.
    while (next != w.TabPanel1() && next != w.ListBox1() && next != w.ComboBox1())
        next = next->nextInFocusChain();
    EXPECT_EQ(next, w.TabPanel1());

    // Before the first load aNames holds 51 empty strings while numRows is 0, so its size says
    // nothing yet about how many records there are.
    EXPECT_EQ(w.aNames, QStringList(51, QString()));
    EXPECT_EQ(w.numRows, 0);
    EXPECT_TRUE(w.Document.isEmpty());
    EXPECT_TRUE(w.filename.isEmpty());
    EXPECT_FALSE(w.myRoot);
    EXPECT_FALSE(w.myPhosphors);
    EXPECT_FALSE(w.myWhitepoint);
    EXPECT_FALSE(w.myTargetWhitepoint);
}

TEST_F(HistoryWindowTest, ListingOffersTheXmlFilesAndOpeningLoadsTheSecond)
{
    put("lab-3_Studio 27_History.xml", whites({"100"}));
    put("notes.txt", "notes");
    put("Office_Left_History.XML", history(record("95.047;120;108.883"), "Office Left"));
    QStringList expected;
    // The folder's unsorted order depends on the file system, so the expected list is read the
    // same way and not written out. Cutting four characters removes ".xml" and ".XML" alike.
    for (const QString& name : QDir(folder()).entryList(QDir::Files, QDir::NoSort))
        if (name != "notes.txt")
            expected << name.left(name.size() - 4);

    tools::HistoryWindow& w = open();
    QStringList items;
    for (int i = 0; i < w.ComboBox1()->count(); ++i)
        items << w.ComboBox1()->itemText(i);
    EXPECT_EQ(items, expected) << "the folder's own order";
    EXPECT_EQ(w.ComboBox1()->currentIndex(), 1);
    const QString second = expected.value(1);
    // Either file may come second, so the expected path is chosen by name; the popup text has lost
    // the extension, and its case has to be recovered.
    EXPECT_EQ(w.filename,
              folder() + "/" +
                  (second == "Office_Left_History" ? "Office_Left_History.XML" : "lab-3_Studio 27_History.xml"));
    EXPECT_EQ(w.Document, w.filename);
    EXPECT_EQ(w.numRows, 1);

    // The row of the upper-case name opens its own file, not "….xml".
    choose("Office_Left_History");
    EXPECT_EQ(w.StaticText5()->text(), "Display Name: Office Left");
    EXPECT_EQ(column(1), QStringList{"120"});
    EXPECT_EQ(w.filename, folder() + "/Office_Left_History.XML");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(HistoryWindowTest, FewerThanTwoFilesLoadNothingOnOpening)
{
    open();
    EXPECT_EQ(window->ComboBox1()->itemText(0), "<None>") << "no history folder";
    EXPECT_EQ(window->ComboBox1()->count(), 1);

    put("only_History.xml", whites({"100"}));
    tools::HistoryWindow& w = open();
    EXPECT_EQ(w.ComboBox1()->count(), 1);
    EXPECT_EQ(w.ComboBox1()->itemText(0), "only_History");
    // Opening picks the row at index 1. With one file there is no such row, so nothing is selected
    // or loaded until the user chooses.
    EXPECT_EQ(w.ComboBox1()->currentIndex(), -1);
    EXPECT_EQ(w.numRows, 0);
    EXPECT_EQ(w.ListBox1()->rowCount(), 0);
    choose("only_History");
    EXPECT_EQ(w.numRows, 1);
}

TEST_F(HistoryWindowTest, LoadingReplacesTheTableAndReadsAfresh)
{
    put("a_History.xml", whites({"100", "112.3", "124.6"}));
    put("b_History.xml", history(record("96.42;100;82.49", "b1"), "B"));
    put("c_History.xml", history("", "Empty"));
    tools::HistoryWindow& w = open();
    choose("a_History");
    using namespace texts;
    EXPECT_EQ(column(0), (QStringList{"day 1", "day 2", "day 3"}));
    EXPECT_EQ(column(1), (QStringList{"100", "112.3", "124.6"}));
    EXPECT_EQ(w.aNames, (QStringList{"100", "112.3", "124.6"}));
    EXPECT_EQ(w.numRows, 3);
    EXPECT_TRUE(w.ListBox1()->headingVisible());
    EXPECT_EQ(w.ListBox1()->headings(),
              (QStringList{"Date", "White Luminance Y", "White xy", "White Kelvin", "Red xy", "Green xy", "Blue xy"}));
    EXPECT_TRUE(w.ListBox1()->topLevelItem(0)->textAlignment(3) & Qt::AlignRight);
    // The value matches the mean distance from the first record, (12.3 + 24.6) / 2 = 18.45, shown
    // shortened as 18. The mean step between neighbouring records would have been 12.3.
    EXPECT_EQ(w.WhiteDeltaYAverage()->text(), HistoryStrings::IDS_WhiteDeltaY() + "18");
    EXPECT_EQ(w.StaticText5()->text(), "Display Name: Studio 27");

    choose("b_History");
    EXPECT_EQ(column(0), QStringList{"b1"});
    // This white is the D50 illuminant, so the Kelvin column reads 5000K.
    EXPECT_EQ(column(3), QStringList{"5000K"});
    EXPECT_EQ(w.aNames, QStringList{"100"});
    // One record has nothing to be compared with and gives N/A, whereas a file without records,
    // loaded next, gives 0.
    EXPECT_EQ(labels(), labelsWith("N/A"));

    // A root without records: no rows, the headings as before, the name shown.
    choose("c_History");
    EXPECT_EQ(w.ListBox1()->rowCount(), 0);
    EXPECT_TRUE(w.ListBox1()->headingVisible());
    EXPECT_EQ(w.aNames, QStringList());
    EXPECT_EQ(w.numRows, 0);
    EXPECT_EQ(w.StaticText5()->text(), "Display Name: Empty");
    EXPECT_EQ(labels(), labelsWith("0"));

    // The first again, changed on disk meanwhile: read afresh.
    put("a_History.xml", whites({"100", "101.2"}));
    choose("a_History");
    EXPECT_EQ(column(1), (QStringList{"100", "101.2"}));
    EXPECT_EQ(w.WhiteDeltaYAverage()->text(), HistoryStrings::IDS_WhiteDeltaY() + "1.2");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(HistoryWindowTest, ABadFileShowsOneMessageAndTheRowsRead)
{
    const QByteArray good = record("95.047;100;108.883", "r1") + record("95.047;104;108.883", "r2");
    struct Row {
        const char* name;
        // Runs after the window has listed a good file of this name, so the popup row exists and
        // the damage is met while loading.
        std::function<void(HistoryWindowTest&)> make;  // writes "bad_History.xml" (or not)
        int rows;
        QString whiteDeltaY;
    };
    // Records are kept up to the one that fails: a bad third record leaves two rows and a white
    // difference of 104 - 100 = 4. Where the file is refused as a whole, no row is kept, even if
    // its records are good, as with the DTD.
    const Row rows[] = {
        {"third record of 20 children",
         [good](HistoryWindowTest& t) { t.put("bad_History.xml", history(good + record("1;2;3", "r3", 20))); }, 2, "4"},
        {"not XML", [](HistoryWindowTest& t) { t.put("bad_History.xml", "<DisplayHistory><Record>"); }, 0, "0"},
        {"removed after listing", [](HistoryWindowTest& t) { QFile::remove(t.folder() + "/bad_History.xml"); }, 0, "0"},
        {"a DTD",
         [good](HistoryWindowTest& t) {
             t.put("bad_History.xml", "<!DOCTYPE DisplayHistory [<!ENTITY e \"x\">]>" + history(good));
         },
         0, "0"},
        {"version 2 with four fields",
         [good](HistoryWindowTest& t) {
             t.put("bad_History.xml", history(good + record("95,04,100,00", "r3", 32, "2")));
         },
         2, "4"},
        {"over 64 MiB",
         [](HistoryWindowTest& t) {
             QFile file(t.folder() + "/bad_History.xml");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
             // One byte above the limit. The good records are still at the start of the file, so
             // zero rows shows that the size is checked before anything is read into the table.
             ASSERT_TRUE(file.resize(tools::kMaxHistoryBytes + 1));  // sparse: no time, no space
         },
         0, "0"},
        {"a pipe",
         [](HistoryWindowTest& t) {
             QFile::remove(t.folder() + "/bad_History.xml");
             // Opening a pipe for reading blocks while nobody writes to it, so the loader has to
             // refuse it without a plain open. Keep this row last: put() at the start of another
             // round would open the pipe for writing and wait as well.
             ASSERT_EQ(mkfifo(QFile::encodeName(t.folder() + "/bad_History.xml").constData(), 0600), 0);
         },
         0, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Three rows are loaded first, so any left over from the previous file would show in the
        // counts of 2 or 0.
        put("a_History.xml", whites({"90", "91", "92"}));
        put("bad_History.xml", history(good));
        tools::HistoryWindow& w = open();
        choose("a_History");
        ASSERT_EQ(w.numRows, 3);
        row.make(*this);
        // The service keeps its requests across the rounds, so the test counts the increase and
        // not the total.
        const size_t before = dialogs.shown().size();
        // The answer has to be queued before the choice, because the message is shown and answered
        // while the file is loading.
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        choose("bad_History");
        ASSERT_EQ(dialogs.shown().size(), before + 1);
        EXPECT_EQ(dialogs.shown().back().message,
                  "Sorry, there was a problem reading the history file \"bad_History.xml\".");
        EXPECT_EQ(w.ListBox1()->rowCount(), row.rows);
        EXPECT_EQ(w.aNames.size(), row.rows);
        EXPECT_EQ(w.numRows, row.rows) << "table, labels and graph agree";
        EXPECT_EQ(w.WhiteDeltaYAverage()->text(), texts::HistoryStrings::IDS_WhiteDeltaY() + row.whiteDeltaY);
    }
}

TEST_F(HistoryWindowTest, EachLoadMakesANewRecordTree)
{
    put("a_History.xml", history(record("95.047;100;108.883") + record("95.047;100;108.883"), "Alpha"));
    put("b_History.xml", history(record("95.047;100;108.883"), "Beta"));
    put("c_History.xml", "<DisplayHistory>" + record("95.047;100;108.883") + "</DisplayHistory>");
    tools::HistoryWindow& w = open();
    choose("a_History");
    ASSERT_TRUE(w.myRoot);
    // Weak pointers observe the tree without keeping it alive; a shared copy here would make the
    // expiry checks below fail.
    const std::weak_ptr<tools::Zentyr> first = w.myRoot;
    const std::weak_ptr<tools::Readings> firstReadings = w.myRoot->myReadings;
    for (const char* name : {"b_History", "a_History", "b_History"}) {
        choose(name);
        ASSERT_TRUE(w.myRoot && w.myRoot->myReadings);
        EXPECT_TRUE(w.myRoot->myReadings->myCalibrations.empty());
    }
    EXPECT_TRUE(first.expired()) << "the previous tree is released";
    EXPECT_TRUE(firstReadings.expired());
    // The root's SerialNumber is filled from the DisplayName attribute of the file. Without that
    // attribute, as in the third file, it is empty.
    EXPECT_EQ(w.myRoot->SerialNumber, "Beta");
    choose("c_History");
    EXPECT_EQ(w.myRoot->SerialNumber, "");
    EXPECT_EQ(w.StaticText5()->text(), "Display Name: ");
    EXPECT_FALSE(w.myPhosphors || w.myWhitepoint || w.myTargetWhitepoint);
}

// The canvas as painted, with the given luminances loaded.
QImage graphOf(tools::HistoryWindow& w, const QStringList& luminances)
{
    // Sets the two fields the painting reads, without going through a file. They are changed
    // together so that the count fits the list.
    w.aNames = luminances;
    w.numRows = int(luminances.size());
    return w.GraphCanvas1()->grab().toImage();
}

// The pixel checks compare exact colours, so these must equal what the canvas paints, and blended
// edges would not be counted.
const QRgb kGreen = qRgb(0, 200, 0), kGrid = qRgb(255, 192, 192), kBlack = qRgb(0, 0, 0), kWhite = qRgb(255, 255, 255);

int blackIn(const QImage& image, const QRect& area)
{
    int count = 0;
    // QRect's bottom() and right() lie inside the rectangle, so the loops include them. The area
    // has to lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == kBlack;
    return count;
}

TEST_F(HistoryWindowTest, TheLuminanceGraph)
{
    tools::HistoryWindow& w = open();
    ASSERT_EQ(w.GraphCanvas1()->size(), QSize(800, 300));
    const QImage empty = w.GraphCanvas1()->grab().toImage();
    EXPECT_EQ(pixelsOf(empty, kGreen), 0) << "before any load: grid, frame and texts only";
    // Grid lines are 25 pixels apart. One pixel stands for one cd/m^2, counted up from the bottom
    // of the 300-pixel canvas, so luminance 100 is drawn at y = 200 and 275 at y = 25.
    for (int y = 275; y > 0; y -= 25)
        EXPECT_EQ(empty.pixel(60, y), kGrid) << y;
    for (int x = 75; x < 800; x += 25) {
        EXPECT_EQ(empty.pixel(x, 100), kGrid) << x;
        EXPECT_EQ(empty.pixel(x, 285), kWhite) << "vertical lines end at h - 25: " << x;
    }
    for (const QPoint p : {QPoint(50, 150), QPoint(799, 150), QPoint(400, 0), QPoint(400, 299)})
        EXPECT_EQ(empty.pixel(p), kBlack) << p.x() << "," << p.y();
    EXPECT_EQ(empty.pixel(30, 137), kWhite) << "left of the frame, between the scale labels";
    EXPECT_GT(blackIn(empty, {17, 15, 30, 14}), 0) << "275";
    EXPECT_GT(blackIn(empty, {17, 265, 30, 14}), 0) << " 25";
    EXPECT_GT(blackIn(empty, {0, 286, 49, 13}), 0) << " cd/m^2";
    EXPECT_GT(blackIn(empty, {300, 282, 150, 14}), 0) << "Time of Calibration";
    EXPECT_GT(blackIn(empty, {3, 62, 12, 120}), 0) << "Luminance, on end";
    EXPECT_EQ(blackIn(empty, {20, 60, 25, 1}), 0) << "Luminance wraps to 5 pixels, not across";

    const QImage one = graphOf(w, {"100"});
    EXPECT_EQ(one.pixel(705, 200), kGreen);
    // Four pixels right of and above the centre at (705, 200), so this lies on a diagonal arm of
    // the cross.
    EXPECT_EQ(one.pixel(709, 196), kGreen);
    EXPECT_EQ(pixelsOf(one, kGreen), pixelsOf(graphOf(w, {"100"}), kGreen));
    // Two diagonals of at most eleven pixels each give 22; a connecting line would go well beyond
    // that.
    EXPECT_LE(pixelsOf(one, kGreen), 22) << "a cross and no line";

    const QImage two = graphOf(w, {"100", "150"});
    EXPECT_EQ(two.pixel(405, 200), kGreen);
    EXPECT_EQ(two.pixel(796, 154), kGreen) << "the second cross at x = 800, half on the canvas";
    // On the line from (405, 200) to (800, 150), x = 484 is a fifth of the way, so the line has
    // risen by 10 pixels to 190.
    EXPECT_EQ(two.pixel(484, 190), kGreen) << "the line between them";

    const QImage ten = graphOf(w, {"50", "50", "50", "50", "50", "50", "50", "50", "50", "50"});
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(ten.pixel(85 + 75 * k, 250), kGreen) << k;

    const QImage levels = graphOf(w, {"0"});
    // The centre is at y = 300, one row below the canvas, so this checks a pixel of the upper arm,
    // three up and three left of the centre.
    EXPECT_EQ(levels.pixel(702, 297), kGreen) << "luminance 0 on the bottom edge";
    EXPECT_EQ(graphOf(w, {"275"}).pixel(705, 25), kGreen);
    // 300 - 320 puts the centre at y = -20, too far up for the arms of the cross to reach the
    // canvas.
    EXPECT_EQ(pixelsOf(graphOf(w, {"320"}), kGreen), 0) << "above the canvas";
    EXPECT_EQ(graphOf(w, {"abc"}).pixel(702, 297), kGreen) << "no number reads as 0";
}

TEST_F(HistoryWindowTest, ALoadThatStopsEarlyLeavesNoPoints)
{
    put("a_History.xml", whites({"100", "120"}));
    put("b_History.xml", whites({"100"}));
    tools::HistoryWindow& w = open();
    choose("a_History");
    ASSERT_EQ(w.numRows, 2);
    ASSERT_GT(pixelsOf(w.GraphCanvas1()->grab().toImage(), kGreen), 0);
    // Removes the whole folder after listing, so the popup still offers the second file but the
    // load stops before it reaches the table.
    QDir(folder()).removeRecursively();
    choose("b_History");
    EXPECT_TRUE(w.aNames.isEmpty());
    EXPECT_EQ(w.numRows, 2) << "the table and the labels keep the previous load";
    EXPECT_EQ(w.ListBox1()->rowCount(), 2);
    // Here aNames is empty while numRows is still 2. The painting must cope with that pair and not
    // index aNames by numRows alone.
    EXPECT_EQ(pixelsOf(w.GraphCanvas1()->grab().toImage(), kGreen), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(HistoryWindowTest, ClosingEmptiesTheGlobalAndPlacementIsModeSix)
{
    TwoScreens screens;
    ui::WindowPlacement placement(screens);
    tools::HistoryWindow& w = open();
    placement.PositionWindowOnCurrentDevice(&w, kRightDisplay, 6);
    // The offset matches an eighth of the free space on the display: (1920 - 940) / 8 = 122.5 and
    // (1080 - 638) / 8 = 55.25, both cut to whole pixels.
    EXPECT_EQ(w.geometry().topLeft(), kRightRect.topLeft() + QPoint(122, 55)) << "940 x 638 on 1920 x 1080";
    w.close();
    EXPECT_EQ(closes, 1);
    // Deferred deletion waits for the event loop, which this test does not run, so the pending
    // events are delivered by hand. After this line the reference w is no longer valid.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "closing ends its life";
}

// A run's record, appended by the writer, read back by the window.
class WrittenHistoryTest : public HistoryFixture {};

TEST_F(WrittenHistoryTest, AFileTheWriterMadeIsListedAndRead)
{
    writeGray();
    now = now.addDays(1);
    writeGray();
    // Takes the date from the first of the two records as the writer put it, so the check does not
    // depend on the system's date format. It must equal the table's top row.
    const QString expectedDate =
        parsed(fileBytes()).documentElement().firstChildElement("Record").attribute("DateTime");
    ASSERT_FALSE(expectedDate.isEmpty());

    DialogWorld world;
    ui::ScriptedDialogService shown;
    tools::HistoryWindowServices services;
    services.baseFolder = [this] { return base; };
    // The architecture selects the folder name, so the window needs the writer's value to look in
    // the same place.
    services.cpuArchitecture = sources.cpuArchitecture;
    services.dialogs = &shown;
    // This window lives on the stack and is declared after the services it uses, so it is
    // destroyed before them. It is never closed here, because closing makes the window delete
    // itself.
    tools::HistoryWindow w(world.context.build, services);
    ASSERT_EQ(w.ComboBox1()->count(), 1);
    EXPECT_EQ(w.ComboBox1()->itemText(0), "lab-3_Studio 27_History");
    // A single file is not loaded on opening, so the row is chosen explicitly.
    w.ComboBox1()->setCurrentIndex(0);
    ASSERT_EQ(w.ListBox1()->rowCount(), 2);
    EXPECT_EQ(w.ListBox1()->cell(0, 0), expectedDate);
    EXPECT_EQ(w.ListBox1()->cell(0, 1), "100");
    // For the white 95.047, 100, 108.883 the sum is 303.93, giving x = 0.3127 and y = 0.3290. The
    // table cuts after three decimals; rounding would show 0.313.
    EXPECT_EQ(w.ListBox1()->cell(0, 2), "0.312, 0.329");
    EXPECT_EQ(w.ListBox1()->cell(0, 3), "6500K");
    EXPECT_EQ(w.StaticText5()->text(), "Display Name: Studio 27");
    EXPECT_TRUE(shown.shown().empty());
}

}  // namespace
