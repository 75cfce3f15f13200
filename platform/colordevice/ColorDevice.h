#pragma once
// The colour manager's view of the displays: the current profile of each display, either the
// one assigned to it (kept by display UUID in a small store under the user's data folder so
// that an assignment outlives the session) or, while none is, a generated default display
// profile (DefaultProfile.h), and the profile folders. Setting a display's profile loads that
// profile's video-card gamma tag (vcgt) into the display's LUT, as a Linux colour manager
// does (a profile without one, or whose vcgt fails the checks of Vcgt.h, leaves a linear LUT;
// the latter is reported as VcgtRefused), and publishes the profile where the
// display backend keeps it for other programs (on X11 the _ICC_PROFILE root properties).
// Where colord runs, the assigned profile is also the default of the display's colord device
// (Colord.h), and the current profile is read from there first; colord's refusals are logged
// once and change nothing here. Where a desktop's colour daemon keeps the device, the ramp is its
// to set (rampKeeper): ours only while we measure or show a calibration bare (OwnRamps.h).
#include "common/base/Result.h"
#include "platform/colordevice/Colord.h"
#include "platform/colordevice/OwnRamps.h"
#include "platform/display/DisplayServices.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

namespace zentyr::colordevice {

enum class ColorDeviceError {
    None = 0,
    NoSuchDisplay,
    NoProfile,         ///< the display has no profile assigned
    BadProfile,        ///< missing, unreadable, or not a display profile
    Io,                ///< the store could not be read or written
    VcgtRefused,       ///< the profile's vcgt failed its checks: the display's LUT was left linear
    NoDefaultProfile,  ///< the display's default profile cannot be written (a read-only home)
    NotHandedBack,     ///< the desktop's colour daemon did not take back a ramp of ours
};
const char* colorDeviceErrorText(ColorDeviceError error);
// A failure carrying the error's code and its text followed by the context.
base::Error colorDeviceFailure(ColorDeviceError error, const QString& context);

struct ProfileFolders {
    QString user;    ///< ~/.local/share/icc (written)
    QString local;   ///< /usr/local/share/color/icc (read), below ZENTYR_SYSTEM_ROOT when set
    QString system;  ///< /usr/share/color/icc (read), below ZENTYR_SYSTEM_ROOT when set
    QStringList all() const { return {user, local, system}; }
};
ProfileFolders profileFolders();
// The .icc and .icm files (any letter case) of the given folders, user, local, system, and
// their subfolders: regular files only, per folder its own files by name, then each
// subfolder's; a link to a folder is not entered.
QStringList installedProfilesIn(const ProfileFolders& folders);
// The profile folder of a domain code as the programs pass it (its low 16 bits: -32763 or 0 the
// user's, -32765 local, -32766 system); none for another code.
std::optional<QString> profileFolderOfDomain(int64_t domain);

/// Who sets a display's ramp: the one decision (ColorDevice::rampKeeper) that every load of a
/// display's calibration follows.
enum class RampKeeper {
    Us,       ///< we load the current profile's vcgt into the display's LUT
    Desktop,  ///< a desktop's colour daemon keeps the display's colord device, with a default profile
};

/// What showing a display's calibration again did (ColorDevice::showCalibration).
struct CalibrationShown {
    RampKeeper keeper = RampKeeper::Us;
    bool handedBack = false;  ///< the daemon was made to apply its default anew over a ramp of ours
    base::Status status;      ///< a failure: the display shows no calibration of its profile
    bool ok() const { return status.ok(); }
    int code() const { return status.code(); }
    const base::Error& error() const { return status.error(); }
    explicit operator bool() const { return ok(); }
};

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
    /// storeFile empty: defaultStoreFile(), looked up on each use; ownRamps likewise.
    explicit ColorDevice(display::DisplayServices& displays, const QString& storeFile = {},
                         const QString& ownRampsFile = {}, QObject* parent = nullptr);

    /// GenericDataLocation + "/Orvanta/DisplayProfiles.json".
    static QString defaultStoreFile();

    /// The absolute path of the display's current profile: the assigned one, else the display's
    /// default profile (written on first use); NoProfile for an unknown display without an
    /// assignment, NoDefaultProfile when the default cannot be written.
    base::Result<QString> currentProfile(const QString& displayUuid);
    /// Where the display's default profile is kept, written yet or not.
    static QString defaultProfilePath(const display::DisplayInfo& display);
    /// The assigned profile alone; NoProfile when none is assigned.
    base::Result<QString> assignedProfile(const QString& displayUuid);
    /// Makes the profile the display's custom profile and loads its vcgt into the display's LUT;
    /// a vcgt that fails the checks (VcgtRefused) changes neither the assignment nor the LUT.
    /// colord is told off the window's thread (base::offTheWindowsThread: timers and queued calls
    /// run meanwhile); where a desktop's daemon keeps the display it applies the profile anew.
    AssignmentOutcome setCustomProfile(const QString& displayUuid, const QString& profilePath);
    /// Drops the assignment: the display's default profile is current again and its LUT linear.
    base::Status clearCustomProfile(const QString& displayUuid);

