// The main window's opening: the hand-off file, the display list and choice, the language
// layout, the step list, the report buttons and reopening a saved report.
#include "common/texts/TextLookup.h"
#include "tests/support/ModalRun.h"
#include "tests/zentyrcalqorvel/windows/main/MainWindowFixture.h"

#include <QElapsedTimer>

#include <sys/stat.h>

#include <optional>

namespace zentyr::qorvel::testing {
namespace {

// A test translation: "ru" (language code "rus", five backlight rows) or "ja" ("JPN").
class Translated {
public:
    // The translation folder and base name are set before the language, because choosing a
    // language needs to know where its file is. Create this object before open(), so that the
    // window is built and laid out with the translated texts.
    explicit Translated(const char* code)
    {
        texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("qorvelmain"));
        EXPECT_TRUE(texts::setInterfaceLanguage(QString::fromLatin1(code)).ok());
    }
    // Restores English when the scope ends, including when an assertion leaves the test early, so
    // later tests don't inherit the language. The language is put back first, and then the folder
    // is cleared.
    ~Translated()
    {
        (void)texts::setInterfaceLanguage(QStringLiteral("en"));
        texts::setTranslations(QString(), QString());
    }
};

// What lies at the hand-off path before the window opens: no entry, a small text file, a named
// pipe, or a file of more than a mebibyte.
enum class Left { Nothing, Text, Fifo, Huge };

// One opening and its expected result. row is the expected display list index, and sensorMode is
// the expected mode; the test sets the mode to 2 beforehand, so a 2 here means that it was left
// unchanged.
struct HandOffRow {
    const char* name;
    Left left;
    const char* text;
    // Runs after the three records have been reset to their usual names, so a function names just
    // the records it changes.
    void (*records)(MainWindowTest&);  // records changed before the opening; none: as set up
    int row;
    int sensorMode;
    std::optional<QPoint> place;  // the window's place after the opening; none: not asked
};

void displayA(MainWindowTest& t) { t.setRecordName(2, QStringLiteral("Display A")); }
// An empty hand-off name matches a record with an empty name. That is why the rows using this
// function expect row 1, even when there is no file at all.
void unnamedSecond(MainWindowTest& t) { t.setRecordName(1, QString()); }
// Rows 0 and 1 get the same name and the table expects row 1: of several matches, the last one
// wins.
void twins(MainWindowTest& t)
{
    t.setRecordName(0, QStringLiteral("Twin"));
    t.setRecordName(1, QStringLiteral("Twin"));
}
// The name contains the separator itself. For "1,2,Studio, left,3" the table expects row 1 and
// mode 3, so the extra comma must stay part of the name.
void studio(MainWindowTest& t) { t.setRecordName(1, QStringLiteral("Studio, left")); }

// Numbers are cut towards zero: "3.9" gives mode 3 and "-1.5" gives x -1, while letters give 0.
// Blanks are dropped around the whole line but not around a field, so " Display A" matches no
// record and the first row is taken, yet its mode 3 still applies.
const HandOffRow kHandOffs[] = {
    {"no file", Left::Nothing, nullptr, nullptr, 0, 2, std::nullopt},
    {"all four fields", Left::Text, "120,80,Display A,3", displayA, 2, 3, QPoint(120, 80)},
    {"no sensor mode", Left::Text, "120,80,Display A", displayA, 2, 2, QPoint(120, 80)},
    {"place only, every display named", Left::Text, "120,80", nullptr, 0, 2, QPoint(120, 80)},
    {"place only, a display without a name", Left::Text, "120,80", unnamedSecond, 1, 2, std::nullopt},
    {"no file, a display without a name", Left::Nothing, nullptr, unnamedSecond, 1, 2, std::nullopt},
    {"no comma", Left::Text, "Display A", displayA, 0, 2, std::nullopt},
    {"letters and a fraction", Left::Text, "x,y,Display A,3.9", displayA, 2, 3, QPoint(0, 0)},
    {"a negative fraction", Left::Text, "-1.5,7,Display A,1", displayA, 2, 1, QPoint(-1, 7)},
    {"blanks around the whole line", Left::Text, "  120,80,Display A,3\n", displayA, 2, 3, std::nullopt},
    {"a blank after a comma", Left::Text, "1,2, Display A,3", displayA, 0, 3, std::nullopt},
    {"another letter case", Left::Text, "1,2,display a,3", displayA, 2, 3, std::nullopt},
    {"two records of one name", Left::Text, "1,2,Twin,0", twins, 1, 0, std::nullopt},
    {"a name holding a comma", Left::Text, "1,2,Studio, left,3", studio, 1, 3, std::nullopt},
    {"a pipe under the name", Left::Fifo, nullptr, displayA, 0, 2, std::nullopt},
    {"a file of a mebibyte", Left::Huge, nullptr, displayA, 0, 2, std::nullopt},
};

TEST_F(MainWindowTest, TheHandOffChoosesTheDisplaySensorModeAndPlaceAndIsRemoved)
{
    for (const HandOffRow& row : kHandOffs) {
        SCOPED_TRACE(row.name);
        // The previous row's window is destroyed before the records and globals change, so it
        // can't react to them or write to them.
        window.reset();
        // Undoes the renaming done by earlier rows. The code units X, Y and Z give the record
        // names that a hand-off is matched against; "Screen 0" to "Screen 2" are the names shown
        // in the list.
        for (int i = 0; i < 3; ++i)
            setRecord(i, QStringLiteral("Display %1").arg(QChar(u'X' + i)), QStringLiteral("Screen %1").arg(i));
        if (row.records)
            row.records(*this);
        // Both globals start from known values, so what is checked below was set by this opening
        // and not by the row before.
        globals.gSensorMode = 2;
        globals.gGamma = plugin::ObjectRef();
        QDir().mkpath(sharedFolder());
        switch (row.left) {
        case Left::Nothing: break;
        case Left::Text: writeFile(handOffFile(), row.text); break;
        // Opening a pipe for reading normally waits until something writes to it, and nothing here
        // does. The opening has to recognise that this isn't a regular file before it reads.
        case Left::Fifo: ASSERT_EQ(mkfifo(handOffFile().toLocal8Bit().constData(), 0600), 0); break;
        // The text before the blanks is valid and would choose row 2 and mode 3 once trimmed. The
        // table expects row 0 and mode 2, so the file must be refused for its size.
        case Left::Huge: writeFile(handOffFile(), "1,2,Display A,3" + QByteArray(1 << 20, ' ')); break;
        }
        QElapsedTimer opening;
        opening.start();
        wndMain& w = open();
        EXPECT_LT(opening.elapsed(), 5000);
        // exists() follows links and says false for a link whose target is gone, so isSymLink is
        // asked too. Together they mean that nothing is left under the name, whatever kind of
        // entry it was.
        EXPECT_FALSE(QFileInfo::exists(handOffFile()) || QFileInfo(handOffFile()).isSymLink());
        EXPECT_EQ(w.cmbDisplay()->currentIndex(), row.row);
        // Compares object identity: the global must hold the tracker's own display object for that
        // row.
        EXPECT_EQ(globals.gGamma.get(), trackerDisplay(row.row));
        EXPECT_EQ(globals.Displayname, QStringLiteral("Screen %1").arg(row.row));
        EXPECT_EQ(globals.gSensorMode, row.sensorMode);
        if (row.place) {
            EXPECT_EQ(w.pos(), *row.place);
        }
        EXPECT_EQ(w.cmbDisplay()->count(), 3);
    }
}

TEST_F(MainWindowTest, TheOpeningTitlesFocusesFillsTheStepsAndActivates)
{
    wndMain& w = open();
    EXPECT_EQ(w.windowTitle(), "ZentyrCal " + base::Utils::GetApplicationVersion());
    EXPECT_FALSE(w.backgroundOn());
    // focusWidget() gives the window's own focus child even when the window isn't the active one,
    // so the check doesn't depend on the desktop.
    EXPECT_EQ(w.focusWidget(), w.cmdBeginTests());
    EXPECT_EQ(activations, 1);
    const QStringList rows{"Screen 0", "Screen 1", "Screen 2"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.cmbDisplay()->itemText(i), rows[i]);
    // The layout stays as it was under "ENU".
    EXPECT_EQ(w.HelpButton()->geometry(), QRect(663, 0, 100, 22)) << "837, 81 in the window";
    EXPECT_EQ(w.ShowPrevious()->font().pixelSize(), QFont().pixelSize());
}

TEST_F(MainWindowTest, ChoosingAnotherDisplaySetsItAndRefreshesTheReportButtons)
{
    // A saved report is found by the display's shown name plus ".xml", so this file belongs to row
    // 2 and the first display still has none.
    writeFile(reportsFolder() + QStringLiteral("/Screen 2.xml"), "<Qorvel/>");
    wndMain& w = open();
    EXPECT_FALSE(w.ViewReportButton()->isEnabled());
    w.cmbDisplay()->setCurrentIndex(2);
    EXPECT_EQ(globals.gGamma.get(), trackerDisplay(2));
    EXPECT_EQ(globals.Displayname, "Screen 2");
    EXPECT_TRUE(w.ViewReportButton()->isEnabled());
    EXPECT_TRUE(w.PrintReportButton()->isEnabled());
    EXPECT_FALSE(w.ViewReportButton()->isVisible());
    // The backlight refreshes the same choice and reads no row of its own.
    w.BacklightPopup()->setCurrentIndex(3);
    // The display and the sensor mode stay as they were: row 3 of the backlight list must not be
    // taken for a display row, of which there are just 0 to 2.
    EXPECT_EQ(globals.gGamma.get(), trackerDisplay(2));
    EXPECT_EQ(globals.gSensorMode, 2);
    // A report saved while the window was elsewhere is found on the way back to value 0.
    w.cmbDisplay()->setCurrentIndex(1);
    EXPECT_FALSE(w.ViewReportButton()->isEnabled());
    w.showPage(6);
    writeFile(reportsFolder() + QStringLiteral("/Screen 1.xml"), "<Qorvel/>");
    // The file was written after the display had been chosen, so no change of the list announces
    // it. Returning to the first page has to look for the report again.
    w.DoStartingPage();
    EXPECT_TRUE(w.ViewReportButton()->isEnabled());
    EXPECT_FALSE(w.PrintReportButton()->isVisible());
}

TEST_F(MainWindowTest, ADisplayNameHoldingASlashNamesNoSavedReport)
{
    // With a slash and dots the name would act as a path and could lead out of the reports folder.
    // The list still shows the name in full, but no report is looked up under it.
    setRecord(0, QStringLiteral("Display X"), QStringLiteral("Qorvel/../Screen"));
    writeFile(sharedFolder() + QStringLiteral("/Screen.xml"), "<Qorvel/>");
    wndMain& w = open();
    EXPECT_EQ(w.cmbDisplay()->currentText(), "Qorvel/../Screen");
    EXPECT_FALSE(w.ViewReportButton()->isEnabled());
}

struct StepRow {
    const char* language;
    int size;
    int shift;
};

TEST_F(MainWindowTest, TheStepListShowsFiveStepsDoneAndTwoCurrentInTheLanguagesSize)
{
    // Size is the expected caption font size and shift the expected vertical offset: English has
    // 12 and 0, the two translations 11 and 1.
    const StepRow rows[] = {{"en", 12, 0}, {"ru", 11, 1}, {"ja", 11, 1}};
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.language);
        // Lives for one pass of the loop, so English is restored before the next language is set.
        const Translated translated(row.language);
        wndMain& w = open();
        const std::vector<ui::StatusBar> steps = w.StatusBar1()->entries();
        // Must stop the test on failure, since the loop below uses the same index for the captions
        // and states, which have seven elements.
        ASSERT_EQ(steps.size(), 7u);
        const QStringList captions{"Welcome",      "Select Workflow", "Calibration",     "Save",
                                   "View Results", "Overview",        "Display Analysis"};
        // 2 stands for a finished step and 1 for a current one, so the last two steps are both
        // current.
        const int states[] = {2, 2, 2, 2, 2, 1, 1};
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(steps[i].Caption(), captions[int(i)]);
            EXPECT_EQ(steps[i].ProgressBarState(), states[i]);
            // The last caption alone is moved 8 to the right, in every language.
            EXPECT_EQ(steps[i].CaptionOffsetX, i == 6 ? 8 : 0);
            EXPECT_EQ(steps[i].CaptionOffsetY, row.shift);
            EXPECT_EQ(steps[i].FontSize(), row.size);
            EXPECT_EQ(steps[i].FontName(), "System");
            EXPECT_EQ(steps[i].ForeColor(), QColor(0xBCBCBC));
            EXPECT_EQ(steps[i].ForeColorCurrent(), QColor(0xFFFFFF));
            EXPECT_TRUE(steps[i].visible);
        }
    }
}

