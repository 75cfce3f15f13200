#include "platform/colordevice/ColorDevice.h"

#include "common/base/MainThreadCall.h"
#include "common/base/RegularFile.h"
#include "common/base/RenameInPlace.h"
#include "common/base/SharedFile.h"
#include "common/base/WholeFile.h"
#include "platform/colordevice/DefaultProfile.h"
#include "platform/colordevice/DisplayProfileFile.h"
#include "platform/colordevice/Vcgt.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThread>

#include <lcms2.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace zentyr::colordevice {

namespace {

// Remembered assignments per display, so the list of associated profiles stays short.
constexpr int kMaxAssociated = 32;
// mutter applies a default within milliseconds of colord's signal, a loaded machine's daemon
// within a few hundred; the ramp is read back this often meanwhile.
constexpr int kHandBackMs = 5000;
constexpr int kHandBackPollMs = 20;
// Two ramps within a quarter of an 8-bit step are one.
constexpr double kSameRamp = 0.25 / 255;

constexpr auto failure = colorDeviceFailure;

using ProfileHandle = std::unique_ptr<void, int (*)(cmsHPROFILE)>;

struct DisplayProfile {
    QByteArray bytes;
    ProfileHandle handle{nullptr, cmsCloseProfile};
};

base::Result<DisplayProfile> openDisplayProfile(const QString& path)
{
    auto file = readDisplayProfile(path);
    if (!file)
        return failure(ColorDeviceError::BadProfile, QString::fromStdString(file.error().message));
    DisplayProfile profile{std::move(file).value().bytes};
    profile.handle.reset(
        cmsOpenProfileFromMem(profile.bytes.constData(), static_cast<cmsUInt32Number>(profile.bytes.size())));
    if (!profile.handle)
        return failure(ColorDeviceError::BadProfile, path + ": not an ICC profile");
    return profile;
}

QByteArray rawTag(cmsHPROFILE profile, cmsTagSignature signature)
{
    if (!cmsIsTag(profile, signature))
        return {};
    QByteArray bytes(static_cast<qsizetype>(cmsReadRawTag(profile, signature, nullptr, 0)), '\0');
    bytes.resize(static_cast<qsizetype>(
        cmsReadRawTag(profile, signature, bytes.data(), static_cast<cmsUInt32Number>(bytes.size()))));
    return bytes;
}

// The display's LUT from the profile's vcgt (linear without one); VcgtRefused for a tag that
// fails the checks.
base::Result<display::TransferTables> calibrationTables(const display::DisplayInfo& display,
                                                        const DisplayProfile& profile, const QString& profilePath)
{
    const int size = display.gammaCapacity;
    const QByteArray vcgt = rawTag(profile.handle.get(), cmsSigVcgtTag);
    if (vcgt.isEmpty())
        return display::TransferTables::identity(size);
    auto lut = vcgtVideoLut(vcgt, size);
    if (!lut)
        return failure(ColorDeviceError::VcgtRefused, profilePath + ": " + QString::fromStdString(lut.error().message));
    return lut;
}

// A missing store is empty; a damaged one is reported, so that no write replaces it blindly.
base::Result<QJsonObject> readStoreChecked(const QString& path)
{
    const auto bytes = base::readRegularFile(path, base::kMaxSettingsBytes);
    if (bytes.code() == int(base::FileRefusal::Missing))
        return QJsonObject{};
    if (!bytes)
        return failure(ColorDeviceError::Io, QString::fromStdString(bytes.error().message));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.value(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return failure(ColorDeviceError::Io, path + ": " + error.errorString());
    return document.object();
}

QJsonObject readStore(const QString& path) { return readStoreChecked(path).valueOr({}); }

base::Status updateStore(const QString& path, const std::function<void(QJsonObject&)>& change)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failure(ColorDeviceError::Io, "cannot create the folder of " + path);
    return base::updateUnderLock(path, failure(ColorDeviceError::Io, path + " stays locked"), [&]() -> base::Status {
        auto read = readStoreChecked(path);
        if (!read)
            return read.error();
        QJsonObject store = read.value();
        change(store);
        // Loading the profile a display already has rewrites nothing, so it works on a full disk.
        if (store == read.value() && QFileInfo::exists(path))
            return {};
        if (const auto written = base::replaceFileWhole(path, QJsonDocument(store).toJson()))
            return failure(ColorDeviceError::Io, path + ": " + written->reason);
        return {};
    });
}

QString storeKey(const QString& uuid) { return uuid.toUpper(); }

// The name is ours: a folder, a pipe or a device under it (which no write replaces, and which is
// never opened: a pipe would wait for a writer) is kept aside as damaged, so the file can be made.
void setAsideOtherThanAFile(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
        return;
    QString aside;
    if (const int error = base::moveAsideAsBad(path, &aside))
        qWarning("%s is %s, not a profile, and cannot be moved aside: %s", qPrintable(path),
                 base::fileKindName(info.st_mode), std::strerror(error));
    else
        qWarning("%s was %s, not a profile; it is kept as %s", qPrintable(path), base::fileKindName(info.st_mode),
                 qPrintable(aside));
}

QString defaultDescription(const display::DisplayInfo& display)
{
    return display.productName.isEmpty() ? "Display " + display.uuid : display.productName;
}

// colord there on the bus but the default not made: refused, left unanswered, the device gone
// meanwhile.
bool desktopLeftUntold(const base::Status& status)
{
    switch (static_cast<ColordError>(status.ok() ? 0 : status.code())) {
    case ColordError::Refused:
    case ColordError::Unanswered:
    case ColordError::Vanished:
    case ColordError::BadProfile: return true;
    default: return false;
    }
}

}  // namespace

