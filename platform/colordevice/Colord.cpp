#include "platform/colordevice/Colord.h"

#include "platform/colordevice/ColordSession.h"

#include "common/base/RegularFile.h"
#include "common/base/WholeFile.h"
#include "platform/display/Edid.h"

#include <QCryptographicHash>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStandardPaths>

#include <unistd.h>

namespace zentyr::colordevice {

namespace {

// A profile stays until colord stops ("disk" is for devices only), for a device made later to
// get it from colord's mapping database.
const QString kScope = QStringLiteral("normal");
// A device of ours goes with the connection that made it: while it stands, colord refuses the
// desktop's daemon, started later (the next login), a device of that id; the daemon's own gets
// our profile as its default from colord's mapping database.
const QString kDeviceScope = QStringLiteral("temp");
// The metadata that tells a device we made from one a desktop's daemon made.
const QString kOursKey = QStringLiteral("ZentyrDevice");
// The stand-in of a device's default that makes the desktop's daemon apply it anew: its id's
// start, and the metadata that names the profile it stands in for.
const QString kStandInPrefix = QStringLiteral("zentyr-stand-in-");
const QString kStandInKey = QStringLiteral("ZentyrStandInFor");
const QString kStandInFileKey = QStringLiteral("ZentyrStandInForFile");
constexpr int kCreationSecondsOffset = 35;  // the low byte of the header's creation seconds
constexpr int kProfileIdOffset = 84;
constexpr int kProfileIdSize = 16;

using namespace detail;

QString md5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// hwdata's table of PNP vendor ids ("DEL\tDell Inc."), read once; empty where it is not installed.
QString pnpVendorName(const QString& code)
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> out;
        QFile file(QStringLiteral("/usr/share/hwdata/pnp.ids"));
        if (!file.open(QIODevice::ReadOnly))
            return out;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            const int tab = line.indexOf('\t');
            if (tab == 3)
                out.insert(line.left(3), line.mid(4).trimmed());
        }
        return out;
    }();
    return names.value(code);
}

// What the desktops' daemons give colord of an output when they register its device.
StringMap deviceProperties(const display::DisplayInfo& display)
{
    StringMap properties{{"Kind", "display"},
                         {"Mode", "physical"},
                         {"Colorspace", "rgb"},
                         {"XRANDR_name", display.outputName},
                         {"OutputPriority", display.main ? "primary" : "secondary"}};
    if (display.builtIn)
        properties.insert("Embedded", "");
    if (auto edid = display::parseEdid(display.edid)) {
        properties.insert("OutputEdidMd5", md5Hex(display.edid));
        const QString vendor = pnpVendorName(edid.value().manufacturer);
        properties.insert("Vendor", vendor.isEmpty() ? edid.value().manufacturer : vendor);
        if (!edid.value().productName.isEmpty())
            properties.insert("Model", edid.value().productName);
        const QString serial = !edid.value().serialText.isEmpty() ? edid.value().serialText
            : edid.value().serialNumber != 0                      ? QString::number(edid.value().serialNumber)
                                                                  : QString();
        if (!serial.isEmpty())
            properties.insert("Serial", serial);
    }
    return properties;
}

base::Result<QString> findDevice(Session& session, const display::DisplayInfo& display)
{
    const QString id = colordDeviceId(display);
    if (id.isEmpty())
        return failure(ColordError::NoIdentity, "display " + display.uuid + " has no output");
    if (display::parseEdid(display.edid)) {
        auto byEdid = session.path("FindDeviceByProperty", {QStringLiteral("OutputEdidMd5"), md5Hex(display.edid)});
        if (byEdid || byEdid.code() != int(ColordError::NotFound))
            return byEdid;
    }
    return session.path("FindDeviceById", {id});
}

