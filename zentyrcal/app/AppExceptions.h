#pragma once
// The end of an exception nothing caught: the plain message box with its kind, number,
// message and cleaned stack; with the user's consent ("shareInformation") an error report,
// sent at once; then the orderly quit. Also the quit after the white-point failure of
// Windows' HDR mode, whose opening of the display settings has no counterpart here.
#include "common/ui/UnhandledErrorReport.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/RuntimeExceptions.h"

namespace zentyr::app {

class AppAlerts;

using ui::unhandledExceptionText;

class AppExceptions {
public:
    AppExceptions(const AppEnvironment& environment, AppAlerts& alerts) : m_env(environment), m_alerts(alerts) {}

    /// Always true: handled. The quit has been asked for when it returns.
    bool Event_UnhandledException(const std::exception_ptr& error);
    void DoHandleWindowsError999();

private:
    void quit();

    const AppEnvironment& m_env;
    AppAlerts& m_alerts;
};

}  // namespace zentyr::app
