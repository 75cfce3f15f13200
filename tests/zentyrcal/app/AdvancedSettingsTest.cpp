// The advanced settings window over the real preferences file: its table as built, the rows by
// the mode stored at opening, what OK stores and in which order (page 15 refreshed between),
// the delta E field, Cancel, the hidden box stored at once, the title's placement after paints
// and moves with the injected mouse button, keys, and the ICC window opened above it.
#include "zentyrcal/app/AdvancedSettings.h"
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/zentyrcal/app/SettingsFixture.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/ICC_Settings.h"
#include "zentyrcal/app/PreferencesDialog.h"
#include "zentyrcal/wizard/StubPages.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zentyr;
using namespace zentyr::test;
using ui::builder::PopupMenu;

namespace {

// The window counting the ends of moves the debounce timer reports.
class CountingAdvancedSettings : public app::AdvancedSettings {
public:
    using AdvancedSettings::AdvancedSettings;
    // Counts and then passes on to the base handler, which the title placement after a move
    // depends on.
    void DoWindowsWindowMovedMouseUp() override
    {
        ++movesEnded;
        AdvancedSettings::DoWindowsWindowMovedMouseUp();
    }
    int movesEnded = 0;
};

// Adds a stored program mode and a current wizard page to the shared settings fixture.
class AdvancedSettingsTest : public SettingsFixture {
protected:
    // The mode has to be stored before a window is built, because the window reads it when it
    // opens. The write log is cleared last, so that keysWritten() later holds only what the window
    // itself wrote.
    void startWithMode(const char* mode)
    {
        start(1, Colorimeter::Absent);
        appPrefs->SetValue("programMode", QString::fromLatin1(mode), true);
        appPrefs->writes.clear();
    }
    // The callback reads the field when it is called, not when the services are made, so a test
    // can change the page in between.
    app::SettingsServices pageServices()
    {
        app::SettingsServices s = services();
        s.shownPage = [this]() -> app::WizardPage* { return shown; };
        return s;
    }
    // Not owned: tests point it at pages on their own stack. Null means that no page is shown.
    app::WizardPage* shown = nullptr;
};

TEST_F(AdvancedSettingsTest, TheWindowAsBuiltFollowsItsTable)
{
    startWithMode("2");
    QDialog built;
    // This builds the declared table alone, without the AdvancedSettings constructor. The values
    // checked below are therefore the table's own, before any preference is loaded or any row is
    // hidden by mode.
    const ui::builder::ControlTable controls = buildDeclared("AdvancedSettings", built);
    // A wrong count ends the test here, before entries 4 to 6 are indexed.
    ASSERT_EQ(controls.entries().size(), 30u);
    EXPECT_EQ(built.windowTitle(), "Advanced Settings");
    EXPECT_EQ(built.size(), QSize(618, 327));
    // The radios are made in the order 0, 2, 1.
    EXPECT_EQ(controls.entries()[4].index, 0);
    EXPECT_EQ(controls.entries()[5].index, 2);
    EXPECT_EQ(controls.entries()[6].index, 1);

    // Places are in window coordinates, and index is -1 for a control that is not one of a
    // numbered set. An empty text means that the text is not compared.
    const struct {
        const char* name;
        int index;
        QRect place;
        const char* text;
        bool hidden;
    } rows[] = {
        {"FlavorGroup", -1, {20, 33, 168, 93}, "", false},
        {"m_ProgramMode", 0, {28, 45, 16, 20}, "", false},
        {"m_ProgramMode", 1, {28, 70, 16, 20}, "", false},
        {"m_ProgramMode", 2, {28, 95, 16, 20}, "", false},
        {"StaticTextEX1", -1, {52, 45, 126, 20}, "Basic", false},
        {"StaticTextEX2", -1, {52, 70, 126, 20}, "Classic", false},
        {"StaticTextEX3", -1, {52, 95, 126, 20}, "Advanced", false},
        {"m_MaxDeltaE_Title", -1, {194, 48, 340, 34}, "Delta E Warning Level:", false},
        {"m_MaxDeltaE", -1, {540, 45, 40, 22}, "3.0", false},
        {"PB_ICCSettings", -1, {410, 248, 188, 22}, "ICC Settings...", false},
        {"m_ShowRGB", -1, {28, 131, 16, 20}, "", false},
        {"StaticTextEX4", -1, {52, 131, 528, 20}, "Show RGB Sliders option in Identify Controls screen", false},
        {"m_ProfileLocationTitle", -1, {194, 89, 229, 34}, "Save monitor profiles for:", false},
        {"m_ProfileLocation", -1, {431, 88, 149, 20}, "All users", false},
        {"PB_Help", -1, {20, 280, 105, 22}, "Help", true},
        {"PB_OK1", -1, {510, 280, 88, 22}, "OK", false},
        {"PB_Cancel1", -1, {410, 280, 88, 22}, "Cancel", false},
        {"CheckBox_GeekLuminance", -1, {28, 381, 16, 20}, "", true},
        {"StaticTextEX5", -1, {52, 381, 528, 20}, "Adjust Black Luminance", true},
        {"m_AdjustWhiteLum", -1, {28, 413, 16, 20}, "", true},
        {"StaticTextEX6", -1, {52, 413, 528, 41}, "", true},
        {"CheckBox_DarkMode", -1, {28, 159, 16, 20}, "", true},
        {"CheckBox_ContinuousMeasuring", -1, {28, 187, 16, 20}, "", true},
        {"StaticTextEX7", -1, {52, 159, 528, 20}, "ZentyrProof Dark Mode", true},
        {"StaticTextEX8", -1, {52, 187, 528, 41}, "Measure continuously during pre-calibration adjustments.", true},
        {"m_AnimationStyleDialog_popup", -1, {203, 221, 149, 20}, "Grow", true},
        {"m_AnimationStyleDialogTitle", -1, {30, 219, 164, 20}, "Dialog Animations:", true},
        {"m_AnimationStyleWindow_popup", -1, {203, 249, 149, 20}, "On", true},
        {"m_AnimationStyleWindowTitle", -1, {30, 247, 164, 20}, "Window Animations:", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QString("%1 %2").arg(row.name).arg(row.index).toStdString());
        QWidget* widget = controls.widget(QString::fromLatin1(row.name), row.index);
        ASSERT_NE(widget, nullptr);
        // A widget's own position counts from its parent, so mapTo turns it into window
        // coordinates however deeply the control is nested.
        EXPECT_EQ(QRect(widget->mapTo(&built, QPoint(0, 0)), widget->size()), row.place);
        // The window is never shown, so isVisible() would be false for every control. isHidden()
        // tells whether the control itself was hidden.
        EXPECT_EQ(widget->isHidden(), row.hidden);
        // This local hides the fixture's page pointer of the same name.
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(widget))
            shown = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            shown = button->text();
        else if (auto* field = qobject_cast<QLineEdit*>(widget))
            shown = field->text();
        else if (auto* popup = qobject_cast<PopupMenu*>(widget))
            shown = popup->List(popup->ListIndex());
        if (*row.text) {
            EXPECT_EQ(shown, QString::fromUtf8(row.text));
        }
        // Covers radios and check boxes alike: none is checked until a window loads the
        // preferences.
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable()) {
            EXPECT_FALSE(button->isChecked());
        }
        if (auto* push = qobject_cast<QPushButton*>(widget)) {
            // No button has the Default or the Cancel role, so Return and Escape have no button to
            // push through one.
            EXPECT_FALSE(ui::builder::hasButtonRole(*push, ui::builder::ButtonRole::Default));
            EXPECT_FALSE(ui::builder::hasButtonRole(*push, ui::builder::ButtonRole::Cancel));
        }
    }
    EXPECT_TRUE(controls.get<QLabel>(u"m_MaxDeltaE_Title")->alignment() & Qt::AlignRight);
    EXPECT_EQ(controls.get<QLineEdit>(u"m_MaxDeltaE")->inputMask(), "") << "the mask comes at open";
    // The link index is the radio's own index, one less than the number in the label's name:
    // StaticTextEX2 belongs to radio 1 and StaticTextEX3 to radio 2.
    EXPECT_EQ(controls.get<ui::StaticTextEX>(u"StaticTextEX2")->linkCtlIndex(), 1);
    EXPECT_EQ(controls.get<ui::StaticTextEX>(u"StaticTextEX3")->linkCtlIndex(), 2);
    const auto* dialogStyles = controls.get<PopupMenu>(u"m_AnimationStyleDialog_popup");
    // List() counts from 0, so with ten entries the last one is List(9). The assert keeps that
    // index in range.
    ASSERT_EQ(dialogStyles->ListCount(), 10);
    EXPECT_EQ(dialogStyles->List(9), "None");
    EXPECT_EQ(controls.get<PopupMenu>(u"m_AnimationStyleWindow_popup")->List(1), "Off");
    EXPECT_EQ(controls.get<PopupMenu>(u"m_ProfileLocation")->List(1), "This user only");
    // The window is 327 high, so a control at 327 or lower lies wholly below its bottom edge: the
    // check box at 381, for example.
    for (const char* below : {"CheckBox_GeekLuminance", "StaticTextEX5", "m_AdjustWhiteLum", "StaticTextEX6"})
        EXPECT_GE(controls.widget(QString::fromLatin1(below))->y(), 327) << below;
}

