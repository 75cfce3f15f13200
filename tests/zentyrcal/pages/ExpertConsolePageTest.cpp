// Page 24 in the real main window: its 55 controls and their shipped help, the next action and
// where Next leads, what an entry fills and asks, the gray-balance question and leaving with a
// tuning switched off.
#include "tests/zentyrcal/pages/ExpertConsoleFixture.h"
#include "tests/zentyrcal/pages/ShippedControlHelp.h"

#include "common/base/WholeFile.h"
#include "common/store/device/ICCSupport.h"
#include "common/ui/MultiPopupMenu.h"
#include "common/ui/StatusIndicatorControl.h"

#include <QFile>
#include <QTemporaryDir>

namespace zentyr::pages::test {
namespace {

// Drives the page through its controls and checks what the window, the display's stored settings
// and the wizard's track become. Most tests call start with a number of displays, then openExpert,
// and move on with next or go; going to page 24 again makes the page refill itself from state
// changed in between. Answers to questions are queued in dialogs before the step that asks them,
// and expertWorld holds the tuning state that the page reads and removes. Logs of dialogs and help
// requests grow over a test, so later counts include earlier steps.
constexpr const char* kGrayBalance = "dontShowAgain_IterativeGray";

TEST_F(ExpertConsole, ControlsInCreationOrderAtTheirPlaces)
{
    start(1);
    openExpert();
    const char* order[] = {"Rectangle5",
                           "m_monitor",
                           "m_selectMonitorControl",
                           "RoundRectangle1",
                           "TargetPopup",
                           "SaveTargetButton",
                           "GammaHeader",
                           "WhitepointPopup",
                           "WhitepointHeader",
                           "ZentyrTuneText",
                           "CombinedCurveMenu",
                           "RoundRectangle2",
                           "expert_white_luminance",
                           "WhiteLumVal",
                           "BlackLuminanceText",
                           "BlackLumVal",
                           "expert_visual_mode",
                           "expert_measured_mode",
                           "WhiteLuminanceText",
                           "Rectangle1",
                           "VisualButton",
                           "MeasuredButton",
                           "StaticTextEX3",
                           "StaticTextEX4",
                           "RoundRectangle3",
                           "expert_ambient_light",
                           "AmbientLightBox",
                           "expert_calibration_on",
                           "VideoLutsBox",
                           "StaticTextEX5",
                           "StaticTextEX7",
                           "GrayBalancePopup",
                           "StaticText12",
                           "BacklightPopup",
                           "BacklightText",
                           "StaticText9",
                           "StaticText10",
                           "StaticText11",
                           "SelectDisplayHeader",
                           "AmbientLightLevel",
                           "MeasureAmbientButton",
                           "ActionPopup",
                           "StaticText13",
                           "ScreenTitle",
                           "StaticText8",
                           "StaticText14",
                           "ZentyrTuneBox",
                           "StaticTextEX2",
                           "GammaPopup",
                           "CurvePopup",
                           "NonGammaButton",
                           "GammaButton",
                           "StaticTextEX1",
                           "StaticTextEX6",
                           "CertifiedBox"};
    const auto& entries = expert().controls().entries();
    // The loop below indexes order by the page's own count, so a difference in length has to stop
    // the test here, before it reads past the end of the array.
    ASSERT_EQ(entries.size(), std::size(order));
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].name, QString::fromLatin1(order[i])) << i;

    // GammaPopup and CurvePopup are expected at the very same rectangle, so moving one of them
    // means moving the other.
    const struct {
        const char* name;
        QRect place;
    } places[] = {
        {"Rectangle5", {171, 170, 802, 450}},          {"m_selectMonitorControl", {407, 181, 430, 19}},
        {"TargetPopup", {228, 236, 216, 20}},          {"SaveTargetButton", {228, 268, 216, 22}},
        {"WhitepointPopup", {648, 236, 216, 20}},      {"CombinedCurveMenu", {649, 272, 216, 20}},
        {"WhiteLumVal", {686, 388, 80, 22}},           {"VisualButton", {228, 375, 18, 20}},
        {"MeasuredButton", {228, 407, 18, 20}},        {"VideoLutsBox", {228, 478, 18, 20}},
        {"AmbientLightBox", {228, 510, 18, 20}},       {"GrayBalancePopup", {760, 479, 173, 20}},
        {"MeasureAmbientButton", {216, 570, 180, 22}}, {"ActionPopup", {760, 577, 173, 20}},
        {"GammaPopup", {570, 742, 216, 20}},           {"CurvePopup", {570, 742, 216, 20}},
        {"CertifiedBox", {162, 715, 18, 20}},
    };
    for (const auto& control : places)
        EXPECT_EQ(at(control.name), control.place) << control.name;
    EXPECT_EQ(expert().geometry(), QRect(0, 0, 999, 677));

