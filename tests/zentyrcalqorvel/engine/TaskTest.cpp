// The task threads: what the GUI thread is handed, in which order and by which pass; which
// resume ends which pause; kill, release and the quit; the handler of unhandled failures.
#include "zentyrcalqorvel/engine/Task.h"

#include "tests/support/AnalysisDoubles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;

// Runs the GUI thread's events until `done` or five seconds.
template <typename Done>
bool pumpUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // running a single event.
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents returns early when nothing is pending; the sleep keeps this loop from
        // spinning while the worker thread makes progress.
        QThread::msleep(1);
    }
    return true;
}

// Uses up the whole time, with no condition to end it early. It serves the checks that nothing
// more arrives, which a wait for a condition could not show.
void pumpFor(std::chrono::milliseconds time)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < time.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A test whose body and request hook are given; every hook it sees is logged on the GUI thread.
class ScriptedTask : public Task {
public:
    std::function<void(ScriptedTask&)> body;
    std::function<void(const QVariantMap&)> hook;
    QStringList log;
    // Atomic because the body sets it on the worker thread while the test polls it from the GUI
    // thread.
    std::atomic<int> step{0};  // how far the body has come

    using Task::pause;
    using Task::stopped;
    using Task::UpdateUI;
    // Sends a map of one pair, so request(3) appears in the log as UpdateUI{where=3}.
    void request(int where) { UpdateUI({{QStringLiteral("where"), where}}); }

protected:
    void run() override
    {
        // Calling an empty std::function throws std::bad_function_call, so a task made without a
        // body has to skip the call and simply end.
        if (body)
            body(*this);
    }
    void onBegin() override { note("Begin"); }
    void onFinished() override { note("Finished"); }
    void onKilled() override { note("Killed"); }
    void onUpdateUI(const QVariantMap& arguments) override
    {
        // A QVariantMap iterates in key order, not in the order the pairs were given, so expected
        // entries list their keys sorted. The entry is written before the hook is called: a hook
        // that throws or opens its own event loop is already in the log.
        QStringList pairs;
        for (auto it = arguments.begin(); it != arguments.end(); ++it)
            pairs << it.key() + '=' + it.value().toString();
        note("UpdateUI{" + pairs.join(',') + '}');
        if (hook)
            hook(arguments);
    }

private:
    void note(const QString& what)
    {
        // The log has no lock; it relies on the hooks running on the GUI thread, which is also the
        // thread the tests read it from.
        EXPECT_TRUE(isGuiThread()) << what.toStdString();
        log << what;
    }
};

class TaskTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Rethrowing is the way to get at the message inside an exception_ptr. The lambda writes
        // to this fixture's `errors`, so it must not stay installed after the fixture is gone;
        // TearDown replaces it with an empty handler.
        setUnhandledErrorHandler([this](std::exception_ptr error) {
            EXPECT_TRUE(isGuiThread());
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors << QString::fromUtf8(e.what());
            }
        });
    }
    void TearDown() override
    {
        // Workers are released while the handler is still installed, so a failure raised during
        // their end does not meet an empty one.
        EXPECT_TRUE(Task::releaseAll(2s));
        setUnhandledErrorHandler({});
    }
    std::shared_ptr<ScriptedTask> make(std::function<void(ScriptedTask&)> body = {})
    {
        auto task = std::make_shared<ScriptedTask>();
        task->body = std::move(body);
        return task;
    }
    // Runs it to its end, then delivers what it queued.
    void runToEnd(ScriptedTask& task)
    {
        // The join comes before the pump, so the worker has ended before its first record is
        // delivered. A failed ASSERT here leaves only this helper; the calling test goes on.
        task.Run();
        ASSERT_TRUE(task.join(5s));
        pumpFor(50ms);
    }

    // The worker stays at `waiting` until `resume`, which lets it end at `ended`.
    void expectWaitsFor(ScriptedTask& task, int waiting, Resume resume, int ended)
    {
        // Gives a worker that wrongly passes its pause the time to do so; `step` would then differ
        // from `waiting`. After the resume no events are run, so the rest of the body must be able
        // to end without the GUI thread.
        pumpFor(100ms);
        EXPECT_EQ(task.step, waiting) << "still waiting";
        EXPECT_TRUE(task.isRunning());
        task.resume(resume);
        EXPECT_TRUE(task.join(5s));
        EXPECT_EQ(task.step, ended);
    }

    QStringList errors;
};

