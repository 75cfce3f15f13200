// Keep-awake and sleep word over a private message bus, with stand-ins for the screen saver
// and logind served from a thread of their own (so blocking calls to them are answered).
#include "platform/system/DesktopSystemServices.h"
#include "tests/support/RigTools.h"
#include "tests/support/SessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QMutex>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

namespace zentyr::system {
namespace {

class CallLog {
public:
    void add(const QString& line)
    {
        QMutexLocker lock(&m_mutex);
        m_lines << line;
    }
    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
};

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    explicit FakeScreenSaver(CallLog& log) : m_log(log) {}
public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        // The cookie is logged before it is advanced, so the first caller gets 41 and the second
        // 42, as the log shows.
        m_log.add(QString("Inhibit %1 %2 -> %3").arg(application, reason).arg(m_next));
        return m_next++;
    }
    void UnInhibit(uint cookie) { m_log.add(QString("UnInhibit %1").arg(cookie)); }

private:
    CallLog& m_log;
    uint m_next = 41;
};

class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    explicit FakeLogind(CallLog& log) : m_log(log) {}
public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        m_log.add(QStringList{"Inhibit", what, who, why, mode}.join(' '));
        int fds[2];
        if (::pipe(fds) != 0)
            return {};
        // QDBusUnixFileDescriptor duplicates the descriptor it is given, so both originals can be
        // closed here without closing the one that is returned.
        QDBusUnixFileDescriptor writeEnd(fds[1]);  // a copy goes to the caller
        ::close(fds[1]);
        ::close(fds[0]);
        return writeEnd;
    }

private:
    CallLog& m_log;
};

// One bus with the stand-ins that a test asks for, served from a worker thread.
class BusRig {
public:
    BusRig()
    {
        // Without a bus, service stays null and available() is false; the worker starts either
        // way, so the destructor can stop it in both cases.
        if (bus.available())
            service = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), "fake-services"));
        worker.start();
    }
    ~BusRig()
    {
        objects.clear();
        if (service) {
            service.reset();
            QDBusConnection::disconnectFromBus("fake-services");
        }
        // A QThread must not be destroyed while it runs, so its event loop is ended and the thread
        // waited for.
        worker.quit();
        worker.wait();
    }
    bool available() const { return service && service->isConnected(); }

    template <typename Fake>
    void serve(const QString& name, const QString& path)
    {
        auto fake = std::make_unique<Fake>(log);
        // The object moves to the worker before it is registered, so its slots run there while the
        // test thread blocks in a call to it.
        fake->moveToThread(&worker);
        // The object comes before the name: whoever sees the name appear finds the object already
        // there.
        ASSERT_TRUE(service->registerObject(path, fake.get(), QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service->registerService(name));
        objects.push_back(std::move(fake));
    }

    DesktopOptions options()
    {
        DesktopOptions options;
        // Both addresses lead to the private bus, so that logind, normally on the system bus, and
        // the screen saver, normally on the session bus, are looked for in the same place and the
        // real desktop is left alone.
        options.sessionBusAddress = bus.address();
        options.systemBusAddress = bus.address();
        options.openUrl = [](const QUrl&) { return false; };
        return options;
    }

    // Members are destroyed from last to first, so the bus outlives the connection to it, and the
    // log outlives the objects that refer to it.
    test::SessionBus bus;
    std::unique_ptr<QDBusConnection> service;
    QThread worker;
    CallLog log;
    std::vector<std::unique_ptr<QObject>> objects;
};

// Has to come before serve(), which uses service without checking it for null.
#define REQUIRE_BUS(rig)                                                                                               \
    if (!(rig).available())                                                                                            \
    ZENTYR_MISSING_TOOL(zentyr::test::rig::dbusDaemon, "it did not start")

