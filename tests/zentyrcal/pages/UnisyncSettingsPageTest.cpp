// The display-matching settings page in the real main window over the real libraries and the
// real page order of track 1 (page 43 a stub): the rows, lowest maximum and proposal by a table,
// what leaving forward applies to every matched display and Back does not, the return from
// page 43, the popups' guards over a recording double, the layout and seven displays.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include "common/plugins/GammaTarget.h"
#include "zentyrcal/pages/TGT_UnisyncSettings.h"
#include "zentyrcal/pages/WizardPageKit.h"

namespace zentyr::pages::test {
namespace {

using Page = TGT_UnisyncSettings;

// The shared popups: fixed rows, every call noted.
class RecordingPopups : public TargetPopupOperations {
public:
    // The target popup calls, like the luminance ones further down, leave no trace, so calls holds
    // gamma and white point traffic alone and can be compared as a whole list.
    void TargetPopup_Setup(QComboBox&) override {}
    void TargetPopup_SetToCurrentTarget(QComboBox&) override {}
    void TargetPopup_Hit(QComboBox&, int, const QString&) override {}
    const PopupsContext* context() const override { return nullptr; }
    // Clearing first keeps the popup at four rows however often it is set up. Row 2 is the
    // separator that the guard test selects.
    void GammaPopup_Setup(QComboBox& popup) override
    {
        calls << "GammaSetup";
        popup.clear();
        popup.addItems({"Gamma 1.8", "Gamma 2.2", "-", "Curve"});
    }
    void GammaPopup_SetToCurrentTarget(QComboBox& popup) override
    {
        // The popup is hidden while its index moves. The page ignores a gamma change on a hidden
        // popup, so this selection gives no GammaHit.
        calls << "GammaSelect";
        popup.hide();
        popup.setCurrentIndex(1);
        popup.show();
    }
    // Row and text are both noted, as in "GammaHit 1 Gamma 2.2", so a handler passing the index of
    // one row and the text of another shows up.
    void GammaPopup_Hit(QComboBox&, int index, const QString& text) override
    {
        calls << QString("GammaHit %1 %2").arg(index).arg(text);
    }
    void WhitePointPopup_Setup(QComboBox& popup) override
    {
        calls << "WhiteSetup";
        popup.clear();
        popup.addItems({"5000K", "6500K", "-", "Do Not Adjust"});
    }
    void WhitePointPopup_SetToCurrentTarget(QComboBox& popup) override
    {
        calls << "WhiteSelect";
        popup.setCurrentIndex(1);  // while shown: the page's own guard holds it off
    }
    void WhitePointPopup_Hit(QComboBox&, const QString& text) override { calls << "WhiteHit " + text; }
    void LuminancePopup_Setup(QComboBox&) override {}
    void LuminancePopup_SetToCurrentTarget(QComboBox&) override {}
    void LuminancePopup_Hit(QComboBox&, const QString&) override {}

    QStringList calls;
};

class SettingsPage : public DisplaySetup {
protected:
    void SetUp() override
    {
        DisplaySetup::SetUp();
        // The page number under test gets the real page, wired to the recording popups; for other
        // numbers the function returns null.
        ownPages = [this](int number) -> app::WizardPage* {
            return number == Page::kNumber ? new Page(pagesContext(), &popups) : nullptr;
        };
    }
    // The page is looked up anew on each call, so the helper still works after a test has deleted
    // one window and opened another. A window must be open.
    Page& page() { return *static_cast<Page*>(sheet().page(Page::kNumber)); }
    // count displays with these maxima, those given matched, page 41 entered on track 1.
    void enter(const std::vector<double>& maxima, std::vector<bool> matched, int other, int64_t recommendation)
    {
        // The displays have to exist before object(i) can be given its white, and everything the
        // page reads on entry has to be in place before openAt. matched needs an entry for each
        // display that has a flag.
        start(int(maxima.size()));
        app::WizardState& state = app::WizardState::shared();
        for (size_t i = 0; i < maxima.size(); ++i) {
            // The middle value is the maximum. Its neighbours are scaled away from it, so reading
            // the wrong component shows: 180.6 sits between about 171.6 and 195.0, and only the
            // middle one gives "180 candelas".
            object(int(i)).SetCorrectedWhite({maxima[i] * 0.95, maxima[i], maxima[i] * 1.08});
            if (i < state.matchMonitor.size())
                state.matchMonitor[i] = matched[i];
        }
        // The wizard state is shared and outlives a window, so both values are set for every case,
        // zero included.
        state.otherLuminance = other;
        state.gWhiteLevelRecommendation = recommendation;
        openAt(Page::kNumber, app::kTrackMatching);
    }
    QStringList rows()
    {
        QStringList all;
        // All six rows are read, and an unused one comes out as a bare "|". A row left filled or a
        // gap between rows therefore changes the list.
        for (int i = 0; i < 6; ++i)
            all << page().Name(i)->text() + "|" + page().Brightness(i)->text();
        return all;
    }
    void type(const QString& value)
    {
        // Real key events go through the field's own input handling, which setText would bypass.
        // An empty value leaves the field cleared.
        page().m_LuminanceTargetValue()->clear();
        QTest::keyClicks(page().m_LuminanceTargetValue(), value);
    }
    double appliedTo(int index) { return target(index).GetTargetWhiteLuminance(); }

