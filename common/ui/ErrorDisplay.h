#pragma once
// Shows an error in the error dialog on the display being worked on. The dialog itself
// (message, where, what, Help) belongs to the shared dialogs; this fills and places it.
#include "common/colour/Utils.h"
#include "common/ui/WindowPlacement.h"

class QWidget;

namespace zentyr::ui {

class ErrorDialogs {
public:
    virtual ~ErrorDialogs() = default;
    // A new dialog filled from the report (Help hidden when the report says so), not shown.
    virtual QWidget* createErrorDialog(const colour::Utils::ErrorReport& report) = 0;
    // Shows the dialog modally and returns when the user has closed it.
    virtual void showModal(QWidget* dialog) = 0;
};

// fatal is the reporter's view only; it changes nothing shown. currentDisplay is the current
// display object's display, 0 for none (then the main screen).
void DisplayError(ErrorDialogs& dialogs, WindowPlacement& placement, DisplayId currentDisplay, const QString& message,
                  int64_t code, const QString& source, const QString& method, bool fatal, int mode);
void DisplayStrError(ErrorDialogs& dialogs, WindowPlacement& placement, DisplayId currentDisplay, const QString& message,
                     int64_t code, const QString& source, const QString& method, bool fatal);

}  // namespace zentyr::ui
