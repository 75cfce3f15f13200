#include "common/ui/ProgramFront.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace zentyr::ui {

void bringProgramToFront()
{
    QWidget* front = QApplication::activeModalWidget();
    if (!front) {
        // A floating palette is never the program's front: a shown window of its own is.
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto shown = [&windows](bool palette) {
            const auto found = std::find_if(windows.begin(), windows.end(), [palette](QWidget* w) {
                return w->isVisible() && (w->windowType() == Qt::Tool) == palette;
            });
            return found != windows.end() ? *found : nullptr;
        };
        front = shown(false);
        if (!front)
            front = shown(true);
    }
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

}  // namespace zentyr::ui
