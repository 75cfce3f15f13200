#include "tests/support/BusDoubles.h"

#include <QDBusConnectionInterface>
#include <QUuid>

namespace zentyr::test {
namespace {

// Qt hands back an existing connection when the name is already in use, so the random suffix gives
// every double a separate one.
QDBusConnection privateConnection(const QString& address)
{
    // A connection of its own, so the name goes when this double goes.
    return QDBusConnection::connectToBus(address, QStringLiteral("double-") + QUuid::createUuid().toString());
}

}  // namespace

FakeFileManager::FakeFileManager(const QString& address) : m_bus(privateConnection(address))
{
    // Stops at the first step that fails, so registered() is true only when the object is exported
    // and the name was obtained.
    m_registered = m_bus.isConnected() &&
        m_bus.registerObject("/org/freedesktop/FileManager1", this, QDBusConnection::ExportAllSlots) &&
        m_bus.registerService("org.freedesktop.FileManager1");
}

FakeFileManager::~FakeFileManager()
{
    m_bus.unregisterService("org.freedesktop.FileManager1");
    QDBusConnection::disconnectFromBus(m_bus.name());
}

void FakeFileManager::ShowItems(const QStringList& uris, const QString&) { shown.push_back(uris); }

FakeNotificationServer::FakeNotificationServer(const QString& address) : m_bus(privateConnection(address))
{
    m_registered = m_bus.isConnected() &&
        m_bus.registerObject("/org/freedesktop/Notifications", this, QDBusConnection::ExportAllSlots) &&
        m_bus.registerService("org.freedesktop.Notifications");
}

FakeNotificationServer::~FakeNotificationServer()
{
    m_bus.unregisterService("org.freedesktop.Notifications");
    QDBusConnection::disconnectFromBus(m_bus.name());
}

uint FakeNotificationServer::Notify(const QString& appName, uint replacesId, const QString& icon,
                                    const QString& summary, const QString& body, const QStringList& actions,
                                    const QVariantMap& hints, int timeout)
{
    posted.push_back({appName, replacesId, icon, summary, body, actions, hints, timeout});
    // Ids count up from 1. A call with replacesId 1 is still added as a new entry, and gets 2 if
    // it is the second.
    return uint(posted.size());
}

FakeNotifier::FakeNotifier(const QString& address, bool goesOnQuit)
    : m_bus(privateConnection(address)), m_goesOnQuit(goesOnQuit)
{
    m_registered = m_bus.isConnected() &&
        m_bus.registerObject("/org/orvanta/ZentyrEngage", this, QDBusConnection::ExportAllSlots) &&
        m_bus.registerService("org.orvanta.ZentyrEngage");
}

FakeNotifier::~FakeNotifier()
{
    m_bus.unregisterService("org.orvanta.ZentyrEngage");
    QDBusConnection::disconnectFromBus(m_bus.name());
}

void FakeNotifier::Quit()
{
    ++quitCalls;
    // Gives up just the name; the connection and the exported object stay until the destructor.
    if (m_goesOnQuit)
        m_bus.unregisterService("org.orvanta.ZentyrEngage");
}

}  // namespace zentyr::test
