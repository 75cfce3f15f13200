// The display chooser over the real tracker on one and two simulated displays: its rows, a
// pick making a display current at once, the identification check, the rename and separator
// rows, and the commit when its host is left, with the move question answered by script.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include "common/store/prefs/StoreMessages.h"
#include "common/ui/StaticTextEX.h"

namespace zentyr::pages::test {
namespace {

using Field = store::RecordGamma::Field;

class Chooser : public DisplaySetup {
protected:
    SelectMonitorControl* chooser() { return hostPage().chooser(); }
    void pick(int row) { chooser()->m_Monitor()->setListIndex(row); }
    // A selection the chooser does not handle: made while the popup is hidden.
    void placeQuietly(int row)
    {
        chooser()->m_Monitor()->hide();
        pick(row);
        chooser()->m_Monitor()->show();
    }
    void makeCurrent(int index)
    {
        const plugin::Member<void(int32_t)> setCurrent(host, plugins::declarations::kTrackerClass,
                                                       plugins::declarations::kSetCurrentGammaIndex);
        setCurrent(globals->gGammaTracker.get(), index);
        ASSERT_TRUE(globals->RefreshGammaObject().ok());
    }
};

TEST_F(Chooser, RowsByATable)
{
    start(2);
    const struct {
        const char* name;
        int track;
        const char* additional;
        const char* leftName;
        const char* rightName;
        QStringList rows;
        int selected;
        bool boxHidden;
    } cases[] = {
        {"identification track with an owner",
         app::kTrackIdentification,
         "Uncalibrated",
         "Left",
         "Right",
         {"Left", "Right - Uncalibrated", "-", "Rename..."},
         0,
         false},
        {"normal track", app::kTrackNormal, "Uncalibrated", "Left", "Right", {"Left", "Right - Uncalibrated"}, 0, true},
        {"no additional text",
         app::kTrackIdentification,
         "",
         "Left",
         "Right",
         {"Left", "Right", "-", "Rename..."},
         0,
         false},
        {"names alike: the later", app::kTrackNormal, "", "Studio", "studio", {"Studio", "studio"}, 1, true},
        {"any text, shown as it is",
         app::kTrackNormal,
         "",
         "",
         "  Wide \"27\" <Mon> & more",
         {"", "  Wide \"27\" <Mon> & more"},
         0,
         true},
    };
    openAt(HostPage::kNumber);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(0, "DisplayNameUser", c.leftName);
        set(1, "DisplayNameUser", c.rightName);
        app::WizardState::shared().setTrack(c.track);
        chooser()->m_additionalText = c.additional;
        chooser()->m_CalibrateThisDisplay()->show();
        chooser()->StaticTextEX1()->show();
        const int told = hostPage().told;
        chooser()->OnSetActive();
        EXPECT_EQ(popupRows(chooser()), c.rows);
        EXPECT_EQ(chooser()->m_Monitor()->ListIndex(), c.selected);
        EXPECT_EQ(chooser()->mSelectedMonitor, c.selected);
        EXPECT_EQ(chooser()->m_oldGammaIndex, c.selected);
        EXPECT_TRUE(visibleFlag(chooser()->m_Monitor()));
        EXPECT_EQ(chooser()->m_CalibrateThisDisplay()->isHidden(), c.boxHidden);
        EXPECT_EQ(chooser()->StaticTextEX1()->isHidden(), c.boxHidden);
        EXPECT_EQ(hostPage().told, told) << "filling is no change";
        EXPECT_EQ(currentIndex(), 0) << "entering switches nothing";
    }

    // The later of two alike also when the current display is the earlier; SetToCurrentDisplay too.
    set(0, "DisplayNameUser", "Same");
    set(1, "DisplayNameUser", "same");
    chooser()->OnSetActive();
    EXPECT_EQ(chooser()->m_Monitor()->ListIndex(), 1);
    placeQuietly(0);
    chooser()->SetToCurrentDisplay();
    EXPECT_EQ(chooser()->m_Monitor()->ListIndex(), 1);

