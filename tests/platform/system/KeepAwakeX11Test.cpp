/*
 * Runs keep-awake against real X servers and checks that a held server stays unblanked, that it
 * blanks again once the last hold is gone, and that its saver settings are as before. The servers
 * are observed through xset and through separate X connections, so the results do not depend on
 * what the services report about themselves. TwoServers shortens the savers' timeouts, notes the
 * settings and then watches both servers; its availability has to be checked before its other
 * methods are used. The watching loops pump Qt's events, because work queued for the test's thread
 * would otherwise not run. One test takes its hold in another process, which it kills.
 */
#include "platform/system/DesktopSystemServices.h"
#include "tests/support/TempHome.h"
#include "tests/support/XorgSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace zentyr::system {
namespace {

constexpr int kSaverSeconds = 2;
// 3 * 2 * 1000 = 6000 ms, long enough for an unheld server to have blanked well before the watch
// ends.
constexpr int kHoldMs = 3 * kSaverSeconds * 1000;

// Two servers, each with its screen saver (and DPMS, where the server has it) after two
// seconds, and a look at their state apart from the code under test.
struct TwoServers {
    TwoServers()
    {
        for (auto& server : servers) {
            // Stops at the first server that is not there. settingsBefore then has fewer entries
            // than servers, so the other methods must not be used until available() has said yes.
            if (!server.available())
                return;
            server.run("xset", {"s", QString::number(kSaverSeconds), QString::number(kSaverSeconds)});
            QByteArray query;
            server.run("xset", {"q"}, &query);
            // A server without DPMS says so in its query output; the DPMS timeouts are set just
            // where that sentence is absent.
            if (!query.contains("does not have the DPMS"))
                server.run("xset", {"dpms", "2", "2", "2"});
            // Noted after the timeouts were shortened, so the settings expected back are the
            // two-second ones and not the server's defaults.
            settingsBefore.push_back(saverSettings(server));
        }
    }
    bool available() const { return servers[0].available() && servers[1].available(); }
    QStringList displays() const { return {servers[0].display(), servers[1].display()}; }

    // xset's view of the settings: the timeouts and DPMS lines, never the state.
    static QByteArray saverSettings(test::XorgSession& server)
    {
        QByteArray query;
        server.run("xset", {"q"}, &query);
        QByteArray settings;
        for (const QByteArray& line : query.split('\n'))
            if (line.contains("timeout:") || line.contains("Standby:") || line.contains("DPMS is"))
                settings += line.trimmed() + '\n';
        return settings;
    }
    // Whether a server's screen saver is on now (XScreenSaverQueryInfo), or its monitor not "On".
    static bool blanked(const test::XorgSession& server)
    {
        // Each look opens and closes a connection of its own, apart from the connections of the
        // services under test.
        Display* display = XOpenDisplay(server.display().toLocal8Bit().constData());
        if (!display)
            return false;
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
        // The saver's state alone decides here; a monitor switched off by DPMS is found by
        // monitorOff().
        const bool on = info->state == ScreenSaverOn;
        XFree(info);
        XCloseDisplay(display);
        return on;
    }
    static bool monitorOff(test::XorgSession& server)
    {
        QByteArray query;
        server.run("xset", {"q"}, &query);
        // A server without DPMS prints no monitor line, so the line has to be present before its
        // value can count as off.
        return query.contains("Monitor is") && !query.contains("Monitor is On");
    }
    bool anyBlanked()
    {
        for (auto& server : servers)
            if (blanked(server) || monitorOff(server))
                return true;
        return false;
    }
    // Watches the servers for `ms`: false as soon as one blanks.
    bool awakeFor(int ms)
    {
        // Looks about every 200 ms, so a 6000 ms watch makes at most some 30 rounds. Returning at
        // the first blanked server ends a failing watch early.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            QCoreApplication::processEvents();
            if (anyBlanked())
                return false;
            QThread::msleep(200);
        }
        return true;
    }
    // Whether every server blanks within the saver's time and a little more.
    bool allBlankAgain()
    {
        // 2 * 1000 + 1500 = 3500 ms: the saver's timeout and a margin. Nothing may report activity
        // to the servers during this sleep, since that would start their idle time again.
        QThread::msleep(kSaverSeconds * 1000 + 1500);
        for (auto& server : servers)
            if (!blanked(server))
                return false;
        return true;
    }
    void expectSettingsBack()
    {
        // Pairs each server with its own entry by index, which needs a constructor that ran
        // through for both servers.
        for (std::size_t i = 0; i < servers.size(); ++i)
            EXPECT_EQ(saverSettings(servers[i]), settingsBefore[i]) << "server " << i;
    }

    std::array<test::XorgSession, 2> servers;
    std::vector<QByteArray> settingsBefore;
};

#define REQUIRE_SERVERS(rig)                                                                                           \
    if (!(rig).available())                                                                                            \
    ZENTYR_MISSING_TOOL((rig).servers[0].missingTool(), (rig).servers[0].problem().toStdString())

// The server's idle time: how long since the last input or activity report.
unsigned long idleMs(const test::XorgSession& server)
{
    Display* display = XOpenDisplay(server.display().toLocal8Bit().constData());
    if (!display)
        return 0;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
    // Milliseconds, as the extension reports them, so the value compares directly with the beat's
    // count().
    const unsigned long idle = info->idle;
    XFree(info);
    XCloseDisplay(display);
    return idle;
}

