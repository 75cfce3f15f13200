// The display-controls page in the real main window over the real libraries and the real page
// order: the layout after Open, the RGB row by preference and display type with its warning on
// Next and on Back, the flags each row reads and writes (through the display-object proxy and
// in the record file, read with an XML parser), subtitles and pictures by type, the row
// toggles, the tables, pictures and help pages, and the refresh by the advanced settings.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include "zentyrcal/app/AdvancedSettings.h"
#include "zentyrcal/pages/TGT_IdentifyControls.h"
#include "zentyrcal/pages/TGT_MakeModel.h"

namespace zentyr::pages::test {
namespace {

using Field = store::RecordGamma::Field;
using Page = TGT_IdentifyControls;

// Compared as a whole string with the recorded dialog message, so a change to one word, one space
// or one '\r' of the page's text fails both the Next test and the Back test.
constexpr char kRGBWarning[] =
    "You have an LCD display with RGB controls. \r\rAdjusting these controls on some displays, especially "
    "lower-quality panels, may result in unacceptable calibration results such as an overall color cast. \r\rIf you "
    "adjust the RGB controls and the resulting calibration is not acceptable, please reset the display to 'Factory "
    "Defaults' and do not mark the 'RGB Sliders' checkbox on the 'Identify Color Controls' screen. If 'Color "
    "Temperature Presets' are available, use that control instead.";

// The helpers here look the page up through the sheet at each call and keep no pointer to it. That
// matters to the tests that delete their window and start again inside a loop: page() then answers
// the new window's page.
class ControlsPage : public DisplaySetup {
protected:
    // The cast is unchecked, so it relies on the sheet having a TGT_IdentifyControls under
    // kNumber, and it needs an open window.
    Page& page() { return *static_cast<Page*>(sheet().page(Page::kNumber)); }
    QRect place(const QWidget* control) { return pagePlace(&page(), control); }
    void showRGBSliders(const char* value)
    {
        // A null value stores nothing, which keeps "never stored" apart from a stored "False". The
        // page reads the preference on entry, so a test sets it before openAt.
        if (value)
            globals->gNewPrefs->SetValue(QStringLiteral("showRGBSliders"), QString(value), true);
    }
    // Every row's box and fill, "0on# 1off- ...", and whether its rectangle is shown.
    QString rows()
    {
        // For example "2on#" is row 2 ticked with the selected fill, and "4off-h" is row 4
        // unticked, unselected and hidden. A fill that did not follow its box would read "1on-" or
        // "1off#", and a colour that is neither of the two reads "?". One string comparison
        // therefore covers box, fill and visibility of all rows.
        QString s;
        for (int i = 0; i < Page::kRows; ++i) {
            const uint32_t fill = fillOf(page().m_controlTypeRect(i));
            s += QString("%1%2%3%4 ")
                     .arg(i)
                     .arg(page().m_ControlType(i)->isChecked() ? "on" : "off")
                     .arg(fill == kSelectedFill ? "#" : (fill == kUnselectedFill ? "-" : "?"))
                     .arg(visibleFlag(page().m_controlTypeRect(i)) ? "" : "h");
        }
        return s.trimmed();
    }
    // The next control the Tab key reaches on the page.
    QWidget* nextTabStop(QWidget* from)
    {
        // Qt's focus chain is a ring, so the walk ends when it comes back to its start. It passes
        // over widgets that the Tab key would not stop at: hidden, disabled, without tab focus, or
        // outside the page. With no other stop the result is null.
        for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&page()) && w->isEnabled() &&
                page().isAncestorOf(w))
                return w;
        return nullptr;
    }
    // A press on the row's background, clear of its box, picture and text.
    void pressRow(int row) { QTest::mousePress(page().m_controlTypeRect(row), Qt::LeftButton, {}, QPoint(440, 10)); }
    void flags(std::initializer_list<std::pair<Field, int64_t>> values)
    {
        // Writes straight into the current display's record and leaves the boxes alone. The page
        // takes the values over when it is entered, so this belongs before openAt or a direct
        // OnSetActive.
        for (const auto& [field, value] : values)
            current().setField(field, value);
    }
    // Page 15 reached with Next from page 51 on the identification track, so that Back leads
    // to page 51 again.
    void enterFromMakeAndModel()
    {
        set(0, "Manufacturer", "Dell");
        set(0, "Model", "U2412M");
        openAt(TGT_MakeModel::kNumber);
        window->NextButton()->click();
        ASSERT_EQ(shown(), Page::kNumber);
    }
};

