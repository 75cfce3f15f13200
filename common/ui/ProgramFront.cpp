#include "common/ui/ProgramFront.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace zentyr::ui {

void bringProgramToFront()
{
    QWidget* front = QApplication::activeModalWidget();
    if (!front) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto shown = std::find_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
        front = shown != windows.end() ? *shown : nullptr;
    }
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

}  // namespace zentyr::ui
