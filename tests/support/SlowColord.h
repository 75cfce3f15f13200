#pragma once
// A colord that answers slowly, as a loaded or hung-up daemon does, for a test's ColordDaemon: a
// bus address of the object's own (`address()`) leads to colord's bus through a proxy that holds
// each call to colord for `answerAfterMs` before it passes it on, what `beforeAnswer` does with
// the call's method name done first (a file swapped while colord is asked, say). The code under
// test is pointed at that address; every call it makes to colord waits its time, however the
// machine schedules the test, and the test's own look at colord (the daemon's address) waits
// nothing. The rest of the traffic (the bus's own calls, answers, signals, passed files) goes
// through as it comes, in the order it came. Connections end with the object.
#include "tests/support/ColordDaemon.h"

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zentyr::test {

class SlowColord {
public:
    SlowColord(ColordDaemon& colord, int answerAfterMs, std::function<void(const QString& method)> beforeAnswer = {});
    ~SlowColord();
    SlowColord(const SlowColord&) = delete;
    SlowColord& operator=(const SlowColord&) = delete;

    /// Whether the proxy listens (false: see problem()).
    bool ready() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    /// The bus address for the code under test.
    QString address() const { return m_address; }
    /// How long the calls that come from now on are held.
    void setAnswerAfter(int answerAfterMs) { m_answerAfterMs = answerAfterMs; }
    /// The calls to colord made before this call, every one of them: what the clients wrote
    /// before it is read first.
    int callsMadeSoFar();

private:
    struct Proxy;
    void run();

    QTemporaryDir m_dir;
    QString m_address, m_problem, m_colordName, m_busPath;
    std::atomic<int> m_answerAfterMs;
    const std::function<void(const QString&)> m_beforeAnswer;
    int m_listener = -1, m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_counted;
    int m_asked = 0, m_answered = 0, m_calls = 0;  ///< count requests, served, and the calls (under m_mutex)
    std::thread m_thread;
};

}  // namespace zentyr::test
