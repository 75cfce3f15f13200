/*
 * Shows the message for a failure that cannot be continued from, then leaves through one shared
 * quit(). The message call comes first in both handlers, because the quit ends the event loop.
 */
#include "zentyrcal/app/AppExceptions.h"

#include "common/net/ShareInfo.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/DialogService.h"
#include "common/ui/UnhandledErrorReport.h"
#include "zentyrcal/app/AppAlerts.h"
#include "zentyrcal/app/Globals.h"

#include <QCoreApplication>

namespace zentyr::app {

bool AppExceptions::Event_UnhandledException(const std::exception_ptr& error)
{
    ui::UnhandledErrorReporting reporting;
    reporting.dialogs = &m_env.dialogs;
    reporting.preferences = m_env.globals.gNewPrefs.get();
    reporting.reports = m_env.reports;
    reporting.reportName = QString::fromLatin1(net::kReportName);
    ui::showAndReportUnhandled(error, reporting);
    quit();
    return true;
}

void AppExceptions::DoHandleWindowsError999()
{
    m_alerts.DoAlert(texts::Vosk3_10_Strings::IDS_Windows_Alert_Error_999(), false, false, true);
    quit();
}

void AppExceptions::quit()
{
    // A handler from the environment replaces Qt's quit. Qt's own only asks the event loop to end,
    // so control still returns to the caller.
    if (m_env.quit)
        m_env.quit();
    else
        QCoreApplication::quit();
}

}  // namespace zentyr::app
