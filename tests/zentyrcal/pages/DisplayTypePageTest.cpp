// The display-type page in the real main window over the real libraries: the layout after
// Open, entering with each stored type, leaving with the defaults of each type and level read
// back through the display-object proxy, the preference, the record file, the warning without
// a choice, and the rows following a display switched by the chooser.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include <QFileInfo>

#include <cmath>
#include <vector>

namespace zentyr::pages::test {
namespace {

using Field = store::RecordGamma::Field;
using ui::builder::RectangleShape;

// Helpers over the opened page. Positions are measured against the page itself, and a row's state
// is read from both its radio button and its fill, so a row whose two halves disagree shows up in
// a comparison.
class TypePage : public DisplaySetup {
protected:
    TGT_MonitorType& page() { return typePage(); }
    // Mapping through the page makes the result independent of how deeply a control is nested, so
    // rows, labels and icons with different parents can be compared.
    int top(const QWidget* control) { return control->mapTo(&page(), QPoint()).y(); }
    // Which rows are on, and how each is filled: "0on# 1off- ...".
    QString selection()
    {
        QString s;
        for (int i = 0; i < 4; ++i) {
            // Fill and radio button are reported apart. With row 2 on and filled the string is
            // "0off- 1off- 2on# 3off-"; a row that is on but not filled would read "2on-", and a
            // fill that is neither of the two known ones gives "?".
            const uint32_t fill = fillOf(page().m_monitorTypeRect(i));
            s += QString("%1%2%3 ")
                     .arg(i)
                     .arg(page().m_MonitorType(i)->isChecked() ? "on" : "off")
                     .arg(fill == kSelectedFill ? "#" : (fill == kUnselectedFill ? "-" : "?"));
        }
        return s.trimmed();
    }
    QString storedPreference(const QString& key)
    {
        // Reads the file itself rather than asking the preferences object, whose answer could
        // differ from what was written. The two bracketed answers cannot be mistaken for a stored
        // "True" or "False".
        QFile file(globals->gNewPrefs->filePath());
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            return "<not XML>";
        // The key is the name of an element directly below the root; a deeper element of that name
        // is not found.
        const QDomElement child = document.documentElement().firstChildElement(key);
        return child.isNull() ? "<missing>" : child.text();
    }
    // The row's radio button turned on, also the hidden CRT row's.
    void choose(int row) { page().m_MonitorType(row)->setChecked(true); }
    // Presses on the row's rectangle near its corner, away from the radio button, so the page has
    // to turn the press into a choice. No release is sent: the press alone must do it.
    void pickRow(int row) { QTest::mousePress(page().m_monitorTypeRect(row), Qt::LeftButton, {}, QPoint(5, 5)); }
};

// The visible rows stand 150 apart: 169, 319, 469. The CRT row takes no space, so the laptop row
// follows the LCD row directly. Inside each row the radio button sits 67 below the top and the
// icon 33 below it.
TEST_F(TypePage, LayoutAfterOpen)
{
    start(1);
    openAt(25);
    const struct {
        int row, top, radio, text, icon;
        QLabel* label;
        const char* textRead;
    } rows[] = {
        {0, 169, 236, 232, 202, page().LCDMonitorTypeText(), "Desktop"},
        {2, 319, 386, 383, 352, page().LapTopText(), "Laptop"},
        {3, 469, 536, 531, 502, page().ProjectorText(), "Projector"},
    };
    // Ordered by row number, CRT included, because the loop indexes it with the row field and that
    // field skips 1.
    QWidget* icons[] = {page().LCDIcon(), page().CRTIcon(), page().LaptopIcon(), page().ProjectorIcon()};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(top(page().m_monitorTypeRect(r.row)), r.top);
        EXPECT_EQ(page().m_monitorTypeRect(r.row)->height(), 150);
        EXPECT_EQ(top(page().m_MonitorType(r.row)), r.radio);
        EXPECT_EQ(top(r.label), r.text);
        EXPECT_EQ(top(icons[r.row]), r.icon);
        EXPECT_EQ(r.label->text(), r.textRead);
        EXPECT_EQ(r.label->mapTo(&page(), QPoint()).x(), 416);
        EXPECT_TRUE(r.label->isVisibleTo(&page()));
    }
    // 469 + 150 = 619, the lower end of the line checked next.
    EXPECT_EQ(top(page().m_monitorTypeRect(3)) + page().m_monitorTypeRect(3)->height(), 619);
    EXPECT_EQ(page().Line1()->ends(), QLine(621, 169, 621, 619)) << "the rows end where the line does";
    EXPECT_TRUE(page().m_monitorTypeRect(1)->isHidden());
    EXPECT_TRUE(page().m_MonitorType(1)->isHidden());
    EXPECT_FALSE(page().CRTIcon()->isVisibleTo(&page()));
    EXPECT_FALSE(page().CRTMonitorTypeText()->isVisibleTo(&page()));
    // Row numbers outside 0 to 3 give null on either side of the range, so a caller must check
    // before using the result.
    EXPECT_EQ(page().m_monitorTypeRect(4), nullptr);
    EXPECT_EQ(page().m_MonitorType(-1), nullptr);
    EXPECT_EQ(page().ScreenTitle()->text(), "Display Type");
    EXPECT_EQ(page().BeforeYouBegin()->text(), "Choose the type of display you are calibrating");
    // The chooser is a child of the frame, so hiding the frame takes the chooser with it.
    EXPECT_EQ(page().m_selectMonitorControl()->parentWidget(), page().m_SelectDisplayRect());
    EXPECT_EQ(page().m_selectMonitorControl()->m_ownerPage, &page());
    EXPECT_EQ(page().m_selectMonitorControl()->m_additionalText, "Uncalibrated");
    EXPECT_EQ(page().fHelpFileName, "TGT_DisplayType.htm");