TEST_F(ControlsPage, LayoutAfterOpen)
{
    start(1);
    auto pageFactory = wizardPageFactory(pagesContext(), dialogs);
    // A second instance straight from the factory, owned here and never entered. It shows the
    // state the constructor leaves, which the sheet's own page has already lost once openAt has
    // entered it.
    std::unique_ptr<app::WizardPage> fresh(pageFactory(Page::kNumber));
    auto& built = *static_cast<Page*>(fresh.get());
    EXPECT_TRUE(built.ControlsIcon()->backdrop().isNull()) << "no picture before the first entry";
    EXPECT_EQ(built.ScreenSubTitle()->text(), "Indicate which controls your desktop display offers");

    showRGBSliders("True");
    openAt(Page::kNumber);
    // After Open: row 0 hidden, rows 1, 2 and 4 one place up with their parts.
    const struct {
        int row, top;
        QWidget *icon, *text;
        const char* textRead;
    } shownRows[] = {
        {1, 169, page().BrightnessIcon(), page().TextBrightness(), "Brightness"},
        {2, 258, page().KelvinPresetsIcon(), page().TextPresets(), "Kelvin Presets"},
        {4, 347, page().RGBSlidersIcon(), page().TextSliders(), "RGB Sliders"},
    };
    // The rows are 90 high but 89 apart (169, 258, 347), so neighbours overlap by one pixel at
    // their borders. A picture is 88 high and starts one pixel below the row's top, which leaves
    // one pixel free above and below it: 1 + 88 + 1 = 90.
    for (const auto& r : shownRows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(place(page().m_controlTypeRect(r.row)), QRect(171, r.top, 450, 90));
        EXPECT_EQ(place(page().m_ControlType(r.row)).size(), QSize(18, 18));
        EXPECT_EQ(place(page().m_ControlType(r.row)).left(), 336);
        EXPECT_EQ(place(r.icon).size(), QSize(140, 88));
        EXPECT_EQ(place(r.icon).topLeft(), QPoint(171, r.top + 1));
        // The text is checked against its own box, not against the row, because the two have to
        // stay level when a row moves up.
        EXPECT_EQ(place(r.text), QRect(366, place(page().m_ControlType(r.row)).top(), 259, 45));
        EXPECT_EQ(qobject_cast<QLabel*>(r.text)->text(), r.textRead);
        EXPECT_FALSE(page().m_controlTypeRect(r.row)->isHidden());
        // No flag is set in this test, so the box may be on or off. The check holds for both: the
        // selected fill goes with a ticked box and with nothing else.
        EXPECT_EQ(fillOf(page().m_controlTypeRect(r.row)) == kSelectedFill, page().m_ControlType(r.row)->isChecked());
    }
    // The box tops are 90 apart while the rectangles are 89 apart, so the distance from row to box
    // grows: 204 - 169 = 35, 294 - 258 = 36, 384 - 347 = 37. That is why these are written out and
    // not computed from the row's top.
    EXPECT_EQ(place(page().m_ControlType(1)).top(), 204);
    EXPECT_EQ(place(page().m_ControlType(2)).top(), 294);
    EXPECT_EQ(place(page().m_ControlType(4)).top(), 384);
    EXPECT_TRUE(page().m_controlTypeRect(0)->isHidden());
    EXPECT_TRUE(page().m_ControlType(0)->isHidden());
    EXPECT_FALSE(page().TextContrast()->isVisibleTo(&page()));
    // Row 3 never shows: hidden, disabled, below the page.
    EXPECT_EQ(place(page().m_controlTypeRect(3)).topLeft(), QPoint(175, 705));
    // Hidden, disabled and, for the box, without focus: a row in this state can be reached neither
    // by mouse nor by keyboard.
    for (QWidget* part :
         {static_cast<QWidget*>(page().m_controlTypeRect(3)), static_cast<QWidget*>(page().m_ControlType(3)),
          static_cast<QWidget*>(page().TextSlider()), static_cast<QWidget*>(page().KelvinSliderIcon())}) {
        EXPECT_TRUE(part->isHidden()) << part->objectName().toStdString();
        EXPECT_FALSE(part->isEnabled()) << part->objectName().toStdString();
    }
    EXPECT_EQ(page().m_ControlType(3)->focusPolicy(), Qt::NoFocus);

    EXPECT_EQ(page().ScreenTitle()->text(), "Identify Controls");
    EXPECT_EQ(place(page().ScreenTitle()), QRect(174, 81, 799, 28));
    EXPECT_EQ(place(page().ScreenSubTitle()), QRect(182, 135, 791, 24));
    EXPECT_EQ(place(page().ControlsIcon()), QRect(655, 170, 288, 288));
    // The rows begin at 171 and are 450 wide, so the line at 621 stands in the first column to
    // their right.
    EXPECT_EQ(page().Line1()->ends(), QLine(621, 169, 621, 619));
    // The name and the index together tie the text to one box, here m_ControlType(1). With
    // mouseDownOnTextOnly off the whole label reacts, which the test on presses and clicks relies
    // on.
    EXPECT_EQ(page().TextBrightness()->linkCtl(), "m_ControlType");
    EXPECT_EQ(page().TextBrightness()->linkCtlIndex(), 1);
    EXPECT_FALSE(page().TextBrightness()->mouseDownOnTextOnly());
    EXPECT_EQ(page().TextBrightness()->font().pixelSize(), 14);
    // Valid rows are 0 to 4; the index one past the end gives a null pointer.
    EXPECT_EQ(page().m_controlTypeRect(5), nullptr);
    EXPECT_EQ(page().fHelpFileName, "LCD_IdentifyControls.htm");
    // The order goes from 1 to 2 to 4: row 3 is skipped though it lies between them in the
    // numbering.
    EXPECT_EQ(nextTabStop(page().m_ControlType(1)), page().m_ControlType(2));
    EXPECT_EQ(nextTabStop(page().m_ControlType(2)), page().m_ControlType(4));

    // The top row is row 1: its help and its presses carry index 1.
    QWidget* topRow = page().childAt(QPoint(610, 179));
    // The point is 10 pixels below the top of the first visible row, right of its picture and
    // above its text, so childAt finds the rectangle itself. It passes over hidden children, so
    // row 0 cannot be the answer.
    ASSERT_EQ(topRow, page().m_controlTypeRect(1));
    helpAsked.clear();
    hover(topRow);
    // The entry reads page number, control name, index. The list is cleared just before, so
    // requests made while the page opened do not count.
    EXPECT_EQ(helpAsked, QStringList{"15:m_controlTypeRect1"});
    // The starting state comes from the rig's record, so the test asks for a change and not for a
    // fixed value.
    const bool before = page().m_ControlType(1)->isChecked();
    QTest::mousePress(topRow, Qt::LeftButton, {}, QPoint(440, 10));
    EXPECT_NE(page().m_ControlType(1)->isChecked(), before);
    // The hidden box of row 0 still mirrors the contrast flag, which shows that the press on the
    // top row did not reach it.
    EXPECT_EQ(page().m_ControlType(0)->isChecked(), current().field(Field::mHasContrast) == 1);
}

