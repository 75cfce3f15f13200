/*
 * Holds the process-wide clock and the waits built on any Clock. The installed clock sits in one
 * locked slot, which processClock() fills with a SystemClock when it is empty.
 */
#include "platform/system/Clock.h"

#include "common/base/LockedValue.h"
#include "platform/system/SystemClock.h"

#include <QElapsedTimer>

#include <algorithm>
#include <thread>

namespace zentyr::system {
namespace {

base::LockedValue<std::shared_ptr<Clock>>& installedClock()
{
    static base::LockedValue<std::shared_ptr<Clock>> clock;
    return clock;
}

}  // namespace

std::shared_ptr<Clock> processClock()
{
    return installedClock().getOrMake([] { return std::make_shared<SystemClock>(); });
}

void blockFor(Clock& clock, Clock::Duration duration)
{
    const auto start = clock.now();
    QElapsedTimer real;
    real.start();
    // A fiftieth of the wait, kept within 1 to 10 ms: 100 ms polls every 2 ms, 1 s every 10 ms.
    const auto step =
        std::clamp<Clock::Duration>(duration / 50, std::chrono::milliseconds(1), std::chrono::milliseconds(10));
    while (clock.now() - start < duration && std::chrono::nanoseconds(real.nsecsElapsed()) < duration)
        std::this_thread::sleep_for(step);
}

void Clock::block(Duration duration) { blockFor(*this, duration); }

void allowEventsFor(Clock& clock, int64_t ticks)
{
    // Multiplying before dividing keeps the fraction: 1 tick gives 16666 microseconds, 60 give
    // exactly 1000000.
    clock.wait(std::chrono::microseconds(std::max<int64_t>(ticks, 0) * 1000000 / 60));
}

void installProcessClock(std::shared_ptr<Clock> clock) { installedClock().set(std::move(clock)); }

}  // namespace zentyr::system
