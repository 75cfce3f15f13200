#pragma once
// The utility's user notifications on the desktop's notification server: the welcome at
// start-up (where the item is, whether the sensor is connected) and the news of the what's-new
// timer. No server: nothing is shown and nothing takes its place.
#include "zentyrtray/core/UtilityApp.h"

#include <optional>

namespace zentyr::tray {

class Notifications {
public:
    // busAddress empty: the session bus.
    Notifications(UtilityApp& app, QString busAddress) : m_app(app), m_busAddress(std::move(busAddress)) {}

    void DoNotifications(const QString& title, const QString& subTitle, const QString& informativeText, bool schedule);
    void DoClearNotifications() {}
    void DoNotificationWelcome(bool schedule);
    void DoNotificationWhatsNew(bool schedule);

    // Which notification of this run was posted last (1 the first); kept when a later one
    // finds no server.
    std::optional<uint64_t> fUserNotificationCenter;

private:
    UtilityApp& m_app;
    QString m_busAddress;
};

}  // namespace zentyr::tray