    // No row named like the current display: row 0.
    const plugin::ObjectRef current = globals->gGamma;
    globals->gGamma = plugin::ObjectRef();
    chooser()->SetupSelectedDisplayPopup();
    EXPECT_EQ(chooser()->m_Monitor()->ListIndex(), 0);
    globals->gGamma = current;
}

TEST_F(Chooser, PickingADisplayMakesItCurrentRefreshesTheOpenWindowsAndTellsTheOwnerOnce)
{
    start(2);
    set(1, "LastCalibrated", "12/18/26 11:00");  // known: no identification
    object(0).setField(Field::mCalibrateThisDisplay, 0);
    object(1).setField(Field::mCalibrateThisDisplay, 1);
    openToolWindows();
    openAt(HostPage::kNumber, app::kTrackNormal);
    EXPECT_FALSE(chooser()->m_CalibrateThisDisplay()->isChecked());

    pick(1);
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_EQ(globals->currentDisplayId(), object(1).GetMonitorHandle()) << "gGamma follows at once";
    EXPECT_EQ(hostPage().told, 1);
    EXPECT_EQ(refreshes, (QStringList{"Information.SetInfo", "Curves.SetGraphs", "CurvesEdit.SetGraphs"}));
    EXPECT_TRUE(chooser()->m_CalibrateThisDisplay()->isChecked());
    EXPECT_EQ(chooser()->m_oldGammaIndex, 1);
    EXPECT_EQ(chooser()->mSelectedMonitor, 0) << "committed only when the host is left";
    EXPECT_TRUE(chooser()->IsMonitorChanged());
    EXPECT_TRUE(hostPage().IsMonitorChanged());
    EXPECT_EQ(shown(), HostPage::kNumber);

    // Only the open windows are refreshed.
    toolWindows.open.removeAll(tools::ToolWindow::Curves);
    refreshes.clear();
    pick(0);
    EXPECT_EQ(refreshes, (QStringList{"Information.SetInfo", "CurvesEdit.SetGraphs"}));
    EXPECT_FALSE(chooser()->m_CalibrateThisDisplay()->isChecked());
    EXPECT_EQ(hostPage().told, 2);

    // The box writes the flag of the current display.
    chooser()->m_CalibrateThisDisplay()->setChecked(true);
    EXPECT_EQ(object(0).field(Field::mCalibrateThisDisplay), 1);

    // While the popup is hidden a pick does nothing, except in a one-click run.
    chooser()->m_Monitor()->hide();
    pick(1);
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_EQ(hostPage().told, 2);
    app.oneClick = true;
    pick(0);
    pick(1);
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_GE(hostPage().told, 3);
    closeToolWindows();
}

TEST_F(Chooser, IdentificationCheckByATable)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
    } starts[] = {
        {"Uncalibrated in the row text", [] {}},
        {"no display type", [this] { object(1).SetMonitorType(-1); }},
        {"NewMonitorList 1", [this] { set(1, "NewMonitorList", "1"); }},
        {"DisplayNameUser -1 with blanks", [this] { set(1, "DisplayNameUser", " -1 "); }},
        {"DisplayNameUser -2", [this] { set(1, "DisplayNameUser", "-2"); }},
        {"SensorMode 1", [this] { set(1, "SensorMode", "1"); }},
    };
    for (const auto& c : starts) {
        SCOPED_TRACE(c.name);
        start(2);
        if (std::string(c.name) != "Uncalibrated in the row text")
            set(1, "LastCalibrated", "12/18/26 11:00");
        c.arrange();
        openAt(HostPage::kNumber, app::kTrackNormal);
        hostPage().commitOnLeave = false;
        pick(1);
        EXPECT_EQ(shown(), 53) << "the identification track starts at the display choice";
        EXPECT_EQ(app::WizardState::shared().track(), app::kTrackIdentification);
        EXPECT_EQ(currentIndex(), 1);
        delete window;
        app::WizardState::shared().reset();
    }
}

