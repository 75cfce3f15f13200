// The main window around the sheet: the buttons handing their click to the page shown, the
// help panel's dock button and click-to-learn label, the step-list header and its entries, and
// the shortcuts popup by mode, page and track.
#include "common/ui/HelpOnHover.h"
#include "common/ui/StatusIndicatorControl.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "tests/zentyrcal/app/WorldDouble.h"
#include "zentyrcal/app/DisplayAnalysisHandOff.h"
#include "zentyrcal/app/PageCreation.h"
#include "zentyrcal/app/WizardPageOrder.h"

#include <QLabel>
#include <QTest>

namespace zentyr::app::test {
namespace {

// Counts the starts instead of doing a hand-off, so a test can tell that a choice led to exactly
// one.
class HandOffDouble : public DisplayAnalysisHandOff {
public:
    void GoDisplayAnalysis() override { ++started; }
    int started = 0;
};

// The main window over stub pages with the real page order.
class MainWindow : public Wizard {
protected:
    // Sets up the application double first, then installs the dialog and keeps a pointer to it.
    // Setting the fields before the install means anything read while the window is being built
    // already sees this mode and display.
    AppDialog& openIn(int mode)
    {
        app.flavor = mode;
        app.knownMake = "Vexa";
        app.knownModel = "V27Q";
        app.ownRecords = &displays.info;
        // The dialog gets the addresses of fixture members, so these have to live as long as the
        // window uses them. The lambda reads buttonDown on each call, so a value changed after the
        // install still counts.
        AppDialog::install({world.context.build,
                            &app,
                            &help,
                            stubPageFactory(),
                            {},
                            &pageOrder,
                            [this]() -> std::optional<bool> { return buttonDown; },
                            &displays,
                            &analysis});
        window = &AppDialog::instance();
        return *window;
    }
    // Shows a page as a page change does: the sheet on it, then its report.
    void show(int page)
    {
        sheet().setCurrentNumber(page);
        sheet().UpdateStatusBar(page);
    }
    ui::HelpPopupMenu& combo() { return *window->ShortcutsCombo(); }
    QStringList rows()
    {
        QStringList texts;
        for (int i = 0; i < combo().count(); ++i)
            texts << combo().itemText(i);
        return texts;
    }
    // Acts like a user's pick only when the index really changes, since a combo box reports no
    // change for the row already selected. A text that is not listed gives index -1, which clears
    // the selection rather than failing.
    void choose(const QString& row) { combo().setCurrentIndex(combo().findText(row)); }

