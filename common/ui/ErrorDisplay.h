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

// The dialog service's placer: a dialog goes onto its display by the placement mode.
std::function<void(QWidget& dialog, uint32_t display, int placement)> placerFor(WindowPlacement& placement);

}  // namespace zentyr::ui
