// Page 53 on one and two simulated displays through the real display chooser: the rows, the
// main window's place on entry and on a pick (the move question answered by script), what
// leaving asks and stores ("suctionCup", read back with an XML parser) and the Back button.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"
#include "tests/zentyrcal/pagekit/StoredPreference.h"

#include "common/store/prefs/XmlPreferences.h"
#include "zentyrcal/pages/TGT_Monitor.h"

namespace zentyr::pages::test {
namespace {

// Drives the page's chooser by row number and then reads the current display, the dialogs shown
// and the window's centre. A test first sets up displays with start and then opens a page with
// openAt; the accessors here work only after that, since they go through the open sheet. The move
// question is answered from a queue, so an answer is enqueued before the pick that raises the
// question. Tests that start over delete the old window first.
class SelectDisplayPage : public DisplaySetup {
protected:
    TGT_Monitor& page() { return *static_cast<TGT_Monitor*>(sheet().page(TGT_Monitor::kNumber)); }
    SelectMonitorControl* chooser() { return page().m_selectMonitorControl(); }
    // Setting the index runs the whole change, the question included, before it returns. The tests
    // therefore check results on the very next line.
    void pick(int row) { chooser()->m_Monitor()->setListIndex(row); }
    QPoint windowCentre() { return window->geometry().center(); }
    // The main window away from every display's centre.
    void moveAside() { window->move(window->pos() + QPoint(37, 23)); }
    // Reads the file and not the live object, so the value comes back as stored text such as
    // "True".
    QString storedSuctionCup() { return storedPreference(globals->gNewPrefs->filePath(), "suctionCup"); }
};

TEST_F(SelectDisplayPage, RowsMarkTheUncalibratedDisplay)
{
    start(2);
    openAt(TGT_Monitor::kNumber);
    // The displays come first, so rows 0 and 1 are also display indexes 0 and 1. The separator and
    // the rename entry follow them.
    EXPECT_EQ(popupRows(chooser()), (QStringList{"Left", "Right - Uncalibrated", "-", "Rename..."}));
    EXPECT_EQ(chooser()->m_ownerPage, &page());
    EXPECT_TRUE(page().multipleMonitors);
}

TEST_F(SelectDisplayPage, ANameWithBlanksIsShownAndAskedAsItIs)
{
    start(2);
    set(1, "DisplayNameUser", " Wide  27 ");
    openAt(TGT_Monitor::kNumber);
    // The mark " - Uncalibrated" is added to the untouched name. The name's own last blank and the
    // mark's first one give two blanks before the dash.
    EXPECT_EQ(popupRows(chooser()).at(1), " Wide  27  - Uncalibrated");
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    pick(1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].message.contains("to the display \" Wide  27 \". Please"));
    EXPECT_EQ(currentIndex(), 0);
}

TEST_F(SelectDisplayPage, FirstEntryLeavesTheMainWindowALaterOneCentresIt)
{
    start(2);
    // Opening on page 0 lets the test move the window before page 53 is entered for the first
    // time.
    openAt(0);
    moveAside();
    const QPoint before = windowCentre();
    ASSERT_TRUE(sheet().CurrentPage()->WP_Go(TGT_Monitor::kNumber));
    EXPECT_EQ(windowCentre(), before);
    EXPECT_TRUE(chooser()->m_switchImmidiately);

    ASSERT_TRUE(sheet().CurrentPage()->WP_Go(0));
    // Moved aside again, so that ending up on the centre of display 0 can only come from the
    // second entry.
    moveAside();
    ASSERT_TRUE(sheet().CurrentPage()->WP_Go(TGT_Monitor::kNumber));
    EXPECT_TRUE(near(windowCentre(), displayCentre(0)));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(SelectDisplayPage, PickingADisplayCommitsItAtOnce)
{
    start(2);
    openAt(TGT_Monitor::kNumber);

    // The other display: asked first; OK moves the main window there.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    pick(1);
    // The list of shown dialogs is never cleared in this test, so the counts add up: 1 after this
    // pick, still 1 after the main display, 2 after the cancelled one.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message,
              "The application window will be moved to the display \"Right\". Please be sure the display is turned "
              "on before continuing.");
    EXPECT_TRUE(dialogs.shown()[0].buttons.contains("OK"));
    EXPECT_TRUE(dialogs.shown()[0].buttons.contains("Cancel"));
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_TRUE(near(windowCentre(), displayCentre(1)));
    EXPECT_FALSE(page().IsMonitorChanged());

    // The main display: no question.
    chooser()->OnSetActive();
    pick(0);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_TRUE(near(windowCentre(), displayCentre(0)));

    // Cancel: the earlier display stays current, the popup on its row, the page entered anew.
    chooser()->OnSetActive();
    // The pick before this one centred the window on display 0. Without the move, the centring
    // after Cancel could not be told from nothing having happened.
    moveAside();
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    pick(1);
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_EQ(chooser()->m_Monitor()->ListIndex(), 0);
    EXPECT_TRUE(near(windowCentre(), displayCentre(0))) << "entered anew: centred on the current display";
    EXPECT_TRUE(visibleFlag(chooser()->m_Monitor()));
    EXPECT_EQ(shown(), TGT_Monitor::kNumber);

    // Leaving with the committed display asks nothing more.
    window->NextButton()->click();
    EXPECT_EQ(shown(), 25);
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(SelectDisplayPage, OneDisplayLeavesWithoutAskingTheChooser)
{
    start(1);
    openAt(TGT_Monitor::kNumber);
    EXPECT_FALSE(page().multipleMonitors);
    window->NextButton()->click();
    EXPECT_EQ(shown(), 25);
    EXPECT_TRUE(visibleFlag(chooser()->m_Monitor())) << "the chooser was not asked: it hides its popup when it is";
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(SelectDisplayPage, NextStoresSuctionCupFalseUnlessTheDisplayIsACRT)
{
    const struct {
        const char* name;
        int64_t type;
        QString stored;
    } cases[] = {
        {"CRT", 1, "True"},     {"LCD", 0, "False"},      {"projector", 2, "False"},
        {"laptop", 3, "False"}, {"no type", -1, "False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first round there is no window yet, and deleting a null pointer does nothing.
        // Later rounds drop the old window before the wizard state is reset.
        delete window;
        app::WizardState::shared().reset();
        start(2);
        // Starts as true, so a "False" read back must have been written by the page on the way
        // out.
        globals->gNewPrefs->SetValue("suctionCup", true);
        // The type belongs to the current display, so it is set after start has made the displays
        // and before the page opens.
        current().SetMonitorType(c.type);
        openAt(TGT_Monitor::kNumber);
        window->NextButton()->click();
        EXPECT_EQ(shown(), 25);
        EXPECT_EQ(storedSuctionCup(), c.stored);
    }
}

TEST_F(SelectDisplayPage, BackIsHiddenInProgramModeMinusOneUntilNext)
{
    // The second argument is the program mode. The first window uses -1, and the second uses 1 to
    // show that Back is hidden for the mode and not for the page.
    start(2, -1);
    openAt(TGT_Monitor::kNumber);
    EXPECT_TRUE(window->BackButton()->isHidden());
    window->NextButton()->click();
    EXPECT_EQ(shown(), 25);
    EXPECT_FALSE(window->BackButton()->isHidden());

    delete window;
    start(2, 1);
    openAt(TGT_Monitor::kNumber);
    EXPECT_FALSE(window->BackButton()->isHidden());
}

TEST_F(SelectDisplayPage, LayoutAndHelp)
{
    start(2);
    openAt(TGT_Monitor::kNumber);
    const struct {
        QWidget* control;
        QRect place;
        QString text;
    } rows[] = {
        {page().ScreenTitle(), {174, 81, 798, 28}, "Select Display"},
        {page().BeforeYouBegin(),
         {182, 135, 790, 24},
         "You have more than one display. Select the one you want to calibrate."},
        {page().m_SelectDisplayRect(), {173, 169, 300, 75}, {}},
        {page().StaticText1(), {189, 174, 267, 40}, "Choose the display to calibrate\r"},
        {chooser(), {189, 219, 267, 20}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        EXPECT_EQ(pagePlace(&page(), row.control), row.place);
        // Only labels have a text to compare. For the other controls the empty text in the row is
        // a filler and is not looked at.
        if (auto* label = qobject_cast<QLabel*>(row.control)) {
            EXPECT_EQ(label->text(), row.text);
        }
    }
    EXPECT_EQ(page().fHelpFileName, "kTGT_Monitor.htm");
    // The comparison below is with the whole list, so help asked for while the page opened is
    // dropped first.
    helpAsked.clear();
    hover(page().m_SelectDisplayRect());
    EXPECT_EQ(helpAsked, QStringList{"53:m_SelectDisplayRect"});
}

}  // namespace
}  // namespace zentyr::pages::test
