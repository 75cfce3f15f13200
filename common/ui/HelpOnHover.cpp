#include "common/ui/HelpOnHover.h"

namespace zentyr::ui {

bool HelpRectangleOrrin::helpVariant(const builder::HelpRouter& help) const
{
    // The slider groups have a display-matching variant; the track is asked only for them.
    const QString name = objectName();
    if (name == QLatin1String("WhitePointSliders") || name == QLatin1String("GammaSlider") ||
        name == QLatin1String("BrightnessSlider"))
        return help.isUnisync();
    return true;
}

}  // namespace zentyr::ui
