#include "common/base/MainThreadCall.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace zentyr::base {
namespace {

struct Calls {
    std::mutex lock;
    std::condition_variable changed;
    int mainWaits = 0;  // MainThreadWaitsForWorkers standing
};

// Left to the process's end: a worker may still wait in it while the statics go.
Calls& calls()
{
    static Calls* const all = new Calls;
    return *all;
}

enum class CallState { Waiting, Running, Done, GivenUp };

bool onMainThread(const QCoreApplication* app) { return QThread::currentThread() == app->thread(); }

}  // namespace

bool callOnMainThread(const std::function<void()>& work, std::chrono::milliseconds limit)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || onMainThread(app)) {
        work();
        return true;
    }
    Calls& all = calls();
    auto state = std::make_shared<CallState>(CallState::Waiting);
    {
        std::lock_guard guard(all.lock);
        if (all.mainWaits > 0)
            return false;
    }
    // The work is the caller's, on its stack: it runs only while the caller still waits.
    QMetaObject::invokeMethod(
        app,
        [state, &work, &all] {
            {
                std::lock_guard guard(all.lock);
                if (*state != CallState::Waiting)
                    return;
                *state = CallState::Running;
            }
            // Done however the work ends, so that its caller never waits for ever.
            const struct Finish {
                CallState& state;
                Calls& all;
                ~Finish()
                {
                    std::lock_guard guard(all.lock);
                    state = CallState::Done;
                    all.changed.notify_all();
                }
            } finish{*state, all};
            work();
        },
        Qt::QueuedConnection);
    std::unique_lock guard(all.lock);
    all.changed.wait_for(guard, limit, [&] {
        return *state == CallState::Done || (*state == CallState::Waiting && all.mainWaits > 0);
    });
    if (*state == CallState::Waiting) {
        *state = CallState::GivenUp;
        return false;
    }
    // Under way on the main thread, which is not waiting for this one: it ends.
    all.changed.wait(guard, [&] { return *state == CallState::Done; });
    return true;
}

MainThreadWaitsForWorkers::MainThreadWaitsForWorkers()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || !onMainThread(app))
        return;
    m_held = true;
    Calls& all = calls();
    std::lock_guard guard(all.lock);
    ++all.mainWaits;
    all.changed.notify_all();
}

MainThreadWaitsForWorkers::~MainThreadWaitsForWorkers()
{
    if (!m_held)
        return;
    Calls& all = calls();
    std::lock_guard guard(all.lock);
    --all.mainWaits;
}

void offTheWindowsThread(const std::function<void()>& work)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        work();
        return;
    }
    const std::unique_ptr<QThread> worker(QThread::create(work));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
}

}  // namespace zentyr::base