    QLineEdit* white = expert().WhiteLumVal();
    EXPECT_TRUE(white->inputMask().isEmpty()) << "its mask is a validator: a Qt mask puts blanks into 120.0";
    EXPECT_NE(white->validator(), nullptr);
    EXPECT_TRUE(white->alignment() & Qt::AlignRight);
    EXPECT_EQ(white->palette().color(QPalette::Text), QColor(220, 220, 220));
    EXPECT_EQ(white->palette().color(QPalette::Base), QColor(47, 47, 47));

    EXPECT_EQ(rows(expert().ActionPopup()), (QStringList{"ReCAL", "FullCAL", "CheckCAL", "Profile Only"}));
    // Row 2 is CheckCAL. The row number is also the value of mNextAction, so reordering these rows
    // would change what Next does.
    EXPECT_EQ(expert().ActionPopup()->currentIndex(), 2);
    EXPECT_EQ(expert().label(u"ScreenTitle")->text(), "Expert Console");
    EXPECT_EQ(expert().label(u"StaticText8")->text(), "For simultaneous control of all calibration settings");
    EXPECT_EQ(expert().SaveTargetButton()->text(), "Save Target As...");
    for (const char16_t* name : {u"BlackLuminanceText", u"BlackLumVal", u"BacklightPopup", u"BacklightText",
                                 u"StaticTextEX6", u"CertifiedBox"})
        EXPECT_TRUE(expert().widget(name)->isHidden()) << QString::fromUtf16(name).toStdString();

    // Below the page: clipped by it and out of the keyboard's reach.
    for (const char16_t* name :
         {u"StaticText14", u"ZentyrTuneBox", u"StaticTextEX2", u"GammaPopup", u"CurvePopup", u"NonGammaButton",
          u"GammaButton", u"StaticTextEX1", u"StaticTextEX6", u"CertifiedBox"}) {
        QWidget* below = expert().widget(name);
        // The page is 677 high, so its last visible row is 676 and a control starting at 706 or
        // lower is clipped completely.
        EXPECT_GE(place(&expert(), below).top(), 706) << QString::fromUtf16(name).toStdString();
        EXPECT_FALSE(expert().rect().intersects(place(&expert(), below)));
        // Clipping alone does not take a widget out of the Tab chain. Without NoFocus the keyboard
        // focus could land on a control nobody can see.
        EXPECT_EQ(below->focusPolicy(), Qt::NoFocus) << QString::fromUtf16(name).toStdString();
    }
}

// Every control of the page and of the main window around it that asks for help as the pointer
// enters it finds a page of the shipped help: none leaves the pane blank.
TEST_F(ExpertConsole, EveryControlsHelpIsShipped)
{
    start(1);
    openExpert();
    // Requests made while the page opened are dropped, so the list holds just those set off by the
    // pointer.
    helpAsked.clear();
    enterEveryControl(*window, sheet(), expert());
    QStringList asked;
    // A request reads as page number, colon, control name: "24:TargetPopup" passes the filter and
    // mid(3) leaves "TargetPopup". Requests under another page's number are ignored.
    for (const QString& request : std::as_const(helpAsked))
        if (request.startsWith("24:"))
            asked << request.mid(3);
    // Guards against an empty pass: if no control asked for help, the check below would have
    // nothing to find missing. The sample takes in a popup, named areas and the main window's own
    // NextButton, which asks under page 24 too.
    for (const char* name : {"TargetPopup", "m_monitor", "expert_visual_mode", "ActionPopup", "NextButton"})
        EXPECT_TRUE(asked.contains(name)) << name;
    // The result is compared as text with the empty string, so a failure prints what was returned
    // instead of a bare false.
    EXPECT_EQ(withoutShippedHelp(expert().fHelpFileName, asked), "");
}

