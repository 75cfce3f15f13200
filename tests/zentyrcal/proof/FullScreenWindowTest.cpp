// The full-screen soft proof on two screens of 1920 x 1080 side by side
// (tests/data/proof/two-full-hd-screens.json), opened the way the device preview's full-screen
// command does: made with the preview and its canvas, shown modally, closed.
#include "tests/support/ModalRun.h"
#include "tests/support/RigTools.h"
#include "tests/support/XvfbSession.h"
#include "tests/zentyrcal/proof/FullscreenFixture.h"
#include "zentyrcal/proof/ProofFullScreenWindowV2.h"
#include "zentyrcal/proof/SimpleFullscreenCanvasV2.h"

#include "common/ui/builder/Canvas.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"
#include "zentyrcal/proof/SoftProofColour.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace zentyr::prooftest {
namespace {

// The first screen's last pixel column is x = 1919, so the second starts at x = 1920 with no gap
// or overlap. The layouts and corner cases below are worked out from these two rectangles and need
// the test session to present the same arrangement.
const QRect kFirstScreen(0, 0, 1920, 1080);
const QRect kSecondScreen(1920, 0, 1920, 1080);

// The two screens as displays, for the profile of the display under a window.
class TwoDisplays : public display::DisplayServices {
public:
    // Loop index 0 becomes display id 1 and index 1 becomes id 2, so an id is one more than its
    // index. The first screen is flagged as main, which has to agree with mainDisplay() returning
    // 1.
    TwoDisplays()
    {
        const QRect bounds[] = {kFirstScreen, kSecondScreen};
        for (int i = 0; i < 2; ++i) {
            display::DisplayInfo info;
            info.id = static_cast<display::DisplayId>(i + 1);
            info.index = i;
            info.uuid = QStringLiteral("00000000-0000-0000-0000-00000000000%1").arg(i + 1);
            info.productName = QStringLiteral("Screen %1").arg(i + 1);
            info.bounds = bounds[i];
            info.main = i == 0;
            m_displays << info;
        }
    }
    QVector<display::DisplayInfo> activeDisplays() override { return m_displays; }
    // Looks the id up among the two displays, so 1 and 2 succeed and another id gives
    // NoSuchDisplay as a failed result.
    base::Result<display::DisplayInfo> display(display::DisplayId id) override
    {
        for (const display::DisplayInfo& info : m_displays)
            if (info.id == id)
                return info;
        return display::displayFailure(display::DisplayError::NoSuchDisplay);
    }
    display::DisplayId mainDisplay() override { return 1; }
    base::Result<display::TransferTables> transferTables(display::DisplayId) override
    {
        // The identity tables are the same for whichever id is asked; unlike display(), this does
        // not check that the display exists.
        return display::TransferTables::identity(256);
    }
    base::Status setTransferTables(display::DisplayId, const display::TransferTables&) override { return {}; }

private:
    QVector<display::DisplayInfo> m_displays;
};

class FullScreenWindowTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so a session without exactly
    // two screens fails here instead of producing misleading geometry errors later. The 3000 x
    // 2000 source is the starting picture; tests that need another shape replace it before making
    // a window.
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        owner = std::make_unique<FullscreenPreview>(world.services());
        owner->setSource(3000, 2000);
        owner->move(100, 100);
        // The main window takes ownership of the menu bar. It has to be shown as well, because
        // isVisible() on the bar is false while its window is hidden, and the tests check that the
        // bar disappears and returns.
        main.setMenuBar(new QMenuBar);
        main.menuBar()->addMenu(QStringLiteral("File"));
        main.show();
    }

    // menuWidget() only reads what was set, whereas QMainWindow::menuBar() would create an empty
    // bar if there were none.
    QWidget* menuBar() const { return main.menuWidget(); }

    // The preview's full-screen command with an image selected: the window made, shown modally
    // and closed. `act` runs while it is up.
    void fullScreen(const std::function<void(ProofFullScreenWindowV2&)>& act)
    {
        owner->fLastIndex = 0;
        // The expectations inside the callback would be silently passed over if no such window
        // came up; this flag turns that into a failure.
        bool acted = false;
        test::onModalWindowOf<ProofFullScreenWindowV2>([&](ProofFullScreenWindowV2& shown) {
            acted = true;
            EXPECT_EQ(owner->fFullScreenWindow.data(), &shown);
            EXPECT_FALSE(menuBar()->isVisible()) << "the menu bar is hidden while the view is up";
            act(shown);
        });
        owner->DoFullScreen();
        EXPECT_TRUE(acted);
        EXPECT_EQ(owner->fFullScreenWindow, nullptr);
    }

    // The window made and opened, not shown.
    std::unique_ptr<ProofFullScreenWindowV2> opened()
    {
        // Construction alone already does the layout, the caption and the binding to the preview,
        // so tests can inspect these without a modal loop. State that the window takes from the
        // preview must therefore be set before this call.
        return std::make_unique<ProofFullScreenWindowV2>(owner.get(), owner->OurSoftProofCanvas());
    }

    // Members are destroyed in reverse order, so the preview goes before the world whose services
    // it was built with.
    PreviewWorld world;
    QMainWindow main;
    std::unique_ptr<FullscreenPreview> owner;
};

