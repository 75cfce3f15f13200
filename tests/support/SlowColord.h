#pragma once
// A colord that answers slowly, as a loaded or hung-up daemon does, for a test's ColordDaemon:
// while the object lives colord stands stopped, and each call to it is let through only after it
// waited `answerAfterMs`, what `beforeAnswer` does with the call's method name done first (a file
// swapped while colord is asked, say); colord stops again once it answered what was let through.
// The calls are seen on the bus through dbus-monitor, on a thread of the object's own, so a call
// that reaches colord in the moment before it stops again may be answered at once: the first call
// always waits. colord goes on as before when the object goes.
#include "tests/support/ColordDaemon.h"

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace zentyr::test {

class SlowColord {
public:
    SlowColord(ColordDaemon& colord, int answerAfterMs, std::function<void(const QString& method)> beforeAnswer = {});
    ~SlowColord();
    SlowColord(const SlowColord&) = delete;
    SlowColord& operator=(const SlowColord&) = delete;

    /// Whether the monitor watches the bus (false: dbus-monitor is missing or did not start).
    bool watching() const { return m_watching; }
    /// The calls to colord seen so far.
    int calls() const { return m_calls; }
    /// The calls to colord made before this call, every one of them seen: the monitor may read a
    /// call late (colord answers one that reaches it before it stops again), so a mark sent on
    /// the bus after them is waited for; -1 when it never came.
    int callsMadeSoFar();
    /// Returns once colord stands stopped again, every call let through answered: a call made
    /// before then may reach colord while it still runs and be answered at once. A test whose
    /// operations are of one call each waits for this between them, so that each is held.
    /// False when colord was not stopped again within the monitor's time.
    bool heldAgain();

private:
    void watch(const QString& colordName);

    ColordDaemon& m_colord;
    const int m_answerAfterMs;
    const std::function<void(const QString&)> m_beforeAnswer;
    std::atomic<bool> m_watching{false}, m_ready{false}, m_stop{false};
    std::atomic<bool> m_held{false};  ///< colord stopped, no call let through unanswered
    std::atomic<int> m_calls{0}, m_marks{0};
    std::thread m_thread;
};

}  // namespace zentyr::test
