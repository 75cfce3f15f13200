#include "zentyrcal/pages/DesktopNotToldNotice.h"

#include "platform/colordevice/ColorDevice.h"

namespace zentyr::pages {

void tellIfDesktopNotTold(ui::DialogService& dialogs, const store::RecordGamma& gamma)
{
    const QString notice = colordevice::ColorDevice::desktopNotToldNotice(gamma.GetDeviceUUIDString());
    if (notice.isEmpty())
        return;
    ui::AlertRequest alert;
    alert.message = notice;
    alert.display = gamma.GetMonitorHandle();
    (void)dialogs.alert(alert);
}

}  // namespace zentyr::pages
