// Page 21 in the real main window: the target popups' change handlers and their guards, the
// window activation, the display choice with two displays, the help link and the display
// technology line over the record and the monitor database.
#include "tests/zentyrcal/pages/CalibrationSettingsFixture.h"

#include "common/store/monitordb/MonitorDatabase.h"
#include "zentyrcal/pages/DisplayTechnologyLine.h"

#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>

namespace zentyr::pages::test {
namespace {

using Kind = PopupsDouble::Kind;

// Adds three helpers to the page fixture, on which the tests here build. A test calls start(),
// then open(), then acts on the page and reads back what the popups and chooser recorded. With the
// recording popups a selection that the page applies shows up as a "_Hit" entry ending in the
// display index, as in "WhitePointPopup_Hit:5000K@0", so an empty hits() means nothing was
// applied.
class SettingsChoice : public CalibrationSettings {
protected:
    // Hides the base class's start(), so the tests here get the extra preference too. It is stored
    // before a test calls open(), which means the page is first entered with it already in place.
    void start(int count, int mode = 2)
    {
        CalibrationSettings::start(count, mode);
        globals->gNewPrefs->SetValue("dontShowAgain_RLS_CalibrationSettings", true);
    }
    // Replaces the whole monitor database with the given XML, enciphered with the default key. The
    // folder may not exist yet, hence mkpath, and Truncate drops what an earlier case wrote. The
    // file is flushed and closed when the QFile goes out of scope, so a page entry after the call
    // reads complete content.
    static void writeDatabase(const QByteArray& xml)
    {
        const QString path = store::MonitorList::databasePath();
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(store::encipherMonitorDatabase(xml, store::MonitorDatabaseSettings::defaultCipherKey().toUtf8(),
                                                  QByteArray(16, 'Z')));
    }
    // A user's choice: the popup shown, the row selected.
    void choose(QComboBox* popup, int row)
    {
        // Cleared first, so that hits() afterwards holds what this one choice caused. Qt signals
        // an index change only when the row differs from the current one, so a test has to pick a
        // row other than the selected one.
        popups.calls.clear();
        popup->setCurrentIndex(row);
    }
};

// The exact list also shows that no "_Hit" was recorded: selecting the current targets on entry is
// not taken for a user's choice.
TEST_F(SettingsChoice, EntryFillsAndSelectsTheTargetsWithoutApplyingThem)
{
    start(1);
    open();
    // The gamma popup is filled once, when the page opens; the other two at every entry.
    EXPECT_EQ(popups.calls,
              (QStringList{"GammaPopup_Setup@0", "WhitePointPopup_Setup@0", "LuminancePopup_Setup@0",
                           "GammaPopup_Select@0", "WhitePointPopup_Select@0", "LuminancePopup_Select@0"}));
    // The calls are not cleared before this second entry, so the counts below add up over both
    // entries: one gamma setup, two white point setups.
    go(21);
    EXPECT_EQ(popups.calls.count("GammaPopup_Setup@0"), 1);
    EXPECT_EQ(popups.calls.count("WhitePointPopup_Setup@0"), 2);
    for (QComboBox* popup : {page().m_ListGamma(), page().m_ListWhitePoint(), page().m_ListLuminance()}) {
        EXPECT_FALSE(popup->isHidden());
        EXPECT_EQ(popup->currentIndex(), 1);
    }
    // Were the flag still set after entry, the user's own choices would be ignored.
    EXPECT_FALSE(page().m_supressHit);
}

TEST_F(SettingsChoice, LuminanceAndWhitePointApplyTheFirstRowWhenNoneIsSelected)
{
    start(1);
    open();
    struct Case {
        QComboBox* popup;
        QString hit;
    } cases[] = {{page().m_ListLuminance(), "LuminancePopup_Hit:100 cd/m²@0"},
                 {page().m_ListWhitePoint(), "WhitePointPopup_Hit:5000K@0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit.toStdString());
        // The popups start at row 1, so -1 is a real change. The page then moves to row 0 itself,
        // and the single expected hit shows that this correction does not apply the target twice.
        choose(c.popup, -1);
        EXPECT_EQ(popups.hits(), QStringList{c.hit});
        EXPECT_EQ(c.popup->currentIndex(), 0);
    }
    // Gamma has no such fallback: the popup stays without a selection and the target is left
    // alone.
    choose(page().m_ListGamma(), -1);
    EXPECT_TRUE(popups.hits().isEmpty());
    EXPECT_EQ(page().m_ListGamma()->currentIndex(), -1);
}

TEST_F(SettingsChoice, ASeparatorAppliesTheRowAboveAndCurveNothing)
{
    start(1);
    open();
    // Row 2 is the separator, so the hit must name row 1, the recommended target that was selected
    // at the start.
    choose(page().m_ListGamma(), 2);
    EXPECT_EQ(popups.hits(), QStringList{"GammaPopup_Hit:1:2.2 - Recommended@0"});
    choose(page().m_ListWhitePoint(), 2);
    EXPECT_EQ(popups.hits(), QStringList{"WhitePointPopup_Hit:6500K - Recommended@0"});
    choose(page().m_ListLuminance(), 2);
    EXPECT_EQ(popups.hits(), QStringList{"LuminancePopup_Hit:120 cd/m² - Recommended@0"});
    // Row 3 is the curve entry: it stays selected, yet nothing is applied. Going on to row 0 shows
    // that ordinary rows still apply afterwards.
    choose(page().m_ListGamma(), 3);
    EXPECT_TRUE(popups.hits().isEmpty());
    EXPECT_EQ(page().m_ListGamma()->currentIndex(), 3);
    choose(page().m_ListGamma(), 0);
    EXPECT_EQ(popups.hits(), QStringList{"GammaPopup_Hit:0:1.8@0"});
}

TEST_F(SettingsChoice, AChangeWhileHiddenOrSuppressedAppliesNothing)
{
    start(1);
    open();
    for (QComboBox* popup : {page().m_ListGamma(), page().m_ListWhitePoint(), page().m_ListLuminance()}) {
        SCOPED_TRACE(popup->objectName().toStdString());
        popup->hide();
        choose(popup, 0);
        popup->show();
        page().m_supressHit = true;
        // The remainder keeps the row within the list: row 4 with five or more rows, row 1 with
        // three.
        choose(popup, 4 % popup->count());
        page().m_supressHit = false;
        EXPECT_TRUE(popups.hits().isEmpty());
    }
}

TEST_F(SettingsChoice, LeavingHidesGammaAndWhitePointSoLaterChangesApplyNothing)
{
    start(1);
    open();
    // Leaving the page hides the popups, and the handler's visibility guard then drops the change
    // from row 1 to row 0 below.
    next();
    EXPECT_TRUE(page().m_ListGamma()->isHidden());
    EXPECT_TRUE(page().m_ListWhitePoint()->isHidden());
    choose(page().m_ListGamma(), 0);
    EXPECT_TRUE(popups.hits().isEmpty());
}

TEST_F(SettingsChoice, ActivationReselectsTheTargetsOnlyWhileThePageIsShown)
{
    start(2);
    open();
    // Changes what the double reports as the current target, not the popup itself; the popup
    // follows once the window activation makes the page select again.
    popups.current[Kind::Gamma] = 0;  // a tool window changed the targets
    popups.current[Kind::Luminance] = 0;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
    EXPECT_EQ(page().m_ListGamma()->currentIndex(), 0);
    EXPECT_EQ(page().m_ListLuminance()->currentIndex(), 0);
    EXPECT_EQ(chooser->setToCurrent, 1);
    EXPECT_TRUE(popups.hits().isEmpty());

    go(12);
    popups.current[Kind::WhitePoint] = 0;
    QApplication::sendEvent(window, &activate);
    // Row 1 is left from before: page 12 is shown, so the new white point target is not picked up.
    EXPECT_EQ(page().m_ListWhitePoint()->currentIndex(), 1);
    EXPECT_EQ(chooser->setToCurrent, 2);  // the chooser still follows the current display
}

TEST_F(SettingsChoice, ActivationWithOneDisplayLeavesTheChooser)
{
    start(1);
    open();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
    EXPECT_EQ(chooser->setToCurrent, 0);
}

TEST_F(SettingsChoice, PickingAnotherDisplayRefillsThePageForIt)
{
    start(2);
    open();
    page().m_DisplayTech()->setText("stale");
    app::WizardState::shared().calibrationAdvanced = true;
    popups.calls.clear();
    chooser->pick(1);
    // There is no "GammaPopup_Setup@1": the gamma popup keeps the rows it got when the page opened
    // and is only selected anew. The other two are refilled for display 1 before their selection.
    EXPECT_EQ(popups.calls,
              (QStringList{"WhitePointPopup_Setup@1", "LuminancePopup_Setup@1", "GammaPopup_Select@1",
                           "WhitePointPopup_Select@1", "LuminancePopup_Select@1"}));
    EXPECT_FALSE(app::WizardState::shared().calibrationAdvanced);
    EXPECT_FALSE(page().m_supressHit);
    EXPECT_NE(page().m_DisplayTech()->text(), "stale");
    EXPECT_TRUE(page().IsMonitorChanged());

    next();
    // The window is moved on leaving the page, not at the moment the display is picked.
    EXPECT_EQ(chooser->movedTo, QVector<int>{1});
    EXPECT_EQ(shown(), 1);
}

TEST_F(SettingsChoice, DecliningTheMoveKeepsThePageOnTheDisplayChosenBefore)
{
    start(2);
    open();
    chooser->pick(1);
    chooser->declineMove = true;
    // Next is refused, so page 21 is entered again with display 0 current. That new entry also
    // shows the popups which leaving had hidden.
    next();
    EXPECT_EQ(shown(), 21);
    EXPECT_EQ(world.currentDisplayIndex(), 0);
    EXPECT_FALSE(page().IsMonitorChanged());
    EXPECT_FALSE(page().m_ListGamma()->isHidden());  // entered again, shown afresh
}

TEST_F(SettingsChoice, TheEmbeddedChooserRefreshesThePageAndADeclinedMoveKeepsIt)
{
    realChooser = true;
    start(2);
    const char* names[] = {"Left", "Right"};
    for (int i = 0; i < 2; ++i) {
        globals->displayInfo()->SetValue(object(i), "DisplayNameUser", names[i]);
        globals->displayInfo()->SetValue(object(i), "NewMonitorList", "0");
        globals->displayInfo()->SetValue(object(i), "SensorMode", "2");  // identified: no detour to identify it
    }
    globals->displayInfo()->SetValue(object(0), "LastCalibrated", "2026-03-04 09:15:00");
    open();
    SelectMonitorControl* embedded = page().m_selectMonitorControl();
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->m_ownerPage, &page());
    // Display 1 has no calibration date yet, hence the suffix. Once a date is stored below,
    // entering the page again rebuilds the names without it.
    EXPECT_EQ(rows(embedded->m_Monitor()), (QStringList{"Left", "Right - Uncalibrated"}));

    globals->displayInfo()->SetValue(object(1), "LastCalibrated", "2026-03-05 09:15:00");
    go(21);
    popups.calls.clear();
    ASSERT_EQ(rows(embedded->m_Monitor()), (QStringList{"Left", "Right"}));
    embedded->m_Monitor()->setCurrentIndex(1);
    // The current display changes as soon as the row is picked, before Next asks about the move;
    // Cancel therefore has to put it back to 0.
    EXPECT_EQ(world.currentDisplayIndex(), 1);
    EXPECT_TRUE(popups.calls.contains("WhitePointPopup_Setup@1"));
    EXPECT_TRUE(page().IsMonitorChanged());

    // The answer is queued before next(), which raises the dialog that takes it.
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    next();
    EXPECT_EQ(shown(), 21);
    EXPECT_EQ(world.currentDisplayIndex(), 0);
    EXPECT_EQ(embedded->m_Monitor()->currentIndex(), 0);

    // Cancel returned the chooser to row 0, so this is a change again and the page follows it once
    // more.
    embedded->m_Monitor()->setCurrentIndex(1);
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    next();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(world.currentDisplayIndex(), 1);
    // One dialog for each Next; picking a display asks nothing.
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(SettingsChoice, ThePopupModuleAppliesAChoiceToTheDisplayObject)
{
    realPopups = true;
    start(1);
    open();
    QComboBox* gamma = page().m_ListGamma();
    ASSERT_GT(gamma->count(), 1);
    EXPECT_EQ(gamma->currentText(), "Gamma 2.2 - Recommended");  // the library's target at start
    const int row = gamma->findText("Gamma 1.8");
    // findText gives -1 when the text is absent, which would otherwise clear the selection instead
    // of choosing a gamma.
    ASSERT_GE(row, 0);
    gamma->setCurrentIndex(row);
    EXPECT_DOUBLE_EQ(current().GetTargetGamma(), 1.8);
    EXPECT_EQ(gamma->currentIndex(), row);
    EXPECT_GT(page().m_ListWhitePoint()->count(), 1);
    EXPECT_GT(page().m_ListLuminance()->count(), 1);
}

TEST_F(SettingsChoice, TheHelpLinkPointsAndOpensThePageHelp)
{
    start(1);
    open();
    QWidget* link = page().QuestionHelpLink();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(page().cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    // The cursor is set on the page rather than on the link, so leaving the link has to restore
    // it.
    EXPECT_EQ(page().cursor().shape(), Qt::ArrowCursor);

    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    window->HelpButton()->click();
    ASSERT_EQ(app.helpFiles.size(), 2);
    EXPECT_EQ(app.helpFiles[0], "TGT_CalibrationSettings.htm");
    EXPECT_EQ(app.helpFiles[1], app.helpFiles[0]);
    EXPECT_EQ(shown(), 21);
}

// A code names the list entry one past its own value, since the prompt comes first: gamut 1 is
// entry 2, "Normal Gamut", and backlight 2 is entry 3, "White LED". Codes 0 and -1 land on
// "Unknown" and the prompt, while gamut 3 and backlight 4 run past the end; one such code empties
// the whole line.
TEST(DisplayTechnologyLine, EntriesByCodeFromListsOfAnyLineEnds)
{
    const QString gamut = "Please Select Gamut\rUnknown\rNormal Gamut\rWide Gamut";
    const QString backlight = "Please Select Backlight\rUnknown\rFluorescent (CCFL)\rWhite LED\rRGB LED";
    struct Case {
        int64_t gamut, backlight;
        const char* line;
    } cases[] = {{1, 2, "Normal Gamut/White LED"},
                 {2, 3, "Wide Gamut/RGB LED"},
                 {2, 1, "Wide Gamut/Fluorescent (CCFL)"},
                 {0, 2, ""},
                 {2, -1, ""},
                 {3, 1, ""},
                 {1, 4, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gamut << "/" << c.backlight);
        EXPECT_EQ(displayTechnologyLine(gamut, backlight, c.gamut, c.backlight), c.line);
        // QString::replace changes the string in place, so copies are used and the originals keep
        // their bare carriage returns for the next case.
        QString crlf = backlight, lf = gamut;
        EXPECT_EQ(displayTechnologyLine(lf.replace('\r', '\n'), crlf.replace("\r", "\r\n"), c.gamut, c.backlight),
                  c.line);
    }
}

// Known gamut and backlight codes in the record win over the sensor mode: mode 3 with 2/2 gives
// "Wide Gamut/White LED". If either is missing or unknown, the mode supplies both halves, as with
// mode 5 and 1/0. Mode 2 supplies nothing, so the line stays empty there.
TEST_F(SettingsChoice, TheTechnologyLineComesFromTheRecordOrTheSensorMode)
{
    start(1);
    // These two ids match the VID and PID in the XML below, which ties the record to the database
    // entry.
    setRecord("VID", "5A01");
    setRecord("PID", "0002");
    struct Case {
        const char* sensorMode;
        const char* gamut;
        const char* backlight;
        const char* line;
    } cases[] = {
        {"5", "-1", "-1", "Normal Gamut/White LED"},
        {"6", "-1", "-1", "Wide Gamut/RGB LED"},
        {"3", "", "", "Normal Gamut/Fluorescent (CCFL)"},
        {"4", "-1", "-1", "Wide Gamut/Fluorescent (CCFL)"},
        {"3", "2", "2", "Wide Gamut/White LED"},
        {"5", "1", "0", "Normal Gamut/White LED"},
        {"2", "1", "0", ""},
        {"2", "7", "2", ""},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sensorMode << " " << c.gamut << "/" << c.backlight);
        const QByteArray xml = QByteArray("<m><Display><VID>5A01</VID><PID>0002</PID><Make>M</Make><Model>W</Model>"
                                          "<Type>LCD</Type><SensorMode>") +
            c.sensorMode + "</SensorMode></Display></m>";
        writeDatabase(xml);
        setRecord("Gamut", c.gamut);
        setRecord("Backlight", c.backlight);
        // Database and record are written first, because the line is worked out anew as the page
        // is entered.
        go(21);
        EXPECT_EQ(page().m_DisplayTech()->text(), c.line);
        // The text is filled in even though the label itself stays hidden.
        EXPECT_TRUE(page().m_DisplayTech()->isHidden());
    }
}

}  // namespace
}  // namespace zentyr::pages::test