TEST_F(AdvancedSettingsTest, AClickOnAModesWordsSelectsItsRadioAndBesideThemNothing)
{
    startWithMode("0");
    app::AdvancedSettings dialog(services());
    dialog.show();
    const struct {
        ui::StaticTextEX* label;
        int index;
    } rows[] = {{dialog.StaticTextEX2(), 1}, {dialog.StaticTextEX3(), 2}, {dialog.StaticTextEX1(), 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        // Another radio is checked first, so that a click without effect can be told from one that
        // selects. For index 2 this is (2 + 1) % 3 = 0.
        const int next = (row.index + 1) % 3;
        dialog.m_ProgramMode(next)->setChecked(true);
        // Two pixels from the right edge is inside the label but past its words: x = 124 in a
        // label 126 wide. Such a click must leave the other radio checked.
        QTest::mouseClick(row.label, Qt::LeftButton, {}, QPoint(row.label->width() - 2, 8));
        EXPECT_TRUE(dialog.m_ProgramMode(next)->isChecked()) << "right of the words";
        QTest::mouseClick(row.label, Qt::LeftButton, {}, QPoint(4, 8));
        EXPECT_TRUE(dialog.m_ProgramMode(row.index)->isChecked());
    }
}

TEST_F(AdvancedSettingsTest, TheRowsFollowTheModeStoredAtOpening)
{
    const struct {
        const char* stored;
        bool deltaE;
        bool icc;
        int radio;  // -1: none
    } rows[] = {{"0", false, false, 0}, {"1", false, true, 1}, {"2", true, true, 2}, {"5", false, true, -1}};
    // Only mode 2 shows the delta E row, and only mode 0 hides the ICC button. The unknown mode 5
    // still shows the ICC button but checks no radio.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        startWithMode(row.stored);
        app::AdvancedSettings dialog(services());
        EXPECT_EQ(!dialog.m_MaxDeltaE()->isHidden(), row.deltaE);
        EXPECT_EQ(!dialog.m_MaxDeltaE_Title()->isHidden(), row.deltaE);
        EXPECT_EQ(!dialog.PB_ICCSettings()->isHidden(), row.icc);
        // For a radio of -1 the right side is false at each index, so the same line also proves
        // that none is checked.
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(dialog.m_ProgramMode(index)->isChecked(), index == row.radio) << index;
        // The profile location row stays hidden in all four cases, whatever the mode.
        EXPECT_TRUE(dialog.m_ProfileLocation()->isHidden());
        EXPECT_TRUE(dialog.m_ProfileLocationTitle()->isHidden());
        // With no radio chosen, OK has no mode to store. It must leave the key alone, so the file
        // still holds "5" and not a default.
        if (row.radio < 0) {
            runModally(dialog, [&] { dialog.PB_OK1()->click(); });
            EXPECT_FALSE(appPrefs->keysWritten().contains("programMode"));
            EXPECT_EQ(preferenceFileValues(appPrefs->filePath()).value("programMode"), "5");
        }
        globals.reset();
    }
}

