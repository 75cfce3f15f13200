/*
 * Keeps the simulated displays' world as JSON in one file and reads a panel's identity from its
 * ICC profile. updateWorld is the way to change the file: under the lock it reads the world, lets
 * the caller alter it and writes the whole of it back. Readers call readWorld without that lock
 * and use fileSignature to tell whether a read is due. Damaged content is replaced by defaults
 * where possible, and by a fresh world at the next update otherwise.
 */
#include "platform/display/SimulatedWorld_p.h"

#include "common/base/RegularFile.h"
#include "common/base/RenameInPlace.h"
#include "common/base/SharedFile.h"
#include "common/base/WholeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <lcms2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace zentyr::display::detail {

namespace {

constexpr int kWorldVersion = 1;
// readPanelIdentity cuts the name to this length and trims again, as the cut can end on a space:
// "Studio Panel 27" becomes "Studio Panel".
constexpr int kEdidNameLength = 13;

QJsonArray channelToJson(const QVector<float>& channel)
{
    QJsonArray array;
    for (float value : channel)
        array.append(static_cast<double>(value));
    return array;
}

// Damage is left for validLut to find: an entry that is no number becomes -1, out of range, and a
// missing array gives an empty channel, which has the wrong length.
QVector<float> channelFromJson(const QJsonValue& value)
{
    QVector<float> channel;
    for (const QJsonValue& entry : value.toArray())
        channel.append(static_cast<float>(entry.toDouble(-1.0)));
    return channel;
}

bool validLut(const TransferTables& lut, int capacity)
{
    if (lut.size() != capacity || lut.green.size() != capacity || lut.blue.size() != capacity)
        return false;
    // The range test is negated as a whole so that NaN, for which both comparisons are false, is
    // refused too.
    for (const QVector<float>* channel : {&lut.red, &lut.green, &lut.blue})
        for (float value : *channel)
            if (!(value >= 0.0f && value <= 1.0f))
                return false;
    return true;
}

QJsonObject displayToJson(const WorldDisplay& display)
{
    QJsonObject object{{"uuid", display.uuid},
                       {"panel", display.panel},
                       {"gammaCapacity", display.gammaCapacity},
                       {"origin", display.fromEnvironment ? "environment" : "added"}};
    // An identity table is the common case and is left out to keep the file small.
    if (display.lut != TransferTables::identity(display.gammaCapacity)) {
        object["red"] = channelToJson(display.lut.red);
        object["green"] = channelToJson(display.lut.green);
        object["blue"] = channelToJson(display.lut.blue);
    }
    return object;
}

WorldDisplay displayFromJson(const QJsonObject& object)
{
    WorldDisplay display;
    display.uuid = object["uuid"].toString();
    display.panel = object["panel"].toString();
    // Settled before the LUT is read, because the table's length is checked against it.
    display.gammaCapacity = simulatedGammaCapacity(object["gammaCapacity"].toInt(256));
    // Any other origin, or none, counts as added, and such a display is kept when a program
    // describes its own list.
    display.fromEnvironment = object["origin"].toString() == "environment";
    // A table left out because it was the identity comes back here as empty channels, fails the
    // check and is made the identity again. One bad channel resets all three.
    display.lut = {channelFromJson(object["red"]), channelFromJson(object["green"]), channelFromJson(object["blue"])};
    if (!validLut(display.lut, display.gammaCapacity))
        display.lut = TransferTables::identity(display.gammaCapacity);
    return display;
}

base::Result<World> parseWorld(const QByteArray& bytes, const QString& path)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return displayFailure(DisplayError::Io, path + ": " + error.errorString());
    World world;
    // The UUID is what displays are found by, so an entry without one is dropped; the others are
    // kept.
    for (const QJsonValue& entry : document.object()["displays"].toArray()) {
        WorldDisplay display = displayFromJson(entry.toObject());
        if (!display.uuid.isEmpty())
            world.displays.append(display);
    }
    return world;
}

base::Status writeWorld(const QString& path, const World& world)
{
    QJsonArray displays;
    for (const WorldDisplay& display : world.displays)
        displays.append(displayToJson(display));
    const QJsonDocument document(QJsonObject{{"version", kWorldVersion}, {"displays", displays}});
    if (const auto failure = base::replaceFileWhole(path, document.toJson(QJsonDocument::Compact),
                                                       base::LinkPolicy::ReplaceLink))
        return displayFailure(DisplayError::Io, path + ": " + failure->reason);
    return {};
}

