/*
 * Plays the panel's part over one named bus connection, which must come up before the object and
 * the names are put on it. An item's registration call arrives as an event and leaves the item's
 * service and path in the object; every later question is sent there, so waitForItem() has to
 * succeed first. Properties are read through the standard Properties interface, and menu calls
 * read the item's Menu property first to learn where to go. Calls block until a reply or the
 * timeout, and a failed one comes back as an empty value or false.
 */
#include "tests/support/StatusNotifierHost.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>

namespace zentyr::test {
namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");
// Once this runs out, call() returns an error message instead of a reply, which the callers'
// checks of the reply type catch.
constexpr int kCallTimeoutMs = 10000;

// One (ia{sv}av) node of a dbusmenu layout; its children are read only at the top level.
StatusNotifierHost::Entry readNode(const QDBusArgument& node, std::vector<StatusNotifierHost::Entry>* children)
{
    StatusNotifierHost::Entry entry;
    QVariantMap properties;
    node.beginStructure();
    node >> entry.id >> properties;
    node.beginArray();
    while (!node.atEnd()) {
        QDBusVariant child;
        node >> child;
        // A child must be taken off the array even when nobody wants it, or atEnd() would not come
        // true. The nested call gets a null list, so a root with A and B, where B holds C, yields
        // A and B only.
        if (children)
            children->push_back(readNode(child.variant().value<QDBusArgument>(), nullptr));
    }
    node.endArray();
    node.endStructure();
    entry.label = properties.value(QStringLiteral("label")).toString();
    // dbusmenu leaves out properties that have their default value, so a missing "enabled" means
    // true, and a missing "type" means an ordinary entry.
    entry.enabled = properties.value(QStringLiteral("enabled"), true).toBool();
    entry.separator = properties.value(QStringLiteral("type")).toString() == QLatin1String("separator");
    return entry;
}

}  // namespace