base::Error colorDeviceFailure(ColorDeviceError error, const QString& context)
{
    return {static_cast<int>(error), std::string(colorDeviceErrorText(error)) + ": " + context.toStdString()};
}

const char* colorDeviceErrorText(ColorDeviceError error)
{
    switch (error) {
    case ColorDeviceError::None: return "no error";
    case ColorDeviceError::NoSuchDisplay: return "no such display";
    case ColorDeviceError::NoProfile: return "the display has no profile";
    case ColorDeviceError::BadProfile: return "not a usable display profile";
    case ColorDeviceError::Io: return "the profile assignments could not be read or written";
    case ColorDeviceError::VcgtRefused: return "the profile's calibration was refused";
    case ColorDeviceError::NoDefaultProfile: return "the display's default profile could not be written";
    case ColorDeviceError::NotHandedBack: return "the desktop's colour service did not take the display's ramp back";
    }
    return "unknown colour device error";
}

ColorDevice::ColorDevice(display::DisplayServices& displays, const QString& storeFile, const QString& ownRampsFile,
                         QObject* parent)
    : QObject(parent), m_displays(displays), m_storeFile(storeFile), m_ownRamps(ownRampsFile)
{
}

QString ColorDevice::storeFile() const { return m_storeFile.isEmpty() ? defaultStoreFile() : m_storeFile; }

ColorDevice& colorDeviceFor(display::DisplayServices& displays)
{
    // Left to the process's end, as the display services are; one goes with its displays.
    static QMutex mutex;
    static auto* devices = new QHash<display::DisplayServices*, ColorDevice*>;
    QMutexLocker lock(&mutex);
    if (ColorDevice* device = devices->value(&displays))
        return *device;
    auto* device = new ColorDevice(displays);
    devices->insert(&displays, device);
    QObject::connect(&displays, &QObject::destroyed, [&displays] {
        QMutexLocker gone(&mutex);
        delete devices->take(&displays);
    });
    return *device;
}

QString ColorDevice::defaultStoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Orvanta/DisplayProfiles.json";
}

base::Result<display::DisplayInfo> ColorDevice::displayFor(const QString& uuid)
{
    auto info = m_displays.displayByUuid(uuid);
    if (!info)
        return failure(ColorDeviceError::NoSuchDisplay, uuid);
    return info;
}

base::Result<QString> ColorDevice::assignedProfile(const QString& displayUuid)
{
    const QString current =
        readStore(storeFile())["displays"].toObject()[storeKey(displayUuid)].toObject()["current"].toString();
    if (current.isEmpty())
        return failure(ColorDeviceError::NoProfile, displayUuid);
    return current;
}

