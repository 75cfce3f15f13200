// The full-screen before/after view on the rig's simulated displays: the window over the page's
// display from its two cached pictures, the captions and the view switched by the space bar with
// the display's LUT read back, the keys and presses that end it, a user's image framed, help and
// the menu bar around it; and the view drawn by a real X server over the second of two displays.
#include "tests/zentyrcal/pages/BeforeAfterRigFixture.h"

#include "common/base/Utils.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/support/RigTools.h"
#include "tests/support/XvfbSession.h"
#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pages/ProofCanvas.h"
#include "zentyrcal/pages/ProofFullScreenWindow.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace zentyr::pages::test {
namespace {

TEST_F(BeforeAfterOnRig, TheWindowAsItsTablesMakeItAndItsCanvasOnceOpened)
{
    // Two windows are compared: one built without a display object, which keeps its created state,
    // and one that opens over the page's display.
    auto page = setUpPage();
    // Without a display object opening stops at once: the window as created.
    proof::ProofFullScreenWindow bare(*page, nullptr, page->BeforeAfterCanvas());
    EXPECT_FALSE(bare.opened());
    EXPECT_FALSE(bare.isVisible());
    EXPECT_EQ(bare.size(), QSize(600, 400));
    // Equal minimum and maximum sizes leave the user no size to drag to.
    EXPECT_EQ(bare.minimumSize(), bare.maximumSize()) << "not resizable";
    EXPECT_TRUE(bare.windowFlags() & Qt::FramelessWindowHint) << "no title-bar buttons";
    EXPECT_EQ(bare.windowTitle(), "Untitled");
    EXPECT_EQ(bare.palette().color(QPalette::Window), QColor(50, 50, 50));
    ASSERT_NE(bare.FullScreenCanvas(), nullptr);
    EXPECT_EQ(bare.FullScreenCanvas()->geometry(), QRect(0, 0, 600, 400));
    // The canvas cannot take the keyboard focus, so a click on it does not draw the keys away from
    // the window that handles them.
    EXPECT_EQ(bare.FullScreenCanvas()->focusPolicy(), Qt::NoFocus);
    // The frame lines start hidden, thin and black; they are shown, thickened and coloured when a
    // user's image is framed.
    for (ui::builder::LineShape* line : {bare.LineL(), bare.LineT(), bare.LineB(), bare.LineR()}) {
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isHidden());
        EXPECT_EQ(line->thickness(), 1);
        EXPECT_EQ(line->colour(), QColor(Qt::black));
    }
    bare.Event_Close();

    proof::ProofFullScreenWindow window(*page, page->mGamma, page->BeforeAfterCanvas());
    ASSERT_TRUE(window.opened());
    EXPECT_EQ(window.windowTitle(), base::Utils::GetApplicationName(false));
    const QRect fitted = window.FullScreenCanvas()->geometry();
    // A canvas still anchored to the window's edges would move or grow with these extra 100 by 50
    // points.
    ui::builder::setContentSize(window, window.size() + QSize(100, 50));
    EXPECT_EQ(window.FullScreenCanvas()->geometry(), fitted) << "its anchors are off once opened";
    window.Event_Close();
}

