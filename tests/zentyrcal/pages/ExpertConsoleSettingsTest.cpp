// Page 24's settings: the target popup, gamma or curve through the combined menu, the white
// point and luminance fields, room light, the video-card correction and the tuning question
// before a setting changes.
#include "tests/zentyrcal/pages/ExpertConsoleFixture.h"

#include "common/ui/MultiPopupMenu.h"

#include <QMenu>
#include <QTest>

namespace zentyr::pages::test {
namespace {

// None of the rows A, B and c matches the current target, so entry appends a separator at index 3
// and the target at index 4. The row shows the bare name: ":u:Mine.tgt" becomes "Mine".
TEST_F(ExpertConsole, ATargetMatchingNoRowIsAddedOnceAfterASeparator)
{
    start(1);
    current().SetTargetName(":u:Mine.tgt");
    openExpert();
    EXPECT_EQ(rows(expert().TargetPopup()), (QStringList{"A", "B", "c", "-", "Mine"}));
    EXPECT_EQ(expert().TargetPopup()->currentText(), "Mine");
    EXPECT_TRUE(expertWorld.noted("TargetPopup_Hit").filter("Mine").size() == 1) << "entry loads the current target";
}

TEST_F(ExpertConsole, TheSeparatorLoadsTheRowAbove)
{
    start(1);
    current().SetTargetName(":u:Mine.tgt");
    openExpert();
    // Entry has already noted a hit for Mine, so the log is emptied to leave only what the pick
    // causes.
    expertWorld.calls.clear();
    // Index 3 is the "-" between c at 2 and Mine at 4. The pick moves up to row 2 and loads c.
    expert().TargetPopup()->setCurrentIndex(3);
    EXPECT_EQ(expertWorld.noted("TargetPopup_Hit"), QStringList{"TargetPopup_Hit:c"});
    EXPECT_EQ(expert().TargetPopup()->currentText(), "c");

    // Now the separator is row 0 with nothing above it, so the choice falls to row 1, X. The new
    // rows reach the popup when go(24) enters the page again.
    expertWorld.targetRows = {{"-", ""}, {"X", ":t:X.tgt"}, {"Y", ":t:Y.tgt"}};
    go(24);
    expertWorld.calls.clear();
    expert().TargetPopup()->setCurrentIndex(0);
    EXPECT_EQ(expertWorld.noted("TargetPopup_Hit"), QStringList{"TargetPopup_Hit:X"}) << "the first row: row 1";
}

TEST_F(ExpertConsole, TheUntitledRowLoadsNothing)
{
    start(1);
    current().SetTargetName(":t:A.tgt");
    openExpert();
    current().SetTargetName("Untitled.tgt");
    expert().TargetPopup()->setCurrentIndex(1);  // B, then back to the hand-made target
    current().SetTargetName("Untitled.tgt");
    go(24);
    expertWorld.calls.clear();
    const int untitled = expert().TargetPopup()->findText("Untitled");
    ASSERT_GE(untitled, 0);
    // QComboBox signals a change only when the index really changes, so the popup is moved to A
    // first. The clear that follows drops whatever that move noted, and the empty log at the end
    // then speaks for the Untitled row alone.
    expert().TargetPopup()->setCurrentIndex(0);
    expertWorld.calls.clear();
    expert().TargetPopup()->setCurrentIndex(expert().TargetPopup()->findText("Untitled"));
    EXPECT_TRUE(expertWorld.noted("TargetPopup_Hit").isEmpty());
}

// The sign of the target gamma picks the mode: 2.2 shows the gamma popup, -1 hides it and shows
// the curve popup. The header, the radio buttons and the combined menu's text follow the same
// choice.
TEST_F(ExpertConsole, TheTargetGammaChoosesGammaOrCurveMode)
{
    start(1);
    current().SetTargetGamma(2.2);
    openExpert();
    EXPECT_TRUE(expert().GammaButton()->isChecked());
    EXPECT_FALSE(expert().GammaPopup()->isHidden());
    EXPECT_TRUE(expert().CurvePopup()->isHidden());
    EXPECT_EQ(expert().GammaHeader()->text(), "Gamma");

    current().SetTargetGamma(-1);
    // Setting the gamma on the record does not tell the page; entering it again makes it read the
    // target.
    go(24);
    EXPECT_TRUE(expert().NonGammaButton()->isChecked());
    EXPECT_TRUE(expert().GammaPopup()->isHidden());
    EXPECT_FALSE(expert().CurvePopup()->isHidden());
    EXPECT_EQ(expert().GammaHeader()->text(), "Curve");
    EXPECT_EQ(expert().CombinedCurveMenu()->currentText(), "Soft");
}

TEST_F(ExpertConsole, PicksInTheCombinedMenu)
{
    start(1);
    current().SetTargetGamma(-1);
    openExpert();
    ui::MultiPopupMenu& combined = *expert().CombinedCurveMenu();
    EXPECT_EQ(combined.menuCount(), 2);

    popups.calls.clear();
    // The signal is emitted directly, without opening the menu. It names the popup the row belongs
    // to and the row's index in that popup, so row 0 of the gamma popup is 1.8.
    emit combined.Change(expert().GammaPopup(), 0);
    EXPECT_EQ(expert().GammaHeader()->text(), "Gamma");
    EXPECT_FALSE(expert().GammaPopup()->isHidden());
    EXPECT_EQ(popups.hits(), QStringList{"GammaPopup_Hit:0:1.8@0"});
    EXPECT_EQ(combined.currentText(), "1.8");

    EXPECT_TRUE(expert().GammaButton()->isChecked());
    EXPECT_FALSE(expert().NonGammaButton()->isChecked());
    // Row 2 of the curve popup is "Other...", which stands for no curve of its own. That is why
    // the popup must return to the current curve's row once the editor is done.
    emit combined.Change(expert().CurvePopup(), 2);
    EXPECT_TRUE(expert().NonGammaButton()->isChecked());
    EXPECT_EQ(expert().GammaHeader()->text(), "Curve");
    EXPECT_EQ(expertWorld.noted("CurvesNew").size(), 1) << "Other... opens the new-curve editor";
    EXPECT_EQ(expert().CurvePopup()->currentIndex(), expertWorld.currentCurve)
        << "once it has closed, the current curve's row again";

    // Going through a gamma row first puts the page back in gamma mode, so the curve pick that
    // follows changes the mode as well as the row. It must still load the curve file just once.
    emit combined.Change(expert().GammaPopup(), 1);
    emit combined.Change(expert().CurvePopup(), 0);
    EXPECT_EQ(expertWorld.noted("CurvePopup_Hit"), QStringList{"CurvePopup_Hit:/c/Soft.crv"});
}

// The combined menu as the user opens it: a popup's row "-" is a separator there, no row that
// can be chosen (the first one opened the new-curve editor).
TEST_F(ExpertConsole, TheCombinedMenuShowsThePopupsSeparatorsAsSeparators)
{
    expertWorld.curveRows = {{"Soft", "/c/Soft.crv"}, {"-", ""}, {"Hard", "/c/Hard.crv"}, {"-", ""}, {"Other...", ""}};
    start(1);
    current().SetTargetGamma(2.2);
    openExpert();
    ui::MultiPopupMenu& combined = *expert().CombinedCurveMenu();
    QStringList nonGamma;
    // The opener takes the place of showing the menu: it receives the finished root menu, reads
    // the rows and returns nullptr, which means nothing was chosen. CurvesNew must therefore stay
    // empty.
    combined.setMenuOpener([&](QMenu& root, QPoint) -> QAction* {
        for (QAction* submenu : root.actions())
            if (submenu->menu() && submenu->text().startsWith("Non-Gamma"))
                for (QAction* row : submenu->menu()->actions()) {
                    nonGamma << (row->isSeparator() ? "|" : row->text());
                    EXPECT_TRUE(row->isSeparator() || row->text() != "-") << "a row \"-\" to choose";
                }
        return nullptr;
    });
    const QPoint inside = combined.rect().center();
    // Press and release are both sent, so the test does not depend on which of them opens the
    // menu.
    QTest::mousePress(&combined, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(&combined, Qt::LeftButton, {}, inside);
    // This also proves that the opener ran, since the list would otherwise be empty.
    EXPECT_EQ(nonGamma, (QStringList{"Soft", "|", "Hard", "|", "Other..."}));
    EXPECT_TRUE(expertWorld.noted("CurvesNew").isEmpty());
}

// After the new-curve editor or a curve file the console shows the target as it is again: a
// gamma that Cancel or a refused file left in gamma mode with its row named, a curve that OK
// saved in curve mode.
TEST_F(ExpertConsole, AfterTheNewCurveEditorTheConsoleShowsTheTargetAgain)
{
    start(1);
    current().SetTargetGamma(2.2);
    openExpert();
    ui::MultiPopupMenu& combined = *expert().CombinedCurveMenu();
    // The row's name is taken from the popup, so the checks below do not depend on how 2.2 is
    // worded there.
    const QString gammaRow = expert().GammaPopup()->currentText();
    ASSERT_EQ(combined.currentText(), gammaRow);
    // findText returns -1 for a missing row, and that must not be sent on as an index.
    const int other = expert().CurvePopup()->findText("Other...");
    ASSERT_GE(other, 0);

    // No newCurveEditor is set yet, so the target gamma is still 2.2 when the editor returns. The
    // console has to undo the switch to curve mode that the pick itself suggests.
    emit combined.Change(expert().CurvePopup(), other);  // the editor cancelled
    EXPECT_EQ(expertWorld.noted("CurvesNew").size(), 1);
    EXPECT_EQ(expert().GammaHeader()->text(), "Gamma");
    EXPECT_TRUE(expert().GammaButton()->isChecked());
    EXPECT_FALSE(expert().GammaPopup()->isHidden());
    EXPECT_TRUE(expert().CurvePopup()->isHidden());
    EXPECT_EQ(combined.currentText(), gammaRow) << "not the untitled curve";

    emit combined.Change(expert().CurvePopup(), 0);  // a file the double loads no curve from
    EXPECT_EQ(expertWorld.noted("CurvePopup_Hit").size(), 1);
    EXPECT_EQ(expert().GammaHeader()->text(), "Gamma");
    EXPECT_EQ(combined.currentText(), gammaRow);

    // The callback runs as the editor and leaves the gamma at -1. The console must read the target
    // after the editor returns, not before, to end in curve mode.
    expertWorld.newCurveEditor = [this] { current().SetTargetGamma(-1); };  // the editor's OK
    emit combined.Change(expert().CurvePopup(), other);
    EXPECT_EQ(expert().GammaHeader()->text(), "Curve");
    EXPECT_TRUE(expert().NonGammaButton()->isChecked());
    EXPECT_EQ(combined.currentText(), expert().CurvePopup()->currentText());
}

// White is shown with one decimal and black with two, so 80.45 becomes "80.5" and 12.5 becomes
// "12.50". A luminance of -1 means unset and gives an empty field. In visual mode (0) both fields
// display nothing even though 120 and 0.5 are stored.
TEST_F(ExpertConsole, FieldsAfterATargetIsApplied)
{
    // As the fields show them: every digit next to the point, nothing but the number.
    const struct {
        const char* name;
        int64_t mode;
        double white, black;
        QString whiteText, blackText;
    } cases[] = {
        {"measured", 1, 120, 0.5, "120.0", "0.50"},
        {"measured, one digit", 1, 5, 0.05, "5.0", "0.05"},
        {"measured, two digits", 1, 80.45, 12.5, "80.5", "12.50"},
        {"measured, four digits", 1, 1000, 1234.56, "1000.0", "1234.56"},
        {"measured, unset", 1, -1, -1, "", ""},
        {"visual", 0, 120, 0.5, "", ""},
    };
    start(1);
    openExpert();
    for (const auto& c : cases) {
        current().setLuminanceMode(c.mode);
        current().SetTargetFileWhiteLuminance(c.white);
        current().SetTargetFileBlackLuminance(c.black);
        // The setters change only the record; the fields are filled on entry.
        go(24);
        EXPECT_EQ(expert().WhiteLumVal()->displayText(), c.whiteText) << c.name;
        EXPECT_EQ(expert().BlackLumVal()->displayText(), c.blackText) << c.name;
        EXPECT_FALSE(expert().WhiteLumVal()->isHidden()) << c.name;
        // The black field stays hidden in both modes, yet its text is still filled in and checked.
        EXPECT_TRUE(expert().BlackLumVal()->isHidden()) << c.name;
        EXPECT_EQ(expert().MeasuredButton()->isChecked(), c.mode == 1) << c.name;
    }
}

TEST_F(ExpertConsole, SwitchingTheLuminanceModeByClick)
{
    start(1);
    current().setLuminanceMode(0);
    current().SetTargetFileWhiteLuminance(120);
    current().SetTargetFileBlackLuminance(-1);
    openExpert();
    // setChecked() from code emits the same toggled signal as a click, so the page's handler runs.
    // It stores the mode, fills the fields from the record and, as a setting has changed, the
    // target becomes Untitled.
    expert().MeasuredButton()->setChecked(true);
    EXPECT_EQ(current().mLuminanceMode(), 1);
    EXPECT_EQ(expert().WhiteLumVal()->text(), "120.0");
    EXPECT_EQ(expert().BlackLumVal()->text(), "");
    EXPECT_TRUE(expert().WhiteLumVal()->isEnabled());
    EXPECT_TRUE(expert().BlackLumVal()->isEnabled());
    EXPECT_EQ(expert().TargetPopup()->currentText(), "Untitled");
    EXPECT_TRUE(dialogs.shown().empty());

    expert().VisualButton()->setChecked(true);
    EXPECT_EQ(current().mLuminanceMode(), 0);
    // text() gives a line edit's contents even where displayText() shows nothing. The number
    // survives the return to visual mode, and only the field is disabled.
    EXPECT_EQ(expert().WhiteLumVal()->text(), "120.0");
    EXPECT_FALSE(expert().WhiteLumVal()->isEnabled());
}

// Text without a number in it, whether empty or a lone point, is stored as -1, the value for an
// unset luminance.
TEST_F(ExpertConsole, TypedWhiteLuminances)
{
    const struct {
        const char* typed;
        double stored;
    } cases[] = {{"250", 250}, {"", -1}, {".", -1}, {"9999.99", 9999.99}};
    start(1);
    current().setLuminanceMode(1);
    current().SetTargetFileWhiteLuminance(120);
    openExpert();
    for (const auto& c : cases) {
        // Name and luminance are put back for each case, so that the rename to Untitled and the
        // stored value come from this typing and not from the case before.
        current().SetTargetName(":t:Studio.tgt");
        current().SetTargetFileWhiteLuminance(120);
        type(*expert().WhiteLumVal(), c.typed);
        EXPECT_DOUBLE_EQ(current().GetTargetWhiteLuminance(), c.stored) << c.typed;
        EXPECT_EQ(current().GetTargetName(), "Untitled") << c.typed;
    }
    EXPECT_TRUE(dialogs.shown().empty());

    // A text the page sets while the field is hidden changes nothing.
    current().SetTargetName(":t:Studio.tgt");
    // Visibility is what tells typing from filling in: text that arrives while the field is hidden
    // is neither stored nor does it rename the target. The luminance is still 9999.99, from the
    // last typed case.
    expert().WhiteLumVal()->hide();
    expert().WhiteLumVal()->setText("77");
    EXPECT_EQ(current().GetTargetName(), "Studio");
    EXPECT_DOUBLE_EQ(current().GetTargetWhiteLuminance(), 9999.99);

    // Keys: up to four digits, a point and two decimals; nothing more is taken.
    expert().WhiteLumVal()->show();
    expert().WhiteLumVal()->clear();
    // Traced key by key: 1234 is taken, 5 is refused as a fifth digit, the point and 67 are taken,
    // and 8 is refused as a third decimal. That leaves 1234.67.
    QTest::keyClicks(expert().WhiteLumVal(), "12345.678");
    EXPECT_EQ(expert().WhiteLumVal()->displayText(), "1234.67");
    EXPECT_DOUBLE_EQ(current().GetTargetWhiteLuminance(), 1234.67);
}

// A typed white luminance, once the typing ends, shows as the page shows one it fills in
// ("##0.0"), and the value stored is the one shown.
TEST_F(ExpertConsole, ATypedWhiteLuminanceShowsInTheFieldsMaskOnceTyped)
{
    // Return pushes Next: the typing ends as the focus leaves the field.
    const struct {
        // "typed" is what the field shows during typing, "shown" and "stored" what remains after
        // the key in "ends". Rounding reaches the record too: 80.46 is shown as "80.5" and stored
        // as 80.5, not as 80.46.
        const char* name;
        const char* typed;
        Qt::Key ends;
        const char* shown;
        double stored;
    } cases[] = {
        {"whole number, Tab", "120", Qt::Key_Tab, "120.0", 120},
        {"one digit, Shift+Tab", "5", Qt::Key_Backtab, "5.0", 5},
        {"two decimals, rounded", "80.46", Qt::Key_Tab, "80.5", 80.5},
        {"trailing point", "180.", Qt::Key_Tab, "180.0", 180},
        {"one decimal stays", "99.5", Qt::Key_Tab, "99.5", 99.5},
    };
    start(1);
    current().setLuminanceMode(1);
    openExpert();
    QLineEdit* field = expert().WhiteLumVal();
    // Keyboard focus moves only in an active window. Without this wait the Tab keys might not take
    // the focus out of the field, and the typing would never end.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setFocus();
        // Selecting everything lets the first key replace the text left by the previous case.
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        EXPECT_EQ(field->displayText(), c.typed) << "as typed while typing";
        QTest::keyClick(field, c.ends);
        // The key must end the typing without leaving the page.
        ASSERT_EQ(shown(), TGT_ExpertCalibrationSettings::kNumber);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(field->displayText(), c.shown);
        EXPECT_DOUBLE_EQ(current().GetTargetWhiteLuminance(), c.stored);
    }
}

TEST_F(ExpertConsole, TheTuningIsAskedAboutBeforeAWhitePointChange)
{
    start(1);
    expertWorld.tuned = true;
    openExpert();
    popups.calls.clear();

    // The answer is queued before the change because the question is asked and answered inside
    // setCurrentIndex(). "No" sends no hit and puts the popup back on row 1.
    dialogs.enqueue(ui::ScriptedAnswer::press("No"));
    expert().WhitepointPopup()->setCurrentIndex(0);
    EXPECT_TRUE(popups.hits().isEmpty());
    EXPECT_EQ(expert().WhitepointPopup()->currentIndex(), 1) << "back on its row";
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].message.startsWith("ZentyrTune adjustments have been applied to this display."));

