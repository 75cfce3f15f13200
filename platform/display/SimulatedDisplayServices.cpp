/*
 * Presents the displays kept in a shared state file as a display service, binding them to the
 * program's Qt screens. A query rereads the file unless its signature is still the one last read,
 * then answers from the cached world. A change goes through updateWorld, which applies it to the
 * file's current content, and the cache is refreshed from the file afterwards. File and screen
 * signals end in onScreensChanged, which announces the list only when it differs from the one last
 * announced. One mutex guards the cache and the announced list.
 */
#include "platform/display/SimulatedDisplayServices.h"

#include "platform/display/SimulatedWorld_p.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QScreen>
#include <QStandardPaths>
#include <QUuid>
#include <QtEndian>

#include <cmath>

namespace zentyr::display {

using detail::World;
using detail::WorldDisplay;

namespace {

// Part of what uuidFor hashes: another value would give every display a new UUID, and the LUTs
// stored under the old ones would no longer be matched.
const QUuid kUuidNamespace("{6f1c3d52-8a47-4c1e-9b0a-5e2d7f4a9c31}");
constexpr QSize kUnboundSize(1920, 1080);

QString panelPathFor(const QString& path)
{
    // Stored in the shared file, so a relative path would mean something else to a program with
    // another working directory.
    if (path.startsWith(":/"))
        return path;
    return QFileInfo(path).absoluteFilePath();
}

// The UUID's first four bytes without the top bit, so every program derives the same id. A UUID
// starting 80000005 gives 5; one starting 80000000 would give 0, which mainDisplay returns for no
// display, so it becomes 1.
DisplayId idForUuid(const QString& uuid)
{
    const QByteArray bytes = QUuid(uuid).toRfc4122();
    const DisplayId id = qFromBigEndian<quint32>(bytes.constData()) & 0x7fffffffu;
    return id == 0 ? 1 : id;
}

// A version 5 UUID is a hash of its name, so the same origin, number and digest give the same
// display at each start. The number keeps two displays of one panel apart.
QString uuidFor(const QString& origin, int number, const QByteArray& digest)
{
    return QUuid::createUuidV5(kUuidNamespace, origin + ':' + QString::number(number) + ':' + digest.toHex())
        .toString(QUuid::WithoutBraces)
        .toUpper();
}

QList<QScreen*> qtScreens()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::screens()
                                                                        : QList<QScreen*>{};
}

}  // namespace

struct SimulatedDisplayServices::Private {
    // Recursive because onWorldFileChanged holds it while onScreensChanged takes it again, and
    // because signals go out with it held: a directly called slot may ask for the displays.
    QRecursiveMutex mutex;  // a simulated sensor may ask from its own thread
    QString stateFile;
    World world;
    detail::FileSignature signature;
    QHash<QString, detail::PanelIdentity> identities;  // by panel path, read once
    QFileSystemWatcher watcher;
    QVector<DisplayInfo> announced;  // what displaysChanged last told

    // Failures are not kept, so an unreadable profile is tried again on the next call; a profile
    // once read keeps that identity for this object's life.
    base::Result<detail::PanelIdentity> identity(const QString& panel)
    {
        if (auto found = identities.find(panel); found != identities.end())
            return *found;
        auto read = detail::readPanelIdentity(panel);
        if (read)
            identities.insert(panel, read.value());
        return read;
    }

    void reload()
    {
        // Taken before the read: if the file is replaced in between, the older signature is stored
        // and the next call reads again.
        const auto signatureNow = detail::fileSignature(stateFile);
        if (signatureNow == signature && signature.exists)
            return;
        // A failed read leaves world and signature as they were, so the next call tries again.
        if (auto read = detail::readWorld(stateFile)) {
            world = read.value();
            signature = signatureNow;
        }
    }

