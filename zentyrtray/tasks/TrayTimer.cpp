/*
 * Keeps at most one callback pending on the clock: each setter ends in rearm, which cancels the
 * old countdown before it starts a new one.
 */
#include "zentyrtray/tasks/TrayTimer.h"

#include <chrono>

namespace zentyr::tray {

TrayTimer::~TrayTimer()
{
    if (m_pending)
        m_clock->cancel(m_pending);
}

void TrayTimer::setMode(Mode mode)
{
    m_mode = mode;
    rearm();
}

void TrayTimer::setPeriod(int64_t milliseconds)
{
    m_period = milliseconds;
    rearm();
}

void TrayTimer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    rearm();
}

void TrayTimer::restartWithPeriod(int64_t milliseconds)
{
    // While disabled, setPeriod schedules nothing, so only the last call starts a countdown.
    setEnabled(false);
    setPeriod(milliseconds);
    setEnabled(true);
}

int64_t TrayTimer::remaining() const
{
    if (!m_pending)
        return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_due - m_clock->now()).count();
}

void TrayTimer::rearm()
{
    if (m_pending) {
        m_clock->cancel(m_pending);
        m_pending = 0;
    }
    if (m_mode == Mode::Off || !m_enabled)
        return;
    const system::Clock::Duration delay = std::chrono::milliseconds(m_period > 0 ? m_period : 0);
    m_due = m_clock->now() + delay;
    m_pending = m_clock->schedule(delay, [this] { fire(); });
}

void TrayTimer::fire()
{
    m_pending = 0;
    // The mode and the next countdown are settled before Action, so whatever Action sets, such as
    // a new start, is not overwritten.
    if (m_mode == Mode::Single)
        m_mode = Mode::Off;
    else
        rearm();
    Action();
}

}  // namespace zentyr::tray