    // Any status other than 0 stands for a failed removal here. Two answers are needed: Yes for
    // the question and OK for the error that follows.
    expertWorld.removeStatus = -43;
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    // This counts as a change again only because the refused pick returned the popup to row 1. The
    // last attempt below relies on the same thing.
    expert().WhitepointPopup()->setCurrentIndex(0);
    EXPECT_TRUE(popups.hits().isEmpty()) << "a failed reset changes nothing";
    EXPECT_FALSE(expert().ZentyrTuneText()->isHidden());
    EXPECT_EQ(dialogs.shown().back().kind, ui::DialogKind::Error);

    expertWorld.removeStatus = 0;
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    expert().WhitepointPopup()->setCurrentIndex(0);
    EXPECT_EQ(popups.hits(), QStringList{"WhitePointPopup_Hit:5000K@0"});
    EXPECT_TRUE(expert().ZentyrTuneText()->isHidden());
    // The log is not cleared between the three attempts, so a single load shows that neither the
    // refusal nor the failed removal loaded a LUT.
    EXPECT_EQ(expertWorld.noted("LoadLUTFromProfile").size(), 1);
    EXPECT_FALSE(expertWorld.tuned);
}

// Unlike a white point change, these two leave the tuning alone. No answer is queued, and no
// dialog may appear.
TEST_F(ExpertConsole, ModeAndLuminanceChangesNeverAskAboutTheTuning)
{
    start(1);
    expertWorld.tuned = true;
    current().setLuminanceMode(0);
    openExpert();
    expert().MeasuredButton()->setChecked(true);
    type(*expert().WhiteLumVal(), "100");
    EXPECT_TRUE(dialogs.shown().empty());
}

