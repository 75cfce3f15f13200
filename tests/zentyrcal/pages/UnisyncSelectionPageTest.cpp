// The display-matching selection page in the real main window over the real libraries and the
// real page order on track 1 (page 35 and the pages around it stubs): the layout by a table, the
// rows from the displays, Next by the ticks, the name texts linked to their boxes, the match type
// and the lowest brightness typed, what leaving stores and marks, the announcement, Back, and
// seven displays.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include "zentyrcal/pages/TGT_Unisync.h"
#include "zentyrcal/pages/UnisyncParts.h"
#include "zentyrcal/pages/WizardPageKit.h"

namespace zentyr::pages::test {
namespace {

using Page = TGT_Unisync;
// Follows the ticks, the match type and the typed brightness from the page into the shared
// WizardState and the displays' corrected white. Tests that use the page call enter() first, which
// starts the displays, names them and opens the page on the matching track. Next stores the
// choices and goes to page 35, while Back returns to the normal track and leaves the stored values
// alone. The announcement comes from a timer after Next, so scripted answers are queued before the
// click.
constexpr char kAnnouncement[] =
    "First we will measure the maximum brightness that each monitor is capable of producing.";
// Serves both as the dialog's suppression key and as the name of the preference set when its box
// is ticked.
constexpr char kAnnouncementKey[] = "dontShowAgain_UnisyncMeasureLuminance";

class SelectionPage : public DisplaySetup {
protected:
    Page& page() { return *static_cast<Page*>(sheet().page(Page::kNumber)); }
    QRect place(const QWidget* control) { return pagePlace(&page(), control); }
    // count displays, the first three named "Left", "Centre" and "Right", page 49 entered on track 1.
    void enter(int count = 3)
    {
        // The displays have to exist before they can be named, and they are named before the page
        // opens so that its entry finds the names. Displays from the fourth on keep the name they
        // started with.
        start(count);
        const char* names[] = {"Left", "Centre", "Right"};
        for (int i = 0; i < count && i < 3; ++i)
            set(i, "DisplayNameUser", names[i]);
        openAt(Page::kNumber, app::kTrackMatching);
    }
    // One character for each row: "-" for a hidden box, "x" for a ticked one and "o" for a cleared
    // one. With three displays, "xxo---" means that only the third is cleared.
    QString ticks()
    {
        QString s;
        for (int i = 0; i < unisync::kRows; ++i)
            s += !visibleFlag(page().Selected(i)) ? '-' : (page().Selected(i)->isChecked() ? 'x' : 'o');
        return s;
    }
    colour::XYZColor white(int index) { return object(index).GetCorrectedWhite(); }
};

TEST_F(SelectionPage, LayoutByTable)
{
    // One display is enough, since a control keeps its place even when its row is hidden.
    enter(1);
    struct Row {
        const char* name;
        QWidget* control;
        QRect place;
    };
    // Name 3 starts one pixel further left and is one pixel wider than the others, so the right
    // edges agree: 225 + 651 = 226 + 650 = 876.
    const Row rows[] = {
        {"box 0", page().Selected(0), {196, 304, 18, 25}},
        {"box 5", page().Selected(5), {196, 429, 18, 25}},
        {"name 0", page().Name(0), {226, 308, 650, 24}},
        {"name 3", page().Name(3), {225, 383, 651, 24}},
        {"name 5", page().Name(5), {226, 433, 650, 24}},
        {"field", page().m_LuminanceTargetValue(), {820, 485, 86, 22}},
        {"help link", page().QuestionHelpLink(), {916, 484, 24, 24}},
        {"studio icon", page().StudioIcon(), {691, 705, 195, 121}},
        {"match 0", page().MatchType(0), {196, 194, 17, 20}},
        {"match 1", page().MatchType(1), {196, 220, 17, 20}},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.control, nullptr) << row.name;
        EXPECT_EQ(place(row.control), row.place) << row.name;
    }
    for (int i = 1; i < unisync::kRows; ++i)
        EXPECT_EQ(place(page().Selected(i)).top() - place(page().Selected(i - 1)).top(), 25) << i;
    expectBrightnessMask(*page().m_LuminanceTargetValue());
    // Index 6 is one past the last row, and the accessors answer it with null.
    EXPECT_EQ(page().Name(6), nullptr);
    EXPECT_EQ(page().Selected(6), nullptr);
    EXPECT_GE(place(page().StudioIcon()).top(), kPageHeight) << "never seen";
    EXPECT_TRUE(tableFaults({"TGT_Unisync"}).isEmpty()) << tableFaults({"TGT_Unisync"}).join("; ").toStdString();
}

TEST_F(SelectionPage, RowsFollowTheDisplaysAndNextTheTicks)
{
    enter(3);
    EXPECT_EQ(page().Name(0)->text(), "Left");
    EXPECT_EQ(page().Name(1)->text(), "Centre");
    EXPECT_EQ(page().Name(2)->text(), "Right");
    for (int i = 3; i < unisync::kRows; ++i)
        EXPECT_EQ(page().Name(i)->text(), "") << i;
    // On entry each row that has a display is ticked and the other boxes are hidden.
    EXPECT_EQ(ticks(), "xxx---");
    EXPECT_TRUE(window->NextButton()->isEnabled());
    EXPECT_FALSE(visibleFlag(page().RectangleLowestBrightness()));

    for (int i = 0; i < 3; ++i)
        page().Selected(i)->click();
    EXPECT_EQ(ticks(), "ooo---");
    // Next needs at least one ticked display; a single tick below enables it again.
    EXPECT_FALSE(window->NextButton()->isEnabled());
    page().Selected(1)->click();
    EXPECT_TRUE(window->NextButton()->isEnabled());
    // Read before Next is pressed: the flags already follow the clicks.
    EXPECT_EQ((app::WizardState::shared().matchMonitor),
              (std::array<bool, 6>{false, true, false, false, false, false}));

    // A press on the name's text flips its box; one right of the text does nothing.
    QTest::mouseClick(page().Name(0), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(ticks(), "xxo---");
    // The label is 650 pixels wide, so x = 600 is still inside the control but well past the end
    // of "Left". The text's width counts, not the label's.
    QTest::mouseClick(page().Name(0), Qt::LeftButton, {}, QPoint(600, 10));
    EXPECT_EQ(ticks(), "xxo---");
}

TEST_F(SelectionPage, MatchTypeAndTheLowestBrightnessOfOtherComputers)
{
    enter(2);
    QTest::mouseClick(page().Title111(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(page().MatchType(1)->isChecked());
    EXPECT_FALSE(page().MatchType(0)->isChecked());
    EXPECT_TRUE(visibleFlag(page().RectangleLowestBrightness()));
    EXPECT_EQ(page().m_LuminanceTargetValue()->text(), "");

    // Switching the match type empties the field.
    QTest::keyClicks(page().m_LuminanceTargetValue(), "99.5");
    QTest::mouseClick(page().Title11(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_FALSE(visibleFlag(page().RectangleLowestBrightness()));
    page().MatchType(1)->click();
    EXPECT_EQ(page().m_LuminanceTargetValue()->text(), "");

    // Answers the announcement that follows Next; it is queued first because the dialog appears
    // later, from the event loop.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    QTest::keyClicks(page().m_LuminanceTargetValue(), "99.5");
    window->NextButton()->click();
    EXPECT_EQ(shown(), 35);
    // The fraction is cut off, not rounded: 99.5 is stored as 99.
    EXPECT_EQ(app::WizardState::shared().otherLuminance, 99);

    // Back on the page: this computer only again, the field empty; an empty field stores 0.
    window->BackButton()->click();
    ASSERT_EQ(shown(), Page::kNumber);
    EXPECT_TRUE(page().MatchType(0)->isChecked());
    page().MatchType(1)->click();
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    window->NextButton()->click();
    EXPECT_EQ(app::WizardState::shared().otherLuminance, 0);
}

TEST_F(SelectionPage, TypedBrightnessReadsItsLeadingNumber)
{
    const struct {
        const char* text;
        // Parsing stops at the first character that does not belong to the number, so "12abc"
        // gives 12, and text without a leading number gives 0. A leading blank, a missing integer
        // part and a trailing point are accepted. The fraction is kept here and lost only when the
        // value is stored.
        double number;
    } cases[] = {{"99.5", 99.5}, {"", 0}, {"abc", 0}, {"12abc", 12}, {" 7", 7}, {".5", 0.5}, {"180.", 180}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(unisync::leadingNumber(c.text), c.number) << c.text;
}

TEST_F(SelectionPage, LeavingStoresMarksAndAnnounces)
{
    enter(3);
    // Three different whites, so that a mark on the wrong display or a changed X or Z would show.
    object(0).SetCorrectedWhite({95.0, 100.0, 108.0});
    object(1).SetCorrectedWhite({47.5, 50.0, 54.0});
    object(2).SetCorrectedWhite({19.0, 20.0, 21.6});
    page().Selected(1)->click();
    ui::ScriptedAnswer ok = ui::ScriptedAnswer::press("OK");
    // Also ticks the dialog's box, which is what sets the preference checked at the end of this
    // step.
    ok.ticking(true);
    dialogs.enqueue(ok);
    window->NextButton()->click();
    EXPECT_EQ(shown(), 35);
    // Rows 3 to 5 are true although only three displays exist, so a flag alone does not prove that
    // there is a display at that position.
    EXPECT_EQ((app::WizardState::shared().matchMonitor), (std::array<bool, 6>{true, false, true, true, true, true}));
    // The mark replaces only Y with -1; X and Z keep the measured values.
    EXPECT_EQ(white(0).Y, -1.0);
    EXPECT_EQ(white(0).X, 95.0);
    EXPECT_EQ(white(0).Z, 108.0);
    EXPECT_EQ(white(1).Y, 50.0) << "not ticked";
    EXPECT_EQ(white(2).Y, -1.0);
    EXPECT_EQ(white(2).Z, 21.6);

    EXPECT_TRUE(dialogs.shown().empty()) << "250 ms later";
    // Runs the event loop for up to two seconds so that the timer can fire; a plain comparison
    // would see no dialog yet.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.shown().size(), size_t(1), 2000);
    const ui::DialogRequest& announced = dialogs.shown()[0];
    EXPECT_EQ(announced.message, kAnnouncement);
    EXPECT_EQ(announced.buttons, QStringList{"OK"});
    EXPECT_EQ(announced.suppressionKey, kAnnouncementKey);
    EXPECT_TRUE(globals->gNewPrefs->GetValueBoolean(kAnnouncementKey));

    // Ticked once: not shown again.
    window->BackButton()->click();
    ASSERT_EQ(shown(), Page::kNumber);
    window->NextButton()->click();
    // Longer than the 250 ms delay, so a second announcement would have appeared by now.
    QTest::qWait(400);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(SelectionPage, EntrySetsTheProofImageAndBackStoresNothing)
{
    enter(2);
    app::WizardState& state = app::WizardState::shared();
    EXPECT_EQ(state.proofImage, 21);
    EXPECT_EQ(state.track(), app::kTrackMatching);
    // Changed by hand and entered again, to show that each entry sets 21 and not just the first
    // one.
    state.proofImage = 24;
    // Leaving through Next with the field empty would store 0, so an unchanged 150 shows that Back
    // wrote nothing.
    state.otherLuminance = 150;
    object(0).SetCorrectedWhite({95.0, 100.0, 108.0});
    page().OnSetActive();
    EXPECT_EQ(state.proofImage, 21);

    page().Selected(0)->click();
    page().Selected(1)->click();
    ASSERT_FALSE(window->NextButton()->isEnabled());
    bool cancel = false;
    page().OnButtonClick(cancel, app::kButtonBack);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(state.track(), app::kTrackNormal);
    // The button belongs to the window and not to this page, so Back has to enable it again for
    // the page that follows.
    EXPECT_TRUE(window->NextButton()->isEnabled());
    EXPECT_EQ(state.otherLuminance, 150);
    EXPECT_EQ(white(0).Y, 100.0);
    QTest::qWait(400);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(SelectionPage, SevenDisplaysGetSixRows)
{
    enter(7);
    EXPECT_EQ(ticks(), "xxxxxx");
    // Only the first three displays were named; the default name counts from one, so position 5
    // shows "Display 6".
    EXPECT_EQ(page().Name(5)->text(), "Display 6");
    // The seventh display has no row. Giving it a known white makes an unwanted mark visible.
    object(6).SetCorrectedWhite({95.0, 100.0, 108.0});
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    window->NextButton()->click();
    EXPECT_EQ(shown(), 35);
    EXPECT_EQ(object(6).GetCorrectedWhite().Y, 100.0) << "position 6 is never matched";
    EXPECT_EQ(object(5).GetCorrectedWhite().Y, -1.0);
    // Six flags are spread over seven positions; the one beyond the rows comes out false.
    const std::vector<bool> matched = unisync::matchedPositions(app::WizardState::shared(), 7);
    EXPECT_EQ(matched, (std::vector<bool>{true, true, true, true, true, true, false}));
}

}  // namespace
}  // namespace zentyr::pages::test