    // The pointer leads into the cached world and does not outlive a reload that replaces it.
    const WorldDisplay* find(DisplayId id)
    {
        reload();
        for (const WorldDisplay& display : world.displays)
            if (idForUuid(display.uuid) == id)
                return &display;
        return nullptr;
    }

    // Displays take the Qt screens by position. With one screen 1920 wide at 0, right() is 1919,
    // so a second display starts at 1920 and a third at 3840.
    QVector<DisplayInfo> infos()
    {
        reload();
        const QList<QScreen*> screens = qtScreens();
        QScreen* primary = screens.isEmpty() ? nullptr : QGuiApplication::primaryScreen();
        QVector<DisplayInfo> out;
        int right = 0;
        for (QScreen* screen : screens)
            right = std::max(right, screen->geometry().right() + 1);
        for (const WorldDisplay& display : world.displays) {
            DisplayInfo info;
            info.index = static_cast<int>(out.size());
            info.uuid = display.uuid;
            info.id = idForUuid(display.uuid);
            info.gammaCapacity = display.gammaCapacity;
            info.serial = qFromBigEndian<quint32>(QUuid(display.uuid).toRfc4122().constData() + 4);
            if (auto id = identity(display.panel)) {
                info.vendorId = id.value().vendorId;
                info.productId = id.value().productId;
                info.productName = id.value().productName;
            }
            if (info.index < screens.size()) {
                info.bounds = screens[info.index]->geometry();
                info.main = screens[info.index] == primary;
            } else {
                // More displays than screens: the rest continue the desktop to the right.
                info.bounds = QRect(QPoint(right, 0), kUnboundSize);
                right += kUnboundSize.width();
            }
            out.append(info);
        }
        // The primary screen may be bound to no display, or there may be no screens; a list that
        // is not empty still has a main display.
        if (!out.isEmpty() && std::none_of(out.begin(), out.end(), [](const DisplayInfo& i) { return i.main; }))
            out.front().main = true;
        return out;
    }

    // QFileSystemWatcher drops a file that is removed or replaced, and a write replaces the state
    // file, so it must be added again after a change. The folder is watched because a file that
    // does not exist yet cannot be.
    void watch()
    {
        const QString folder = QFileInfo(stateFile).absolutePath();
        if (!watcher.directories().contains(folder))
            watcher.addPath(folder);
        if (QFileInfo::exists(stateFile) && !watcher.files().contains(stateFile))
            watcher.addPath(stateFile);
    }
};

SimulatedDisplayServices::SimulatedDisplayServices(const QVector<SimulatedPanelSpec>& panels, const QString& stateFile,
                                                   QObject* parent)
    : DisplayServices(parent), d(std::make_unique<Private>())
{
    d->stateFile = stateFile;
    // This program's panel list replaces the displays an earlier list described; displays
    // added at run time and every LUT of a display that stays are kept.
    // A panel whose profile does not read is still a display, one that shows no light (the
    // simulation names it once at start); it is known by its path.
    QVector<WorldDisplay> described;
    // The position goes into the UUID: a panel listed twice gives two displays, and one moved
    // within the list becomes another display.
    for (int i = 0; i < panels.size(); ++i) {
        const QString panel = panelPathFor(panels[i].profilePath);
        auto identity = d->identity(panel);
        const QByteArray digest = identity ? identity.value().digest
                                           : QCryptographicHash::hash(panel.toUtf8(), QCryptographicHash::Sha256);
        const int capacity = detail::simulatedGammaCapacity(panels[i].gammaCapacity);
        described.append({uuidFor("panel", i, digest), panel, capacity, true, TransferTables::identity(capacity)});
    }
    // An empty list joins the world as it stands and describes nothing.
    const auto status = panels.isEmpty() ? base::Status{} : detail::updateWorld(stateFile, [&](World& world) {
        QVector<WorldDisplay> next;
        for (WorldDisplay display : described) {
            // A table's length has to equal the display's capacity, so a stored LUT is carried
            // over only where the capacity agrees.
            for (const WorldDisplay& old : world.displays)
                if (old.uuid == display.uuid && old.gammaCapacity == display.gammaCapacity)
                    display.lut = old.lut;
            next.append(display);
        }
        // Added displays come after the described ones, which therefore get the Qt screens first.
        for (const WorldDisplay& old : world.displays)
            if (!old.fromEnvironment)
                next.append(old);
        const bool changed = next.size() != world.displays.size() ||
            !std::equal(next.begin(), next.end(), world.displays.begin(),
                        [](const WorldDisplay& a, const WorldDisplay& b) {
                            return a.uuid == b.uuid && a.panel == b.panel;
                        });
        world.displays = next;
        return changed;
    });
    if (!status) {
        qWarning("%s", status.error().message.c_str());
        // The session's file cannot take them: this program still shows the displays it describes.
        d->world.displays = described;
    }
    d->announced = d->infos();
    d->watch();
    connect(&d->watcher, &QFileSystemWatcher::fileChanged, this, &SimulatedDisplayServices::onWorldFileChanged);
    connect(&d->watcher, &QFileSystemWatcher::directoryChanged, this, &SimulatedDisplayServices::onWorldFileChanged);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, &SimulatedDisplayServices::onScreensChanged);
        connect(app, &QGuiApplication::screenRemoved, this, &SimulatedDisplayServices::onScreensChanged);
        connect(app, &QGuiApplication::primaryScreenChanged, this, &SimulatedDisplayServices::onScreensChanged);
    }
}