TEST_F(ControlsPage, TheAdvancedSettingsRefreshTheShownPageWithTheNewSliders)
{
    start(1);
    showRGBSliders("False");
    current().SetMonitorType(1);  // a CRT: the row shows without a warning
    set(0, "NewMonitorList", "1");
    set(0, "FirstCal", "0");
    openAt(Page::kNumber);
    // Establishes that the row starts hidden; without it the check after the click could pass with
    // no refresh at all.
    ASSERT_FALSE(visibleFlag(page().m_controlTypeRect(4)));
    // The last member is how the settings reach the page on screen. The function is called when it
    // is needed, so it answers the page that is current at that moment.
    const app::SettingsServices services{
        &worldUi.context, globals.get(), {}, [this]() -> app::WizardPage* { return sheet().CurrentPage(); }};
    app::AdvancedSettings advanced(services);
    advanced.m_ShowRGB()->setChecked(true);
    advanced.PB_OK1()->click();
    EXPECT_TRUE(visibleFlag(page().m_controlTypeRect(4))) << "the page shown read the new preference";
    EXPECT_EQ(shown(), Page::kNumber);
}

TEST_F(ControlsPage, RGBRowByPreferenceAndType)
{
    // The row shows when the preference is "True" and the type is not a projector (2). The warning
    // needs more: the row shown and ticked, and an LCD (0) or a laptop (3). So "True, CRT" leaves
    // with 1 and no question, while "True, projector" has its flag cleared on entry and leaves
    // with 0.
    const struct {
        const char* name;
        const char* preference;  // nullptr: never stored
        int64_t type;
        bool shown;
        int64_t after;  // mHasRGBSliders once the page is left with the row as entered
        bool warned;
    } cases[] = {
        {"missing, LCD", nullptr, 0, false, 0, false},  {"False, LCD", "False", 0, false, 0, false},
        {"False, CRT", "False", 1, false, 0, false},    {"False, projector", "False", 2, false, 0, false},
        {"False, laptop", "False", 3, false, 0, false}, {"True, projector", "True", 2, false, 0, false},
        {"True, CRT", "True", 1, true, 1, false},       {"True, no type", "True", -1, true, 1, false},
        {"True, LCD", "True", 0, true, 1, true},        {"True, laptop", "True", 3, true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(1);
        // The recorded dialogs pile up over the cases, so what counts is the difference from this
        // number.
        const size_t asked = dialogs.shown().size();
        showRGBSliders(c.preference);
        current().SetMonitorType(c.type);
        // Set to 1 in all the cases, so a 0 found later can only come from the page having cleared
        // it.
        current().setField(Field::mHasRGBSliders, 1);
        set(0, "NewMonitorList", "1");
        set(0, "FirstCal", "0");
        // With "FirstCal" at 0 and "NewMonitorList" at 1 the way on leads to page 47. The Cancel
        // test stores "FirstCal" as 1 and ends on page 21 instead.
        openAt(Page::kNumber);
        EXPECT_EQ(visibleFlag(page().m_controlTypeRect(4)), c.shown);
        for (QWidget* part :
             {static_cast<QWidget*>(page().TextSliders()), static_cast<QWidget*>(page().RGBSlidersIcon()),
              static_cast<QWidget*>(page().m_ControlType(4))})
            EXPECT_EQ(visibleFlag(part), c.shown) << part->objectName().toStdString();
        EXPECT_EQ(page().m_ControlType(4)->isChecked(), c.shown);
        // Read before Next is pressed, which separates the clearing on entry from the storing on
        // exit.
        if (!c.shown) {
            EXPECT_EQ(current().field(Field::mHasRGBSliders), 0) << "cleared on entry";
        }
        // The dialog is answered while the click is being handled, so the answer has to be queued
        // first. It is queued just for the cases that ask, so that none is left over for a later
        // case.
        if (c.warned)
            dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        window->NextButton()->click();
        EXPECT_EQ(shown(), 47) << "left: the identification track ends at the recalibration settings";
        EXPECT_EQ(app::WizardState::shared().track(), app::kTrackNormal);
        EXPECT_EQ(current().field(Field::mHasRGBSliders), c.after);
        EXPECT_EQ(stored(0, "HasRGBSliders"), QString::number(c.after));
        EXPECT_EQ(stored(0, "NewMonitorList"), "0") << "marked identified on leaving the track";
        // Fatal on purpose: the lines below read the last dialog, which must be the one this case
        // raised.
        ASSERT_EQ(dialogs.shown().size() - asked, c.warned ? 1u : 0u);
        if (c.warned) {
            const ui::DialogRequest& warning = dialogs.shown().back();
            EXPECT_EQ(warning.message, QString::fromLatin1(kRGBWarning));
            EXPECT_EQ(warning.buttons, (QStringList{"Cancel", "OK"}));
            EXPECT_EQ(warning.defaultButton, 1);
            // The warning is asked for on the display being calibrated, found by its monitor
            // handle.
            EXPECT_EQ(warning.display, current().GetMonitorHandle());
            EXPECT_EQ(warning.placement, 1);
        }
        delete window;
        // The wizard's state is shared and outlives the window. Without the reset the next case
        // would begin on the track where this one ended.
        app::WizardState::shared().reset();
    }
}

// Next stores the answers first and asks afterwards. Cancel therefore holds the page but does not
// take the flags back: both the record object and the record file already have the new values.
TEST_F(ControlsPage, CancelInTheWarningKeepsThePageWithTheAnswersStored)
{
    start(1);
    showRGBSliders("True");
    // Both flags start at 0, so one click on each box must end in a stored 1.
    flags({{Field::mHasRGBSliders, 0}, {Field::mHasKelvinPresets, 0}});
    set(0, "FirstCal", "1");
    openAt(Page::kNumber);
    page().m_ControlType(4)->click();
    page().m_ControlType(2)->click();
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    window->NextButton()->click();
    EXPECT_EQ(shown(), Page::kNumber);
    EXPECT_EQ(current().field(Field::mHasRGBSliders), 1);
    EXPECT_EQ(stored(0, "HasRGBSliders"), "1") << "written before the question";
    EXPECT_EQ(stored(0, "HasKelvinPresets"), "1");
    EXPECT_EQ(app.identified, 0);

    // Asked again at every Next while the row stays ticked; unticked, the page is left.
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    window->NextButton()->click();
    // A plain count is enough here, because this test opens one window and asks nothing before the
    // first Next.
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(shown(), Page::kNumber);
    page().m_ControlType(4)->click();
    window->NextButton()->click();
    // No answer is queued for this click. With the box unticked the condition for the warning no
    // longer holds, and the count stays at 2.
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(shown(), 21) << "a first calibration goes on to the calibration settings";
    EXPECT_EQ(stored(0, "HasRGBSliders"), "0");
}

// Unlike Next, Back does not let the warning stop it: Cancel and OK both end on page 51 with the
// ticked rows stored as 1.
TEST_F(ControlsPage, BackStoresTheAnswersAndProceedsWhateverTheWarningAnswer)
{
    for (const char* answer : {"Cancel", "OK"}) {
        SCOPED_TRACE(answer);
        start(1);
        const size_t asked = dialogs.shown().size();
        showRGBSliders("True");
        flags({{Field::mHasRGBSliders, 0}, {Field::mHasBacklight, 0}});
        // Page 51 has to come first in the path, otherwise Back would have no such page to return
        // to.
        enterFromMakeAndModel();
        EXPECT_TRUE(window->ShortcutsCombo()->isHidden()) << "no workflow shortcuts on this page";
        page().m_ControlType(4)->click();
        page().m_ControlType(1)->click();
        dialogs.enqueue(ui::ScriptedAnswer::press(answer));
        window->BackButton()->click();
        EXPECT_EQ(shown(), TGT_MakeModel::kNumber);
        ASSERT_EQ(dialogs.shown().size() - asked, 1u);
        EXPECT_EQ(dialogs.shown().back().message, QString::fromLatin1(kRGBWarning));
        EXPECT_EQ(current().field(Field::mHasRGBSliders), 1);
        EXPECT_EQ(current().field(Field::mHasBacklight), 1);
        EXPECT_EQ(stored(0, "HasBacklight"), "1");
        // Going back does not end the identification, whereas leaving with Next switches to the
        // normal track.
        EXPECT_EQ(app::WizardState::shared().track(), app::kTrackIdentification) << "still identifying";
        delete window;
        app::WizardState::shared().reset();
    }
    // Without the warning's condition Back asks nothing.
    start(1);
    const size_t asked = dialogs.shown().size();
    // Type 1 is the one thing that differs from a case that asks: the row is shown and its flag is
    // 1, but the display is a CRT.
    current().SetMonitorType(1);
    showRGBSliders("True");
    flags({{Field::mHasRGBSliders, 1}});
    enterFromMakeAndModel();
    window->BackButton()->click();
    EXPECT_EQ(shown(), TGT_MakeModel::kNumber);
    EXPECT_EQ(dialogs.shown().size(), asked);
    EXPECT_EQ(stored(0, "HasRGBSliders"), "1");
}

TEST_F(ControlsPage, TheBrightnessRowAndTheOtherFlagsByType)
{
    // Row 1 stands for two different flags. On an LCD or a laptop it reads and writes
    // mHasBacklight, on the other types mHasBrightness; "kept" names the flag that must come
    // through unchanged.
    const struct {
        const char* name;
        int64_t type;
        Field answered, kept;
    } cases[] = {
        {"LCD", 0, Field::mHasBacklight, Field::mHasBrightness},
        {"laptop", 3, Field::mHasBacklight, Field::mHasBrightness},
        {"CRT", 1, Field::mHasBrightness, Field::mHasBacklight},
        {"projector", 2, Field::mHasBrightness, Field::mHasBacklight},
        {"no type", -1, Field::mHasBrightness, Field::mHasBacklight},
    };
    // One window serves all five cases. OnSetActive and OnKillActive are called directly, which
    // re-reads type and flags and stores the boxes without moving to another page.
    start(1);
    openAt(Page::kNumber);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        current().SetMonitorType(c.type);
        // The answered flag 1, the other 2, so that each shows whether it was read or written.
        flags({{c.answered, 1},
               {c.kept, 2},
               {Field::mHasContrast, 1},
               {Field::mHasKelvinPresets, 2},
               {Field::mHasKelvinSlider, 1}});
        page().OnSetActive();
        EXPECT_TRUE(page().m_ControlType(1)->isChecked());
        EXPECT_FALSE(page().m_ControlType(2)->isChecked()) << "only 1 ticks a box";
        EXPECT_EQ(current().field(Field::mHasKelvinSlider), 0) << "cleared on entry";
        // The RGB preference is not set here, so row 4 is hidden. Row 0 is ticked and filled by
        // the contrast flag although it does not show.
        EXPECT_EQ(rows(), "0on#h 1on# 2off- 3off-h 4off-h");
        // Unticking turns the answered flag from 1 to 0, a change that proves the write. The kept
        // flag holds 2, a value that no box can produce, so a stray write to it would show.
        page().m_ControlType(1)->click();
        // True means the page may be left. Row 4 is hidden, so no warning comes up and no answer
        // is queued.
        ASSERT_TRUE(page().OnKillActive());
        EXPECT_EQ(current().field(c.answered), 0);
        EXPECT_EQ(current().field(c.kept), 2) << "the other flag is not touched";
        EXPECT_EQ(current().field(Field::mHasContrast), 1) << "its row never shows, its flag stays";
        // The page stores the state of the box and not the old number: 2 shows as unticked, and
        // unticked is stored as 0.
        EXPECT_EQ(current().field(Field::mHasKelvinPresets), 0) << "2 leaves as 0";
        EXPECT_EQ(current().field(Field::mHasKelvinSlider), 0);
        EXPECT_EQ(current().field(Field::mHasRGBSliders), 0);
        for (const char* key : {"HasContrast", "HasKelvinPresets", "HasKelvinSlider", "HasRGBSliders"})
            EXPECT_EQ(stored(0, key), key == std::string("HasContrast") ? "1" : "0") << key;
        EXPECT_EQ(stored(0, c.answered == Field::mHasBacklight ? "HasBacklight" : "HasBrightness"), "0");
    }
    // A contrast flag of 2 shows unticked and leaves as 0.
    flags({{Field::mHasContrast, 2}});
    page().OnSetActive();
    EXPECT_FALSE(page().m_ControlType(0)->isChecked());
    ASSERT_TRUE(page().OnKillActive());
    EXPECT_EQ(current().field(Field::mHasContrast), 0);
    EXPECT_EQ(stored(0, "HasContrast"), "0");
}