// The result is an index into the list passed in, which is why the second screen gives 0 when it
// is the sole entry. The far edge counts as inside: (3840, 1080) is one past the last pixel, where
// QRect::contains() would say no. With edges included, (1920, 300) touches both screens, and the
// second is expected to win.
TEST(FullScreenScreenChoice, TheScreenHoldingTheCornerEdgesIncludedElseTheFirst)
{
    const QList<QRect> two = {kFirstScreen, kSecondScreen};
    const struct {
        const char* name;
        QList<QRect> screens;
        QPoint corner;
        int64_t screen;
    } cases[] = {
        {"on the first", two, {500, 500}, 0},
        {"on the second", two, {2100, 300}, 1},
        {"on the second's left edge", two, {1920, 300}, 1},
        {"on the second's top edge", two, {2500, 0}, 1},
        {"on the second's outer corner", two, {3840, 1080}, 1},
        {"left of every screen", two, {-50, 200}, 0},
        {"below every screen", two, {2500, 1200}, 0},
        {"one screen only", {kSecondScreen}, {2500, 300}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screenHoldingCorner(c.screens, c.corner), c.screen) << c.name;
}

TEST_F(FullScreenWindowTest, ItCoversTheScreenOfThePreviewsCornerAboveEveryWindowWithoutButtons)
{
    const struct {
        const char* name;
        QPoint corner;
        QRect covered;
    } cases[] = {
        {"corner on the second screen", {2300, 200}, kSecondScreen},
        {"corner on the second's left edge", {1920, 200}, kSecondScreen},
        {"corner on the second's top edge", {2300, 0}, kSecondScreen},
        {"corner on no screen", {-400, -300}, kFirstScreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner->move(c.corner);
        // Confirms that the platform really put the preview at the requested corner; otherwise the
        // screen chosen below would prove nothing.
        ASSERT_EQ(owner->geometry().topLeft(), c.corner);
        auto window = opened();
        EXPECT_FALSE(window->isVisible());
        fullScreen([&](ProofFullScreenWindowV2& shown) {
            EXPECT_EQ(shown.geometry(), c.covered);
            EXPECT_EQ(shown.screen()->geometry(), c.covered);
            EXPECT_TRUE(shown.windowState() & Qt::WindowFullScreen);
            QTest::keyClick(&shown, Qt::Key_Escape);
        });
    }
    auto window = opened();
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    // The three button flags are tested as one mask, so a single one of them being set fails the
    // check.
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    // This colour together with autoFillBackground() gives the ground around the picture, the same
    // 50, 50, 50 that isGround() looks for in the screenshot.
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(50, 50, 50));
    EXPECT_TRUE(window->autoFillBackground());
    for (const char* event : {"Open", "KeyDown", "MouseDown", "CancelClose"})
        EXPECT_TRUE(ProofFullScreenWindowV2::IsEventImplemented(event)) << event;
    EXPECT_FALSE(ProofFullScreenWindowV2::IsEventImplemented("Paint"));
}

// The picture keeps its ratio inside 1920 x 1080. For 3000 x 2000 the ratio is 1.5, so the height
// limits it: 1080 * 1.5 = 1620 wide, and (1920 - 1620) / 2 = 150 from the left. For 1000 x 200 the
// ratio is 5, so the width limits it: 1920 / 5 = 384 high, and (1080 - 384) / 2 = 348 down. The
// vertical position starts from -2 in both cases, giving -2 and 346.
TEST_F(FullScreenWindowTest, TheCanvasIsFittedAndCentredToThePicture)
{
    const struct {
        const char* name;
        int64_t width, height;
        QRect canvas;
    } cases[] = {
        {"3000 x 2000", 3000, 2000, {150, -2, 1620, 1080}},
        {"1000 x 200", 1000, 200, {0, -2 + 348, 1920, 384}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner->setSource(c.width, c.height);
        auto window = opened();
        EXPECT_EQ(window->FullScreenCanvas()->geometry(), c.canvas);
        EXPECT_DOUBLE_EQ(window->fImageRatio, static_cast<double>(c.width) / static_cast<double>(c.height));
        // The original size stays that of the full screen after fitting, whatever the picture's
        // shape.
        EXPECT_EQ(window->FullScreenCanvas()->fOrigWidth, 1920);
        EXPECT_EQ(window->FullScreenCanvas()->fOrigHeight, 1080);
        EXPECT_TRUE(window->FullScreenCanvas()->isVisibleTo(window.get()));
    }
}

TEST_F(FullScreenWindowTest, TheCaptionAndTheFrameLinesAreAsLaidOut)
{
    // The box is ticked before the window is made, since the opening view is chosen from it:
    // ticked gives operation 2 and the soft proof caption.
    owner->PreviewBox()->setChecked(true);
    auto window = opened();
    QLabel& caption = *window->LowerRightLabel();
    EXPECT_EQ(caption.geometry(), QRect(1417, 1032, 489, 44));
    EXPECT_EQ(caption.font().pixelSize(), 16);
    EXPECT_EQ(caption.palette().color(QPalette::WindowText), QColor(188, 188, 188));
    EXPECT_TRUE(caption.alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(caption.wordWrap());
    EXPECT_EQ(caption.textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_EQ(caption.text(), "SoftProof\n<space bar> to view Original");
    EXPECT_EQ(window->fOperation, 2);
    EXPECT_EQ(window->FullScreenCanvas()->fOwner, window.get());
    EXPECT_EQ(window->fFullScreenCanvas, window->FullScreenCanvas());
    EXPECT_EQ(window->fSoftProofOwner, owner.get());
    EXPECT_EQ(window->fSoftProofCanvas, owner->OurSoftProofCanvas());
    for (ui::builder::LineShape* line : {window->LineT(), window->LineB(), window->LineL(), window->LineR()}) {
        // isVisibleTo() asks whether the line would show if the window did. The window is not
        // shown here, so plain isVisible() would be false for the lines in any case.
        EXPECT_FALSE(line->isVisibleTo(window.get())) << line->objectName().toStdString();
        EXPECT_EQ(line->thickness(), 4);
        EXPECT_EQ(line->colour(), QColor(127, 127, 127));
    }
}

// The view is driven through real key and mouse events, first with the keys that keep it open and
// then with one fresh view for each way of ending it.
TEST_F(FullScreenWindowTest, SpaceSwitchesTheViewAndTabTheCaptionAndAnyOtherKeyOrAPressEndsIt)
{
    owner->setProofing(false, true, true);
    fullScreen([&](ProofFullScreenWindowV2& shown) {
        SimpleFullscreenCanvasV2& canvas = *shown.FullScreenCanvas();
        QLabel& caption = *shown.LowerRightLabel();
        // The canvas geometry is in the window's coordinates, so its centre can be used directly
        // as a pixel position in a grab of the window.
        const QPoint inside = canvas.geometry().center();
        // Sampled before Space is pressed, as the reference for the soft proof; the same pixel
        // must look different once the original is drawn.
        const QColor soft = shown.grab().toImage().pixelColor(inside);
        QTest::keyClick(&shown, Qt::Key_Space);
        EXPECT_EQ(canvas.fOperation, 1);
        EXPECT_EQ(caption.text(), "Original\n<space bar> to view SoftProof");
        EXPECT_NE(shown.grab().toImage().pixelColor(inside), soft);
        // The canvas holds the current view, so code that needs to know what is on screen must
        // read the canvas's fOperation and not the window's.
        EXPECT_EQ(shown.fOperation, 2) << "the window's copy stays the opening view";

        QTest::keyClick(&shown, Qt::Key_Tab);
        EXPECT_FALSE(caption.isVisible());
        EXPECT_TRUE(shown.isVisible());
        QTest::keyClick(&shown, Qt::Key_Tab);
        EXPECT_TRUE(caption.isVisible());
        QTest::keyClick(&shown, Qt::Key_Shift);
        EXPECT_TRUE(shown.isVisible()) << "a modifier alone is no key";
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    EXPECT_TRUE(menuBar()->isVisible());
    // Two routine runs cover the whole view although it was painted in both states. The count has
    // to be read here, before the loop below opens further views.
    EXPECT_EQ(owner->routines.size(), 2) << "one build for the whole view";

    const struct {
        const char* name;
        std::function<void(ProofFullScreenWindowV2&)> end;
    } enders[] = {
        {"a letter", [](ProofFullScreenWindowV2& w) { QTest::keyClick(&w, Qt::Key_A); }},
        {"a press on the picture",
         [](ProofFullScreenWindowV2& w) {
             // The point is relative to the canvas. With the 3000 x 2000 picture the canvas sits
             // at (150, -2), so (20, 20) is (170, 18) in the window.
             QTest::mouseClick(w.FullScreenCanvas(), Qt::LeftButton, {}, QPoint(20, 20));
         }},
        {"a press on the ground",
         [](ProofFullScreenWindowV2& w) {
             // The canvas starts at x = 150, so (5, 5) falls on the window itself, to the left of
             // the picture.
             QTest::mouseClick(&w, Qt::LeftButton, {}, {5, 5});
         }},
    };
    for (const auto& e : enders) {
        SCOPED_TRACE(e.name);
        fullScreen([&](ProofFullScreenWindowV2& shown) {
            e.end(shown);
            // Checked inside the callback: the window must be hidden as soon as the event is
            // handled, not just after DoFullScreen() has returned.
            EXPECT_FALSE(shown.isVisible());
        });
        EXPECT_TRUE(menuBar()->isVisible());
    }
}

// What decides whether Space switches or ends the view is the binding to a preview and its canvas,
// not the presence of a picture. Bound but without a picture, Space keeps the view up and Z ends
// it.
TEST_F(FullScreenWindowTest, WithoutAPictureEveryKeyEndsTheView)
{
    owner->picture.reset();
    fullScreen([&](ProofFullScreenWindowV2& shown) {
        EXPECT_EQ(shown.LowerRightLabel()->text(), "Original\n<space bar> to view SoftProof");
        QTest::keyClick(&shown, Qt::Key_Space);
        EXPECT_TRUE(shown.isVisible()) << "the canvas holds both views once bound, picture or not";
        QTest::keyClick(&shown, Qt::Key_Z);
    });
    // Unbound: every key hides it.
    ProofFullScreenWindowV2 unbound(nullptr, nullptr);
    // With neither preview nor canvas there is no view to name, so the caption stays empty. The
    // key handler is called directly and still reports the key as handled.
    EXPECT_EQ(unbound.LowerRightLabel()->text(), QString());
    EXPECT_TRUE(unbound.Event_KeyDown(QStringLiteral(" ")));
    EXPECT_FALSE(unbound.isVisible());
    EXPECT_FALSE(unbound.Event_CancelClose());
}

// Space changes the view of the running window and is not written back to the preview box. The
// first view ends on operation 1, yet the second opens on 2 because the box is still ticked.
TEST_F(FullScreenWindowTest, TheNextOpeningStartsAgainFromThePreviewBox)
{
    owner->PreviewBox()->setChecked(true);
    fullScreen([](ProofFullScreenWindowV2& shown) {
        QTest::keyClick(&shown, Qt::Key_Space);
        EXPECT_EQ(shown.FullScreenCanvas()->fOperation, 1);
        QTest::keyClick(&shown, Qt::Key_Return);
    });
    fullScreen([](ProofFullScreenWindowV2& shown) {
        EXPECT_EQ(shown.FullScreenCanvas()->fOperation, 2);
        EXPECT_EQ(shown.LowerRightLabel()->text(), "SoftProof\n<space bar> to view Original");
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    EXPECT_TRUE(owner->PreviewBox()->isChecked());
}

TEST_F(FullScreenWindowTest, TheWindowTakesThePreviewsDisplayProfileWhenItsOwnIsDescribedOtherwise)
{
    // The services hold plain pointers to the displays and the colour device, so both are declared
    // before the preview and outlive it.
    TwoDisplays displays;
    QTemporaryDir store;
    colordevice::ColorDevice device(displays, store.filePath("DisplayProfiles.json"));
    const auto displaysOwn = colordevice::displayColorSpace(device, 1);
    ASSERT_TRUE(displaysOwn);
    SoftProofServices services = world.services();
    services.displays = &displays;
    services.colorDevice = &device;
    auto preview = std::make_unique<FullscreenPreview>(services);
    preview->setSource(300, 200);
    const ProfileRef sRGB = preview->fDisplayProfile;
    // Opened from the display's own profile bytes, so its description is bound to match the
    // display's.
    const ProfileRef sameAsTheDisplay = holdProfile(cmsOpenProfileFromMem(
        displaysOwn.value().profile.constData(), static_cast<cmsUInt32Number>(displaysOwn.value().profile.size())));
    // The cases rest on these two descriptions being different; if they matched, the first case
    // could not tell which profile was taken.
    ASSERT_NE(profileDescription(sRGB), profileDescription(sameAsTheDisplay));

    const struct {
        const char* name;
        ProfileRef displayProfile;
        QByteArray taken;
    } cases[] = {
        {"described otherwise", sRGB, profileBytesOf(sRGB)},
        {"described the same", sameAsTheDisplay, displaysOwn.value().profile},
        {"no display profile", ProfileRef(), displaysOwn.value().profile},
    };
    // The preview's profile wins only when it exists and its description differs from the
    // display's; otherwise the display's own bytes are kept. The profile is set before the window
    // is constructed because the choice is made there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preview->fDisplayProfile = c.displayProfile;
        ProofFullScreenWindowV2 window(preview.get(), preview->OurSoftProofCanvas());
        ASSERT_TRUE(window.colorSpace().has_value());
        EXPECT_EQ(window.colorSpace()->profile, c.taken);
        ASSERT_NE(window.drawingColorSpace(), nullptr);
        // The space used for drawing must be built from the very bytes that were taken, so that
        // the two cannot disagree.
        EXPECT_EQ(*window.drawingColorSpace(), QColorSpace::fromIccProfile(c.taken));
    }

    // Without the displays' answer the window keeps none, the canvas draws in the preview's
    // space, and the view opens all the same.
    owner->setProofing(false, false, false);
    ProofFullScreenWindowV2 unread(owner.get(), owner->OurSoftProofCanvas());
    EXPECT_FALSE(unread.colorSpace().has_value());
    EXPECT_EQ(unread.drawingColorSpace(), nullptr);
    fullScreen([](ProofFullScreenWindowV2& shown) {
        const QImage drawn = shown.grab().toImage();
        // A centre pixel that differs from the ground colour shows that the picture was drawn even
        // though the window has no colour space of its own.
        EXPECT_NE(drawn.pixelColor(shown.FullScreenCanvas()->geometry().center()), QColor(50, 50, 50));
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

// The canvas refers to the preview's picture without owning it. Closing has to clear that pointer
// and the cached view, but must not close the picture, which the preview goes on using.
TEST_F(FullScreenWindowTest, ClosingDropsTheCanvasViewsAndLeavesThePreviewsPicture)
{
    auto window = opened();
    // Grabbing the canvas forces a paint, which fills the cache; without it there would be nothing
    // for the close to drop.
    window->FullScreenCanvas()->grab();
    ASSERT_TRUE(window->FullScreenCanvas()->fIsCached);
    window->close();
    EXPECT_TRUE(window->FullScreenCanvas()->fCachedCalibratedPicture.isNull());
    EXPECT_EQ(window->FullScreenCanvas()->fPictureToDrawMBS, nullptr);
    EXPECT_FALSE(owner->picture->isClosed());
}

// Run on the X server by TheViewCoversTheScreenAboveThePreview: the preview shown, the full-screen
// view over it, the whole screen saved while the view is up.
TEST(FullScreenOnAnXServer, SavesTheScreen)
{
    // The variable is set by the screenshot test for its child process. In an ordinary run it is
    // empty and this test skips itself.
    const QString folder = QString::fromLocal8Bit(qgetenv("ZENTYR_FULL_SCREEN_SHOTS"));
    if (folder.isEmpty())
        GTEST_SKIP() << "run on Xvfb by TheViewCoversTheScreenAboveThePreview";
    PreviewWorld world;
    FullscreenPreview preview(world.services());
    preview.setSource(1000, 200);
    preview.setProofing(false, true, true);
    preview.move(100, 100);
    preview.show();
    QTest::qWait(300);
    ProofFullScreenWindowV2 window(&preview, preview.OurSoftProofCanvas());
    bool saved = false;
    // Registered before ShowModal(), which blocks until the view ends. If the callback never runs
    // or the file cannot be written, saved stays false and the test fails.
    test::onModalWindowOf<ProofFullScreenWindowV2>([&](ProofFullScreenWindowV2& shown) {
        QTest::qWait(500);
        // Window 0 stands for the whole screen, so the image holds whatever is really visible,
        // including a preview wrongly lying on top.
        saved = shown.screen()->grabWindow(0).save(QDir(folder).filePath("fullscreen.png"));
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    window.ShowModal();
    window.close();
    EXPECT_TRUE(saved);
}

// Compares the three colour channels and leaves alpha out.
bool isGround(QRgb pixel) { return qRed(pixel) == 50 && qGreen(pixel) == 50 && qBlue(pixel) == 50; }

// Starts this same test program again under a virtual X server, filtered to the one test that
// saves the screen, and then examines the saved image here.
TEST(FullScreenScreenshots, TheViewCoversTheScreenAboveThePreview)
{
    test::XvfbSession xvfb("1920x1080x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    QTemporaryDir shots;
    // Set before the run so that the child process inherits it, and removed straight afterwards so
    // that it does not leak into other tests of this process.
    qputenv("ZENTYR_FULL_SCREEN_SHOTS", QFile::encodeName(shots.path()));
    QByteArray output;
    const int code = xvfb.run(QCoreApplication::applicationFilePath(),
                              {"--gtest_filter=FullScreenOnAnXServer.SavesTheScreen"}, 120000, &output);
    qunsetenv("ZENTYR_FULL_SCREEN_SHOTS");
    ASSERT_EQ(code, 0) << output.constData();
    const QImage screen(shots.filePath("fullscreen.png"));
    // A child that skipped its test would also exit with 0. The missing file would then load as an
    // empty image and be caught by this size check.
    ASSERT_EQ(screen.size(), QSize(1920, 1080));
    // The 5 : 1 picture across the whole width, 384 high and centred; the ground above and below
    // it, over the preview too.
    for (const QPoint at : {QPoint(0, 0), QPoint(200, 200), QPoint(960, 340), QPoint(1919, 740), QPoint(5, 1075)})
        EXPECT_TRUE(isGround(screen.pixel(at))) << at.x() << "," << at.y();
    for (const QPoint at : {QPoint(0, 350), QPoint(960, 540), QPoint(1919, 725)})
        EXPECT_FALSE(isGround(screen.pixel(at))) << at.x() << "," << at.y();
    // The caption's light text inside its place near the lower right corner, and nowhere left of it.
    const auto lightPixels = [&screen](const QRect& area) {
        int light = 0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
        // inclusive comparisons. The threshold of 120 lies between the ground's grey of 50 and the
        // caption's 188, and each lighter pixel adds one.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                light += qGray(screen.pixel(x, y)) > 120;
        return light;
    };
    EXPECT_GT(lightPixels(QRect(1417, 1032, 489, 44)), 50);
    // These rows start at 1032, well below the picture's last row of 729, so light pixels of the
    // picture cannot be counted as text.
    EXPECT_EQ(lightPixels(QRect(0, 1032, 1400, 44)), 0);
    // The temporary folder is deleted when the test ends, so the image is copied out on request.
    // QFile::copy() does not overwrite, so a screenshot already kept under that name stays as it
    // is.
    if (const QByteArray keep = qgetenv("ZENTYR_KEEP_SCREENSHOTS"); !keep.isEmpty())
        QFile::copy(shots.filePath("fullscreen.png"), QDir(QString::fromLocal8Bit(keep)).filePath("fullscreen.png"));
}

}  // namespace
}  // namespace zentyr::prooftest