// Each control the pointer comes to shows its own help in the pane, never the text the control
// before it left: the display row, the two modes, Calibration On and the room-light box, each
// box and label with the help of the area it lies on.
TEST_F(ExpertConsole, EachControlPointedAtShowsItsOwnHelp)
{
    ShippedHelp shipped;
    openWithShippedHelp(shipped);
    // Looks a control up by its name when the table is built, so the page must already be open.
    const auto named = [this](const char16_t* name) { return expert().widget(name); };
    const HelpCase cases[] = {
        {"the Select Display label", named(u"SelectDisplayHeader"), "Choose the Display"},
        {"the display chooser", named(u"m_selectMonitorControl"), "Choose the Display"},
        {"the Visual Mode button", named(u"VisualButton"), "Visual Mode"},
        {"the Visual Mode label", named(u"StaticTextEX3"), "Visual Mode"},
        {"the Measured Mode button", named(u"MeasuredButton"), "Measured Mode"},
        {"the Measured Mode label", named(u"StaticTextEX4"), "Measured Mode"},
        {"the Calibration On box", named(u"VideoLutsBox"), "Calibration On"},
        {"the Calibration On label", named(u"StaticTextEX5"), "Calibration On"},
        {"the Room Light Compensation box", named(u"AmbientLightBox"), "Room Light Compensation"},
        {"the Room Light Compensation label", named(u"StaticTextEX7"), "Room Light Compensation"},
    };
    // TargetPopup is passed along with its heading "Target", which no case in the table expects.
    // Text left over from it can therefore not pass for a control's own help.
    expectHelpHeadings(shipped, *window->HelpViewer(), *expert().TargetPopup(), "Target", cases);
}

// The main window's own parts beside the page answer for themselves too: the pane's ◄ button
// beside the title and the step list on the left kept the text of the control before them.
TEST_F(ExpertConsole, TheDockButtonAndTheStepListShowTheirOwnHelp)
{
    ShippedHelp shipped;
    openWithShippedHelp(shipped);
    // The words of a step are a widget inside the step list and receive the pointer themselves, so
    // they are tried apart from the list and must lead to the same heading, "Steps".
    const HelpCase cases[] = {
        {"the help pane's button", window->DockHelpButton(), "Interactive Help"},
        {"the step list", window->StatusBar1(), "Steps"},
        {"a step's words", window->StatusBar1()->Text(0), "Steps"},
    };
    expectHelpHeadings(shipped, *window->HelpViewer(), *expert().TargetPopup(), "Target", cases);
}

// Giving a control its first value can emit the same Qt signal as a user's choice. An entry in
// expertWorld.calls at this point would mean that building the page had already acted on the
// display.
TEST_F(ExpertConsole, NoHandlerRunsWhileThePageIsBuilt)
{
    start(1);
    openExpert(1);
    // The action agrees with the popup's starting row, CheckCAL, though nobody has chosen it.
    EXPECT_EQ(expert().mNextAction(), 2);
    EXPECT_TRUE(expertWorld.calls.isEmpty());
    EXPECT_TRUE(expert().ZentyrTuneText()->isHidden());
    EXPECT_EQ(expert().BacklightPopup()->currentIndex(), 0);
}

// The button grows to the left and keeps its right edge: 186 + 210 and 216 + 180 both give 396. A
// change to one number needs the matching change to the other.
TEST_F(ExpertConsole, TheMeasureButtonWidensForRussianOnly)
{
    // The first element alone names std::tuple; the braced ones after it take on its type.
    for (const auto& [code, left, width] : {std::tuple{"RUS", 186, 210}, {"DEU", 216, 180}, {"ENU", 216, 180}}) {
        // The language is set before start and openExpert, since the button is placed for the
        // language in force when the page is built.
        language = code;
        start(1);
        openExpert();
        EXPECT_EQ(at("MeasureAmbientButton").left(), left) << code;
        EXPECT_EQ(at("MeasureAmbientButton").width(), width) << code;
    }
}

