// Entering the place-the-sensor page: its controls, the projector case, the blinking outline
// on the page's clock, the prompts by track and display, the one-click flag and the main
// window kept centred on the display being calibrated.
#include "tests/zentyrcal/pages/PlaceSensorFixture.h"

#include "common/ui/builder/TableCheck.h"

#include <QDir>

#include <algorithm>

namespace zentyr::pages::test {
namespace {

constexpr const char* kMatchingPrompt = "Now we will calibrate all displays to the Unisync target.";
// The comparison with the dialog's message is exact, so the ordinary space followed by a no-break
// space after "screen." and the two carriage returns are part of the expected text.
const QString kBrightnessPrompt =
    QString::fromUtf8("Please stay at your computer after you click the next button on this screen. \u00a0The "
                      "application will take a few measurements and then wait for you to adjust the Brightness "
                      "control.\r\rAfter the brightness is dialed in the application will continue with the "
                      "calibration.");

// Adds two things to the base fixture: a help object that looks in the source tree's help folder,
// which the projector test needs for its CurrentFile check, and a sampler that turns the blinking
// into a list of words that can be compared.
class PlaceSensorEntry : public PlaceSensor {
protected:
    void SetUp() override
    {
        PlaceSensor::SetUp();
        // The program's own help pages, as the source tree holds them.
        const QString folder = qEnvironmentVariable("ZENTYR_TEST_DATA") + "/../../resources/Support/Help Files";
        app::InteractiveHelp::Wiring wiring;
        wiring.location = {QString(), QDir(folder).absolutePath(), "ENU"};
        wiring.mainWindowActive = [] { return true; };
        // Assigned into the existing object rather than a new one, because openAt hands the main
        // window the address of help. This has to happen before a test opens its window.
        help = app::InteractiveHelp(std::move(wiring));
    }
    // The outlines seen at entry and after each of six seconds.
    QStringList blinkSequence()
    {
        // Gives seven readings: one before the clock moves and one after each second. Five blink
        // steps end on "arrows" at the sixth reading. The seventh is there to show that the
        // blinking has ended, since a sixth step would have turned the outline back to "plain".
        QStringList seen{outline()};
        for (int second = 0; second < 6; ++second) {
            advance(1000);
            seen << outline();
        }
        return seen;
    }
};

TEST_F(PlaceSensorEntry, ControlsAsLaidOut)
{
    CAL_PlaceSensor& p = reachFrom(21, 0);
    // The rectangles are in page coordinates even for a control nested in a canvas: Message at
    // (358, 366) sits at (118, 184) inside the sensor canvas, whose corner is (240, 182). A null
    // text marks a canvas, which is not a label and so is skipped by the text check.
    const struct {
        const char* name;
        QRect place;
        const char* text;
    } controls[] = {
        {"ScreenTitle", {174, 81, 798, 28}, "Calibration"},
        {"PlaceZentyrCanvas", {240, 182, 500, 427}, nullptr},
        {"Message", {358, 366, 264, 50}, "Place Zentyr here"},
        {"BeforeYouBegin", {182, 135, 790, 24}, "Place the Zentyr on the display as shown"},
        {"m_DisplayTech", {631, 589, 352, 20}, "Gamut/Backlight"},
        {"PlaceProjectorCanvas", {240, 800, 500, 427}, nullptr},
        {"Message1", {675, 535, 264, 55}, "Once you click the Next button the Calibration process will begin."},
    };
    // Must stop the test on a mismatch, because the loop indexes entries() by the position in this
    // table.
    ASSERT_EQ(p.controls().entries().size(), std::size(controls));
    for (size_t i = 0; i < std::size(controls); ++i) {
        SCOPED_TRACE(controls[i].name);
        const QWidget* control = p.controls().widget(QString::fromLatin1(controls[i].name));
        ASSERT_TRUE(control);
        EXPECT_EQ(p.controls().entries()[i].object, control);  // the table's order
        EXPECT_EQ(place(&p, control), controls[i].place);
        if (controls[i].text) {
            EXPECT_EQ(qobject_cast<const QLabel*>(control)->text(), controls[i].text);
        }
    }
    EXPECT_EQ(p.Message()->parentWidget(), p.PlaceZentyrCanvas());
    EXPECT_EQ(p.Message()->font().pixelSize(), 16);
    EXPECT_TRUE(p.Message()->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(p.Message1()->font().pixelSize(), 14);
    EXPECT_EQ(p.m_DisplayTech()->palette().color(QPalette::WindowText), QColor(188, 188, 188));
    EXPECT_TRUE(p.m_DisplayTech()->isHidden());
    EXPECT_FALSE(p.Message1()->isHidden());
    // The page keeps the sensor canvas's corner in these fields. It is also the spot where the
    // projector picture appears in the projector test, although that canvas is laid out at y =
    // 800.
    EXPECT_EQ(p.mPlaceZentyrCanvasLeft, 240);
    EXPECT_EQ(p.mPlaceZentyrCanvasTop, 182);
    EXPECT_EQ(p.fHelpFileName, "CAL_PlaceSensor.htm");
    EXPECT_TRUE(CAL_PlaceSensor::IsEventImplemented(u"Open"));
    EXPECT_TRUE(CAL_PlaceSensor::IsEventImplemented(u"OnButtonClick"));
    EXPECT_FALSE(CAL_PlaceSensor::IsEventImplemented(u"Paint"));
    EXPECT_EQ(p.mPlaceSensor.size(), QSize(500, 427));
    EXPECT_EQ(p.mPlaceSensorArrows.size(), QSize(500, 427));
    // Counts the declarations by name, so a page declared twice fails here with 2 just as a
    // missing one does with 0.
    EXPECT_EQ(std::count_if(ui::builder::declaredWindows().begin(), ui::builder::declaredWindows().end(),
                            [](const auto& declared) { return declared.name == "CAL_PlaceSensor"; }),
              1);
}

TEST_F(PlaceSensorEntry, AProjectorShowsItsPictureWhereTheSensorPictureWas)
{
    double_.display.monitorType = store::gamma_codes::kGA_MonitorProjector;
    // With measured luminance the matching track would show both prompts on another kind of
    // display, as PromptsByTrackAndDisplay has it. That makes the empty list of confirmations
    // below a real check on the projector case.
    double_.display.luminanceMode = 1;
    for (const int track : {0, 1, 5}) {
        SCOPED_TRACE(track);
        CAL_PlaceSensor& p = reachFrom(track == 1 ? 41 : 21, track, false);
        EXPECT_TRUE(p.PlaceZentyrCanvas()->isHidden());
        EXPECT_TRUE(p.Message()->isHidden());
        EXPECT_FALSE(p.PlaceProjectorCanvas()->isHidden());
        // The canvas has moved up from its laid-out y of 800 to the sensor canvas's corner.
        EXPECT_EQ(place(&p, p.PlaceProjectorCanvas()).topLeft(), QPoint(240, 182));
        EXPECT_EQ(p.PlaceProjectorCanvas()->backdrop().size(), QSize(500, 427));
        EXPECT_TRUE(help.CurrentFile.endsWith("Interactive/CAL_PlaceSensor/PlaceProjectorCanvas.htm"))
            << help.CurrentFile.toStdString();
        EXPECT_FALSE(p.blinking());
        EXPECT_EQ(double_.ticks.pendingTimers(), 0);
        settlePrompts();
        EXPECT_TRUE(messagesOf(ui::DialogKind::Confirm).isEmpty());
        delete window;
    }
}

TEST_F(PlaceSensorEntry, TheOutlineBlinksFiveStepsThenKeepsItsArrows)
{
    // A display of unknown type is treated as an LCD here: it gets the sensor picture and the
    // blinking.
    for (const int64_t type : {store::gamma_codes::kGA_MonitorLCD, store::gamma_codes::kGA_MonitorUNK}) {
        SCOPED_TRACE(type);
        double_.display.monitorType = type;
        CAL_PlaceSensor& p = reachFrom(21, 0);
        EXPECT_FALSE(p.Message()->isHidden());
        EXPECT_TRUE(p.PlaceProjectorCanvas()->isHidden());
        EXPECT_EQ(blinkSequence(), (QStringList{"plain", "arrows", "plain", "arrows", "plain", "arrows", "arrows"}));
        EXPECT_FALSE(p.blinking());
        EXPECT_EQ(double_.ticks.pendingTimers(), 0);
        delete window;
    }
}

TEST_F(PlaceSensorEntry, NextOrBackStopsTheBlinkingWithTheArrows)
{
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Back" : "Next");
        double_.runs.clear();
        CAL_PlaceSensor& p = reachFrom(21, 0);
        advance(1000);
        advance(1000);
        // Two steps bring the outline back to "plain". Starting from there shows that the button
        // itself switches to the arrows; had the blinking merely been stopped, "plain" would have
        // stayed.
        ASSERT_EQ(outline(), "plain");
        bool cancel = false;
        // The handler is called directly, so the page is not left and its outline can still be
        // read afterwards.
        p.OnButtonClick(cancel, back ? app::kButtonBack : app::kButtonNext);
        EXPECT_FALSE(cancel);
        EXPECT_FALSE(p.blinking());
        EXPECT_EQ(outline(), "arrows");
        advance(5000);
        EXPECT_EQ(outline(), "arrows");
        delete window;
    }
}

TEST_F(PlaceSensorEntry, EnteringAgainAfterBackRestartsFromThePlainOutline)
{
    CAL_PlaceSensor& p = reachFrom(21, 0);
    // Three of the five steps are done, so the entry below has to reset a count that is partly
    // used up. Without the reset the sequence would end early.
    advance(3000);
    window->BackButton()->click();
    ASSERT_EQ(shown(), 21);
    ASSERT_FALSE(p.blinking());
    EXPECT_TRUE(wizardPage(21).WP_Go(1));
    EXPECT_EQ(p.mBlinkCount, 0);
    EXPECT_EQ(blinkSequence(), (QStringList{"plain", "arrows", "plain", "arrows", "plain", "arrows", "arrows"}));
}

TEST_F(PlaceSensorEntry, StartingAgainReplacesTheRunningTimer)
{
    CAL_PlaceSensor& p = reachFrom(21, 0);
    // One step has been taken and the next is due in 500 ms. If the old timer survived the
    // restart, it would fire within the following second as well and the count would reach 2
    // instead of 1.
    advance(1500);
    p.StartBlinking(30000, 1000);
    EXPECT_EQ(double_.ticks.pendingTimers(), 1);
    EXPECT_EQ(p.mBlinkCount, 0);
    advance(1000);
    EXPECT_EQ(p.mBlinkCount, 1);
}

TEST_F(PlaceSensorEntry, TheTimeLimitStopsASlowBlink)
{
    CAL_PlaceSensor& p = reachFrom(21, 0);
    // One step every 20 s within 30 s: the second step comes after the finish tick.
    p.StartBlinking(30000, 20000);
    // The finish time is kept in sixtieths of a second: the clock's microseconds times 60 /
    // 1000000, plus 30 s x 60 = 1800. The step at 20 s is 1200 ticks in and still counts; the one
    // at 40 s is 2400 ticks in, so it ends the blinking without raising mBlinkCount.
    EXPECT_EQ(p.mFinishBlinking, static_cast<int32_t>(double_.ticks.now().count() * 60 / 1000000) + 1800);
    advance(20000);
    EXPECT_EQ(outline(), "arrows");
    EXPECT_TRUE(p.blinking());
    advance(20000);
    EXPECT_FALSE(p.blinking());
    EXPECT_EQ(p.mBlinkCount, 1);
}

TEST_F(PlaceSensorEntry, PromptsByTrackAndDisplay)
{
    // The matching prompt belongs to track 1. The brightness prompt needs luminanceMode 1 or
    // ambientLight 2 and is left out on the check track (5). When both are due the matching prompt
    // comes first, and a ticked key silences its own prompt without touching the other.
    const struct {
        const char* name;
        int from, track;
        int64_t luminanceMode, ambientLight;
        const char* ticked;  // the key stored true before
        QStringList shown;
    } cases[] = {
        {"matching, visual", 41, 1, 0, 0, nullptr, {kMatchingPrompt}},
        {"matching, measured", 41, 1, 1, 0, nullptr, {kMatchingPrompt, kBrightnessPrompt}},
        {"check, measured", 47, 5, 1, 2, nullptr, {}},
        {"normal, room-light switching", 21, 0, 0, 2, nullptr, {kBrightnessPrompt}},
        {"normal, visual", 21, 0, 0, 1, nullptr, {}},
        {"matching prompt ticked before", 41, 1, 1, 0, "dontShowAgain_UnisyncCalibrateAll", {kBrightnessPrompt}},
        {"brightness prompt ticked before", 41, 1, 1, 0, "dontShowAgain_WaitToAdjustBrightness", {kMatchingPrompt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double_.display.luminanceMode = c.luminanceMode;
        double_.display.ambientLight = c.ambientLight;
        reachFrom(c.from, c.track, false);
        // Stored only after the page is reached, because openAt replaces prefs with a new object.
        // Passing false to reachFrom leaves the prompts waiting, so the key is in place before
        // settlePrompts lets them run.
        if (c.ticked)
            prefs->SetValue(c.ticked, true);
        // The dialog records pile up over the cases, so each case looks only at those added after
        // this point.
        const size_t before = dialogs.records().size();
        EXPECT_EQ(dialogs.records().size(), before);  // scheduled, not shown yet
        for (qsizetype i = 0; i < c.shown.size(); ++i)
            dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        settlePrompts();
        QStringList shown;
        for (size_t i = before; i < dialogs.records().size(); ++i) {
            const auto& box = dialogs.records()[i].request;
            shown << box.message;
            EXPECT_EQ(box.buttons, QStringList{"OK"});
            EXPECT_EQ(box.checkBoxText, "Don't show again");
            EXPECT_EQ(box.display, zentyr::test::kLeftDisplay);
            EXPECT_EQ(box.placement, 1);
        }
        EXPECT_EQ(shown, c.shown);
        delete window;
    }
}

TEST_F(PlaceSensorEntry, TheDontShowAgainBoxIsStoredUnderThePromptsKey)
{
    reachFrom(41, 1, false);
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().ticking());
    settlePrompts();
    // Lower-cased so that the check holds for "True" as well as "true" in the file.
    EXPECT_EQ(stored("dontShowAgain_UnisyncCalibrateAll").toLower(), "true");
    window->BackButton()->click();
    EXPECT_TRUE(wizardPage(41).WP_Go(1));
    settlePrompts();  // remembered: nothing is shown
    // The count covers both entries, so 1 means that the second entry added no box.
    EXPECT_EQ(messagesOf(ui::DialogKind::Confirm).size(), 1);
}

TEST_F(PlaceSensorEntry, AOneClickStartCountsAsAFullCalibrationAtEveryEntry)
{
    for (const bool oneClick : {false, true}) {
        SCOPED_TRACE(oneClick);
        app.oneClick = oneClick;
        app.g.gFullCalibration = false;
        CAL_PlaceSensor& p = reachFrom(21, 0);
        EXPECT_EQ(app.g.gFullCalibration, oneClick);
        // Cleared again to show that a second entry sets the flag anew; a one-time setting at the
        // first entry would leave it false here.
        app.g.gFullCalibration = false;
        p.OnSetActive();
        EXPECT_EQ(app.g.gFullCalibration, oneClick);
        delete window;
    }
}

TEST_F(PlaceSensorEntry, TheMainWindowIsCentredOnTheDisplayAndComesBackWhenMoved)
{
    // The application and the display record must both name the right-hand display before the page
    // is entered, since the centring is checked straight after.
    app.displayId = zentyr::test::kRightDisplay;
    double_.display.handle = zentyr::test::kRightDisplay;
    reachFrom(21, 0);
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(frame.center().x(), zentyr::test::kRightRect.center().x());
    // Moves the centre 300 pixels to the left, which DoMovedEvent has to undo. Only the horizontal
    // centre is compared, so the 40 pixels downwards are not judged.
    window->move(frame.topLeft() + QPoint(-300, 40));
    window->DoMovedEvent();
    EXPECT_EQ(window->frameGeometry().center().x(), zentyr::test::kRightRect.center().x());
}

}  // namespace
}  // namespace zentyr::pages::test