TEST_F(TaskTest, RequestsArriveAsTheWorkerBuiltThem)
{
    const struct {
        const char* name;
        std::function<void(ScriptedTask&)> body;
        QStringList expected;
    } rows[] = {
        {"no run hook", {}, {"Begin", "Finished"}},
        {"no pairs", [](ScriptedTask& t) { t.UpdateUI({}); }, {"Begin", "UpdateUI{}", "Finished"}},
        {"a key twice keeps the later value",
         [](ScriptedTask& t) {
             t.UpdateUI({{"where", 1}, {"i", 4}, {"where", 2}});
         },
         {"Begin", "UpdateUI{i=4,where=2}", "Finished"}},
        {"the empty key of the main-thread tests",
         [](ScriptedTask& t) {
             t.UpdateUI({{"", 0}});
         },
         {"Begin", "UpdateUI{=0}", "Finished"}},
        {"a map handed over",
         [](ScriptedTask& t) {
             t.UpdateUI(QVariantMap{{"id", 7}});
         },
         {"Begin", "UpdateUI{id=7}", "Finished"}},
    };
    // A fresh task for each row, so no log entry carries over from the row before.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto task = make(row.body);
        runToEnd(*task);
        EXPECT_EQ(task->log, row.expected);
    }
}

TEST_F(TaskTest, TenRequestsOfAnEndedWorkerArriveInOrderThenFinished)
{
    auto task = make([](ScriptedTask& t) {
        for (int i = 0; i < 10; ++i)
            t.request(i);
    });
    task->Run();
    ASSERT_TRUE(task->join(5s));
    EXPECT_TRUE(task->log.isEmpty()) << "nothing is delivered before the GUI thread runs";
    // Twelve entries: Begin, the ten requests and Finished.
    ASSERT_TRUE(pumpUntil([&] { return task->log.size() == 12; }));
    QStringList expected{"Begin"};
    for (int i = 0; i < 10; ++i)
        expected << QStringLiteral("UpdateUI{where=%1}").arg(i);
    expected << "Finished";
    EXPECT_EQ(task->log, expected);
}

TEST_F(TaskTest, RequestsPushedDuringAModalHookWaitForItThenComeInTheSamePass)
{
    // Request 0's hook plays a modal window: it resumes the worker, then runs a nested event loop
    // until the worker has pushed 1 to 3 and ended. The log copied inside the hook must still stop
    // at request 0, or requests would overtake a window that is still open.
    auto task = make([](ScriptedTask& t) {
        t.request(0);
        if (t.pause({Resume::step(0)}) == PauseEnd::Stopped)
            return;
        for (int i = 1; i <= 3; ++i)
            t.request(i);
    });
    QStringList seenInsideHook;
    task->hook = [&](const QVariantMap& arguments) {
        // Requests 1 to 3 call this hook too; they must not open another loop.
        if (arguments.value("where").toInt() != 0)
            return;
        // Has to come before the loop: the worker is held in its pause until this, and the loop
        // waits for it to end.
        task->resume(Resume::step(0));
        // The modal window's own loop, while the worker pushes its three and ends.
        QEventLoop modal;
        const auto start = std::chrono::steady_clock::now();
        // The limit turns a worker that fails to end into a failed expectation instead of a test
        // that hangs.
        while (task->isRunning() && std::chrono::steady_clock::now() - start < 5s)
            modal.processEvents(QEventLoop::AllEvents, 5);
        // Whatever the ending worker posted gets its chance to run while the hook is still on the
        // stack.
        pumpFor(50ms);
        seenInsideHook = task->log;
        // Runs only once the pass that called this hook has returned to the event loop.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { task->log << "next pass of the event loop"; }, Qt::QueuedConnection);
    };
    task->Run();
    ASSERT_TRUE(pumpUntil([&] { return task->log.contains("next pass of the event loop"); }));
    EXPECT_EQ(seenInsideHook, (QStringList{"Begin", "UpdateUI{where=0}"}));
    // The marker was queued as the hook's last act, yet the three requests and Finished stand
    // before it. The pass that called the hook therefore delivered them itself after the hook
    // returned; a pass posted anew at that point would have come after the marker.
    EXPECT_EQ(task->log,
              (QStringList{"Begin", "UpdateUI{where=0}", "UpdateUI{where=1}", "UpdateUI{where=2}", "UpdateUI{where=3}",
                           "Finished", "next pass of the event loop"}));
}

