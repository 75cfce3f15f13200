#pragma once
// A user notification on the desktop's notification server (org.freedesktop.Notifications on
// the session bus): summary and body, the sender's name and icon, no actions, no hints, the
// server's own time-out. NotSupported, and nothing shown, when no server owns the name.
#include "common/base/Result.h"

#include <QString>

namespace zentyr::system {

struct DesktopNotification {
    QString appName;
    QString icon;  ///< an icon name or a file path; empty for none
    QString summary;
    QString body;
};

/// busAddress empty: the session bus. The call is sent without waiting for the server's
/// answer, so a server that is slow to answer never holds up the caller.
base::Status postDesktopNotification(const DesktopNotification& notification, const QString& busAddress = {});

}  // namespace zentyr::system
