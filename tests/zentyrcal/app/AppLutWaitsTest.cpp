/*
 * Measures how long the application object's waits take on a clock the test controls, so that
 * their pauses can be checked to the millisecond. A test makes the application over a simulated
 * display with a 1024-entry table, loads the known ramp or an identity table, and reads how far
 * the clock moved during the call. WaitForKnownLUT looks for the ramp, WaitForLUT for its
 * disappearance; both look again after 500 ms pauses up to a limit. One test runs on a scaled
 * system clock instead and watches the Qt event loop.
 */
#include "platform/system/ScaledClock.h"
#include "platform/system/SystemClock.h"
#include "tests/support/SimulatedRig.h"
#include "tests/zentyrcal/app/AppFixture.h"

#include <QCoreApplication>
#include <QTimer>

using namespace zentyr;
using namespace zentyr::test;
using namespace std::chrono_literals;

namespace {

class AppLutWaitsTest : public AppFixture {
protected:
    app::App& makeLutApp()
    {
        app::AppEnvironment env = environment();
        env.displays = &rig.displays();
        m_app = std::make_unique<app::App>(env);
        return *m_app;
    }
    display::DisplayId display1024() { return rig.displayWithLut(1024); }
    // Milliseconds the call took on the test's clock.
    template <typename Call>
    int64_t elapsedMs(Call&& call)
    {
        const auto start = clock.now();
        call();
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - start).count();
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void loadIdentity(display::DisplayId id)
    {
        ASSERT_TRUE(rig.displays().setTransferTables(id, display::TransferTables::identity(1024)).ok());
    }

    SimulatedRig rig{SimulatedRig::builtInPanels({1024})};

private:
    // Declared after rig so that it is destroyed first: the application holds a pointer to the
    // rig's displays.
    std::unique_ptr<app::App> m_app;
};

TEST_F(AppLutWaitsTest, AllowEventsForRunsTimersWhileItWaits)
{
    app::App& app = makeLutApp();
    bool fired = false;
    clock.schedule(500ms, [&] { fired = true; });
    // The count is in ticks of 1/60 second, so 60 ticks are 1000 ms and the timer at 500 ms falls
    // inside the wait.
    EXPECT_EQ(elapsedMs([&] { app.AllowEventsFor(60); }), 1000);
    EXPECT_TRUE(fired);
    EXPECT_EQ(elapsedMs([&] { app.AllowEventsFor(-5); }), 0) << "a negative count is no wait";
}

TEST_F(AppLutWaitsTest, AllowEventsForKeepsTheEventLoopRunningOnScaledTime)
{
    system::ScaledClock scaled(std::make_unique<system::SystemClock>(), 100);
    app::AppEnvironment env{globals, dialogs, scaled};
    app::App app(env);
    bool eventRun = false;
    QTimer::singleShot(0, [&] { eventRun = true; });
    const auto start = scaled.now();
    app.AllowEventsFor(60);
    EXPECT_GE(scaled.now() - start, 1s);
    EXPECT_TRUE(eventRun);
}

TEST_F(AppLutWaitsTest, TheKnownRampIsFoundAtOnceAndThenOnePause)
{
    app::App& app = makeLutApp();
    const display::DisplayId id = display1024();
    ASSERT_NE(id, 0u);
    app.SetKnownLUT(id);
    const display::TransferTables tables = rig.displays().transferTables(id).value();
    // Entry i of the ramp holds i + 1 of 1023: entry 0 is 1, entry 1022 already full scale. An
    // identity table has 0 in entry 0.
    EXPECT_FLOAT_EQ(tables.green[0] * 1023, 1.0f);
    EXPECT_FLOAT_EQ(tables.blue[1022] * 1023, 1023.0f);
    EXPECT_EQ(elapsedMs([&] { app.WaitForKnownLUT(id); }), 500);
}

TEST_F(AppLutWaitsTest, ARampThatNeverComesEndsAtTheLimitWithoutTheLastPause)
{
    app::App& app = makeLutApp();
    const display::DisplayId id = display1024();
    // Ten pauses make exactly 300 ticks, which is not yet past the limit; the eleventh makes 330,
    // and 11 x 500 ms is 5500.
    loadIdentity(id);
    // Pauses of 500 ms until more than 300 ticks have passed.
    EXPECT_EQ(elapsedMs([&] { app.WaitForKnownLUT(id); }), 5500);
}

// The waits block the interface in their pauses: neither input nor timers are handled.
TEST_F(AppLutWaitsTest, TheLutWaitsRunNoEvents)
{
    app::App& app = makeLutApp();
    const display::DisplayId id = display1024();
    // Each wait gets the table that can never satisfy it, so both run to the limit.
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known ? "WaitForKnownLUT" : "WaitForLUT");
        if (known)
            loadIdentity(id);
        else
            app.SetKnownLUT(id);
        bool eventRun = false;
        QTimer::singleShot(0, [&] { eventRun = true; });
        EXPECT_EQ(elapsedMs([&] { known ? app.WaitForKnownLUT(id) : app.WaitForLUT(id); }), 5500);
        EXPECT_FALSE(eventRun);
        // Also needed because the pending timer refers to eventRun, which ends with this round.
        QCoreApplication::processEvents();
        EXPECT_TRUE(eventRun);
    }
}

TEST_F(AppLutWaitsTest, WaitForLUTBothWays)
{
    app::App& app = makeLutApp();
    const display::DisplayId id = display1024();
    app.SetKnownLUT(id);
    EXPECT_EQ(elapsedMs([&] { app.WaitForLUT(id); }), 5500) << "the ramp stays: the limit, no last pause";

    loadIdentity(id);
    EXPECT_EQ(elapsedMs([&] { app.WaitForLUT(id); }), 500) << "entry 0 differs at once: one pause";

    app.SetKnownLUT(id);
    // The looks at 0 and 500 ms still find the ramp, the one at 1000 ms does not; the last pause
    // makes 1500.
    clock.schedule(1s, [&] { loadIdentity(id); });  // another program loads its table meanwhile
    EXPECT_EQ(elapsedMs([&] { app.WaitForLUT(id); }), 1500);
}

TEST_F(AppLutWaitsTest, AMissingDisplayReadsAsNoTable)
{
    app::App& app = makeLutApp();
    EXPECT_EQ(elapsedMs([&] { app.WaitForKnownLUT(987654); }), 5500);
    EXPECT_EQ(elapsedMs([&] { app.WaitForLUT(987654); }), 5500 + 500) << "nothing compared: the last pause";
    app.SetKnownLUT(987654);  // reported to the silent debug sink only
}

}  // namespace