TEST(DBusServicesTest, KeepAwakeHoldsAScreenSaverInhibitUntilSleepIsAllowed)
{
    BusRig rig;
    REQUIRE_BUS(rig);
    rig.serve<FakeScreenSaver>("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver");
    QCoreApplication::setApplicationName("ZentyrCal");
    DesktopSystemServices services(rig.options());

    const auto first = services.keepAwake("Measuring the display");
    const auto second = services.keepAwake("Second run");
    ASSERT_TRUE(first) << first.error().message;
    ASSERT_TRUE(second);
    EXPECT_NE(first.value(), 0u);
    EXPECT_NE(first.value(), second.value());
    ASSERT_TRUE(services.allowSleep(first.value()));
    // A token is good for one release: the second try is refused, and the log below holds a single
    // UnInhibit. The second token is still held at that point.
    EXPECT_EQ(services.allowSleep(first.value()).code(), static_cast<int>(SystemError::UnknownToken));
    EXPECT_EQ(rig.log.lines(),
              (QStringList{"Inhibit ZentyrCal Measuring the display -> 41", "Inhibit ZentyrCal Second run -> 42",
                           "UnInhibit 41"}));
}

TEST(DBusServicesTest, KeepAwakeFallsBackToALogindIdleInhibitor)
{
    BusRig rig;
    REQUIRE_BUS(rig);
    rig.serve<FakeLogind>("org.freedesktop.login1", "/org/freedesktop/login1");
    QCoreApplication::setApplicationName("ZentyrCalQorvel");
    DesktopSystemServices services(rig.options());

    const auto token = services.keepAwake("Display analysis");
    ASSERT_TRUE(token) << token.error().message;
    EXPECT_EQ(rig.log.lines(), QStringList{"Inhibit idle ZentyrCalQorvel Display analysis block"});
    // FakeLogind has no call to release an inhibitor; with logind it ends when the descriptor is
    // closed.
    EXPECT_TRUE(services.allowSleep(token.value()));
}

TEST(DBusServicesTest, KeepAwakeIsNotSupportedOnABusWithoutEitherService)
{
    BusRig rig;
    REQUIRE_BUS(rig);
    DesktopSystemServices services(rig.options());
    const auto token = services.keepAwake("Measuring");
    EXPECT_EQ(token.code(), static_cast<int>(SystemError::NotSupported));
}

TEST(DBusServicesTest, PrepareForSleepFromLogindReachesSubscribersAndImpostorsAreIgnored)
{
    BusRig rig;
    REQUIRE_BUS(rig);
    // Only the name is claimed, as signals need no registered object. It makes this connection the
    // one whose signal counts.
    ASSERT_TRUE(rig.service->registerService("org.freedesktop.login1"));
    auto source = makeLogindSleepWakeSource(rig.bus.address());
    ASSERT_TRUE(source->available());
    DesktopOptions options = rig.options();
    options.sleepWake = std::move(source);
    DesktopSystemServices services(std::move(options));
    // The spies must exist before the signals are sent, since they record only what comes after
    // them.
    QSignalSpy sleeping(&services, &SystemServices::goingToSleep);
    QSignalSpy waking(&services, &SystemServices::wokeUp);

    const auto prepareForSleep = [](bool starting) {
        auto signal =
            QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
        signal << starting;
        return signal;
    };
    // An impostor's word first; the round trip after it makes sure the bus has passed it on.
    QDBusConnection impostor = QDBusConnection::connectToBus(rig.bus.address(), "impostor");
    ASSERT_TRUE(impostor.send(prepareForSleep(true)));
    ASSERT_TRUE(impostor.interface()->isServiceRegistered("org.freedesktop.login1").value());

    ASSERT_TRUE(rig.service->send(prepareForSleep(true)));
    ASSERT_TRUE(sleeping.wait(30000));
    ASSERT_TRUE(rig.service->send(prepareForSleep(false)));
    ASSERT_TRUE(waking.wait(30000));
    // The impostor's signal was on the bus before the real ones, so had it been accepted the count
    // would be 2.
    EXPECT_EQ(sleeping.count(), 1);
    EXPECT_EQ(waking.count(), 1);
    QDBusConnection::disconnectFromBus("impostor");
}

}  // namespace
}  // namespace zentyr::system

#include "DBusServicesTest.moc"