// The window opens with the focus on the mode chosen, and Tab comes back to it: a Space there
// keeps the user's choice (the focus stood on "Basic" whatever was chosen).
TEST_F(AdvancedSettingsTest, TheFocusOpensOnTheChosenModeAndASpaceKeepsIt)
{
    for (const char* stored : {"0", "1", "2"}) {
        SCOPED_TRACE(stored);
        startWithMode(stored);
        const int chosen = QString::fromLatin1(stored).toInt();
        app::AdvancedSettings dialog(services());
        // Focus exists only in a window that is really shown, so these checks run while the dialog
        // is open.
        runModally(dialog, [&] {
            EXPECT_EQ(QApplication::focusWidget(), dialog.m_ProgramMode(chosen));
            // Does nothing if the focus is already on the chosen radio. The limit of 12 ends the
            // loop even if Tab never arrives there.
            for (int tab = 0; tab < 12 && QApplication::focusWidget() != dialog.m_ProgramMode(chosen); ++tab)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Space checks the radio that has the focus. With mode 1 stored and the focus on radio
            // 0, it would silently change the choice to Basic.
            if (QWidget* focused = QApplication::focusWidget())
                QTest::keyClick(focused, Qt::Key_Space);
            EXPECT_TRUE(dialog.m_ProgramMode(chosen)->isChecked());
            // Round once more: Tab reaches the modes at the chosen one.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            for (int tab = 0; tab < 12; ++tab) {
                // The search stops at the first radio that Tab reaches, and that one has to be the
                // chosen one, not simply the first of the group.
                auto* radio = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                if (radio) {
                    EXPECT_EQ(radio, dialog.m_ProgramMode(chosen));
                    break;
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            dialog.PB_Cancel1()->click();
        });
        globals.reset();
    }
}

TEST_F(AdvancedSettingsTest, ANewModeIsStoredByOkAndReadAtOnce)
{
    startWithMode("2");
    {
        // The inner scope destroys this window before the next one is opened from the same
        // globals.
        app::AdvancedSettings dialog(services());
        runModally(dialog, [&] {
            dialog.m_ProgramMode(0)->setChecked(true);
            EXPECT_FALSE(dialog.m_MaxDeltaE()->isHidden()) << "the rows stay as opened";
            EXPECT_FALSE(dialog.PB_ICCSettings()->isHidden());
            dialog.PB_OK1()->click();
        });
    }
    // The new mode is seen through the same globals, without starting again.
    EXPECT_EQ(app::Utils::AppFlavor(*globals), 0);
    // A second window reads the mode afresh, so its rows now follow mode 0: both the delta E field
    // and the ICC button are gone.
    app::AdvancedSettings next(services());
    EXPECT_TRUE(next.m_MaxDeltaE()->isHidden());
    EXPECT_TRUE(next.PB_ICCSettings()->isHidden());
    EXPECT_TRUE(next.m_ProgramMode(0)->isChecked());
}

// The stored number is ten times the level shown: 30 appears as 3.0, and typing 2.5 stores 25. An
// empty field, a lone point and a stored text that is no number all end as 0.
TEST_F(AdvancedSettingsTest, TheDeltaELevelIsTenthsOfTheStoredNumber)
{
    const struct {
        const char* stored;
        const char* shown;
        const char* typed;  // nullptr: left as shown
        const char* written;
    } rows[] = {
        {"30", "3.0", "2.5", "25"}, {"30", "3.0", "9.9", "99"},   {"30", "3.0", "", "0"},
        {"30", "3.0", ".", "0"},    {"abc", "0.0", nullptr, "0"}, {"45", "4.5", nullptr, "45"},
        // Outside what the mask can hold: shown at the nearest end, and so stored.
        {"-3", "0.0", nullptr, "0"},   {"-45", "0.0", nullptr, "0"}, {"120", "9.9", nullptr, "99"},
    };
    startWithMode("2");
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.stored) + " " + (row.typed ? row.typed : "-"));
        appPrefs->SetValue("maxDeltaE", QString::fromLatin1(row.stored), true);
        appPrefs->writes.clear();
        app::AdvancedSettings dialog(services());
        EXPECT_EQ(dialog.m_MaxDeltaE()->text(), row.shown);
        runModally(dialog, [&] {
            // A null entry leaves the field as opened, so OK stores what was shown and not what
            // was read: 120 appears as 9.9 and goes back as 99.
            if (row.typed) {
                dialog.m_MaxDeltaE()->selectAll();
                dialog.m_MaxDeltaE()->del();
                // Sent as key presses, so each character passes through the field's input mask as
                // it would for a user.
                QTest::keyClicks(dialog.m_MaxDeltaE(), QString::fromLatin1(row.typed));
            }
            dialog.PB_OK1()->click();
        });
        EXPECT_EQ(preferenceFileValues(appPrefs->filePath()).value("maxDeltaE"), row.written);
    }
    // A negative level cannot be shown by the mask: what OK stores stays within its 0 to 99.
    appPrefs->SetValue("maxDeltaE", QStringLiteral("-3"), true);
    app::AdvancedSettings negative(services());
    runModally(negative, [&] { negative.PB_OK1()->click(); });
    const double stored = preferenceFileValues(appPrefs->filePath()).value("maxDeltaE").toDouble();
    EXPECT_GE(stored, 0);
    EXPECT_LE(stored, 99);
}

