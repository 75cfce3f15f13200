// Page 52, built and embedded but never reached in normal use: its eight controls, that the
// page order of program mode 0 skips it, and, entered directly, that it stores nothing, moves
// no focus, gives the link its colour back and opens the product site (an injected opener)
// once per press, and asks the page's help on hover only while interactive help is on.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include "common/store/prefs/XmlPreferences.h"
#include "zentyrcal/pages/TGT_DisplayTechnology.h"

#include <QDateTime>
#include <QDirIterator>
#include <QMouseEvent>
#include <QTest>

namespace zentyr::pages::test {
namespace {

// Drives page 52 on simulated displays: helpers send leave and mouse events straight to its
// controls and take the stored files as bytes, and the tests compare what the page shows, stores,
// opens and asks. A test calls start first, because it makes the globals and the display records,
// then openAt or enterDirectly, because page() and sheet() go through the window that openAt
// installs. The page order passes over the page in mode 0, so tests that need it on show go there
// with WP_Go.
class DisplayTechnologyPage : public DisplaySetup {
protected:
    // The cast is unchecked: it relies on the factory having made page 52, so a test must not
    // supply its own page for that number.
    TGT_DisplayTechnology& page()
    {
        return *static_cast<TGT_DisplayTechnology*>(sheet().page(TGT_DisplayTechnology::kNumber));
    }
    QStringList rowsOf(const ui::builder::PopupMenu* popup)
    {
        QStringList rows;
        for (int i = 0; i < popup->ListCount(); ++i)
            rows << popup->List(i);
        return rows;
    }
    // Counterpart of the fixture's hover. sendEvent delivers at once, so the effect can be checked
    // on return.
    static void leave(QWidget* control)
    {
        QEvent exit(QEvent::Leave);
        QApplication::sendEvent(control, &exit);
    }
    static void press(QWidget* control)
    {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &down);
        // By the time of the release no button is held, hence NoButton for the held buttons while
        // the left one is named as the cause.
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &up);
    }
    // The contents of the preferences file and of every record file.
    QByteArray storedFiles()
    {
        QByteArray all;
        // The search starts in the folder of the preferences file and goes down through its
        // subfolders, where the display records are.
        const QString folder = QFileInfo(globals->gNewPrefs->filePath()).absolutePath();
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        QStringList names;
        while (files.hasNext()) {
            const QString name = files.next();
            // Only the stores count, not their locks.
            if (name.endsWith(QLatin1String("/Preferences.xml")) ||
                (name.contains(QLatin1String("/DisplayInformation/")) && !name.endsWith(QLatin1String(".lock"))))
                names << name;
        }
        // QDirIterator promises no order; sorting lets two snapshots of unchanged files compare
        // equal.
        names.sort();
        for (const QString& name : names) {
            QFile in(name);
            // A file that cannot be opened is left out together with its name.
            if (!in.open(QIODevice::ReadOnly))
                continue;
            // The name goes in front of the contents, so a new, missing or renamed file changes
            // the snapshot too.
            all += name.toUtf8() + '\n' + in.readAll();
        }
        return all;
    }
    // From the stand-in page 0 straight onto page 52, as only a test gets there.
    void enterDirectly()
    {
        openAt(0);
        ASSERT_TRUE(sheet().CurrentPage()->WP_Go(TGT_DisplayTechnology::kNumber));
        ASSERT_EQ(shown(), TGT_DisplayTechnology::kNumber);
    }
};