TEST_F(MainWindowTest, RussianInAnyCaseWidensTheHelpButtonAndShrinksViewReport)
{
    const Translated russian("ru");
    wndMain& w = open();
    // The button grows to the left: 787 + 150 and the English 837 + 100 both end at 937, so its
    // right edge stays in place.
    EXPECT_EQ(windowPlace(*w.HelpButton()), QRect(787, 81, 150, 22));
    EXPECT_EQ(w.ShowPrevious()->font().pixelSize(), 11);
    // A translated list of five lines gives five rows, the first selected.
    EXPECT_EQ(w.BacklightPopup()->count(), 5);
    EXPECT_EQ(w.BacklightPopup()->currentIndex(), 0);
    EXPECT_EQ(w.BacklightPopup()->itemText(4), "OLED");
}

QString fixture(const char* name) { return qEnvironmentVariable("ZENTYR_TEST_DATA") + "/qorvel/" + name; }

TEST_F(MainWindowTest, ViewReportCancelledShowsTheMainWindowAgainWithNothingLoaded)
{
    wndMain& w = open();
    // Answers are queued before the click, because the click doesn't return until the dialog has
    // been answered.
    rig.dialogs().enqueue(ui::ScriptedAnswer::pressCancel());
    w.ShowPrevious()->click();
    ASSERT_EQ(rig.dialogs().shown().size(), 1u);
    const ui::DialogRequest& asked = rig.dialogs().shown().front();
    EXPECT_EQ(asked.kind, ui::DialogKind::OpenFile);
    EXPECT_EQ(asked.directory, reportsFolder());
    EXPECT_TRUE(asked.fileTypes.join(';').contains("*.xml")) << asked.fileTypes.join(';').toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(report().isVisible());
    EXPECT_TRUE(report().mReportXML().isNull());
    // Checks that no busy cursor is left set after the early way out.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, ASavedReportIsShownModallyAndClosingItLeavesThePageAsItWas)
{
    wndMain& w = open();
    w.ShowPrevious()->setFocus();
    rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault().typing(fixture("v2-all-sections.xml")));
    // Set inside the callback. Without it, a report window that never ran would skip the checks in
    // the callback and go unnoticed.
    bool sawIt = false;
    test::onModalRun<wndReport>([&](wndReport& shown) {
        sawIt = true;
        EXPECT_TRUE(shown.openprev);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Ends the modal run; until then the click below doesn't return.
        shown.close();
    });
    w.ShowPrevious()->click();
    EXPECT_TRUE(sawIt);
    // Closing resets openprev but keeps the loaded report.
    EXPECT_FALSE(report().mReportXML().isNull());
    EXPECT_FALSE(report().openprev);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(report().isVisible());
    // Closing a saved report doesn't go through the starting page, so page and focus stay as they
    // were. Closing a run's report does, as the last test shows.
    EXPECT_EQ(startingPages, 0);
    EXPECT_EQ(w.focusWidget(), w.ShowPrevious());
}

