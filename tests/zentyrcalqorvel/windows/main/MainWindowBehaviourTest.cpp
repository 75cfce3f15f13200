// The main window's test boxes, its help column, its page buttons, its keys and its closing.
#include "platform/system/ScaledClock.h"
#include "platform/system/SystemClock.h"
#include "tests/support/StillSensor.h"
#include "tests/zentyrcalqorvel/windows/main/MainWindowFixture.h"
#include "zentyrcalqorvel/engine/Measurements.h"

#include <QKeyEvent>

namespace zentyr::qorvel::testing {
namespace {

TEST_F(MainWindowTest, APressOnABoxTogglesItsOwnTickAlone)
{
    wndMain& w = open();
    const std::pair<QWidget*, QCheckBox*> boxes[] = {
        {w.GamutRect(), w.chkGamut()},
        {w.ToneResponseRect(), w.chkToneResponse()},
        {w.WhiteLumAndContrastRect(), w.chkWhiteLuminanceAndContrast()},
        {w.WhitePointOSDRect(), w.chkWhitePointOSDsettings()},
        {w.UniformityRect(), w.chkScreenUniformity()},
        {w.CalibrationAccuracyRect(), w.chkCalibrationAccuracy()},
    };
    // One character per box in the order of the table, so "x..x.." means gamut and the white point
    // settings are ticked.
    const auto ticks = [&boxes] {
        QString pattern;
        for (const auto& [rect, box] : boxes)
            pattern += box->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
        return pattern;
    };
    // One box starts ticked, so the presses below cover switching off as well as on.
    w.chkWhitePointOSDsettings()->setChecked(true);
    press(*w.GamutRect(), {540, 60});
    EXPECT_EQ(ticks(), "x..x..");
    press(*w.WhitePointOSDRect(), {540, 60});
    EXPECT_EQ(ticks(), "x.....");
    // A press on a box's title goes to the box as well; two presses leave it as it was.
    press(*w.UniformityText(), {5, 5});
    EXPECT_EQ(ticks(), "x...x.");
    press(*w.UniformityRect(), {540, 60});
    press(*w.GamutRect(), {540, 60});
    EXPECT_EQ(ticks(), "......");
    // The handler is called directly because its return value cannot be seen through a sent event.
    EXPECT_FALSE(w.GamutRect_MouseDown(-1, 0, 0)) << "the press is left unhandled";
}

TEST_F(MainWindowTest, TheLinkLightsUpPointsAndOpensTheAnalysisHelp)
{
    wndMain& w = open();
    QLabel& link = *w.btn_ClickToLearn();
    // Enter and leave events are made by hand, so the test does not depend on where the real
    // pointer is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&link, &enter);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(0x6FCDE4));
    // The hand is set on the whole window, not just on the link, so the leave event has to restore
    // the window's arrow.
    EXPECT_EQ(w.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&link, &leave);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(0xFFFFFF));
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    // Its press with the page missing says so.
    rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
    press(link, {5, 5});
    ASSERT_EQ(rig.dialogs().shown().size(), 1u);
    EXPECT_EQ(rig.dialogs().shown().front().message, "Couldn't locate Help file named ENU/INF_AdvancedAnalysis.htm.");
    // A press on the help heading changes nothing.
    const QString shown = w.HelpViewer()->toHtml();
    // The heading may neither load a page nor raise a message, so the count of dialogs stays at
    // the 1 from the link.
    press(*w.txtInteractiveHelp(), {5, 5});
    EXPECT_EQ(w.HelpViewer()->toHtml(), shown);
    EXPECT_EQ(rig.dialogs().shown().size(), 1u);
}

TEST_F(MainWindowTest, EnteringABoxShowsItsHelpPageInThePane)
{
    // A help page is found by the window's name as the folder and the control's name as the file.
    const QString folder = QDir::homePath() + QStringLiteral("/Help Files/ENU/Interactive/wndMain");
    writeFile(folder + QStringLiteral("/GamutRect.htm"), "<html><body>About the gamut test</body></html>");
    writeFile(folder + QStringLiteral("/cmbDisplay.htm"), "<html><body>About the displays</body></html>");
    wndMain& w = open();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w.GamutRect(), &enter);
    EXPECT_TRUE(w.HelpViewer()->toPlainText().contains("About the gamut test"));
    // The same event object can be sent twice because sendEvent delivers at once and does not take
    // ownership.
    QCoreApplication::sendEvent(w.cmbDisplay(), &enter);
    EXPECT_TRUE(w.HelpViewer()->toPlainText().contains("About the displays"));
}

