// The soft-proof canvas's pointer scripts, cursors, entering and leaving, and drops, with the
// stand-in window's tools and view fields.
#include "common/ui/FileType.h"
#include "platform/system/Cursors.h"
#include "tests/zentyrcal/proof/CanvasOwnerFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <functional>

namespace zentyr::prooftest {
namespace {

using system::CursorShape;

// The view fields alone, for the expected results of the geometry.
struct ViewCopy : ViewOwner {
    ViewWindow v;
    ViewWindow viewWindow() const override { return v; }
    void setViewWindow(const ViewWindow& window) override { v = window; }
};

enum class Tool { None, Hand, Magnifier };

// Each test drives one bare 200 x 150 canvas hooked to an owner that supplies the tools and the
// view. The table tests call SetUp again for each script, which replaces the owner and hooks the
// same canvas to the new one. The member start is not set by SetUp: a test fills it before asking
// for an expected view.
class SoftProofCanvasInteractionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = std::make_unique<CanvasOwner>(world.services());
        canvas.resize(200, 150);
        canvas.Event_Open();
        canvas.HookInto(owner.get());
        // Zoomed in twice the best fit of an 800 x 600 image, in the middle.
        ViewWindow v;
        // The source rectangle is centred: (800 - 400) / 2 = 200 and (600 - 300) / 2 = 150. The
        // zoom is 800 / 400 = 2, and the best fit puts 800 / 200 = 4 image pixels on a canvas
        // point.
        v.fSX = 200, v.fSY = 150, v.fSW = 400, v.fSH = 300, v.fSMaxX = 800, v.fSMaxY = 600;
        v.fSZoomScale = 2.0, v.fSImageToCanvasBestFitScale = 4.0;
        v.fSavedSX = 0, v.fSavedSY = 0, v.fSavedSW = 800, v.fSavedSH = 600;
        owner->setViewWindow(v);
        canvas.fScaleFactorX = canvas.fScaleFactorY = 1.0;
    }

    // Writes both tool flags and the mode, so nothing of an earlier choice remains. It does not
    // arm the canvas; that takes SetDragOverall.
    void choose(Tool tool, bool smaller = false)
    {
        owner->fIsHandTool = tool == Tool::Hand;
        owner->fIsMagnifierTool = tool == Tool::Magnifier;
        owner->fMagnifyMode = smaller ? 1 : 0;
    }

    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        // Qt reports a move with no changed button and the held ones in buttons. That second value
        // tells a drag from a plain move, and a release has none left.
        QMouseEvent event(type, QPointF(at), QPointF(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &event);
    }
    void press(QPoint at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void drag(QPoint at) { send(QEvent::MouseMove, at, Qt::LeftButton); }
    void release(QPoint at) { send(QEvent::MouseButtonRelease, at, Qt::NoButton); }

    // The view after the geometry's own operation on a copy of the starting view.
    ViewWindow afterGeometry(const std::function<void(CanvasGeometry&, ViewCopy&)>& operation)
    {
        // Works on a copy of start, so the owner's view stays untouched. The expected view comes
        // from the canvas's own geometry, so these tests check which operation a gesture leads to,
        // not the arithmetic of that operation.
        ViewCopy copy;
        copy.v = start;
        operation(canvas, copy);  // the canvas's own geometry, on the copy
        return copy.v;
    }
    ViewWindow oneStep(bool smaller)
    {
        // The direction is part of the view, so it is set on the copy before the step: 1 zooms
        // out, 0 zooms in.
        return afterGeometry([smaller](CanvasGeometry& g, ViewCopy& view) {
            view.v.fMagnifyMode = smaller ? 1 : 0;
            (void)g.magnifierZoomWindow(ViewForm::SoftProof, view);
        });
    }

    PreviewWorld world;
    std::unique_ptr<CanvasOwner> owner;
    SoftProofCanvas canvas;
    ViewWindow start;
};

TEST_F(SoftProofCanvasInteractionTest, ZoomScriptsByTheirOutcome)
{
    // StepIn and StepOut are one magnifier step, ToRect fits the view to the dragged rectangle,
    // and NoZoom leaves the view alone.
    enum class Outcome { StepIn, StepOut, NoZoom, ToRect };
    const struct {
        const char* name;
        bool smaller;
        QPoint from;
        std::vector<QPoint> drags;
        Outcome outcome;
    } scripts[] = {
        {"click without moving", false, {100, 70}, {}, Outcome::StepIn},
        {"drag up and left of the start", false, {100, 70}, {{60, 40}}, Outcome::NoZoom},
        {"drag down-right ending 4 right of the start", false, {100, 70}, {{104, 73}}, Outcome::StepIn},
        {"drag whose extent exceeds 4 both ways", false, {50, 40}, {{80, 60}, {130, 100}}, Outcome::ToRect},
        {"zoom-out click, then a drag", true, {100, 70}, {{150, 120}}, Outcome::StepOut},
    };
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.name);
        // The previous script has changed the view and the drag state, so each one needs a fresh
        // start.
        SetUp();
        choose(Tool::Magnifier, s.smaller);
        // Arms the canvas for the chosen tool: kind 99 for the magnifier, 0 for the hand. It must
        // follow choose, because it reads the tool from the owner, and come before the press.
        canvas.SetDragOverall();
        EXPECT_EQ(canvas.fDragKind, 99);
        EXPECT_EQ(system::cursorShapeOf(canvas), s.smaller ? CursorShape::MagnifySmaller : CursorShape::MagnifyLarger);
        start = owner->viewWindow();
        // Worked out before the press, since zooming out changes the owner's view at mouse-down
        // while the other scripts wait for the release.
        const ViewWindow stepped = oneStep(s.smaller);
        press(s.from);
        if (s.outcome == Outcome::StepOut)
            EXPECT_EQ(owner->viewWindow(), stepped);  // at mouse-down already
        else
            EXPECT_EQ(owner->viewWindow(), start);
        for (const QPoint at : s.drags)
            drag(at);
        // The extents are read while the drag is still under way, and the expected rectangle is
        // derived from them before the release. They are negative for a drag down and to the
        // right.
        const int64_t dx = canvas.fZoomDX, dy = canvas.fZoomDY;
        const ViewWindow rect = afterGeometry([dx, dy](CanvasGeometry& g, ViewCopy& view) {
            (void)g.scaleWindowToRect(ViewForm::SoftProof, view, dx, dy);
        });
        release(s.drags.empty() ? s.from : s.drags.back());
        EXPECT_FALSE(canvas.fDraggingMagnifier);
        switch (s.outcome) {
        case Outcome::StepIn:
        case Outcome::StepOut: EXPECT_EQ(owner->viewWindow(), stepped); break;
        case Outcome::NoZoom: EXPECT_EQ(owner->viewWindow(), start); break;
        case Outcome::ToRect:
            EXPECT_LT(dx, -4);
            EXPECT_LT(dy, -4);
            EXPECT_EQ(owner->viewWindow(), rect);
            // Guards the test itself: if both operations gave the same view, the check above could
            // not tell them apart.
            EXPECT_NE(rect, stepped);
            break;
        }
        if (s.outcome == Outcome::StepOut) {
            EXPECT_LT(owner->fSZoomScale, start.fSZoomScale);
            EXPECT_FALSE(canvas.Event_MouseDown(s.from.x(), s.from.y()));  // the press ends there
        }
    }
}