TEST_F(BeforeAfterOnRig, TheSpaceBarInFullScreenSwitchesTheViewAndTheDisplaysLut)
{
    auto page = setUpPage();
    const display::TransferTables correction = held();
    // Were the loaded tables already the identity, the switch to the uncalibrated view could not
    // be seen in the LUT.
    ASSERT_NE(correction, identityTables(256)) << "the profile's correction is loaded";
    struct Seen {
        bool after;
        display::TransferTables lut;
        QString caption;
    };
    std::vector<Seen> seen;
    // The button's click returns after the view has ended, so the keys are put on a timer first
    // and pressed while the view is up.
    QTimer::singleShot(50, [&] {
        proof::ProofFullScreenWindow* full = page->fFullScreenWindow;
        ASSERT_NE(full, nullptr);
        // Two presses go from calibrated to uncalibrated and back; the view, the LUT and the
        // caption are noted after each, while the window still exists.
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(full, Qt::Key_Space);
            seen.push_back({page->mAfterCalibration, held(), page->fFullScreenOverlayText});
        }
        // The third press leaves the uncalibrated view up, so that Escape ends on another view
        // than the one at the start and a restored view would show.
        QTest::keyClick(full, Qt::Key_Space);
        QTest::keyClick(full, Qt::Key_Escape);
    });
    page->FullScreenButton()->click();
    // A failed ASSERT in the lambda leaves just the lambda, so the count is checked here before
    // the entries are read.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].after);
    EXPECT_EQ(seen[0].lut, identityTables(256)) << "the uncalibrated view loads the identity";
    EXPECT_EQ(seen[0].caption, "Uncalibrated");
    EXPECT_TRUE(seen[1].after);
    EXPECT_EQ(seen[1].lut, correction) << "and back: the correction, read back from the display";
    EXPECT_EQ(seen[1].caption, "Calibrated");
    EXPECT_FALSE(page->mAfterCalibration) << "the view last shown stays";
    EXPECT_EQ(held(), identityTables(256));
    EXPECT_EQ(page->fFullScreenWindow, nullptr);
}

TEST_F(BeforeAfterOnRig, TheFirstTickShowsTheInstructionsOnThePagesDisplayAndStoresTheBoxInTheFile)
{
    // The stored switch before the tick, the answer given to the alert, and the switch expected in
    // the file afterwards.
    struct Case {
        const char* name;
        bool storedOff;
        std::optional<bool> ticked;  // none: no alert
        bool storedAfter;
    };
    const Case cases[] = {
        {"turned off: a repaint only", true, std::nullopt, true},
        {"the box ticked", false, true, true},
        {"the box left", false, false, false},
    };
    constexpr const char* kKey = proof::ProofFullScreenWindow::kInstructionsOffKey;
    // A second window with a menu bar, for the view to hide and for the test to show again.
    QMainWindow main;
    main.menuBar()->addMenu("File");
    main.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on each pass, because the case with the box ticked leaves the switch on for the next
        // one.
        world.prefs->SetValue(kKey, c.storedOff);
        std::vector<display::DisplayId> asked;
        world.services.preferences = world.prefs.get();
        // Set anew on each pass, as it refers to that pass's case and list. The answer stands for
        // the alert's box; when no alert is expected it is false and the empty list shows that
        // nothing was asked.
        world.services.fullScreenInstructions = [&](const QString& text, display::DisplayId display) {
            EXPECT_TRUE(
                text.startsWith("Press the space bar to switch between the Calibrated and Uncalibrated views."));
            asked.push_back(display);
            return c.ticked.value_or(false);
        };
        auto page = setUpPage();
        // Time moves by advance() alone, so the first tick can be pinned to 150 ms: nothing at
        // 149, the alert one millisecond later.
        auto clock = std::make_shared<system::ManualClock>();
        proof::ProofFullScreenWindow window(*page, page->mGamma, page->BeforeAfterCanvas());
        // The button sets this pointer when it opens the view; here the test builds the window
        // itself, so it sets the pointer and clears it again before the window is destroyed.
        page->fFullScreenWindow = &window;
        window.setClock(clock);
        window.DoPresent();
        main.menuBar()->show();  // shown meanwhile: the tick hides it again
        clock->advance(std::chrono::milliseconds(149));
        EXPECT_TRUE(asked.empty());
        clock->advance(std::chrono::milliseconds(1));
        // Compares the whole list, so a second alert or one on another display fails as well.
        EXPECT_EQ(asked,
                  c.ticked ? std::vector<display::DisplayId>{page->mGamma->GetMonitorHandle()}
                           : std::vector<display::DisplayId>{});
        // With the instructions turned off the tick leaves the menu bar as it finds it; in the two
        // other cases it is hidden again.
        EXPECT_EQ(main.menuBar()->isVisible(), !c.ticked.has_value());
        EXPECT_EQ(window.fIsUpdatingOverlay, c.ticked.has_value()) << "the opening caption follows the alert";
        if (c.ticked) {
            EXPECT_EQ(page->fFullScreenOverlayText, "You are looking at the Calibrated view");
        }
        // A second preferences object is read here instead of world.prefs, so a value held in that
        // object's memory alone would not pass.
        store::XmlPreferences file("Orvanta", "ZentyrCal", "Preferences.xml");
        EXPECT_EQ(file.GetValueBoolean(kKey), c.storedAfter) << "stored in the file at once";
        window.DoFinish();
        window.Event_Close();
        page->fFullScreenWindow = nullptr;
    }
}

