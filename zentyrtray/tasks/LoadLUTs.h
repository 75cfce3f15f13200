#pragma once
// Reloading every selected display's calibration from its current profile into its video LUT,
// with the status-log lines that name the reason (start-up, wake, display change).
#include "common/plugins/IGamma.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QString>

#include <cstdint>

namespace zentyr::tray {

class LoadLUTs {
public:
    explicit LoadLUTs(UtilityApp& app) : m_app(app) {}
    virtual ~LoadLUTs() = default;

    // Every display of Globals.gGammaTracker with a record and "UseThisDisplay" 1.
    void MyLoadAllLUTs(bool announce);
    // The library's answer (0 = success); message is not written.
    int64_t LoadOneLUT(plugins::IGamma& gamma, QString& message, bool announce);
    // Shows nothing; "StartupDialogs" decides when it is called.
    virtual void DisplayStartupDialog(plugins::IGamma& gamma, const QString& message, int64_t result);

private:
    UtilityApp& m_app;
};

}  // namespace zentyr::tray