TEST_F(TaskTest, ASecondRunQueuesBehindTheFirstRunsRecords)
{
    // A plain int is enough, since the join between the two runs keeps the two workers from
    // touching it at once.
    int run = 0;
    auto task = make([&run](ScriptedTask& t) { t.request(++run); });
    task->Run();
    ASSERT_TRUE(task->join(5s));
    task->Run();
    ASSERT_TRUE(task->join(5s));
    // Two runs of three entries each. Nothing was delivered in between, so both runs wait in the
    // same queue.
    ASSERT_TRUE(pumpUntil([&] { return task->log.size() == 6; }));
    EXPECT_EQ(task->log,
              (QStringList{"Begin", "UpdateUI{where=1}", "Finished", "Begin", "UpdateUI{where=2}", "Finished"}));
}

TEST_F(TaskTest, AThrowingHookGoesToTheHandlerAndTheRecordsBehindWaitForTheNextPush)
{
    // Step 9 holds the worker after two requests, so the test decides when the third push happens.
    auto task = make([](ScriptedTask& t) {
        t.request(1);
        t.request(2);
        t.step = 1;
        if (t.pause({Resume::step(9)}) == PauseEnd::Resumed)
            t.request(3);
    });
    task->hook = [](const QVariantMap& arguments) {
        if (arguments.value("where").toInt() == 1)
            throw std::runtime_error("hook failed");
    };
    task->Run();
    // Both requests pushed before the GUI thread delivers anything: a pass that began between
    // them would rightly take the second as a push of its own.
    while (task->step != 1)
        QThread::msleep(1);
    ASSERT_TRUE(pumpUntil([&] { return !errors.isEmpty(); }));
    // Request 2 is still queued here. The extra time shows that running the event loop alone does
    // not bring it out once a hook has thrown.
    pumpFor(100ms);
    EXPECT_EQ(errors, QStringList{"hook failed"});
    EXPECT_EQ(task->log, (QStringList{"Begin", "UpdateUI{where=1}"}));
    // The resumed body pushes request 3, and that push starts the pass that also delivers the
    // request 2 left behind.
    task->resume(Resume::step(9));
    ASSERT_TRUE(pumpUntil([&] { return task->log.contains("Finished"); }));
    EXPECT_EQ(task->log,
              (QStringList{"Begin", "UpdateUI{where=1}", "UpdateUI{where=2}", "UpdateUI{where=3}", "Finished"}));
}

TEST_F(TaskTest, AFailingRunGoesToTheHandlerWithoutFinished)
{
    auto task = make([](ScriptedTask& t) {
        t.request(1);
        throw std::runtime_error("run failed");
    });
    // The join inside succeeds for a body that threw as well: the failure ends the worker and
    // reaches the handler on the GUI thread, while request 1, queued before it, is still
    // delivered.
    runToEnd(*task);
    ASSERT_TRUE(pumpUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList{"run failed"});
    EXPECT_EQ(task->log, (QStringList{"Begin", "UpdateUI{where=1}"}));
}