base::Result<QString> ColorDevice::currentProfile(const QString& displayUuid)
{
    auto assigned = assignedProfile(displayUuid);
    // A display that is not there has no default either.
    auto display = displayFor(displayUuid);
    if (!display)
        return assigned;
    // The desktop's colour settings may have given the display another profile since.
    if (auto fromColord = colordProfile(display.value()))
        return fromColord;
    // Re-asserting a display's profile assigns its default; one assigned under an earlier name
    // of the default stands for the display's default, not for a profile of its own.
    if (assigned && QFileInfo(assigned.value()).absolutePath() != QFileInfo(defaultProfileFolder()).absoluteFilePath())
        return assigned;
    return defaultProfile(display.value());
}

QString ColorDevice::defaultProfilePath(const display::DisplayInfo& display)
{
    return defaultProfileFolder() + "/" + defaultProfileFileName(display.uuid, display.productName);
}

base::Result<QString> ColorDevice::defaultProfile(const display::DisplayInfo& display)
{
    const QString path = defaultProfilePath(display);
    // Made once: a later session finds the same file, unless it was lost or damaged.
    if (openDisplayProfile(path))
        return path;
    setAsideOtherThanAFile(path);
    if (auto written = writeDefaultProfile(path, defaultDescription(display)); !written)
        return written.error();
    return path;
}

AssignmentOutcome ColorDevice::setCustomProfile(const QString& displayUuid, const QString& profilePath)
{
    auto display = displayFor(displayUuid);
    if (!display)
        return {display.error(), {}};
    const QString path = QFileInfo(profilePath).absoluteFilePath();
    auto profile = openDisplayProfile(path);
    if (!profile)
        return {profile.error(), {}};
    // A refused calibration changes nothing: neither the store (which the next start loads
    // again) nor the display's LUT.
    auto tables = calibrationTables(display.value(), profile.value(), path);
    if (!tables)
        return {tables.error(), {}};
    QStringList replaced;
    auto stored = updateStore(storeFile(), [&](QJsonObject& store) {
        QJsonObject displays = store["displays"].toObject();
        QJsonObject entry = displays[storeKey(displayUuid)].toObject();
        QJsonArray associated{path};
        for (const QJsonValue& old : entry["associated"].toArray()) {
            if (old.toString() == path)
                continue;
            replaced << old.toString();
            if (associated.size() < kMaxAssociated)
                associated.append(old);
        }
        if (const QString current = entry["current"].toString(); !current.isEmpty() && current != path)
            replaced << current;
        entry["current"] = path;
        entry["associated"] = associated;
        displays[storeKey(displayUuid)] = entry;
        store["displays"] = displays;
    });
    if (!stored)
        return {stored, {}};
    AssignmentOutcome outcome;
    outcome.status = applyCalibration(display.value(), tables.value(), profile.value().bytes);
    // The device holds the one profile of ours, the current one: the earlier ones come off it
    // once it stands (colord fills a device made anew from its mapping database).
    DefaultOutcome told;
    base::offTheWindowsThread([&] { told = m_colord.makeDefault(display.value(), path, replaced); });
    if (desktopLeftUntold(told.made))
        outcome.desktopUntold = QString::fromStdString(told.made.error().message);
    noteDesktopTold(displayUuid, outcome.desktopUntold);
    noteColordRefusal(told.made, "the display's profile is kept in our own store only, not as its colord default");
    noteColordRefusal(told.tidied, "the display's earlier profiles stay on its colord device");
    // A daemon that keeps the display applies a default that changed; one that stayed the same
    // (the profile it had) would leave the bare vcgt just loaded.
    if (told.made.ok() && rampKeeper(display.value()) == RampKeeper::Desktop) {
        if (told.changed)
            m_ownRamps.release(displayUuid);
        else
            (void)handBack(display.value(), RampHolder::This);
    }
    emit profileChanged(displayUuid);
    return outcome;
}

