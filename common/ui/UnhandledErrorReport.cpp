#include "common/ui/UnhandledErrorReport.h"

#include "common/base/RuntimeExceptions.h"
#include "common/base/Utils.h"
#include "common/net/ShareInfo.h"
#include "common/store/prefs/Preferences.h"
#include "common/ui/DialogService.h"

namespace zentyr::ui {
namespace {

const QString kWhere = QStringLiteral("App.UnhandledException");

void showAndReport(const std::exception_ptr& error, const UnhandledErrorReporting& reporting)
{
    base::ExceptionFacts facts = base::describeException(error);
    const QStringList cleaned = base::cleanStack(facts.rawStack);
    if (reporting.dialogs) {
        MessageRequest box;
        box.message = unhandledExceptionText(facts.type, facts.errorNumber, facts.message, cleaned);
        reporting.dialogs->message(box);
    }
    // No consent (or no store to ask): nothing is written and nothing sent.
    if (!reporting.preferences || !reporting.reports ||
        !reporting.preferences->GetValueBoolean(QStringLiteral("shareInformation")))
        return;
    if (facts.message.isEmpty())
        facts.message = QStringLiteral("UnhandledException");
    net::ShareInfo& reports = *reporting.reports;
    reports.SetError(facts.errorNumber, facts.message, kWhere, facts.type, cleaned, facts.rawStack);
    reports.WriteFile(reporting.display, reporting.reportName, nullptr);
    // At once, on this thread: the upload ends before the quit stops the background ones.
    (void)reports.SendXML(reports.FindXML(), true);
}

}  // namespace

QString unhandledExceptionText(const QString& type, int64_t errorNumber, const QString& message,
                               const QStringList& cleanedStack)
{
    QStringList lines = {kWhere,
                         type,
                         QStringLiteral("Error = ") + QString::number(errorNumber),
                         QStringLiteral("Message = ") + message,
                         QString(),
                         QStringLiteral("Stack")};
    lines << cleanedStack;
    return lines.join(QLatin1Char('\n'));
}

void showAndReportUnhandled(const std::exception_ptr& error, const UnhandledErrorReporting& reporting)
{
    try {
        showAndReport(error, reporting);
    } catch (...) {
        // A failure while describing or reporting is not shown; the caller's quit still follows.
        base::Utils::DebugMsgBox(QStringLiteral("DebugBuild: App.UnhandledException-UnhandledException"));
    }
}

}  // namespace zentyr::ui