// Each pause of the body logs whether it passed; `gate` holds the body before its first pause.
TEST_F(TaskTest, AResumeIsKeptForItsPauseAndEndsNoOther)
{
    std::atomic<bool> gate{false};
    // Both pauses wait for the same step, so a single resume that was not used up by the first
    // would carry the body through to step 2.
    auto task = make([&gate](ScriptedTask& t) {
        while (!gate)
            QThread::msleep(1);
        if (t.pause({Resume::step(1)}) == PauseEnd::Resumed)
            t.step = 1;
        if (t.pause({Resume::step(1)}) == PauseEnd::Resumed)
            t.step = 2;
    });
    task->Run();
    // The closed gate guarantees that this resume precedes the pause. It has to be remembered, or
    // the wait for step 1 below would time out.
    task->resume(Resume::step(1));  // before the worker has begun to pause
    gate = true;
    ASSERT_TRUE(pumpUntil([&] { return task->step == 1; }));
    expectWaitsFor(*task, 1, Resume::step(1), 2);  // the next pause still waits
}

TEST_F(TaskTest, TheGamutPlacementAndStep11EndOnlyTheirPause)
{
    // The first pause accepts either of two resumes and the hooks send both. One may therefore be
    // left over, and it must not end the second pause, which accepts step 1 alone.
    auto task = make([](ScriptedTask& t) {
        t.request(0);
        t.request(11);
        if (t.pause({Resume::Placement(), Resume::step(11)}) == PauseEnd::Stopped)
            return;
        t.step = 1;
        t.request(1);
        if (t.pause({Resume::step(1)}) == PauseEnd::Stopped)
            return;
        t.step = 2;
    });
    task->hook = [&](const QVariantMap& arguments) {
        switch (arguments.value("where").toInt()) {
        case 0: task->resume(Resume::Placement()); break;  // OK pressed while request 0's prompt is up
        case 11: task->resume(Resume::step(11)); break;
        default: break;  // request 1's hook resumes later
        }
    };
    task->Run();
    ASSERT_TRUE(pumpUntil([&] { return task->log.contains("UpdateUI{where=1}"); }));
    expectWaitsFor(*task, 1, Resume::step(1), 2);  // the pause after request 1 waits for its own hook
}

TEST_F(TaskTest, AResumeOfAnEndedWorkerDoesNothing)
{
    auto task = make();
    runToEnd(*task);
    // Unlike an early resume of a running worker, this one must not be kept. If it were, the next
    // run would pass its pause unaided and `step` would be 1 where expectWaitsFor looks for 0.
    task->resume(Resume::step(1));
    // Replacing the body is allowed here because the earlier worker has been joined and no longer
    // uses it.
    task->body = [](ScriptedTask& t) {
        if (t.pause({Resume::step(1)}) == PauseEnd::Resumed)
            t.step = 1;
    };
    task->Run();
    expectWaitsFor(*task, 0, Resume::step(1), 1);
}

TEST_F(TaskTest, AKillDeliversWhatCameBeforeThenKilled)
{
    auto task = make([](ScriptedTask& t) {
        t.request(1);
        t.request(2);
        t.step = 1;
        (void)t.pause({Resume::step(5)});
        // The body ignores the outcome of its pause and goes on after the kill; this request must
        // leave no entry in the log.
        t.request(3);
    });
    task->Run();
    // Waits without running events, so both requests are still undelivered when the kill comes.
    // They must appear ahead of Killed all the same.
    while (task->step != 1)
        QThread::msleep(1);
    task->kill();
    ASSERT_TRUE(task->join(5s));
    ASSERT_TRUE(pumpUntil([&] { return task->log.contains("Killed"); }));
    pumpFor(50ms);
    EXPECT_EQ(task->log, (QStringList{"Begin", "UpdateUI{where=1}", "UpdateUI{where=2}", "Killed"}));
}

