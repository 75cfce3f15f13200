// The wake observer over logind's PrepareForSleep on a private bus that stands for the system
// bus (DBUS_SYSTEM_BUS_ADDRESS), on which the test owns "org.freedesktop.login1". In a binary of
// its own: the process's system-bus connection is made once, from the address of that moment.
#include "tests/support/RigTools.h"
#include "tests/support/SessionBus.h"
#include "tests/zentyrtray/tasks/TasksFixture.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/SystemObservers.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// One test sends logind's signal twice, for going to sleep and for waking, and follows it from the
// bus through the sleep source to the observer, the timer and the reload. The source turns the bus
// signal into Qt signals, and waking leaves the timer armed. Moving the fixture's time forward
// then brings the load, seen in the plugin's list and the status log.
class WakeOverBusTest : public TasksFixture {};

QDBusMessage prepareForSleep(bool starting)
{
    QDBusMessage signal =
        QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
    // The single boolean gives the direction: true before the sleep, false after the resume.
    signal << starting;
    return signal;
}

TEST_F(WakeOverBusTest, LogindsWakeArmsTheReloadForTenSeconds)
{
    SessionBus bus;
    if (!bus.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::dbusDaemon, "it did not start");
    QDBusConnection logind = QDBusConnection::connectToBus(bus.address(), "logind");
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().toUtf8());
    const std::unique_ptr<system::SleepWakeSource> source = system::makeLogindSleepWakeSource();
    ASSERT_TRUE(source->available());

    const display::DisplayId studio = displays.add("Panel A", {0, 0, 2560, 1440});
    writeRecords({{studio, 1, "Studio"}});
    app->globals().gGammaTracker = plugins.newTracker();
    tray::LoadLUTs loads(*app);
    tray::LUTLoadTimer timer(*app, loads);
    tray::NSWorkSpaceNotifications observer(*app, *source);
    // Qt calls slots in the order they were connected, so the spies come after the observer.
    QSignalSpy sleeping(source.get(), &system::SleepWakeSource::goingToSleep);
    QSignalSpy waking(source.get(), &system::SleepWakeSource::wokeUp);

    ASSERT_TRUE(logind.send(prepareForSleep(true)));
    // The wait runs the event loop, which delivers the bus message; 30000 is only the upper limit
    // in milliseconds.
    ASSERT_TRUE(sleeping.wait(30000));
    EXPECT_FALSE(timer.isArmed()) << "going to sleep does nothing";

    ASSERT_TRUE(logind.send(prepareForSleep(false)));
    ASSERT_TRUE(waking.wait(30000));
    EXPECT_TRUE(app->state().fWakingFromSleep);
    EXPECT_EQ(timer.remaining(), 10000);
    advanceMs(10000);
    EXPECT_EQ(plugins.loaded, QVector<display::DisplayId>{studio});
    EXPECT_EQ(statusLines(), QStringList({"", "Waking from sleep: Studio from profile", kLoadedLine, ""}));
    // Qt keeps named connections for the whole process, so the local object's end alone would not
    // remove this one.
    QDBusConnection::disconnectFromBus("logind");
}

}  // namespace
