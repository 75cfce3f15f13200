// The device preview's tools, keys, pointer, wheel, modifier poll and magnifier grid.
#include "common/ui/VektToolButton.h"
#include "common/ui/builder/PopupMenu.h"
#include "platform/system/Cursors.h"
#include "tests/zentyrcal/proof/PreviewBehaviourFixture.h"
#include "tests/zentyrcal/proof/PreviewProfiles.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"

#include <QKeyEvent>
#include <QToolButton>

namespace zentyr::prooftest {
namespace {

using system::CursorShape;

// Records the canvas operations the keys and the wheel call.
class RecordingCanvasPreview : public BehaviourPreview {
public:
    using BehaviourPreview::BehaviourPreview;
    QStringList calls;
    void SelectNextItem() override { calls << "SelectNextItem"; }
    void SelectPreviousItem() override { calls << "SelectPreviousItem"; }
    void DoFullScreen() override { calls << "DoFullScreen"; }
};

class SoftProofKeys : public PreviewBehaviour {
protected:
    BehaviourPreview& opened()
    {
        BehaviourPreview& w = open();
        w.ShiftTimer()->setKeySource([this] { return keys; });
        w.DoSetupInitialScaling(4000, 3000, false);
        return w;
    }
    void poll() { window->ShiftTimer()->poll(); }
    // The pointer over the canvas (or not), as the canvas learns it.
    void pointerInCanvas(bool inside)
    {
        SoftProofCanvas* canvas = window->OurSoftProofCanvas();
        inside ? canvas->Event_MouseEnter() : canvas->Event_MouseExit();
        const QRect r = canvas->geometry();
        window->Event_MouseMove(inside ? r.center().x() : r.left() - 20, r.center().y());
    }
    CursorShape canvasCursor() const { return system::cursorShapeOf(*window->OurSoftProofCanvas()); }
    CursorShape windowCursor() const { return system::cursorShapeOf(*window); }

