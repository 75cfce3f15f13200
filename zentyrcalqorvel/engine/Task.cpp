/*
 * Runs a test's work on a thread of its own and brings its reports back to the GUI thread. Run()
 * starts the worker, push() queues records, and deliver() takes them off on the GUI thread and
 * calls the matching hook. In the other direction resume(), kill() and release() change state
 * under m_lock and signal m_changed, which wakes pause(). A process-wide registry of weak
 * references lets releaseAll() reach running workers at the quit, and a replaceable handler takes
 * exceptions that escape run() or a hook.
 */
#include "zentyrcalqorvel/engine/Task.h"

#include "zentyrcalqorvel/engine/Measurements.h"

#include "common/base/MainThreadCall.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

#include <algorithm>
#include <optional>

namespace zentyr::qorvel {
namespace {

std::mutex& handlerLock()
{
    static std::mutex lock;
    return lock;
}

UnhandledErrorHandler& installedHandler()
{
    static UnhandledErrorHandler handler;
    return handler;
}

void logError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCritical("unhandled failure in an analysis test: %s", e.what());
    } catch (...) {
        qCritical("unhandled failure in an analysis test");
    }
}

// Runs `work` on the GUI thread at its next pass of the event loop.
template <typename Work>
void onGuiThread(Work work)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

// The workers that have been started, for the quit.
struct Registry {
    // releaseAll() takes a Task's m_lock while it holds this one, so this lock must not be taken
    // with an m_lock held.
    std::mutex lock;
    std::vector<std::weak_ptr<Task>> tasks;
};
Registry& registry()
{
    static Registry workers;
    return workers;
}

}  // namespace

void setUnhandledErrorHandler(UnhandledErrorHandler handler)
{
    std::lock_guard guard(handlerLock());
    installedHandler() = std::move(handler);
}

void handleUnhandledError(std::exception_ptr error)
{
    // Copied out so that the handler runs without the lock and may itself install another one. An
    // empty handler means the failure is logged.
    UnhandledErrorHandler handler;
    {
        std::lock_guard guard(handlerLock());
        handler = installedHandler();
    }
    if (handler)
        handler(error);
    else
        logError(error);
}

Task::Task() = default;

Task::~Task()
{
    if (!m_thread.joinable())
        return;
    // The worker may hold the last reference: it cannot wait for itself.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void Task::Run()
{
    // The Task must already be owned by a shared_ptr, or this throws std::bad_weak_ptr.
    std::shared_ptr<Task> self = shared_from_this();
    {
        std::lock_guard guard(m_lock);
        if (m_running)
            return;
    }
    if (m_thread.joinable())
        m_thread.join();  // the last run has ended; its thread is on its way out
    {
        // Set before the thread exists, so that kill() and resume() take effect as soon as Run()
        // returns, and nothing left by an earlier run can end or resume this one.
        std::lock_guard guard(m_lock);
        m_running = true;
        m_killed = false;
        m_released = false;
        m_resumes.clear();
    }
    {
        Registry& workers = registry();
        std::lock_guard guard(workers.lock);
        std::erase_if(workers.tasks, [](const std::weak_ptr<Task>& task) { return task.expired(); });
        workers.tasks.push_back(self);
    }
    m_thread = std::thread([this, self]() mutable {
        body();
        finishRun();
        self.reset();  // may end this object; nothing of it is touched after
    });
}

void Task::body()
{
    push(TaskEvent(TaskEvent::Types::Begin));
    try {
        run();
        push(TaskEvent(TaskEvent::Types::Finished));
    } catch (const ThreadEnd&) {
        // ThreadEnd has no base class, so a catch of std::exception inside run() lets it through;
        // a catch (...) there has to rethrow it for Killed to be queued.
        push(TaskEvent(TaskEvent::Types::Killed));
    } catch (...) {
        // Left to leave the thread, it would end the process.
        if (!isReleased())
            onGuiThread([error = std::current_exception()] { handleUnhandledError(error); });
    }
}

void Task::finishRun()
{
    std::lock_guard guard(m_lock);
    m_running = false;
    m_resumes.clear();
    m_changed.notify_all();
}

void Task::resume(Resume what)
{
    std::lock_guard guard(m_lock);
    if (!m_running || m_released)
        return;
    m_resumes.push_back(what.key());
    m_changed.notify_all();
}

void Task::kill()
{
    std::lock_guard guard(m_lock);
    if (!m_running)
        return;
    m_killed = true;
    m_changed.notify_all();
}

void Task::release()
{
    std::lock_guard guard(m_lock);
    m_released = true;
    m_events.clear();
    m_changed.notify_all();
}

bool Task::join(std::chrono::milliseconds limit)
{
    // A worker waiting for this thread (a reading of the screen) gives up at once, not at its limit.
    const base::MainThreadWaitsForWorkers waiting;
    {
        std::unique_lock guard(m_lock);
        if (!m_changed.wait_for(guard, limit, [this] { return !m_running; }))
            return false;
    }
    // Once m_running is false the thread has only its own reference left to drop, so this wait is
    // not counted against the limit.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    return true;
}

bool Task::isRunning() const
{
    std::lock_guard guard(m_lock);
    return m_running;
}

bool Task::isReleased() const
{
    std::lock_guard guard(m_lock);
    return m_released;
}

bool Task::releaseAll(std::chrono::milliseconds limit)
{
    std::vector<std::shared_ptr<Task>> live;
    {
        Registry& workers = registry();
        std::lock_guard guard(workers.lock);
        for (const std::weak_ptr<Task>& task : workers.tasks)
            if (std::shared_ptr<Task> held = task.lock(); held && held->isRunning())
                live.push_back(std::move(held));
    }
    for (const std::shared_ptr<Task>& task : live)
        task->release();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool allEnded = true;
    for (const std::shared_ptr<Task>& task : live) {
        // One deadline is shared by all: with a limit of 2000 ms and a first worker that takes
        // 1500, the second gets about 500. A time below zero becomes zero, which only asks whether
        // the worker has ended.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // join() stands left of && so that it is still called after an earlier worker has failed
        // to end.
        allEnded = task->join(std::max(left, std::chrono::milliseconds(0))) && allEnded;
    }
    return allEnded;
}

void Task::UpdateUI(QVariantMap arguments)
{
    TaskEvent event(TaskEvent::Types::UpdateUI);
    event.Arguments = std::move(arguments);
    push(std::move(event));
}

void Task::UpdateUI(std::initializer_list<std::pair<QString, QVariant>> pairs)
{
    QVariantMap arguments;
    for (const auto& [key, value] : pairs)
        arguments.insert(key, value);
    UpdateUI(std::move(arguments));
}

PauseEnd Task::pause(std::initializer_list<Resume> names)
{
    // A name given twice needs two such resumes: pause({step(4), step(4)}) with a single 4 in
    // m_resumes goes on waiting. An empty list is complete at once.
    const auto needed = [&](Resume name) { return std::count(names.begin(), names.end(), name); };
    const auto complete = [&] {
        return std::all_of(names.begin(), names.end(), [&](Resume name) {
            return std::count(m_resumes.begin(), m_resumes.end(), name.key()) >= needed(name);
        });
    };
    {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [&] { return m_released || m_killed || complete(); });
        if (m_released)
            return PauseEnd::Stopped;
        if (!m_killed) {
            // Takes one entry per name and leaves the others for a later pause. complete() held
            // under this same lock, so find() cannot miss.
            for (Resume name : names)
                m_resumes.erase(std::find(m_resumes.begin(), m_resumes.end(), name.key()));
            return PauseEnd::Resumed;
        }
    }
    throw ThreadEnd{};
}

