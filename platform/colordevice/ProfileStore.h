#pragma once
// The colour device's profile store: each display's assigned profile and the profiles ever
// assigned to it, kept by display UUID in a small JSON file under the user's data folder so that
// an assignment outlives the session; and each display's current profile (its colord device's
// default, else the assigned one, else its generated default profile, DefaultProfile.h).
#include "common/base/Result.h"
#include "platform/display/DisplayServices.h"

#include <QString>
#include <QStringList>

namespace zentyr::colordevice {

class ColordMirror;

class ProfileStore {
public:
    /// file empty: defaultFile(), looked up on each use.
    ProfileStore(display::DisplayServices& displays, ColordMirror& colord, QString file = {});

    /// GenericDataLocation + "/Orvanta/DisplayProfiles.json".
    static QString defaultFile();
    /// Where the display's default profile is kept, written yet or not.
    static QString defaultProfilePath(const display::DisplayInfo& display);

    /// NoSuchDisplay for a display the display services do not know.
    base::Result<display::DisplayInfo> displayFor(const QString& displayUuid);
    /// The assigned profile alone; NoProfile when none is assigned.
    base::Result<QString> assignedProfile(const QString& displayUuid);
    /// The absolute path of the display's current profile: its colord device's default, else the
    /// assigned one, else the display's default profile (written on first use); NoProfile for an
    /// unknown display without an assignment, NoDefaultProfile when the default cannot be written.
    base::Result<QString> currentProfile(const QString& displayUuid);
    /// The display's default profile, made where it is missing or damaged.
    base::Result<QString> defaultProfile(const display::DisplayInfo& display);
    /// Every profile ever assigned to the display that still exists, the current one first.
    QStringList associatedProfiles(const QString& displayUuid);
    /// The profile assigned, at the head of the display's list; the display's earlier profiles it
    /// replaces (for colord to take off the device).
    base::Result<QStringList> assign(const QString& displayUuid, const QString& path);
    /// The assignment dropped (the list stays); the profile it was, empty for none.
    base::Result<QString> drop(const QString& displayUuid);

private:
    QString file() const;

    display::DisplayServices& m_displays;
    ColordMirror& m_colord;
    QString m_file;
};

}  // namespace zentyr::colordevice
