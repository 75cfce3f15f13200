#include "tests/support/DesktopColorDaemon.h"

#include "tests/support/ColordDaemon.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFileInfo>
#include <QMap>

#include <utility>

namespace zentyr::test {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ColorManager");
const QString kDevice = QStringLiteral("org.freedesktop.ColorManager.Device");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int kSettleMs = 250;

QVariant propertyOf(const ColordDaemon& colord, const QString& path, const QString& interface, const QString& name)
{
    const QVariantList reply = colord.call(path, kProperties, "Get", {interface, name});
    return reply.isEmpty() ? QVariant() : reply.first().value<QDBusVariant>().variant();
}

}  // namespace

DesktopColorDaemon::DesktopColorDaemon(const ColordDaemon& colord, const QString& outputName,
                                       std::function<void(const QString&)> apply, const Registration& as)
    : DesktopColorDaemon(
          colord, outputName,
          [apply = std::move(apply)](const QString& file, const NightLight::Colour&) { apply(file); }, as)
{
}

DesktopColorDaemon::DesktopColorDaemon(const ColordDaemon& colord, const QString& outputName, Apply apply,
                                       const Registration& as)
    : m_colord(colord), m_connection("desktop-daemon " + colord.busAddress()), m_apply(std::move(apply))
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusConnection bus = QDBusConnection::connectToBus(colord.busAddress(), m_connection);
    QDBusMessage create =
        QDBusMessage::createMethodCall(kService, "/org/freedesktop/ColorManager", kService, "CreateDevice");
    QMap<QString, QString> properties = as.metadata;
    properties.insert("Kind", "display");
    properties.insert("Mode", "physical");
    properties.insert("XRANDR_name", outputName);
    create.setArguments({as.deviceId.isEmpty() ? "xrandr-" + outputName : as.deviceId, QStringLiteral("temp"),
                         QVariant::fromValue(properties)});
    const QDBusMessage reply = bus.call(create);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    m_device = reply.arguments().first().value<QDBusObjectPath>().path();
    // It handles colord's signal after the calls that caused it: once they have stopped a while.
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &DesktopColorDaemon::readDevice);
    bus.connect(kService, m_device, "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

// The device goes with the daemon's connection.
DesktopColorDaemon::~DesktopColorDaemon() { QDBusConnection::disconnectFromBus(m_connection); }

bool DesktopColorDaemon::addProfile(const QString& file, bool asDefault)
{
    QDBusConnection bus(m_connection);
    QString profile = m_colord.profileOfFile(file);
    if (profile.isEmpty()) {
        QDBusMessage create =
            QDBusMessage::createMethodCall(kService, "/org/freedesktop/ColorManager", kService, "CreateProfile");
        const QMap<QString, QString> properties{{"Filename", file}};
        // As the desktop's profile store keeps the user's files: for as long as colord runs.
        create.setArguments({"desktop-" + QFileInfo(file).completeBaseName(), QStringLiteral("normal"),
                             QVariant::fromValue(properties)});
        const QDBusMessage reply = bus.call(create);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        profile = reply.arguments().first().value<QDBusObjectPath>().path();
    }
    const QVariant argument = QVariant::fromValue(QDBusObjectPath(profile));
    QDBusMessage add = QDBusMessage::createMethodCall(kService, m_device, kDevice, "AddProfile");
    add.setArguments({asDefault ? QStringLiteral("hard") : QStringLiteral("soft"), argument});
    if (bus.call(add).type() != QDBusMessage::ReplyMessage)
        return false;
    if (!asDefault)
        return true;
    QDBusMessage made = QDBusMessage::createMethodCall(kService, m_device, kDevice, "MakeProfileDefault");
    made.setArguments({argument});
    return bus.call(made).type() == QDBusMessage::ReplyMessage;
}

void DesktopColorDaemon::propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface != kDevice || !changed.contains("Profiles"))
        return;
    // A device left without a profile is noticed as it happens: the profile it applied is gone.
    if (qdbus_cast<QList<QDBusObjectPath>>(changed.value("Profiles")).isEmpty())
        m_appliedId.clear();
    m_settle.start();
}

void DesktopColorDaemon::holdAnswers(bool held)
{
    m_answersHeld = held;
    if (!held && std::exchange(m_answerDue, false))
        readDevice();
}

void DesktopColorDaemon::readDevice()
{
    if (m_answersHeld) {
        m_answerDue = true;
        return;
    }
    const auto profiles = qdbus_cast<QList<QDBusObjectPath>>(propertyOf(m_colord, m_device, kDevice, "Profiles"));
    if (profiles.isEmpty()) {
        // The next profile it gets is applied, whatever was held for this one.
        m_appliedId.clear();
        m_applyHeld = false;
        return;
    }
    const Default now = defaultOf(profiles.first().path());
    // Gone as it was read: the change that took it is signalled, and read once it has settled.
    if (now.id.isEmpty() || now.file.isEmpty())
        return;
    if (now.id == m_appliedId && !m_applyHeld)
        return;
    apply(now);
}

DesktopColorDaemon::Default DesktopColorDaemon::defaultOf(const QString& profile) const
{
    const QString kProfile = QStringLiteral("org.freedesktop.ColorManager.Profile");
    return {propertyOf(m_colord, profile, kProfile, "ProfileId").toString(),
            propertyOf(m_colord, profile, kProfile, "Filename").toString()};
}

void DesktopColorDaemon::apply(const Default& profile)
{
    m_applyHeld = false;
    m_appliedId = profile.id;
    ++m_applied;
    m_apply(profile.file, m_nightLight);
}

// At each change of temperature mutter applies the device's default profile again, its vcgt
// times the new temperature's colour, over whatever the ramp holds. A device met between two
// states (its default gone as it was read) is applied once it has settled, as mutter applies a
// device once it has read it whole.
bool DesktopColorDaemon::applyAgain()
{
    const auto profiles = qdbus_cast<QList<QDBusObjectPath>>(propertyOf(m_colord, m_device, kDevice, "Profiles"));
    if (profiles.isEmpty())
        return false;
    const Default now = defaultOf(profiles.first().path());
    if (now.id.isEmpty() || now.file.isEmpty()) {
        m_applyHeld = true;
        m_settle.start();
        return true;
    }
    apply(now);
    return true;
}

bool DesktopColorDaemon::setNightLight(const NightLight::Colour& colour)
{
    m_nightLight = colour;
    return applyAgain();
}

}  // namespace zentyr::test