TEST_F(TaskTest, ACancelledWorkerReachesNoWindowAndPostsNothing)
{
    test::RecordingTestWindows windows;
    auto task = make([](ScriptedTask& t) {
        t.request(1);
        if (t.pause({Resume::step(1)}) == PauseEnd::Stopped)
            return;  // the body returns without another step
        t.request(2);
    });
    task->hook = [&](const QVariantMap& arguments) {
        if (arguments.value("where").toInt() == 1)
            windows.showPatch();
        else
            windows.showProgress();
    };
    // A second owner for releaseHolder to clear; `task` keeps the object alive so its log can be
    // read afterwards.
    std::shared_ptr<Task> holder = task;
    task->Run();
    ASSERT_TRUE(pumpUntil([&] { return task->log.contains("UpdateUI{where=1}"); }));
    releaseHolder(holder);  // the Cancel button clears the test's global
    EXPECT_FALSE(holder);
    // This is the very resume the pause waits for. If it still counted, request 2 would follow and
    // its hook would call showProgress.
    task->resume(Resume::step(1));  // a late resume of a released worker
    ASSERT_TRUE(task->join(5s));
    pumpFor(100ms);
    EXPECT_EQ(windows.calls(), QStringList{"showPatch"});
    // Neither Finished nor Killed follows: a release, unlike a kill, ends without a closing hook.
    EXPECT_EQ(task->log, (QStringList{"Begin", "UpdateUI{where=1}"}));
}

TEST_F(TaskTest, TheQuitReleasesAndJoinsEveryPausedWorkerWithinASecond)
{
    std::vector<std::shared_ptr<ScriptedTask>> tasks;
    for (int i = 0; i < 3; ++i) {
        tasks.push_back(make([](ScriptedTask& t) {
            // Set just before the pause, so the release may arrive slightly ahead of it; the pause
            // must then report Stopped as well.
            t.step = 1;
            if (t.pause({Resume::Placement()}) == PauseEnd::Stopped)
                t.step = 2;
        }));
        tasks.back()->Run();
    }
    for (const auto& task : tasks)
        while (task->step != 1)
            QThread::msleep(1);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(Task::releaseAll(1s));
    EXPECT_LT(timer.elapsed(), 1000);
    for (const auto& task : tasks) {
        EXPECT_FALSE(task->isRunning());
        EXPECT_EQ(task->step, 2);
    }
    pumpFor(50ms);
    // No events ran between Run and the release, so Begin was still undelivered. The empty log
    // shows that the release drops queued records too.
    for (const auto& task : tasks)
        EXPECT_TRUE(task->log.isEmpty()) << "a released worker posts nothing";
}

TEST_F(TaskTest, TheWorkerKeepsItsTaskAliveUntilItEnds)
{
    std::weak_ptr<ScriptedTask> watched;
    {
        auto task = make([](ScriptedTask& t) { (void)t.pause({Resume::Placement()}); });
        watched = task;
        task->Run();
    }
    // The block's `task` was the test's one strong reference, so what keeps the object alive now
    // is the running worker.
    EXPECT_FALSE(watched.expired());
    watched.lock()->resume(Resume::Placement());
    ASSERT_TRUE(pumpUntil([&] { return watched.expired(); }));
}

// At namespace scope, so the thread's lambda below reaches it without a capture.
test::RecordingTestWindows g_windows;

TEST_F(TaskTest, AFakeWindowCalledFromTheWorkerFailsTheTest)
{
    // The failure is raised on the new thread, which the plain EXPECT_NONFATAL_FAILURE would not
    // intercept. The join is part of the statement so that the failure happens while interception
    // is on.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { g_windows.showTarget(); }).join(),
                                           "showTarget called off the GUI thread");
    test::RecordingRunHost host;
    // The counterpart: called on the GUI thread, a recording double logs the call and raises no
    // failure.
    host.showMain();
    EXPECT_EQ(host.calls(), QStringList{"showMain"});
}

}  // namespace
}  // namespace zentyr::qorvel
