#include "zentyrcal/app/AppExceptions.h"

#include "common/base/Utils.h"
#include "common/net/ShareInfo.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/DialogService.h"
#include "zentyrcal/app/AppAlerts.h"
#include "zentyrcal/app/Globals.h"

#include <QCoreApplication>

namespace zentyr::app {
namespace {

const QString kWhere = QStringLiteral("App.UnhandledException");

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

bool AppExceptions::Event_UnhandledException(const std::exception_ptr& error)
{
    try {
        showAndReport(error);
    } catch (...) {
        // A failure while describing or reporting is not shown; the quit still follows.
        base::Utils::DebugMsgBox(QStringLiteral("DebugBuild: App.UnhandledException-UnhandledException"));
    }
    quit();
    return true;
}

void AppExceptions::showAndReport(const std::exception_ptr& error)
{
    ExceptionFacts facts = describeException(error);
    const QStringList cleaned = cleanStack(facts.rawStack);
    ui::MessageRequest box;
    box.message = unhandledExceptionText(facts.type, facts.errorNumber, facts.message, cleaned);
    m_env.dialogs.message(box);

    // No consent (or no store to ask): nothing is written and nothing sent.
    store::XmlPreferences* prefs = m_env.globals.gNewPrefs.get();
    if (!prefs || !prefs->GetValueBoolean(QStringLiteral("shareInformation")) || !m_env.reports)
        return;
    if (facts.message.isEmpty())
        facts.message = QStringLiteral("UnhandledException");
    net::ShareInfo& reports = *m_env.reports;
    reports.SetError(facts.errorNumber, facts.message, kWhere, facts.type, cleaned, facts.rawStack);
    reports.WriteFile(QString::fromLatin1(net::kReportName));
    // At once, on this thread: the upload ends before the quit stops the background ones.
    (void)reports.SendXML(reports.FindXML(), true);
}

void AppExceptions::DoHandleWindowsError999()
{
    m_alerts.DoAlert(texts::Vosk3_10_Strings::IDS_Windows_Alert_Error_999(), false, false, true);
    quit();
}

void AppExceptions::quit()
{
    if (m_env.quit)
        m_env.quit();
    else
        QCoreApplication::quit();
}

}  // namespace zentyr::app