TEST_F(Chooser, NoIdentificationForTheCommittedRowAnImmediateSwitchOrWithoutTheMark)
{
    start(2);  // Right is uncalibrated: it would need identifying
    set(0, "NewMonitorList", "1");
    openAt(HostPage::kNumber, app::kTrackNormal);
    hostPage().commitOnLeave = false;

    placeQuietly(1);
    pick(0);  // the committed row again
    EXPECT_EQ(shown(), HostPage::kNumber);

    chooser()->m_additionalText.clear();
    pick(1);
    EXPECT_EQ(shown(), HostPage::kNumber);
    EXPECT_EQ(currentIndex(), 1);

    chooser()->m_additionalText = "Uncalibrated";
    chooser()->OnSetActive();  // Right is now the committed display
    chooser()->m_switchImmidiately = true;
    pick(0);  // committed at once: Left is the tracker's first, so nothing is asked
    EXPECT_EQ(shown(), HostPage::kNumber);
    EXPECT_EQ(chooser()->mSelectedMonitor, 0);
    EXPECT_FALSE(chooser()->IsMonitorChanged());
}

TEST_F(Chooser, RenameSeparatorAndNamesThatReadLikeThem)
{
    start(2);
    makeCurrent(1);
    openAt(HostPage::kNumber);  // identification track: Right committed
    ASSERT_EQ(popupRows(chooser()), (QStringList{"Left", "Right - Uncalibrated", "-", "Rename..."}));
    const QString storedBefore = stored(1, "DisplayNameUser");

    // Cancel leaves the record untouched and reselects the row, the owner told all the same.
    int told = hostPage().told;
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel").typing("Ignored"));
    pick(3);
    EXPECT_EQ(dialogs.shown().back().kind, ui::DialogKind::NameEdit);
    EXPECT_EQ(dialogs.shown().back().defaultText, "Right");
    EXPECT_EQ(value(1, "DisplayNameUser"), "Right");
    EXPECT_EQ(stored(1, "DisplayNameUser"), storedBefore);
    EXPECT_EQ(chooser()->m_Monitor()->ListIndex(), 1);
    EXPECT_GT(hostPage().told, told);

    // OK stores and writes the name; the row shows it without the mark until the next fill.
    told = hostPage().told;
    dialogs.enqueue(ui::ScriptedAnswer::press("OK").typing("Studio"));
    pick(3);
    EXPECT_EQ(value(1, "DisplayNameUser"), "Studio");
    EXPECT_EQ(stored(1, "DisplayNameUser"), "Studio");
    EXPECT_EQ(popupRows(chooser()), (QStringList{"Left", "Studio", "-", "Rename..."}));
    EXPECT_EQ(chooser()->m_Monitor()->ListIndex(), 1);
    EXPECT_GT(hostPage().told, told);
    EXPECT_EQ(currentIndex(), 1);
    chooser()->OnSetActive();
    EXPECT_EQ(popupRows(chooser()).at(1), "Studio - Uncalibrated");

    // An empty name is stored too.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK").typing(""));
    pick(3);
    EXPECT_EQ(value(1, "DisplayNameUser"), "");

    // The separator reselects the row picked before and tells the owner.
    set(1, "DisplayNameUser", "Right");
    chooser()->OnSetActive();
    told = hostPage().told;
    pick(2);
    EXPECT_EQ(chooser()->m_Monitor()->ListIndex(), 1);
    EXPECT_GT(hostPage().told, told);
    EXPECT_EQ(currentIndex(), 1);

    // Displays named like the rows are handled as those rows.
    set(0, "DisplayNameUser", "-");
    set(0, "LastCalibrated", "12/18/26 10:00");
    chooser()->OnSetActive();
    pick(0);
    EXPECT_EQ(currentIndex(), 1) << "read as the separator";
    EXPECT_EQ(chooser()->m_Monitor()->ListIndex(), 1);
    set(0, "DisplayNameUser", "rename...");
    chooser()->OnSetActive();
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    pick(0);
    EXPECT_EQ(dialogs.shown().back().kind, ui::DialogKind::NameEdit) << "read as the rename row";
    EXPECT_EQ(currentIndex(), 1);
}