bool Task::stopped()
{
    {
        std::lock_guard guard(m_lock);
        if (m_released)
            return true;
        if (!m_killed)
            return false;
    }
    throw ThreadEnd{};
}

ReadingOutcome Task::measure(Measurements& measurements, colour::XYZColor& reading)
{
    if (stopped())
        return ReadingOutcome::Stopped;
    const bool taken = measurements.measure(reading, [this] { return runWanted(); });
    // Asked again because a release or a kill may have come during the reading, whose result then
    // no longer counts.
    if (stopped())
        return ReadingOutcome::Stopped;
    return taken ? ReadingOutcome::Taken : ReadingOutcome::Failed;
}

void Task::push(TaskEvent event)
{
    {
        std::lock_guard guard(m_lock);
        if (m_released)
            return;
        m_events.push_back(std::move(event));
        if (m_armed)
            return;  // the pass asked for picks this one up too
        m_armed = true;
    }
    onGuiThread([task = weak_from_this()] {
        if (std::shared_ptr<Task> held = task.lock())
            held->deliver();
    });
}

void Task::deliver()
{
    {
        std::lock_guard guard(m_lock);
        // Cleared before the queue is read: a record pushed from here on asks for a pass of its
        // own, which at worst finds nothing left. Cleared after the loop, a late record could be
        // left with no pass to take it.
        m_armed = false;
    }
    // A firing from inside one of this Task's hooks (a modal window's loop): the running
    // pass takes the records when the hook returns.
    if (m_passing)
        return;
    m_passing = true;
    for (;;) {
        std::optional<TaskEvent> event;
        {
            std::lock_guard guard(m_lock);
            if (m_events.empty())
                break;
            // Moved out under the lock but raised without it, since a hook may call resume() or
            // kill(), which take the same lock.
            event.emplace(std::move(m_events.front()));
            m_events.pop_front();
        }
        try {
            switch (event->Type) {
            case TaskEvent::Types::Begin: onBegin(); break;
            case TaskEvent::Types::Finished: onFinished(); break;
            case TaskEvent::Types::UpdateUI: onUpdateUI(event->Arguments); break;
            case TaskEvent::Types::Killed: onKilled(); break;
            }
        } catch (...) {
            // The records behind it wait for the next push.
            m_passing = false;
            // The pass counts as over before the handler runs, so a handler with an event loop of
            // its own still lets new records through.
            handleUnhandledError(std::current_exception());
            return;
        }
    }
    m_passing = false;
}

}  // namespace zentyr::qorvel