    // The layout reads the rows as they are: a second run makes them 200 high.
    page().ZentyrCLayout();
    // The tops move with the heights: the laptop row now starts at 169 + 200 = 369. Calling the
    // layout again on a page already laid out is therefore not neutral.
    EXPECT_EQ(page().m_monitorTypeRect(0)->height(), 200);
    EXPECT_EQ(top(page().m_monitorTypeRect(2)), 369);
}

// The four texts start at 391 instead of 416, 25 to the left. The CRT text is checked as well,
// since its position is set although it is not shown.
TEST_F(TypePage, RussianMovesTheFourTextsLeftWhateverTheCase)
{
    for (const char* code : {"RUS", "rus"}) {
        SCOPED_TRACE(code);
        start(1);
        language = code;
        openAt(25);
        for (QLabel* label :
             {page().LCDMonitorTypeText(), page().CRTMonitorTypeText(), page().LapTopText(), page().ProjectorText()})
            EXPECT_EQ(label->mapTo(&page(), QPoint()).x(), 391) << label->objectName().toStdString();
        // The next language needs a page built under that language, so this turn's main window
        // goes before start runs again.
        delete window;
    }
}

TEST_F(TypePage, EnteringShowsTheStoredType)
{
    start(1);
    // -1 stands for no type stored. Entering must then leave the rows off instead of falling back
    // to the first one.
    current().SetMonitorType(-1);
    openAt(25);
    EXPECT_EQ(selection(), "0off- 1off- 2off- 3off-");
    // The focus goes to the first radio button without turning it on, as the selection just
    // compared shows.
    EXPECT_EQ(window->focusWidget(), page().m_MonitorType(0));
    QWidget* beforeNext = window->NextButton()->previousInFocusChain();
    EXPECT_TRUE(beforeNext == window->PagePanel1() || window->PagePanel1()->isAncestorOf(beforeNext))
        << "the sheet first, Next second";
    // With a single display there is nothing to choose, so the frame, the chooser and the dividing
    // line are hidden and the rows take the full 800 width.
    EXPECT_TRUE(page().m_SelectDisplayRect()->isHidden());
    EXPECT_TRUE(page().m_selectMonitorControl()->isHidden());
    EXPECT_TRUE(page().Line1()->isHidden());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(page().m_monitorTypeRect(i)->width(), 800);
    EXPECT_TRUE(page().m_selectMonitorControl()->m_switchImmidiately);
    EXPECT_TRUE(window->BackButton()->isVisibleTo(window));

    // Type codes and row numbers are not the same: type 3 (laptop) is row 2 and type 2 (projector)
    // is row 3. Using one as the other would swap these two while LCD and CRT still looked right.
    const struct {
        int64_t type;
        const char* shown;
    } stored[] = {{3, "0off- 1off- 2on# 3off-"},
                  {2, "0off- 1off- 2off- 3on#"},
                  {1, "0off- 1on# 2off- 3off-"},
                  {0, "0on# 1off- 2off- 3off-"}};
    for (const auto& s : stored) {
        SCOPED_TRACE(s.type);
        current().SetMonitorType(s.type);
        // Entering again reads the stored type afresh, so the page need not be reopened for each
        // case. The row left on by the previous case must go off.
        page().OnSetActive();
        EXPECT_EQ(selection(), s.shown);
    }
}

// Goes through both ways of choosing, a press on the row and a click on the radio button, and
// checks that each turns the previous row off and that the stored type stays at 0 until the page
// is left forward.
TEST_F(TypePage, PickingRowsKeepsThemExclusiveAndStoresNothing)
{
    start(1);
    openAt(25);
    pickRow(2);
    EXPECT_EQ(selection(), "0off- 1off- 2on# 3off-");
    page().m_MonitorType(3)->click();
    EXPECT_EQ(selection(), "0off- 1off- 2off- 3on#");
    EXPECT_EQ(current().GetMonitorType(), 0);
    window->BackButton()->click();  // Back stores nothing
    EXPECT_EQ(current().GetMonitorType(), 0);
}

TEST_F(TypePage, LeavingWritesTheDefaultsOfTypeAndLevel)
{
    // Each case gives the row and level to leave with, then the values expected on the display.
    // For the LCD and the CRT, level 0 differs from the higher levels by no ambient light,
    // luminance mode 0 and -1 for the luminances. The target name is compared as text apart from
    // the numbers, so a change in one column does not carry over to another.
    const struct {
        const char* name;
        int row, level;
        int64_t type, contrast, brightness, backlight, displayType, technology, backlightTech;
        int64_t gray, kelvin, ambient;
        double black, white;
        int64_t luminanceMode;
        const char* target;
    } cases[] = {
        {"LCD level 2", 0, 2, 0, 0, 0, 1, 1, 2, 1, 1, 6500, 1, -1, 120, 1, "2.2-6500 120 - default"},
        {"LCD level 1", 0, 1, 0, 0, 0, 1, 1, 2, 1, 1, 6500, 1, -1, 120, 1, "2.2-6500 120 - default"},
        {"LCD level 0", 0, 0, 0, 0, 0, 1, 1, 2, 1, 1, 6500, 0, -1, -1, 0, "2.2-6500"},
        {"CRT level 2", 1, 2, 1, 1, 1, 0, 1, 1, 0, 0, 5800, 1, 0.3, 90, 1, "2.2-5800 90 - CRT default"},
        {"CRT level 1", 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 5800, 1, 0.3, 90, 1, "2.2-6500 - CRT default"},
        {"CRT level 0", 1, 0, 1, 1, 1, 0, 1, 1, 0, 0, 5800, 0, -1, -1, 0, "2.2-6500"},
        {"laptop", 2, 2, 3, 0, 0, 1, 2, 2, 1, 1, 6500, 0, -1, -1, 0, "2.2-6500"},
        {"projector", 3, 1, 2, 0, 0, 0, 3, 0, 0, 0, -1, 0, -1, -1, 0, "2.2"},
    };
    start(1);
    openAt(25);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.flavor = c.level;
        plugins::GammaObject gamma = current();
        // Every case must count as a change of type. Without this reset the second LCD case would
        // leave with the type it entered with, which above level 0 keeps the values already there.
        gamma.SetMonitorType(-1);
        // Set to 1 beforehand so that the 0 expected after leaving can come only from the page's
        // own write.
        for (Field f : {Field::mHasRGBSliders, Field::mHasKelvinSlider, Field::mHasKelvinPresets})
            gamma.setField(f, 1);
        page().OnSetActive();
        // Comes after entering, because entering sets the rows from the stored type and would undo
        // an earlier choice. The radio button is set directly since the CRT row is hidden and
        // cannot be clicked by a user.
        choose(c.row);
        // Leaving is the step that writes, so the checks below make sense only if it was allowed.
        ASSERT_TRUE(page().OnKillActive());
        EXPECT_EQ(gamma.GetMonitorType(), c.type);
        EXPECT_EQ(gamma.field(Field::mHasContrast), c.contrast);
        EXPECT_EQ(gamma.field(Field::mHasBrightness), c.brightness);
        EXPECT_EQ(gamma.field(Field::mHasBacklight), c.backlight);
        for (Field f : {Field::mHasRGBSliders, Field::mHasKelvinSlider, Field::mHasKelvinPresets})
            EXPECT_EQ(gamma.field(f), 0) << "a change of type clears the slider and preset flags";
        EXPECT_EQ(gamma.field(Field::mDisplayType), c.displayType);
        EXPECT_EQ(gamma.field(Field::mDisplayTechnology), c.technology);
        EXPECT_EQ(gamma.field(Field::mBacklightTechnology), c.backlightTech);
        EXPECT_DOUBLE_EQ(gamma.GetTargetGamma(), 2.2);
        // The curves aim at that gamma, down in the shadows too (5 % is the second of 21 points).
        std::vector<double> curve(21);
        ASSERT_TRUE(target(currentIndex()).GetTargetCurve(1, curve));
        // Point 1 of 21 lies at 1/20 = 0.05, where a gamma of 2.2 gives about 0.0014. The ratio is
        // compared, allowing 2 %, because an absolute tolerance of 0.02 would accept almost any
        // curve at a value this small.
        EXPECT_NEAR(curve[1] / std::pow(0.05, 2.2), 1.0, 0.02);
        EXPECT_EQ(gamma.GetTargetKelvin(), c.kelvin);
        EXPECT_EQ(gamma.mGrayBalanced(), c.gray);
        EXPECT_EQ(gamma.mAmbientLight(), c.ambient);
        EXPECT_DOUBLE_EQ(gamma.GetTargetBlackLuminance(), c.black);
        EXPECT_DOUBLE_EQ(gamma.GetTargetWhiteLuminance(), c.white);
        EXPECT_EQ(gamma.mLuminanceMode(), c.luminanceMode);
        EXPECT_EQ(gamma.GetTargetName(), c.target);
    }
}