// One row: the ticked tests, and the page each kind of button has to lead to, with 13 as the page
// when no further test is ticked.
struct PageRow {
    const char* ticked;  // the boxes ticked, by test number: "2" uniformity, "3" tone, ...
    int afterGamut;      // the page cmdNextGotoMeasureWhite leads to
    int afterGrey;       // cmdMeasureBlack
    int afterLevels;     // the five cmdGotoOSDsettings buttons
};

TEST_F(MainWindowTest, ThePageButtonsLeadToTheNextTickedTestsPage)
{
    // Each button looks only at the tests after its own. With 2345 ticked the way is 4, then 6,
    // then 11; with 2 alone the grey button already leads to 13, since uniformity lies behind it.
    // Tests 1 and 6 have no page on this way, so 16 gives 13 throughout.
    const PageRow rows[] = {
        {"", 13, 13, 13},  {"2", 4, 13, 13},   {"3", 6, 6, 13},  {"4", 9, 9, 13},
        {"5", 11, 11, 11}, {"2345", 4, 6, 11}, {"45", 9, 9, 11}, {"16", 13, 13, 13},
    };
    wndMain& w = open();
    const std::pair<char, QCheckBox*> boxes[] = {{'1', w.chkGamut()},
                                                 {'2', w.chkScreenUniformity()},
                                                 {'3', w.chkToneResponse()},
                                                 {'4', w.chkWhiteLuminanceAndContrast()},
                                                 {'5', w.chkWhitePointOSDsettings()},
                                                 {'6', w.chkCalibrationAccuracy()}};
    for (const PageRow& row : rows) {
        SCOPED_TRACE(row.ticked);
        // Every box is set anew, ticked or not, so nothing is left over from the row before.
        for (const auto& [number, box] : boxes)
            box->setChecked(std::string_view(row.ticked).find(number) != std::string_view::npos);
        w.cmdNextGotoMeasureWhite()->click();
        EXPECT_EQ(w.shownPage(), row.afterGamut);
        w.cmdMeasureBlack()->click();
        EXPECT_EQ(w.shownPage(), row.afterGrey);
        for (QPushButton* next : {w.cmdGotoOSDsettings(), w.cmdGotoOSDsettings11(), w.cmdGotoOSDsettings12(),
                                  w.cmdGotoOSDsettings13(), w.cmdGotoOSDsettings14()}) {
            // Page 0 is the expected page of no row, so each of the five buttons has to turn the
            // page itself and cannot pass on its predecessor's result.
            w.showPage(0);
            next->click();
            EXPECT_EQ(w.shownPage(), row.afterLevels) << next->objectName().toStdString();
        }
    }
}

// A sensor that counts its readings.
class CountingSensor : public test::StillSensor {
public:
    // The counter belongs to the test and is held by reference, so it has to outlive the sensor.
    explicit CountingSensor(int& readings) : m_readings(readings) {}
    // The reading is counted first and then left to StillSensor, so the result is the same as
    // without counting.
    int32_t ReadXYZ(XYZ& colour, int32_t display, int32_t darkCounts) override
    {
        ++m_readings;
        return StillSensor::ReadXYZ(colour, display, darkCounts);
    }

private:
    int& m_readings;
};

TEST_F(MainWindowTest, TheFirstLevelsMeasureButtonTakesOneReadingAndChangesNothingElse)
{
    int readings = 0;
    MeasurementsServices services;
    // Each sensor made here shares the one counter, so the total holds however many are made.
    services.makeSensor = [&readings] { return std::make_unique<CountingSensor>(readings); };
    services.utilityRunning = [] { return false; };
    services.clock = std::make_shared<system::ScaledClock>(std::make_unique<system::SystemClock>(), 100.0);
    // The measurements have to be in place and initialised before the button is pressed, since the
    // reading is taken through them.
    globals.gmeasure = std::make_shared<Measurements>(std::move(services));
    ASSERT_TRUE(globals.gmeasure->Init());
    wndMain& w = open();
    w.showPage(10);
    w.cmdGotoOSDsettings1()->click();
    EXPECT_EQ(readings, 1);
    // A reading alone may neither turn the page nor fill the field.
    EXPECT_EQ(w.shownPage(), 10);
    EXPECT_TRUE(w.EditField1()->text().isEmpty());
    // The other four only move on.
    w.cmdGotoOSDsettings11()->click();
    EXPECT_EQ(readings, 1);
    // The fixture's globals outlive this test body while the sensors refer to its local counter,
    // so the measurements are released before the counter goes.
    globals.gmeasure.reset();
}

