#pragma once
// A call a worker thread hands to the main (GUI) thread, for what only that thread may touch
// (widgets, the screen): made at the main thread's next pass of its event loop while the worker
// waits for it. A main thread that blocks on its workers cannot make it: while it holds a
// MainThreadWaitsForWorkers, calls still waiting are given up and new ones refused at once, so
// that neither thread waits on the other.
#include <chrono>
#include <functional>

namespace zentyr::base {

/// Runs `work` on the main thread and says whether it ran: at once on the main thread or where
/// there is no application object; false, without running it, when the main thread waits for
/// its workers or has not come to it within `limit`.
bool callOnMainThread(const std::function<void()>& work, std::chrono::milliseconds limit);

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
