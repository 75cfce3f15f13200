#include "platform/colordevice/Colord.h"

#include "platform/colordevice/ColordSession.h"
#include "platform/colordevice/DisplayProfileFile.h"
#include "platform/colordevice/StandIn.h"

#include "platform/display/Edid.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace zentyr::colordevice {

namespace {

// A device of ours goes with the connection that made it: while it stands, colord refuses the
// desktop's daemon, started later (the next login), a device of that id; the daemon's own gets
// our profile as its default from colord's mapping database.
const QString kDeviceScope = QStringLiteral("temp");
// The metadata that tells a device we made from one a desktop's daemon made.
const QString kOursKey = QStringLiteral("ZentyrDevice");

using namespace detail;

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
        if (auto standIn = isOurStandIn(session, profile); standIn && standIn.value()) {
            if (const base::Status dropped = dropStandIn(session, device, profile); !dropped)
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
        if (const base::Status deleted = deleteProfile(session, profile); !deleted)
            return deleted;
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

// colord's profile of the file by the id the desktops' stores give it; another file that carries
// the same embedded ID (a copy changed by hand, a writer that keeps the ID) is no profile of this
// one: this file goes by its bytes' MD5 then.
base::Result<QString> findOrRegisterProfile(Session& session, const QString& path)
{
    auto profile = readDisplayProfile(path);
    if (!profile)
        return failure(ColordError::BadProfile, QString::fromStdString(profile.error().message));
    const QByteArray& bytes = profile.value().bytes;
    QStringList ids{colordProfileId(bytes)};
    if (ids.first() != "icc-" + md5Hex(bytes))
        ids << "icc-" + md5Hex(bytes);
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
    return registerProfile(session, id, kProfileScope, path, {{"FILE_checksum", md5Hex(bytes)}});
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
    return changeDefaultToItsStandIn(colord, device.value());
}

base::Status Colord::clearStandIns()
{
    auto session = sessionAt(m_address, CallKind::Write);
    if (!session)
        return session.error();
    return detail::clearStandIns(session.value());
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
            if (auto original = originalFileOf(session.value(), first.value().first());
                original && original.value() == path)
                if (const base::Status dropped = dropStandIn(session.value(), device.path(), first.value().first());
                    !dropped)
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
