// The full-screen soft proof on two screens of 1920 x 1080 side by side
// (tests/data/proof/two-full-hd-screens.json), opened the way the device preview's full-screen
// command does: made with the preview and its canvas, shown modally, closed.
#include "tests/support/ModalRun.h"
#include "tests/zentyrcal/proof/FullscreenFixture.h"
#include "zentyrcal/proof/ProofFullScreenWindowV2.h"
#include "zentyrcal/proof/SimpleFullscreenCanvasV2.h"

#include "common/ui/builder/Canvas.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <functional>

namespace zentyr::prooftest {
namespace {

const QRect kFirstScreen(0, 0, 1920, 1080);
const QRect kSecondScreen(1920, 0, 1920, 1080);

class FullScreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        owner = std::make_unique<FullscreenPreview>(world.services());
        owner->setSource(3000, 2000);
        owner->move(100, 100);
        main.setMenuBar(new QMenuBar);
        main.menuBar()->addMenu(QStringLiteral("File"));
        main.show();
    }

    QWidget* menuBar() const { return main.menuWidget(); }

    // The preview's full-screen command: made, shown modally, closed. `act` runs while it is up.
    void fullScreen(const std::function<void(ProofFullScreenWindowV2&)>& act)
    {
        ProofFullScreenWindowV2 window(owner.get(), owner->OurSoftProofCanvas());
        bool acted = false;
        test::onModalWindowOf<ProofFullScreenWindowV2>([&](ProofFullScreenWindowV2& shown) {
            acted = true;
            EXPECT_FALSE(menuBar()->isVisible()) << "the menu bar is hidden while the view is up";
            act(shown);
        });
        window.ShowModal();
        EXPECT_TRUE(acted);
        EXPECT_FALSE(window.isVisible());
        window.close();
    }

    // The window made and opened, not shown.
    std::unique_ptr<ProofFullScreenWindowV2> opened()
    {
        return std::make_unique<ProofFullScreenWindowV2>(owner.get(), owner->OurSoftProofCanvas());
    }

    PreviewWorld world;
    QMainWindow main;
    std::unique_ptr<FullscreenPreview> owner;
};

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
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(50, 50, 50));
    EXPECT_TRUE(window->autoFillBackground());
}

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
        EXPECT_EQ(window->FullScreenCanvas()->fOrigWidth, 1920);
        EXPECT_EQ(window->FullScreenCanvas()->fOrigHeight, 1080);
        EXPECT_TRUE(window->FullScreenCanvas()->isVisibleTo(window.get()));
    }
}

TEST_F(FullScreenWindowTest, TheCaptionAndTheFrameLinesAreAsLaidOut)
{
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
        EXPECT_FALSE(line->isVisibleTo(window.get())) << line->objectName().toStdString();
        EXPECT_EQ(line->thickness(), 4);
        EXPECT_EQ(line->colour(), QColor(127, 127, 127));
    }
}

TEST_F(FullScreenWindowTest, SpaceSwitchesTheViewAndTabTheCaptionAndAnyOtherKeyOrAPressEndsIt)
{
    owner->setProofing(false, true, true);
    fullScreen([&](ProofFullScreenWindowV2& shown) {
        SimpleFullscreenCanvasV2& canvas = *shown.FullScreenCanvas();
        QLabel& caption = *shown.LowerRightLabel();
        const QPoint inside = canvas.geometry().center();
        const QColor soft = shown.grab().toImage().pixelColor(inside);
        QTest::keyClick(&shown, Qt::Key_Space);
        EXPECT_EQ(canvas.fOperation, 1);
        EXPECT_EQ(caption.text(), "Original\n<space bar> to view SoftProof");
        EXPECT_NE(shown.grab().toImage().pixelColor(inside), soft);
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
    EXPECT_EQ(owner->routines.size(), 2) << "one build for the whole view";

    const struct {
        const char* name;
        std::function<void(ProofFullScreenWindowV2&)> end;
    } enders[] = {
        {"a letter", [](ProofFullScreenWindowV2& w) { QTest::keyClick(&w, Qt::Key_A); }},
        {"a press on the picture",
         [](ProofFullScreenWindowV2& w) {
             QTest::mouseClick(w.FullScreenCanvas(), Qt::LeftButton, {}, QPoint(20, 20));
         }},
        {"a press on the ground",
         [](ProofFullScreenWindowV2& w) {
             QTest::mouseClick(&w, Qt::LeftButton, {}, {5, 5});
         }},
    };
    for (const auto& e : enders) {
        SCOPED_TRACE(e.name);
        fullScreen([&](ProofFullScreenWindowV2& shown) {
            e.end(shown);
            EXPECT_FALSE(shown.isVisible());
        });
        EXPECT_TRUE(menuBar()->isVisible());
    }
}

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
    EXPECT_EQ(unbound.LowerRightLabel()->text(), QString());
    EXPECT_TRUE(unbound.Event_KeyDown(QStringLiteral(" ")));
    EXPECT_FALSE(unbound.isVisible());
    EXPECT_FALSE(unbound.Event_CancelClose());
}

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

TEST_F(FullScreenWindowTest, ClosingDropsTheCanvasViewsAndLeavesThePreviewsPicture)
{
    auto window = opened();
    window->FullScreenCanvas()->grab();
    ASSERT_TRUE(window->FullScreenCanvas()->fIsCached);
    window->close();
    EXPECT_TRUE(window->FullScreenCanvas()->fCachedCalibratedPicture.isNull());
    EXPECT_EQ(window->FullScreenCanvas()->fPictureToDrawMBS, nullptr);
    EXPECT_FALSE(owner->picture->isClosed());
}

}  // namespace
}  // namespace zentyr::prooftest
