#pragma once
// The time that measurement code waits on and schedules by. Engine code never reads the wall
// clock or starts a QTimer itself: it asks a Clock, so that tests drive time by hand
// (ManualClock) and a simulated run compresses it (ScaledClock, ZENTYR_SIM_TIMESCALE).
#include "common/base/Result.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace zentyr::system {

class Clock {
public:
    using Duration = std::chrono::microseconds;
    using TimerId = uint64_t;  ///< 0 is never a timer
    using Callback = std::function<void()>;

    virtual ~Clock() = default;

    /// Time since an arbitrary start, never going back.
    virtual Duration now() const = 0;
    /// Calls `callback` once after `delay`, from the event loop of the clock's thread.
    virtual TimerId schedule(Duration delay, Callback callback) = 0;
    /// Calls `callback` every `period` until cancelled; the first call after one period.
    virtual TimerId scheduleRepeating(Duration period, Callback callback) = 0;
    /// Stops a timer; unknown or finished ids are ignored.
    virtual void cancel(TimerId id) = 0;
    /// Returns after `duration`, running the caller's events meanwhile (timers fire).
    virtual void wait(Duration duration) = 0;
};

/// The clock's compression factor from the text of ZENTYR_SIM_TIMESCALE: a finite number > 0.
base::Result<double> parseTimescale(const QString& text);

/// The wall clock, compressed by ZENTYR_SIM_TIMESCALE when ZENTYR_SIMULATE=1 (default 1).
/// A timescale that does not parse is reported on the log and taken as 1.
std::unique_ptr<Clock> makeClockFromEnvironment();

}  // namespace zentyr::system
