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

/// busAddress empty: the session bus. Answers the server's id for the notification.
base::Result<uint32_t> postDesktopNotification(const DesktopNotification& notification,
                                               const QString& busAddress = {});

}  // namespace zentyr::system
