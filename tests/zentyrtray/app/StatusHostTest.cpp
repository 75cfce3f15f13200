// The status item as a desktop's panel sees it: the utility runs as a child on a private X
// server and bus whose StatusNotifierWatcher host (this test) came first; the panel reads the
// item's tooltip and exported menu, opens it and clicks an entry, and the child tells what its
// menu model and command timer hold. Without a host, a panel's XEmbed tray on the X server
// (this test again) takes the item.
#include "tests/support/RigTools.h"
#include "tests/support/SessionBus.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TempHome.h"
#include "tests/support/XvfbSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <X11/Xlib.h>

namespace zentyr::test {
namespace {

const QStringList kFixedIdle{"Explain Status...|on",
                             "Launch ZentyrCal|on",
                             "-",
                             "Preferences...|on",
                             "About ZentyrTray...|on",
                             "Take Room Light Measurement...|on",
                             "-",
                             "What's New...|on",
                             "-",
                             "Profile Management...|on",
                             "-"};

constexpr char kNoTrayLine[] = "this desktop has no system tray";

// A panel's XEmbed tray on the test's server, as tint2 has one: it takes the tray selection of
// screen 0, tells the root window's clients so as a tray manager does, and sees the requests of
// the items that ask it to take them.
class XEmbedTray {
public:
    explicit XEmbedTray(const QString& display) : m_display(XOpenDisplay(display.toLocal8Bit().constData()))
    {
        if (!m_display)
            return;
        const Window root = DefaultRootWindow(m_display);
        m_window = XCreateSimpleWindow(m_display, root, 0, 0, 1, 1, 0, 0, 0);
        m_selection = XInternAtom(m_display, "_NET_SYSTEM_TRAY_S0", False);
        m_opcode = XInternAtom(m_display, "_NET_SYSTEM_TRAY_OPCODE", False);
        XSetSelectionOwner(m_display, m_selection, m_window, CurrentTime);
        XEvent manager{};
        manager.xclient.type = ClientMessage;
        manager.xclient.window = root;
        manager.xclient.message_type = XInternAtom(m_display, "MANAGER", False);
        manager.xclient.format = 32;
        manager.xclient.data.l[0] = CurrentTime;
        manager.xclient.data.l[1] = long(m_selection);
        manager.xclient.data.l[2] = long(m_window);
        XSendEvent(m_display, root, False, StructureNotifyMask, &manager);
        XFlush(m_display);
    }
    ~XEmbedTray()
    {
        if (m_display) {
            XDestroyWindow(m_display, m_window);
            XCloseDisplay(m_display);
        }
    }
    XEmbedTray(const XEmbedTray&) = delete;
    XEmbedTray& operator=(const XEmbedTray&) = delete;

    bool owned() const { return m_display && XGetSelectionOwner(m_display, m_selection) == m_window; }
    // Reads what reached the tray; true once an item has asked to be taken.
    bool dockRequested()
    {
        while (m_display && XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            constexpr long kRequestDock = 0;
            if (event.type == ClientMessage && event.xclient.message_type == m_opcode &&
                event.xclient.data.l[1] == kRequestDock)
                m_dockRequested = true;
        }
        return m_dockRequested;
    }

private:
    Display* m_display;
    Window m_window = 0;
    Atom m_selection = 0, m_opcode = 0;
    bool m_dockRequested = false;
};

class StatusHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!bus.available())
            ZENTYR_MISSING_TOOL(zentyr::test::rig::dbusDaemon, "it did not start");
        if (!xvfb.available())
            ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    }
    // The panel's host first (or none), then the utility.
    void start(bool withHost)
    {
        if (withHost) {
            host = std::make_unique<StatusNotifierHost>(bus.address());
            ASSERT_TRUE(host->registered());
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", xvfb.display());
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        // The generic platform theme: no desktop's own one.
        environment.remove("XDG_CURRENT_DESKTOP");
        environment.remove("QT_QPA_PLATFORMTHEME");
        child.setProcessEnvironment(environment);
        child.start(binPath("tray_hosted_child"), {"--gtest_filter=HostedTray.*"});
        ASSERT_TRUE(child.waitForStarted(30000));
        ASSERT_EQ(awaitLine("ready"), "ready") << child.readAllStandardError().toStdString();
        if (withHost) {
            ASSERT_TRUE(host->waitForItem(30000)) << "the item registered with the host";
        }
    }
    void TearDown() override
    {
        if (child.state() == QProcess::NotRunning)
            return;
        child.closeWriteChannel();
        if (!child.waitForFinished(30000))
            child.kill();
        child.waitForFinished();
        EXPECT_EQ(child.exitCode(), 0) << "the child's own checks" << child.readAllStandardOutput().toStdString();
    }

    // The child's next line that starts with prefix, handling events meanwhile: the child's
    // start-up asks this process's host, and the panel's calls answer on the same loop.
    QString awaitLine(const QString& prefix)
    {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && child.state() == QProcess::Running) {
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).trimmed();
                if (line.startsWith(prefix))
                    return line;  // the child's test framework writes its own lines too
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        return {};
    }
    // Handles events for the whole time, or until done() holds.
    void handleEventsFor(int milliseconds, const std::function<bool()>& done = {})
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired() && !(done && done()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // What the child wrote to its standard error so far.
    QString errorOutput()
    {
        m_errors += QString::fromUtf8(child.readAllStandardError());
        return m_errors;
    }
    QString ask(const QByteArray& command, const QString& prefix)
    {
        child.write(command + '\n');
        return awaitLine(prefix);
    }
    // The child's menu model as "title|tag|on" rows.
    QStringList modelRows()
    {
        const QString line = ask("rows", "rows:");
        return line.mid(5).split('\t');
    }
    int idOf(const std::vector<StatusNotifierHost::Entry>& entries, const QString& label)
    {
        for (const auto& entry : entries)
            if (entry.label == label)
                return entry.id;
        return -1;
    }

    SessionBus bus;
    XvfbSession xvfb;
    std::unique_ptr<StatusNotifierHost> host;
    QProcess child;
    QString m_errors;
};