TEST_F(ControlsPage, SubtitleAndPictureByType)
{
    // The order matters. A type of -1 matches none of the four and leaves subtitle and picture as
    // they were, so the last row expects the laptop's values because the laptop comes just before
    // it.
    const struct {
        int64_t type;
        const char* subtitle;
        const char* picture;
    } cases[] = {
        {0, "Indicate which controls your desktop display offers", "LCD_Controls"},
        {1, "Indicate which controls your desktop display offers", "CRT_Controls"},
        {2, "Indicate which controls your projector offers", "Projector_Controls"},
        {3, "Indicate which controls your laptop offers", "Laptop_Controls"},
        {-1, "Indicate which controls your laptop offers", "Laptop_Controls"},  // kept from the laptop
    };
    start(1);
    openAt(Page::kNumber);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        current().SetMonitorType(c.type);
        page().OnSetActive();
        EXPECT_EQ(page().ScreenSubTitle()->text(), c.subtitle);
        // QPixmap has no comparison of its own; as images the two are compared by their pixels.
        EXPECT_EQ(page().ControlsIcon()->backdrop().toImage(), pictures.picture(c.picture).toImage());
    }
}

TEST_F(ControlsPage, PressesOnARowAndClicksOnItsTextToggleItsBox)
{
    start(1);
    // One row starts ticked and one unticked, so toggling is seen in both directions.
    flags({{Field::mHasKelvinPresets, 1}, {Field::mHasBacklight, 0}, {Field::mHasContrast, 0}});
    openAt(Page::kNumber);
    ASSERT_EQ(rows(), "0off-h 1off- 2on# 3off-h 4off-h");
    pressRow(2);
    EXPECT_EQ(rows(), "0off-h 1off- 2off- 3off-h 4off-h");
    pressRow(2);
    EXPECT_EQ(rows(), "0off-h 1off- 2on# 3off-h 4off-h");

    // Anywhere on the text counts, also past its words.
    QTest::mouseClick(page().TextBrightness(), Qt::LeftButton, {}, QPoint(250, 40));
    // The label is 259 by 45, so (250, 40) is still inside it, near the lower right corner.
    EXPECT_EQ(rows(), "0off-h 1on# 2on# 3off-h 4off-h");
    QTest::mouseClick(page().TextBrightness(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(rows(), "0off-h 1off- 2on# 3off-h 4off-h");
    // The text acts through its box, so disabling the box alone is enough to make the click on the
    // text do nothing.
    page().m_ControlType(1)->setEnabled(false);
    QTest::mouseClick(page().TextBrightness(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(rows(), "0off-h 1off- 2on# 3off-h 4off-h") << "a disabled box stays";
    EXPECT_EQ(current().field(Field::mHasKelvinPresets), 1) << "nothing stored before leaving";
}

TEST_F(ControlsPage, TheIdentificationTrackFromTheDisplayChoiceToItsEnd)
{
    // Two displays, so that the last check can show that identifying display 0 writes nothing to
    // the record of display 1.
    start(2);
    for (const char* key : {"Manufacturer", "Model"})
        set(0, key, "");
    set(0, "FirstCal", "0");
    set(0, "NewMonitorList", "1");
    flags({{Field::mHasKelvinPresets, 0}});
    openAt(53);  // the display choice, a stand-in here
    QStringList route{QString::number(shown())};
    // Records the page after each click, whether or not the click moved on. A refused Next would
    // show up as a repeated number, such as 51 twice.
    auto next = [&] {
        window->NextButton()->click();
        route << QString::number(shown());
    };
    next();
    next();
    // Page 51 is filled in by hand because manufacturer and model were emptied above; the values
    // stored at the end are thus the ones entered here.
    auto& makeModel = *static_cast<TGT_MakeModel*>(sheet().page(TGT_MakeModel::kNumber));
    makeModel.ManufPopup()->setListIndex(7);  // Dell
    makeModel.ModelField()->setText("U2412M");
    next();
    page().m_ControlType(2)->click();
    next();
    EXPECT_EQ(route, (QStringList{"53", "25", "51", "15", "47"}));
    EXPECT_EQ(app::WizardState::shared().track(), app::kTrackNormal);
    EXPECT_EQ(stored(0, "Manufacturer"), "Dell");
    EXPECT_EQ(stored(0, "HasKelvinPresets"), "1");
    // It was stored as 1 at the start; reaching the end of the track turns it to 0.
    EXPECT_EQ(stored(0, "NewMonitorList"), "0");
    EXPECT_EQ(stored(1, "Manufacturer"), "<missing>") << "the other display is left alone";
}

TEST_F(ControlsPage, TablesPicturesAndHelpPages)
{
    // Comparing with an empty list makes a failure print the faults themselves and not just their
    // number.
    EXPECT_EQ(tableFaults({"TGT_IdentifyControls"}), QStringList{});
    // These sizes equal the places the layout test expects, 140 by 88 for the row pictures and 288
    // by 288 for the large one, so the pictures fill them without scaling.
    for (const char* name : {"BarOption_Contrast", "BarOption_Brightness", "BarOption_KelvinPresets",
                             "BarOption_KelvinSlider", "BarOption_RGBSliders"})
        EXPECT_EQ(pagePicture(name).size(), QSize(140, 88)) << name;
    for (const char* name : {"LCD_Controls", "CRT_Controls", "Projector_Controls", "Laptop_Controls"})
        EXPECT_EQ(pagePicture(name).size(), QSize(288, 288)) << name;
    // Rows 0 and 3 are included although they do not show: their help pages have to exist as well.
    EXPECT_EQ(missingHelpPages("LCD_IdentifyControls.htm",
                               {"m_controlTypeRect0", "m_controlTypeRect1", "m_controlTypeRect2", "m_controlTypeRect3",
                                "m_controlTypeRect4"}),
              QStringList{});
}

}  // namespace
}  // namespace zentyr::pages::test