// Volatile state that cannot be read is started afresh rather than leaving every program of
// the session without displays; why is said once, when the fresh world replaces it. What is
// not a file (a pipe, a folder) would refuse the replacing write too, and a file this user may
// not read would hand its mode to the fresh one (which no one could read either): both are
// moved aside first, never deleted.
void startAfresh(const QString& path, const base::Error& why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // Nothing to move: the path is gone by now, or it is a link, which writeWorld replaces under
    // ReplaceLink.
    if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode)) {
        qWarning("%s; the simulated displays start afresh", why.message.c_str());
        return;
    }
    // AT_EACCESS asks for the effective user, whose rights opening the file goes by; without it
    // the real user's would be tested.
    const bool unreadable = S_ISREG(info.st_mode) && ::faccessat(AT_FDCWD, name.constData(), R_OK, AT_EACCESS) != 0;
    if (S_ISREG(info.st_mode) && !unreadable) {
        qWarning("%s; the simulated displays start afresh", why.message.c_str());
        return;
    }
    QString aside;
    const int error = base::moveAsideAsBad(path, &aside);
    const QString moved = error == 0 ? QStringLiteral("moved to %1").arg(aside)
                                     : QStringLiteral("it cannot be moved aside (%1)").arg(std::strerror(error));
    if (unreadable)
        qWarning("%s: %s; the simulated displays start afresh", why.message.c_str(), qPrintable(moved));
    else
        qWarning("%s is %s, not the simulated displays' state: %s; the simulated displays start afresh",
                 qPrintable(path), base::fileKindName(info.st_mode), qPrintable(moved));
}

}  // namespace

// Inode, size and time together: a replacement of equal size written within the same clock tick
// can still show by its inode. The time is in nanoseconds, so 5 s and 7 ns give 5000000007.
FileSignature fileSignature(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, static_cast<quint64>(info.st_ino), static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

base::Result<World> readWorld(const QString& path)
{
    const auto bytes = base::readRegularFile(path, base::kMaxSettingsBytes);
    // No file yet is an empty world and not an error, so the first update does not report a fresh
    // start.
    if (bytes.code() == int(base::FileRefusal::Missing))
        return World{};
    if (!bytes)
        return displayFailure(DisplayError::Io, QString::fromStdString(bytes.error().message));
    return parseWorld(bytes.value(), path);
}

base::Status updateWorld(const QString& path, const std::function<bool(World&)>& change)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return displayFailure(DisplayError::Io, "cannot create " + folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const base::Error stuck = displayFailure(DisplayError::Io, path + ": the state file stays locked");
    return base::updateUnderLock(path, stuck, [&]() -> base::Status {
        // Read under the lock and not taken from the caller's cache, so what another program wrote
        // just before is kept.
        auto world = readWorld(path);
        if (!world)
            startAfresh(path, world.error());
        World current = world ? world.value() : World{};
        // The change runs even when the read failed, on an empty world. Its false then does not
        // stop the write, since the unreadable state still has to be replaced.
        if (!change(current) && world)
            return {};
        return writeWorld(path, current);
    });
}

base::Result<PanelIdentity> readPanelIdentity(const QString& profilePath)
{
    const auto read = base::readRegularFile(profilePath, base::kMaxProfileBytes);
    if (!read)
        return displayFailure(DisplayError::BadPanel, QString::fromStdString(read.error().message));
    const QByteArray& bytes = read.value();
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
    if (!profile)
        return displayFailure(DisplayError::BadPanel, profilePath + ": not an ICC profile");
    const bool usable = cmsGetDeviceClass(profile) == cmsSigDisplayClass &&
        cmsGetColorSpace(profile) == cmsSigRgbData && cmsIsMatrixShaper(profile);
    PanelIdentity identity;
    // Hashed over the whole profile; display UUIDs are built from it, so an edited profile makes a
    // different display.
    identity.digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    identity.vendorId = cmsGetHeaderManufacturer(profile);
    identity.productId = cmsGetHeaderModel(profile);
    wchar_t name[256] = {};
    if (cmsGetProfileInfo(profile, cmsInfoModel, "en", "US", name, 256) > 1)
        identity.productName = QString::fromWCharArray(name).trimmed();
    if (identity.productName.isEmpty() && cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", name, 256) > 1)
        identity.productName = QString::fromWCharArray(name).trimmed();
    // A monitor's own name (EDID) holds at most 13 characters.
    identity.productName = identity.productName.left(kEdidNameLength).trimmed();
    // Closed before the verdict is returned, so a refused profile does not leak its handle.
    cmsCloseProfile(profile);
    if (!usable)
        return displayFailure(DisplayError::BadPanel, profilePath + ": not an RGB matrix/TRC display profile");
    return identity;
}

}  // namespace zentyr::display::detail
