// The desktop daemon's double against the real colord, while another client keeps putting a
// profile of its own on top of the device and taking it away again (as our hand-back's stand-in
// comes and goes): a change of night light that meets the device between two states is applied
// once it has settled, as mutter applies it, and the device at rest shows its own default.
#include "tests/support/DesktopColorDaemon.h"
#include "tests/support/ColordDaemon.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/RigTools.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QMap>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace zentyr::test {
namespace {

const QString kService = QStringLiteral("org.freedesktop.ColorManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/ColorManager");
const QString kDevice = QStringLiteral("org.freedesktop.ColorManager.Device");

// Another client's profile of `file` made, put on top of `device` and deleted, again and again
// until `stop`; the rounds it made.
int comeAndGo(const QString& address, const QString& device, const QString& file, const std::atomic<bool>& stop)
{
    const QString name = QStringLiteral("the other client");
    int rounds = 0;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        const auto call = [&](const QString& path, const QString& interface, const QString& method,
                              const QVariantList& arguments) {
            QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
            message.setArguments(arguments);
            return bus.call(message);
        };
        while (!stop) {
            const QMap<QString, QString> properties{{"Filename", file}};
            const QDBusMessage made =
                call(kManagerPath, kService, "CreateProfile",
                     {QStringLiteral("other-%1").arg(rounds), QStringLiteral("temp"), QVariant::fromValue(properties)});
            if (made.type() != QDBusMessage::ReplyMessage || made.arguments().isEmpty())
                break;
            const QVariant profile = made.arguments().first();
            call(device, kDevice, "AddProfile", {QStringLiteral("hard"), profile});
            call(device, kDevice, "MakeProfileDefault", {profile});
            // Deleted, it leaves the device with it.
            call(kManagerPath, kService, "DeleteProfile", {profile});
            ++rounds;
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return rounds;
}

void turnEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

TEST(DesktopColorDaemon, ANightLightChangeBetweenTwoStatesOfTheDeviceIsAppliedOnceItSettles)
{
    ColordDaemon colord;
    if (!colord.available())
        ZENTYR_MISSING_TOOL(colord.missingTool(), "no colord for the test: " + colord.problem().toStdString());
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QStringList applied;
    DesktopColorDaemon daemon(colord, QStringLiteral("DUMMY0"), [&](const QString& file) { applied << file; });
    ASSERT_FALSE(daemon.device().isEmpty());
    const QString own = writeProfile("desktops-own.icc"), other = writeProfile("another-clients.icc");
    ASSERT_TRUE(daemon.addProfile(own, true));
    turnEvents(600);
    ASSERT_EQ(applied.value(applied.size() - 1).toStdString(), own.toStdString()) << "the daemon applied its default";

    std::atomic<bool> stop = false;
    int rounds = 0;
    std::thread otherClient([&] { rounds = comeAndGo(colord.busAddress(), daemon.device(), other, stop); });
    int answered = 0, refused = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 4000) {
        ++answered;
        refused += !daemon.applyAgain();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    stop = true;
    otherClient.join();
    ASSERT_GT(rounds, 50) << "the other client's profile came and went";
    EXPECT_EQ(refused, 0) << "of " << answered << " changes of night light";
    turnEvents(1000);
    EXPECT_EQ(applied.value(applied.size() - 1).toStdString(), own.toStdString())
        << "the device at rest shows the desktop's default";
}

}  // namespace
}  // namespace zentyr::test
