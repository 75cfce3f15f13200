// The dialog base (fill, open, redraws on re-activation) and the window-moved debounce timer.
#include "common/ui/HackWindow.h"
#include "common/ui/TeenyWindow.h"
#include "common/ui/WindowMovedTimer.h"
#include "tests/common/ui/DialogFixture.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QThread>

namespace zentyr::ui {
namespace {

// Qt repaints a window on activation changes when its active and inactive colours differ:
// make them equal so that only the base's own redraws are counted.
void sameColoursWhenInactive(QWidget& w)
{
    QPalette p = w.palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        p.setColor(QPalette::Inactive, QPalette::ColorRole(role), p.color(QPalette::Active, QPalette::ColorRole(role)));
    w.setPalette(p);
}

class Painted : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class Probe : public HackWindow {
public:
    static constexpr builder::WindowSpec kSpec = builder::window(120, 80).backIn(0xFFFFFF);
    explicit Probe(const DialogContext& context) : HackWindow(context)
    {
        buildFrom(*this, kSpec, {});
        sameColoursWhenInactive(*this);
    }
    bool backgroundAtOpen = true;
    int paints = 0, activations = 0;

protected:
    void onOpen() override { backgroundAtOpen = autoFillBackground(); }
    void onPaint(QPainter& g) override
    {
        ++paints;
        g.fillRect(0, 0, 1, 1, Qt::red);  // drawn over the fill
    }
    void onActivate() override { ++activations; }
};

void activate(QWidget& w, bool active)
{
    QEvent event(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&w, &event);
    QCoreApplication::processEvents();
}

TEST(HackWindow, FillsOnePixelBeyondItsSizeThenTheSubclassPaints)
{
    test::DialogWorld world;
    Probe window(world.context);
    EXPECT_FALSE(window.backgroundAtOpen) << "the laid-out background is off when Open runs";
    QImage canvas(122, 82, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        paintDialogBackground(window, painter);
    }
    EXPECT_EQ(QColor(canvas.pixel(120, 80)), QColor(0x2F, 0x2F, 0x2F));
    EXPECT_EQ(QColor(canvas.pixel(121, 81)), QColor(Qt::white));
    const QImage shot = window.grab(QRect(100, 60, 10, 10)).toImage();  // a small area still fills all
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(0x2F, 0x2F, 0x2F));
    const QImage whole = window.grab().toImage();
    EXPECT_EQ(QColor(whole.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(whole.pixel(119, 79)), QColor(0x2F, 0x2F, 0x2F));
}

TEST(HackWindow, RedrawsOnReactivationAndTheMainWindowOnlyWhenItExists)
{
    for (bool mainExists : {false, true}) {
        SCOPED_TRACE(mainExists ? "with a main window" : "without a main window");
        test::DialogWorld world;
        Painted main;
        sameColoursWhenInactive(main);
        int asked = 0;
        world.context.existingMainWindow = [&]() -> QWidget* {
            ++asked;
            return mainExists ? &main : nullptr;
        };
        if (mainExists) {
            main.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        }
        Probe window(world.context);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();

        const int mainBefore = main.paints, activationsBefore = window.activations;
        activate(window, true);
        activate(window, true);
        EXPECT_EQ(window.redrawsOnReactivation(), 0) << "no lost focus, no redraw";
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(main.paints, mainBefore);

        activate(window, false);
        EXPECT_TRUE(window.lostFocus());
        activate(window, true);
        EXPECT_FALSE(window.lostFocus());
        EXPECT_EQ(window.redrawsOnReactivation(), 1);
        EXPECT_EQ(main.paints, mainBefore + (mainExists ? 1 : 0));
        EXPECT_EQ(window.activations - activationsBefore, 3) << "Activate is raised every time";
        activate(window, true);
        EXPECT_EQ(window.redrawsOnReactivation(), 1);
    }
}

TEST(HackWindow, TeenyWindowIsATinyPlainBoxShownAtOnce)
{
    test::DialogWorld world;
    TeenyWindow teeny(world.context);
    EXPECT_TRUE(teeny.isVisible());
    EXPECT_EQ(teeny.size(), QSize(10, 10));
    EXPECT_EQ(teeny.windowTitle(), "Untitled");
    EXPECT_TRUE(teeny.windowFlags() & Qt::FramelessWindowHint);
    teeny.close();
    EXPECT_FALSE(teeny.isVisible());
}

// An owner as the five windows use the timer: one per pending move, dropped after the call.
class Mover : public QWidget, public WindowMovedReceiver {
public:
    explicit Mover(MouseButtonState buttons) : m_buttons(std::move(buttons)) { clock.start(); }
    void moved()
    {
        if (!timer)
            timer = new WindowMovedTimer(*this, *this, 50, m_buttons);
        timer->windowMoved();
    }
    void DoWindowsWindowMovedMouseUp() override
    {
        calledAt << clock.elapsed();
        if (timer) {
            timer->Stop();
            timer->deleteLater();
            timer = nullptr;
        }
    }
    QPointer<WindowMovedTimer> timer;
    QElapsedTimer clock;
    QList<qint64> calledAt;

private:
    MouseButtonState m_buttons;
};

TEST(WindowMovedTimer, ADragCallsTheOwnerOnceAfterTheRelease)
{
    bool down = true;
    Mover owner([&]() -> std::optional<bool> { return down; });
    for (int i = 0; i < 6; ++i) {
        owner.moved();
        QTest::qWait(20);
    }
    QTest::qWait(150);  // held down without moving
    EXPECT_TRUE(owner.calledAt.isEmpty());
    down = false;
    const qint64 released = owner.clock.elapsed();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.calledAt.isEmpty(); }, 1000));
    QTest::qWait(120);
    ASSERT_EQ(owner.calledAt.size(), 1);
    EXPECT_LE(owner.calledAt[0] - released, 100);  // one period after the release, with slack for a loaded machine
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(owner.findChildren<WindowMovedTimer*>().isEmpty()) << "no timer is left";

    // A second drag is handled again with a new timer.
    owner.moved();
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.calledAt.size() == 2; }, 1000));
}

