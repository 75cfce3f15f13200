#pragma once
// The colour manager's view of the displays, as the programs and the library ask it: a thin face
// over three units. The profile store (ProfileStore.h) keeps each display's assigned profile and
// answers its current one; the ramp owner (RampOwner.h) decides who sets a display's ramp, loads
// a profile's video-card gamma tag (vcgt) into the display's LUT as a Linux colour manager does,
// and hands our own ramps back to a desktop's colour daemon; the colord mirror (ColordMirror.h)
// makes the assigned profile the default of the display's colord device where colord runs.
// Setting a display's profile also publishes it where the display backend keeps it for other
// programs (on X11 the _ICC_PROFILE root properties).
#include "common/base/Result.h"
#include "platform/colordevice/ColorDeviceError.h"
#include "platform/colordevice/ColordMirror.h"
#include "platform/colordevice/ProfileFolders.h"
#include "platform/colordevice/ProfileStore.h"
#include "platform/colordevice/RampOwner.h"
#include "platform/display/DisplayServices.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace zentyr::colordevice {

/// What an assignment did (ColorDevice::setCustomProfile).
struct AssignmentOutcome {
    base::Status status;    ///< the assignment and the display's LUT
    QString desktopUntold;  ///< why the desktop's colour settings do not have it; empty when they do or no colord runs
    bool ok() const { return status.ok(); }
    int code() const { return status.code(); }
    const base::Error& error() const { return status.error(); }
    explicit operator bool() const { return ok(); }
};

class ColorDevice : public QObject {
    Q_OBJECT
public:
    /// storeFile empty: ProfileStore::defaultFile(), looked up on each use; ownRampsFile likewise.
    explicit ColorDevice(display::DisplayServices& displays, const QString& storeFile = {},
                         const QString& ownRampsFile = {}, QObject* parent = nullptr);

    ProfileStore& store() { return m_store; }
    RampOwner& ramps() { return m_ramps; }

    /// The display's current profile (ProfileStore::currentProfile).
    base::Result<QString> currentProfile(const QString& displayUuid);
    /// Makes the profile the display's custom profile and loads its vcgt into the display's LUT;
    /// a vcgt that fails the checks (VcgtRefused) changes neither the assignment nor the LUT.
    /// colord is told off the window's thread (base::offTheWindowsThread: timers and queued calls
    /// run meanwhile); where a desktop's daemon keeps the display it applies the profile anew.
    AssignmentOutcome setCustomProfile(const QString& displayUuid, const QString& profilePath);
    /// Drops the assignment: the profile leaves the display's colord device, the display's default
    /// profile is current again and its LUT linear.
    base::Status clearCustomProfile(const QString& displayUuid);

    /// The display shows its calibration again (RampOwner::showCalibration).
    CalibrationShown showCalibration(const QString& displayUuid);
    /// A program's start: the ramps runs that are gone left (RampOwner::handBackLeftRamps).
    void handBackLeftRamps();
    /// A ramp of our own into the display's LUT, ours until showCalibration hands it back.
    base::Status setOwnRamp(display::DisplayId id, const display::TransferTables& tables);
    /// After a run that measured (RampOwner::handBackToDesktops).
    void handBackToDesktops();
    /// The analysis program's quit (RampOwner::handBackAtQuit; RampOwner.h says why the
    /// calibration program's quit is the library's loads).
    void handBackAtQuit();
    /// Whether the last showCalibration of the display left it without its calibration.
    bool lastCalibrationLoadFailed(const QString& displayUuid);

    /// Every profile ever assigned to the display that still exists, the current one first.
    QStringList associatedProfiles(const QString& displayUuid);
    /// A profile file removed or renamed: colord's display devices no longer have it. A write:
    /// a failure is logged and returned for the program to tell the user.
    base::Status forgetProfile(const QString& profilePath);
    /// Why the display's last assignment did not reach the desktop's colour service (colord,
    /// there on the bus, refused the default or left it unanswered); empty when it did, or where
    /// no colord runs. The programs tell it with their catalogue's words.
    QString desktopNotTold(const QString& displayUuid);
    /// What earlier hand-backs left in colord and our folder goes, off the window's thread (the
    /// tray's start).
    void clearStandIns();
    /// The .icc and .icm files of the profile folders (user, local, system) and their subfolders:
    /// per folder its own files by name, then each subfolder's.
    QStringList installedProfiles() const;

    // The same questions by display id (the display plug-in's form).
    base::Result<QString> profilePath(display::DisplayId id);
    AssignmentOutcome setProfile(display::DisplayId id, const QString& profilePath);

signals:
    void profileChanged(const QString& displayUuid);

private:
    display::DisplayServices& m_displays;
    ColordMirror m_colord;
    ProfileStore m_store;
    RampOwner m_ramps;
};

/// The process's colour device over those displays (the programs' and the library's alike: one
/// per display services object, made on first use, gone with it).
ColorDevice& colorDeviceFor(display::DisplayServices& displays);

}  // namespace zentyr::colordevice
