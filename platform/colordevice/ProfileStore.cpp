#include "platform/colordevice/ProfileStore.h"

#include "common/base/RegularFile.h"
#include "common/base/RenameInPlace.h"
#include "common/base/SharedFile.h"
#include "common/base/WholeFile.h"
#include "platform/colordevice/ColorDeviceError.h"
#include "platform/colordevice/ColordMirror.h"
#include "platform/colordevice/DefaultProfile.h"
#include "platform/colordevice/DisplayCalibration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cstring>
#include <functional>

#include <sys/stat.h>

namespace zentyr::colordevice {

namespace {

// Remembered assignments per display, so the list of associated profiles stays short.
constexpr int kMaxAssociated = 32;

constexpr auto failure = colorDeviceFailure;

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

// The display's entry of the store, changed.
base::Status updateEntry(const QString& path, const QString& displayUuid,
                         const std::function<void(QJsonObject&)>& change)
{
    return updateStore(path, [&](QJsonObject& store) {
        QJsonObject displays = store["displays"].toObject();
        QJsonObject entry = displays[displayKey(displayUuid)].toObject();
        change(entry);
        displays[displayKey(displayUuid)] = entry;
        store["displays"] = displays;
    });
}

QJsonObject entryOf(const QString& path, const QString& displayUuid)
{
    return readStore(path)["displays"].toObject()[displayKey(displayUuid)].toObject();
}

}  // namespace

ProfileStore::ProfileStore(display::DisplayServices& displays, ColordMirror& colord, QString file)
    : m_displays(displays), m_colord(colord), m_file(std::move(file))
{
}

QString ProfileStore::file() const { return m_file.isEmpty() ? defaultFile() : m_file; }

QString ProfileStore::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Orvanta/DisplayProfiles.json";
}

QString ProfileStore::defaultProfilePath(const display::DisplayInfo& display)
{
    return defaultProfileFolder() + "/" + defaultProfileFileName(display.uuid, display.productName);
}

base::Result<display::DisplayInfo> ProfileStore::displayFor(const QString& uuid)
{
    auto info = m_displays.displayByUuid(uuid);
    if (!info)
        return failure(ColorDeviceError::NoSuchDisplay, uuid);
    return info;
}

base::Result<QString> ProfileStore::assignedProfile(const QString& displayUuid)
{
    const QString current = entryOf(file(), displayUuid)["current"].toString();
    if (current.isEmpty())
        return failure(ColorDeviceError::NoProfile, displayUuid);
    return current;
}

base::Result<QString> ProfileStore::currentProfile(const QString& displayUuid)
{
    auto assigned = assignedProfile(displayUuid);
    // A display that is not there has no default either.
    auto display = displayFor(displayUuid);
    if (!display)
        return assigned;
    // The desktop's colour settings may have given the display another profile since.
    if (auto fromColord = m_colord.defaultProfile(display.value()))
        return fromColord;
    // Re-asserting a display's profile assigns its default; one assigned under an earlier name
    // of the default stands for the display's default, not for a profile of its own.
    if (assigned && QFileInfo(assigned.value()).absolutePath() != QFileInfo(defaultProfileFolder()).absoluteFilePath())
        return assigned;
    return defaultProfile(display.value());
}

base::Result<QString> ProfileStore::defaultProfile(const display::DisplayInfo& display)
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

QStringList ProfileStore::associatedProfiles(const QString& displayUuid)
{
    QStringList out;
    for (const QJsonValue& entry : entryOf(file(), displayUuid)["associated"].toArray())
        if (QFileInfo::exists(entry.toString()))
            out << entry.toString();
    return out;
}

base::Result<QStringList> ProfileStore::assign(const QString& displayUuid, const QString& path)
{
    QStringList replaced;
    auto stored = updateEntry(file(), displayUuid, [&](QJsonObject& entry) {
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
    });
    if (!stored)
        return stored.error();
    return replaced;
}

base::Result<QString> ProfileStore::drop(const QString& displayUuid)
{
    const QString previous = assignedProfile(displayUuid).valueOr({});
    if (auto stored = updateEntry(file(), displayUuid, [](QJsonObject& entry) { entry.remove("current"); }); !stored)
        return stored.error();
    return previous;
}

}  // namespace zentyr::colordevice