TEST(WindowMovedTimer, AMoveByCodeCallsAboutOnePeriodLater)
{
    Mover owner([]() -> std::optional<bool> { return false; });
    owner.moved();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.calledAt.isEmpty(); }, 1000));
    EXPECT_GE(owner.calledAt[0], 45);
    EXPECT_LE(owner.calledAt[0], 120);
}

TEST(WindowMovedTimer, WithoutAButtonStateEveryMoveStartsThePeriodOver)
{
    Mover owner([]() -> std::optional<bool> { return std::nullopt; });
    // Moves 20 ms apart without the event loop between them: eight of them span more than two
    // periods, so a timer the later moves did not start over is due at once after the last one,
    // however long each pause takes on a loaded machine.
    qint64 firstMove = 0, lastMove = 0;
    for (int i = 0; i < 8; ++i) {
        if (i > 0)
            QThread::msleep(20);
        owner.moved();
        lastMove = owner.clock.elapsed();
        if (i == 0)
            firstMove = lastMove;
    }
    ASSERT_GT(lastMove - firstMove, 2 * 50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.calledAt.isEmpty(); }, 1000));
    ASSERT_EQ(owner.calledAt.size(), 1);
    EXPECT_GE(owner.calledAt[0] - lastMove, 45) << "one period after the last move";
}

TEST(WindowMovedTimer, AnOwnerDestroyedWithATimerPendingIsNotCalled)
{
    struct Receiver : WindowMovedReceiver {
        int calls = 0;
        void DoWindowsWindowMovedMouseUp() override { ++calls; }
    } receiver;
    auto* owner = new QWidget;
    auto* timer = new WindowMovedTimer(*owner, receiver, 50, [] { return std::optional<bool>(false); });
    timer->windowMoved();
    delete owner;  // the timer goes with it
    QTest::qWait(120);
    EXPECT_EQ(receiver.calls, 0);
}

}  // namespace
}  // namespace zentyr::ui