    /// Who sets the display's ramp now: the desktop's daemon where it keeps the display's colord
    /// device with a default profile, else we (no colord, a device of ours, none).
    RampKeeper rampKeeper(const display::DisplayInfo& display);
    /// The display shows its calibration again, as rampKeeper decides: where the daemon keeps it,
    /// a ramp of ours left on it (by this process, or by one that is gone) is handed back to the
    /// daemon and its ramp is left as it is otherwise; elsewhere the current profile's vcgt is
    /// loaded. The tray's start, the library's loads, the end of a viewing or of a run and the
    /// programs' quit all come here. Its outcome is also kept (lastCalibrationLoadFailed).
    /// A hand-back is done once the display's ramp is no longer ours (read back within a few
    /// seconds); one the daemon did not take up loads the current profile's vcgt instead, keeps
    /// the note that the ramp is ours, so that a later load tries again, and fails with
    /// NotHandedBack.
    CalibrationShown showCalibration(const QString& displayUuid);
    /// The profile's vcgt alone in the display's LUT (the before/after page's view), over the
    /// daemon's ramp too: the ramp is ours until showCalibration hands it back.
    base::Status showBareCalibration(const display::DisplayInfo& display, const QString& profilePath);
    /// A ramp of our own (a measuring or viewing table) into the display's LUT; ours until
    /// showCalibration hands it back.
    base::Status setOwnRamp(display::DisplayId id, const display::TransferTables& tables);
    /// Before a reading of ours: the display shows a ramp of ours, noted as setOwnRamp notes it.
    /// That is the ramp this process wrote last, written again where another program wrote over
    /// it; where nothing of ours is on the display (this process wrote none, or handed it back
    /// since) and a desktop's daemon keeps it, the current profile's calibration, its vcgt alone
    /// (the daemon's ramp without its night light). True when it wrote. Nothing is written once
    /// `runWanted` (asked just before each write, on this thread) says the reading's run was let
    /// go: its Cancel has handed the display back, and a ramp held then would stay.
    bool holdRampForReading(display::DisplayId id, const std::function<bool()>& runWanted = {});
    /// After a run that measured: every display whose ramp this process took and that a desktop's
    /// daemon keeps shows its calibration again (showCalibration). Where we keep a display the
    /// run's ramp stays, for what follows (a calibration's save).
    void handBackToDesktops();
    /// The program's quit: every display whose ramp this process took shows its calibration
    /// again (showCalibration), whoever keeps it, and from then on no reading holds a ramp of
    /// ours: a worker the quit no longer waits for would write it over the hand-back.
    void handBackAtQuit();

    /// Every profile ever assigned to the display that still exists, the current one first.
    QStringList associatedProfiles(const QString& displayUuid);
    /// A profile file removed or renamed: colord's display devices no longer have it. A write:
    /// a failure is logged and returned for the program to tell the user.
    base::Status forgetProfile(const QString& profilePath);
    /// Whether the last showCalibration of the display left it without its calibration.
    bool lastCalibrationLoadFailed(const QString& displayUuid);
    /// Why the display's last assignment did not reach the desktop's colour service (colord,
    /// there on the bus, refused the default or left it unanswered); empty when it did, or where
    /// no colord runs. The programs tell it with their catalogue's words.
    QString desktopNotTold(const QString& displayUuid);
    /// The .icc and .icm files of the profile folders (user, local, system) and their subfolders:
    /// per folder its own files by name, then each subfolder's.
    QStringList installedProfiles() const;

    // The same questions by display id (the display plug-in's form).
    base::Result<QString> profilePath(display::DisplayId id);
    AssignmentOutcome setProfile(display::DisplayId id, const QString& profilePath);

signals:
    void profileChanged(const QString& displayUuid);

private:
    QString storeFile() const;
    base::Result<display::DisplayInfo> displayFor(const QString& uuid);
    base::Result<QString> defaultProfile(const display::DisplayInfo& display);
    base::Status loadVcgt(const display::DisplayInfo& display, const QString& profilePath);
    /// The current profile's calibration at the display's size; linear where it has none or one
    /// that fails the checks.
    base::Result<display::TransferTables> currentCalibration(const display::DisplayInfo& display);
    // The tables into the display's LUT and the profile where the backend shares it.
    base::Status applyCalibration(const display::DisplayInfo& display, const display::TransferTables& tables,
                                  const QByteArray& profileBytes);
    /// The default profile of the display's colord device, when it is a display profile.
    base::Result<QString> colordProfile(const display::DisplayInfo& display);
    // The ramp of ours (left by `holder`) back to the desktop's daemon.
    base::Status handBack(const display::DisplayInfo& display, RampHolder holder);
    // Whether the display's ramp is the daemon's by now, within the hand-back's bound.
    bool daemonTookRamp(const display::DisplayInfo& display, const std::optional<display::TransferTables>& ours);
    void noteDesktopTold(const QString& displayUuid, const QString& reason);
    void noteLoad(const QString& displayUuid, bool loaded);

    display::DisplayServices& m_displays;
    QString m_storeFile;
    Colord m_colord;
    OwnRamps m_ownRamps;
    QMutex m_recordsMutex;
    QHash<QString, QString> m_untold;  // by display UUID
    QSet<QString> m_loadFailed;
    std::atomic<bool> m_quitHandedBack{false};
};

/// The process's colour device over those displays (the programs' and the library's alike: one
/// per display services object, made on first use, gone with it).
ColorDevice& colorDeviceFor(display::DisplayServices& displays);

}  // namespace zentyr::colordevice