TEST_F(AdvancedSettingsTest, OkStoresInItsOrderAndCancelStoresNothingButTheBlackLuminanceBox)
{
    startWithMode("2");
    // Known starting values, so that a value left alone by Cancel can be told from one written.
    // Clearing the log afterwards keeps this setup out of keysWritten().
    appPrefs->SetValue("maxDeltaE", QStringLiteral("30"), true);
    appPrefs->SetValue("geekLuminance", false);
    appPrefs->writes.clear();
    {
        app::AdvancedSettings dialog(services());
        runModally(dialog, [&] {
            // Four controls are changed before Cancel. Three of the changes must be lost, while
            // the box's own toggle has already written its value.
            dialog.m_MaxDeltaE()->setText("2.5");
            dialog.m_ProgramMode(1)->setChecked(true);
            dialog.m_ShowRGB()->setChecked(true);
            dialog.CheckBox_GeekLuminance()->setChecked(true);  // hidden: only code reaches it
            dialog.PB_Cancel1()->click();
        });
    }
    EXPECT_EQ(appPrefs->keysWritten(), QStringList{"geekLuminance"}) << "stored at the toggle";
    QMap<QString, QString> file = preferenceFileValues(appPrefs->filePath());
    // Booleans are held in the file as the words True and False.
    EXPECT_EQ(file.value("geekLuminance"), "True");
    EXPECT_EQ(file.value("maxDeltaE"), "30");
    EXPECT_EQ(file.value("programMode"), "2");
    EXPECT_EQ(file.value("showRGBSliders"), "False");

    app::AdvancedSettings dialog(services());
    EXPECT_TRUE(dialog.CheckBox_GeekLuminance()->isChecked()) << "loaded when the box opens";
    appPrefs->writes.clear();  // the box's own Action follows its loading
    runModally(dialog, [&] {
        dialog.m_MaxDeltaE()->setText("2.5");
        dialog.m_ProgramMode(1)->setChecked(true);
        dialog.m_ShowRGB()->setChecked(true);
        dialog.PB_OK1()->click();
    });
    // The assert also guards the indexing of writes 0 to 3 below. profileLocation is written
    // although its popup is hidden. geekLuminance is missing because its box was not toggled after
    // the log was cleared.
    ASSERT_EQ(appPrefs->keysWritten(), QStringList({"showRGBSliders", "maxDeltaE", "profileLocation", "programMode"}));
    // Each write reached the file before the next.
    EXPECT_EQ(appPrefs->writes[0].fileAfter.value("showRGBSliders"), "True");
    // fileAfter is the file as it stood after that one write. After the first write the level is
    // still 30, and after the second it is 25, so the values are not saved together at the end.
    EXPECT_EQ(appPrefs->writes[0].fileAfter.value("maxDeltaE"), "30");
    EXPECT_EQ(appPrefs->writes[1].fileAfter.value("maxDeltaE"), "25");
    // The mode goes last: after the third write the file still holds 2, and only the fourth makes
    // it 1.
    EXPECT_EQ(appPrefs->writes[2].fileAfter.value("programMode"), "2");
    EXPECT_EQ(appPrefs->writes[3].fileAfter.value("programMode"), "1");
    EXPECT_EQ(appPrefs->writes[2].fileAfter.value("profileLocation"), "1");
}