// The profile's file; for a stand-in of ours (handBackRamp), its original's.
base::Result<QString> originalFileOf(Session& session, const QString& profile)
{
    auto metadata = session.property(profile, kProfile, "Metadata");
    if (!metadata)
        return metadata.error();
    if (const QString original = qdbus_cast<StringMap>(metadata.value()).value(kStandInFileKey); !original.isEmpty())
        return original;
    auto file = session.property(profile, kProfile, "Filename");
    if (!file)
        return file.error();
    if (file.value().toString().isEmpty())
        return failure(ColordError::NotFound, profile + " has no file");
    return file.value().toString();
}

// The file of the device's default profile (its first); NotFound without one.
base::Result<QString> defaultFileOf(Session& session, const QString& device)
{
    auto profiles = session.deviceProfiles(device);
    if (!profiles)
        return profiles.error();
    if (profiles.value().isEmpty())
        return failure(ColordError::NotFound, device + " has no default profile");
    return originalFileOf(session, profiles.value().first());
}

// Whether a desktop's colour daemon made the device: one of temp scope lives only while the
// program that made it runs, and we mark ours.
base::Result<bool> isDesktopsDevice(Session& session, const QString& device)
{
    auto scope = session.property(device, kDevice, "Scope");
    if (!scope)
        return scope.error();
    if (scope.value().toString() != kDeviceScope)
        return false;
    auto metadata = session.property(device, kDevice, "Metadata");
    if (!metadata)
        return metadata.error();
    return !qdbus_cast<StringMap>(metadata.value()).contains(kOursKey);
}

// A stand-in of ours for a device's default (handBackRamp).
base::Result<bool> isStandIn(Session& session, const QString& profile)
{
    auto metadata = session.property(profile, kProfile, "Metadata");
    if (!metadata)
        return metadata.error();
    return qdbus_cast<StringMap>(metadata.value()).contains(kStandInKey);
}

QString standInFolder();

base::Status deleteProfile(Session& session, const QString& profile)
{
    auto deleted =
        session.call(kManagerPath, kManager, "DeleteProfile", {QVariant::fromValue(QDBusObjectPath(profile))});
    if (!deleted && deleted.code() != int(ColordError::NotFound) && deleted.code() != int(ColordError::Vanished))
        return deleted.error();
    return {};
}

// A stand-in out of colord, and its file out of the runtime folder.
base::Status dropStandIn(Session& session, const QString& standIn)
{
    auto file = session.property(standIn, kProfile, "Filename");
    const base::Status deleted = deleteProfile(session, standIn);
    if (deleted && file && QFileInfo(file.value().toString()).absolutePath() == standInFolder())
        QFile::remove(file.value().toString());
    return deleted;
}

// The device's other registrations of the file (an earlier calibration saved under the same
// name: the file holds other bytes now) come off it and out of colord, so that the device holds
// the current one alone and a device made later gets no stale one from the mapping database; our
// profiles it replaces (colord's mapping database gives a device made anew every profile once
// made its default) come off it, and colord keeps them for the other devices.
base::Status dropStaleRegistrations(Session& session, const QString& device, const QString& current,
                                    const QString& path, const QStringList& replaced)
{
    auto profiles = session.deviceProfiles(device);
    if (!profiles)
        return profiles.error();
    for (const QString& profile : profiles.value()) {
        if (profile == current)
            continue;
        // A stand-in of an earlier default (handBackRamp) has done its work.
        if (auto standIn = isStandIn(session, profile); standIn && standIn.value()) {
            if (const base::Status dropped = dropStandIn(session, profile); !dropped)
                return dropped;
            continue;
        }
        auto file = session.property(profile, kProfile, "Filename");
        if (!file)
            continue;
        const QString name = file.value().toString();
        const bool stale = name == path;
        if (!stale && !replaced.contains(name))
            continue;
        const QVariant argument = QVariant::fromValue(QDBusObjectPath(profile));
        if (auto removed = session.call(device, kDevice, "RemoveProfile", {argument});
            !removed && removed.code() != int(ColordError::NotFound))
            return removed.error();
        if (!stale)
            continue;
        if (auto deleted = session.call(kManagerPath, kManager, "DeleteProfile", {argument});
            !deleted && deleted.code() != int(ColordError::NotFound) && deleted.code() != int(ColordError::Vanished))
            return deleted.error();
    }
    return {};
}