// Each case starts afresh, picks a row, presses Next and then checks the page reached, the track
// and, where the case names one, the full-calibration flag.
TEST_F(ExpertConsole, NextFollowsTheNextAction)
{
    const struct {
        const char* name;
        int row;
        // A value of -2 means that no page number is fixed: the case must only leave page 24 and
        // arrive where the other -2 case arrives.
        int page;
        int track;
        // Empty for the actions whose effect on the flag is not checked.
        std::optional<bool> full;
    } cases[] = {
        {"CheckCAL at start", -1, 1, app::kTrackCheck, std::nullopt},
        {"ReCAL", 0, -2, app::kTrackNormal, false},
        {"FullCAL", 1, -2, app::kTrackNormal, true},
        {"Profile Only", 3, 1, app::kTrackProfileOnly, std::nullopt},
    };
    std::optional<int> followOn;  // element 1 of the follow-on list, the same for both
    for (const auto& c : cases) {
        start(1);
        openExpert();
        // Row -1 leaves the popup alone, so the first case tests the action the page starts with,
        // not one chosen by hand.
        if (c.row >= 0)
            expert().ActionPopup()->setCurrentIndex(c.row);
        else
            EXPECT_EQ(expert().mNextAction(), 2);
        // The flag is first set to the opposite of what the case expects, so a Next that never
        // writes it fails. ReCAL expects false and starts from true; FullCAL expects true and
        // starts from false.
        globals->gFullCalibration = !c.full.value_or(false);
        next();
        if (c.page != -2) {
            EXPECT_EQ(shown(), c.page) << c.name;
        } else {
            EXPECT_NE(shown(), 24) << c.name;
            // For ReCAL, the first to get here, followOn is still empty and the page is compared
            // with itself. The page is then remembered, and FullCAL is held to it.
            EXPECT_EQ(shown(), followOn.value_or(shown())) << c.name;
            followOn = shown();
        }
        EXPECT_EQ(app::WizardState::shared().track(), c.track) << c.name;
        if (c.full) {
            EXPECT_EQ(globals->gFullCalibration, *c.full) << c.name;
        }
    }
}

TEST_F(ExpertConsole, AChoiceOfNextActionSurvivesLaterVisits)
{
    start(1);
    openExpert();
    // FullCAL is not the starting row, so a page that reset its popup on the next entry would show
    // CheckCAL and fail.
    expert().ActionPopup()->setCurrentIndex(1);
    go(4);
    go(24);
    EXPECT_EQ(expert().ActionPopup()->currentText(), "FullCAL");
    EXPECT_EQ(expert().mNextAction(), 1);
}

TEST_F(ExpertConsole, EnteringFillsFromTheDisplayAndAsksNothing)
{
    start(1);
    expertWorld.tuned = true;
    // The track is set to something other than normal beforehand; otherwise the check after
    // opening could not tell whether entering the page resets it.
    app::WizardState::shared().setTrack(app::kTrackCheck);
    openExpert();
    EXPECT_EQ(app::WizardState::shared().track(), app::kTrackNormal);
    EXPECT_EQ(expert().AmbientLightLevel()->text(), "Current Room Light Level is unknown");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(expert().ZentyrTuneText()->isHidden());
    EXPECT_TRUE(expert().ZentyrTuneBox()->isChecked());
    EXPECT_TRUE(expert().ZentyrTuneBox()->isEnabled());
    // The box was checked from the display's state, not by the user. A call noted here would mean
    // that filling the page had switched the tuning on by itself.
    EXPECT_TRUE(expertWorld.noted("ToolsCorrectionEnable").isEmpty());
    EXPECT_TRUE(expert().VideoLutsBox()->isChecked());
    EXPECT_EQ(expert().TargetPopup()->currentText(), "A");

    expertWorld.tuned = false;
    // Going to the page already shown counts as a new entry, and the fill must undo the earlier
    // one: the text is hidden again and the box is both cleared and disabled.
    go(24);
    EXPECT_TRUE(expert().ZentyrTuneText()->isHidden());
    EXPECT_FALSE(expert().ZentyrTuneBox()->isChecked());
    EXPECT_FALSE(expert().ZentyrTuneBox()->isEnabled());
}

// The three rows keep their order for each type and only the recommendation moves: Faster for LCD
// and laptop, Off for CRT and projector, none for the unknown type. Because the order is fixed, a
// row number means the same setting on each display.
TEST_F(ExpertConsole, GrayBalanceRowsByDisplayType)
{
    const struct {
        int64_t type;
        QStringList rows;
    } cases[] = {
        {store::gamma_codes::kGA_MonitorLCD, {"Better", "Faster - Recommended", "Off"}},
        {store::gamma_codes::kGA_MonitorLaptop, {"Better", "Faster - Recommended", "Off"}},
        {store::gamma_codes::kGA_MonitorCRT, {"Better", "Faster", "Off - Recommended"}},
        {store::gamma_codes::kGA_MonitorProjector, {"Better", "Faster", "Off - Recommended"}},
        {store::gamma_codes::kGA_MonitorUNK, {"Better", "Faster", "Off"}},
    };
    start(1);
    openExpert();
    for (const auto& c : cases) {
        current().SetMonitorType(c.type);
        go(24);
        EXPECT_EQ(rows(expert().GrayBalancePopup()), c.rows) << c.type;
    }
}