    // Has to stay above pageOrder, which is constructed from it; members are initialised in the
    // order they are declared.
    WorldDouble displays;
    WizardPageOrder pageOrder{displays};
    HandOffDouble analysis;
};

TEST_F(MainWindow, ButtonsActOnThePageShownAtTheClick)
{
    openIn(1);
    struct Row {
        const char* name;
        // Captureless lambdas convert to plain function pointers, which lets one table hold
        // getters for four different buttons.
        QPushButton* (*button)(AppDialog&);
        int type;
    } rows[] = {
        {"Next", [](AppDialog& w) -> QPushButton* { return w.NextButton(); }, kButtonNext},
        {"Back", [](AppDialog& w) -> QPushButton* { return w.BackButton(); }, kButtonBack},
        {"Help", [](AppDialog& w) -> QPushButton* { return w.HelpButton(); }, kButtonHelp},
        {"Action", [](AppDialog& w) -> QPushButton* { return w.ActionButton(); }, kButtonAction},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Two pages on the same window: a click handler bound to the page first shown would pass
        // on 21 and fail on 4.
        for (int page : {21, 4}) {
            show(page);
            // Cancelling keeps the sheet where it is, so a Next or Back click does not leave the
            // page before shown() is checked.
            stub(page).onButton = [](bool& cancel, int) { cancel = true; };
            // Each page is visited once per button. Without the clear, page 21 would still hold
            // the Next click when Back is checked.
            stub(page).buttons.clear();
            row.button(*window)->click();
            EXPECT_EQ(stub(page).buttons, QVector<int>{row.type});
            EXPECT_EQ(shown(), page);
        }
    }
}

TEST_F(MainWindow, AnAnswerWithoutAPageKeepsThePageShownAndBeeps)
{
    openIn(2);
    show(12);
    // Set after the page is shown, so only the click on Next works with this track; the answer
    // from 12 is then 27.
    WizardState::shared().setTrack(kTrackProfileOnly);
    window->NextButton()->click();
    EXPECT_EQ(shown(), 12) << "27 has no page";
    EXPECT_EQ(app.beeps, 1);
    // The failed move also resets the track set above to normal.
    EXPECT_EQ(track(), kTrackNormal);
    // The last report is still the one for 12, so the step list never saw 27.
    EXPECT_EQ(window->lastStatusBarPage(), 12);
}

TEST_F(MainWindow, TheEndOfAWorkflowReachesTheStepList)
{
    openIn(2);
    show(23);
    window->NextButton()->click();
    EXPECT_EQ(app.quits, 1);
    // The end is reported as page -1 rather than as the last page shown.
    EXPECT_EQ(window->lastStatusBarPage(), -1);
    EXPECT_EQ(window->StatusBar1()->rowsUsed(), 0) << "no builder lists the end";
}

// The toggle goes by the content's current width: 985 widens to 1280, and any other width narrows
// to 985. The arrow and tooltip have to follow each change.
TEST_F(MainWindow, DockButtonByTheWindowsWidth)
{
    openIn(1);
    QPushButton* dock = window->DockHelpButton();
    QWidget* content = window->content();
    EXPECT_EQ(content->width(), 1280);
    EXPECT_EQ(dock->text(), "◄");
    EXPECT_EQ(dock->toolTip(), "Hide Interactive Help");
    dock->click();
    EXPECT_EQ(content->width(), 985);
    EXPECT_EQ(dock->text(), "►");
    EXPECT_EQ(dock->toolTip(), "Show Interactive Help");
    dock->click();
    EXPECT_EQ(content->width(), 1280);
    EXPECT_EQ(dock->text(), "◄");
    EXPECT_EQ(dock->toolTip(), "Hide Interactive Help");

    content->setFixedWidth(1000);
    // At 1000 a test for exactly 1280 would widen the window; narrowing to 985 shows that 985 is
    // the only width taken as hidden.
    dock->click();
    EXPECT_EQ(content->width(), 985) << "any other width counts as shown";
    EXPECT_EQ(content->height(), 677);
}

TEST_F(MainWindow, ClickToLearnOpensThePageHelp)
{
    openIn(1);
    show(21);
    QLabel* label = window->btn_ClickToLearn();
    EXPECT_EQ(label->text(), "Click to learn more...");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(app.helpFiles, QStringList{sheet().page(21)->fHelpFileName});

    // The hover handlers are called directly, so no real pointer movement is needed. Leaving has
    // to undo both the colour and the cursor.
    window->btn_ClickToLearn_MouseEnter();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x6FCDE4));
    EXPECT_EQ(window->cursor().shape(), Qt::PointingHandCursor);
    window->btn_ClickToLearn_MouseExit();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xFFFEFE));
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

// Captions, visibility and states of the header's entries, one list per AddStatusBars call.
struct Entry {
    QString caption;
    int state;
    bool visible;
    // Compares caption, state and visibility together, which lets EXPECT_EQ compare whole nested
    // lists of entries.
    bool operator==(const Entry&) const = default;
};
// Makes failed comparisons readable, for example "Make and Model/0/hidden". It must stay in the
// same namespace as Entry for GoogleTest to find it.
std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << e.caption.toStdString() << "/" << e.state << (e.visible ? "" : "/hidden");
}
// Reduces each entry to the three compared fields but keeps the grouping, so entries moved from
// one group to another count as a difference. Colours, fonts and offsets are left out.
std::vector<std::vector<Entry>> entries(const std::vector<std::vector<ui::StatusBar>>& groups)
{
    std::vector<std::vector<Entry>> out;
    for (const auto& group : groups) {
        out.emplace_back();
        for (const ui::StatusBar& bar : group)
            out.back().push_back({bar.Caption(), static_cast<int>(bar.ProgressBarState()), bar.visible});
    }
    return out;
}