base::Result<QString> findOrMakeDevice(Session& session, const display::DisplayInfo& display)
{
    auto found = findDevice(session, display);
    if (found || found.code() != int(ColordError::NotFound))
        return found;
    const QString id = colordDeviceId(display);
    StringMap properties = deviceProperties(display);
    properties.insert(kOursKey, QStringLiteral("true"));
    auto made = session.path("CreateDevice", {id, kDeviceScope, QVariant::fromValue(properties)});
    // Another program of the session registered it meanwhile.
    if (made.code() == int(ColordError::AlreadyExists))
        return session.path("FindDeviceById", {id});
    return made;
}

// Registers the file with colord under `id`, passing it open (colord may not read the user's
// folders); one of that id made meanwhile is the one.
base::Result<QString> registerProfile(Session& session, const QString& id, const QString& scope, const QString& path,
                                      StringMap properties)
{
    if (!session.passesFiles())
        return failure(ColordError::Refused, "the bus passes no file descriptors");
    // The name may hold a pipe by now (it was swapped while colord was asked): a plain open
    // would wait for a writer.
    const auto fd = base::openRegularFile(path, base::kMaxProfileBytes);
    if (!fd)
        return failure(ColordError::BadProfile, QString::fromStdString(fd.error().message));
    QFile file;
    if (!file.open(fd.value(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd.value());
        return failure(ColordError::BadProfile, path + ": " + file.errorString());
    }
    properties.insert("Filename", path);
    auto made = session.path(
        "CreateProfileWithFd",
        {id, scope, QVariant::fromValue(QDBusUnixFileDescriptor(file.handle())), QVariant::fromValue(properties)});
    if (made.code() == int(ColordError::AlreadyExists))
        return session.path("FindProfileById", {id});
    return made;
}

// colord's profile of the file by the id the desktops' stores give it; another file that carries
// the same embedded ID (a copy changed by hand, a writer that keeps the ID) is no profile of this
// one: this file goes by its bytes' MD5 then.
base::Result<QString> findOrRegisterProfile(Session& session, const QString& path)
{
    auto bytes = base::readRegularFile(path, base::kMaxProfileBytes);
    if (!bytes)
        return failure(ColordError::BadProfile, QString::fromStdString(bytes.error().message));
    QStringList ids{colordProfileId(bytes.value())};
    if (ids.first() != "icc-" + md5Hex(bytes.value()))
        ids << "icc-" + md5Hex(bytes.value());
    QString id;
    for (const QString& candidate : ids) {
        auto known = session.path("FindProfileById", {candidate});
        if (!known && known.code() != int(ColordError::NotFound))
            return known;
        if (!known) {
            id = candidate;
            break;
        }
        auto file = session.property(known.value(), kProfile, "Filename");
        if (!file)
            return file.error();
        // The same bytes under another name are the one profile to colord, whatever the id.
        if (file.value().toString() == path || candidate == ids.last())
            return known;
    }
    return registerProfile(session, id, kScope, path, {{"FILE_checksum", md5Hex(bytes.value())}});
}

// The display's device as colord has it now, and the session that found it.
struct FoundDevice {
    Session session;
    QString path;
};

base::Result<FoundDevice> existingDevice(const QString& address, const display::DisplayInfo& display)
{
    if (colordDeviceId(display).isEmpty())
        return failure(ColordError::NoIdentity, "display " + display.uuid + " has no output");
    auto session = sessionAt(address);
    if (!session)
        return session.error();
    auto device = findDevice(session.value(), display);
    if (!device)
        return device.error();
    return FoundDevice{session.value(), device.value()};
}

// Where stand-ins' files are kept: out of the profile folders the daemons scan, and lasting as
// long as colord's registration may (colord outlives the session, a device of the next login
// may be given the stand-in).
QString standInFolder()
{
    return QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Orvanta/StandIns")
        .absoluteFilePath();
}

// A copy of the profile that is another profile to the desktop's daemon (mutter keeps profiles by
// their ICC id and drops its own registration of a file when another of the same bytes comes):
// its embedded ID cleared and its creation time a second off, so its MD5 is its own; the same
// calibration. Named by that MD5.
base::Result<QString> writeStandIn(const QString& original)
{
    auto bytes = base::readRegularFile(original, base::kMaxProfileBytes);
    if (!bytes)
        return failure(ColordError::BadProfile, QString::fromStdString(bytes.error().message));
    QByteArray copy = bytes.value();
    if (copy.size() < kProfileIdOffset + kProfileIdSize)
        return failure(ColordError::BadProfile, original + ": too short for a profile");
    copy.replace(kProfileIdOffset, kProfileIdSize, QByteArray(kProfileIdSize, '\0'));
    copy[kCreationSecondsOffset] = char(copy[kCreationSecondsOffset] ^ 1);
    const QString folder = standInFolder();
    if (!QDir().mkpath(folder))
        return failure(ColordError::BadProfile, "cannot make " + folder);
    const QString path = folder + "/StandIn-" + md5Hex(copy) + ".icc";
    if (const auto written = base::replaceFileWhole(path, copy))
        return failure(ColordError::BadProfile, path + ": " + written->reason);
    return path;
}

}  // namespace

