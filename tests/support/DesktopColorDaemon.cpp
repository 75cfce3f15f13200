#include "tests/support/DesktopColorDaemon.h"

#include "tests/support/ColordDaemon.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>

namespace zentyr::test {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ColorManager");
const QString kDevice = QStringLiteral("org.freedesktop.ColorManager.Device");

}  // namespace

DesktopColorDaemon::DesktopColorDaemon(const ColordDaemon& colord, const QString& outputName,
                                       std::function<void(const QString&)> apply)
    : m_colord(colord), m_connection("desktop-daemon " + colord.busAddress()), m_apply(std::move(apply))
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusConnection bus = QDBusConnection::connectToBus(colord.busAddress(), m_connection);
    QDBusMessage create =
        QDBusMessage::createMethodCall(kService, "/org/freedesktop/ColorManager", kService, "CreateDevice");
    const QMap<QString, QString> properties{{"Kind", "display"}, {"Mode", "physical"}, {"XRANDR_name", outputName}};
    create.setArguments({"xrandr-" + outputName, QStringLiteral("temp"), QVariant::fromValue(properties)});
    const QDBusMessage reply = bus.call(create);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    m_device = reply.arguments().first().value<QDBusObjectPath>().path();
    bus.connect(kService, m_device, "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

// The device goes with the daemon's connection.
DesktopColorDaemon::~DesktopColorDaemon() { QDBusConnection::disconnectFromBus(m_connection); }

void DesktopColorDaemon::propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface != kDevice || !changed.contains("Profiles"))
        return;
    const auto profiles = qdbus_cast<QList<QDBusObjectPath>>(changed.value("Profiles"));
    const QString now = profiles.isEmpty() ? QString() : profiles.first().path();
    if (now == m_default)
        return;
    m_default = now;
    if (now.isEmpty())
        return;
    const QVariantList file = m_colord.call(now, "org.freedesktop.DBus.Properties", "Get",
                                            {"org.freedesktop.ColorManager.Profile", "Filename"});
    if (file.isEmpty())
        return;
    ++m_applied;
    m_apply(file.first().value<QDBusVariant>().variant().toString());
}

}  // namespace zentyr::test
