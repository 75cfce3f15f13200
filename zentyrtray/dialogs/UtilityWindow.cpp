/*
 * Gives a utility dialog its opening look, with the icon, name, version and placement all supplied
 * by the services object.
 */
#include "zentyrtray/dialogs/UtilityWindow.h"

#include "common/ui/builder/Canvas.h"

#include <QWidget>

namespace zentyr::tray {

QString utilityTitle(const UtilityWindowServices& app)
{
    return app.GetApplicationName() + u' ' + app.GetApplicationVersion();
}

void openUtilityWindow(QWidget& window, UtilityWindowServices& app, ui::builder::Canvas* iconCanvas)
{
    window.setAutoFillBackground(false);
    // A dialog without a logo passes null and still gets title and placement.
    if (iconCanvas)
        iconCanvas->setBackdrop(app.GetZentyrIcon());
    window.setWindowTitle(utilityTitle(app));
    app.DoCenterOnMainScreen(window, false);
}

}  // namespace zentyr::tray
