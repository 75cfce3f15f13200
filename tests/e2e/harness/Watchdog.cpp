/*
 * Runs one thread that sleeps until it is armed, then until the deadline; arm, disarm and the
 * destructor change the shared state under the mutex and wake it to look again.
 */
#include "tests/e2e/harness/Watchdog.h"

namespace zentyr::e2e {

Watchdog::Watchdog(Expired expired) : m_expired(std::move(expired)), m_thread([this] { watch(); }) {}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void Watchdog::arm(const QString& stage, std::chrono::milliseconds limit)
{
    {
        std::lock_guard lock(m_mutex);
        m_stage = stage;
        m_deadline = std::chrono::steady_clock::now() + limit;
        m_armed = true;
    }
    m_changed.notify_all();
}

void Watchdog::disarm()
{
    {
        std::lock_guard lock(m_mutex);
        m_armed = false;
    }
    m_changed.notify_all();
}

void Watchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_armed) {
            m_changed.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < m_deadline) {
            m_changed.wait_until(lock, m_deadline);
            continue;
        }
        // Cleared first, so the callback fires once per arming and an arm() made inside it
        // survives.
        m_armed = false;
        const QString stage = m_stage;
        // Unlocked, because the callback may call arm() or disarm(), which take this mutex.
        lock.unlock();
        m_expired(stage);
        lock.lock();
    }
}

}  // namespace zentyr::e2e
