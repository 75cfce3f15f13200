// Page 21 in the real main window: its layout by program mode and language, what an entry
// fills, the room-light popup and what Next stores, the room-light prompt, the gray-balance
// question and the advanced detour.
#include "tests/zentyrcal/pages/CalibrationSettingsFixture.h"
#include "tests/support/TabWalk.h"

#include <QApplication>
#include <QDate>
#include <QLocale>

namespace zentyr::pages::test {
namespace {

// Both strings serve as preference keys and as the suppression keys of their dialogs. A stored
// True means the box was ticked, and the dialog then stays away.
constexpr const char* kRoomLightPrompt = "dontShowAgain_RLS_CalibrationSettings";
constexpr const char* kGrayBalance = "dontShowAgain_IterativeGray";

class SettingsPage : public CalibrationSettings {
protected:
    // Hides the fixture's start rather than overriding it, so the tests in this class get this
    // one. The preference can be written only after the base call, which creates the globals. With
    // it set, an entry at level 2 queues no room-light prompt; the prompt tests set it back to
    // false before they open the page.
    void start(int count, int mode = 2)
    {
        CalibrationSettings::start(count, mode);
        globals->gNewPrefs->SetValue(kRoomLightPrompt, true);  // the prompt is its own test
    }
    // Measured from the page's own corner, not from the parent widget's, so a control nested in a
    // row rectangle, such as the help link, compares directly with that rectangle.
    QRect at(const char* name) { return place(&page(), page().widget(QString::fromLatin1(name))); }
    // Reads the pixel size. Qt answers -1 here for a font whose size was set in points, so the
    // labels' fonts must be sized in pixels for the comparisons to hold.
    int points(const char* name) { return page().widget(QString::fromLatin1(name))->font().pixelSize(); }
};

TEST_F(SettingsPage, ControlsInCreationOrderAtTheirPlaces)
{
    // Level 1 is the mode in which the room-light row is visible and the three rows above it keep
    // their undivided heights.
    start(1, 1);
    open();
    const char* order[] = {"ScreenTitle",
                           "ActionButton",
                           "StaticText8",
                           "Line1",
                           "RectangleAmbientLight",
                           "StaticTexAmbientlight",
                           "m_ListAmbientLight",
                           "QuestionHelpLink",
                           "RectangleLuminance",
                           "m_ListLuminance",
                           "StaticTextLuminance",
                           "RectangleWhitePoint",
                           "StaticTextWhitePoint",
                           "m_ListWhitePoint",
                           "RectangleGamma",
                           "StaticTextGamma",
                           "m_ListGamma",
                           "RectangleText",
                           "StaticText7",
                           "StaticText2",
                           "LastCalibrationDateLabel",
                           "MonitorIcon",
                           "ProfileNameLabel",
                           "m_selectMonitorRect",
                           "m_selectMonitorControl",
                           "StaticText11",
                           "m_DisplayTech",
                           "AmbientLightHelpLabel"};
    const auto& entries = page().controls().entries();
    // An assertion, not an expectation: the loop below indexes the array by entry number and would
    // run past its end if the page had more controls.
    ASSERT_EQ(entries.size(), std::size(order));
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].name, QString::fromLatin1(order[i])) << i;

    EXPECT_EQ(at("ScreenTitle"), QRect(174, 81, 798, 28));
    EXPECT_EQ(at("StaticText8").topLeft(), QPoint(182, 135));
    EXPECT_EQ(at("RectangleText"), QRect(171, 169, 450, 192));
    EXPECT_EQ(at("m_selectMonitorRect"), QRect(645, 189, 300, 75));
    EXPECT_EQ(at("MonitorIcon"), QRect(710, 268, 174, 144));
    EXPECT_EQ(at("LastCalibrationDateLabel"), QRect(660, 417, 300, 20));
    EXPECT_EQ(at("ProfileNameLabel"), QRect(660, 446, 300, 40));
    EXPECT_EQ(at("m_DisplayTech"), QRect(625, 495, 352, 20));
    EXPECT_EQ(at("AmbientLightHelpLabel"), QRect(647, 565, 316, 42));
    EXPECT_TRUE(page().widget(u"AmbientLightHelpLabel")->isHidden());
    EXPECT_EQ(at("Line1").left(), 620);
    EXPECT_EQ(at("Line1").height(), 450);
    EXPECT_EQ(at("QuestionHelpLink").size(), QSize(24, 24));
    // QRect::right() is left + width - 1, so a row rectangle at 171 with width 450 ends at 620.
    // The link has to stay inside that edge, where the vertical line begins.
    EXPECT_LE(at("QuestionHelpLink").right(), 620);
    EXPECT_EQ(page().QuestionHelpLink()->parentWidget(), page().widget(u"RectangleAmbientLight"));
    EXPECT_EQ(page().label(u"StaticTexAmbientlight")->text(), "Room Light");
    EXPECT_EQ(page().geometry(), QRect(0, 0, 999, 677));
}