TEST_F(BeforeAfterOnRig, TheFullScreenViewCoversThePagesDisplayFromItsCachesWithTheMenuBarHidden)
{
    auto page = setUpPage();
    QMainWindow main;
    main.menuBar()->addMenu("File");
    main.show();
    // Copied out while the view is up, since the window is gone once the click returns. The
    // defaults for the menu bar and the fade are the failing values, so a timer that did not run
    // cannot pass.
    struct Seen {
        QRect window, canvas;
        QSize calibrated, uncalibrated;
        bool menuBarShown = true;
        QString caption;
        bool fading = false;
    } seen;
    double scale = 0;
    QTimer::singleShot(50, [&] {
        proof::ProofFullScreenWindow* full = page->fFullScreenWindow;
        ASSERT_NE(full, nullptr);
        seen.window = full->geometry();
        seen.canvas = full->FullScreenCanvas()->geometry();
        scale = full->backingScale();
        ASSERT_TRUE(full->fCachedCalibratedPictureMBS && full->fCachedUncalibratedPictureMBS);
        seen.calibrated =
            QSize(full->fCachedCalibratedPictureMBS->width(), full->fCachedCalibratedPictureMBS->height());
        seen.uncalibrated =
            QSize(full->fCachedUncalibratedPictureMBS->width(), full->fCachedUncalibratedPictureMBS->height());
        seen.menuBarShown = main.menuBar()->isVisible();
        QTest::keyClick(full, Qt::Key_Space);
        seen.caption = page->fFullScreenOverlayText;
        seen.fading = full->fIsUpdatingOverlay;
        // A letter ends the view just as Escape does; the space before it has left the
        // uncalibrated view up.
        QTest::keyClick(full, Qt::Key_A);
    });
    page->FullScreenButton()->click();
    EXPECT_EQ(seen.window, world.displayBounds(page->mGamma->GetMonitorHandle()));
    EXPECT_TRUE(seen.window.contains(seen.canvas));
    // The caches hold device pixels while the canvas is measured in window units: at a scale of 2,
    // a canvas 1000 wide needs a picture 2000 wide.
    const QSize devicePixels(static_cast<int>(seen.canvas.width() * scale),
                             static_cast<int>(seen.canvas.height() * scale));
    EXPECT_EQ(seen.calibrated, devicePixels);
    EXPECT_EQ(seen.uncalibrated, devicePixels);
    EXPECT_FALSE(seen.menuBarShown);
    EXPECT_EQ(seen.caption, "Uncalibrated");
    EXPECT_TRUE(seen.fading);
    EXPECT_FALSE(page->mAfterCalibration) << "the view last shown stays";
    EXPECT_TRUE(main.menuBar()->isVisible());
    EXPECT_EQ(page->fFullScreenWindow, nullptr);
}

