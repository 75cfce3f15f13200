#include "platform/colordevice/Colord.h"

#include "platform/colordevice/ColordSession.h"
#include "platform/colordevice/DisplayProfileFile.h"
#include "platform/colordevice/StandIn.h"

#include "platform/display/Edid.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QHash>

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

// A twin's device (its EDID names no one display, so its MD5 finds either twin's): only one
// registered for its own output, and of its EDID, or one of ours by its own id; NotFound where the
// desktop's daemon registered the other twin alone, so that this one takes nothing of the other's.
base::Result<QString> findTwinsDevice(Session& session, const display::DisplayInfo& display, const QString& id)
{
    auto byOutput = session.path("FindDeviceByProperty", {QStringLiteral("XRANDR_name"), display.outputName});
    if (!byOutput && byOutput.code() != int(ColordError::NotFound))
        return byOutput;
    if (byOutput) {
        auto metadata = session.property(byOutput.value(), kDevice, "Metadata");
        if (!metadata && metadata.code() != int(ColordError::Vanished))
            return metadata.error();
        // Another monitor's, left from before the outputs changed, is none of this one's.
        const QString md5 = metadata ? qdbus_cast<StringMap>(metadata.value()).value("OutputEdidMd5") : QString();
        if (metadata && (md5.isEmpty() || md5 == md5Hex(display.edid)))
            return byOutput;
    }
    return session.path("FindDeviceById", {id});
}

base::Result<QString> findDevice(Session& session, const display::DisplayInfo& display)
{
    const QString id = colordDeviceId(display);
    if (id.isEmpty())
        return failure(ColordError::NoIdentity, "display " + display.uuid + " has no output");
    if (display.edidShared && !display.outputName.isEmpty())
        return findTwinsDevice(session, display, id);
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

// Which devices a look-up takes: any, or only one a desktop's daemon registered.
enum class DeviceOf { Anyone, Desktop };

// The one look-up of the display's device, for the default's questions and the hand-back.
base::Result<FoundDevice> existingDevice(const QString& address, const display::DisplayInfo& display,
                                         CallKind kind, DeviceOf whose)
{
    if (colordDeviceId(display).isEmpty())
        return failure(ColordError::NoIdentity, "display " + display.uuid + " has no output");
    auto session = sessionAt(address, kind);
    if (!session)
        return session.error();
    auto device = findDevice(session.value(), display);
    if (!device)
        return device.error();
    if (whose == DeviceOf::Desktop) {
        auto desktops = isDesktopsDevice(session.value(), device.value());
        if (!desktops)
            return desktops.error();
        if (!desktops.value())
            return failure(ColordError::NotFound, device.value() + " is no desktop daemon's device");
    }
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
    // Twins would have the one id, and the second's device could not be made: each has its
    // output's name after it. A display its EDID names alone keeps the id the desktops give it.
    if (id != QStringLiteral("xrandr"))
        return display.edidShared && !display.outputName.isEmpty() ? id + '-' + display.outputName : id;
    return display.outputName.isEmpty() ? QString() : id + '-' + display.outputName;
}

QString colordProfileId(const QByteArray& iccBytes)
{
    const QByteArray embedded = iccBytes.mid(kIccProfileIdOffset, kIccProfileIdSize);
    if (embedded.size() == kIccProfileIdSize && embedded.count('\0') != kIccProfileIdSize)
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
    auto found = existingDevice(m_address, display, CallKind::LookUp, DeviceOf::Anyone);
    if (!found)
        return found.error();
    return defaultFileOf(found.value().session, found.value().path);
}

base::Result<QString> Colord::desktopsDefaultProfile(const display::DisplayInfo& display)
{
    auto found = existingDevice(m_address, display, CallKind::LookUp, DeviceOf::Desktop);
    if (!found)
        return found.error();
    return defaultFileOf(found.value().session, found.value().path);
}

base::Status Colord::handBackRamp(const display::DisplayInfo& display)
{
    auto found = existingDevice(m_address, display, CallKind::Write, DeviceOf::Desktop);
    if (!found)
        return found.error();
    return changeDefaultToItsStandIn(found.value().session, found.value().path);
}

base::Status Colord::clearStandIns()
{
    auto session = sessionAt(m_address, CallKind::Sweep);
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
    const QVariant profileArgument = QVariant::fromValue(QDBusObjectPath(profile.value()));
    const base::Status walked =
        session.value().forEachDisplayDevice([&](const QString& device, const QStringList& profiles) -> base::Status {
            if (!profiles.contains(profile.value()))
                return {};
            if (auto removed = session.value().call(device, kDevice, "RemoveProfile", {profileArgument});
                !removed && removed.code() != int(ColordError::NotFound))
                return removed.error();
            // A stand-in of it on top (handBackRamp) goes too, or the file would stay the default.
            auto first = session.value().deviceProfiles(device);
            if (first && !first.value().isEmpty())
                if (auto original = originalFileOf(session.value(), first.value().first());
                    original && original.value() == path)
                    return dropStandIn(session.value(), device, first.value().first());
            return {};
        });
    if (!walked)
        return walked;
    // A file still there (our own store keeps pointing at it) stays known to colord.
    if (QFileInfo::exists(path))
        return {};
    return deleteProfile(session.value(), profile.value());
}

}  // namespace zentyr::colordevice
