#pragma once
// What the target popups' dialogs ask of the application object: its beep, its colorimeter
// picture, its sensor gate (App.SensorIsSelected), its dialog service, and the current display
// for the error window.
#include "zentyrcal/pagekit/CustomValueDialogs.h"

namespace zentyr::app {

class App;

pages::TargetDialogServices targetDialogServices(App& app, const ui::DialogContext& context);

}  // namespace zentyr::app