QString colordDeviceId(const display::DisplayInfo& display)
{
    const StringMap properties = deviceProperties(display);
    QString id = QStringLiteral("xrandr");
    for (const char* part : {"Vendor", "Model", "Serial"})
        if (properties.contains(part))
            id += '-' + properties.value(part);
    if (id != QStringLiteral("xrandr"))
        return id;
    return display.outputName.isEmpty() ? QString() : id + '-' + display.outputName;
}

QString colordProfileId(const QByteArray& iccBytes)
{
    const QByteArray embedded = iccBytes.mid(kProfileIdOffset, kProfileIdSize);
    if (embedded.size() == kProfileIdSize && embedded.count('\0') != kProfileIdSize)
        return "icc-" + QString::fromLatin1(embedded.toHex());
    return "icc-" + md5Hex(iccBytes);
}

DefaultOutcome Colord::makeDefault(const display::DisplayInfo& display, const QString& profilePath,
                                   const QStringList& replaced)
{
    DefaultOutcome outcome;
    if (colordDeviceId(display).isEmpty()) {
        outcome.made = failure(ColordError::NoIdentity, "display " + display.uuid + " has no output");
        return outcome;
    }
    auto session = sessionAt(m_address, CallKind::Write);
    if (!session) {
        outcome.made = session.error();
        return outcome;
    }
    const QString path = QFileInfo(profilePath).absoluteFilePath();
    auto device = findOrMakeDevice(session.value(), display);
    if (!device) {
        outcome.made = device.error();
        return outcome;
    }
    auto profile = findOrRegisterProfile(session.value(), path);
    if (!profile) {
        outcome.made = profile.error();
        return outcome;
    }
    const QVariant profileArgument = QVariant::fromValue(QDBusObjectPath(profile.value()));
    auto added = session.value().call(device.value(), kDevice, "AddProfile", {QStringLiteral("hard"), profileArgument});
    if (!added && added.code() != int(ColordError::AlreadyAdded)) {
        outcome.made = added.error();
        return outcome;
    }
    // A profile new to the device is another default; one it held may have been the default.
    outcome.changed = added.ok();
    if (auto made = session.value().call(device.value(), kDevice, "MakeProfileDefault", {profileArgument}); !made) {
        outcome.made = made.error();
        return outcome;
    }
    outcome.tidied = dropStaleRegistrations(session.value(), device.value(), profile.value(), path, replaced);
    return outcome;
}

