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
// once and change nothing here.
#include "common/base/Result.h"
#include "platform/colordevice/Colord.h"
#include "platform/display/DisplayServices.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace zentyr::colordevice {

enum class ColorDeviceError {
    None = 0,
    NoSuchDisplay,
    NoProfile,    ///< the display has no profile assigned
    BadProfile,   ///< missing, unreadable, or not a display profile
    Io,           ///< the store could not be read or written
    VcgtRefused,  ///< the profile's vcgt failed its checks: the display's LUT was left linear
    NoDefaultProfile,  ///< the display's default profile cannot be written (a read-only home)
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

class ColorDevice : public QObject {
    Q_OBJECT
public:
    explicit ColorDevice(display::DisplayServices& displays, const QString& storeFile = defaultStoreFile(),
                         QObject* parent = nullptr);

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
    /// Telling colord (off the window's thread) is no part of the result: see desktopNotTold.
    base::Status setCustomProfile(const QString& displayUuid, const QString& profilePath);
    /// Drops the assignment: the display's default profile is current again and its LUT linear.
    base::Status clearCustomProfile(const QString& displayUuid);
    /// The display shows its current profile's calibration again: where a desktop's colour
    /// daemon applies the assigned profile, the ramp is handed back to it (handBackToDesktop),
    /// elsewhere the profile's vcgt is loaded into the display's LUT.
    base::Status loadCalibration(const QString& displayUuid);
    /// Where a desktop's colour daemon keeps the display's ramp with the assigned profile, it
    /// applies the profile anew (with its night light) over the ramps we loaded since, when our
    /// own measuring and viewing are over; false where none does (or colord refused).
    bool handBackToDesktop(const QString& displayUuid);
    /// Loads that profile's vcgt into the display's LUT; the assignments stay as they are.
    base::Status loadCalibration(const display::DisplayInfo& display, const QString& profilePath);
    /// Every profile ever assigned to the display that still exists, the current one first.
    QStringList associatedProfiles(const QString& displayUuid);
    /// A profile file removed or renamed: colord's display devices no longer have it.
    void forgetProfile(const QString& profilePath);
    /// Noted by whoever loads a display's calibration for the programs (the library, which tells
    /// a refusal in words only once), asked by the program that had it loaded: whether the last
    /// load in this process left the display without its calibration. One record per process.
    static void noteCalibrationLoad(const QString& displayUuid, bool loaded);
    /// Why the display's last assignment in this process did not reach the desktop's colour
    /// service (colord, there on the bus, refused it or left it unanswered), for the program to
    /// tell the user; empty when it did, or where no colord runs.
    static QString desktopNotTold(const QString& displayUuid);
    /// What the user is told of it, the reason on a line of its own; empty when there is nothing to tell.
    static QString desktopNotToldNotice(const QString& displayUuid);
    static bool lastCalibrationLoadFailed(const QString& displayUuid);
    /// Whether a desktop's colour daemon keeps the display's ramp with the assigned profile: the
    /// display's colord device is that daemon's and the profile is its default.
    bool desktopAppliesProfile(const QString& displayUuid);
    /// The .icc and .icm files of the profile folders (user, local, system) and their subfolders:
    /// per folder its own files by name, then each subfolder's.
    QStringList installedProfiles() const;

    // The same questions by display id (the display plug-in's form).
    base::Result<QString> profilePath(display::DisplayId id);
    base::Status setProfile(display::DisplayId id, const QString& profilePath);

signals:
    void profileChanged(const QString& displayUuid);

private:
    base::Result<display::DisplayInfo> displayFor(const QString& uuid);
    base::Result<QString> defaultProfile(const display::DisplayInfo& display);
    base::Status loadVcgt(const display::DisplayInfo& display, const QString& profilePath);
    // The tables into the display's LUT and the profile where the backend shares it.
    base::Status applyCalibration(const display::DisplayInfo& display, const display::TransferTables& tables,
                                  const QByteArray& profileBytes);
    /// The default profile of the display's colord device, when it is a display profile.
    base::Result<QString> colordProfile(const display::DisplayInfo& display);
    static void noteDesktopTold(const QString& displayUuid, const base::Status& told);

    display::DisplayServices& m_displays;
    QString m_storeFile;
    Colord m_colord;
};

}  // namespace zentyr::colordevice