TEST_F(SoftProofCanvasInteractionTest, AWideCanvasWhoseDerivedHeightIsFourOrLessCountsAsAClick)
{
    // The size changed after SetUp, so the canvas is opened and hooked again.
    canvas.resize(400, 40);
    canvas.Event_Open();
    canvas.HookInto(owner.get());
    choose(Tool::Magnifier);
    canvas.SetDragOverall();
    start = owner->viewWindow();
    const ViewWindow stepped = oneStep(false);
    press({100, 10});
    // The drag is 30 points across, well over the limit of 4. In a 400 x 40 canvas, 30 across goes
    // with 3 down, so the height stays within 4 and the release makes a single step.
    drag({130, 12});
    EXPECT_LT(canvas.fZoomDX, -4);
    EXPECT_GE(canvas.fZoomDY, -4);
    release({130, 12});
    EXPECT_EQ(owner->viewWindow(), stepped);
}

TEST_F(SoftProofCanvasInteractionTest, PanScriptsMoveTheSourceRectangleWithinTheImage)
{
    const struct {
        const char* name;
        double factorX, factorY;
        QPoint to;  // from (100, 70)
        int64_t sx, sy;
    } scripts[] = {
        {"right beyond the left edge", 1.0, 1.0, {400, 70}, 0, 150},
        {"left beyond the right edge", 1.0, 1.0, {-300, 70}, 400, 150},
        {"down beyond the top edge", 1.0, 1.0, {100, 400}, 200, 0},
        {"up beyond the bottom edge", 1.0, 1.0, {100, -300}, 200, 300},
        {"50 down, the horizontal factor for both axes", 0.5, 2.0, {100, 120}, 200, 50},
        {"a third of a pixel truncated", 3.0, 3.0, {98, 70}, 200, 150},
    };
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.name);
        SetUp();
        canvas.fScaleFactorX = s.factorX;
        canvas.fScaleFactorY = s.factorY;
        choose(Tool::Hand);
        canvas.SetDragOverall();
        EXPECT_EQ(canvas.fDragKind, 0);
        // Cleared before the gesture, so that the dirty state checked below comes from the pan.
        canvas.SetDirty(false);
        press({100, 70});
        drag({100, 70});
        drag(s.to);
        release(s.to);
        EXPECT_EQ(owner->fSX, s.sx);
        EXPECT_EQ(owner->fSY, s.sy);
        EXPECT_EQ(owner->fSX + owner->fSW <= owner->fSMaxX, true);
        EXPECT_TRUE(canvas.IsDirty());
        // The canvas keeps the position from the press, 200, even after the view has moved.
        EXPECT_EQ(canvas.fSavedSX, 200);
    }
}

