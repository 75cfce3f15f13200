#include "platform/system/ScaledClock.h"

#include <cmath>

namespace zentyr::system {

ScaledClock::ScaledClock(std::unique_ptr<Clock> base, double timescale)
    : m_base(std::move(base)), m_timescale(std::isfinite(timescale) && timescale > 0 ? timescale : 1.0)
{
}

Clock::Duration ScaledClock::toBase(Duration duration) const
{
    return Duration{std::llround(static_cast<double>(duration.count()) / m_timescale)};
}

Clock::Duration ScaledClock::now() const
{
    return Duration{std::llround(static_cast<double>(m_base->now().count()) * m_timescale)};
}

Clock::TimerId ScaledClock::schedule(Duration delay, Callback callback)
{
    return m_base->schedule(toBase(delay), std::move(callback));
}

Clock::TimerId ScaledClock::scheduleRepeating(Duration period, Callback callback)
{
    return m_base->scheduleRepeating(toBase(period), std::move(callback));
}

void ScaledClock::cancel(TimerId id) { m_base->cancel(id); }

void ScaledClock::wait(Duration duration) { m_base->wait(toBase(duration)); }

}  // namespace zentyr::system