StatusNotifierHost::StatusNotifierHost(const QString& address)
    : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("zentyr-test-status-host")))
{
    if (!m_bus.isConnected())
        return;
    // The object is exported before the watcher's name is claimed, so an item that sees the name
    // appear finds the object behind it. The chain stops at the first failure, and only all three
    // steps together count as registered.
    m_registered = m_bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                            QDBusConnection::ExportAllProperties) &&
        m_bus.registerService(kWatcher) &&
        m_bus.registerService(QStringLiteral("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid()));
}

// Qt keeps the connection in a process-wide table under its name, so it is dropped by the same
// name that the constructor gave it.
StatusNotifierHost::~StatusNotifierHost()
{
    m_bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    m_bus.interface()->unregisterService(kWatcher);
    QDBusConnection::disconnectFromBus(QStringLiteral("zentyr-test-status-host"));
}

// Qt fills the trailing message parameter with the call itself; it is not part of the D-Bus
// signature, and it is the source of the sender's bus name.
void StatusNotifierHost::RegisterStatusNotifierItem(const QString& serviceOrPath, const QDBusMessage& message)
{
    // Items name either their service or, on the sender's connection, their object path.
    const bool isPath = serviceOrPath.startsWith(QLatin1Char('/'));
    // "/Item" sent from ":1.7" gives service ":1.7" and path "/Item"; "org.example.Item" gives
    // that service and the default path. A later registration replaces this pair, while m_items
    // keeps them all.
    m_itemService = isPath ? message.service() : serviceOrPath;
    m_itemPath = isPath ? serviceOrPath : QStringLiteral("/StatusNotifierItem");
    m_items << m_itemService + m_itemPath;
    emit StatusNotifierItemRegistered(m_itemService + m_itemPath);
}

bool StatusNotifierHost::waitForItem(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The registration is delivered by this thread's event loop, so the loop has to run here; a
    // plain sleep would not let it in.
    while (m_items.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return !m_items.isEmpty();
}

QVariant StatusNotifierHost::itemProperty(const QString& name) const
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        m_itemService, m_itemPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kItemInterface << name;
    const QDBusMessage reply = m_bus.call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Get wraps its answer in a variant, taken off here. Structures and arrays stay a
    // QDBusArgument, which the caller reads field by field.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QImage StatusNotifierHost::iconImage() const
{
    const QVariant value = itemProperty(QStringLiteral("IconPixmap"));
    QImage largest;
    if (!value.canConvert<QDBusArgument>())
        return largest;
    // a(iiay): width, height and ARGB32 pixels in network byte order.
    const QDBusArgument images = value.value<QDBusArgument>();
    images.beginArray();
    while (!images.atEnd()) {
        int width = 0, height = 0;
        QByteArray pixels;
        images.beginStructure();
        images >> width >> height >> pixels;
        images.endStructure();
        // The null image has width 0, so this also drops widths of zero or less. Widths 22, 48, 32
        // leave 48, and of two equal widths the first stays. The product is taken in qsizetype, so
        // that large sizes do not overflow int.
        if (width <= largest.width() || height <= 0 || pixels.size() != qsizetype(width) * height * 4)
            continue;
        QImage image(width, height, QImage::Format_ARGB32);
        const auto* p = reinterpret_cast<const uchar*>(pixels.constData());
        // Alpha comes first in each pixel, so p[0] goes last into qRgba; building the value this
        // way works in either host byte order.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, p += 4)
                image.setPixel(x, y, qRgba(p[1], p[2], p[3], p[0]));
        largest = image;
    }
    images.endArray();
    return largest;
}

QString StatusNotifierHost::toolTip() const
{
    // (sa(iiay)ss): icon name, icon pixmaps, title, description.
    const QVariant value = itemProperty(QStringLiteral("ToolTip"));
    if (!value.canConvert<QDBusArgument>())
        return {};
    const QDBusArgument tip = value.value<QDBusArgument>();
    QString iconName, title, description;
    tip.beginStructure();
    tip >> iconName;
    tip.beginArray();
    // The title lies behind the pixmaps, and the argument can only be read in order, so they are
    // read and dropped.
    while (!tip.atEnd()) {
        int width = 0, height = 0;
        QByteArray pixels;
        tip.beginStructure();
        tip >> width >> height >> pixels;
        tip.endStructure();
    }
    tip.endArray();
    tip >> title >> description;
    tip.endStructure();
    return title;
}

QDBusMessage StatusNotifierHost::callMenu(const QString& method, const QVariantList& arguments) const
{
    // The path is asked for on each call, so every menu request costs two round trips.
    const QString menuPath = itemProperty(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_itemService, menuPath.isEmpty() ? QStringLiteral("/") : menuPath, kMenuInterface, method);
    call.setArguments(arguments);
    return m_bus.call(call, QDBus::Block, kCallTimeoutMs);
}

bool StatusNotifierHost::openMenu() const
{
    const bool shown = callMenu(QStringLiteral("AboutToShow"), {0}).type() == QDBusMessage::ReplyMessage;
    // The Event arguments are entry id, event name, data and timestamp; 0u makes the last an
    // unsigned D-Bus integer, as the signature wants.
    const QVariantList opened{0, QStringLiteral("opened"), QVariant::fromValue(QDBusVariant(0)), 0u};
    return shown && callMenu(QStringLiteral("Event"), opened).type() == QDBusMessage::ReplyMessage;
}

std::vector<StatusNotifierHost::Entry> StatusNotifierHost::menuLayout() const
{
    std::vector<Entry> entries;
    // Parent 0 is the root, depth -1 asks for all levels, and the empty list asks for all
    // properties. The reply holds the revision first and the layout second.
    const QDBusMessage reply = callMenu(QStringLiteral("GetLayout"), {0, -1, QStringList()});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return entries;
    // The root's own entry is the return value and is dropped; only its children are wanted.
    readNode(reply.arguments().at(1).value<QDBusArgument>(), &entries);
    return entries;
}

// True means that the item answered the event, and says nothing about what the entry's action did.
bool StatusNotifierHost::click(int id) const
{
    const QVariantList clicked{id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u};
    return callMenu(QStringLiteral("Event"), clicked).type() == QDBusMessage::ReplyMessage;
}

QStringList StatusNotifierHost::rows(const std::vector<Entry>& entries)
{
    QStringList rows;
    for (const Entry& entry : entries)
        rows << (entry.separator ? QStringLiteral("-")
                                 : entry.label + (entry.enabled ? QStringLiteral("|on") : QStringLiteral("|off")));
    return rows;
}

}  // namespace zentyr::test
