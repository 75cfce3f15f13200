#pragma once
// The open step the utility's dialogs share: their own background colour off (the window
// paints it), the utility's icon on the given canvas, the title "name version", and the place
// on the main screen with the top a quarter of the free height down.
#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include "common/ui/builder/ControlTable.h"

#include <QWidget>

namespace zentyr::ui::builder {
class Canvas;
}

namespace zentyr::tray {

QString utilityTitle(const UtilityWindowServices& app);

// A control by name and array index among the window's children. The window's and its
// controls' Open handlers run inside the build, before its table is handed back, so the
// accessors look here.
template <class T>
T* findControl(const QWidget& window, QStringView name, int index = -1)
{
    for (T* candidate : window.findChildren<T*>(name.toString()))
        if (ui::builder::controlIndex(candidate) == index)
            return candidate;
    return nullptr;
}
void openUtilityWindow(QWidget& window, UtilityWindowServices& app, ui::builder::Canvas* iconCanvas);

}  // namespace zentyr::tray