TEST_F(DisplayTechnologyPage, TheEightControls)
{
    start(1);
    openAt(0);
    // An empty text or a zero in points means that the value is not checked for that control.
    const struct {
        QWidget* control;
        QRect place;
        bool shown;
        QString text;
        // Compared with the font's pixel size below.
        int points;
    } rows[] = {
        {page().ScreenTitle(), {174, 81, 400, 28}, true, "Display Technology", 20},
        {page().MakeModel(), {182, 135, 693, 24}, true, "Identify the technology used in this display", 16},
        {page().Manufacturer(), {571, 184, 315, 24}, false, "Gamut", 16},
        {page().GamutPopup(), {571, 214, 218, 20}, false, {}, 0},
        {page().BacklightPopup(), {190, 214, 267, 20}, true, {}, 0},
        {page().Model(), {190, 184, 297, 24}, true, "Please Select Backlight:", 16},
        {page().StaticText14(), {190, 250, 775, 311}, true, {}, 14},
        {page().FurtherInfoLabel(), {190, 572, 423, 24}, true, "For further information, please click here.", 14},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        EXPECT_EQ(pagePlace(&page(), row.control), row.place);
        EXPECT_EQ(visibleFlag(row.control), row.shown);
        // The cast gives null for the two popups, so only labels have their text compared; the
        // long explanation is checked by itself after the loop.
        if (auto* label = qobject_cast<QLabel*>(row.control); label && !row.text.isEmpty()) {
            EXPECT_EQ(label->text(), row.text);
        }
        if (row.points) {
            EXPECT_EQ(row.control->font().pixelSize(), row.points);
        }
    }
    EXPECT_EQ(rowsOf(page().BacklightPopup()), (QStringList{"Wide LED", "Standard LED", "General", "GB LED"}));
    EXPECT_EQ(page().BacklightPopup()->ListIndex(), 0);
    EXPECT_EQ(rowsOf(page().GamutPopup()),
              (QStringList{"Please Select Gamut", "Unknown", "Normal Gamut", "Wide Gamut"}));
    EXPECT_EQ(page().GamutPopup()->ListIndex(), 0);
    const QString explanation = page().StaticText14()->text();
    // The size counts UTF-16 units, in which the dash U+2013 is one. Splitting at blank lines into
    // four parts means three separators.
    EXPECT_EQ(explanation.size(), 1029);
    EXPECT_EQ(explanation.split("\n\n").size(), 4);
    EXPECT_TRUE(explanation.startsWith(QString::fromUtf8("Wide LED \u2013 Select this")));
    EXPECT_TRUE(page().FurtherInfoLabel()->font().underline());
    EXPECT_EQ(textColourOf(page().FurtherInfoLabel()), 0x6FCDE4u);
    EXPECT_EQ(page().fHelpFileName, "TGT_DisplayTechnology.htm");
}

TEST_F(DisplayTechnologyPage, ProgramModeZeroSkipsItAfterTheMakeAndModelPage)
{
    start(1, 0);
    openAt(0, app::kTrackNormal);
    // Asks the order directly, without moving the sheet: after 51 comes 1, not 52.
    EXPECT_EQ(order.NextPage(sheet(), 51), 1);
}

TEST_F(DisplayTechnologyPage, EnteredDirectlyItStoresNothingAndMovesNoFocus)
{
    start(2, 0);  // where the page order leads on from page 52
    globals->gNewPrefs->SetValue("suctionCup", true);
    // Leaving the page ends the display's identification, which refreshes its record and writes
    // it again, stamped with the records' clock: a clock that stands still makes that rewrite
    // the same bytes, so any value the page stored shows.
    store::DisplayInfo& records = *globals->displayInfo();
    records.setClock([] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); });
    plugins::GammaObject display = current();
    // Updating and writing the record under the still clock gives it, before the snapshot, the
    // same stamp that the rewrite on leaving will use.
    ASSERT_TRUE(records.UpdateRecord(display).ok());
    records.WriteRecord(display);
    openAt(0);
    // Taken only after page 0 is open, so anything stored while opening belongs to the baseline.
    const QByteArray before = storedFiles();
    // The focus starts on Back because a page that focused Next would go unnoticed if Next already
    // had it.
    window->BackButton()->setFocus();
    QWidget* focusBefore = window->focusWidget();
    ASSERT_TRUE(sheet().CurrentPage()->WP_Go(TGT_DisplayTechnology::kNumber));
    EXPECT_EQ(window->focusWidget(), focusBefore) << "Next not focused";
    // Both popups start at row 0, so these choices differ from the initial ones and a stored
    // choice would change the files.
    page().BacklightPopup()->setListIndex(2);
    page().GamutPopup()->setListIndex(3);
    EXPECT_TRUE(page().OnKillActive());
    window->NextButton()->click();
    // In mode 0 Next leads from 52 to page 1, the same page that follows 51.
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(storedFiles(), before);
}

