// Page 47 in the real main window: its layout by program mode and language, the choice the
// display's record allows, leaving forward (the record file, the page order), the buttons, the
// questions and notes, the display chooser, and the target popups with the display tuning.
#include "tests/support/ProfileReadBack.h"
#include "tests/zentyrcal/pages/RecalibrationFixture.h"
#include "tests/zentyrcal/pages/ShippedControlHelp.h"
#include "tests/zentyrcal/pagekit/TuneFixture.h"

#include "common/base/WholeFile.h"
#include "zentyrcal/pagekit/ZentyrTune.h"

#include <QDate>
#include <QLocale>

namespace zentyr::pages::test {
namespace {

// The preference that silences the gray-balance question: the dialog carries it as its suppression
// key, and setting it true skips the question.
constexpr const char* kGrayBalance = "dontShowAgain_IterativeGray";

// The helpers fetch the page through recal() on each call, so they follow a sheet that was built
// again. That cast is unchecked: use them only while page 47 is the real page, not the stub.
class RecalibrationPage : public Recalibration {
protected:
    QRect at(const char* name) { return place(&recal(), recal().widget(QString::fromLatin1(name))); }
    bool hidden(const char* name) { return recal().widget(QString::fromLatin1(name))->isHidden(); }
    // The radio buttons as the user sees them: which is on.
    int chosen()
    {
        // Answers 0 for ReCAL, 1 for CheckCAL, 2 for FullCAL and -1 when none is on. If two were
        // on, the lower one would be reported.
        for (int i = 0; i < 3; ++i)
            if (recal().m_CalButton(i)->isChecked())
                return i;
        return -1;
    }
    // Saves a profile for the current display through the library and makes it the display's.
    QString saveProfile(const QString& name)
    {
        // Returns the path of the saved profile, from which the tuning tests read the tags back.
        return saveDisplayProfile(host, globals->gGamma, dialogs, rig.colorDevice(), current().GetMonitorHandle(),
                                  name);
    }
};

TEST_F(RecalibrationPage, ThirtyEightControlsAtTheirPlaces)
{
    start(1);
    open47();
    // A control added to or removed from the page changes this number, and the places below may
    // then need another look.
    EXPECT_EQ(recal().controls().entries().size(), 38u);
    EXPECT_EQ(recal().geometry(), QRect(0, 0, 999, 677));
    EXPECT_EQ(place(&recal(), recal().m_CalRect(0)), QRect(171, 169, 450, 85));
    EXPECT_EQ(place(&recal(), recal().m_CalRect(2)), QRect(171, 338, 450, 86));
    EXPECT_EQ(place(&recal(), recal().m_CalButton(1)), QRect(201, 285, 17, 20));
    EXPECT_EQ(place(&recal(), recal().settingsRect(2)), QRect(171, 553, 450, 66));
    EXPECT_EQ(at("m_ListWhitePoint"), QRect(339, 513, 235, 20));
    EXPECT_EQ(at("MonitorIcon"), QRect(710, 268, 174, 144));
    EXPECT_EQ(at("ProfileNameLabel"), QRect(660, 449, 300, 40));
    EXPECT_EQ(at("ZentyrTuneText"), QRect(650, 527, 300, 84));
    EXPECT_EQ(textColourOf(recal().ZentyrTuneText()), 0xC00000u);
    EXPECT_EQ(recal().label(u"StaticText10")->text(), "ReCAL");
    EXPECT_EQ(recal().label(u"StaticText12")->text(), "Check the accuracy of your current calibration");
}

TEST_F(RecalibrationPage, LayoutByProgramMode)
{
    // Modes 0 and 2 show the three setting rows with their popups. Mode 1 puts the summary in
    // their place and offers the button to change settings; mode 2 adds the advanced button.
    struct Case {
        int mode;
        bool rows, summary, advanced, change;
    } cases[] = {{0, true, false, false, false}, {1, false, true, false, true}, {2, true, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        start(1, c.mode);
        open47();
        EXPECT_EQ(window->NextButton()->y(), 638);
        // isVisible is true only if the parents are shown too, so the positive cases also prove
        // that the page itself is on screen.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(recal().settingsRect(i)->isVisible(), c.rows) << i;
        EXPECT_EQ(recal().m_ListGamma()->isVisible(), c.rows);
        EXPECT_EQ(recal().SettingsSummaryRectangle()->isVisible(), c.summary);
        EXPECT_EQ(recal().ActionButton()->isVisible(), c.advanced);
        EXPECT_EQ(recal().ChangeSettingsButton()->isVisible(), c.change);
        if (c.summary) {
            // The summary starts where the last choice ends (338 + 86 = 424, one pixel of overlap)
            // and reaches down to 621, over the place of the rows, whose last one ends at 553 + 66
            // = 619. Rows and summary must therefore never show together.
            EXPECT_EQ(place(&recal(), recal().SettingsSummaryRectangle()), QRect(171, 423, 450, 198));
        }
        if (c.advanced) {
            EXPECT_EQ(place(&recal(), recal().ActionButton()).topLeft(), QPoint(170, 638));
        }
        if (c.change) {
            EXPECT_EQ(place(&recal(), recal().ChangeSettingsButton()).topLeft(), QPoint(170, 638));
        }
    }
}

// Each control the pointer comes to shows the words of its choice or its setting row, as the
// first calibration's form does: the rows, their captions and popups, the radios and their
// words showed an empty pane.
TEST_F(RecalibrationPage, EachControlPointedAtShowsTheWordsOfItsRow)
{
    // The two modes together cover both forms of the lower half: the rows with popups in mode 2,
    // the summary in mode 1.
    for (const int mode : {2, 1}) {
        SCOPED_TRACE(mode);
        start(2, mode);  // two displays: the chooser's frame shows, the help pointed at before each
        ShippedHelp shipped;
        help = shipped.help();
        // The router asks for the current page at each call instead of keeping a pointer, because
        // the window is not there at all times. It is set before the page opens.
        router = help.router([this]() -> app::WizardPage* { return window ? sheet().CurrentPage() : nullptr; });
        open47();
        TGT_RecalibrationSettings& page = recal();
        const auto named = [&page](const char* name) { return page.widget(QString::fromLatin1(name)); };
        std::vector<HelpCase> cases = {
            {"the ReCAL radio", page.m_CalButton(0), "ReCAL"},
            {"the ReCAL title", named("StaticText10"), "ReCAL"},
            {"the ReCAL words", named("StaticText11"), "ReCAL"},
            {"the CheckCAL row", page.m_CalRect(1), "CheckCAL"},
            {"the CheckCAL radio", page.m_CalButton(1), "CheckCAL"},
            {"the FullCAL title", named("StaticText15"), "FullCAL"},
            {"the FullCAL radio", page.m_CalButton(2), "FullCAL"},
        };
        // Only controls that the mode shows can be pointed at, so the list is completed for each
        // mode.
        if (mode == 2) {
            cases.insert(cases.end(), {
                                          {"the Gamma popup", page.m_ListGamma(), "Gamma"},
                                          {"the Gamma label", named("StaticText6"), "Gamma"},
                                          {"the Gamma row", page.settingsRect(0), "Gamma"},
                                          {"the White Point popup", page.m_ListWhitePoint(), "White Point"},
                                          {"the White Point label", named("StaticText4"), "White Point"},
                                          {"the Brightness popup", page.m_ListLuminance(), "Brightness"},
                                          {"the Brightness label", named("StaticText5"), "Brightness"},
                                      });
        } else {
            cases.insert(cases.end(), {
                                          {"the summary", page.SettingsSummaryRectangle(), "Current Target Settings"},
                                          {"the summary's values", named("m_Str1"), "Current Target Settings"},
                                          {"Change Settings", page.ChangeSettingsButton(), "Change Settings"},
                                      });
        }
        // Several neighbours share a heading, such as the three for ReCAL. Going back to the
        // chooser's frame in between changes the pane, so a control without words of its own
        // cannot pass on the heading left by the one before.
        expectHelpHeadings(shipped, *window->HelpViewer(), *named("m_selectMonitorRect"), "Choose the Display", cases);
    }
}

TEST_F(RecalibrationPage, ButtonWidthsByLanguage)
{
    // "rus" beside "RUS" shows that letter case does not matter. The change button keeps 200 in
    // each language; only the advanced button grows, from 169 to 260.
    struct Case {
        const char* language;
        int advanced, change;
    } cases[] = {{"RUS", 260, 200}, {"rus", 260, 200}, {"FRA", 260, 200}, {"DEU", 260, 200},
                 {"ITA", 260, 200}, {"ESP", 260, 200}, {"ENU", 169, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the start and the opening, so that the page is laid out with it.
        language = c.language;
        start(1, 2);
        open47();
        EXPECT_EQ(recal().ActionButton()->width(), c.advanced);
        EXPECT_EQ(recal().ChangeSettingsButton()->width(), c.change);
    }
}

// Only a key that is present and empty means never calibrated. A record without the key, or with a
// text that is no date, still allows ReCAL and CheckCAL, and just the date line falls back to
// "na".
TEST_F(RecalibrationPage, TheRecordDecidesTheChoicesAndTheDate)
{
    // Built with the machine's own short format, so the expectation holds under any system locale.
    // The time of day in the record does not reach the label.
    const QString today = QLocale::system().toString(QDate(2026, 11, 2), QLocale::ShortFormat);
    struct Case {
        const char* name;
        std::optional<QString> stored;  // none: no such key
        bool calibrated;
        QString date;
    } cases[] = {{"empty", QString(""), false, "na"},
                 {"missing", std::nullopt, true, "na"},
                 {"date", QString("2026-11-02 14:03:00"), true, today},
                 {"not a date", QString("yesterday"), true, "na"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(1);
        // The record is changed before the page opens, since the page takes its choices and date
        // from it on entry.
        if (c.stored)
            setRecord("LastCalibrated", *c.stored);
        else
            dropRecord("LastCalibrated");
        open47();
        EXPECT_EQ(recal().m_CalButton(0)->isEnabled(), c.calibrated);
        EXPECT_EQ(recal().m_CalButton(1)->isEnabled(), c.calibrated);
        EXPECT_EQ(recal().LastCalibrationDateLabel()->text(), "Last Calibration Date: " + c.date);
        // What follows concerns the uncalibrated record alone: FullCAL is the one choice left and
        // is already on.
        if (c.calibrated) {
            EXPECT_EQ(chosen(), 0);
            continue;
        }
        EXPECT_EQ(chosen(), 2);
        EXPECT_EQ(fillOfChoice(2), kSelectedFill);
        // Here the two refused choices are painted as unselected, not left in the panel's fill as
        // on a normal opening.
        EXPECT_EQ(fillOfChoice(0), kUnselectedFill);
        EXPECT_EQ(fillOfChoice(1), kUnselectedFill);
        // The disabled choices' rectangles ignore clicks.
        EXPECT_FALSE(recal().m_CalRect_MouseDown(0, 5, 5));
        recal().m_CalRect_MouseDown(1, 5, 5);
        EXPECT_EQ(chosen(), 2);
    }
}

TEST_F(RecalibrationPage, OpeningMarksOnlyTheFirstChoiceAndAClickMovesIt)
{
    start(1);
    open47();
    EXPECT_EQ(chosen(), 0);
    EXPECT_EQ(fillOfChoice(0), kSelectedFill);
    // Until the choice moves, the others keep the plain fill of the panel. A choice gets the
    // unselected fill when it loses the selection, as choice 0 does after the click below.
    EXPECT_EQ(fillOfChoice(1), kPanelFill);
    EXPECT_EQ(fillOfChoice(2), kPanelFill);
    recal().m_CalRect_MouseDown(1, 5, 5);
    EXPECT_EQ(chosen(), 1);
    EXPECT_EQ(fillOfChoice(0), kUnselectedFill);
    // The radio itself is clicked this time, not its rectangle: both ways must move the mark and
    // the fills alike.
    recal().m_CalButton(2)->click();
    EXPECT_EQ(chosen(), 2);
    EXPECT_EQ(fillOfChoice(1), kUnselectedFill);
    EXPECT_EQ(fillOfChoice(2), kSelectedFill);
}

TEST_F(RecalibrationPage, SetRadioSelectsOnThePageOfTheSheetOnly)
{
    start(1);
    open47();
    // Starts from the last choice, so that the move to the first one is visible.
    recal().m_CalButton(2)->click();
    TGT_RecalibrationSettings::SetRadio(sheet(), 0);
    EXPECT_EQ(chosen(), 0);
    EXPECT_EQ(fillOfChoice(1), kUnselectedFill);
    EXPECT_EQ(fillOfChoice(2), kUnselectedFill);

    // A sheet whose page 47 is another class is left alone.
    stub47 = true;
    open(21);
    ASSERT_NE(dynamic_cast<RecalibrationStub*>(sheet().page(47)), nullptr);
    // Nothing is compared afterwards. The call only has to return with a page of another class in
    // the sheet, which it must recognise before using it.
    TGT_RecalibrationSettings::SetRadio(sheet(), 0);
}

// ReCAL and FullCAL run on the same track and differ in the full-calibration flag; CheckCAL has a
// track of its own. So the choice is followed through the record, the action number, the track and
// the flag.
TEST_F(RecalibrationPage, LeavingForwardStoresTheChoiceAndFollowsIt)
{
    struct Case {
        int choice;
        const char* stored;
        int track;
        bool full;
    } cases[] = {{0, "ReCAL", app::kTrackNormal, false},
                 {1, "CheckCAL", app::kTrackCheck, false},
                 {2, "FullCAL", app::kTrackNormal, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        start(1, 2);
        open47();
        // Set to the opposite of what is expected, so that the check below proves a write and not
        // a value that happened to fit.
        globals->gFullCalibration = !c.full;
        recal().m_CalButton(c.choice)->click();
        next();
        EXPECT_EQ(shown(), 1);
        // Read from the record file, not from memory, so this also proves that the choice was
        // saved on leaving.
        EXPECT_EQ(storedRecord("CalibrationMode"), c.stored);
        EXPECT_EQ(app::WizardState::shared().recalibrationAction, c.choice);
        EXPECT_EQ(app::WizardState::shared().track(), c.track);
        // The flag is compared for ReCAL and FullCAL only; the test lays down nothing about it for
        // CheckCAL.
        if (c.choice != 1) {
            EXPECT_EQ(globals->gFullCalibration, c.full);
        }
        EXPECT_FALSE(recal().m_ListGamma()->isVisible());
    }
}

TEST_F(RecalibrationPage, NoChoiceBeepsAndStays)
{
    start(1, 2);
    open47();
    // A mark of 1 that must survive: refusing to leave may not overwrite the action with "no
    // choice".
    app::WizardState::shared().recalibrationAction = 1;
    // Qt ignores a request to uncheck the checked button of an exclusive group, so reaching this
    // state depends on the page, not Qt, keeping the radios exclusive.
    recal().m_CalButton(0)->setChecked(false);
    next();
    EXPECT_EQ(shown(), 47);
    EXPECT_EQ(app.beeps, 1);
    EXPECT_EQ(app::WizardState::shared().recalibrationAction, 1);
    EXPECT_EQ(storedRecord("CalibrationMode"), "<missing>");
}

TEST_F(RecalibrationPage, TheButtonsDetourThroughTheSettingsPages)
{
    start(2, 2);
    open47();
    // With this value leaving forward would ask the gray-balance question, so the empty dialog
    // list below shows that the detour goes round it.
    setProperty("mGrayBalanced", 2);
    recal().m_CalButton(2)->click();
    // The pick is made but not committed. It has to last through the detour, and only a real step
    // forward may commit it.
    chooser->pick(1);
    recal().ActionButton()->click();
    EXPECT_EQ(shown(), 22);
    EXPECT_TRUE(dialogs.shown().empty());  // no gray-balance question on the detour
    EXPECT_EQ(chooser->commits, 0);
    EXPECT_TRUE(app::WizardState::shared().recalibrationAdvanced);

    // Coming back must not prepare the chooser again, or the pick of display 1 could be lost. The
    // count is taken here and compared after the return, together with the display and the radio.
    const int prepared = chooser->prepared;
    back();
    EXPECT_EQ(shown(), 47);
    EXPECT_EQ(chooser->prepared, prepared);
    EXPECT_EQ(world.currentDisplayIndex(), 1);
    EXPECT_FALSE(app::WizardState::shared().recalibrationAdvanced);
    EXPECT_EQ(chosen(), 2);

    // The other button belongs to mode 1, so the page is opened anew. One display is enough, as no
    // pick is involved.
    start(1, 1);
    open47();
    recal().ChangeSettingsButton()->click();
    EXPECT_EQ(shown(), 21);
    EXPECT_TRUE(app::WizardState::shared().recalibrationChangeSettings);
}

TEST_F(RecalibrationPage, BetterGrayBalanceAsksForReCalAndFullCalOnly)
{
    start(1, 2);
    open47();
    setProperty("mGrayBalanced", 2);
    // Queued before the step, because the question is answered while next() is still running.
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    next();
    EXPECT_EQ(shown(), 47);
    // The question comes before anything is stored: after Cancel the record has no mode yet.
    EXPECT_EQ(storedRecord("CalibrationMode"), "<missing>");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::DialogRequest& question = dialogs.shown()[0];
    EXPECT_EQ(question.message,
              "Better Gray Balance is selected. This process may improve the overall calibration for your display "
              "but will increase the time it takes to complete the calibration. Do you wish to use Better Gray "
              "Balance?");
    EXPECT_EQ(question.buttons, (QStringList{"Cancel", "OK"}));
    EXPECT_EQ(question.suppressionKey, kGrayBalance);
    // The question appears on the display being calibrated.
    EXPECT_EQ(question.display, current().GetMonitorHandle());
    EXPECT_EQ(question.placement, 1);

    // CheckCAL leaves with the same property set, and the dialog count stays at 1 from the first
    // question.
    go(47);
    recal().m_CalButton(1)->click();
    next();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(dialogs.shown().size(), 1u);

    go(47);
    recal().m_CalButton(2)->click();
    // Once the question is silenced, FullCAL goes ahead as if it had been accepted.
    globals->gNewPrefs->SetValue(kGrayBalance, true);
    next();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(RecalibrationPage, TheRoomLightNoteFollowsTheEntryInModesOneAndTwo)
{
    // Mode 0 has no note, modes 1 and 2 have different texts, and the one-click setting removes it
    // even in mode 2.
    struct Case {
        int mode;
        bool oneClick;
        const char* text;  // nullptr: no note
    } cases[] = {{0, false, nullptr},
                 {1, false, "DallowStrings.kDSARoomLightSwitchingBrann"},
                 {2, false, "DallowStrings.kDSARoomLightSwitching"},
                 {2, true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        start(1, c.mode);
        // The fixture's start ticks the note away, so this has to come after start and before the
        // page opens.
        globals->gNewPrefs->SetValue(kRoomLightNote, false);
        app.oneClick = c.oneClick;
        // Dialogs are counted from here, not from zero, so that those of earlier cases do not
        // matter.
        const size_t before = dialogs.shown().size();
        if (c.text)
            dialogs.enqueue(ui::ScriptedAnswer::press("OK").ticking());
        open47();
        EXPECT_EQ(dialogs.shown().size(), before);  // posted, not shown within the entry
        afterPrompts();
        if (!c.text) {
            EXPECT_EQ(dialogs.shown().size(), before);
            continue;
        }
        ASSERT_EQ(dialogs.shown().size(), before + 1);
        const ui::DialogRequest& note = dialogs.shown().back();
        // Looked up by key instead of written out, so a new wording of the text does not break the
        // test.
        EXPECT_EQ(note.message, texts::textForKey(QString::fromLatin1(c.text)).value());
        EXPECT_EQ(note.buttons, QStringList{"OK"});
        EXPECT_EQ(note.suppressionKey, kRoomLightNote);
        // Ticked: never again.
        go(47);
        afterPrompts();
        EXPECT_EQ(dialogs.shown().size(), before + 1);
    }
    app.oneClick = false;
}

TEST_F(RecalibrationPage, OneDisplayLeavesTheChooserAlone)
{
    start(1);
    open47();
    // isHidden reads the widget's own flag, so this would hold even if the page were not on
    // screen.
    EXPECT_TRUE(recal().m_selectMonitorRect()->isHidden());
    EXPECT_TRUE(recal().m_selectMonitorControl()->isHidden());
    next();
    // Counted after leaving, so neither the entry nor the way out may touch the chooser when there
    // is nothing to choose.
    EXPECT_EQ(chooser->prepared, 0);
    EXPECT_EQ(chooser->commits, 0);
}

TEST_F(RecalibrationPage, APickedDisplayRefreshesItsLinesAndThePopupsOnlyWhileShown)
{
    start(2, 1);
    // The second display is made different in both respects the page shows, icon and calibration
    // state, before the page opens.
    object(1).SetMonitorType(store::gamma_codes::kGA_MonitorProjector);
    globals->displayInfo()->SetValue(object(1), "LastCalibrated", "");
    open47();
    EXPECT_FALSE(recal().m_selectMonitorRect()->isHidden());
    EXPECT_EQ(chooser->prepared, 1);
    // Kept to show what a pick leaves alone: the summary text stays as it was, while the icon, the
    // choices and the popups follow the new display.
    const QString summary = recal().m_Str1()->text();
    popups.calls.clear();
    chooser->pick(1);
    // Equal cache keys mean the same shared picture, not merely similar pixels.
    EXPECT_EQ(recal().MonitorIcon()->backdrop().cacheKey(), pictures.picture("Projector_Background").cacheKey());
    EXPECT_EQ(chosen(), 2);
    EXPECT_FALSE(recal().m_CalButton(0)->isEnabled());
    EXPECT_EQ(recal().m_Str1()->text(), summary);
    // The number after the @ is the display the call was made for, here the one just picked.
    EXPECT_TRUE(popups.calls.contains("GammaPopup_Setup@1"));

    // Shown elsewhere: the lines follow, the popups do not.
    sheet().setCurrentNumber(21);
    popups.calls.clear();
    chooser->pick(0);
    EXPECT_TRUE(popups.calls.isEmpty());
    EXPECT_EQ(recal().MonitorIcon()->backdrop().cacheKey(), pictures.picture("LCD_Background").cacheKey());
    EXPECT_TRUE(recal().m_CalButton(0)->isEnabled());

    // The other display chosen on leaving is committed.
    go(47);
    chooser->pick(1);
    recal().m_CalButton(2)->click();
    next();
    // Exactly one move, to display 1: the earlier picks of this test were not committed by
    // themselves.
    EXPECT_EQ(chooser->movedTo, QVector<int>{1});
    EXPECT_TRUE(recal().m_selectMonitorRect()->isHidden());
}

TEST_F(RecalibrationPage, TechnologyLineAndIcon)
{
    struct Case {
        // Both parts are codes joined with a slash. A gamut of "0" empties the whole line,
        // although backlight "2" is given.
        const char* gamut;
        const char* backlight;
        const char* line;
    } cases[] = {{"2", "3", "Wide Gamut/RGB LED"}, {"1", "1", "Normal Gamut/Fluorescent (CCFL)"}, {"0", "2", ""}};
    start(1);
    open47();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        setRecord("Gamut", c.gamut);
        setRecord("Backlight", c.backlight);
        // The line is made on entry, so the page is entered again after each change of the record.
        go(47);
        EXPECT_EQ(recal().m_DisplayTech()->text(), c.line);
        // The label is filled in but stays hidden, so its text can be read here without being on
        // screen.
        EXPECT_TRUE(recal().m_DisplayTech()->isHidden());
    }
    current().SetMonitorType(store::gamma_codes::kGA_MonitorLaptop);
    go(47);
    // A type of -1 leaves the icon as it was. The entry in between is needed: it is what puts the
    // laptop picture there to be kept.
    current().SetMonitorType(-1);
    go(47);
    EXPECT_EQ(recal().MonitorIcon()->backdrop().cacheKey(), pictures.picture("Laptop_Background").cacheKey());
}

TEST_F(RecalibrationPage, TheProfileLabelNamesTheDisplaysProfile)
{
    start(1);
    saveProfile("Studio.icc");
    open47();
    EXPECT_EQ(recal().ProfileNameLabel()->text(), "Profile Name: Studio.icc");
}

TEST_F(RecalibrationPage, TheSummaryShowsTheTargetInModeOne)
{
    start(1, 1);
    // A negative target is not a temperature but a code: -65 appears as "D65" in the second of the
    // three lines.
    setTargetKelvin(-65);
    open47();
    const QStringList lines = recal().m_Str1()->text().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], "D65");
}

// The popup rules with the popups double: the separator, "Curve", no row, code selections.
TEST_F(RecalibrationPage, PopupRowRules)
{
    start(1);
    open47();
    QComboBox& gamma = *recal().m_ListGamma();
    QComboBox& white = *recal().m_ListWhitePoint();
    popups.calls.clear();
    // The separator cannot be a target, so the row above it is applied, for display 0.
    white.setCurrentIndex(2);  // the separator below "6500K"
    EXPECT_EQ(popups.hits(), QStringList{"WhitePointPopup_Hit:6500K - Recommended@0"});
    gamma.setCurrentIndex(3);  // "Curve"
    // For gamma neither "Curve" nor an empty selection applies anything, so the count stays at the
    // one white-point hit. White point differs: its empty selection falls back to the first row.
    gamma.setCurrentIndex(-1);
    EXPECT_EQ(popups.hits().size(), 1);
    white.setCurrentIndex(-1);  // no row: the first applies
    EXPECT_EQ(popups.hits().last(), "WhitePointPopup_Hit:5000K@0");
    // A selection made by code inside quietly must not be taken for the user's, so the count stays
    // at 2.
    quietly(gamma, [&] { gamma.setCurrentIndex(0); });
    EXPECT_EQ(popups.hits().size(), 2);

    // Activation while another page is shown changes nothing.
    sheet().setCurrentNumber(21);
    popups.calls.clear();
    recal().Event_Activate();
    EXPECT_TRUE(popups.calls.isEmpty());
    sheet().setCurrentNumber(47);
    recal().Event_Activate();
    EXPECT_EQ(popups.calls.size(), 3);
}

// The tests call start, then set the target, then tune the display, then open the page. The tuning
// must be there before the page opens, because the question and the note about it depend on what
// the page finds.
class RecalibrationTuning : public RecalibrationPage {
protected:
    // A profile written by the library, then tuned: QV01 added and vcgt made from another LUT.
    void tuneDisplay()
    {
        path = saveProfile("Studio.icc");
        // Keeps the tables from before the tuning, with which the display is compared after a
        // reset.
        untuned = tuneDisplayProfile(rig.displays(), rig.colorDevice(), current());
        // Makes sure the tuning really changed the curve; otherwise the comparison of the two tags
        // after a reset would hold without any reset. A failed ASSERT leaves only this helper, and
        // the test runs on.
        ASSERT_NE(zentyr::test::lcmsRawTag(path, "vcgt"), zentyr::test::lcmsRawTag(path, "QV00"));
    }
    display::TransferTables held() { return rig.displays().transferTables(current().GetMonitorHandle()).value(); }
    void openWithRealPopups()
    {
        // Set first, because makePage asks for the popup operations at the moment it makes the
        // page.
        realPopups = true;
        open47();
    }
    // Chooses a white-point row by its text, as the user does.
    void chooseWhite(const QString& row)
    {
        QComboBox& white = *recal().m_ListWhitePoint();
        // Compared by beginning, since a row may carry more text, as in "6500K - Recommended".
        const int index = white.findText(row, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << row.toStdString();
        // A combo box reports only a change of row. The tests therefore start at 6500 and choose
        // 5000K, and queue their answers before this call, which brings up the question.
        white.setCurrentIndex(index);
    }

    QString path;
    display::TransferTables untuned;
    const QString kQuestion = "ZentyrTune adjustments have been applied to this display. Changing calibration "
                              "settings will reset these adjustments. Do you want to reset the ZentyrTune "
                              "adjustments?";
};

TEST_F(RecalibrationTuning, AnUntunedDisplayAppliesAtOnce)
{
    start(1);
    saveProfile("Studio.icc");
    setTargetKelvin(6500);
    openWithRealPopups();
    EXPECT_TRUE(recal().ZentyrTuneText()->isHidden());
    const size_t before = dialogs.shown().size();
    chooseWhite("5000K");
    EXPECT_EQ(current().GetTargetKelvin(), 5000);
    EXPECT_EQ(dialogs.shown().size(), before);
    // Without tuning there is nothing to take away, so the LUT is not loaded again either.
    EXPECT_EQ(tuning.reloads, 0);
}

TEST_F(RecalibrationTuning, YesResetsTheTuningThenApplies)
{
    start(1);
    setTargetKelvin(6500);
    tuneDisplay();
    openWithRealPopups();
    EXPECT_FALSE(recal().ZentyrTuneText()->isHidden());
    const size_t before = dialogs.shown().size();
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    chooseWhite("5000K");
    ASSERT_EQ(dialogs.shown().size(), before + 1);
    const ui::DialogRequest& question = dialogs.shown().back();
    EXPECT_EQ(question.message, kQuestion);
    EXPECT_EQ(question.buttons, (QStringList{"No", "Yes"}));
    EXPECT_TRUE(question.suppressionKey.isEmpty());
    EXPECT_TRUE(recal().ZentyrTuneText()->isHidden());
    EXPECT_FALSE(zentyr::test::lcmsHasTag(path, "QV01"));
    // The reset copies the curve kept in QV00 back byte for byte and drops QV01, the tag that the
    // tuning added.
    EXPECT_EQ(zentyr::test::lcmsRawTag(path, "vcgt"), zentyr::test::lcmsRawTag(path, "QV00"));
    EXPECT_EQ(tuning.reloads, 1);
    // The display must be back at its earlier tables to within one 8-bit step, 1/255 or about
    // 0.004. The profile alone being restored would not be enough.
    EXPECT_LT(largestDifference(held(), untuned), 1.0 / 255);
    EXPECT_EQ(current().GetTargetKelvin(), 5000);

    // The tuning is gone now, so a second change applies without a question.
    chooseWhite("6500K");
    EXPECT_EQ(dialogs.shown().size(), before + 1);
    EXPECT_EQ(current().GetTargetKelvin(), 6500);
}

TEST_F(RecalibrationTuning, NoKeepsTheTuningAndTheTarget)
{
    start(1);
    setTargetKelvin(6500);
    tuneDisplay();
    openWithRealPopups();
    const size_t before = dialogs.shown().size();
    dialogs.enqueue(ui::ScriptedAnswer::press("No"));
    chooseWhite("5000K");
    EXPECT_EQ(dialogs.shown().size(), before + 1);
    // The popup had already moved to 5000K when the question came, so after No the page has to put
    // the old row back, or it would show a target that is not set.
    EXPECT_TRUE(recal().m_ListWhitePoint()->currentText().startsWith("6500K"));
    EXPECT_FALSE(recal().ZentyrTuneText()->isHidden());
    EXPECT_TRUE(zentyr::test::lcmsHasTag(path, "QV01"));
    EXPECT_EQ(current().GetTargetKelvin(), 6500);
    EXPECT_EQ(tuning.reloads, 0);
}

TEST_F(RecalibrationTuning, AFailedResetIsReportedAndChangesNothing)
{
    start(1);
    setTargetKelvin(6500);
    tuneDisplay();
    openWithRealPopups();
    const size_t before = dialogs.shown().size();
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    // Two dialogs follow each other: the question gets Yes, then the report of the error is closed
    // with its first button.
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    {
        // Writes fail only inside these braces, so the profile can be read and everything cleaned
        // up normally afterwards.
        base::ScopedWriteFailure failing;
        chooseWhite("5000K");
    }
    ASSERT_EQ(dialogs.shown().size(), before + 2);
    EXPECT_EQ(dialogs.shown().back().message, "Sorry but an error occurred.");
    EXPECT_FALSE(recal().ZentyrTuneText()->isHidden());
    EXPECT_TRUE(zentyr::test::lcmsHasTag(path, "QV01"));
    // The target is changed only after the reset has worked. With the tuning still in place, the
    // old target, the row and the note must all stay as they were.
    EXPECT_EQ(current().GetTargetKelvin(), 6500);
    EXPECT_TRUE(recal().m_ListWhitePoint()->currentText().startsWith("6500K"));
    // The LUT is loaded again only after the profile was changed, so a failed reset must not reach
    // this step.
    EXPECT_EQ(tuning.reloads, 0);
}

}  // namespace
}  // namespace zentyr::pages::test
