#include "platform/system/ManualClock.h"

#include <algorithm>

namespace zentyr::system {

Clock::TimerId ManualClock::schedule(Duration delay, Callback callback)
{
    return add(delay, Duration{0}, std::move(callback));
}

Clock::TimerId ManualClock::scheduleRepeating(Duration period, Callback callback)
{
    // A period of zero would fire for ever within one advance.
    const Duration step = std::max(period, Duration{1});
    return add(step, step, std::move(callback));
}

Clock::TimerId ManualClock::add(Duration delay, Duration period, Callback callback)
{
    const TimerId id = m_nextId++;
    m_timers.emplace(id, Timer{m_now + std::max(delay, Duration{0}), period, std::move(callback)});
    return id;
}

void ManualClock::cancel(TimerId id) { m_timers.erase(id); }

std::optional<Clock::Duration> ManualClock::nextDue() const
{
    std::optional<Duration> earliest;
    for (const auto& [id, timer] : m_timers)
        if (!earliest || timer.due < *earliest)
            earliest = timer.due;
    return earliest;
}

void ManualClock::advance(Duration duration)
{
    const Duration target = m_now + std::max(duration, Duration{0});
    for (;;) {
        // Earliest due first; among equals the one scheduled first (ids grow).
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.due <= target && (next == m_timers.end() || it->second.due < next->second.due))
                next = it;
        if (next == m_timers.end())
            break;
        m_now = std::max(m_now, next->second.due);
        Callback callback;
        if (next->second.period > Duration{0}) {
            next->second.due += next->second.period;
            callback = next->second.callback;  // a copy: the call may cancel the timer
        } else {
            callback = std::move(next->second.callback);
            m_timers.erase(next);
        }
        callback();
    }
    m_now = std::max(m_now, target);  // a nested wait may already have gone further
}

}  // namespace zentyr::system