// The bus addresses lead to a socket that does not exist, so no desktop service can grant the hold
// and it has to come from the X servers alone. Opening a link is answered with false and starts
// nothing.
DesktopOptions withoutBuses(const QStringList& displays)
{
    DesktopOptions options;
    options.sessionBusAddress = "unix:path=/nonexistent/bus";
    options.systemBusAddress = "unix:path=/nonexistent/bus";
    options.openUrl = [](const QUrl&) { return false; };
    options.xDisplays = displays;
    return options;
}

TEST(KeepAwakeX11Test, AHeldKeepAwakeKeepsEveryServerAwakeAndLetsGoWithItsSettingsUntouched)
{
    TwoServers rig;
    REQUIRE_SERVERS(rig);
    // Also leaves both servers blanked, which is the state the first hold must end: without it the
    // check right after keepAwake() would show nothing.
    ASSERT_TRUE(rig.allBlankAgain()) << "the servers' own screen savers work before any hold";

    DesktopSystemServices services(withoutBuses(rig.displays()));
    const auto first = services.keepAwake("Measuring");
    ASSERT_TRUE(first.ok()) << first.error().message << " (a server alone is a hold)";
    EXPECT_FALSE(rig.anyBlanked()) << "a blanked screen comes back at once";
    const auto second = services.keepAwake("Second run");
    ASSERT_TRUE(second.ok());
    EXPECT_TRUE(rig.awakeFor(kHoldMs)) << "no server blanks while held, for three saver timeouts";

    ASSERT_TRUE(services.allowSleep(first.value()));
    // Watches for 2 * 1000 + 1000 = 3000 ms, past the two-second timeout, so a release that ended
    // both holds would show as a blanked server.
    EXPECT_TRUE(rig.awakeFor(kSaverSeconds * 1000 + 1000)) << "the second hold still keeps them awake";
    ASSERT_TRUE(services.allowSleep(second.value()));
    rig.expectSettingsBack();
    EXPECT_TRUE(rig.allBlankAgain()) << "with the last hold gone the servers blank again";
}

// A test's worker thread (the analysis program's) takes and gives back its keep-awake; the beat
// runs on the services' thread meanwhile, so the server's idle time never grows past a beat.
TEST(KeepAwakeX11Test, AKeepAwakeTakenOnAWorkerThreadBeatsWhileHeld)
{
    test::XorgSession server;
    if (!server.available())
        ZENTYR_MISSING_TOOL(server.missingTool(), server.problem().toStdString());
    constexpr std::chrono::milliseconds beat{400};
    DesktopOptions options = withoutBuses({server.display()});
    options.keepAwakeBeat = beat;
    DesktopSystemServices services(std::move(options));

    // Starts as an error, so the token counts as taken only if the worker really assigned it.
    base::Result<KeepAwakeToken> token = base::Error{0, "not taken"};
    // Joined at once: the result is read after the worker has ended, so the two threads do not
    // touch it at the same time.
    std::thread([&] { token = services.keepAwake("Measuring on a worker"); }).join();
    ASSERT_TRUE(token.ok()) << token.error().message;

    unsigned long longestIdle = 0;
    QElapsedTimer watch;
    watch.start();
    while (watch.elapsed() < 10 * beat.count()) {
        // The services were built on this thread, so their beat needs this thread's events to be
        // processed.
        QCoreApplication::processEvents();
        longestIdle = std::max(longestIdle, idleMs(server));
        QThread::msleep(50);
    }
    // Over 4000 ms of watching the idle time must stay under 4 * 400 = 1600 ms. Without a beat it
    // would grow with the watch and pass that limit.
    EXPECT_LT(longestIdle, 4u * beat.count()) << "every beat tells the server the user is active";

    base::Result<void> released = base::Error{0, "not given back"};
    std::thread([&] { released = services.allowSleep(token.value()); }).join();
    ASSERT_TRUE(released);
    watch.restart();
    // Runs for 6 * 400 = 2400 ms with events still processed, so a beat that had not stopped would
    // get its chance to fire.
    while (watch.elapsed() < 6 * beat.count()) {
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    // At least 2000 ms idle is expected; a beat still running every 400 ms would keep the value
    // far below that.
    EXPECT_GE(idleMs(server), 5u * beat.count()) << "the beat stops with the last hold";
}

TEST(KeepAwakeX11Test, AProgramKilledWhileHoldingLetsGoOfEveryServer)
{
    TwoServers rig;
    REQUIRE_SERVERS(rig);
    QProcess holder;
    holder.start(test::binPath("keep_awake_holder"), rig.displays());
    // The holder prints its word after keepAwake() has returned, so from here on the hold is in
    // place or refused.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readAllStandardOutput().trimmed(), "held");
    EXPECT_TRUE(rig.awakeFor(kHoldMs));

    // A killed process runs no destructors, so nothing in the holder gives the keep-awake back;
    // the servers see just its connections close.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(5000));
    rig.expectSettingsBack();
    EXPECT_TRUE(rig.allBlankAgain()) << "the servers let go of a program that died holding";
}

}  // namespace
}  // namespace zentyr::system
