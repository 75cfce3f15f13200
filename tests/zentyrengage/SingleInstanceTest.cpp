// One notifier per user: a second launch on a private session bus, the URL hand-off to the
// running one, and the two ways the bus ends it.
#include "tests/support/RigTools.h"
#include "tests/support/SessionBus.h"
#include "tests/zentyrengage/EngageFixtures.h"
#include "zentyrengage/app/AppDelegate.h"
#include "zentyrengage/app/Config.h"
#include "zentyrengage/base/UserDefaults.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <gtest/gtest.h>

namespace zentyr::engage {
namespace {

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!bus.available())
            ZENTYR_MISSING_TOOL(zentyr::test::rig::dbusDaemon, "it did not start");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        probe = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), "probe"));
    }
    void TearDown() override
    {
        probe.reset();
        QDBusConnection::disconnectFromBus("probe");
    }

    // A running notifier, idle for want of a configuration address.
    std::unique_ptr<test::EngageProcess> startFirst(const QStringList& arguments)
    {
        auto first = std::make_unique<test::EngageProcess>(arguments, environment);
        EXPECT_TRUE(first->waitForLine("Failed EnvironmentInfoReceived"));
        return first;
    }
    QDBusMessage callFirst(const QString& method, const QVariantList& arguments = {},
                           const QString& interface = QString::fromLatin1(kServiceName))
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, interface, method);
        call.setArguments(arguments);
        return probe->call(call, QDBus::Block, 10000);
    }

    zentyr::test::SessionBus bus;
    QProcessEnvironment environment;
    std::unique_ptr<QDBusConnection> probe;
};

TEST_F(SingleInstanceTest, ASecondLaunchSaysSoAndLeavesTheFirstAlone)
{
    auto first = startFirst({"productLine=X"});
    test::EngageProcess second({"productLine=Y"}, environment);
    ASSERT_TRUE(second.waitForEnd());
    EXPECT_FALSE(second.crashed());
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.lines(), QStringList{"Another instance is running"});

    const QDBusMessage ping = callFirst("Ping", {}, "org.freedesktop.DBus.Peer");
    EXPECT_EQ(ping.type(), QDBusMessage::ReplyMessage) << ping.errorMessage().toStdString();
    EXPECT_EQ(userDefaultString("productLine"), "X");
}

TEST_F(SingleInstanceTest, AUrlIsHandedToTheRunningOne)
{
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), "first");
    {
        AppDelegate first(connection);
        first.applicationDidFinishLaunching({"", "productLine=X"});
        ASSERT_EQ(first.appManager().queryParams()->productLine, "X");

        test::EngageProcess second({"zentyrengage:?productLine=Y&env=staging"}, environment);
        ASSERT_TRUE(second.waitForEnd());
        EXPECT_FALSE(second.crashed());
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(second.output(), QString());
        EXPECT_EQ(first.appManager().queryParams()->productLine, "Y");
        EXPECT_EQ(Config::current()->environment, Environment::staging);
        EXPECT_EQ(userDefaultString("productLine"), "Y");
    }
    QDBusConnection::disconnectFromBus("first");
}

TEST_F(SingleInstanceTest, AnOpenUrlWithoutAProductLineEndsTheRunningOne)
{
    auto first = startFirst({"productLine=X"});
    callFirst("OpenUrl", {QStringLiteral("zentyrengage:?env=staging&productLine=")});
    ASSERT_TRUE(first->waitForEnd());
    EXPECT_FALSE(first->crashed());
    EXPECT_EQ(first->exitCode(), 0);
}

TEST_F(SingleInstanceTest, QuitEndsItWithStatusZero)
{
    auto first = startFirst({"productLine=X"});
    const QDBusMessage answer = callFirst("Quit");
    EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
    ASSERT_TRUE(first->waitForEnd());
    EXPECT_FALSE(first->crashed());
    EXPECT_EQ(first->exitCode(), 0);
}

TEST_F(SingleInstanceTest, TheNameIsFreeAgainOnceTheFirstHasEnded)
{
    startFirst({"productLine=X"})->waitForEnd(std::chrono::milliseconds(0));  // killed as it goes
    auto next = startFirst({"productLine=Z"});
    const QDBusMessage ping = callFirst("Ping", {}, "org.freedesktop.DBus.Peer");
    EXPECT_EQ(ping.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(userDefaultString("productLine"), "Z");
}

}  // namespace
}  // namespace zentyr::engage