// Tab walks the setting rows as they read, from the top: they are made from the bottom row up.
TEST_F(SettingsPage, TabWalksTheSettingRowsFromTheTop)
{
    start(1, 1);  // the room-light row shown
    app::AppDialog& window = open();
    window.show();
    QApplication::setActiveWindow(&window);
    QStringList rows;
    for (QWidget* stop : zentyr::test::tabStops(window))
        if (page().isAncestorOf(stop) && stop->objectName().startsWith("m_List"))
            rows << stop->objectName();
    EXPECT_EQ(rows.join(", ").toStdString(), "m_ListGamma, m_ListWhitePoint, m_ListLuminance, m_ListAmbientLight");
}

TEST_F(SettingsPage, OpeningSharesOutTheHiddenRoomLightRowExceptAtLevelOne)
{
    // Hiding the room-light row frees its 66 pixels, 22 for each of the other three: 66 + 22 = 88,
    // with luminance one taller at 89. Rows overlap slightly: gamma ends at 360 + 88 = 448 while
    // white point starts at 445. The gamma popup, 20 high, is centred at 360 + (88 - 20) / 2 =
    // 394, and its label, 24 high, at 360 + (88 - 24) / 2 = 392.
    struct Case {
        int mode;
        bool roomLightShown;
        int gammaHeight, whiteTop, whiteHeight, luminanceTop, luminanceHeight, gammaPopupTop, gammaLabelTop;
    } cases[] = {
        {0, false, 88, 445, 88, 532, 89, 394, 392},
        {2, false, 88, 445, 88, 532, 89, 394, 392},
        {1, true, 66, 423, 66, 488, 66, 383, 381},
    };
    start(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        app.flavor = c.mode;
        // A fresh window for each mode, because the rows are shared out when the page opens;
        // entering an existing page again would keep the earlier mode's layout out of this check.
        open();
        EXPECT_EQ(!page().widget(u"RectangleAmbientLight")->isHidden(), c.roomLightShown);
        EXPECT_EQ(at("RectangleGamma"), QRect(171, 360, 450, c.gammaHeight));
        EXPECT_EQ(at("RectangleWhitePoint"), QRect(171, c.whiteTop, 450, c.whiteHeight));
        EXPECT_EQ(at("RectangleLuminance"), QRect(171, c.luminanceTop, 450, c.luminanceHeight));
        EXPECT_EQ(at("RectangleAmbientLight"), QRect(171, 552, 450, 66));
        EXPECT_EQ(at("m_ListGamma"), QRect(334, c.gammaPopupTop, 248, 20));
        EXPECT_EQ(at("StaticTextGamma"), QRect(201, c.gammaLabelTop, 128, 24));
        // The other rows' popups and labels are centred the same way.
        const int b = c.roomLightShown ? 0 : 22;
        EXPECT_EQ(at("m_ListWhitePoint").top(), c.whiteTop + (66 + b - 20) / 2);
        // The formula uses 88 although the luminance row is 89 high without the room-light row.
        // Integer division hides the difference: (88 - 24) / 2 and (89 - 24) / 2 are both 32.
        EXPECT_EQ(at("StaticTextLuminance").top(), c.luminanceTop + (66 + b - 24) / 2);
    }
}