TEST_F(BeforeAfterOnRig, TheFullScreenWindowFitsScalesAndFadesByTheBackingScale)
{
    auto page = setUpPage();
    proof::ProofFullScreenWindow window(*page, page->mGamma, page->BeforeAfterCanvas());
    page->fFullScreenWindow = &window;
    ASSERT_TRUE(window.opened());
    const QRect screen = world.displayBounds(page->mGamma->GetMonitorHandle());
    EXPECT_EQ(window.geometry(), screen);
    // The picture's size in pixels, whether its width decides the fit, and the number of slices
    // the caption's fade is expected to take at that scale.
    struct Case {
        const char* name;
        double scale;
        int64_t width, height;
        bool wide;
        double steps;
    };
    const Case cases[] = {
        {"a wide picture, scale 1", 1.0, 4000, 1000, true, 25},
        {"a tall picture, scale 2", 2.0, 1000, 4000, false, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the scaling, which sizes the cached pictures by it. The window is used for
        // both cases, so the second pass also shows that a new fit replaces the old canvas and
        // caches.
        window.setBackingScale([&c] { return c.scale; });
        window.DoSetupInitialScaling(c.width, c.height);
        const QRect canvas = window.FullScreenCanvas()->geometry();
        if (c.wide) {
            EXPECT_EQ(canvas.width(), window.width());
            // One unit is allowed because QRect::center() rounds down from the last row: rows 0 to
            // 1079 give 539, while 1080 / 2 is 540.
            EXPECT_NEAR(canvas.center().y(), window.height() / 2, 1) << "centred vertically";
        } else {
            EXPECT_EQ(canvas.height(), window.height());
            EXPECT_NEAR(canvas.center().x(), window.width() / 2, 1) << "centred horizontally";
        }
        ASSERT_TRUE(window.fCachedCalibratedPictureMBS);
        // One cached picture is checked by its width and the other by its height, both cut to
        // whole pixels.
        EXPECT_EQ(window.fCachedCalibratedPictureMBS->width(), static_cast<int64_t>(canvas.width() * c.scale));
        EXPECT_EQ(window.fCachedUncalibratedPictureMBS->height(), static_cast<int64_t>(canvas.height() * c.scale));
        EXPECT_FALSE(window.LineT()->isVisible()) << "a built-in image has no frame";
        window.DoPresent();
        window.ShowCalibratedOverlay(true);
        EXPECT_EQ(window.fOverlayTimer->fNumSlices, c.steps);
        EXPECT_EQ(page->fFullScreenOverlayText, "Calibrated");
        window.DoFinish();
    }
    window.Event_Close();
    page->fFullScreenWindow = nullptr;

    // Without a calibrated picture the view beeps and never covers the display.
    auto bare = makePage();
    bare->mGamma = gammas[0].get();
    // Earlier steps may have beeped, so the difference is checked and not the total.
    const int beeps = world.beeps;
    bare->DoFullScreen();
    EXPECT_EQ(world.beeps, beeps + 1);
    EXPECT_EQ(bare->fFullScreenWindow, nullptr);
    // Looks through the application's windows by object name, which finds a window left on the
    // display even when the page holds no pointer to it.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->objectName() == "ProofFullScreenWindow" && top->isVisible());
}

TEST_F(BeforeAfterOnRig, AUsersImageIsFramedInGreyAndCachedAtTheInsetSize)
{
    auto page = setUpPage();
    // At 3:1 the picture is wider than the display, so its width decides the fit.
    QImage image(300, 100, QImage::Format_RGB888);
    image.fill(QColor(90, 120, 200));
    const QString file = scratch.filePath("mine.png");
    ASSERT_TRUE(image.save(file, "PNG"));
    ASSERT_TRUE(page->DoOpenImage(file));
    page->fWhichImage = 1;  // the page shows the user's image
    ASSERT_NE(page->PictureToDrawMBS(true), nullptr);
    proof::ProofFullScreenWindow window(*page, page->mGamma, page->BeforeAfterCanvas());
    page->fFullScreenWindow = &window;
    ASSERT_TRUE(window.opened());
    // At a scale of 1 the cached sizes can be compared with the canvas's size directly.
    window.setBackingScale([] { return 1.0; });
    window.DoSetupInitialScaling(300, 100);
    const QRect canvas = window.FullScreenCanvas()->geometry();
    // The canvas lies 4 inside the fitted rectangle on each side, so growing it by 4 gives that
    // rectangle back: a fit 1920 wide leaves a canvas of 1912.
    const QRect fitted = canvas.adjusted(-4, -4, 4, 4);
    EXPECT_EQ(fitted.width(), window.width()) << "the wide picture fitted to the width";
    // Each line runs 2 inside the fitted edge and is 4 thick, so it fills the band between that
    // edge and the canvas: with the edge at 0 it covers 0 to 4. The far ends use x + width because
    // QRect::right() is one less.
    const std::pair<ui::builder::LineShape*, QLine> lines[] = {
        {window.LineT(), QLine(fitted.x() + 2, fitted.y() + 2, fitted.x() + fitted.width() - 2, fitted.y() + 2)},
        {window.LineB(),
         QLine(fitted.x() + 2, fitted.y() + fitted.height() - 2, fitted.x() + fitted.width() - 2,
               fitted.y() + fitted.height() - 2)},
        {window.LineL(), QLine(fitted.x() + 2, fitted.y() + 2, fitted.x() + 2, fitted.y() + fitted.height() - 2)},
        {window.LineR(),
         QLine(fitted.x() + fitted.width() - 2, fitted.y() + 2, fitted.x() + fitted.width() - 2,
               fitted.y() + fitted.height() - 2)},
    };
    for (const auto& [line, ends] : lines) {
        SCOPED_TRACE(line->objectName().toStdString());
        EXPECT_FALSE(line->isHidden());
        EXPECT_EQ(line->thickness(), 4);
        EXPECT_EQ(line->colour(), QColor(127, 127, 127));
        EXPECT_EQ(line->ends(), ends);
    }
    ASSERT_TRUE(window.fCachedCalibratedPictureMBS);
    EXPECT_EQ(window.fCachedCalibratedPictureMBS->width(), canvas.width());
    EXPECT_EQ(window.fCachedCalibratedPictureMBS->height(), canvas.height());
    EXPECT_TRUE(window.FullScreenCanvas()->acceptedDropTypes().isEmpty()) << "drops are off";
    EXPECT_FALSE(window.FullScreenCanvas()->acceptDrops()) << "and never reach it";
    window.Event_Close();
    page->fFullScreenWindow = nullptr;
}

TEST_F(BeforeAfterOnRig, AnyOtherKeyOrAPressEndsTheViewAtOnceEvenWhileACaptionFades)
{
    // Each case ends the view by its own key or press; the steps before and the checks after are
    // shared.
    struct Case {
        const char* name;
        std::function<void(proof::ProofFullScreenWindow&)> end;
    };
    const Case cases[] = {
        {"Escape", [](proof::ProofFullScreenWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"Return", [](proof::ProofFullScreenWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }},
        {"a letter", [](proof::ProofFullScreenWindow& w) { QTest::keyClick(&w, Qt::Key_Q); }},
        {"an arrow", [](proof::ProofFullScreenWindow& w) { QTest::keyClick(&w, Qt::Key_Left); }},
        {"a press on the picture",
         [](proof::ProofFullScreenWindow& w) { QTest::mouseClick(w.FullScreenCanvas(), Qt::LeftButton); }},
    };
    auto page = setUpPage();
    // A new window for each case, but one page, so the view carries over from case to case; the
    // checks therefore compare with the view read after the space and not with a fixed one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        proof::ProofFullScreenWindow window(*page, page->mGamma, page->BeforeAfterCanvas());
        page->fFullScreenWindow = &window;
        window.DoPresent();
        window.show();
        QTest::keyClick(&window, Qt::Key_Space);
        // The fade must still be running when the ending key arrives, or the case would not test
        // what happens during a caption.
        ASSERT_TRUE(window.fOverlayTimer->isActive()) << "the caption fades";
        for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
            QTest::keyClick(&window, modifier);
        ASSERT_TRUE(window.isVisible()) << "a modifier alone is no key";
        // Read after the space has switched the view, so that the ending key can be shown not to
        // switch it again.
        const bool view = page->mAfterCalibration;
        c.end(window);
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.fOverlayTimer->isActive()) << "the fade stopped";
        EXPECT_EQ(page->mAfterCalibration, view);
        // The timer is stopped but still counts as updating: the fade was cut off without its
        // closing step.
        EXPECT_TRUE(window.fOverlayTimer->IsUpdating()) << "killed, not ended";
        window.DoFinish();
        window.Event_Close();
        page->fFullScreenWindow = nullptr;
    }
}

