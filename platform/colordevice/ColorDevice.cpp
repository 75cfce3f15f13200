/*
 * Carries out profile changes for one display as an ordered sequence over the store, the ramp
 * owner and colord, and passes simpler requests straight to one of them. Assigning and clearing
 * both resolve the display first, change the store next, then the LUT and colord, and emit
 * profileChanged near the end. The calls by display id look up the UUID and join the same paths.
 * One instance per display services object is kept in a process-wide table behind a mutex.
 */
#include "platform/colordevice/ColorDevice.h"

#include "platform/colordevice/DisplayCalibration.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace zentyr::colordevice {

// Members are built in the header's order: m_colord must stand before m_store, and both before
// m_ramps, because each is handed the earlier ones.
ColorDevice::ColorDevice(display::DisplayServices& displays, const QString& storeFile, const QString& ownRampsFile,
                         QObject* parent)
    : QObject(parent), m_displays(displays), m_store(displays, m_colord, storeFile),
      m_ramps(displays, m_store, m_colord.colord(), ownRampsFile)
{
}

ColorDevice& colorDeviceFor(display::DisplayServices& displays)
{
    // Left to the process's end, as the display services are; one goes with its displays.
    static QMutex mutex;
    static auto* devices = new QHash<display::DisplayServices*, ColorDevice*>;
    // Held across the look-up, construction and insert, so two threads asking first for the same
    // displays get one device.
    QMutexLocker lock(&mutex);
    if (ColorDevice* device = devices->value(&displays))
        return *device;
    auto* device = new ColorDevice(displays);
    devices->insert(&displays, device);
    // The table is keyed by address, so the entry must go with its displays; otherwise a later
    // object at that address would be given the old device.
    QObject::connect(&displays, &QObject::destroyed, [&displays] {
        QMutexLocker gone(&mutex);
        delete devices->take(&displays);
    });
    return *device;
}

base::Result<QString> ColorDevice::currentProfile(const QString& displayUuid)
{
    return m_store.currentProfile(displayUuid);
}

AssignmentOutcome ColorDevice::setCustomProfile(const QString& displayUuid, const QString& profilePath)
{
    auto display = m_store.displayFor(displayUuid);
    if (!display)
        return {display.error(), {}};
    // The store, the calibration check and colord all get this one absolute path; a relative one
    // would depend on the working directory.
    const QString path = QFileInfo(profilePath).absoluteFilePath();
    auto profile = openDisplayProfile(path);
    if (!profile)
        return {profile.error(), {}};
    // A refused calibration changes nothing: neither the store (which the next start loads
    // again) nor the display's LUT.
    auto tables = calibrationTables(display.value(), profile.value(), path);
    if (!tables)
        return {tables.error(), {}};
    auto replaced = m_store.assign(displayUuid, path);
    if (!replaced)
        return {replaced.error(), {}};
    AssignmentOutcome outcome;
    // A failure here does not end the call: the assignment is already stored, so colord is still
    // told and the signal still goes out. A failed status therefore does not prove that the old
    // profile is still assigned.
    outcome.status = m_ramps.applyCalibration(display.value(), tables.value(), profile.value().bytes);
    // The device holds the one profile of ours, the current one: the earlier ones come off it
    // once it stands (colord fills a device made anew from its mapping database).
    const DefaultOutcome told = m_colord.makeDefault(display.value(), path, replaced.value());
    outcome.desktopUntold = m_colord.desktopNotTold(displayUuid);
    // The ramp owner hears of a default only once colord has accepted it. In Colord::makeDefault,
    // changed is true only if AddProfile newly put the profile on the device.
    if (told.made.ok())
        m_ramps.defaultMade(display.value(), told.changed);
    emit profileChanged(displayUuid);
    return outcome;
}

base::Status ColorDevice::clearCustomProfile(const QString& displayUuid)
{
    auto display = m_store.displayFor(displayUuid);
    if (!display)
        return display.error();
    auto previous = m_store.drop(displayUuid);
    if (!previous)
        return previous.error();
    // With an empty previous path colord is left alone, but the default profile is still loaded
    // below.
    if (!previous.value().isEmpty())
        m_colord.removeFromDevice(display.value(), previous.value());
    auto fallback = m_store.defaultProfile(display.value());
    if (!fallback)
        return fallback.error();
    auto loaded = m_ramps.loadVcgt(display.value(), fallback.value());
    // Sent whether or not the load succeeded, since the assignment is already dropped; the caller
    // learns of a failed load from the returned status.
    emit profileChanged(displayUuid);
    return loaded;
}

CalibrationShown ColorDevice::showCalibration(const QString& displayUuid) { return m_ramps.showCalibration(displayUuid); }

base::Status ColorDevice::setOwnRamp(display::DisplayId id, const display::TransferTables& tables)
{
    return m_ramps.setOwnRamp(id, tables);
}

void ColorDevice::handBackLeftRamps() { m_ramps.handBackLeftRamps(); }

void ColorDevice::handBackToDesktops() { m_ramps.handBackToDesktops(); }

void ColorDevice::handBackAtQuit() { m_ramps.handBackAtQuit(); }

bool ColorDevice::lastCalibrationLoadFailed(const QString& displayUuid)
{
    return m_ramps.lastCalibrationLoadFailed(displayUuid);
}

QStringList ColorDevice::associatedProfiles(const QString& displayUuid)
{
    return m_store.associatedProfiles(displayUuid);
}

base::Status ColorDevice::forgetProfile(const QString& profilePath) { return m_colord.forgetProfile(profilePath); }

QString ColorDevice::desktopNotTold(const QString& displayUuid) { return m_colord.desktopNotTold(displayUuid); }

void ColorDevice::clearStandIns() { m_colord.clearStandIns(); }

QStringList ColorDevice::installedProfiles() const { return installedProfilesIn(profileFolders()); }

base::Result<QString> ColorDevice::profilePath(display::DisplayId id)
{
    auto display = m_displays.display(id);
    // An id that is not found fails before the store is asked; id 7 gives the context "display 7".
    if (!display)
        return colorDeviceFailure(ColorDeviceError::NoSuchDisplay, QString("display %1").arg(id));
    return currentProfile(display.value().uuid);
}

AssignmentOutcome ColorDevice::setProfile(display::DisplayId id, const QString& profilePath)
{
    auto display = m_displays.display(id);
    if (!display)
        return {colorDeviceFailure(ColorDeviceError::NoSuchDisplay, QString("display %1").arg(id)), {}};
    return setCustomProfile(display.value().uuid, profilePath);
}

}  // namespace zentyr::colordevice