base::Status ColorDevice::clearCustomProfile(const QString& displayUuid)
{
    auto display = displayFor(displayUuid);
    if (!display)
        return display.error();
    const QString previous = assignedProfile(displayUuid).valueOr({});
    auto stored = updateStore(storeFile(), [&](QJsonObject& store) {
        QJsonObject displays = store["displays"].toObject();
        QJsonObject entry = displays[storeKey(displayUuid)].toObject();
        entry.remove("current");
        displays[storeKey(displayUuid)] = entry;
        store["displays"] = displays;
    });
    if (!stored)
        return stored;
    if (!previous.isEmpty()) {
        base::Status removed;
        base::offTheWindowsThread([&] { removed = m_colord.removeFromDevice(display.value(), previous); });
        noteColordRefusal(removed, "the dropped profile stays on the display's colord device");
    }
    auto fallback = defaultProfile(display.value());
    if (!fallback)
        return fallback.error();
    auto loaded = loadVcgt(display.value(), fallback.value());
    emit profileChanged(displayUuid);
    return loaded;
}

RampKeeper ColorDevice::rampKeeper(const display::DisplayInfo& display)
{
    auto desktops = m_colord.desktopsDefaultProfile(display);
    if (!desktops)
        noteColordRefusal(desktops.error(), "the display's LUT is loaded from our own store");
    return desktops ? RampKeeper::Desktop : RampKeeper::Us;
}

CalibrationShown ColorDevice::showCalibration(const QString& displayUuid)
{
    CalibrationShown shown;
    auto display = displayFor(displayUuid);
    if (!display) {
        shown.status = display.error();
        noteLoad(displayUuid, false);
        return shown;
    }
    shown.keeper = rampKeeper(display.value());
    if (shown.keeper == RampKeeper::Desktop) {
        // The daemon's ramp stays unless one of ours is on it; another program of ours that
        // still measures keeps its own.
        const RampHolder holder = m_ownRamps.holder(displayUuid);
        if (holder == RampHolder::This || holder == RampHolder::Abandoned) {
            const base::Status handed = handBack(display.value(), holder);
            shown.handedBack = handed.ok();
            // The daemon did not take it back: our calibration at least, not a measuring ramp,
            // and still ours, for a later load to hand back.
            if (!handed.ok()) {
                shown.keeper = RampKeeper::Us;
                auto current = currentProfile(displayUuid);
                shown.status = current ? loadVcgt(display.value(), current.value()) : base::Status(current.error());
                if (shown.status.ok())
                    shown.status = handed;
                noteLoad(displayUuid, false);
                return shown;
            }
        }
    }
    if (shown.keeper == RampKeeper::Us) {
        auto current = currentProfile(displayUuid);
        shown.status = current ? loadVcgt(display.value(), current.value()) : base::Status(current.error());
        m_ownRamps.release(displayUuid);
    }
    noteLoad(displayUuid, shown.status.ok());
    return shown;
}

base::Status ColorDevice::handBack(const display::DisplayInfo& display, RampHolder holder)
{
    // What the display shows of ours: the table this process wrote last, else (a program of ours
    // that is gone left it) the live one.
    std::optional<display::TransferTables> ours;
    if (holder == RampHolder::This)
        ours = m_displays.ownTables(display.id);
    if (!ours)
        if (auto live = m_displays.transferTables(display.id))
            ours = live.value();
    base::Status handed;
    bool taken = false;
    base::offTheWindowsThread([&] {
        handed = m_colord.handBackRamp(display);
        taken = handed && daemonTookRamp(display, ours);
    });
    noteColordRefusal(handed, "the display's LUT is loaded from our own store");
    if (!handed)
        return failure(ColorDeviceError::NotHandedBack, QString::fromStdString(handed.error().message));
    if (!taken) {
        const base::Error error = failure(ColorDeviceError::NotHandedBack,
                                          QStringLiteral("%1 shows our ramp %2 s after its colord device's "
                                                         "default changed")
                                              .arg(display.outputName, QString::number(kHandBackMs / 1000)));
        qWarning("%s", error.message.c_str());
        return error;
    }
    m_ownRamps.release(display.uuid);
    return {};
}