TEST_F(BeforeAfterOnRig, ADisplayNoLongerActiveLeavesTheWindowUnplacedAndTheViewGoesOn)
{
    auto page = setUpPage();
    DisplayOnlyGamma gone(0x7777);
    // Makes sure the rig has no display of this number; the world then answers with an empty
    // rectangle.
    ASSERT_TRUE(world.displayBounds(gone.GetMonitorHandle()).isEmpty());
    page->mGamma = &gone;
    proof::ProofFullScreenWindow window(*page, page->mGamma, page->BeforeAfterCanvas());
    EXPECT_TRUE(window.opened());
    // With no bounds to cover, the window keeps the size it was created with, and the two pictures
    // are cached all the same.
    EXPECT_EQ(window.size(), QSize(600, 400));
    EXPECT_TRUE(window.fCachedCalibratedPictureMBS && window.fCachedUncalibratedPictureMBS);
    window.Event_Close();
    // The page outlives the local object, so its pointer must be put back before that object is
    // destroyed.
    page->mGamma = gammas[0].get();
}

TEST_F(BeforeAfterOnRig, InteractiveHelpIsOffWhileTheFullScreenViewIsUp)
{
    for (const bool helpOn : {true, false}) {
        SCOPED_TRACE(helpOn ? "help on" : "help off");
        // Help, sheet and page are built in this order so that they go in the reverse one: the
        // page first, the help it may still be tied to last.
        app::InteractiveHelp help{{}};
        app::WizardSheet sheet;
        sheet.wire({nullptr, &help, {}, {}, nullptr, {}});
        auto page = setUpPage();
        sheet.registerPage(0, page.get());
        if (!helpOn)
            help.Disable();
        // Empty until the timer has run, and an empty optional does not equal false, so a view
        // that never came up fails the check below.
        std::optional<bool> enabledWhileUp;
        // Finds the view's window by name and presses Escape, without which the click below would
        // not return.
        QTimer::singleShot(50, [&] {
            enabledWhileUp = help.IsEnabled();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "ProofFullScreenWindow" && top->isVisible())
                    QTest::keyClick(top, Qt::Key_Escape);
        });
        page->FullScreenButton()->click();
        EXPECT_EQ(enabledWhileUp, false);
        EXPECT_EQ(help.IsEnabled(), helpOn) << "on again only when it was on";
    }
}