    PolledKeys keys;
};

TEST_F(SoftProofKeys, SelectingATool)
{
    BehaviourPreview& w = opened();
    w.HandButton_Action();
    EXPECT_TRUE(w.fIsHandTool && !w.fIsMagnifierTool);
    EXPECT_TRUE(w.isHandTool() && !w.IsMagnifierTool());
    EXPECT_TRUE(w.HandButton()->isSelected() && !w.MagnifierButton()->isSelected());
    EXPECT_EQ(windowCursor(), CursorShape::OpenHand);
    EXPECT_FALSE(w.ShiftTimer()->isActive());

    w.MagnifierButton_Action();
    EXPECT_TRUE(w.fIsMagnifierTool && !w.fIsHandTool);
    EXPECT_TRUE(!w.HandButton()->isSelected() && w.MagnifierButton()->isSelected());
    EXPECT_EQ(windowCursor(), CursorShape::MagnifyLarger);
    EXPECT_EQ(w.fMagnifyMode, 0);
    EXPECT_TRUE(w.ShiftTimer()->isActive());

    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    QToolButton stranger;
    stranger.setObjectName("OtherButton");
    w.UpdateToolCluster(stranger);
    EXPECT_EQ(alertsOf(dialogs), QStringList{"Unknown tool button name...!"});
    EXPECT_TRUE(w.fIsMagnifierTool && !w.fIsHandTool);
    EXPECT_TRUE(w.ShiftTimer()->isActive());

    w.fAllowShiftTimers = false;
    w.MagnifierButton_Action();
    EXPECT_FALSE(w.ShiftTimer()->isActive());
}

TEST_F(SoftProofKeys, SingleKeyCommands)
{
    SoftProofServices s = world.services();
    s.host = &host;
    s.screens = &screens;
    auto* made = new RecordingCanvasPreview(QString(), s);
    window.reset(made);
    RecordingCanvasPreview& w = *made;
    w.DoSetupInitialScaling(4000, 3000, false);
    w.OurSoftProofCanvas()->fScaleFactorX = 0.25;  // a big step is 8 image pixels
    w.OurSoftProofCanvas()->ScaleWindow(10);       // room to pan both ways
    struct Case {
        QString key;
        bool handled;
        std::function<void(const ViewWindow& before, const ViewWindow& after)> check;
        QString call;
    };
    const auto moved = [](int64_t dx, int64_t dy) {
        return [dx, dy](const ViewWindow& b, const ViewWindow& a) {
            EXPECT_EQ(a.fSX - b.fSX, dx);
            EXPECT_EQ(a.fSY - b.fSY, dy);
            EXPECT_EQ(a.fSW, b.fSW);
        };
    };
    const auto zoomed = [](int direction) {
        return [direction](const ViewWindow& b, const ViewWindow& a) {
            EXPECT_EQ(a.fSW - b.fSW, -20 * direction);
            EXPECT_EQ(a.fSX - b.fSX, 10 * direction);
        };
    };
    const auto unchanged = [](const ViewWindow& b, const ViewWindow& a) { EXPECT_EQ(a, b); };
    const QString up(QChar(30)), down(QChar(31)), left(QChar(28)), right(QChar(29)), escape(QChar(27));
    const Case cases[] = {
        {"a", false, unchanged, {}},
        {"j", true, moved(8, 0), {}},
        {"L", true, moved(-8, 0), {}},
        {"i", true, moved(0, 8), {}},
        {"k", true, moved(0, -8), {}},
        {"+", true, zoomed(1), {}},
        {"=", true, zoomed(1), {}},
        {"-", true, zoomed(-1), {}},
        {"_", true, zoomed(-1), {}},
        {"f", true, unchanged, "DoFullScreen"},
        {up, true, unchanged, "SelectNextItem"},
        {down, true, unchanged, "SelectPreviousItem"},
        {left, false, unchanged, {}},
        {right, false, unchanged, {}},
        {escape, false, unchanged, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " (" + std::to_string(c.key.at(0).unicode()) + ")");
        w.calls.clear();
        const ViewWindow before = w.viewWindow();
        EXPECT_EQ(w.Event_KeyDown(c.key), c.handled);
        c.check(before, w.viewWindow());
        EXPECT_EQ(w.calls, c.call.isEmpty() ? QStringList() : QStringList{c.call});
    }

    // Qt's arrow keys reach the table as the framework's codes.
    for (const auto& [key, call] : {std::pair{Qt::Key_Up, "SelectNextItem"}, {Qt::Key_Down, "SelectPreviousItem"}}) {
        w.calls.clear();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &press);
        EXPECT_EQ(w.calls, QStringList{call});
    }