bool ColorDevice::daemonTookRamp(const display::DisplayInfo& display,
                                 const std::optional<display::TransferTables>& ours)
{
    if (!ours)
        return true;  // nothing to tell it by
    // The daemon's ramp without night light is the default's vcgt bare, which may be ours too.
    std::optional<display::TransferTables> bare;
    if (auto file = m_colord.defaultProfile(display))
        if (auto profile = openDisplayProfile(file.value()))
            if (auto tables = calibrationTables(display, profile.value(), file.value()))
                bare = tables.value();
    const QDeadlineTimer bound(kHandBackMs);
    while (true) {
        const auto live = m_displays.transferTables(display.id);
        if (!live || live.value().farthestFrom(*ours) > kSameRamp ||
            (bare && live.value().farthestFrom(*bare) <= kSameRamp))
            return true;
        if (bound.hasExpired())
            return false;
        QThread::msleep(kHandBackPollMs);
    }
}

base::Status ColorDevice::showBareCalibration(const display::DisplayInfo& display, const QString& profilePath)
{
    m_ownRamps.take(display.uuid);
    return loadVcgt(display, profilePath);
}

base::Status ColorDevice::setOwnRamp(display::DisplayId id, const display::TransferTables& tables)
{
    // Noted before the ramp changes: a program that dies on the way leaves the note behind. The
    // display's own refusals are the backend's to say.
    if (auto display = m_displays.display(id); display && !display.value().outputName.isEmpty())
        m_ownRamps.take(display.value().uuid);
    return m_displays.setTransferTables(id, tables);
}

bool ColorDevice::holdRampForReading(display::DisplayId id, const std::function<bool()>& runWanted)
{
    // Asked again just before each write: the questions on the way may turn the event loop, the
    // quit's or a Cancel's hand-back among what it runs.
    const auto handedBack = [&] { return m_quitHandedBack || (runWanted && !runWanted()); };
    const auto hold = [&](const display::TransferTables& ramp) {
        if (handedBack())
            return false;
        (void)setOwnRamp(id, ramp);
        return true;
    };
    if (handedBack())
        return false;
    auto display = m_displays.display(id);
    // A display that cannot be read now leaves the reading as it is: its own error speaks.
    if (!display)
        return false;
    const display::DisplayInfo& info = display.value();
    if (!info.outputName.isEmpty() && !m_ownRamps.takenHere(info.uuid)) {
        // Where this process has nothing on the display, the daemon's ramp (its night light in it)
        // would pass for the calibration the run measures.
        std::optional<display::TransferTables> ramp = m_displays.ownTables(id);
        if (rampKeeper(info) == RampKeeper::Desktop)
            if (auto calibration = currentCalibration(info))
                ramp = calibration.value();
        if (!ramp) {
            auto live = m_displays.transferTables(id);
            if (!live)
                return false;
            ramp = live.value();
        }
        return hold(*ramp);
    }
    const base::Result<bool> shown = m_displays.showsOwnTables(id);
    if (!shown || shown.value())
        return false;
    if (const std::optional<display::TransferTables> own = m_displays.ownTables(id))
        return hold(*own);
    return !handedBack();
}

void ColorDevice::handBackToDesktops()
{
    for (const QString& uuid : m_ownRamps.takenHere()) {
        const auto display = displayFor(uuid);
        if (display && rampKeeper(display.value()) == RampKeeper::Desktop)
            (void)showCalibration(uuid);
    }
}

void ColorDevice::handBackAtQuit()
{
    // First: a reading's hold that comes while a hand-back turns the event loop writes nothing.
    m_quitHandedBack = true;
    for (const QString& uuid : m_ownRamps.takenHere())
        (void)showCalibration(uuid);
}

base::Result<display::TransferTables> ColorDevice::currentCalibration(const display::DisplayInfo& display)
{
    auto current = currentProfile(display.uuid);
    if (!current)
        return current.error();
    auto profile = openDisplayProfile(current.value());
    if (!profile)
        return profile.error();
    return calibrationTables(display, profile.value(), current.value())
        .valueOr(display::TransferTables::identity(display.gammaCapacity));
}

