// Where the simulated sensor reads the screen when an analysis measures on its worker: on the
// GUI thread, which alone may paint widgets, and never so that the quit's wait for the worker
// waits on it (MeasuringRig.h).
#include "sim/colorimeter/ZentyrCDevice.h"
#include "tests/zentyrcalqorvel/analyses/MeasuringRig.h"
#include "zentyrcalqorvel/analyses/GammutThread.h"
#include "zentyrcalqorvel/app/App.h"

#include <QThread>

#include <atomic>

namespace zentyr::qorvel {
namespace {

using SensorThreadRig = MeasuringRig;

// Counts the paints of widgets on the GUI thread and on any other. An application's event
// filter sees every event sent to an object of the GUI thread, from whichever thread sends it.
class PaintThreads : public QObject {
public:
    PaintThreads() { qApp->installEventFilter(this); }
    ~PaintThreads() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++(QThread::currentThread() == qApp->thread() ? onGuiThread : elsewhere);
        return false;
    }
    std::atomic<int> onGuiThread = 0, elsewhere = 0;
};

std::shared_ptr<sim::colorimeter::ZentyrCDevice> zentyrC(
    const std::vector<std::shared_ptr<sim::colorimeter::SimulatedDevice>>& devices)
{
    for (const auto& device : devices)
        if (auto found = std::dynamic_pointer_cast<sim::colorimeter::ZentyrCDevice>(device))
            return found;
    return nullptr;
}

// The sensor takes in what the patch window paints by grabbing the window, which paints it
// again: on the GUI thread, while the worker waits for the reading.
TEST_F(SensorThreadRig, TheScreenIsReadOnTheGuiThreadWhileTheWorkerMeasures)
{
    auto device = zentyrC(devices);
    ASSERT_TRUE(device);
    std::atomic<int> paintsWhenRead = -1;
    PaintThreads paints;
    // Before the light is read, on the worker: the grab's paints come after it.
    device->setCountsObserver([&](int) {
        if (paintsWhenRead < 0)
            paintsWhenRead = paints.onGuiThread + paints.elsewhere;
    });
    std::shared_ptr<Task> gammut = std::make_shared<GammutThread>(services());
    globals.gammut = gammut;
    globals.currentthread = 1;
    ASSERT_TRUE(runToEnd(*gammut));
    device->setCountsObserver({});

    EXPECT_EQ(trace.size(), 5u);
    EXPECT_GE(paintsWhenRead, 0) << "a reading was taken";
    EXPECT_GT(paints.onGuiThread, 0);
    EXPECT_EQ(paints.elsewhere, 0) << "widgets painted off the GUI thread";
    // Still the right light: the gamut's white is the panel's.
    const colour::XYZColor white = test::xyzOf(section("gamut").firstChildElement("white"));
    EXPECT_NEAR(white.Y, 180.0, 0.01 * 180.0);
}

// The quit comes while the worker waits for the GUI thread's reading: the GUI thread waits for
// the worker (App::DoQuit), so the reading is given up at once and the worker ends within the
// quit's bound, not at the reading's own limit.
TEST_F(SensorThreadRig, AQuitDuringAReadingEndsTheWorkerWithinTheQuitsWait)
{
    auto device = zentyrC(devices);
    ASSERT_TRUE(device);
    static_assert(App::kWorkerJoinLimit < sim::kScreenReadLimit);
    std::atomic<bool> quitAsked = false;
    std::optional<bool> allEnded;
    device->setCountsObserver([&](int) {
        if (quitAsked.exchange(true))
            return;
        // Queued ahead of the reading that follows, from this same thread.
        QMetaObject::invokeMethod(
            qApp, [&] { allEnded = Task::releaseAll(App::kWorkerJoinLimit); }, Qt::QueuedConnection);
    });
    std::shared_ptr<Task> gammut = std::make_shared<GammutThread>(services());
    globals.gammut = gammut;
    globals.currentthread = 1;
    gammut->Run();
    ASSERT_TRUE(test::pumpUntil([&] { return allEnded.has_value(); }));
    device->setCountsObserver({});
    EXPECT_TRUE(*allEnded) << "the worker was still waiting for its reading";
    EXPECT_FALSE(gammut->isRunning());
    EXPECT_TRUE(section("gamut").isNull()) << "a released test writes nothing";
}

}  // namespace
}  // namespace zentyr::qorvel