// The box has two states but the mode has three values: 1 ticks it, while 0 and 2 both leave it
// clear. Writing the box back on a display switch or on entry would turn 2 into 0, so the mode may
// change only when the box does.
TEST_F(ExpertConsole, RoomLightInProfileSwitchingModeIsNeverLost)
{
    start(2);
    object(0).setAmbientLight(1);
    object(1).setAmbientLight(2);
    openExpert();
    EXPECT_TRUE(expert().AmbientLightBox()->isChecked());
    // The world switches first and the page is told afterwards, as the handler reads whichever
    // display is current by then.
    world.makeDisplayCurrent(1);
    expert().OnMonitorSelectPopupChange();
    EXPECT_FALSE(expert().AmbientLightBox()->isChecked());
    EXPECT_EQ(object(1).mAmbientLight(), 2);
    go(24);
    EXPECT_EQ(object(1).mAmbientLight(), 2);

    expert().AmbientLightBox()->setChecked(true);
    EXPECT_EQ(object(1).mAmbientLight(), 1);
    // Once the user has used the box, clearing it stores 0; the earlier 2 does not come back.
    expert().AmbientLightBox()->setChecked(false);
    EXPECT_EQ(object(1).mAmbientLight(), 0);
}

// With no room-light page to take the reading, the click has no level to show and must not tick
// the box either.
TEST_F(ExpertConsole, MeasuringWithoutTheRoomLightPageShowsUnknown)
{
    start(1);
    openExpert();
    expert().MeasureAmbientButton()->click();
    EXPECT_EQ(expert().AmbientLightLevel()->text(), "Current Room Light Level is unknown");
    EXPECT_FALSE(expert().AmbientLightBox()->isChecked());
}

