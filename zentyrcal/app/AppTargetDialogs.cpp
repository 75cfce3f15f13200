/*
 * Fills the target dialogs' service table with callbacks into the application object.
 */
#include "zentyrcal/app/AppTargetDialogs.h"

#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"

namespace zentyr::app {

pages::TargetDialogServices targetDialogServices(App& app, const ui::DialogContext& context)
{
    pages::TargetDialogServices services;
    // Kept as a pointer, and the callbacks hold app by reference, so both must outlive the
    // returned services.
    services.context = &context;
    services.messages = &app.environment().dialogs;
    services.beep = [&app] { app.DoBeep(); };
    services.icon = [] { return App::GetZentyrIcon(); };
    services.sensorIsSelected = [&app](bool ask, bool second, int value) {
        return app.SensorIsSelected(ask, second, value);
    };
    services.currentDisplay = [&app] { return app.environment().globals.currentDisplayId(); };
    return services;
}

}  // namespace zentyr::app
