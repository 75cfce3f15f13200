#pragma once
// What the calibration settings page and the recalibration page show and ask alike: the
// embedded chooser, the display's picture and technology line, the
// better-gray-balance question, and the row rules of the white-point and luminance popups.
#include "zentyrcal/pages/CalibrationSettingsParts.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/plugins/GammaObject.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"

#include <QComboBox>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace zentyr::app {
class WizardApp;
class WizardPage;
}  // namespace zentyr::app

namespace zentyr::ui {
class DialogService;
struct ConfirmRequest;
}  // namespace zentyr::ui

namespace zentyr::pages {

class SelectMonitorControl;

using TextOf = std::function<QString(const char* key)>;

// The embedded display chooser as a page drives it.
std::unique_ptr<DisplayChooser> embeddedChooser(SelectMonitorControl& chooser);

// The display chooser of a page the advanced detour starts from (pages 21 and 47). On entry,
// leaving and activation it is asked only with more than one display, and on entry and
// leaving not while the detour is on: the advanced page commits it then, through `commit`.
class DetourChooser {
public:
    using Factory = std::function<std::unique_ptr<DisplayChooser>(QWidget& control)>;

    // Over the embedded control: the factory's chooser, or the control itself; none without it.
    void attach(SelectMonitorControl* embedded, const Factory& made);
    void enter(bool multiple, bool advanced);
    // The chooser's answer when it was asked (false: the user declined to move the main window
    // and the display chosen before is current again), else true.
    bool leave(bool multiple, bool advanced);
    bool commit();
    bool IsMonitorChanged() const;
    void follow(bool multiple);

private:
    std::unique_ptr<DisplayChooser> m_chooser;
};

// The main window's Next pressed, as the user would, when the page stands in it.
void pressNext(const app::WizardPage& page);

// LCD_Background, CRT_Background, Projector_Background, Laptop_Background by display type;
// nullptr for any other type (the picture stays as it was).
const char* monitorPictureName(int64_t type);
void showMonitorPicture(ui::builder::Canvas& icon, ui::builder::PictureCache* pictures, int64_t type);

// The display technology line from the record's (or the sensor mode's) gamut and backlight.
QString displayTechnology(app::WizardApp& wizard, const plugins::GammaObject& display, const TextOf& text);

// An OK/Cancel box centred on the display (placement 1), OK the default button; a key gives
// it a don't-show-again box stored under that key.
ui::ConfirmRequest centredQuestion(const QString& message, bool showCancel, const QString& cancelCaption,
                                   const QString& okCaption, const QString& dontShowAgainKey, uint32_t display);

}  // namespace zentyr::pages