TEST_F(SettingsPage, LongerTranslationsShiftThePopupsAndWidenTheActionButton)
{
    // For German and Russian the popups move right by 25 and lose 25 in width, so the right edge
    // stays put: 334 + 248 = 359 + 223 = 582. The room-light label gains the same 25, from 128 to
    // 153, while the gamma label stays at 128. The lower-case row shows that the language code is
    // matched without regard to case.
    struct Case {
        const char* language;
        int popupLeft, popupWidth, labelPoints, roomLabelWidth, actionWidth;
    } cases[] = {
        {"ENU", 334, 248, 16, 128, 175}, {"DEU", 359, 223, 14, 153, 260}, {"RUS", 359, 223, 14, 153, 260},
        {"deu", 359, 223, 14, 153, 260}, {"FRA", 334, 248, 16, 128, 260}, {"ITA", 334, 248, 16, 128, 260},
        {"ESP", 334, 248, 16, 128, 260},
    };
    start(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before opening, since open() hands the language to the application and the page's
        // layout and texts are made from it.
        language = c.language;
        open();
        for (const char* popup : {"m_ListGamma", "m_ListWhitePoint", "m_ListLuminance", "m_ListAmbientLight"}) {
            EXPECT_EQ(at(popup).left(), c.popupLeft) << popup;
            EXPECT_EQ(at(popup).width(), c.popupWidth) << popup;
        }
        for (const char* label :
             {"StaticTextGamma", "StaticTextWhitePoint", "StaticTextLuminance", "StaticTexAmbientlight"})
            EXPECT_EQ(points(label), c.labelPoints) << label;
        EXPECT_EQ(at("StaticTexAmbientlight").width(), c.roomLabelWidth);
        EXPECT_EQ(at("StaticTextGamma").width(), 128);
        EXPECT_EQ(page().ActionButton()->width(), c.actionWidth);
    }
}

TEST_F(SettingsPage, EntryPlacesTheActionButtonOnlyAtLevelTwo)
{
    start(1, 2);
    open();
    EXPECT_FALSE(page().ActionButton()->isHidden());
    EXPECT_EQ(page().ActionButton()->pos(), QPoint(170, window->NextButton()->y()));
    EXPECT_EQ(sheet().property("TabIndex").toInt(), 1);
    EXPECT_EQ(window->NextButton()->property("TabIndex").toInt(), 0);
    for (int mode : {0, 1}) {
        app.flavor = mode;
        // Enters the same page again without rebuilding the window, which shows that the button's
        // visibility is decided at each entry and not just once at creation.
        go(21);
        EXPECT_TRUE(page().ActionButton()->isHidden()) << mode;
    }
}

TEST_F(SettingsPage, OneDisplayHidesTheChooserAndItsLabels)
{
    start(1);
    open();
    for (const char16_t* name :
         {u"m_selectMonitorRect", u"m_selectMonitorControl", u"LastCalibrationDateLabel", u"ProfileNameLabel"})
        EXPECT_TRUE(page().widget(name)->isHidden());
    // The chooser double is created with the page even for one display; a count of zero shows that
    // the entry never prepared it.
    EXPECT_EQ(chooser->prepared, 0);
    EXPECT_FALSE(page().m_multipleMonitors);
    // The labels are filled all the same.
    EXPECT_TRUE(page().ProfileNameLabel()->text().startsWith("Profile Name: "));
}

TEST_F(SettingsPage, EntryFillsTheDateProfileAndTechnologyLabels)
{
    start(2);
    // Written before the page opens, because the labels are filled on entry. The record holds date
    // and time, while the label shows the date alone in the system's short format.
    setRecord("LastCalibrated", "2026-03-04 09:15:00");
    using Save = int32_t (*)(ZPObject*, ZPString*, int32_t, bool);
    auto save = global<Save>(
        "SaveProfileToDisk( gammaObj As Lutorix, name As String, singlePointGamma As Integer, setSysProfile As Boolean ) As Integer");
    plugin::StringRef name("Office.icc");
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));  // the library asks the absent sensor for its serial
    ASSERT_EQ(save(globals->gGamma.get(), name.get(), 1, true), 0);
    open();
    for (const char16_t* shownName :
         {u"m_selectMonitorRect", u"m_selectMonitorControl", u"LastCalibrationDateLabel", u"ProfileNameLabel"})
        EXPECT_FALSE(page().widget(shownName)->isHidden());
    EXPECT_EQ(chooser->prepared, 1);
    EXPECT_EQ(page().LastCalibrationDateLabel()->text(),
              "Last Calibration Date: " + QLocale::system().toString(QDate(2026, 3, 4), QLocale::ShortFormat));
    EXPECT_EQ(page().ProfileNameLabel()->text(), "Profile Name: Office.icc");
    EXPECT_TRUE(page().m_DisplayTech()->isHidden());
    EXPECT_NE(page().m_DisplayTech()->text(), "Gamut/Backlight");  // filled (empty: the sensor mode names none)
}