TEST_F(ExpertConsole, GrayBalanceValuesAndRows)
{
    start(1);
    openExpert();
    // Rows run against the stored values: row = 2 - value, so 2 gives row 0 and 0 gives row 2. A
    // value without a row, such as 5, leaves the popup with no selection (-1) and must not be
    // replaced by a valid one.
    for (const auto& [value, row] : {std::pair{2, 0}, {1, 1}, {0, 2}, {5, -1}}) {
        setProperty("mGrayBalanced", value);
        go(24);
        EXPECT_EQ(expert().GrayBalancePopup()->currentIndex(), row) << value;
        EXPECT_EQ(current().mGrayBalanced(), value) << "the refill stores nothing";
    }
    // The loop ended on value 5, so the popup stands at -1 and choosing row 0 is a real change.
    // QComboBox does not signal a change when the index stays the same, and nothing would be
    // stored.
    expert().GrayBalancePopup()->setCurrentIndex(0);
    EXPECT_EQ(current().mGrayBalanced(), 2);
    expert().GrayBalancePopup()->setCurrentIndex(2);
    EXPECT_EQ(current().mGrayBalanced(), 0);
}

TEST_F(ExpertConsole, BetterGrayBalanceAsksBeforeNext)
{
    start(1);
    openExpert();
    setProperty("mGrayBalanced", 2);
    go(24);
    // The answer has to be waiting before next, because the question comes up inside that call.
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    next();
    EXPECT_EQ(shown(), 24);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::DialogRequest& question = dialogs.shown()[0];
    EXPECT_TRUE(question.message.startsWith("Better Gray Balance is selected."));
    EXPECT_EQ(question.buttons, (QStringList{"Cancel", "OK"}));
    EXPECT_EQ(question.display, 0u);
    EXPECT_EQ(question.suppressionKey, kGrayBalance);

    // With the question's suppression key set, Next asks nothing. No answer is queued, and the
    // count of dialogs stays at the one from before. Page 1 is where CheckCAL, the untouched
    // action, leads.
    globals->gNewPrefs->SetValue(kGrayBalance, true);
    next();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// Three attempts to leave in a row: the user declines, the removal fails, the removal succeeds.
// The box stays unchecked throughout, so each further Next asks again without another click on it.
TEST_F(ExpertConsole, LeavingWithTheTuningSwitchedOffAsksToResetIt)
{
    start(1);
    expertWorld.tuned = true;
    openExpert();
    expert().ZentyrTuneBox()->setChecked(false);

    dialogs.enqueue(ui::ScriptedAnswer::press("No"));
    next();
    EXPECT_EQ(shown(), 24);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message,
              "You have chosen to turn off ZentyrTune Adjustments. This will reset "
              "ZentyrTune and cannot be undone. Do you wish to continue?");
    EXPECT_EQ(dialogs.shown()[0].buttons, (QStringList{"No", "Yes"}));
    // Declining must leave the display's tuning as it was, not merely keep the page open.
    EXPECT_TRUE(expertWorld.tuned);

    // A status other than 0 makes the removal fail. Two answers are then needed, in this order:
    // Yes for the question and OK for the error box that follows it.
    expertWorld.removeStatus = -43;
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    next();
    EXPECT_EQ(shown(), 24) << "a tuning that could not be removed keeps the page";
    // The count covers the whole test: the declined question, the repeated question and the error
    // box, which is therefore at index 2.
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[2].kind, ui::DialogKind::Error);

    expertWorld.removeStatus = 0;
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    next();
    EXPECT_EQ(shown(), 1);
    EXPECT_FALSE(expertWorld.tuned);
}