    RecordingPopups popups;
};

TEST_F(SettingsPage, RowsLowestMaximumAndProposalByTable)
{
    // Maxima are cut to whole candelas before they are compared: 245.3 and 180.6 give 245 and 180,
    // so the lowest is 180. Other computers join in when their value is not zero. The proposal is
    // the smaller of recommendation and lowest maximum: 200 becomes 180, 120 stays. With nothing
    // matched the lowest stays at 9999 and the recommendation passes unchanged.
    const QString e = "|";
    const struct {
        const char* name;
        std::vector<double> maxima;
        std::vector<bool> matched;
        int other;
        int64_t recommendation;
        QStringList rows;
        double lowest;
        const char* field;
    } cases[] = {
        {"recommendation below",
         {245.3, 180.6},
         {true, true},
         0,
         120,
         {"Left:|245 candelas", "Right:|180 candelas", e, e, e, e},
         180,
         "120"},
        {"recommendation above",
         {245.3, 180.6},
         {true, true},
         0,
         200,
         {"Left:|245 candelas", "Right:|180 candelas", e, e, e, e},
         180,
         "180"},
        {"other computers",
         {245.3, 180.6},
         {true, true},
         150,
         200,
         {"Left:|245 candelas", "Right:|180 candelas", "Other Displays:|150 candelas", e, e, e},
         150,
         "150"},
        {"no reading",
         {245.3, 180.6},
         {true, true},
         0,
         0,
         {"Left:|245 candelas", "Right:|180 candelas", e, e, e, e},
         180,
         "0"},
        {"none matched", {245.3, 180.6}, {false, false}, 0, 120, {e, e, e, e, e, e}, 9999, "120"},
        {"no gap",
         {245.3, 99.0, 180.6},
         {false, true, true},
         0,
         120,
         {"Right:|99 candelas", "Display 3:|180 candelas", e, e, e, e},
         99,
         "99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.maxima, c.matched, c.other, c.recommendation);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(page().mLowestMax, c.lowest);
        EXPECT_EQ(page().m_LuminanceTargetValue()->text(), c.field);
        // Filled rows stand 24 pixels apart from 214 down, so the second is at 238. The loop ends
        // at the first empty name and checks nothing when no display is matched.
        for (int i = 0; i < 6 && !page().Name(i)->text().isEmpty(); ++i)
            EXPECT_EQ(pagePlace(&page(), page().Name(i)).top(), 214 + 24 * i) << i;
        delete window;
    }
}

TEST_F(SettingsPage, NamesWithoutUserNameOrRecord)
{
    start(2);
    // An empty user name does not drop the display: it keeps its row, and the colon is still added
    // to the empty text.
    globals->displayInfo()->SetValue(object(1), "DisplayNameUser", "");
    app::WizardState::shared().matchMonitor = {true, true};
    openAt(Page::kNumber, app::kTrackMatching);
    EXPECT_EQ(page().Name(1)->text(), ":");
}

TEST_F(SettingsPage, LeavingAppliesTheCommonTargetToEveryMatchedDisplay)
{
    // The lowest matched maximum is 180. 300 is held down to it, 99.9 loses its fraction, and an
    // empty field or a zero falls back to 180. Only 120 is applied as typed.
    const struct {
        const char* typed;
        double applied;
    } cases[] = {{"300", 180}, {"99.9", 99}, {"", 180}, {"0", 180}, {"120", 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        enter({245.3, 250.0, 180.6}, {true, false, true}, 0, 120);
        target(0).SetUserBlackLuminance(0.5);
        object(0).setGrayBalanced(1);
        // Gamma and white point come from the current display, while luminance comes from the
        // field. Display 1 is current but not matched, so it must hand out its target and keep its
        // own luminance.
        wizardWorld.makeDisplayCurrent(1);  // the source need not be matched
        plugins::GammaTargetObject source = target(1);
        source.SetTargetGammaExt(2.4);
        source.SetTargetWhitePoint(5000);
        // Read before Next, because afterwards nothing else would tell what the unmatched display
        // had.
        const double ownLuminance = appliedTo(1);
        type(c.typed);
        openToolWindows(true, false, false);
        // Cleared just before the click, so entry 0 is the first refresh that Next causes.
        // value(0) gives an empty string when there was none, which fails the comparison without
        // an out-of-range access.
        refreshes.clear();
        window->NextButton()->click();
        EXPECT_EQ(shown(), 43);
        EXPECT_EQ(refreshes.value(0), "Information.SetInfo") << "the information window shows the current display";
        closeToolWindows();
        // The curves are compared point by point as well, since an equal gamma number alone would
        // not show that the table behind it was copied too.
        std::vector<double> chosenCurve(256), appliedCurve(256);
        ASSERT_TRUE(source.GetTargetCurve(1, chosenCurve));
        for (int i : {0, 2}) {
            plugins::GammaTargetObject display = target(i);
            EXPECT_EQ(display.GetTargetGamma(), 2.4) << i;
            ASSERT_TRUE(display.GetTargetCurve(1, appliedCurve)) << i;
            EXPECT_EQ(appliedCurve, chosenCurve) << i << ": the curve of the gamma named";
            EXPECT_EQ(display.GetTargetKelvin(), 5000) << i;
            EXPECT_EQ(display.mLuminanceMode(), 1) << i;
            EXPECT_EQ(display.GetTargetWhiteLuminance(), c.applied) << i;
            // Just the part before the first dot is compared, so whatever follows it in the name
            // is left open.
            EXPECT_EQ(display.GetTargetName().section('.', 0, 0), "Untitled") << i;
        }
        // Applying the target leaves the gray balance flag that was set on this matched display
        // before.
        EXPECT_EQ(object(0).mGrayBalanced(), 1);
        EXPECT_EQ(target(0).GetTargetWhiteLuminance(), c.applied);
        EXPECT_EQ(appliedTo(1), ownLuminance) << "not matched";
        EXPECT_FALSE(visibleFlag(page().m_ListGamma()));
        delete window;
    }
}

TEST_F(SettingsPage, NothingMatchedAppliesNothing)
{
    enter({245.3, 180.6}, {false, false}, 0, 120);
    // The luminance is read after the page opened, so the comparison covers what Next does and not
    // the opening.
    const double before = appliedTo(0);
    window->NextButton()->click();
    EXPECT_EQ(appliedTo(0), before);
}

TEST_F(SettingsPage, BackAppliesNothingAndTheReturnFromPage43RebuildsTheProposal)
{
    enter({245.3, 180.6}, {true, true}, 0, 120);
    const double before = appliedTo(0);
    type("150");
    window->BackButton()->click();
    EXPECT_EQ(appliedTo(0), before);

    openAt(Page::kNumber, app::kTrackMatching);
    type("150");
    window->NextButton()->click();
    ASSERT_EQ(shown(), 43);
    window->BackButton()->click();
    ASSERT_EQ(shown(), Page::kNumber);
    // The typed 150 is gone: entering again computes the proposal anew, the smaller of 120 and
    // 180.
    EXPECT_EQ(page().m_LuminanceTargetValue()->text(), "120");
    // Leaving forward hides the popups, as the test above checks for gamma, so the return has to
    // show them again.
    EXPECT_TRUE(visibleFlag(page().m_ListGamma()));
    EXPECT_TRUE(visibleFlag(page().m_ListWhitePoint()));
    // The page has been entered three times by now, yet the white point rows were set up once.
    EXPECT_EQ(popups.calls.count("WhiteSetup"), 1) << "filled once";
    EXPECT_EQ(page().m_ListWhitePoint()->count(), 4);
}

TEST_F(SettingsPage, PopupHandlersAndTheirGuards)
{
    enter({245.3, 180.6}, {true, true}, 0, 120);
    // The double selects row 1 while the popup is visible, so the page's own flag has to keep that
    // change from counting as the user's choice.
    EXPECT_FALSE(popups.calls.contains("WhiteHit 6500K")) << "the page's own selection";
    popups.calls.clear();
    QComboBox* gamma = page().m_ListGamma();
    // Moving off the separator is a second index change, and that one is reported as a hit on row
    // 1; row 2 itself never reaches the double.
    gamma->setCurrentIndex(2);  // the separator: the row above
    EXPECT_EQ(gamma->currentIndex(), 1);
    gamma->setCurrentIndex(3);  // "Curve" does nothing
    gamma->setCurrentIndex(0);
    page().m_ListWhitePoint()->setCurrentIndex(3);
    EXPECT_EQ(popups.calls, (QStringList{"GammaHit 1 Gamma 2.2", "GammaHit 0 Gamma 1.8", "WhiteHit Do Not Adjust"}));

    popups.calls.clear();
    // Both indexes really change here, gamma from 0 to 1 and white point from 3 to 0, so an empty
    // list means the guards held and not that there was nothing to report.
    gamma->hide();
    gamma->setCurrentIndex(1);
    page().m_supressHit = true;
    page().m_ListWhitePoint()->setCurrentIndex(0);
    EXPECT_TRUE(popups.calls.isEmpty());
}

TEST_F(SettingsPage, LayoutAndTabOrder)
{
    enter({245.3}, {true}, 0, 120);
    const struct {
        const char* name;
        QWidget* control;
        QRect place;
    } rows[] = {
        {"field", page().m_LuminanceTargetValue(), {481, 409, 81, 22}},
        {"gamma", page().m_ListGamma(), {314, 526, 248, 20}},
        {"white point", page().m_ListWhitePoint(), {314, 581, 248, 20}},
        {"name 0", page().Name(0), {195, 214, 213, 24}},
        {"brightness 5", page().Brightness(5), {443, 338, 155, 24}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(pagePlace(&page(), row.control), row.place) << row.name;
    expectBrightnessMask(*page().m_LuminanceTargetValue());
    // Rows run from 0 to 5; an index past them gives null.
    EXPECT_EQ(page().Name(6), nullptr);
    EXPECT_EQ(page().Brightness(6), nullptr);
    // Follows the focus chain as the Tab key would, skipping what is hidden, disabled, outside the
    // page or not reachable by Tab. It stops on coming back to its start and then returns null.
    auto nextTabStop = [this](QWidget* from) -> QWidget* {
        for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&page()) && w->isEnabled() &&
                page().isAncestorOf(w))
                return w;
        return nullptr;
    };
    EXPECT_EQ(nextTabStop(page().m_LuminanceTargetValue()), page().m_ListGamma());
    EXPECT_EQ(nextTabStop(page().m_ListGamma()), page().m_ListWhitePoint());
    EXPECT_TRUE(tableFaults({"TGT_UnisyncSettings"}).isEmpty())
        << tableFaults({"TGT_UnisyncSettings"}).join("; ").toStdString();
}

TEST_F(SettingsPage, SevenDisplaysAndOtherComputersBeyondTheRows)
{
    start(7);
    app::WizardState& state = app::WizardState::shared();
    // Six flags for seven displays: the last display has no flag at all.
    state.matchMonitor = {true, true, true, true, true, true};
    state.otherLuminance = 90;
    state.gWhiteLevelRecommendation = 200;
    // The maxima run from 150 to 156, all above the 90 of the other computers, so a result of 90
    // can come from nowhere else.
    for (int i = 0; i < 7; ++i)
        object(i).SetCorrectedWhite({100, 150.0 + i, 100});
    openAt(Page::kNumber, app::kTrackMatching);
    EXPECT_EQ(page().Name(5)->text(), "Display 6:");
    EXPECT_EQ(page().mLowestMax, 90) << "the other computers count without a row";
    const double before = appliedTo(6);
    // The recommendation of 200 is cut to 90, and Next applies that to the sixth display, the last
    // one with a flag.
    window->NextButton()->click();
    EXPECT_EQ(appliedTo(5), 90);
    EXPECT_EQ(appliedTo(6), before) << "position 6 is never matched";
}

}  // namespace
}  // namespace zentyr::pages::test