TEST_F(ExpertConsole, TheCorrectionBoxSwitchesOnlyWhenTheUserDoes)
{
    start(1);
    expertWorld.calibrationOn = false;
    openExpert();
    // Entering twice sets the box from calibrationOn. If that reached the handler, merely opening
    // the page would switch the correction, so the log must still be empty here.
    go(24);
    EXPECT_FALSE(expert().VideoLutsBox()->isChecked());
    EXPECT_TRUE(expertWorld.noted("ToolsCorrectionEnable").isEmpty());
    expert().VideoLutsBox()->setChecked(true);
    expert().VideoLutsBox()->setChecked(false);
    EXPECT_EQ(expertWorld.noted("ToolsCorrectionEnable"),
              (QStringList{"ToolsCorrectionEnable:1", "ToolsCorrectionEnable:0"}));
}

TEST_F(ExpertConsole, SavingStoresTheTypedLuminancesFirst)
{
    start(1);
    current().setLuminanceMode(1);
    openExpert();
    // Text set while the field is hidden is not stored, so the record does not yet hold 180. It
    // can only get there because saving reads the field itself.
    expert().WhiteLumVal()->hide();
    expert().WhiteLumVal()->setText("180");
    expert().WhiteLumVal()->show();
    expert().SaveTargetButton()->click();
    EXPECT_EQ(expertWorld.noted("SaveTarget").size(), 1);
    EXPECT_DOUBLE_EQ(current().GetTargetWhiteLuminance(), 180);
}

