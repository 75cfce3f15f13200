#pragma once
// The software-update checks: the Help menu's manual one (DoMenuItemSoftwareUpdate) and the
// automatic one of start-up, each one update-check window on the update host and the trusted
// certificates the program's settings name now. A manual check always sends its request,
// whatever "SU_Check" and the stored next-check date say.
#include "zentyrcal/app/AppEnvironment.h"

namespace zentyr::app {

class AppAlerts;

class AppSoftwareUpdate {
public:
    AppSoftwareUpdate(const AppEnvironment& environment, AppAlerts& alerts) : m_env(environment), m_alerts(alerts) {}

    void DoMenuItemSoftwareUpdate() { check(false); }
    // Start-up's, which decides whether to ask (not for a one-click calibration, not with
    // "SU_Check" off); the stored next-check date can still hold it back.
    void AutomaticSoftwareUpdateCheck() { check(true); }

private:
    void check(bool automatic);

    const AppEnvironment& m_env;
    AppAlerts& m_alerts;
};

}  // namespace zentyr::app
