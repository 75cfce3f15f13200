#include "platform/display/X11DisplayServices.h"

#include "platform/display/Edid.h"
#include "platform/display/ScreenPixels.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "platform/display/SimulatedWorld_p.h"
#include "platform/display/x11/RandrConnection.h"

#include <QHash>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QSocketNotifier>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zentyr::display {

namespace {

const QUuid kUuidNamespace("{0b3f6e2a-5c71-4d8e-a9f4-2e6d1c8b7a53}");
// Output names of panels built into the machine.
const char* const kBuiltInPrefixes[] = {"eDP", "LVDS", "DSI"};

// What the EDID says of the monitor, serial or none: two displays that give the same are two of a
// model alike to whoever tells displays apart by their EDID (colord and the desktops' daemons).
QString edidIdentity(const base::Result<EdidIdentity>& edid)
{
    if (!edid)
        return {};
    return QString("%1:%2:%3:%4")
        .arg(edid.value().manufacturer)
        .arg(edid.value().productCode)
        .arg(edid.value().serialNumber)
        .arg(edid.value().serialText);
}

// The EDID's own key for the display; empty where it gives no serial to tell one from another.
QString edidKey(const base::Result<EdidIdentity>& edid)
{
    if (!edid || !edid.value().hasSerial())
        return {};
    return "edid:" + edidIdentity(edid);
}

// The EDID's key where it names one display of those listed; the output's name tells apart
// displays without one and displays whose EDIDs give the same key (two of a model that report
// one serial, as many panels do).
QString uuidFor(const x11::RandrOutput& output, const base::Result<EdidIdentity>& edid, bool keyShared)
{
    QString key = keyShared ? QString() : edidKey(edid);
    if (key.isEmpty())
        key = edid ? QString("output:%1:%2:%3")
                         .arg(output.name, edid.value().manufacturer, QString::number(edid.value().productCode))
                   : "output:" + output.name;
    return QUuid::createUuidV5(kUuidNamespace, key).toString(QUuid::WithoutBraces).toUpper();
}

uint16_t toRampEntry(float value)
{
    return static_cast<uint16_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 65535.0));
}

}  // namespace

struct X11DisplayServices::Private {
    X11DisplayServices* owner = nullptr;
    QRecursiveMutex mutex;  // a simulated sensor may ask from its own thread
    std::unique_ptr<x11::RandrConnection> connection;
    base::Status connectionProblem;  // no server, or no RandR 1.2
    std::unique_ptr<QSocketNotifier> notifier;
    QVector<DisplayInfo> announced;
    QHash<DisplayId, uint32_t> crtcs;  // by display id, as last listed
    bool simulated = false;
    QStringList panels;
    QHash<QString, std::optional<detail::PanelIdentity>> identities;  // by panel path, read once

    QString panelPath(int index) const
    {
        return index < panels.size() ? panels[index] : SimulatedDisplayServices::builtInPanelPath();
    }

    const detail::PanelIdentity* panelIdentity(int index)
    {
        const QString path = panelPath(index);
        auto found = identities.find(path);
        if (found == identities.end()) {
            auto read = detail::readPanelIdentity(path);
            found = identities.insert(path, read ? std::optional(read.value()) : std::nullopt);
        }
        return found->has_value() ? &**found : nullptr;
    }

