#pragma once
// A clock for tests: time stands still until advance() (or wait()) moves it, and the timers
// that fall due meanwhile fire in order of their due time, each at its own moment.
#include "platform/system/Clock.h"

#include <map>
#include <optional>

namespace zentyr::system {

class ManualClock : public Clock {
public:
    Duration now() const override { return m_now; }
    TimerId schedule(Duration delay, Callback callback) override;
    TimerId scheduleRepeating(Duration period, Callback callback) override;
    void cancel(TimerId id) override;
    /// The same as advance(): a waiting engine moves the test's time on.
    void wait(Duration duration) override { advance(duration); }
    /// So does a blocking pause.
    void block(Duration duration) override { advance(duration); }

    /// Moves time on by `duration`, firing every timer that falls due on the way.
    void advance(Duration duration);
    /// The due time of the earliest pending timer, if any.
    std::optional<Duration> nextDue() const;
    int pendingTimers() const { return static_cast<int>(m_timers.size()); }

private:
    struct Timer {
        Duration due;
        Duration period;  // zero for a one-shot timer
        Callback callback;
    };
    TimerId add(Duration delay, Duration period, Callback callback);

    Duration m_now{0};
    std::map<TimerId, Timer> m_timers;
    TimerId m_nextId = 1;
};

}  // namespace zentyr::system