TEST_F(AdvancedSettingsTest, OkRefreshesPageFifteenBetweenTheSlidersAndTheMode)
{
    startWithMode("2");
    // Both pages count how often they are entered. OK should enter again only the one with index
    // 15, and only while it is the page shown.
    app::StubPage identify(15), other(4);
    identify.mIndex = 15;
    other.mIndex = 4;
    QStringList writtenAtRefresh;
    // Takes the list of keys at the moment of entry. Whatever OK writes later is missing from it,
    // which is how the order is proved.
    identify.onEnter = [&] { writtenAtRefresh = appPrefs->keysWritten(); };
    const struct {
        app::WizardPage* page;
        int refreshes;
    } rows[] = {{&identify, 1}, {&other, 0}, {nullptr, 0}};
    // Only the first row enters the identify page, so its snapshot survives the log being cleared
    // for the later rows. The null row shows that OK also works with no page.
    for (const auto& row : rows) {
        shown = row.page;
        // The counters run on over all rows, so each row is judged by the difference.
        const int before = identify.entered + other.entered;
        appPrefs->writes.clear();
        app::AdvancedSettings dialog(pageServices());
        runModally(dialog, [&] { dialog.PB_OK1()->click(); });
        EXPECT_EQ(identify.entered + other.entered - before, row.refreshes);
    }
    EXPECT_EQ(writtenAtRefresh, QStringList({"showRGBSliders", "maxDeltaE", "profileLocation"}))
        << "after the sliders, before the mode";
}