TEST_F(SettingsPage, ANeverCalibratedDisplayOrAnUnreadableDateShowsNotApplicable)
{
    start(2);
    open();
    // An empty text, one that is no date, and one in the right shape whose month and day do not
    // exist: all three must end in the same placeholder.
    for (const char* value : {"", "yesterday", "2026-13-40 10:00:00"}) {
        SCOPED_TRACE(value);
        setRecord("LastCalibrated", value);
        go(21);
        EXPECT_EQ(page().LastCalibrationDateLabel()->text(), "Last Calibration Date: na");
    }
}

TEST_F(SettingsPage, TheMonitorPictureFollowsTheDisplayType)
{
    start(1);
    open();
    const struct {
        int64_t type;
        const char* picture;
    } cases[] = {{0, "LCD_Background"},
                 {1, "CRT_Background"},
                 {3, "Laptop_Background"},
                 {2, "Projector_Background"},
                 {-1, "Projector_Background"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        current().SetMonitorType(c.type);
        go(21);
        // Qt images that share their data share a cache key, so equal keys show that the icon
        // carries the cache's own picture without comparing pixels.
        EXPECT_EQ(page().MonitorIcon()->backdrop().cacheKey(), pictures.picture(c.picture).cacheKey());
    }
}

TEST_F(SettingsPage, RoomLightRowsByLevelAndDisplayType)
{
    const QString automatic = "Room Light Switching - Automatic";
    struct Case {
        int mode;
        int64_t type;
        QStringList rows;
        bool enabled;
    } cases[] = {
        {1, 0, {automatic, "On - Recommended", "Off"}, true},
        {2, 1, {automatic, "On - Recommended", "Off"}, true},
        {1, 2, {automatic, "On", "Off - Recommended"}, false},
        {2, 3, {automatic, "On", "Off - Recommended"}, true},
        {1, -1, {automatic, "On", "Off"}, true},
        {2, 4, {automatic, "On", "Off"}, true},
        {0, 0, {"On - Recommended", "Off"}, true},
        {0, 3, {"On", "Off - Recommended"}, true},
    };
    start(1);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.type);
        app.flavor = c.mode;
        current().SetMonitorType(c.type);
        go(21);
        EXPECT_EQ(rows(page().m_ListAmbientLight()), c.rows);
        EXPECT_EQ(page().m_ListAmbientLight()->isEnabled(), c.enabled);
    }
    // The suffix must not change the answer, as the popup's row texts carry it for some display
    // types and not for others.
    EXPECT_EQ(page().IsAmbientLightRecommended("Off - Recommended"), page().IsAmbientLightRecommended("Off"));
}

TEST_F(SettingsPage, TheRoomLightModeSelectsItsRowAndNextStoresTheSelectedOne)
{
    // Stored modes are 2 for automatic, 1 for on and 0 for off, so at levels 1 and 2 the row is 2
    // minus the mode. Level 0 has no automatic row: row 0 is on and row 1 is off. An unknown mode
    // such as 7 selects Off. A stored 2 at level 0 also selects Off, and Next then stores 0, so
    // passing through the page replaces the automatic mode.
    struct Case {
        int mode;
        int64_t stored;
        int selected;
        int chosen;
        int64_t afterNext;
    } cases[] = {
        {1, 2, 0, 0, 2}, {1, 1, 1, 1, 1}, {1, 0, 2, 2, 0}, {1, 7, 2, 0, 2}, {2, 2, 0, 1, 1},
        {2, 0, 2, 2, 0}, {0, 1, 0, 0, 1}, {0, 2, 1, 1, 0}, {0, 0, 1, 0, 1},
    };
    start(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.stored << " row " << c.chosen);
        app.flavor = c.mode;
        open();  // the room-light row hidden at levels 0 and 2 is read all the same
        current().setAmbientLight(c.stored);
        // A second entry after the mode is set, since the popup takes its selection from the
        // display on entry.
        go(21);
        EXPECT_EQ(page().m_ListAmbientLight()->currentIndex(), c.selected);
        page().m_ListAmbientLight()->setCurrentIndex(c.chosen);
        next();
        EXPECT_NE(shown(), 21);
        EXPECT_EQ(current().mAmbientLight(), c.afterNext);
    }
}