SimulatedDisplayServices::~SimulatedDisplayServices() = default;

QString SimulatedDisplayServices::defaultStateFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Orvanta/SimulatedDisplays.json";
}

QString SimulatedDisplayServices::builtInPanelPath() { return ":/zentyr/display/default-panel.icc"; }

QVector<SimulatedPanelSpec> SimulatedDisplayServices::defaultPanels() { return {{builtInPanelPath(), 256}}; }

QVector<DisplayInfo> SimulatedDisplayServices::activeDisplays()
{
    QMutexLocker lock(&d->mutex);
    return d->infos();
}

base::Result<DisplayInfo> SimulatedDisplayServices::display(DisplayId id)
{
    QMutexLocker lock(&d->mutex);
    for (const DisplayInfo& info : d->infos())
        if (info.id == id)
            return info;
    return displayFailure(DisplayError::NoSuchDisplay, QString("display %1").arg(id));
}

DisplayId SimulatedDisplayServices::mainDisplay()
{
    QMutexLocker lock(&d->mutex);
    for (const DisplayInfo& info : d->infos())
        if (info.main)
            return info.id;
    // There is no display; idForUuid never gives 0.
    return 0;
}

base::Result<TransferTables> SimulatedDisplayServices::transferTables(DisplayId id)
{
    QMutexLocker lock(&d->mutex);
    const WorldDisplay* display = d->find(id);
    if (!display)
        return displayFailure(DisplayError::NoSuchDisplay, QString("display %1").arg(id));
    return display->lut;
}

base::Status SimulatedDisplayServices::setTransferTables(DisplayId id, const TransferTables& tables)
{
    QMutexLocker lock(&d->mutex);
    if (auto checked = checkTransferTables(tables); !checked)
        return checked;
    const WorldDisplay* known = d->find(id);
    if (!known)
        return displayFailure(DisplayError::NoSuchDisplay, QString("display %1").arg(id));
    // Copied because the reload below may replace the world that known points into.
    const QString uuid = known->uuid;
    const int capacity = known->gammaCapacity;
    bool found = false;
    auto status = detail::updateWorld(d->stateFile, [&](World& world) {
        // Another program may have removed the display since the lookup, so it is searched for
        // again in the world read under the lock.
        for (WorldDisplay& display : world.displays)
            if (display.uuid == uuid) {
                display.lut = tables.resampled(display.gammaCapacity);
                found = true;
            }
        return found;
    });
    if (!status)
        return status;
    if (!found)
        return displayFailure(DisplayError::NoSuchDisplay, QString("display %1 was removed").arg(id));
    // An empty signature forces the read. With the cache current before the signal, a slot that
    // asks gets the new tables, and the watcher's later call finds no difference to announce
    // again.
    d->signature = {};
    d->reload();
    noteOwnTables(id, tables.resampled(capacity));
    emit transferTablesChanged(id);
    return {};
}