TEST_F(AdvancedSettingsTest, TheTitleIsPlacedAtPaintsAfterOpeningAndAfterEachFinishedMove)
{
    startWithMode("2");
    {
        // grab() paints the window without showing it, and the placement is done at a paint. A
        // title that fits keeps its y of 48, and the flag is cleared so that later paints skip the
        // check.
        app::AdvancedSettings fits(services());
        (void)fits.grab();
        EXPECT_EQ(fits.m_MaxDeltaE_Title()->y(), 48);
        EXPECT_FALSE(fits.fUpdateControlPosition);
    }
    // Long translations make both texts wrap. They are set before the window is created, so that
    // it is built with them.
    translation["Vosk3_10_Strings.IDS_AdvancedSettings_1"] = QString("Warnstufe für Delta E ").repeated(4);
    translation["Vosk3_10_Strings.IDS_AdvancedSettings5"] = QString("RGB-Regler anbieten ").repeated(8);
    CountingAdvancedSettings dialog(services());
    QLabel* title = dialog.m_MaxDeltaE_Title();
    // Taken before the first paint, to have the label's size before it grows.
    const QRect sliders = dialog.StaticTextEX4()->geometry();
    (void)dialog.grab();
    // The field starts at 45 and is 22 high, so its centre is at 56. A title 34 high centred there
    // starts at 56 - 17 = 39.
    EXPECT_EQ(title->y(), 39) << "two lines centred on the field";
    const QRect grown = dialog.StaticTextEX4()->geometry();
    EXPECT_GT(grown.height(), sliders.height());
    // Put back by hand to show that a paint alone does not place it again: the first paint has
    // used up the pending check.
    title->move(title->x(), 48);
    (void)dialog.grab();
    EXPECT_EQ(title->y(), 48) << "no check before a move has ended";
    // Called directly, this ends a move without the timer and makes the next paint check the
    // placement again.
    dialog.DoWindowsWindowMovedMouseUp();
    (void)dialog.grab();
    EXPECT_EQ(title->y(), 39);
    // The second placement moves the title but must not add to the label's height again, or it
    // would grow with every move.
    EXPECT_EQ(dialog.StaticTextEX4()->geometry(), grown) << "grown once per window";
}

