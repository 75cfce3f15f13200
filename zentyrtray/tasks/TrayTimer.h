#pragma once
// The framework timer every background task of the utility stands on: a mode (off, single-shot,
// repeating), a period in milliseconds and an enabled flag, counting down on the program's one
// Clock (a ManualClock in tests). Action runs on the clock's thread, the main thread.
#include "platform/system/Clock.h"

#include <cstdint>
#include <memory>

namespace zentyr::tray {

class TrayTimer {
public:
    enum class Mode { Off, Single, Multiple };

    explicit TrayTimer(std::shared_ptr<system::Clock> clock) : m_clock(std::move(clock)) {}
    virtual ~TrayTimer();
    TrayTimer(const TrayTimer&) = delete;
    TrayTimer& operator=(const TrayTimer&) = delete;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    int64_t period() const { return m_period; }
    void setPeriod(int64_t milliseconds);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Armed: counting down towards its Action.
    bool isArmed() const { return m_pending != 0; }
    // Milliseconds until the Action, when armed.
    int64_t remaining() const;

protected:
    // The framework's Action event; a single-shot timer is off again when it runs.
    virtual void Action() = 0;
    // Disable, set the period, enable: the countdown starts afresh.
    void restartWithPeriod(int64_t milliseconds);

private:
    void rearm();
    void fire();

    std::shared_ptr<system::Clock> m_clock;
    Mode m_mode = Mode::Off;
    int64_t m_period = 1000;
    bool m_enabled = true;
    system::Clock::TimerId m_pending = 0;
    system::Clock::Duration m_due{0};
};

}  // namespace zentyr::tray
