#pragma once
// The Help menu's manual software-update check (DoMenuItemSoftwareUpdate): one update-check
// window on the update host and the trusted certificates the program's settings name now;
// a manual check always sends its request, whatever the stored next-check date says.
#include "zentyrcal/app/AppEnvironment.h"

namespace zentyr::app {

class AppAlerts;

class AppSoftwareUpdate {
public:
    AppSoftwareUpdate(const AppEnvironment& environment, AppAlerts& alerts) : m_env(environment), m_alerts(alerts) {}

    void DoMenuItemSoftwareUpdate();

private:
    const AppEnvironment& m_env;
    AppAlerts& m_alerts;
};

}  // namespace zentyr::app