// Run by the next test in its own process on Xvfb: one X screen of 3200 x 1080 laid out as two
// displays side by side, the page on the second; the screen saved before, during (both views)
// and after the view, with the canvas's place and the two cached pictures.
TEST_F(BeforeAfterOnRig, SavesTheFullScreenViewOnTheSecondDisplay)
{
    // The variable names the folder for the shots and also switches the test on; an ordinary run
    // without it skips here.
    const QString folder = QString::fromLocal8Bit(qgetenv("ZENTYR_FULL_SCREEN_SHOTS"));
    if (folder.isEmpty())
        GTEST_SKIP() << "run on Xvfb by CoversThePagesDisplayOnly";
    const QDir shots(folder);
    // displayBounds looks here before it asks the rig. The two rectangles fill the X screen
    // without a gap: 1280 + 1920 = 3200.
    world.desktop = {{gammas[0]->GetMonitorHandle(), QRect(0, 0, 1280, 1080)},
                     {gammas[1]->GetMonitorHandle(), QRect(1280, 0, 1920, 1080)}};
    // No instructions and so no opening caption over the picture.
    world.prefs->SetValue(proof::ProofFullScreenWindow::kInstructionsOffKey, true);
    world.services.preferences = world.prefs.get();
    auto page = makePage();
    page->Init(gammas[1].get());
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window 0 is the whole X screen, so each shot holds both displays and shows whatever covers
    // them.
    const auto save = [&](const char* name) { EXPECT_TRUE(screen->grabWindow(0).save(shots.filePath(name))); };
    save("before.png");
    QTimer::singleShot(300, [&] {
        proof::ProofFullScreenWindow* full = page->fFullScreenWindow;
        ASSERT_NE(full, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(full));
        QTest::qWait(200);  // drawn by the server
        proof::ProofCanvas* canvas = full->FullScreenCanvas();
        QFile place(shots.filePath("canvas.txt"));
        ASSERT_TRUE(place.open(QIODevice::WriteOnly));
        // The place is taken in screen coordinates, because the shots it is compared with are of
        // the whole screen and not of the window.
        const QRect at(canvas->mapToGlobal(QPoint(0, 0)), canvas->size());
        place.write(QString("%1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).toLatin1());
        place.close();
        EXPECT_TRUE(proof::imageOf(full->fCachedCalibratedPictureMBS.get()).save(shots.filePath("calibrated.png")));
        EXPECT_TRUE(proof::imageOf(full->fCachedUncalibratedPictureMBS.get()).save(shots.filePath("uncalibrated.png")));
        save("calibrated-view.png");
        QTest::keyClick(full, Qt::Key_Space);
        // The caption's frames, each a whole screen, take longer than its 0.3 s here.
        for (int i = 0; i < 400 && full->fIsUpdatingOverlay; ++i)
            QTest::qWait(25);
        // The wait above gives up after 400 turns of 25 ms, about 10 s; a caption still fading
        // then is reported here instead of spoiling the shot.
        EXPECT_FALSE(full->fIsUpdatingOverlay) << "the caption has faded";
        QTest::qWait(200);
        save("uncalibrated-view.png");
        QTest::keyClick(full, Qt::Key_Escape);
    });
    page->FullScreenButton()->click();
    // Gives the server time to take the window away before the last shot.
    QTest::qWait(300);
    save("after.png");
}

// Pixels of a region that differ from the other picture's by more than the tolerance.
int differing(const QImage& shot, const QRect& region, const QImage& other, QPoint otherOrigin, int tolerance = 2)
{
    // Looks at each third pixel both ways, so the result counts samples: a region of 1920 x 1080
    // gives 640 x 360. A sample counts when one channel is off by more than the tolerance; at 2, a
    // difference of 2 passes and 3 does not.
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); y += 3)
        for (int x = region.left(); x <= region.right(); x += 3) {
            const QColor a = shot.pixelColor(x, y);
            // The region's top left corner falls on otherOrigin: for a region starting at x = 1280
            // and an origin of 0, pixel 1283 is compared with pixel 3.
            const QColor b = other.pixelColor(x - region.left() + otherOrigin.x(), y - region.top() + otherOrigin.y());
            if (std::abs(a.red() - b.red()) > tolerance || std::abs(a.green() - b.green()) > tolerance ||
                std::abs(a.blue() - b.blue()) > tolerance)
                ++count;
        }
    return count;
}

