#pragma once
// Shows an error in the error dialog on the display being worked on, through the dialog
// service: the request carries the message, where, what, whether Help shows, and the display
// and placement mode that the service's placer applies before showing it.
#include "common/base/Utils.h"
#include "common/ui/DialogService.h"
#include "common/ui/WindowPlacement.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace zentyr::ui {

// The error dialog's request for a report; title: the program's name and version.
ErrorRequest errorRequest(const base::Utils::ErrorReport& report, DisplayId display, int mode);

// fatal is the reporter's view only; it changes nothing shown. currentDisplay is the current
// display object's display, 0 for none (then the main screen).
void DisplayError(DialogService& dialogs, DisplayId currentDisplay, const QString& message, int64_t code,
                  const QString& source, const QString& method, bool fatal, int mode);
void DisplayStrError(DialogService& dialogs, DisplayId currentDisplay, const QString& message, int64_t code,
                     const QString& source, const QString& method, bool fatal);

// The message of a program's one box for a failure a library told too: the program's own text,
// then the library's words where they say more (the step, the file, the cause). A file's
// address in them, which the libraries write as ">>>file:///…<<<", is shown as the file's path.
QString messageWithLibraryReports(const QString& own, const QStringList& reports);

// The program's capture of the libraries' reports: `call` run, what they said of its failure
// handed back in `reports` instead of shown.
using LibraryReportTaking = std::function<int32_t(const std::function<int32_t()>& call, QStringList& reports)>;

// The box a failure is told in: the program's own text, where it came from, on which display
// and placed how.
struct FailureBox {
    QString message;
    QString source;
    QString method;
    DisplayId display = 0;
    int mode = 6;
};

// The failure's box, its message the program's text with the libraries' words where they said any.
void tellFailure(DialogService& dialogs, const FailureBox& box, int64_t code, const QStringList& reports = {});
// Runs `call` under `taking` and tells a failure in one box: the program's text with the
// libraries' words (messageWithLibraryReports). Without `taking` the libraries show their own
// boxes and this one says the program's text alone. Returns what the call returned.
int32_t callTellingFailureOnce(DialogService& dialogs, const LibraryReportTaking& taking,
                               const std::function<int32_t()>& call, const FailureBox& box);

// The dialog service's placer: a dialog goes onto its display by the placement mode.
std::function<void(QWidget& dialog, uint32_t display, int placement)> placerFor(WindowPlacement& placement);

}  // namespace zentyr::ui