    QVector<DisplayInfo> infos()
    {
        QVector<DisplayInfo> out;
        crtcs.clear();
        if (!connection)
            return out;
        QVector<x11::RandrOutput> outputs = connection->activeOutputs();
        // The primary output comes first, as it does among the X screens that profiles are named by.
        std::stable_partition(outputs.begin(), outputs.end(), [](const x11::RandrOutput& o) { return o.primary; });
        QHash<QString, int> edidKeys, identities;
        for (const x11::RandrOutput& output : outputs) {
            const auto edid = parseEdid(output.edid);
            if (const QString key = edidKey(edid); !key.isEmpty())
                ++edidKeys[key];
            if (const QString identity = edidIdentity(edid); !identity.isEmpty())
                ++identities[identity];
        }
        for (const x11::RandrOutput& output : outputs) {
            DisplayInfo info;
            info.id = output.output;
            info.index = static_cast<int>(out.size());
            info.bounds = output.bounds;
            info.main = output.primary;
            info.builtIn = isBuiltInOutput(output.name);
            info.gammaCapacity = output.gammaSize;
            info.outputName = output.name;
            info.edid = output.edid;
            const auto edid = parseEdid(output.edid);
            info.uuid = uuidFor(output, edid, edidKeys.value(edidKey(edid)) > 1);
            info.edidShared = identities.value(edidIdentity(edid)) > 1;
            if (edid) {
                info.vendorId = edid.value().manufacturerId;
                info.productId = edid.value().productCode;
                info.serial = edid.value().serialNumber;
                info.productName = edid.value().productName;
            } else if (simulated) {
                // The simulated panel is the monitor on an output that reports none (the dummy
                // driver's): its identity stands for the EDID, as the virtual displays give it.
                // The display's UUID stays the output's, as profiles and records know it.
                if (const detail::PanelIdentity* panel = panelIdentity(info.index)) {
                    info.vendorId = panel->vendorId;
                    info.productId = panel->productId;
                    info.productName = panel->productName;
                }
            }
            crtcs.insert(info.id, output.crtc);
            out.append(info);
        }
        if (!out.isEmpty() && std::none_of(out.begin(), out.end(), [](const DisplayInfo& i) { return i.main; }))
            out.front().main = true;
        QVector<QRect> areas;
        for (const DisplayInfo& info : out)
            areas.append(info.bounds);
        noteDisplayAreas(areas);
        takeQueuedEventsLater();
        return out;
    }

    // Xlib reads events into its queue while it waits for replies, and then the socket stays
    // quiet: those events are taken on the next turn of the event loop.
    void takeQueuedEventsLater()
    {
        if (notifier && connection->hasQueuedEvents())
            QMetaObject::invokeMethod(
                owner, [self = owner] { self->processEvents(); }, Qt::QueuedConnection);
    }

    base::Result<DisplayInfo> find(DisplayId id)
    {
        if (!connectionProblem)
            return connectionProblem.error();
        for (const DisplayInfo& info : infos())
            if (info.id == id)
                return info;
        return displayFailure(DisplayError::NoSuchDisplay, QString("display %1").arg(id));
    }
};

X11DisplayServices::X11DisplayServices(const QString& displayName, QObject* parent)
    : DisplayServices(parent), d(std::make_unique<Private>())
{
    d->owner = this;
    auto opened = x11::RandrConnection::open(displayName);
    if (!opened) {
        d->connectionProblem = opened.error();
        return;
    }
    d->connection = std::move(opened).value();
    if (!d->connection->hasCrtcGamma()) {
        d->connectionProblem =
            displayFailure(DisplayError::NotSupported,
                           QString("the X server has RandR %1.%2; display calibration needs 1.2 or later")
                               .arg(d->connection->majorVersion())
                               .arg(d->connection->minorVersion()));
        return;
    }
    d->announced = d->infos();
    d->notifier = std::make_unique<QSocketNotifier>(d->connection->fileDescriptor(), QSocketNotifier::Read);
    connect(d->notifier.get(), &QSocketNotifier::activated, this, &X11DisplayServices::processEvents);
}

X11DisplayServices::~X11DisplayServices() = default;

QPair<int, int> X11DisplayServices::randrVersion() const
{
    if (!d->connection)
        return {0, 0};
    return {d->connection->majorVersion(), d->connection->minorVersion()};
}

void X11DisplayServices::setSimulatedPanels(const QStringList& profilePaths)
{
    QMutexLocker lock(&d->mutex);
    d->simulated = true;
    d->panels = profilePaths;
    d->identities.clear();
}

QVector<DisplayInfo> X11DisplayServices::activeDisplays()
{
    QMutexLocker lock(&d->mutex);
    return d->infos();
}

base::Result<DisplayInfo> X11DisplayServices::display(DisplayId id)
{
    QMutexLocker lock(&d->mutex);
    return d->find(id);
}

DisplayId X11DisplayServices::mainDisplay()
{
    QMutexLocker lock(&d->mutex);
    for (const DisplayInfo& info : d->infos())
        if (info.main)
            return info.id;
    return 0;
}

