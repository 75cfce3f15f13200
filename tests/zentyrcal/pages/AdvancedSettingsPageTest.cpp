// Page 22 in the real main window after page 21 and the stub page 47: its controls, values,
// rows and marks, the three popups, Next with the gray-balance question and the commit of the
// page that led here, "Basic Settings", the callout drawn offscreen, the activation rule on a
// ManualClock and the caption fitted at the first paint.
#include "tests/zentyrcal/pages/AdvancedSettingsFixture.h"

#include <QFileInfo>
#include <QImage>

namespace zentyr::pages::test {
namespace {

// Drives the page as a user would and reads the results from its controls, the stored settings and
// the counters of the stubs. A test calls start, which prepares displays and preferences, then
// open, and reaches page 22 by go(22) or through page 21's button, which also marks page 21 as the
// one that led here. The page takes up display type, level and target on entry, so tests change
// these first and then enter again or call DisplayValues. Answers to dialogs are queued before the
// click that raises them, and preferences set in one step carry over to the next within a test.
constexpr const char* kGrayBalance = "dontShowAgain_IterativeGray";

// Uses bounds instead of one exact colour, so a frame pixel slightly blended with its background
// still counts: (50, 210, 50) passes, (70, 210, 50) does not.
bool isGreen(QRgb pixel) { return qRed(pixel) < 60 && qGreen(pixel) > 200 && qBlue(pixel) < 60; }

// The button and the callout text start hidden. Entering the page shows the button, and the text
// just while the callout applies.
TEST_F(AdvancedSettings, ControlsAtCreationAndThePanelsStacked)
{
    start(1);
    open();
    Page& p = advanced();
    EXPECT_FALSE(p.mBasic());
    EXPECT_EQ(p.fHelpFileName, "TGT_AdvCalibrationSettings.htm");
    for (const auto& entry : p.controls().entries()) {
        auto* control = qobject_cast<QWidget*>(entry.object);
        // The entries hold plain objects, so a failed cast gives null and has to stop the test
        // before the pointer is used.
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        const bool hidden = control == p.RLSCalloutText() || control == p.ActionButton();
        // isHidden reads the control's own flag, so the result does not depend on the page itself
        // being on screen.
        EXPECT_EQ(control->isHidden(), hidden) << control->objectName().toStdString();
    }
    EXPECT_EQ(p.StaticText16()->text(), "Not recommended for DLP projector calibration");
    EXPECT_EQ(p.StaticText2()->text(), "Room Light");
    const char16_t* panels[] = {u"Rectangle5", u"Rectangle1", u"Rectangle2"};
    // The panels touch without a gap: tops at 170, 320 and 470, each 150 high.
    for (int i = 0; i < 3; ++i) {
        QWidget* panel = p.controls().widget(panels[i]);
        EXPECT_EQ(panel->parentWidget(), p.Canvas3());
        EXPECT_EQ(place(&p, panel), QRect(172, 170 + 150 * i, 800, 150));
    }
    // Captions over popups on the left, the explanations on the right.
    EXPECT_LT(place(&p, p.StaticText9()).bottom(), place(&p, p.m_List()).top());
    EXPECT_LT(place(&p, p.StaticText2()).bottom(), place(&p, p.m_List1()).top());
    EXPECT_LT(place(&p, p.StaticText14()).bottom(), place(&p, p.m_List2()).top());
    EXPECT_LT(place(&p, p.m_List1()).right(), place(&p, p.StaticText13()).left());
    EXPECT_LT(place(&p, p.StaticText3()).bottom(), place(&p, p.StaticText16()).top());
}

// The note names DLP projectors, yet no display type hides it, not even -1. Each type needs a new
// entry to take effect.
TEST_F(AdvancedSettings, TheNoteShowsForEveryDisplayType)
{
    start(1);
    open();
    for (int type : {-1, 0, 1, 2, 3, 4}) {
        object(0).SetMonitorType(type);
        go(22);
        EXPECT_TRUE(visibleFlag(advanced().StaticText16())) << type;
    }
}

// The rows run in order on one target: the last one sets just the luminance and still expects
// "Film" and "6500K", left there by the row before it. Moving or removing a row can change what
// later ones show.
TEST_F(AdvancedSettings, ValuesByTable)
{
    start(1);
    open();
    const QString film = QDir::home().filePath("Film.crv");
    // Also sets the current gamma to 1.9, so it has to come before the rows, which then set their
    // own.
    saveTarget(film, 1.9, kSaveCurveFile);
    struct Case {
        const char* name;
        int level;
        std::function<void(plugins::GammaTargetObject&)> set;
        QStringList lines;
    };
    // Mode 1 stands for a measured luminance: 120 is shown as "120", while -1 in both luminance
    // fields is shown as "to be determined". Mode 0 shows "Do Not Adjust".
    const auto measured = [](double luminance) {
        return [luminance](plugins::GammaTargetObject& t) {
            t.SetUserWhiteLuminance(luminance);
            t.SetTargetFileWhiteLuminance(-1);
            t.setLuminanceMode(1);
        };
    };
    // A white point is given as a temperature, as -65 for D65, as -1 for native white or as XYZ.
    // XYZ is shown as chromaticity: 0.95047 / (0.95047 + 1 + 1.08883) = 0.313 and 1 / 3.0393 =
    // 0.329. A gamma of 0 means no tone correction. At levels 1 and 0 the third line is empty
    // although the luminance is 120.
    const Case cases[] = {
        {"2.2, 6500 K, 120 at level 2",
         2,
         [&](auto& t) {
             t.SetTargetGammaExt(2.2);
             t.SetTargetWhitePoint(6500);
             measured(120)(t);
         },
         {"2.2", "6500K", "120"}},
        {"2.25, D65, visual",
         2,
         [&](auto& t) {
             t.SetTargetGammaExt(2.25);
             t.SetTargetWhitePoint(-65);
             t.setLuminanceMode(0);
         },
         {"2.25", "D65", "Do Not Adjust"}},
        {"2.0, native white, none yet",
         2,
         [&](auto& t) {
             t.SetTargetGammaExt(2.0);
             t.SetTargetWhitePoint(-1);
             measured(-1)(t);
         },
         {"2.0", "Do Not Adjust", "to be determined"}},
        {"no tone correction, a white by XYZ",
         2,
         [&](auto& t) {
             t.SetTargetGammaExt(0);
             t.SetTargetWhitePoint(colour::XYZColor{0.95047, 1, 1.08883});
             measured(120)(t);
         },
         {"Do Not Adjust", "x 0.313 y 0.329", "120"}},
        {"a curve at level 1",
         1,
         [&](auto& t) {
             ASSERT_EQ(t.OpenCurveFile(film, 0), 0);
             t.SetTargetWhitePoint(6500);
             measured(120)(t);
         },
         {"Film", "6500K", ""}},
        {"measured at level 0", 0, measured(120), {"Film", "6500K", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.flavor = c.level;
        plugins::GammaTargetObject t = target();
        c.set(t);
        advanced().DisplayValues();
        EXPECT_EQ(valueLines(), c.lines);
    }
}

// The type decides which row carries "Recommended", and -1 and 4 give no mark. Level 0 drops the
// automatic row and the callout, and type 2 disables the room light popup and so gets no callout
// either.
TEST_F(AdvancedSettings, RowsAndMarksByDisplayTypeAndLevel)
{
    const QString automatic = "Room Light Switching - Automatic";
    const struct {
        int type, level;
        QStringList roomLight, grayBalance;
        bool enabled, callout;
    } cases[] = {
        {0, 2, {automatic, "On - Recommended", "Off"}, {"Better", "Faster - Recommended", "Off"}, true, true},
        {1, 2, {automatic, "On - Recommended", "Off"}, {"Better", "Faster", "Off - Recommended"}, true, true},
        {3, 1, {automatic, "On", "Off - Recommended"}, {"Better", "Faster - Recommended", "Off"}, true, true},
        {2, 2, {automatic, "On", "Off - Recommended"}, {"Better", "Faster", "Off - Recommended"}, false, false},
        {-1, 2, {automatic, "On", "Off"}, {"Better", "Faster", "Off"}, true, true},
        {4, 2, {automatic, "On", "Off"}, {"Better", "Faster", "Off"}, true, true},
        {0, 0, {"On - Recommended", "Off"}, {"Better", "Faster - Recommended", "Off"}, true, false},
    };
    start(1);
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level);
        // The callout shows once and then counts as seen, so each row needs a reset. The
        // preference turns "True" just when the callout was shown: type 2 and level 0 leave it at
        // "False".
        globals->gNewPrefs->SetValue(kCalloutSeen, QStringLiteral("False"), true);
        object(0).SetMonitorType(c.type);
        app.flavor = c.level;
        go(22);
        EXPECT_EQ(rows(advanced().m_List1()), c.roomLight);
        EXPECT_EQ(rows(advanced().m_List2()), c.grayBalance);
        EXPECT_EQ(advanced().m_List1()->isEnabled(), c.enabled);
        EXPECT_EQ(advanced().fRLSCalloutRect.has_value(), c.callout);
        EXPECT_EQ(visibleFlag(advanced().RLSCalloutText()), c.callout);
        EXPECT_EQ(stored(kCalloutSeen), c.callout ? "True" : "False");
        // Ends the visit, so that the next row starts from a page that has been left.
        advanced().OnKillActive();
    }
}

// Filling a QComboBox and selecting its row emit the same change signals as a user's choice. If
// entry let these through, it would overwrite the stored values, so the test stores each value,
// enters and reads it back.
TEST_F(AdvancedSettings, EnteringKeepsBothSettingsAndAChoiceAppliesAtOnce)
{
    start(1);
    open();
    for (int level : {2, 0}) {
        app.flavor = level;
        for (int value : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " value " << value);
            setProperty("mAmbientLight", value);
            setProperty("mGrayBalanced", value);
            go(22);
            EXPECT_EQ(current().mAmbientLight(), value);
            EXPECT_EQ(current().mGrayBalanced(), value);
            // The rows run from the highest value down: 2, "Better", is row 0 and 0, "Off", is row
            // 2.
            EXPECT_EQ(advanced().m_List2()->currentIndex(), 2 - value);
        }
    }
    // Level 0 offers two rows; a stored 2 (automatic) shows as "Off" and stays 2.
    EXPECT_EQ(advanced().m_List1()->currentText(), "Off");
    EXPECT_EQ(current().mAmbientLight(), 2);