base::Result<QString> Colord::defaultProfile(const display::DisplayInfo& display)
{
    auto found = existingDevice(m_address, display);
    if (!found)
        return found.error();
    return defaultFileOf(found.value().session, found.value().path);
}

base::Result<QString> Colord::desktopsDefaultProfile(const display::DisplayInfo& display)
{
    auto found = existingDevice(m_address, display);
    if (!found)
        return found.error();
    Session& session = found.value().session;
    auto desktops = isDesktopsDevice(session, found.value().path);
    if (!desktops)
        return desktops.error();
    if (!desktops.value())
        return failure(ColordError::NotFound, found.value().path + " is no desktop daemon's device");
    return defaultFileOf(session, found.value().path);
}

base::Status Colord::handBackRamp(const display::DisplayInfo& display)
{
    if (colordDeviceId(display).isEmpty())
        return failure(ColordError::NoIdentity, "display " + display.uuid + " has no output");
    auto session = sessionAt(m_address, CallKind::Write);
    if (!session)
        return session.error();
    Session& colord = session.value();
    auto device = findDevice(colord, display);
    if (!device)
        return device.error();
    auto desktops = isDesktopsDevice(colord, device.value());
    if (!desktops)
        return desktops.error();
    if (!desktops.value())
        return failure(ColordError::NotFound, device.value() + " is no desktop daemon's device");
    auto profiles = colord.deviceProfiles(device.value());
    if (!profiles)
        return profiles.error();
    if (profiles.value().isEmpty())
        return failure(ColordError::NotFound, device.value() + " has no default profile");
    // The daemon reads the device when it handles colord's signal, after these calls, and applies
    // its default only when that is another profile than the one it applied: one change of the
    // default, to the same calibration, is what it sees whatever the device holds. A stand-in
    // of ours on top is taken away (its original is the default again); else one is put on top.
    const QString first = profiles.value().first();
    auto firstStandIn = isStandIn(colord, first);
    if (!firstStandIn)
        return firstStandIn.error();
    if (firstStandIn.value())
        return dropStandIn(colord, first);
    auto file = colord.property(first, kProfile, "Filename");
    if (!file)
        return file.error();
    const QString path = file.value().toString();
    auto standInPath = writeStandIn(path);
    if (!standInPath)
        return standInPath.error();
    // Scope normal: a stand-in that went with our program would take its change of the default
    // with it before a daemon that reads the device late saw it; the next hand-back takes it off.
    // Its id by the copy's MD5, as its file is named.
    auto standIn =
        registerProfile(colord, kStandInPrefix + QFileInfo(standInPath.value()).completeBaseName().section('-', 1),
                        kScope, standInPath.value(), {{kStandInKey, first}, {kStandInFileKey, path}});
    if (!standIn)
        return standIn.error();
    // Added, it is the newest and so the default; colord's mapping database keeps only the
    // stand-in's id, which no device is given once colord forgot it (at its next start).
    if (auto added = colord.call(device.value(), kDevice, "AddProfile",
                                 {QStringLiteral("hard"), QVariant::fromValue(QDBusObjectPath(standIn.value()))});
        !added && added.code() != int(ColordError::AlreadyAdded))
        return added.error();
    if (auto made = colord.call(device.value(), kDevice, "MakeProfileDefault",
                                {QVariant::fromValue(QDBusObjectPath(standIn.value()))});
        !made)
        return made.error();
    return {};
}

base::Status Colord::removeFromDevice(const display::DisplayInfo& display, const QString& profilePath)
{
    if (colordDeviceId(display).isEmpty())
        return {};
    auto session = sessionAt(m_address, CallKind::Write);
    if (!session)
        return session.error();
    auto device = findDevice(session.value(), display);
    auto profile = session.value().path("FindProfileByFilename", {QFileInfo(profilePath).absoluteFilePath()});
    for (const auto* step : {&device, &profile})
        if (!*step)
            return step->code() == int(ColordError::NotFound) ? base::Status() : base::Status(step->error());
    auto removed = session.value().call(device.value(), kDevice, "RemoveProfile",
                                        {QVariant::fromValue(QDBusObjectPath(profile.value()))});
    if (!removed && removed.code() != int(ColordError::NotFound))
        return removed.error();
    return {};
}

