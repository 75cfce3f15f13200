#pragma once
// The open step the utility's dialogs share: their own background colour off (the window
// paints it), the utility's icon on the given canvas, the title "name version", and the place
// on the main screen with the top a quarter of the free height down.
#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include <QWidget>

namespace zentyr::ui::builder {
class Canvas;
}

namespace zentyr::tray {

QString utilityTitle(const UtilityWindowServices& app);

void openUtilityWindow(QWidget& window, UtilityWindowServices& app, ui::builder::Canvas* iconCanvas);

}  // namespace zentyr::tray