TEST_F(Chooser, LeavingCommitsTheChoice)
{
    start(2);
    set(1, "LastCalibrated", "12/18/26 11:00");
    openToolWindows();
    openAt(HostPage::kNumber, app::kTrackNormal);
    const QPoint before = window->geometry().center();

    // The same row: nothing moves, nothing is asked.
    EXPECT_TRUE(chooser()->OnKillActive());
    EXPECT_EQ(window->geometry().center(), before);
    EXPECT_TRUE(dialogs.shown().empty());

    // Another display asks; OK centres the main window on it.
    chooser()->OnSetActive();
    pick(1);
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_TRUE(chooser()->OnKillActive());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::DialogRequest& question = dialogs.shown()[0];
    EXPECT_EQ(question.kind, ui::DialogKind::Confirm);
    EXPECT_EQ(question.message,
              "The application window will be moved to the display \"Right\". Please be sure the "
              "display is turned on before continuing.");
    EXPECT_EQ(question.buttons.size(), 2);
    EXPECT_TRUE(question.buttons.contains("Cancel"));
    EXPECT_EQ(question.buttons.value(question.defaultButton), "OK");
    EXPECT_TRUE(question.checkBoxText.isEmpty());
    EXPECT_EQ(question.placement, 1);
    EXPECT_TRUE(near(window->geometry().center(), displayCentre(1)));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(chooser()->mSelectedMonitor, 1);
    EXPECT_FALSE(visibleFlag(chooser()->m_Monitor())) << "hidden until the next entry";

    // The tracker's first display is placed without a question.
    chooser()->OnSetActive();
    pick(0);
    EXPECT_TRUE(chooser()->OnKillActive());
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(near(window->geometry().center(), displayCentre(0)));

    // Cancel goes back to the committed display and keeps the host.
    chooser()->OnSetActive();
    pick(1);
    refreshes.clear();
    const int entered = hostPage().entered;
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    EXPECT_FALSE(chooser()->OnKillActive());
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_EQ(globals->currentDisplayId(), object(0).GetMonitorHandle());
    EXPECT_EQ(refreshes, (QStringList{"Information.SetInfo", "Curves.SetGraphs", "CurvesEdit.SetGraphs"}));
    EXPECT_EQ(hostPage().entered, entered + 1) << "the current page is entered again";
    EXPECT_EQ(chooser()->m_Monitor()->ListIndex(), 0);
    EXPECT_FALSE(chooser()->IsMonitorChanged());
    EXPECT_TRUE(near(window->geometry().center(), displayCentre(0)));

    // Next from the host with the question cancelled stays on the page.
    pick(1);
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    window->NextButton()->click();
    EXPECT_EQ(shown(), HostPage::kNumber);
    closeToolWindows();
}

TEST_F(Chooser, BadInputKeepsTheCurrentDisplayAndTheWindow)
{
    start(2);
    set(1, "LastCalibrated", "12/18/26 11:00");
    openAt(HostPage::kNumber, app::kTrackIdentification);
    QList<store::UserMessage> messages;
    const store::UserSink previous = store::setUserSink([&](const store::UserMessage& m) { messages << m; });

    // A display without a record: the records' messages, nothing stored, the rows carry on.
    const int64_t record = object(0).mDI_Index();
    object(0).setDI_Index(-1);
    dialogs.enqueue(ui::ScriptedAnswer::press("OK").typing("Studio"));
    pick(3);
    EXPECT_FALSE(messages.isEmpty());
    EXPECT_EQ(value(0, "DisplayNameUser"), "DisplayInfo.GetValue") << "no record to read";
    EXPECT_EQ(popupRows(chooser()).at(0), "Studio");
    EXPECT_EQ(currentIndex(), 0);
    object(0).setDI_Index(record);
    EXPECT_EQ(value(0, "DisplayNameUser"), "Left");

    // A row past the tracker's displays is refused by the tracker: the current display stays.
    chooser()->m_Monitor()->AddRow("Ghost");
    pick(chooser()->m_Monitor()->ListCount() - 1);
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_EQ(globals->currentDisplayId(), object(0).GetMonitorHandle());

    // A display no longer attached: confirmed, the window stays where it is.
    chooser()->OnSetActive();
    pick(1);
    const QPoint before = window->geometry().topLeft();
    ASSERT_TRUE(world->removeDisplay(object(1).GetMonitorHandle()).ok());
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_TRUE(chooser()->OnKillActive());
    EXPECT_EQ(window->geometry().topLeft(), before);
    store::setUserSink(previous);
}

TEST_F(Chooser, WithOneDisplayLeavingNeverAsks)
{
    start(1);
    openAt(HostPage::kNumber, app::kTrackNormal);
    EXPECT_EQ(popupRows(chooser()), QStringList{"Left"});
    pick(0);
    EXPECT_TRUE(chooser()->OnKillActive());
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
}  // namespace zentyr::pages::test