    EXPECT_TRUE(w.Event_KeyDown("r"));
    EXPECT_EQ(std::tuple(w.fSX, w.fSY, w.fSW, w.fSH, w.fSZoomScale), std::tuple(0, 0, 3996, 3000, 1.0));
    for (const char* key : {"d", "D"}) {
        const bool shown = w.fShowDisplayProfileName;
        EXPECT_TRUE(w.Event_KeyDown(key));
        EXPECT_NE(w.fShowDisplayProfileName, shown);
    }
}

TEST_F(SoftProofKeys, TheWheelZoomsOverTheCanvasOnly)
{
    BehaviourPreview& w = opened();
    w.OurSoftProofCanvas()->ScaleWindow(10);
    const QRect r = w.OurSoftProofCanvas()->geometry();
    struct Case {
        const char* name;
        QPoint at;
        int64_t deltaX, deltaY;
        bool handled;
        int64_t widthChange;  // of the source rectangle
    };
    const Case cases[] = {
        {"three down inside", r.center(), 0, 3, true, 60},
        {"one up inside", r.center(), 0, -1, true, -20},
        {"horizontal only", r.center(), 4, 0, false, 0},
        {"on the right and bottom edge", {r.x() + r.width(), r.y() + r.height()}, 0, 1, true, 20},
        {"past the right edge", {r.x() + r.width() + 1, r.center().y()}, 0, 1, false, 0},
        {"left of the canvas", {r.x() - 1, r.center().y()}, 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t before = w.fSW;
        EXPECT_EQ(w.Event_MouseWheel(c.at.x(), c.at.y(), c.deltaX, c.deltaY), c.handled);
        EXPECT_EQ(w.fSW - before, c.widthChange);
    }
}

TEST_F(SoftProofKeys, QtWheelTurnsReachTheWindowAsSteps)
{
    BehaviourPreview& w = opened();
    w.OurSoftProofCanvas()->ScaleWindow(10);
    const int64_t before = w.fSW;
    const QPointF at = w.OurSoftProofCanvas()->geometry().center();
    QWheelEvent away(at, w.mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w, &away);  // a turn away from the user zooms in one step
    EXPECT_EQ(w.fSW - before, -20);
}

TEST_F(SoftProofKeys, ThePointerOutsideTheCanvasIsTheArrow)
{
    BehaviourPreview& w = opened();
    for (bool hand : {false, true}) {
        SCOPED_TRACE(hand ? "hand" : "magnifier");
        hand ? w.HandButton_Action() : w.MagnifierButton_Action();
        pointerInCanvas(true);
        EXPECT_EQ(canvasCursor(), hand ? CursorShape::OpenHand : CursorShape::MagnifyLarger);
        pointerInCanvas(false);
        EXPECT_EQ(windowCursor(), CursorShape::StandardPointer);
    }
}

TEST_F(SoftProofKeys, ModifiersWhileTheMagnifierIsSelected)
{
    BehaviourPreview& w = opened();
    w.MagnifierButton_Action();
    pointerInCanvas(true);

    keys.shift = true;
    poll();
    EXPECT_EQ(w.fMagnifyMode, 1);
    EXPECT_EQ(canvasCursor(), CursorShape::MagnifySmaller);
    EXPECT_EQ(windowCursor(), CursorShape::MagnifySmaller);
    keys.shift = false;
    poll();
    EXPECT_EQ(w.fMagnifyMode, 0);
    EXPECT_EQ(canvasCursor(), CursorShape::MagnifyLarger);

    // Space or Ctrl with the pointer inside: the temporary hand; Shift is ignored meanwhile.
    keys.tempHandTool = true;
    poll();
    EXPECT_TRUE(w.fTempSwitchToHand);
    EXPECT_TRUE(w.isHandTool() && !w.IsMagnifierTool());
    EXPECT_EQ(canvasCursor(), CursorShape::OpenHand);
    keys.shift = true;
    poll();
    EXPECT_EQ(w.fMagnifyMode, 0);
    EXPECT_EQ(canvasCursor(), CursorShape::OpenHand);
    // Released with Shift still held: the magnifier comes back zooming in.
    keys.tempHandTool = false;
    poll();
    EXPECT_FALSE(w.fTempSwitchToHand);
    EXPECT_EQ(w.fMagnifyMode, 0);
    EXPECT_EQ(canvasCursor(), CursorShape::MagnifyLarger);
    keys.shift = false;
    poll();

    // Pressed outside the canvas: nothing, also once the pointer enters with the key held.
    pointerInCanvas(false);
    keys.tempHandTool = true;
    poll();
    EXPECT_FALSE(w.fTempSwitchToHand);
    pointerInCanvas(true);
    poll();
    EXPECT_FALSE(w.fTempSwitchToHand);
    EXPECT_EQ(canvasCursor(), CursorShape::MagnifyLarger);
}

TEST_F(SoftProofKeys, TheHandToolIgnoresTheModifiers)
{
    BehaviourPreview& w = opened();
    w.HandButton_Action();
    pointerInCanvas(true);
    EXPECT_FALSE(w.ShiftTimer()->isActive());
    keys = {true, true};
    // Even a poll that comes through finds the magnifier not selected.
    poll();
    EXPECT_FALSE(w.fTempSwitchToHand);
    EXPECT_EQ(w.fMagnifyMode, 0);
    EXPECT_EQ(canvasCursor(), CursorShape::OpenHand);
}

TEST_F(SoftProofKeys, TheMagnifierGridFollowsThePopup)
{
    BehaviourPreview& w = opened();
    EXPECT_EQ(w.fSampleSizeIndex, 2);
    w.SampleSizePopup()->setListIndex(6);  // "13x13"
    EXPECT_EQ(w.SampleSizePopup()->currentText(), QStringLiteral("13x13"));
    EXPECT_EQ(w.fSampleSizeIndex, 6);
}

}  // namespace
}  // namespace zentyr::prooftest
