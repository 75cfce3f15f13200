#include "common/ui/ErrorDisplay.h"

#include <QWidget>

namespace zentyr::ui {

void DisplayError(ErrorDialogs& dialogs, WindowPlacement& placement, DisplayId currentDisplay, const QString& message,
                  int64_t code, const QString& source, const QString& method, bool, int mode)
{
    QWidget* dialog = dialogs.createErrorDialog(colour::Utils::makeErrorReport(message, code, source, method));
    placement.PositionWindowOnThisDevice(dialog, currentDisplay, mode);
    dialogs.showModal(dialog);
}

void DisplayStrError(ErrorDialogs& dialogs, WindowPlacement& placement, DisplayId currentDisplay, const QString& message,
                     int64_t code, const QString& source, const QString& method, bool fatal)
{
    DisplayError(dialogs, placement, currentDisplay, message, code, source, method, fatal, 6);
}

}  // namespace zentyr::ui
