#pragma once
// A clock whose time runs `timescale` times faster than the clock below it: at timescale 100
// a 300 ms wait or timer is 3 ms on the base clock, and now() reads 300 ms after it. Callers
// see their own, uncompressed durations throughout.
#include "platform/system/Clock.h"

namespace zentyr::system {

class ScaledClock : public Clock {
public:
    ScaledClock(std::unique_ptr<Clock> base, double timescale);

    double timescale() const { return m_timescale; }
    /// The base clock's duration for one of this clock's.
    Duration toBase(Duration duration) const;

    Duration now() const override;
    TimerId schedule(Duration delay, Callback callback) override;
    TimerId scheduleRepeating(Duration period, Callback callback) override;
    void cancel(TimerId id) override;
    void wait(Duration duration) override;

private:
    std::unique_ptr<Clock> m_base;
    double m_timescale;
};

}  // namespace zentyr::system