// Leaving with the type that was already stored keeps a white point changed meanwhile at levels 1
// and 2, while level 0 writes the defaults again and brings 5000 back to 6500.
TEST_F(TypePage, TheSameTypeKeepsLaterChangesAboveLevelZero)
{
    start(1);
    openAt(25);
    for (int level : {1, 2, 0}) {
        SCOPED_TRACE(level);
        app.flavor = level;
        plugins::GammaObject gamma = current();
        page().OnSetActive();  // LCD stored: row 0 on
        // Changed between entering and leaving, the way a later page's edit would be found on the
        // display when the defaults are decided.
        gamma.SetTargetWhitePoint(5000);
        ASSERT_TRUE(page().OnKillActive());
        EXPECT_EQ(gamma.GetTargetKelvin(), level == 0 ? 6500 : 5000);
    }
}

TEST_F(TypePage, LeavingWritesThePreferenceAndTheRecordAndWarnsWithoutAChoice)
{
    start(1, 2);
    openAt(25);
    // The preferences re-read their file at every question and then read "suctionCup" False,
    // so the file tells what the page wrote.
    const QString key = "suctionCup";
    // The CRT comes first so that its "True" is seen to survive; the other two rows must turn the
    // same starting value into "False".
    for (int row : {1, 0, 2}) {
        SCOPED_TRACE(row);
        globals->gNewPrefs->SetValue(key, QString("True"), true);
        // Proves that the file held "True" before the page was left, so that a "False" found
        // afterwards was written by the page.
        ASSERT_EQ(storedPreference(key), "True");
        set(0, "CalibrationMode", "Other");
        choose(row);
        ASSERT_TRUE(page().OnKillActive());
        EXPECT_EQ(storedPreference(key), row == 1 ? "True" : "False") << "a CRT keeps it";
        EXPECT_EQ(stored(0, "CalibrationMode"), "FullCAL") << "the record file is written at each leave";
    }
    const QDateTime written = QFileInfo(globals->gNewPrefs->filePath()).lastModified();
    // Gives the file system's clock time to move on; otherwise two writes close together could
    // carry the same time and the strict comparison below would fail.
    QTest::qWait(20);
    page().m_MonitorType(0)->click();
    ASSERT_TRUE(page().OnKillActive());
    EXPECT_EQ(storedPreference(key), "False");
    EXPECT_GT(QFileInfo(globals->gNewPrefs->filePath()).lastModified(), written) << "written False again";

    // No row: a beep, the page stays, nothing written; a quarter second later the OK-only box.
    current().SetMonitorType(-1);
    page().OnSetActive();
    set(0, "CalibrationMode", "Other");
    const int beeps = app.beeps;
    // Queued before the click, because the box opens later from the event loop and must find its
    // answer waiting.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    window->NextButton()->click();
    EXPECT_EQ(shown(), 25);
    EXPECT_EQ(app.beeps, beeps + 1);
    EXPECT_EQ(current().GetMonitorType(), -1);
    EXPECT_EQ(value(0, "CalibrationMode"), "Other");
    EXPECT_TRUE(dialogs.shown().empty()) << "not yet";
    // Still short of the quarter second, so the box must not be there; the wait that follows
    // allows up to two seconds for it on a slow machine.
    QTest::qWait(150);
    EXPECT_TRUE(dialogs.shown().empty());
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.shown().size(), size_t(1), 2000);
    const ui::DialogRequest& warning = dialogs.shown()[0];
    EXPECT_EQ(warning.message, "Please select display type before clicking Next");
    EXPECT_EQ(warning.buttons, QStringList{"OK"});
    EXPECT_EQ(warning.display, current().GetMonitorHandle());
    EXPECT_EQ(warning.placement, 3);

    // A stored CRT left without a pick keeps CRT and warns of nothing.
    current().SetMonitorType(1);
    page().OnSetActive();
    ASSERT_TRUE(page().OnKillActive());
    EXPECT_EQ(current().GetMonitorType(), 1);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(TypePage, NextGoesOnToMakeAndModelAndTheRowsFollowTheChoosersDisplay)
{
    start(2);
    // The second display gets a type other than the first one's, so the rows can show whether they
    // follow the pick.
    object(1).SetMonitorType(3);
    openAt(25);
    set(1, "LastCalibrated", "12/18/26 11:00");
    SelectMonitorControl* chooser = page().m_selectMonitorControl();
    chooser->m_switchImmidiately = false;  // set on entry; cleared to see the rows follow a pick
    // Runs the chooser's entry again with the flag cleared, before any pick is made.
    chooser->OnSetActive();
    chooser->m_Monitor()->setListIndex(1);
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_EQ(selection(), "0off- 1off- 2on# 3off-") << "the laptop";
    // The answer compares the present display with the one at entry: true after the move to
    // display 1, false again once display 0 is picked back, however many picks lie between.
    EXPECT_TRUE(page().IsMonitorChanged());
    object(0).SetMonitorType(-1);
    chooser->m_Monitor()->setListIndex(0);
    EXPECT_EQ(selection(), "0off- 1off- 2off- 3off-") << "no type: no row";
    EXPECT_FALSE(page().IsMonitorChanged());
    EXPECT_TRUE(page().ValidateNewGammaObject());

    // Row 2 stores type 3, as the last check confirms once Next has left the page.
    page().m_MonitorType(2)->click();
    window->NextButton()->click();
    EXPECT_EQ(shown(), 51);
    EXPECT_EQ(current().GetMonitorType(), 3);
}

