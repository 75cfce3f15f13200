#pragma once
// The two system observers. The workspace observer reloads the LUTs 10 s after the system
// wakes (logind's PrepareForSleep with false, through a SleepWakeSource); the other workspace
// notifications did nothing and have no counterpart here. The application delegate's
// screen-parameters handler is empty: display changes are found by the display poller.
#include "platform/system/SleepWakeSource.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QObject>

namespace zentyr::tray {

class NSWorkSpaceNotifications : public QObject {
    Q_OBJECT
public:
    // Listens to the source for as long as both live.
    NSWorkSpaceNotifications(UtilityApp& app, system::SleepWakeSource& source);

    // The did-wake notification: arms the reload for 10 s unless it is missing or already armed.
    void Event_GotNotification();

private:
    UtilityApp& m_app;
};

class MyNSApplicationDelegateMBS {
public:
    void Event_applicationDidChangeScreenParameters() {}
};

}  // namespace zentyr::tray
