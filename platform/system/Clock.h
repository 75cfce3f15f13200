#pragma once
// The time that measurement code waits on and schedules by. Engine code never reads the wall
// clock or starts a QTimer itself: it asks a Clock, so that tests drive time by hand
// (ManualClock) and a simulated run compresses it (ScaledClock, ZENTYR_SIM_TIMESCALE).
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
    /// Returns after `duration` running no events of the caller's: blockFor, unless the clock
    /// moves only when asked (a test's), which then moves on by `duration`.
    virtual void block(Duration duration);
};

/// Blocks the calling thread, running no events, until `clock` has moved on by `duration`,
/// and never longer than `duration` of real time (a clock that stands still, as a test's).
void blockFor(Clock& clock, Clock::Duration duration);

/// Waits `ticks` sixtieths of a second on `clock` while the caller's events keep running
/// (both programs' App.AllowEventsFor); a negative count does not wait.
void allowEventsFor(Clock& clock, int64_t ticks);

/// The process's one clock for everything that waits (devices, drivers' pauses, panels,
/// engine): the wall clock until another is installed, as the simulation does.
std::shared_ptr<Clock> processClock();
/// Replaces the process clock for every later processClock(); nullptr goes back to the wall clock.
void installProcessClock(std::shared_ptr<Clock> clock);

}  // namespace zentyr::system
