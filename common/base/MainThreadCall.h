#pragma once
// A call a worker thread hands to the main (GUI) thread, for what only that thread may touch
// (widgets, the screen): made at the main thread's next pass of its event loop while the worker
// waits for it. A main thread that blocks on its workers cannot make it: while it holds a
// MainThreadWaitsForWorkers, calls still waiting are given up and new ones refused at once, so
// that neither thread waits on the other. The other way round, offTheWindowsThread runs a slow
// call (a write to colord) on a thread of its own while the main thread goes on.
#include <chrono>
#include <functional>

namespace zentyr::base {

/// Runs `work` on the main thread and says whether it ran: at once on the main thread or where
/// there is no application object; false, without running it, when the main thread waits for
/// its workers or has not come to it within `limit`.
bool callOnMainThread(const std::function<void()>& work, std::chrono::milliseconds limit);

/// Runs `work` on a thread of its own when called on the main thread, and returns once it is done;
/// elsewhere, or without an application object, it runs at once on the caller's thread. Meanwhile
/// the main thread turns a nested event loop that leaves user input waiting (until `work` is done)
/// but runs what else comes: timers fire, queued and posted calls (a worker's callOnMainThread
/// among them), paints and signals from other threads are delivered, deferred deletes are not.
/// So whatever those may do runs inside the caller: the caller holds no state across the call
/// that a timer or queued call could change, and such a handler must not start another
/// offTheWindowsThread on the same object it waits for.
void offTheWindowsThread(const std::function<void()>& work);

/// Held by the main thread while it blocks until workers end; on another thread it does nothing.
class MainThreadWaitsForWorkers {
public:
    MainThreadWaitsForWorkers();
    ~MainThreadWaitsForWorkers();
    MainThreadWaitsForWorkers(const MainThreadWaitsForWorkers&) = delete;
    MainThreadWaitsForWorkers& operator=(const MainThreadWaitsForWorkers&) = delete;

private:
    bool m_held = false;
};

}  // namespace zentyr::base