TEST_F(MainWindow, HeaderByPageAndFirstCalibration)
{
    // In the expected states 2 is a step already done, 1 the one being worked on and 0 one still
    // ahead. A FirstCal of "1" gives one group of five entries; the other rows give two groups of
    // one, with Select Workflow visible only in mode 2.
    struct Row {
        const char* name;
        int mode;
        QString firstCal;
        // A known make hides Make and Model but leaves it in the list, so the number of entries
        // stays the same.
        bool makeKnown;
        int page;
        std::vector<std::vector<Entry>> header;
    } rows[] = {
        {"first calibration on 25, make and model skipped",
         2,
         "1",
         true,
         25,
         {{{"Welcome", 2, true},
           {"Display Type", 1, true},
           {"Make and Model", 0, false},
           {"Identify Controls", 0, true},
           {"Display Technology", 0, false}}}},
        {"first calibration on 51, make and model shown",
         1,
         "1",
         false,
         51,
         {{{"Welcome", 2, true},
           {"Display Type", 2, true},
           {"Make and Model", 1, true},
           {"Identify Controls", 0, true},
           {"Display Technology", 0, false}}}},
        {"first calibration on 15",
         0,
         "1",
         false,
         15,
         {{{"Welcome", 2, true},
           {"Display Type", 2, true},
           {"Make and Model", 2, true},
           {"Identify Controls", 1, true},
           {"Display Technology", 2, false}}}},
        {"first calibration on 53: every step done",
         2,
         "1",
         true,
         53,
         {{{"Welcome", 2, true},
           {"Display Type", 2, true},
           {"Make and Model", 2, false},
           {"Identify Controls", 2, true},
           {"Display Technology", 2, false}}}},
        {"calibrated, full interface, on 12",
         2,
         "0",
         true,
         12,
         {{{"Welcome", 1, true}}, {{"Select Workflow", 0, true}}}},
        {"calibrated, full interface, on 4", 2, "0", true, 4, {{{"Welcome", 2, true}}, {{"Select Workflow", 1, true}}}},
        {"calibrated, full interface, on 0", 2, "0", true, 0, {{{"Welcome", 2, true}}, {{"Select Workflow", 2, true}}}},
        {"no FirstCal, middle interface", 1, "", true, 12, {{{"Welcome", 1, true}}, {{"Select Workflow", 0, false}}}},
        {"calibrated, simplest interface", 0, "0", true, 53, {{{"Welcome", 2, true}}, {{"Select Workflow", 2, false}}}},
    };
    // The window is opened once and the mode, make and FirstCal change beneath it, so the header
    // must read them on every call instead of keeping what it found at the start.
    openIn(2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        app.flavor = row.mode;
        app.knownMake = row.makeKnown ? "Vexa" : "";
        displays.set("FirstCal", row.firstCal);
        // Asks for the header by page number without showing that page, so the result depends on
        // the argument and not on the sheet.
        EXPECT_EQ(entries(window->statusBarHeader(row.page)), row.header);
    }
    EXPECT_TRUE(app.stored.isEmpty()) << "the header's make-and-model question stores nothing";
}

TEST_F(MainWindow, StepListRebuiltFromTheHeaderOnEveryReport)
{
    openIn(2);
    displays.set("FirstCal", "1");
    show(25);
    EXPECT_EQ(window->StatusBar1()->rowsUsed(), 7) << "Welcome, Display type, Identify controls, the four main steps";
    // Rows count from 0, so this is the one right after Welcome.
    EXPECT_EQ(window->StatusBar1()->Text(1)->text(), "Display Type");
    show(21);
    // Had the 7 rows stayed, the three visible header entries alone would have made 10.
    EXPECT_EQ(window->StatusBar1()->rowsUsed(), 9) << "cleared first, not added to";
    displays.set("FirstCal", "0");
    show(4);
    // With FirstCal at "0" the header gives two visible entries, Welcome and Select Workflow,
    // instead of three.
    EXPECT_EQ(window->StatusBar1()->rowsUsed(), 6);
    EXPECT_TRUE(app.stored.isEmpty());
}

// Tracks 1, 2, 4 and 5 decide the flow whatever the mode. Tracks 0 and 3 leave it to the mode: 2
// is Large, 1 is Medium and anything else, such as 5, is Small.
TEST_F(MainWindow, StepListFlowByTrackThenMode)
{
    openIn(2);
    struct Row {
        int mode, track;
        StepListFlow flow;
    } rows[] = {
        {2, 1, StepListFlow::Matching}, {0, 2, StepListFlow::Identification}, {2, 4, StepListFlow::ProfileOnly},
        {1, 5, StepListFlow::CheckCal}, {2, 0, StepListFlow::Large},          {1, 0, StepListFlow::Medium},
        {0, 0, StepListFlow::Small},    {2, 3, StepListFlow::Large},          {5, 0, StepListFlow::Small},
    };
    for (const Row& row : rows) {
        app.flavor = row.mode;
        WizardState::shared().setTrack(row.track);
        EXPECT_EQ(window->stepListFlow(), row.flow) << row.mode << "/" << row.track;
    }
}

