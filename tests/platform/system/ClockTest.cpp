/*
 * Checks the arithmetic and timer order of the clocks, moving a ManualClock by hand so that
 * expected times are exact. A ScaledClock owns the clock below it and divides durations by its
 * factor, and processClock() hands out one shared clock that a test must put back. The SystemClock
 * test needs a running event loop instead.
 */
#include "platform/system/ManualClock.h"
#include "platform/system/ScaledClock.h"
#include "platform/system/SystemClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace zentyr::system {
namespace {

using namespace std::chrono_literals;
using Us = Clock::Duration;

TEST(ClockTest, AtTimescale100AWaitOf300msIsScheduledAs3msOnTheClockBelow)
{
    auto manual = std::make_unique<ManualClock>();
    // Taken before the move, because the scaled clock owns the manual one afterwards; the
    // reference stays valid while that clock lives.
    ManualClock& base = *manual;
    ScaledClock clock(std::move(manual), 100);

    bool fired = false;
    clock.schedule(300ms, [&] { fired = true; });
    ASSERT_TRUE(base.nextDue().has_value());
    EXPECT_EQ(*base.nextDue(), Us(3ms));
    base.advance(Us(2999));
    EXPECT_FALSE(fired);
    base.advance(Us(1));
    EXPECT_TRUE(fired);
    EXPECT_EQ(clock.now(), Us(300ms)) << "the scaled clock reads its own time";

    // A blocking wait moves the base clock by the compressed amount only.
    clock.wait(300ms);
    // 3 ms from the timer and 3 ms from the wait, which read as 300 + 300 ms on the scaled clock.
    EXPECT_EQ(base.now(), Us(6ms));
    EXPECT_EQ(clock.now(), Us(600ms));
}

TEST(ClockTest, CompressedDurationsKeepTheirFractions)
{
    ScaledClock clock(std::make_unique<ManualClock>(), 1000);
    EXPECT_EQ(clock.toBase(300ms), Us(300));
    EXPECT_EQ(clock.toBase(1s), Us(1ms));
    // A factor below 1 stretches time: 300 / 0.5 = 600 ms.
    EXPECT_EQ(ScaledClock(std::make_unique<ManualClock>(), 0.5).toBase(300ms), Us(600ms));
}

TEST(ClockTest, TheProcessClockIsOneSharedClockUntilReplaced)
{
    const auto wall = processClock();
    ASSERT_NE(dynamic_cast<SystemClock*>(wall.get()), nullptr) << "the wall clock by default";
    EXPECT_EQ(processClock(), wall) << "every caller shares the one clock";
    auto manual = std::make_shared<ManualClock>();
    installProcessClock(manual);
    EXPECT_EQ(processClock(), manual);
    // Null brings the wall clock back, so that later tests in this process do not get the manual
    // one.
    installProcessClock(nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(processClock().get()), nullptr);
}

TEST(ClockTest, ManualTimersFireInDueOrderEachAtItsOwnTime)
{
    ManualClock clock;
    std::vector<std::pair<std::string, Us>> fired;
    // The name is captured by copy because the parameter is gone when the timer fires.
    const auto note = [&](std::string name) { return [&, name] { fired.emplace_back(name, clock.now()); }; };
    clock.schedule(50ms, note("b"));
    clock.schedule(20ms, note("a"));
    clock.schedule(50ms, note("c"));  // same time as b: scheduled later, fires later
    const auto repeating = clock.scheduleRepeating(30ms, note("r"));
    const auto cancelled = clock.schedule(40ms, note("never"));
    clock.cancel(cancelled);
    clock.advance(70ms);
    // The repeating timer is due next at 90 ms; cancelled at 70, it adds nothing on the way to
    // 170.
    clock.cancel(repeating);
    clock.advance(100ms);
    const std::vector<std::pair<std::string, Us>> expected = {
        {"a", 20ms}, {"r", 30ms}, {"b", 50ms}, {"c", 50ms}, {"r", 60ms}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(clock.now(), Us(170ms));
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(ClockTest, ATimerMayScheduleAndCancelFromItsCallback)
{
    ManualClock clock;
    int ticks = 0;
    // Declared before the timer exists, since the callback reads the id by reference when it
    // fires.
    Clock::TimerId repeating = 0;
    repeating = clock.scheduleRepeating(300ms, [&] {
        if (++ticks == 3)
            clock.cancel(repeating);  // a measuring timer that stops itself
    });
    bool chained = false;
    clock.schedule(100ms, [&] { clock.schedule(100ms, [&] { chained = true; }); });
    clock.advance(10s);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(chained);
}

TEST(ClockTest, AWaitInsideACallbackMovesTimeOnForEveryone)
{
    ManualClock clock;
    Us sawAfterWait{};
    clock.schedule(10ms, [&] {
        clock.wait(500ms);  // an engine step that waits for a patch to settle
        sawAfterWait = clock.now();
    });
    clock.advance(100ms);
    EXPECT_EQ(sawAfterWait, Us(510ms));
    // The wait took time from 10 to 510 ms, past the target of 100, and advance() must not set it
    // back.
    EXPECT_EQ(clock.now(), Us(510ms));
}

TEST(ClockTest, SystemClockTimersRunFromTheEventLoopAndCanBeCancelled)
{
    SystemClock clock;
    int fired = 0;
    // Adds 100 so that a cancelled timer that still fired would show in the count.
    const auto cancelled = clock.schedule(0ms, [&] { fired += 100; });
    clock.cancel(cancelled);
    clock.schedule(0ms, [&] { ++fired; });
    EXPECT_EQ(fired, 0) << "nothing fires before the event loop runs";
    clock.wait(5ms);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace zentyr::system