TEST_F(DisplayTechnologyPage, TheLinkKeepsItsColourAndOpensTheSiteOncePerPress)
{
    start(1);
    enterDirectly();
    QLabel* link = page().FurtherInfoLabel();
    // The second colour is not the page's own: a leave that always set 0x6FCDE4 would pass the
    // first round and fail this one.
    for (const uint32_t resting : {0x6FCDE4u, 0x123456u}) {
        setTextColour(link, resting);
        hover(link);
        leave(link);
        EXPECT_EQ(textColourOf(link), resting);
    }

    // The row without a setting has to come first, since later rows store one and nothing removes
    // it. Of the stored values only the https address with a bare host is opened as it stands; a
    // path, a query or another scheme leads to the default site.
    const struct {
        const char* name;
        const char* setting;  // nullptr: none stored
        QString opened;
    } cases[] = {
        {"no setting", nullptr, TGT_DisplayTechnology::kDefaultProductSite},
        {"a secure home page", "https://displays.example.org", "https://displays.example.org"},
        {"with a path", "https://displays.example.org/products", TGT_DisplayTechnology::kDefaultProductSite},
        {"plain http", "http://displays.example.org", TGT_DisplayTechnology::kDefaultProductSite},
        {"a local file", "file:///etc/passwd", TGT_DisplayTechnology::kDefaultProductSite},
        {"script", "javascript:alert(1)", TGT_DisplayTechnology::kDefaultProductSite},
        {"with a query", "https://displays.example.org/?next=evil", TGT_DisplayTechnology::kDefaultProductSite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setting)
            globals->gNewPrefs->SetValue(TGT_DisplayTechnology::kProductSiteKey, QString::fromLatin1(c.setting), true);
        app.links.clear();
        press(link);
        // Comparing the whole list checks the address and also that one press opened it once.
        EXPECT_EQ(app.links, QStringList{c.opened});
        EXPECT_EQ(shown(), TGT_DisplayTechnology::kNumber);
    }
    // The list is not cleared here: one link from the last case and two more presses make three.
    press(link);
    press(link);
    EXPECT_EQ(app.links.size(), 3);
}

TEST_F(DisplayTechnologyPage, HoverAsksThePageHelpOnlyWhileInteractiveHelpIsOn)
{
    QStringList hints;
    const QString support = QCoreApplication::applicationDirPath() + "/Support";
    app::InteractiveHelp::Wiring wiring;
    wiring.location = {support, support + "/Help Files", "ENU"};
    // Both conditions answer true whatever the real window and keyboard do, so only mEnabled is
    // varied in this test.
    wiring.mainWindowActive = [] { return true; };
    wiring.controlKeyHeld = [] { return true; };
    wiring.showHint = [&hints](const QString& hint) { hints << hint; };
    // Assigned to the fixture's member before enterDirectly, because openAt passes that member's
    // address to the application window.
    help = app::InteractiveHelp(std::move(wiring));
    start(1);
    enterDirectly();
    // Hints that came up while the page was being entered do not count.
    hints.clear();
    hover(page().BacklightPopup());
    hover(page().Model());
    ASSERT_EQ(hints.size(), 2);
    // Both controls lead to the page's one help file, not to a file for each control.
    for (const QString& hint : hints)
        EXPECT_TRUE(hint.endsWith("/Interactive/TGT_DisplayTechnology.htm")) << hint.toStdString();
    hover(page().MakeModel());
    hover(page().StaticText14());
    EXPECT_EQ(hints.size(), 2) << "the other controls show no help";

    // Switched off with the page already open, and the same two controls that gave hints above now
    // add none, so the count stays at two.
    help.mEnabled = false;
    hover(page().BacklightPopup());
    hover(page().Model());
    EXPECT_EQ(hints.size(), 2);
}

}  // namespace
}  // namespace zentyr::pages::test
