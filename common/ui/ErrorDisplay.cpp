/*
 * Turns failures into requests for the error dialog. The routes that show a box meet in
 * DisplayError, which makes the report, adds display and placement and hands it to the dialog
 * service. A guarded call gets there only on a nonzero code, with the captured library reports
 * merged into the program's text.
 */
#include "common/ui/ErrorDisplay.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

namespace zentyr::ui {

ErrorRequest errorRequest(const base::Utils::ErrorReport& report, DisplayId display, int mode)
{
    ErrorRequest request;
    request.title = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion();
    request.message = report.message;
    request.where = report.where;
    request.what = report.what;
    request.code = report.code;
    request.showHelp = report.helpButtonVisible;
    request.display = display;
    request.placement = mode;
    return request;
}

void DisplayError(DialogService& dialogs, DisplayId currentDisplay, const QString& message, int64_t code,
                  const QString& source, const QString& method, bool, int mode)
{
    dialogs.error(errorRequest(base::Utils::makeErrorReport(message, code, source, method), currentDisplay, mode));
}

void DisplayStrError(DialogService& dialogs, DisplayId currentDisplay, const QString& message, int64_t code,
                     const QString& source, const QString& method, bool fatal)
{
    DisplayError(dialogs, currentDisplay, message, code, source, method, fatal, 6);
}

QString messageWithLibraryReports(const QString& own, const QStringList& reports)
{
    QString said = reports.join(QStringLiteral("\n\n"));
    static const QRegularExpression address(QStringLiteral(">>>(file:[^<]*)<<<"));
    for (QRegularExpressionMatch found = address.match(said); found.hasMatch(); found = address.match(said))
        said.replace(found.capturedStart(), found.capturedLength(), QUrl(found.captured(1)).toLocalFile());
    if (said.isEmpty())
        return own;
    // Keeps the program's text from appearing twice: "Failed" with the report "Failed: no disk"
    // shows the report alone, while "No disk" goes on a line under "Failed".
    return said.startsWith(own) ? said : own + QLatin1Char('\n') + said;
}

void tellFailure(DialogService& dialogs, const FailureBox& box, int64_t code, const QStringList& reports)
{
    DisplayError(dialogs, box.display, messageWithLibraryReports(box.message, reports), code, box.source, box.method,
                 false, box.mode);
}

int32_t callTellingFailureOnce(DialogService& dialogs, const LibraryReportTaking& taking,
                               const std::function<int32_t()>& call, const FailureBox& box)
{
    QStringList reports;
    // An empty taking must not be called, as std::function would throw; reports then stays empty.
    // After a zero code, captured reports are dropped unshown.
    const int32_t code = taking ? taking(call, reports) : call();
    if (code != 0)
        tellFailure(dialogs, box, code, reports);
    return code;
}

std::function<void(QWidget&, uint32_t, int)> placerFor(WindowPlacement& placement)
{
    // The placement is held by reference, so it must outlive the returned function and its copies.
    return [&placement](QWidget& dialog, uint32_t display, int mode) {
        placement.PositionWindowOnThisDevice(&dialog, display, mode);
    };
}

}  // namespace zentyr::ui