base::Result<TransferTables> X11DisplayServices::transferTables(DisplayId id)
{
    QMutexLocker lock(&d->mutex);
    auto info = d->find(id);
    if (!info)
        return info.error();
    auto ramp = d->connection->gamma(d->crtcs.value(id));
    if (!ramp)
        return ramp.error();
    const auto isZero = [](const QVector<uint16_t>& entries) {
        return std::all_of(entries.begin(), entries.end(), [](uint16_t entry) { return entry == 0; });
    };
    // Xvfb starts its CRTC with a ramp of zeros that it does not apply; no server that applies
    // its ramp shows a black screen through it, so it reads as the linear table it stands for.
    if (isZero(ramp.value().red) && isZero(ramp.value().green) && isZero(ramp.value().blue))
        return TransferTables::identity(ramp.value().size());
    TransferTables tables;
    const auto toTable = [](const QVector<uint16_t>& entries) {
        QVector<float> channel;
        channel.reserve(entries.size());
        for (uint16_t entry : entries)
            channel.append(static_cast<float>(entry / 65535.0));
        return channel;
    };
    tables.red = toTable(ramp.value().red);
    tables.green = toTable(ramp.value().green);
    tables.blue = toTable(ramp.value().blue);
    return tables;
}

base::Status X11DisplayServices::setTransferTables(DisplayId id, const TransferTables& tables)
{
    QMutexLocker lock(&d->mutex);
    if (auto checked = checkTransferTables(tables); !checked)
        return checked;
    auto info = d->find(id);
    if (!info)
        return info.error();
    if (info.value().gammaCapacity <= 0)
        return displayFailure(DisplayError::NotSupported, QString("display %1 has no gamma ramp").arg(id));
    const TransferTables sized = tables.resampled(info.value().gammaCapacity);
    x11::GammaRamp ramp;
    for (int i = 0; i < sized.size(); ++i) {
        ramp.red.append(toRampEntry(sized.red[i]));
        ramp.green.append(toRampEntry(sized.green[i]));
        ramp.blue.append(toRampEntry(sized.blue[i]));
    }
    if (auto written = d->connection->setGamma(d->crtcs.value(id), ramp); !written)
        return written;
    noteOwnTables(id, sized);
    emit transferTablesChanged(id);
    return {};
}

base::Status X11DisplayServices::availability()
{
    QMutexLocker lock(&d->mutex);
    if (!d->connectionProblem)
        return d->connectionProblem;
    // Asked each time: outputs come and go (a lid closed at start, a monitor plugged in later).
    const QVector<DisplayInfo> displays = d->infos();
    if (displays.isEmpty())
        return displayFailure(DisplayError::NotSupported, "the X server has no active output");
    if (std::none_of(displays.begin(), displays.end(), [](const DisplayInfo& i) { return i.gammaCapacity > 0; }))
        return displayFailure(DisplayError::NotSupported, "the X server's outputs have no gamma ramp");
    return {};
}

bool X11DisplayServices::isVirtualFramebuffer()
{
    QMutexLocker lock(&d->mutex);
    if (!d->connection)
        return false;
    QStringList names;
    for (const x11::RandrOutput& output : d->connection->activeOutputs())
        names << output.name;
    return isVirtualFramebufferOutputs(names);
}

bool X11DisplayServices::isVirtualFramebufferOutputs(const QStringList& outputNames)
{
    return !outputNames.isEmpty() &&
        std::all_of(outputNames.begin(), outputNames.end(), [](const QString& name) { return name == "screen"; });
}

bool X11DisplayServices::isBuiltInOutput(const QString& outputName)
{
    for (const char* prefix : kBuiltInPrefixes)
        if (outputName.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

QString X11DisplayServices::profileAtomName(int index)
{
    return index == 0 ? QString("_ICC_PROFILE") : QString("_ICC_PROFILE_%1").arg(index);
}

base::Status X11DisplayServices::publishProfile(DisplayId id, const QByteArray& iccBytes)
{
    QMutexLocker lock(&d->mutex);
    auto info = d->find(id);
    if (!info)
        return info.error();
    return d->connection->setRootProperty(profileAtomName(info.value().index), iccBytes);
}

base::Result<QString> X11DisplayServices::panelProfile(DisplayId id)
{
    QMutexLocker lock(&d->mutex);
    if (!d->simulated)
        return DisplayServices::panelProfile(id);
    auto info = d->find(id);
    if (!info)
        return info.error();
    return d->panelPath(info.value().index);
}

void X11DisplayServices::processEvents()
{
    QMutexLocker lock(&d->mutex);
    if (!d->connection || !d->connection->takeChangeEvents())
        return;
    const QVector<DisplayInfo> now = d->infos();
    const auto same = [](const DisplayInfo& a, const DisplayInfo& b) {
        return a.id == b.id && a.uuid == b.uuid && a.bounds == b.bounds && a.main == b.main;
    };
    if (now.size() == d->announced.size() && std::equal(now.begin(), now.end(), d->announced.begin(), same))
        return;
    d->announced = now;
    emit displaysChanged();
}

}  // namespace zentyr::display