// Longer than the utility waits for a tray to take its item before it says there is none.
constexpr int kPastTheTraysChanceMs = 7000;

TEST_F(StatusHostTest, ThePanelSeesTheItemAndItsMenuAndItsClickReachesTheCommandTimer)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    EXPECT_EQ(host->toolTip(), "ZentyrTray");
    ASSERT_TRUE(host->openMenu());
    const std::vector<StatusNotifierHost::Entry> entries = host->menuLayout();
    const QStringList expected =
        kFixedIdle + QStringList{"Calibrate Left...|on", "Calibrate Right...|off", "-", "Quit|on"};
    EXPECT_EQ(StatusNotifierHost::rows(entries), expected);

    // The exported entries are the model's, tag by tag.
    QStringList exportedFromModel, tags;
    for (const QString& row : modelRows()) {
        const QStringList parts = row.split('|');
        exportedFromModel << (parts.size() == 3 ? parts[0] + '|' + parts[2] : row);
        if (parts.size() == 3)
            tags << parts[1];
    }
    EXPECT_EQ(exportedFromModel, expected);
    EXPECT_EQ(tags, (QStringList{"2360", "2361", "2366", "2368", "2369", "2371", "2370", "2500", "2501", "2372"}));

    const int calibrateLeft = idOf(entries, "Calibrate Left...");
    ASSERT_GT(calibrateLeft, 0);
    ASSERT_TRUE(host->click(calibrateLeft));
    EXPECT_EQ(ask("timer", "timer:"), "timer:2500|Calibrate Left...|0|armed");
}

TEST_F(StatusHostTest, OpeningTheMenuFromThePanelRebuildsItForTheDisplaysOfNow)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    ASSERT_EQ(ask("unplug", "unplugged"), "unplugged");
    ASSERT_TRUE(host->openMenu());
    EXPECT_EQ(StatusNotifierHost::rows(host->menuLayout()),
              kFixedIdle + QStringList({"Calibrate Left...|on", "-", "Quit|on"}));
    EXPECT_EQ(modelRows().size(), kFixedIdle.size() + 3);
}

TEST_F(StatusHostTest, WithoutAHostTheUtilityRunsOnWithoutAVisibleItem)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    EXPECT_EQ(modelRows().size(), kFixedIdle.size() + 4) << "its commands stay reachable through the model";
    EXPECT_EQ(ask("timer", "timer:"), "timer:0||-1|idle");
    EXPECT_EQ(child.state(), QProcess::Running) << "it did not quit";
    // Once no tray has come to take the item, the utility says so, once.
    handleEventsFor(kPastTheTraysChanceMs);
    EXPECT_EQ(errorOutput().count(kNoTrayLine), 1) << errorOutput().toStdString();
}

// A panel started together with the utility takes its tray a moment after the item was shown:
// the item docks in it, and the utility never says that the desktop has no tray.
TEST_F(StatusHostTest, ATrayThatComesJustAfterTheItemTakesItAndNothingSaysThereIsNone)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    XEmbedTray tray(xvfb.display());
    ASSERT_TRUE(tray.owned());
    handleEventsFor(20000, [&] { return tray.dockRequested(); });
    EXPECT_TRUE(tray.dockRequested()) << "the item asked the tray to take it";
    handleEventsFor(kPastTheTraysChanceMs);
    EXPECT_EQ(child.state(), QProcess::Running);
    EXPECT_FALSE(errorOutput().contains(kNoTrayLine)) << errorOutput().toStdString();
}

}  // namespace
}  // namespace zentyr::test
