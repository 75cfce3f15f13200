/*
 * Advances manual time under a mutex and derives scaled time from the steady clock.
 */
#include "sim/colorimeter/SimClock.h"

#include <thread>

namespace zentyr::sim::colorimeter {

int64_t ManualClock::nowUs()
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

void ManualClock::advanceUs(int64_t us)
{
    std::lock_guard lock(m_mutex);
    // Zero and negative steps are ignored, so time never runs backwards.
    if (us > 0)
        m_now += us;
}

ScaledClock::ScaledClock(double timescale)
    : m_timescale(timescale > 0 ? timescale : 1.0), m_start(std::chrono::steady_clock::now())
{
}

int64_t ScaledClock::nowUs()
{
    const auto real = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - m_start);
    return static_cast<int64_t>(real.count() * m_timescale);
}

void ScaledClock::sleepUs(int64_t us)
{
    // At timescale 4, a wait of 2000 simulated µs sleeps 500 real µs.
    if (us > 0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(us / m_timescale));
}

}  // namespace zentyr::sim::colorimeter