// Runs this same program again on a virtual X server, filtered to the test that saves the shots,
// and then compares the files it left in the folder.
TEST(BeforeAfterFullScreenScreenshots, CoversThePagesDisplayOnly)
{
    zentyr::test::XvfbSession xvfb("3200x1080x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    QTemporaryDir folder;
    const QDir shots(folder.path());
    // The child process inherits the variable; it is removed after the run so that the saving test
    // still skips in this process.
    qputenv("ZENTYR_FULL_SCREEN_SHOTS", QFile::encodeName(folder.path()));
    QByteArray output;
    const int code =
        xvfb.run(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=BeforeAfterOnRig.SavesTheFullScreenViewOnTheSecondDisplay"}, 120000, &output);
    qunsetenv("ZENTYR_FULL_SCREEN_SHOTS");
    ASSERT_EQ(code, 0) << output.constData();
    QFile place(shots.filePath("canvas.txt"));
    // A child whose test was skipped also exits with 0; the missing file then stops the test here.
    ASSERT_TRUE(place.open(QIODevice::ReadOnly));
    const QList<QByteArray> numbers = place.readAll().split(' ');
    ASSERT_EQ(numbers.size(), 4);
    const QRect canvas(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
    const QImage before(shots.filePath("before.png")), after(shots.filePath("after.png"));
    const QImage calibratedView(shots.filePath("calibrated-view.png"));
    const QImage uncalibratedView(shots.filePath("uncalibrated-view.png"));
    const QImage calibrated(shots.filePath("calibrated.png")), uncalibrated(shots.filePath("uncalibrated.png"));
    for (const QImage* shot : {&before, &after, &calibratedView, &uncalibratedView})
        ASSERT_EQ(shot->size(), QSize(3200, 1080));
    const QRect first(0, 0, 1280, 1080), second(1280, 0, 1920, 1080);

    // The picture fitted inside the second display, the rest of it the window's (50, 50, 50).
    ASSERT_TRUE(second.contains(canvas));
    // The fit keeps the picture's shape, so at least one side must reach the display's full
    // extent.
    EXPECT_TRUE(canvas.width() == second.width() || canvas.height() == second.height());
    EXPECT_EQ(calibrated.size(), canvas.size()) << "cached at the canvas's device pixels";
    // The strip above the canvas when it spans the width, otherwise the strip to its left.
    const QRect margin = canvas.width() == second.width()
        ? QRect(second.left(), second.top(), second.width(), canvas.top() - second.top())
        : QRect(second.left(), second.top(), canvas.left() - second.left(), second.height());
    // An empty strip would make the grey comparison pass without looking at a pixel.
    ASSERT_FALSE(margin.isEmpty());
    QImage grey(margin.size(), QImage::Format_RGB32);
    grey.fill(QColor(50, 50, 50));
    EXPECT_EQ(differing(calibratedView, margin, grey, {0, 0}, 0), 0);
    EXPECT_EQ(differing(calibratedView, canvas, calibrated, {0, 0}), 0) << "the calibrated picture";
    EXPECT_EQ(differing(uncalibratedView, canvas, uncalibrated, {0, 0}), 0) << "the uncalibrated one after space";
    // Were the two pictures alike, the checks above would pass even if the space bar had switched
    // nothing.
    EXPECT_GT(differing(calibrated, calibrated.rect(), uncalibrated, {0, 0}), 0) << "the two views differ";

    // The first display is never touched; after the view the second is as it was.
    for (const QImage* shot : {&calibratedView, &uncalibratedView, &after})
        EXPECT_EQ(differing(*shot, first, before, first.topLeft(), 0), 0);
    EXPECT_EQ(differing(after, second, before, second.topLeft(), 0), 0) << "the display is not left covered";
    // Keeps copies of the two views in a folder named by the environment. QFile::copy does not
    // overwrite, so files of the same names already there stay.
    if (const QByteArray keep = qgetenv("ZENTYR_KEEP_SCREENSHOTS"); !keep.isEmpty())
        for (const char* name : {"calibrated-view.png", "uncalibrated-view.png"})
            QFile::copy(shots.filePath(name), QDir(QString::fromLocal8Bit(keep)).filePath(name));
}

}  // namespace
}  // namespace zentyr::pages::test
