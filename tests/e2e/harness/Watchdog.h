#pragma once
// Ends a run that hangs: a thread of its own (a modal loop or a blocked wait on the main thread
// cannot stop it) fires when the stage it was armed for outlasts its limit. The run's harness
// hands it the ending (log the stage, leave with a failure code); tests hand it their own.
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zentyr::e2e {

class Watchdog {
public:
    using Expired = std::function<void(const QString& stage)>;

    explicit Watchdog(Expired expired);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    /// Starts the stage's limit anew; a stage replaces the one before it.
    void arm(const QString& stage, std::chrono::milliseconds limit);
    void disarm();

private:
    void watch();

    Expired m_expired;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QString m_stage;
    std::chrono::steady_clock::time_point m_deadline{};
    bool m_armed = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace zentyr::e2e