TEST_F(TypePage, HoveringTheRowsAndTheChooserFrameAsksForTheirHelp)
{
    start(1);
    openAt(25);
    // Opening the page may already have asked for help, so the list starts empty and holds just
    // the three hovers, in their order.
    helpAsked.clear();
    for (QWidget* area :
         {static_cast<QWidget*>(page().m_monitorTypeRect(0)), static_cast<QWidget*>(page().m_monitorTypeRect(3)),
          static_cast<QWidget*>(page().m_SelectDisplayRect())})
        hover(area);
    // Each entry is the page number, a colon and the control's name. The frame is expected to ask
    // for its help even though it is hidden with one display.
    EXPECT_EQ(helpAsked, (QStringList{"25:m_monitorTypeRect0", "25:m_monitorTypeRect3", "25:m_SelectDisplayRect"}));
}

TEST_F(TypePage, TablesPicturesAndHelpPages)
{
    // Compared with an empty list instead of a count, so a failure prints the faults themselves.
    EXPECT_EQ(tableFaults({"TGT_MonitorType", "SelectMonitorControl"}), QStringList{});
    for (const char* name : {"LCD_Small", "CRT_Small", "Laptop_Small", "Projector_Small"})
        EXPECT_EQ(pagePicture(name).size(), QSize(100, 83)) << name;
    // The CRT row needs its help page too, although the layout hides that row.
    EXPECT_EQ(missingHelpPages("TGT_DisplayType.htm",
                               {"m_monitorTypeRect0", "m_monitorTypeRect1", "m_monitorTypeRect2", "m_monitorTypeRect3",
                                "m_SelectDisplayRect"}),
              QStringList{});
}

}  // namespace
}  // namespace zentyr::pages::test
