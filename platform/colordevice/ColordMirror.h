#pragma once
// The colour device's colord half: it owns the Colord client, the colord side of an assignment (the
// profile made the default of the display's colord device, and the record of why the desktop
// went untold), a profile taken off a device or out of colord, and the sweep of what stand-ins
// left; colord's refusals are said once (noteColordRefusal) and change nothing in our store.
#include "common/base/Result.h"
#include "platform/colordevice/Colord.h"
#include "platform/display/DisplayServices.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

namespace zentyr::colordevice {

class ColordMirror {
public:
    /// The system bus's colord.
    ColordMirror() = default;

    /// The client, for the ramp owner's questions (who keeps a display, the hand-back).
    Colord& colord() { return m_colord; }

    /// The profile as the default of the display's colord device, the display's `replaced`
    /// profiles off it; off the window's thread. Why the desktop's colour settings do not have it
    /// is kept for desktopNotTold.
    DefaultOutcome makeDefault(const display::DisplayInfo& display, const QString& path,
                               const QStringList& replaced);
    /// Why the display's last assignment did not reach colord; empty when it did, or no colord runs.
    QString desktopNotTold(const QString& displayUuid);
    /// The default profile of the display's colord device, when it is a display profile.
    base::Result<QString> defaultProfile(const display::DisplayInfo& display);
    /// The profile off the display's device; off the window's thread, a refusal said once.
    void removeFromDevice(const display::DisplayInfo& display, const QString& profilePath);
    /// The profile off every display device and, its file gone, out of colord; a refusal is
    /// returned where colord runs but did not take it (for the program to tell the user).
    base::Status forgetProfile(const QString& profilePath);
    /// What earlier hand-backs left in colord and our folder goes (the tray's start).
    void clearStandIns();

private:
    Colord m_colord;
    QMutex m_mutex;
    QHash<QString, QString> m_untold;  // by displayKey
};

}  // namespace zentyr::colordevice