// SetDragOverall is left out on purpose here. The press is still accepted for the hand tool, but
// without arming the drag neither moves the view nor marks the canvas dirty.
TEST_F(SoftProofCanvasInteractionTest, NeverArmedAPressHoldsAndItsDragsOnlyRepaint)
{
    choose(Tool::Hand);
    canvas.SetDirty(false);
    EXPECT_TRUE(canvas.Event_MouseDown(100, 70));
    canvas.Event_MouseDrag(300, 70);
    canvas.Event_MouseUp(300, 70);
    EXPECT_EQ(owner->fSX, 200);
    EXPECT_FALSE(canvas.IsDirty());
    EXPECT_FALSE(canvas.fDraggingImage);
}

TEST_F(SoftProofCanvasInteractionTest, TheClosedHandOnlyReplacesTheOpenHandAndStaysUntilTheNextArming)
{
    choose(Tool::Hand);
    canvas.SetDragOverall();
    EXPECT_EQ(system::cursorShapeOf(canvas), CursorShape::OpenHand);
    press({10, 10});
    EXPECT_EQ(system::cursorShapeOf(canvas), CursorShape::ClosedHand);
    // The release does not bring the open hand back; the next SetDragOverall does.
    release({10, 10});
    EXPECT_EQ(system::cursorShapeOf(canvas), CursorShape::ClosedHand);
    canvas.SetDragOverall();
    EXPECT_EQ(system::cursorShapeOf(canvas), CursorShape::OpenHand);

    // Another cursor showing: the press leaves it.
    system::setCursor(canvas, CursorShape::StandardPointer);
    // The press is accepted although the cursor is left as it was, so the cursor does not decide
    // whether a press counts.
    EXPECT_TRUE(canvas.Event_MouseDown(10, 10));
    EXPECT_EQ(system::cursorShapeOf(canvas), CursorShape::StandardPointer);

    choose(Tool::None);
    canvas.SetDragOverall();
    EXPECT_EQ(system::cursorShapeOf(canvas), CursorShape::StandardPointer);
    EXPECT_FALSE(canvas.Event_MouseDown(10, 10));
}

// The tool changes after the canvas was armed for the hand, so the press finds the magnifier with
// kind 0. It zooms one step at once and answers false, and no magnifier drag begins.
TEST_F(SoftProofCanvasInteractionTest, TheMagnifierChosenByItsButtonBeforeAnyMoveStepsAtMouseDown)
{
    choose(Tool::Hand);
    canvas.SetDragOverall();  // armed with kind 0
    choose(Tool::Magnifier);
    start = owner->viewWindow();
    EXPECT_FALSE(canvas.Event_MouseDown(100, 70));
    EXPECT_EQ(owner->viewWindow(), oneStep(false));
    EXPECT_FALSE(canvas.fDraggingMagnifier);
}

TEST_F(SoftProofCanvasInteractionTest, MagnifyCursorsWriteTheModeAndLeavingEndsTheTemporaryHand)
{
    // The argument means larger, the reverse of the smaller flag in choose: false writes mode 1
    // and true writes mode 0.
    canvas.SetMagnifyCursor(false);
    EXPECT_EQ(owner->fMagnifyMode, 1);
    EXPECT_EQ(system::cursorShapeOf(canvas), CursorShape::MagnifySmaller);
    canvas.SetMagnifyCursor(true);
    EXPECT_EQ(owner->fMagnifyMode, 0);
    EXPECT_EQ(system::cursorShapeOf(canvas), CursorShape::MagnifyLarger);

    canvas.SetMagnifierDrag(true);
    EXPECT_EQ(canvas.fZoomRect.fillOpacity, 10);
    canvas.SetMagnifierDrag(false);
    EXPECT_EQ(canvas.fZoomRect.borderOpacity, 0);
    EXPECT_EQ(canvas.fDragKind, 99);

    canvas.Event_MouseEnter();
    EXPECT_TRUE(canvas.HasCursor());
    // Set to a real position first, so the -1 found after leaving must have been written by the
    // exit.
    canvas.fXPos = canvas.fYPos = 5;
    canvas.Event_MouseExit();
    EXPECT_FALSE(canvas.HasCursor());
    EXPECT_EQ(canvas.fXPos, -1);
    EXPECT_EQ(canvas.fYPos, -1);
    // The owner records what it is asked to show, so the single "hidden" means that leaving hid
    // the magnifier once.
    EXPECT_EQ(owner->shownMagnifier, QStringList({"hidden"}));
}