TEST_F(MainWindowTest, ADamagedReportIsSaidSoAndTheMainWindowComesBack)
{
    wndMain& w = open();
    rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault().typing(fixture("hostile-cut-in-a-tag.xml")));
    // The second answer is for the message about the damaged file, which follows the file dialog.
    rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
    w.ShowPrevious()->click();
    ASSERT_EQ(rig.dialogs().shown().size(), 2u);
    EXPECT_TRUE(rig.dialogs().shown().back().message.startsWith(texts::wndReport::kReportCouldNotBeOpened()));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(report().isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, ClosingARunsReportReturnsToTheFirstPageKeepingTicksAndDisplay)
{
    wndMain& w = open();
    w.chkGamut()->setChecked(true);
    w.cmbDisplay()->setCurrentIndex(1);
    // Puts the window in the state of a finished run: a later page, hidden, with the focus
    // elsewhere. Each of these must then be undone by closing the report.
    w.showPage(8);
    w.hideMain();
    w.ShowPrevious()->setFocus();
    report().show();
    report().close();
    // The return goes through the starting page exactly once, and it resets page and focus but not
    // the user's ticks or chosen display.
    EXPECT_EQ(startingPages, 1);
    EXPECT_EQ(w.shownPage(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.focusWidget(), w.cmdBeginTests());
    EXPECT_TRUE(w.chkGamut()->isChecked());
    EXPECT_EQ(w.cmbDisplay()->currentIndex(), 1);
    EXPECT_EQ(globals.Displayname, "Screen 1");
}

}  // namespace
}  // namespace zentyr::qorvel::testing
