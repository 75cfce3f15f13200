#pragma once
// The base of every analysis test: a worker thread per run that posts TaskEvent records to the
// GUI thread, where one delivery pass at a time raises them as hooks, in push order. The
// worker pauses until the resumes it names have come (a resume is tied to what it completes,
// so a late or early one never ends the wrong pause). A test abandoned by Cancel or by the quit
// is released: its pause answers Stopped and it posts nothing more. The worker keeps its Task
// alive until it ends.
#include "common/colour/Types.h"

#include <QString>
#include <QVariantMap>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zentyr::qorvel {

class Measurements;

class TaskEvent {
public:
    enum class Types : int64_t { Begin = 0, Finished = 1, UpdateUI = 2, Killed = 3 };
    explicit TaskEvent(Types type) : Type(type) {}

    Types Type;
    QVariantMap Arguments;  // the request of an UpdateUI record; empty otherwise
};

// What a resume completes: the place-the-sensor prompt's confirmation, the preset prompt's
// Measure, or the hook of request n.
class Resume {
public:
    static Resume Placement() { return Resume(kPlacement); }
    static Resume Measure() { return Resume(kMeasure); }
    static Resume step(int request) { return Resume(request); }

    friend bool operator==(Resume, Resume) = default;
    int key() const { return m_key; }

private:
    static constexpr int kPlacement = -1, kMeasure = -2;
    explicit Resume(int key) : m_key(key) {}
    int m_key;
};

enum class PauseEnd { Resumed, Stopped };
enum class ReadingOutcome { Taken, Failed, Stopped };

// The handler of failures nothing else caught (a worker's or a hook's exception), always called
// on the GUI thread. Until the program installs its own, one that logs them.
using UnhandledErrorHandler = std::function<void(std::exception_ptr)>;
void setUnhandledErrorHandler(UnhandledErrorHandler handler);
void handleUnhandledError(std::exception_ptr error);

class Task : public std::enable_shared_from_this<Task> {
public:
    Task();
    virtual ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // GUI thread. Starts a run: Begin, run(), Finished are queued behind any records still
    // queued. Does nothing while a run is under way.
    void Run();
    // Any thread. Completes what the running worker's pause names (or the next one that does);
    // an ended or released worker ignores it.
    void resume(Resume what);
    // The thread-end signal: run() ends at its next pause or reading, and Killed is queued.
    void kill();
    // Abandons the worker: its pause answers Stopped, nothing more is queued or delivered.
    void release();
    // True when no worker runs (any more) within the time.
    bool join(std::chrono::milliseconds limit);
    bool isRunning() const;
    bool isReleased() const;

    // The quit: releases every worker that has not ended and waits for all within the limit;
    // false when one is still running then (the process exit takes it).
    static bool releaseAll(std::chrono::milliseconds limit);

protected:
    // The hooks. run() on the worker; the others on the GUI thread.
    virtual void run() {}
    virtual void onBegin() {}
    virtual void onFinished() {}
    virtual void onKilled() {}
    virtual void onUpdateUI(const QVariantMap& arguments) { (void)arguments; }

    // Worker: a request for the GUI thread. The map is handed over as it is.
    virtual void UpdateUI(QVariantMap arguments);
    // Worker: the request from pairs in order; a key given twice keeps the later value.
    void UpdateUI(std::initializer_list<std::pair<QString, QVariant>> pairs);
    // Worker: returns once every named resume has come (each taken once).
    PauseEnd pause(std::initializer_list<Resume> names);
    // Worker: one reading with no window; Failed when the sensor took none.
    ReadingOutcome measure(Measurements& measurements, colour::XYZColor& reading);
    // Worker: Stopped once released; a kill ends run() here.
    bool stopped();
    // Any thread: the run is still wanted, so its reading may hold the display's ramp. A Cancel
    // hands the display back before it releases the test, and a reading under way would hold
    // the ramp again after that.
    virtual bool runWanted() const { return !isReleased(); }

private:
    struct ThreadEnd {};
    void body();
    void push(TaskEvent event);
    void deliver();
    void finishRun();
    void checkKilled();

    mutable std::mutex m_lock;  // the queue and the worker's state
    std::condition_variable m_changed;
    std::deque<TaskEvent> m_events;
    bool m_armed = false;    // a delivery pass is asked for and has not started
    bool m_passing = false;  // GUI thread only: a pass of this Task runs
    bool m_running = false;
    bool m_killed = false;
    bool m_released = false;
    std::vector<int> m_resumes;  // come and not yet taken
    std::thread m_thread;
};

// A Cancel: releases the test in its holder and clears the holder.
template <typename T>
void releaseHolder(std::shared_ptr<T>& holder)
{
    if (holder)
        holder->release();
    holder.reset();
}

}  // namespace zentyr::qorvel