TEST_F(AdvancedSettingsTest, ADragKeepsOneTimerUntilTheButtonIsUpThenEndsOnce)
{
    startWithMode("2");
    CountingAdvancedSettings dialog(services());
    dialog.show();
    // Showing the window can itself report moves. The wait is longer than the 50 ms timer, so
    // these have ended before the count is set to 0.
    QTest::qWait(120);  // the placement's own moves settle
    dialog.movesEnded = 0;
    // The mouse button is read through the injected windows object, so the test decides when the
    // drag ends.
    windows.buttonDown = true;
    dialog.Event_Moved();
    // A QPointer turns null when its timer is deleted, so the checks below can tell a timer that
    // is gone from one still running.
    QPointer<ui::WindowMovedTimer> timer = dialog.fWindowMovedTimer;
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 50);
    // Five moves 40 ms apart last 200 ms in all, longer than one 50 ms interval, and still the
    // first timer has to serve them all.
    for (int i = 0; i < 5; ++i) {
        dialog.Event_Moved();
        QTest::qWait(40);
        EXPECT_EQ(dialog.fWindowMovedTimer, timer.data()) << "one timer per drag";
    }
    // No moves come for more than two intervals, so only the held button can keep the drag from
    // ending here.
    QTest::qWait(120);
    EXPECT_TRUE(timer && timer->isActive()) << "restarting while the button is held";
    EXPECT_EQ(dialog.movesEnded, 0);
    windows.buttonDown = false;
    // Waits until the end is reported, up to two seconds, and does not rely on a fixed delay.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.movesEnded, 1, 2000);
    // Two further intervals would show a second report if the timer went on after the button was
    // released.
    QTest::qWait(120);
    EXPECT_EQ(dialog.movesEnded, 1);
    EXPECT_EQ(dialog.fWindowMovedTimer, nullptr);
    // The finished move has asked for the title's placement to be checked at the next paint.
    EXPECT_TRUE(dialog.fUpdateControlPosition);
    dialog.Event_Moved();
    EXPECT_NE(dialog.fWindowMovedTimer, nullptr) << "the next move makes a new timer";

    // Closing during a drag releases the timer with the window.
    windows.buttonDown = true;
    // Watches the timer from outside the scope, so that its deletion can be seen after the window
    // is gone.
    QPointer<ui::WindowMovedTimer> pending;
    {
        CountingAdvancedSettings closing(services());
        closing.Event_Moved();
        pending = closing.fWindowMovedTimer;
        ASSERT_TRUE(pending);
    }
    EXPECT_FALSE(pending);
    // Longer than the 50 ms interval, so a timeout still pending for the closed window would come
    // within this test.
    QTest::qWait(80);
}

TEST_F(AdvancedSettingsTest, KeysPushNothingAndHelpWouldAskItsPage)
{
    startWithMode("2");
    app::AdvancedSettings dialog(services());
    expectKeysPushNothing(dialog, dialog.PB_Cancel1());
    EXPECT_TRUE(appPrefs->writes.empty());
    // The Help button is hidden in this window, so its action is called directly.
    dialog.PB_Help_Action();
    EXPECT_EQ(helpPages, QStringList{"HLP_AdvancedPreferences.htm"});
}

TEST_F(AdvancedSettingsTest, TheIccWindowReturnsToItAndLaterCancelsUndoNeitherValue)
{
    startWithMode("2");
    // Three modal windows are stacked here: preferences, advanced settings and ICC settings. Each
    // is opened by a click in the one below it.
    app::PreferencesDialog preferences(services());
    runModally(preferences, [&] {
        // The driver has to exist before the click that opens its window, because that click
        // returns only once the window has closed.
        ModalDriver advanced([&](QDialog& shown) {
            // The cast is unchecked. It holds because the advanced settings are what the click
            // further down opens.
            auto& dialog = static_cast<app::AdvancedSettings&>(shown);
            dialog.m_MaxDeltaE()->setText("4.5");
            dialog.m_ProgramMode(1)->setChecked(true);
            ModalDriver icc([&](QDialog& above) {
                auto& window = static_cast<app::ICC_Settings&>(above);
                EXPECT_EQ(window.parentWidget(), &dialog) << "above the advanced settings";
                window.m_ICC_Version(1)->setChecked(true);
                window.m_AdaptationMode(1)->setChecked(true);
                // The ICC window's OK stores its own two values at once, so neither Cancel below
                // it can take them back.
                window.PB_OK()->click();
            });
            dialog.PB_ICCSettings()->click();
            EXPECT_EQ(dialog.m_MaxDeltaE()->text(), "4.5") << "its controls unchanged";
            EXPECT_TRUE(dialog.m_ProgramMode(1)->isChecked());
            EXPECT_TRUE(dialog.isVisible());
            dialog.PB_Cancel1()->click();
        });
        preferences.PB_AdvSettings()->click();
        // Reached only after the advanced window has closed, so the two Cancels come from the
        // inside out.
        preferences.PB_Cancel1()->click();
    });
    // Read from the file itself and not from a window: both ICC choices are there, while mode 1,
    // picked in the cancelled window, has not replaced the stored 2.
    const QMap<QString, QString> file = preferenceFileValues(appPrefs->filePath());
    EXPECT_EQ(file.value("ICC_FileVersion"), "1");
    EXPECT_EQ(file.value("CAM_Mode"), "1");
    EXPECT_EQ(file.value("programMode"), "2") << "the advanced Cancel stored nothing";
}

}  // namespace