TEST_F(SettingsPage, BackStoresNoRoomLightMode)
{
    start(1, 1);
    open(12);
    // Gives Back a page to return to; showing page 12 through the fixture does not itself record
    // it in the wizard's history.
    app::WizardState::shared().push(12);
    current().setAmbientLight(1);
    go(21);
    page().m_ListAmbientLight()->setCurrentIndex(2);
    back();
    EXPECT_EQ(shown(), 12);
    EXPECT_EQ(current().mAmbientLight(), 1);
}

TEST_F(SettingsPage, TheRoomLightPromptFollowsTheEntryAtLevelTwoOnly)
{
    start(1, 2);
    globals->gNewPrefs->SetValue(kRoomLightPrompt, false);
    // Queued before the page opens so that the answer is waiting when the deferred prompt appears.
    // Ticking is what turns the stored preference to True further down.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK").ticking());
    open();
    EXPECT_TRUE(dialogs.shown().empty());  // requested, not shown inside the entry
    afterPrompts();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::DialogRequest& prompt = dialogs.shown()[0];
    EXPECT_EQ(prompt.message, texts::textForKey(u"DallowStrings.kDSARoomLightSwitching").value());
    EXPECT_EQ(prompt.buttons, QStringList{"OK"});
    EXPECT_EQ(prompt.suppressionKey, kRoomLightPrompt);
    EXPECT_EQ(prompt.display, current().GetMonitorHandle());
    EXPECT_EQ(prompt.placement, 1);
    EXPECT_EQ(stored(kRoomLightPrompt), "True");

    // Ticked: never again; and never at level 1 or in a one-click run.
    go(21);
    afterPrompts();
    // Clears the tick again, so that the silence in the next two entries comes from level 1 and
    // from the one-click run and not from the stored preference.
    globals->gNewPrefs->SetValue(kRoomLightPrompt, false);
    app.flavor = 1;
    go(21);
    afterPrompts();
    app.flavor = 2;
    app.oneClick = true;
    go(21);
    afterPrompts();
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(SettingsPage, ARoomLightPromptStillDueIsDroppedWithThePage)
{
    start(1, 2);
    globals->gNewPrefs->SetValue(kRoomLightPrompt, false);
    open();
    // Deleting the window takes its pages along before the 250 ms delay has passed. The window
    // pointer is a QPointer and becomes null, so the teardown's own delete does nothing.
    delete window;
    afterPrompts();
    EXPECT_TRUE(dialogs.shown().empty());
}

// Left before its prompt is due (as a run's Cancel passes the page on its way back to place the
// sensor), the page's prompt is not shown over the page that came: it stood over the place-the-
// sensor page's own box, two boxes at once.
TEST_F(SettingsPage, ARoomLightPromptStillDueIsDroppedWhenThePageIsLeft)
{
    start(1, 2);
    globals->gNewPrefs->SetValue(kRoomLightPrompt, false);
    open();
    // Leaves at once, within the prompt's delay; the wait below then outlasts it.
    next();
    ASSERT_NE(shown(), 21);
    afterPrompts();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(stored(kRoomLightPrompt), "False") << "still to be shown at the next entry";
}

TEST_F(SettingsPage, BetterGrayBalanceAsksBeforeNext)
{
    start(1, 2);
    open();
    for (int mode : {0, 1}) {
        // Modes 0 and 1 go straight on; mode 2 is the one that raises the question.
        setProperty("mGrayBalanced", mode);
        go(21);
        next();
        EXPECT_EQ(shown(), 1) << mode;
    }
    EXPECT_TRUE(dialogs.shown().empty());

    setProperty("mGrayBalanced", 2);
    go(21);
    page().m_ListAmbientLight()->setCurrentIndex(1);
    // Cancel keeps the page but does not undo the room-light mode, which Next has already stored.
    // Without a tick nothing is remembered, so the second Next asks again and brings the count to
    // two.
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    next();
    EXPECT_EQ(shown(), 21);
    EXPECT_EQ(current().mAmbientLight(), 1);  // stored before the question
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::DialogRequest& question = dialogs.shown()[0];
    EXPECT_TRUE(question.message.startsWith("Better Gray Balance is selected."));
    EXPECT_TRUE(question.message.endsWith("Do you wish to use Better Gray Balance?"));
    EXPECT_EQ(question.buttons, (QStringList{"Cancel", "OK"}));
    EXPECT_EQ(question.display, current().GetMonitorHandle());
    EXPECT_EQ(question.suppressionKey, kGrayBalance);

    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    next();
    EXPECT_EQ(shown(), 34);  // room light on: the ambient-light measurement comes first
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(SettingsPage, ATickedBoxLetsNextPassWhicheverButtonClosedTheQuestion)
{
    start(1, 2);
    open();
    setProperty("mGrayBalanced", 2);
    go(21);
    // Cancel still holds the page this time, but the tick is stored whichever button was pressed.
    // The second Next therefore passes with no further dialog and no answer queued for it.
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel").ticking());
    next();
    EXPECT_EQ(shown(), 21);
    EXPECT_EQ(stored(kGrayBalance), "True");
    next();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(SettingsPage, TheAdvancedDetourAsksNothingAndLeavesTheChooserUncommitted)
{
    start(2, 2);
    open();
    setProperty("mGrayBalanced", 2);
    go(21);
    // Makes display 1 current and tells the page, but leaves the move uncommitted: the chooser
    // still remembers display 0 as the one at entry.
    chooser->pick(1);
    page().m_ListAmbientLight()->setCurrentIndex(2);
    page().ActionButton()->click();
    EXPECT_EQ(shown(), 22);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(current().mAmbientLight(), 0);
    EXPECT_EQ(chooser->commits, 0);
    EXPECT_TRUE(page().advanced());

    // Back from 22: the display picked before the detour stays chosen, the flag is cleared.
    const int preparedBefore = chooser->prepared;
    back();
    EXPECT_EQ(shown(), 21);
    EXPECT_EQ(chooser->prepared, preparedBefore);
    EXPECT_EQ(chooser->chosen, 1);
    EXPECT_EQ(world.currentDisplayIndex(), 1);
    EXPECT_FALSE(app::WizardState::shared().calibrationAdvanced);

    // Set again because the property goes to the current display's object, and the display has
    // changed since the first setting. The question is now due on the ordinary Next, and with the
    // room light off the wizard goes to page 1 instead of 34.
    setProperty("mGrayBalanced", 2);
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    next();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(shown(), 1);
}

TEST_F(SettingsPage, TheAdvancedSettingsReachTheirOriginThroughTheDetour)
{
    start(2, 2);
    open();
    chooser->pick(1);
    for (int origin : {21, 47}) {
        SCOPED_TRACE(origin);
        // A cross cast: the sheet hands out wizard pages, and the detour is a separate interface
        // that both origins also implement. Null would mean that the page offers no detour.
        auto* detour = dynamic_cast<AdvancedDetour*>(sheet().page(origin));
        ASSERT_NE(detour, nullptr);
        detour->setAdvanced(true);
        EXPECT_TRUE(detour->OnMonitorSelectKillActive());
        EXPECT_FALSE(detour->advanced());
    }
    // Page 21 passes the commit to its chooser, which records the move from display 0 to 1. Page
    // 47 is a stub with a counter of its own, so the chooser is committed once although the loop
    // ran twice.
    EXPECT_EQ(chooser->commits, 1);
    EXPECT_EQ(chooser->movedTo, QVector<int>{1});
    EXPECT_EQ(static_cast<RecalibrationStub*>(sheet().page(47))->committed, 1);
    EXPECT_FALSE(app::WizardState::shared().recalibrationAdvanced);
}

}  // namespace
}  // namespace zentyr::pages::test
