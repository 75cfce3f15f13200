#include "common/base/MainThreadCall.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using namespace std::chrono_literals;
using zentyr::base::callOnMainThread;
using zentyr::base::MainThreadWaitsForWorkers;

namespace {

// Whether a call from a worker ran, and on which thread its work ran.
struct Outcome {
    bool ran = false;
    QThread* workThread = nullptr;
};

std::future<Outcome> callFromWorker(std::chrono::milliseconds limit, std::atomic<bool>* started = nullptr)
{
    return std::async(std::launch::async, [=] {
        Outcome outcome;
        if (started)
            *started = true;
        outcome.ran = callOnMainThread([&] { outcome.workThread = QThread::currentThread(); }, limit);
        return outcome;
    });
}

// Pumps the event loop until the worker's call has its answer.
Outcome await(std::future<Outcome>& call)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return call.wait_for(0ms) == std::future_status::ready; }, 10000));
    return call.get();
}

TEST(MainThreadCall, AWorkersCallRunsOnTheMainThread)
{
    QThread* main = QCoreApplication::instance()->thread();
    auto call = callFromWorker(5s);
    const Outcome outcome = await(call);
    EXPECT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.workThread, main);

    bool here = false;
    EXPECT_TRUE(callOnMainThread([&] { here = QThread::currentThread() == main; }, 0ms)) << "at once on its own thread";
    EXPECT_TRUE(here);
}

// A main thread that blocks on its workers makes no call: the one waiting gives up as the wait
// begins, a new one is refused at once, and neither runs when the loop comes round again.
TEST(MainThreadCall, AMainThreadWaitingForItsWorkersGivesTheirCallsUp)
{
    std::atomic<bool> started = false;
    auto waiting = callFromWorker(60s, &started);
    while (!started)
        std::this_thread::yield();
    std::this_thread::sleep_for(50ms);  // the call posted; the main thread has not looked
    {
        const MainThreadWaitsForWorkers blocked;
        ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready) << "given up long before its limit";
        auto refused = callFromWorker(60s);
        ASSERT_EQ(refused.wait_for(10s), std::future_status::ready);
        EXPECT_FALSE(refused.get().ran);
    }
    const Outcome outcome = waiting.get();
    EXPECT_FALSE(outcome.ran);
    QCoreApplication::processEvents();
    EXPECT_EQ(outcome.workThread, nullptr);
}

TEST(MainThreadCall, AMainThreadThatDoesNotComeLetsTheCallGoAtItsLimit)
{
    auto call = callFromWorker(100ms);
    ASSERT_EQ(call.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(call.get().ran);
    QCoreApplication::processEvents();
}

// Held on a worker the guard says nothing about the main thread.
TEST(MainThreadCall, AWorkersOwnWaitDoesNotStopTheCalls)
{
    std::promise<void> release;
    std::thread other([&, done = release.get_future()]() mutable {
        const MainThreadWaitsForWorkers notMain;
        done.wait();
    });
    auto call = callFromWorker(5s);
    EXPECT_TRUE(await(call).ran);
    release.set_value();
    other.join();
}

}  // namespace

// A slow call off the window's thread: it runs on a thread of its own while the main thread's
// nested loop goes on with timers and queued calls (a worker's call to the main thread among
// them), and runs at once on a worker's own thread.
TEST(OffTheWindowsThread, TheSlowCallRunsElsewhereWhileTimersAndQueuedCallsGoOn)
{
    using zentyr::base::offTheWindowsThread;
    QThread* ranOn = nullptr;
    int ticks = 0;
    bool queuedRan = false;
    bool workersCallRan = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    QMetaObject::invokeMethod(qApp, [&] { queuedRan = true; }, Qt::QueuedConnection);
    offTheWindowsThread([&] {
        ranOn = QThread::currentThread();
        workersCallRan = callOnMainThread([] {}, 5000ms);
        std::this_thread::sleep_for(200ms);
    });
    EXPECT_NE(ranOn, QThread::currentThread());
    EXPECT_GT(ticks, 3) << "the timers waited";
    EXPECT_TRUE(queuedRan);
    EXPECT_TRUE(workersCallRan) << "a call the work hands to the main thread is made meanwhile";

    std::async(std::launch::async, [&] {
        const QThread* worker = QThread::currentThread();
        offTheWindowsThread([&] { ranOn = QThread::currentThread(); });
        EXPECT_EQ(ranOn, worker) << "a worker simply waits";
    }).get();
}
