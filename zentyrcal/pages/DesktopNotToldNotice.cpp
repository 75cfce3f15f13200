#include "zentyrcal/pages/DesktopNotToldNotice.h"

#include "common/texts/ZentyrStrings.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"

namespace zentyr::pages {

void tellIfDesktopNotTold(ui::DialogService& dialogs, const store::RecordGamma& gamma)
{
    // The library's save told colord through the process's colour device.
    const QString reason =
        colordevice::colorDeviceFor(display::displayServices()).desktopNotTold(gamma.GetDeviceUUIDString());
    if (reason.isEmpty())
        return;
    ui::AlertRequest alert;
    // The reason on a line of its own.
    alert.message = texts::ZentyrStrings::IDS_DesktopNotTold() + QLatin1Char('\n') + reason;
    alert.display = gamma.GetMonitorHandle();
    (void)dialogs.alert(alert);
}

}  // namespace zentyr::pages