base::Status Colord::forgetProfile(const QString& profilePath)
{
    const QString path = QFileInfo(profilePath).absoluteFilePath();
    auto session = sessionAt(m_address, CallKind::Write);
    if (!session)
        return session.error();
    auto profile = session.value().path("FindProfileByFilename", {path});
    if (!profile)
        return profile.code() == int(ColordError::NotFound) ? base::Status() : base::Status(profile.error());
    auto devices = session.value().call(kManagerPath, kManager, "GetDevicesByKind", {QStringLiteral("display")});
    if (!devices)
        return devices.error();
    const QVariant profileArgument = QVariant::fromValue(QDBusObjectPath(profile.value()));
    const QVariantList reply = devices.value();
    for (const QDBusObjectPath& device :
         reply.isEmpty() ? QList<QDBusObjectPath>() : qdbus_cast<QList<QDBusObjectPath>>(reply.first())) {
        auto profiles = session.value().deviceProfiles(device.path());
        // A device gone meanwhile is skipped; colord out of time ends the walk.
        if (!profiles && profiles.code() == int(ColordError::Unanswered))
            return profiles.error();
        if (!profiles || !profiles.value().contains(profile.value()))
            continue;
        if (auto removed = session.value().call(device.path(), kDevice, "RemoveProfile", {profileArgument});
            !removed && removed.code() != int(ColordError::NotFound))
            return removed.error();
        // A stand-in of it on top (handBackRamp) goes too, or the file would stay the default.
        auto first = session.value().deviceProfiles(device.path());
        if (first && !first.value().isEmpty())
            if (auto standIn = session.value().property(first.value().first(), kProfile, "Metadata");
                standIn && qdbus_cast<StringMap>(standIn.value()).value(kStandInKey) == profile.value())
                if (const base::Status dropped = dropStandIn(session.value(), first.value().first()); !dropped)
                    return dropped;
    }
    // A file still there (our own store keeps pointing at it) stays known to colord.
    if (QFileInfo::exists(path))
        return {};
    return deleteProfile(session.value(), profile.value());
}

void noteColordRefusal(const base::Status& status, const char* what)
{
    if (status.ok() || status.code() == int(ColordError::NotFound) || status.code() == int(ColordError::NoIdentity))
        return;
    // One line per consequence: the same fallback reached through another refusal (a hung
    // colord, then one not asked again) is not said again. A colord that does not run has one
    // line for every consequence: it has no devices to speak of; one that runs but did not answer
    // in time says so with the consequence.
    static const char* const kNotRunning = "not running, so the displays' profiles are kept in our own store only";
    const char* consequence = status.code() == int(ColordError::NotRunning) ? kNotRunning : what;
    static QMutex mutex;
    static QSet<QByteArray> told;
    QMutexLocker lock(&mutex);
    if (told.contains(consequence))
        return;
    told.insert(consequence);
    const char* why = status.code() == int(ColordError::Unanswered) ? "did not answer in time, so " : "";
    // colord hands back whatever a client stored (a Filename of megabytes): its start is enough.
    constexpr size_t kLoggedBytes = 512;
    std::string message = status.error().message;
    if (message.size() > kLoggedBytes) {
        size_t cut = kLoggedBytes;
        while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80)
            --cut;  // on a character's first byte
        message = message.substr(0, cut) + "... (" + std::to_string(message.size()) + " bytes)";
    }
    qWarning("colord: %s%s (%s)", why, consequence, message.c_str());
}

}  // namespace zentyr::colordevice