base::Result<DisplayId> SimulatedDisplayServices::addDisplay(const SimulatedPanelSpec& panel)
{
    QMutexLocker lock(&d->mutex);
    const QString path = panelPathFor(panel.profilePath);
    // Unlike in the constructor, a panel whose profile does not read is refused here.
    auto identity = d->identity(path);
    if (!identity)
        return identity.error();
    const int capacity = detail::simulatedGammaCapacity(panel.gammaCapacity);
    QString uuid;
    auto status = detail::updateWorld(d->stateFile, [&](World& world) {
        // Chosen under the lock, so two programs adding at once cannot take the same number. With
        // 0 and 1 in use the new display gets 2; if 0 has been removed, it is used again, with the
        // same UUID and id.
        for (int number = 0;; ++number) {
            uuid = uuidFor("added", number, identity.value().digest);
            if (std::none_of(world.displays.begin(), world.displays.end(),
                             [&](const WorldDisplay& display) { return display.uuid == uuid; }))
                break;
        }
        world.displays.append({uuid, path, capacity, false, TransferTables::identity(capacity)});
        return true;
    });
    if (!status)
        return status.error();
    onWorldFileChanged();
    return idForUuid(uuid);
}

base::Status SimulatedDisplayServices::removeDisplay(DisplayId id)
{
    QMutexLocker lock(&d->mutex);
    bool found = false;
    auto status = detail::updateWorld(d->stateFile, [&](World& world) {
        found = world.displays.removeIf([&](const WorldDisplay& display) { return idForUuid(display.uuid) == id; }) > 0;
        return found;
    });
    if (!status)
        return status;
    if (!found)
        return displayFailure(DisplayError::NoSuchDisplay, QString("display %1").arg(id));
    onWorldFileChanged();
    return {};
}

base::Result<QString> SimulatedDisplayServices::panelProfile(DisplayId id)
{
    QMutexLocker lock(&d->mutex);
    const WorldDisplay* display = d->find(id);
    if (!display)
        return displayFailure(DisplayError::NoSuchDisplay, QString("display %1").arg(id));
    return display->panel;
}

QString SimulatedDisplayServices::stateFile() const { return d->stateFile; }

void SimulatedDisplayServices::refresh() { onWorldFileChanged(); }

void SimulatedDisplayServices::onWorldFileChanged()
{
    QMutexLocker lock(&d->mutex);
    const World before = d->world;
    d->watch();
    d->reload();
    // Only a display present before and after gets this signal; added and removed ones are told by
    // displaysChanged.
    for (const WorldDisplay& now : d->world.displays)
        for (const WorldDisplay& old : before.displays)
            if (now.uuid == old.uuid && now.lut != old.lut)
                emit transferTablesChanged(idForUuid(now.uuid));
    onScreensChanged();
}

void SimulatedDisplayServices::onScreensChanged()
{
    QMutexLocker lock(&d->mutex);
    const QVector<DisplayInfo> now = d->infos();
    const auto same = [](const DisplayInfo& a, const DisplayInfo& b) {
        return a.uuid == b.uuid && a.bounds == b.bounds && a.main == b.main;
    };
    if (now.size() == d->announced.size() && std::equal(now.begin(), now.end(), d->announced.begin(), same))
        return;
    // Stored before the signal, so a slot that calls refresh finds this list already announced and
    // sets off no second signal.
    d->announced = now;
    emit displaysChanged();
}

}  // namespace zentyr::display
