/*
 * Turns exceptions into a readable report and shows errors through the dialog service. A caught
 * exception ends in a request to quit, whereas DisplayError only shows and counts a report.
 */
#include "zentyrtray/core/ErrorHandling.h"

#include "common/texts/UtilityStrings.h"
#include "common/ui/DialogService.h"
#include "common/ui/ErrorDisplay.h"
#include "zentyrtray/core/VersionInfo.h"

namespace zentyr::tray {

bool ErrorHandling::GetExceptionData(const std::exception_ptr& error, int64_t& number, QString& text)
{
    const ExceptionData data = exceptionData(error);
    number = data.number;
    text = data.text;
    return data.result;
}

// Pads both numbers with zeros to three digits: module 1 with code 0 gives "[001:000]". Longer
// numbers are not cut.
QString ErrorHandling::locationTag(int64_t module, int64_t code)
{
    return QStringLiteral("[%1:%2]").arg(module, 3, 10, QLatin1Char('0')).arg(code, 3, 10, QLatin1Char('0'));
}

QString ErrorHandling::report(const std::exception_ptr& error, int64_t module, int64_t code) const
{
    int64_t number = 0;
    QString text;
    GetExceptionData(error, number, text);
    QString intro = texts::UtilityStrings::kErrExceptionNumber();
    intro.replace(QLatin1String("{appname}"), m_state.fAppName);
    const QStringList lines = {intro,
                               text,
                               QStringLiteral("Error = ") + QString::number(exceptionErrorNumber(error)),
                               QStringLiteral("Message = ") + exceptionMessage(error),
                               locationTag(module, code),
                               QString(),
                               QStringLiteral("Stack")};
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + exceptionStack(error).join(QLatin1Char('\n'));
}

// The order matters: the text is made first, the application is brought forward before the box,
// and the quit comes after it so that the report can still be shown. Each service is optional, so
// without a dialog service the quit is still asked for.
void ErrorHandling::HandleExceptionByCode(const std::exception_ptr& error, int64_t module, int64_t code, bool)
{
    const QString text = report(error, module, code);
    if (activate)
        activate();
    if (m_services.dialogs)
        m_services.dialogs->message({boxTitle(), text, {}, 0});
    if (m_services.quit)
        m_services.quit(0);
}

void ErrorHandling::DisplayError(const QString& message, int64_t code, const QString& source, const QString& location,
                                 bool fatal, int) const
{
    // Counted before the dialog test, so reports that cannot be shown count as well. The method is
    // const because the plug-in callback context holds a pointer to a const handler.
    ++m_errorReports;
    if (m_services.dialogs)
        ui::DisplayError(*m_services.dialogs, 0, message, code, source, location, fatal, 0);
}

QString ErrorHandling::boxTitle() const
{
    return VersionInfo::GetApplicationName() + QLatin1Char(' ') +
        VersionInfo::GetApplicationVersion(m_services.version);
}

}  // namespace zentyr::tray