// The profile cannot be written (as on a full disk) when the tuning is switched off: one box
// names the file and the system's cause, with the failed write's code as the signed value it
// stands for, and the page stays.
TEST_F(ExpertConsole, AFailedRemovalOfTheTuningIsToldInOneBoxWithTheFileAndTheCause)
{
    const QTemporaryDir folder;
    const QString profile = folder.filePath("tuned.icc");
    // The test works on a copy in a temporary folder, so the shared reference profile is not the
    // file being opened for writing. If the copy fails, the test stops, since the later checks
    // would then report a different error.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ZENTYR_TEST_DATA") + "/panel-reference.icc", profile));
    start(1);
    expertWorld.tuned = true;
    // Replaces the removal with real profile calls, so the status and the cause shown in the box
    // come from an actual failed write, not from a made-up number.
    expertWorld.remove = [&] {
        store::ICCProfile opened;
        if (const int64_t status = store::ICCSupport::ICC_OpenProfile(profile, opened); status != 0)
            return status;
        // The failure is switched on only after the profile has been opened, so it hits the update
        // alone. The return value is computed before this object is destroyed, so the update runs
        // while the failure is still in force.
        const base::ScopedWriteFailure full;
        return store::ICCSupport::ICC_UpdateProfile(opened);
    };
    openExpert();
    expert().ZentyrTuneBox()->setChecked(false);
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    next();
    EXPECT_EQ(shown(), 24);
    ASSERT_EQ(dialogs.shown().size(), 2u) << "the question and one box";
    const ui::DialogRequest& box = dialogs.shown()[1];
    EXPECT_EQ(box.kind, ui::DialogKind::Error);
    // The tail of the message is pinned down to file and cause; the wording before it is left
    // open.
    EXPECT_TRUE(box.message.endsWith("\n[" + profile + "]: injected write failure")) << box.message.toStdString();
    const QString details = box.details.join('\n');
    // As 64 bits, -36 is 2^64 - 36, whose last byte is 256 - 36 = 220, or DC, with F in the digits
    // before it.
    EXPECT_TRUE(details.contains("-36 (0xFFFFFFFFFFFFFFDC)")) << details.toStdString();
    // 4294967260 is 2^32 - 36, which is how -36 looks once it has passed through an unsigned
    // 32-bit type. It would show up here if the status lost its sign on the way to the box.
    EXPECT_FALSE(details.contains("4294967260")) << details.toStdString();
}

TEST_F(ExpertConsole, HoverHelpAsksEachControlsOwnName)
{
    start(1);
    openExpert();
    const QStringList names{"m_monitor",
                            "expert_visual_mode",
                            "expert_measured_mode",
                            "expert_white_luminance",
                            "expert_calibration_on",
                            "expert_ambient_light",
                            "TargetPopup",
                            "SaveTargetButton",
                            "WhitepointPopup",
                            "CombinedCurveMenu",
                            "WhiteLumVal",
                            "GrayBalancePopup",
                            "MeasureAmbientButton",
                            "ActionPopup"};
    helpAsked.clear();
    QStringList expected;
    for (const QString& name : names) {
        // The event is sent straight to the widget, so the test does not depend on where the real
        // pointer is or on which control lies on top.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(expert().widget(name), &enter);
        expected << "24:" + name;
    }
    // Whole lists are compared, so a control that asks twice, asks under another's name or stays
    // silent fails, as does a request out of order.
    EXPECT_EQ(helpAsked, expected);
}

TEST_F(ExpertConsole, TheLinkedLabelsActOnTheirWordsOnly)
{
    start(1);
    // Measured mode is stored before the page opens, so the Visual button starts unchecked and a
    // click that takes effect can be seen.
    current().setLuminanceMode(1);
    openExpert();
    ASSERT_TRUE(expert().MeasuredButton()->isChecked());
    QLabel* visual = expert().label(u"StaticTextEX3");
    // The label is wider than its text. Two pixels from its right edge is still on the widget but
    // past the words, and must do nothing.
    QTest::mouseClick(visual, Qt::LeftButton, {}, QPoint(visual->width() - 2, 10));
    EXPECT_FALSE(expert().VisualButton()->isChecked()) << "right of the words";
    QTest::mouseClick(visual, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(expert().VisualButton()->isChecked());
    // The click on the label has to reach the display's stored mode as well, just as choosing the
    // button would: 0 for visual, 1 for measured.
    EXPECT_EQ(current().mLuminanceMode(), 0);

    // The state is read first and only a change is asked for, so the test holds whichever way the
    // box starts.
    const bool on = expert().VideoLutsBox()->isChecked();
    QTest::mouseClick(expert().label(u"StaticTextEX5"), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_NE(expert().VideoLutsBox()->isChecked(), on);
}

TEST_F(ExpertConsole, ADisplayNeverCalibratedIsListedAsUncalibrated)
{
    start(2);
    openExpert();
    QComboBox* displays = expert().m_selectMonitorControl()->m_Monitor();
    // Stops here if a display is missing, because the loop reads both rows by index.
    ASSERT_EQ(displays->count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(displays->itemText(i).endsWith(" - Uncalibrated")) << displays->itemText(i).toStdString();
}

}  // namespace
}  // namespace zentyr::pages::test