TEST_F(ExpertConsole, KeepingTheTuningLeavesTargetAndCurveAsTheyWere)
{
    start(1);
    current().SetTargetGamma(-1);
    expertWorld.tuned = true;
    openExpert();
    expertWorld.calls.clear();
    dialogs.enqueue(ui::ScriptedAnswer::press("No"));
    // The popup starts on A, and after "No" it must be back there with nothing loaded.
    expert().TargetPopup()->setCurrentIndex(1);
    EXPECT_TRUE(expertWorld.noted("TargetPopup_Hit").isEmpty());
    EXPECT_EQ(expert().TargetPopup()->currentText(), "A");

    dialogs.enqueue(ui::ScriptedAnswer::press("No"));
    // Row 2 is "Other...". The question comes before the editor, so a "No" means the editor is not
    // opened at all and the popup stays on row 0.
    emit expert().CombinedCurveMenu()->Change(expert().CurvePopup(), 2);
    EXPECT_TRUE(expertWorld.noted("CurvesNew").isEmpty());
    EXPECT_EQ(expert().CurvePopup()->currentIndex(), 0);
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(expertWorld.noted("removeTuning").isEmpty());
}

// The displays start with opposite values, 0 and 1. After the switch the box must have been loaded
// from the second display before anything is written, or the first display's 0 would end up in the
// second one's record.
TEST_F(ExpertConsole, ADisplaySwitchWritesBackTheCertificationItShows)
{
    start(2);
    using Field = store::RecordGamma::Field;
    object(0).setField(Field::mCertifyThisDisplay, 0);
    object(1).setField(Field::mCertifyThisDisplay, 1);
    openExpert();
    world.makeDisplayCurrent(1);
    expert().OnMonitorSelectPopupChange();
    EXPECT_TRUE(expert().CertifiedBox()->isChecked());
    EXPECT_EQ(globals->displayInfo()->GetValue(object(1), "CertifyThisDisplay", {}), "1");
}

// The comparison ignores case but takes the whole name, so "Untitled.tgt" does not count.
// luminanceOf drops spaces inside the number as well as around it: " 12 .5 " reads as 12.5.
TEST_F(ExpertConsole, UntitledTargetNames)
{
    start(1);
    openExpert();
    EXPECT_TRUE(expert().IsUntitledTarget("untitled"));
    EXPECT_TRUE(expert().IsUntitledTarget("UNTITLED"));
    EXPECT_FALSE(expert().IsUntitledTarget("Untitled.tgt"));
    EXPECT_DOUBLE_EQ(TGT_ExpertCalibrationSettings::luminanceOf(" 12 .5 "), 12.5);
}

}  // namespace
}  // namespace zentyr::pages::test