TEST_F(MainWindow, EntryColoursVisibilityAndFontByLanguage)
{
    openIn(1);
    // Russian, Japanese and German get the smaller font; the lower-case "deu" shows that the case
    // of the code does not matter.
    struct Row {
        const char* language;
        int size;
    } rows[] = {{"ENU", 12}, {"RUS", 11}, {"JPN", 11}, {"DEU", 11}, {"deu", 11}, {"FRA", 12}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        app.language = row.language;
        const ui::StatusBar entry = window->SetStatusIndicatorProgress("Measure", 1, 8, true);
        EXPECT_EQ(entry.Caption(), "Measure");
        EXPECT_EQ(entry.CaptionOffsetX, 8);
        EXPECT_EQ(entry.ProgressBarState(), 1);
        EXPECT_TRUE(entry.visible);
        EXPECT_EQ(entry.ForeColor(), QColor(0xBCBCBC));
        EXPECT_EQ(entry.ForeColorCurrent(), QColor(0xFFFFFF));
        EXPECT_EQ(entry.FontName(), "System");
        EXPECT_EQ(entry.FontSize(), row.size);
    }
    // This caption is hidden even when visibility is asked for, which is why the header tables
    // list it as not visible.
    EXPECT_FALSE(window->SetStatusIndicatorProgress("Display Technology", 0, 0, true).visible);
    EXPECT_FALSE(window->SetStatusIndicatorProgress("Measure", 0, 0, false).visible);
}

// Row 0 is a heading, not a destination. The order counts too, as the rows are compared as a list
// and one test expects Calibration at index 2.
const QStringList kMiddleRows = {"Shortcuts:", "Display Type", "Calibration", "ZentyrProof", "Display Analysis"};
const QStringList kFullRows = {"Shortcuts:", "Display Type", "Calibration", "Expert Console",
                               "ZentyrTune", "ZentyrProof",  "Unisync",     "Display Analysis"};

TEST_F(MainWindow, ShortcutsRowsAndVisibilityByModeAndPage)
{
    struct Row {
        int mode;
        QStringList rows;
    } modes[] = {{0, {}}, {1, kMiddleRows}, {2, kFullRows}};
    for (const Row& mode : modes) {
        SCOPED_TRACE(mode.mode);
        openIn(mode.mode);
        for (int page : {12, 21, 0, 53, 25, 51, 52, 15}) {
            show(page);
            // On these five pages the popup and its label are hidden in every mode; in mode 0 they
            // are hidden everywhere, so its empty row list is never compared.
            const bool setUp = page == 53 || page == 25 || page == 51 || page == 52 || page == 15;
            const bool visible = mode.mode != 0 && !setUp;
            EXPECT_EQ(!combo().isHidden(), visible) << page;
            EXPECT_EQ(!window->ShortcutsLabel()->isHidden(), visible) << page;
            if (visible) {
                EXPECT_EQ(rows(), mode.rows);
                EXPECT_EQ(combo().currentIndex(), 0);
            }
        }
        // Each mode gets a window of its own. The pointer is stale from here until openIn sets it
        // again.
        delete window;
    }
}

// Neither track nor page decides alone: matching disables the popup on 1 but not on 2, and page 43
// disables it even on the normal track.
TEST_F(MainWindow, ShortcutsEnabledByTrackAndPage)
{
    struct Row {
        const char* name;
        int track, page;
        bool enabled;
    } rows[] = {
        {"normal", 0, 21, true},
        {"identification", 2, 21, false},
        {"identification on 2", 2, 2, false},
        {"saving the target", 0, 43, false},
        {"matching", 1, 1, false},
        {"matching on 2", 1, 2, true},
        {"check", 5, 29, true},
    };
    openIn(2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The track comes before show(), because the report made there is what updates the popup's
        // enabled state.
        WizardState::shared().setTrack(row.track);
        show(row.page);
        EXPECT_EQ(combo().isEnabled(), row.enabled);
    }
}

TEST_F(MainWindow, ShortcutsPauseOnlyWhenTheirStateChangesAndIgnoreChoicesMeanwhile)
{
    openIn(2);
    show(12);
    // Drops the pauses from opening the window and showing the first page, so only later changes
    // are counted.
    displays.pauses.clear();
    show(21);
    EXPECT_TRUE(displays.pauses.isEmpty()) << "shown and enabled as before";
    // Runs from inside the pause, while the popup is changing from enabled to disabled for page
    // 43. If the choice were obeyed, the sheet would go to 24.
    displays.duringPause = [this] { choose("Expert Console"); };
    show(43);
    EXPECT_EQ(displays.pauses, QVector<int>{5});
    EXPECT_EQ(shown(), 43) << "a choice during the pause is ignored";
    // The flag has to be released after the pause, or later choices would be ignored as well.
    EXPECT_FALSE(window->ignoreShortcutChange);
}