// The five image types and the folder type as the program registers them.
void registerPreviewTypes()
{
    // The registry is one shared instance, so the types added here stay for tests that run later
    // in the same process.
    ui::FileTypeRegistry& types = ui::FileTypeRegistry::instance();
    const char* rows[][2] = {{"image/jpeg", ".jpe;.jpeg;.jpg"},
                             {"image/tiff", ".tif;.tiff"},
                             {"image/png", ".png"},
                             {"image/heic", ".heic"},
                             {"image/raw", ".CR2;.CR3;.DNG;.NEF;.ARW"},
                             {"special/folder", ""},
                             {"text/plain", ".txt"}};
    for (const auto& row : rows) {
        ui::FileType type;
        type.Name = QString::fromLatin1(row[0]);
        type.Extensions = QString::fromLatin1(row[1]);
        types.add(type);
    }
}

// Drags the URLs over the target and drops them; whether the drop was taken.
bool dropOn(QWidget& target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    // As in a real drag, the enter event comes first and a refusal there ends the matter, with no
    // drop sent. Both events are delivered before sendEvent returns, so the local data outlives
    // them.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

TEST_F(SoftProofCanvasInteractionTest, DropsOnTheCanvasAndOnTheListReachTheWindowAlike)
{
    registerPreviewTypes();
    QTemporaryDir folder;
    const QString dir = folder.path();
    const QList<QUrl> oneFolder = {QUrl::fromLocalFile(dir)};
    // None of these files is created. All three are still passed on, so a drop is judged by its
    // type and not by whether the file exists.
    const QList<QUrl> threeFiles = {QUrl::fromLocalFile(dir + "/a.jpg"), QUrl::fromLocalFile(dir + "/b.tif"),
                                    QUrl::fromLocalFile(dir + "/gone.png")};
    const QList<QUrl> text = {QUrl::fromLocalFile(dir + "/notes.txt")};

    SoftProofListbox& list = *owner->FileListBox();
    list.HookInto(owner.get());
    SoftProofListbox bare;
    EXPECT_FALSE(dropOn(*bare.viewport(), oneFolder));        // a list given no kinds takes no drop
    EXPECT_EQ(list.acceptedDropKinds(), previewDropKinds());  // the window's list opens with them

    // The list is a scroll area, whose drag and drop events arrive at its viewport, so that is the
    // target and not the list itself.
    for (QWidget* target : {static_cast<QWidget*>(&canvas), static_cast<QWidget*>(list.viewport())}) {
        owner->drops.clear();
        EXPECT_TRUE(dropOn(*target, oneFolder));
        EXPECT_TRUE(dropOn(*target, threeFiles));
        EXPECT_FALSE(dropOn(*target, text));
        // Two and not three: the text file was refused and did not reach the owner. ASSERT stops
        // here on a wrong count, before the indexing below.
        ASSERT_EQ(owner->drops.size(), 2u);
        EXPECT_EQ(owner->drops[0], oneFolder);
        EXPECT_EQ(owner->drops[1], threeFiles);
    }
}

TEST_F(SoftProofCanvasInteractionTest, MovesWithoutAPressGoOnToTheWindowDragsStayWithTheCanvas)
{
    owner->show();
    SoftProofCanvas& inWindow = *owner->OurSoftProofCanvas();
    inWindow.show();
    const QPoint at(5, 7);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&inWindow, &move);
    // The window gets the point in its own coordinates, the canvas's position plus (5, 7).
    EXPECT_EQ(owner->moves, QList<QPoint>({inWindow.pos() + at}));

    owner->moves.clear();
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&inWindow, &down);
    // The same move with the left button held after a press. The canvas keeps it, so the window
    // hears nothing and does not take a drag for a hover.
    QMouseEvent dragged(QEvent::MouseMove, QPointF(at), QPointF(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&inWindow, &dragged);
    EXPECT_TRUE(owner->moves.isEmpty());
}

TEST_F(SoftProofCanvasInteractionTest, OutsideTheCanvasSpaceBringsNoTemporaryHand)
{
    canvas.Event_MouseEnter();
    EXPECT_TRUE(canvas.HasCursor());
    // Sent as a Qt event and not by calling Event_MouseExit, so the path from Qt to the canvas's
    // own state is covered as well.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&canvas, &leave);
    EXPECT_FALSE(canvas.HasCursor());
    EXPECT_FALSE(canvas.fMouseInMe);
}

}  // namespace
}  // namespace zentyr::prooftest