base::Status ColorDevice::loadVcgt(const display::DisplayInfo& display, const QString& profilePath)
{
    // A stored profile that is no display profile, or whose tag fails the checks, leaves the
    // display linear, never black nor as an earlier calibration left it, and says so.
    const display::TransferTables linear = display::TransferTables::identity(display.gammaCapacity);
    auto profile = openDisplayProfile(profilePath);
    if (!profile) {
        if (auto reset = m_displays.setTransferTables(display.id, linear); !reset)
            return reset;
        return profile.error();
    }
    auto tables = calibrationTables(display, profile.value(), profilePath);
    if (auto loaded = applyCalibration(display, tables ? tables.value() : linear, profile.value().bytes); !loaded)
        return loaded;
    if (!tables)
        return tables.error();
    return {};
}

base::Status ColorDevice::applyCalibration(const display::DisplayInfo& display, const display::TransferTables& tables,
                                           const QByteArray& profileBytes)
{
    if (auto loaded = m_displays.setTransferTables(display.id, tables); !loaded)
        return loaded;
    auto published = m_displays.publishProfile(display.id, profileBytes);
    // A backend with no shared place for profiles (the simulated one) has the store alone.
    if (!published && published.code() != static_cast<int>(display::DisplayError::NotSupported))
        return failure(ColorDeviceError::Io, QString::fromStdString(published.error().message));
    return {};
}

base::Result<QString> ColorDevice::colordProfile(const display::DisplayInfo& display)
{
    auto path = m_colord.defaultProfile(display);
    if (!path) {
        noteColordRefusal(path.error(), "the display's current profile is read from our own store");
        return path.error();
    }
    // A default that is gone or no display profile is the desktop's problem; ours stays usable.
    if (auto profile = openDisplayProfile(path.value()); !profile)
        return profile.error();
    return path;
}

base::Status ColorDevice::forgetProfile(const QString& profilePath)
{
    base::Status forgotten;
    base::offTheWindowsThread([&] { forgotten = m_colord.forgetProfile(profilePath); });
    noteColordRefusal(forgotten, "the removed profile stays on the displays' colord devices");
    return desktopLeftUntold(forgotten) ? forgotten : base::Status();
}

void ColorDevice::noteDesktopTold(const QString& displayUuid, const QString& reason)
{
    const QMutexLocker lock(&m_recordsMutex);
    if (reason.isEmpty())
        m_untold.remove(storeKey(displayUuid));
    else
        m_untold.insert(storeKey(displayUuid), reason);
}

QString ColorDevice::desktopNotTold(const QString& displayUuid)
{
    const QMutexLocker lock(&m_recordsMutex);
    return m_untold.value(storeKey(displayUuid));
}

void ColorDevice::noteLoad(const QString& displayUuid, bool loaded)
{
    const QMutexLocker lock(&m_recordsMutex);
    if (loaded)
        m_loadFailed.remove(storeKey(displayUuid));
    else
        m_loadFailed.insert(storeKey(displayUuid));
}

bool ColorDevice::lastCalibrationLoadFailed(const QString& displayUuid)
{
    const QMutexLocker lock(&m_recordsMutex);
    return m_loadFailed.contains(storeKey(displayUuid));
}

QStringList ColorDevice::associatedProfiles(const QString& displayUuid)
{
    QStringList out;
    const QJsonArray associated =
        readStore(storeFile())["displays"].toObject()[storeKey(displayUuid)].toObject()["associated"].toArray();
    for (const QJsonValue& entry : associated)
        if (QFileInfo::exists(entry.toString()))
            out << entry.toString();
    return out;
}

base::Result<QString> ColorDevice::profilePath(display::DisplayId id)
{
    auto display = m_displays.display(id);
    if (!display)
        return failure(ColorDeviceError::NoSuchDisplay, QString("display %1").arg(id));
    return currentProfile(display.value().uuid);
}

AssignmentOutcome ColorDevice::setProfile(display::DisplayId id, const QString& profilePath)
{
    auto display = m_displays.display(id);
    if (!display)
        return {failure(ColorDeviceError::NoSuchDisplay, QString("display %1").arg(id)), {}};
    return setCustomProfile(display.value().uuid, profilePath);
}

}  // namespace zentyr::colordevice