TEST_F(MainWindowTest, TheTestsAndTheTestWindowsReadAndWriteThePagesAndFields)
{
    wndMain& w = open();
    // The calls go through the interface the tests use, and the checks look at the window's own
    // controls, so both views have to agree.
    RunHost& host = w;
    host.showPage(7);
    EXPECT_EQ(host.shownPage(), 7);
    host.setGammaText(QStringLiteral("2.2 preset"));
    EXPECT_EQ(w.txtGamma()->text(), "2.2 preset");
    EXPECT_EQ(host.gammaText(), "2.2 preset");
    // A repeated name and a lone blank have to survive: the list neither merges nor trims its
    // entries.
    host.setOsdSettings({QStringLiteral("Movie"), QStringLiteral("Movie"), QStringLiteral(" ")});
    EXPECT_EQ(w.lstOSDSettings()->count(), 3);
    EXPECT_EQ(host.osdSettings(), (QStringList{"Movie", "Movie", " "}));
    host.focus(QStringLiteral("txtGamma"));
    // focusWidget of the window answers even if the window is not the active one, so no window
    // manager is needed.
    EXPECT_EQ(w.focusWidget(), w.txtGamma());
    host.hideMain();
    EXPECT_FALSE(w.isVisible());
    host.showMain();
    EXPECT_TRUE(w.isVisible());

    // The test windows' side: a Cancel's return to the first page.
    MainWindowAccess& tests = w;
    auto tone = std::make_shared<LuminanceThread>(TestServices{});
    w.mLuminanceThread = tone;
    // The window is hidden and its fields still hold the values set above, so showing and clearing
    // have something to change.
    w.hide();
    tests.setPage(0);
    tests.clearGammaText();
    tests.removeOsdSettings();
    // Taking hands the thread over and empties the window's pointer, so a second take gives null.
    EXPECT_EQ(tests.takeLuminanceThread(), tone);
    EXPECT_FALSE(w.mLuminanceThread);
    EXPECT_EQ(tests.takeLuminanceThread(), nullptr);
    // The test's own pointer keeps the thread alive, so its state can still be asked after the
    // window let go of it.
    EXPECT_FALSE(tone->isReleased()) << "the test is dropped, not stopped";
    tests.Show();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.shownPage(), 0);
    EXPECT_TRUE(w.txtGamma()->text().isEmpty());
    EXPECT_EQ(w.lstOSDSettings()->count(), 0);
}

void key(QWidget& target, int code)
{
    // The event is sent straight to the target, so the test needs neither keyboard focus nor an
    // active window.
    QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &down);
}

class KeyedMain : public wndMain {
public:
    using wndMain::wndMain;
    int reports = 0;
    // Replaces showing the report by a count, so an Escape on the last page can be observed
    // without a report window opening.
    void cmdShowReport_Action() override { ++reports; }
};

TEST_F(MainWindowTest, ReturnAndEnterPushNothingEscapeOnlyTheLastPagesButton)
{
    KeyedMain& w = open<KeyedMain>();
    int quitsBefore = quits;
    // The first page, one in the middle and the last; 13 is the one page where Escape has a button
    // to push.
    for (int page : {0, 6, 13}) {
        SCOPED_TRACE(page);
        w.showPage(page);
        for (int code : {Qt::Key_Return, Qt::Key_Enter})
            key(w, code);
        EXPECT_EQ(w.reports, 0);
        key(w, Qt::Key_Escape);
        EXPECT_EQ(w.reports, page == 13 ? 1 : 0);
        // Reset for the next page, since the checks compare with 0 and 1 and not with a running
        // total.
        w.reports = 0;
    }
    EXPECT_EQ(quits, quitsBefore);
    EXPECT_EQ(w.shownPage(), 13);
}

TEST_F(MainWindowTest, ClosingClosesTheTestWindowsInOrderThenQuits)
{
    wndMain& w = open();
    // The wired quit action merely counts here, so the window survives the button and can be
    // closed afterwards.
    w.Quit()->click();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(closed.isEmpty()) << "Quit alone closes no window";
    w.close();
    // Compared with the window's own list first and then with the names written out, so a change
    // to that list is noticed too.
    EXPECT_EQ(closed, wndMain::testWindowsInClosingOrder());
    EXPECT_EQ(closed,
              (QStringList{"wndPlaceSensor", "wndCalibrationProgress", "wndNext", "wndTarget", "wndPatch",
                           "wndPlaceSensorToMeasureUniformity", "wndOSDSettings", "wndProgress"}));
    // Closing asks to quit as well, which makes 2 together with the button's request.
    EXPECT_EQ(quits, 2);
}

}  // namespace
}  // namespace zentyr::qorvel::testing