    app.flavor = 2;
    // With 0 stored, both popups start on their last row, so each choice below is a real change;
    // setCurrentIndex emits nothing for the row that is already current.
    setProperty("mAmbientLight", 0);
    setProperty("mGrayBalanced", 0);
    go(22);
    advanced().m_List1()->setCurrentIndex(0);
    EXPECT_EQ(current().mAmbientLight(), 2);
    advanced().m_List1()->setCurrentIndex(1);
    EXPECT_EQ(current().mAmbientLight(), 1);
    advanced().m_List2()->setCurrentIndex(0);
    EXPECT_EQ(current().mGrayBalanced(), 2);
    advanced().m_List2()->setCurrentIndex(1);
    EXPECT_EQ(current().mGrayBalanced(), 1);
}

// Cancel holds Next back and leaves the setting at 2, so the same question comes again and the
// count reaches 2. The ticked OK makes it 3 and stores the choice, which lasts until the
// preference is set to false.
TEST_F(AdvancedSettings, BetterGrayBalanceAsksAtEveryNextUntilTheBoxIsTicked)
{
    start(1);
    open();
    detourFrom21();
    setProperty("mGrayBalanced", 2);
    for (int asked = 1; asked <= 2; ++asked) {
        dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
        next();
        EXPECT_EQ(shown(), 22);
        EXPECT_EQ(current().mGrayBalanced(), 2);
        ASSERT_EQ(dialogs.shown().size(), size_t(asked));
        EXPECT_TRUE(dialogs.shown().back().message.startsWith("Better Gray Balance is selected."));
    }
    dialogs.enqueue(ui::ScriptedAnswer::press("OK").ticking());
    next();
    EXPECT_NE(shown(), 22);
    EXPECT_EQ(dialogs.shown().size(), 3u);

    go(22);
    // No answer is queued here: the count staying at 3 shows that nothing was asked, although
    // mGrayBalanced is still 2.
    next();
    EXPECT_NE(shown(), 22);
    EXPECT_EQ(dialogs.shown().size(), 3u);

    // The preferences dialog clears the choice: the question is back.
    globals->gNewPrefs->SetValue(kGrayBalance, false);
    go(22);
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    next();
    EXPECT_EQ(dialogs.shown().size(), 4u);
}

// "FirstCal" decides whose commit Next runs: "1" means page 21, other text page 47, and then just
// if that page's own advanced flag is set. The flag is cleared with the commit, so a later visit
// does not commit a second time.
TEST_F(AdvancedSettings, NextCommitsTheDisplayOfThePageThatLedHere)
{
    start(2);
    open();
    // From page 21 of a display never calibrated: its chooser commits the display picked there.
    chooser->pick(1);
    detourFrom21();
    next();
    EXPECT_EQ(chooser->commits, 1);
    EXPECT_EQ(chooser->movedTo, QVector<int>{1});
    EXPECT_FALSE(page().advanced());

    // From page 47 of a display calibrated before.
    auto& recalibration = static_cast<RecalibrationStub&>(*sheet().page(47));
    globals->displayInfo()->SetValue(current(), "FirstCal", "0");
    go(47);
    recalibration.setAdvanced(true);
    next();
    ASSERT_EQ(shown(), 22);
    next();
    EXPECT_EQ(recalibration.committed, 1);
    EXPECT_FALSE(recalibration.advanced());
    EXPECT_EQ(chooser->commits, 1);

    // "FirstCal" of any other text counts as calibrated: page 21's flag is not looked at.
    globals->displayInfo()->SetValue(current(), "FirstCal", "yes");
    // Page 21's flag is set while page 47's was cleared by its commit above, so with "yes" neither
    // counter moves from 1.
    page().setAdvanced(true);
    go(22);
    next();
    EXPECT_EQ(chooser->commits, 1);
    EXPECT_EQ(recalibration.committed, 1);

    // With mBasic set nothing is asked or committed.
    globals->displayInfo()->SetValue(current(), "FirstCal", "1");
    page().setAdvanced(true);
    setProperty("mGrayBalanced", 2);
    go(22);
    // Set after the entry, because a new visit starts with mBasic false.
    advanced().setBasic(true);
    bool cancel = false;
    // Calls the handler directly to read its cancel flag. Better gray balance is selected and page
    // 21's flag is set, so without mBasic this click would ask and then commit.
    advanced().OnButtonClick(cancel, app::kButtonNext);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(chooser->commits, 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

// Each display has its own target: gamma 2.2 on display 0 and 1.8 on display 1. When the move is
// declined, display 0 is current again and the page has to read its values anew, or it would go on
// showing 1.8 for the wrong display.
TEST_F(AdvancedSettings, ADeclinedMoveKeepsThePageOnTheDisplayChosenBefore)
{
    start(2);
    open();
    target().SetTargetGammaExt(2.2);
    chooser->pick(1);
    target().SetTargetGammaExt(1.8);
    detourFrom21();
    EXPECT_EQ(valueLines().value(0), "1.8");
    // Set after the pick and the detour, so the refusal meets the commit that Next makes.
    chooser->declineMove = true;
    next();
    EXPECT_EQ(shown(), 22);
    EXPECT_EQ(world.currentDisplayIndex(), 0);
    EXPECT_EQ(valueLines().value(0), "2.2");
    EXPECT_TRUE(chooser->movedTo.isEmpty());
}

// Better gray balance would raise its question on Next, so the empty dialog list shows that this
// button goes round it, and the commit is left out as well. mBasic stays true after leaving and is
// false again on the next visit.
TEST_F(AdvancedSettings, BasicSettingsGoesBackWithoutAQuestion)
{
    start(1);
    open();
    setProperty("mGrayBalanced", 2);
    detourFrom21();
    advanced().ActionButton()->click();
    EXPECT_EQ(shown(), 21);
    EXPECT_TRUE(advanced().mBasic());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(chooser->commits, 0);
    page().ActionButton()->click();
    EXPECT_EQ(shown(), 22);
    EXPECT_FALSE(advanced().mBasic());

    // The same from page 47.
    globals->displayInfo()->SetValue(current(), "FirstCal", "0");
    go(47);
    static_cast<RecalibrationStub&>(*sheet().page(47)).setAdvanced(true);
    next();
    ASSERT_EQ(shown(), 22);
    advanced().ActionButton()->click();
    EXPECT_EQ(shown(), 47);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The button shares the height of the window's Next button. Its place is the same in both
// languages, and just the width changes, from 175 to 260 in German.
TEST_F(AdvancedSettings, EntryPlacesTheBasicSettingsButtonBesideTheMainButtons)
{
    for (const char* code : {"ENU", "DEU"}) {
        SCOPED_TRACE(code);
        language = code;
        start(1);
        open();
        go(22);
        QPushButton* button = advanced().ActionButton();
        EXPECT_TRUE(visibleFlag(button));
        EXPECT_EQ(button->x(), 170);
        EXPECT_EQ(button->y(), window->NextButton()->y());
        EXPECT_EQ(button->width(), language == "DEU" ? 260 : 175);
    }
}

TEST_F(AdvancedSettings, TheTargetPopupChoosesFilesButNotUntitledRowsOrSeparators)
{
    start(1);
    open();
    saveTarget(programTarget("Alpha.tgt"), 1.8);
    // saveTarget leaves its own gamma, 1.8, on the current target, so 2.2 has to be set after it
    // to tell the current target from Alpha.
    target().SetTargetGammaExt(2.2);
    target().SetTargetName("Untitled.tgt");
    go(22);
    QComboBox& list = *advanced().m_List();
    ASSERT_EQ(rows(&list), QStringList({"Alpha", "-", "Untitled"}));
    EXPECT_EQ(list.currentIndex(), 2);
    EXPECT_EQ(valueLines().value(0), "2.2");

    list.setCurrentIndex(0);  // the user's choice
    EXPECT_EQ(valueLines().value(0), "1.8");
    // Once a file is applied the current target has a name, so the "Untitled" row goes while the
    // separator stays.
    EXPECT_EQ(rows(&list), QStringList({"Alpha", "-"}));

    // An untitled row applies nothing.
    target().SetTargetGammaExt(2.2);
    target().SetTargetName("Untitled.tgt");
    go(22);
    ASSERT_EQ(rows(&list), QStringList({"Alpha", "-", "Untitled"}));
    list.setCurrentIndex(0);
    // 2.4 differs from Alpha's 1.8, so applying the file would show in the gamma.
    target().SetTargetGammaExt(2.4);
    target().SetTargetName("Untitled.tgt");
    list.setCurrentIndex(2);
    EXPECT_NEAR(target().GetTargetGamma(), 2.4, 1e-9);
    // A separator selects the row above, which applies that row.
    list.setCurrentIndex(1);
    EXPECT_EQ(list.currentIndex(), 0);
    // A wider tolerance than the 1e-9 above, since this gamma has been through a saved file.
    EXPECT_NEAR(target().GetTargetGamma(), 1.8, 0.01);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The callout lasts for one visit: leaving by Back or by Next removes the rectangle, and the
// stored preference keeps it away until it is set to "False" again.
TEST_F(AdvancedSettings, TheCalloutFramesTheRoomLightPopupOnce)
{
    start(1);
    open();
    detourFrom21();
    Page& p = advanced();
    ASSERT_TRUE(p.fRLSCalloutRect.has_value());
    EXPECT_EQ(stored(kCalloutSeen), "True");
    const Page::RoundRectShape& shape = *p.fRLSCalloutRect;
    // The 40 is a margin of 20 on both sides: a popup 200 wide gets a frame 240 wide.
    EXPECT_EQ(shape.width, p.m_List1()->width() + 40);
    EXPECT_EQ(shape.height, p.StaticText2()->height() + p.m_List1()->height() + 40);
    EXPECT_EQ(shape.borderWidth, 8);
    EXPECT_EQ(shape.cornerWidth, 15);

    // The frame: 20 points left of the popup and 20 above its caption, no fill.
    const int left = place(&p, p.m_List1()).left() - 20, top = place(&p, p.StaticText2()).top() - 20;
    // Samples the middle of the top, left and right edges, away from the rounded corners. Each
    // call to grab renders the page anew, so it shows the state at that moment.
    const auto frameShown = [&] {
        const QImage shot = p.grab().toImage();
        return isGreen(shot.pixel(left + shape.width / 2, top)) && isGreen(shot.pixel(left, top + shape.height / 2)) &&
            isGreen(shot.pixel(left + shape.width - 1, top + shape.height / 2));
    };
    EXPECT_TRUE(frameShown());
    const QImage shot = p.grab().toImage();
    // 12 below the top edge is past the border of 8, and 40 in from the left is inside the frame
    // too, so green at either point would mean a filled shape.
    EXPECT_FALSE(isGreen(shot.pixel(left + shape.width / 2, top + 12)));
    EXPECT_FALSE(isGreen(shot.pixel(left + 40, top + shape.height / 2)));

    back();
    EXPECT_EQ(shown(), 21);
    EXPECT_FALSE(p.fRLSCalloutRect.has_value());
    EXPECT_FALSE(visibleFlag(p.RLSCalloutText()));
    EXPECT_FALSE(frameShown());

    // Seen once: not again until the preference is reset.
    page().ActionButton()->click();
    EXPECT_FALSE(p.fRLSCalloutRect.has_value());
    back();
    globals->gNewPrefs->SetValue(kCalloutSeen, QStringLiteral("False"), true);
    page().ActionButton()->click();
    EXPECT_TRUE(p.fRLSCalloutRect.has_value());
    EXPECT_TRUE(frameShown());
    next();
    EXPECT_FALSE(p.fRLSCalloutRect.has_value());
}

// The first activation records the time. The one 3 seconds later neither rebuilds the list nor
// records a new time: if it did, just 1 second would have passed at the next one and "Late" would
// be missing.
TEST_F(AdvancedSettings, ActivationRefreshesAtMostOnceInFourSeconds)
{
    start(1);
    open();
    target().SetTargetName("Untitled.tgt");
    go(22);
    QComboBox& list = *advanced().m_List();
    ASSERT_EQ(rows(&list), QStringList({"-", "Untitled"}));

    activate();
    saveTarget(programTarget("Late.tgt"), 1.8);
    target().SetTargetName("Untitled.tgt");
    clock->advance(std::chrono::seconds(3));
    activate();
    EXPECT_EQ(rows(&list), QStringList({"-", "Untitled"}));
    clock->advance(std::chrono::seconds(1));
    activate();
    EXPECT_EQ(rows(&list), QStringList({"Late", "-", "Untitled"}));

    // While another page is shown the time is recorded and nothing rebuilt.
    go(21);
    saveTarget(programTarget("Later.tgt"), 1.8);
    clock->advance(std::chrono::seconds(10));
    activate();
    // tThen is static and outlives the page, so the fixture resets it in SetUp; otherwise the time
    // of an earlier test would decide whether this one refreshes.
    EXPECT_EQ(Page::tThen(), clock->now());
    EXPECT_EQ(rows(&list), QStringList({"Late", "-", "Untitled"}));
}

// The popup sits right below the caption, so a caption that grew downwards would cover it. The
// bottom edge therefore stays where it was and the extra height goes to the top.
TEST_F(AdvancedSettings, TheFirstPaintFitsALongCaptionUpwards)
{
    // The longer text is put in place before start, so the page is built with it.
    textOverrides["Vosk3_10_Strings.IDS_TEXT_ChooseCustomTarget"] =
        "Choose a custom target file to calibrate this display to:";
    start(1);
    open();
    go(22);
    QLabel* caption = advanced().StaticText9();
    // Taken after the entry but before the grab, whose paint is the step that fits the caption.
    const QRect before = caption->geometry();
    advanced().grab();
    EXPECT_TRUE(advanced().fExpansionDone);
    EXPECT_GT(caption->height(), before.height());
    EXPECT_EQ(caption->geometry().bottom(), before.bottom());
    const QRect fitted = caption->geometry();
    // A second paint must leave the geometry alone, or the caption could creep further up with
    // each repaint.
    advanced().grab();
    EXPECT_EQ(caption->geometry(), fitted);
}

// Sends enter events straight to the controls, so no real pointer is needed. Each is followed by a
// leave, which ends one hover before the next begins, and the list then has to hold one request
// per control in this order.
TEST_F(AdvancedSettings, ThePanelsAndTheButtonShowTheirOwnHelp)
{
    start(1);
    open();
    go(22);
    for (const char16_t* name : {u"Rectangle5", u"Rectangle1", u"Rectangle2", u"ActionButton"}) {
        QWidget* control = advanced().controls().widget(name);
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QApplication::sendEvent(control, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control, &leave);
    }
    EXPECT_EQ(helpAsked, QStringList({"22:Rectangle5", "22:Rectangle1", "22:Rectangle2", "22:ActionButton"}));
    // The help files carry the names of the controls, so a renamed control needs its file renamed
    // too. EXPECT lets the loop go on and report each file that is not there.
    for (const char* name : {"Rectangle5", "Rectangle1", "Rectangle2", "ActionButton"}) {
        const QString file = QString(ZENTYR_SOURCE_DIR) +
            "/resources/Support/Help Files/ENU/Interactive/TGT_AdvCalibrationSettings/" + name + ".htm";
        EXPECT_TRUE(QFileInfo::exists(file)) << name;
    }
}

}  // namespace
}  // namespace zentyr::pages::test