// Calibration goes to 21 when FirstCal is "1" and to 47 otherwise, but stays put on 21, 22 and 47.
// On 47 it stays even with FirstCal at "1".
TEST_F(MainWindow, ShortcutsJumps)
{
    struct Row {
        const char* name;
        int page;
        QString firstCal;
        QString row;
        int shownAfter;
    } rows[] = {
        {"calibration on a first calibration", 12, "1", "Calibration", 21},
        {"calibration of a calibrated display", 12, "0", "Calibration", 47},
        {"calibration without FirstCal", 12, "", "Calibration", 47},
        {"calibration on 21", 21, "1", "Calibration", 21},
        {"calibration on 22", 22, "1", "Calibration", 22},
        {"calibration on 47", 47, "1", "Calibration", 47},
        {"expert console", 12, "0", "Expert Console", 24},
        {"expert console on 24", 24, "0", "Expert Console", 24},
        {"Unisync", 12, "0", "Unisync", 49},
        {"Unisync on 49", 49, "0", "Unisync", 49},
        {"the heading", 21, "0", "Shortcuts:", 21},
        {"display type", 12, "0", "Display Type", 25},
    };
    openIn(2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Display Type has to remain the last row, since the check after the loop reads the track
        // it leaves behind; any row after it would reset that here.
        WizardState::shared().setTrack(kTrackNormal);
        show(row.page);
        displays.set("FirstCal", row.firstCal);
        // Read after show(), so the difference counts only what the choice did: one entry for a
        // jump, none when the page is already shown.
        const int entered = stub(row.shownAfter).entered;
        choose(row.row);
        EXPECT_EQ(shown(), row.shownAfter);
        EXPECT_EQ(stub(row.shownAfter).entered, entered + (row.page == row.shownAfter ? 0 : 1));
        // Going back to the heading lets the same row be picked again, as that is then a change of
        // index.
        EXPECT_EQ(combo().currentIndex(), 0);
    }
    EXPECT_EQ(track(), kTrackIdentification) << "the display type row starts identification";
}

TEST_F(MainWindow, ShortcutsDisplayTypeOnItsOwnPageAndChangesWhileHidden)
{
    openIn(2);
    show(15);
    ASSERT_TRUE(combo().isHidden());
    // Filled by hand so that there are rows to choose from while the popup is hidden.
    window->FillShortcutsPopup();
    choose("Calibration");
    EXPECT_EQ(combo().currentIndex(), 2) << "hidden: not even row 0 again";
    EXPECT_EQ(shown(), 15);

    combo().setVisible(true);
    choose("Display Type");
    // Page 15 already belongs to this row, so the choice neither moves the sheet nor starts
    // identification; it only returns to the heading.
    EXPECT_EQ(shown(), 15);
    EXPECT_EQ(track(), kTrackNormal);
    EXPECT_EQ(combo().currentIndex(), 0);
}

// Both rows lead to page 0 and differ only in the view: 1 for tuning, 0 for proof. The page is
// entered again only if the view changes, so the entry count goes up by one, stays, then goes up
// again.
TEST_F(MainWindow, ShortcutsTuneAndProofViewsOfTheBeforeAfterPage)
{
    openIn(2);
    show(0);
    WizardState::shared().beforeAfterInitialTab = 0;
    const int entered = stub(0).entered;
    choose("ZentyrTune");
    EXPECT_EQ(WizardState::shared().beforeAfterInitialTab, 1);
    EXPECT_EQ(stub(0).entered, entered + 1) << "page 0 entered again on the tuning view";
    choose("ZentyrTune");
    EXPECT_EQ(stub(0).entered, entered + 1) << "already on it: only row 0 again";
    EXPECT_EQ(combo().currentIndex(), 0);
    choose("ZentyrProof");
    EXPECT_EQ(WizardState::shared().beforeAfterInitialTab, 0);
    EXPECT_EQ(stub(0).entered, entered + 2);

    // From another page the row has to do both things, move to page 0 and select the tuning view.
    show(21);
    choose("ZentyrTune");
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(WizardState::shared().beforeAfterInitialTab, 1);
}

// Unlike the other jumps this row leaves the sheet on its page; only the hand-off starts, and the
// popup returns to its heading.
TEST_F(MainWindow, ShortcutsDisplayAnalysisStartsTheHandOff)
{
    openIn(1);
    show(21);
    choose("Display Analysis");
    EXPECT_EQ(analysis.started, 1);
    EXPECT_EQ(shown(), 21);
    EXPECT_EQ(combo().currentIndex(), 0);
}

}  // namespace
}  // namespace zentyr::app::test
