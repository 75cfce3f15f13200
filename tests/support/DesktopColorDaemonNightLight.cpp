// The desktop daemon's part in night light: at each change of temperature mutter applies the
// device's default profile again, its vcgt times the new temperature's colour, over whatever
// the ramp holds.
#include "tests/support/ColordDaemon.h"
#include "tests/support/DesktopColorDaemon.h"

#include <QDBusVariant>

namespace zentyr::test {

bool DesktopColorDaemon::applyAgain()
{
    if (m_default.isEmpty())
        return false;
    const QVariantList file = m_colord.call(m_default, "org.freedesktop.DBus.Properties", "Get",
                                            {"org.freedesktop.ColorManager.Profile", "Filename"});
    if (file.isEmpty())
        return false;
    m_apply(file.first().value<QDBusVariant>().variant().toString());
    return true;
}

}  // namespace zentyr::test
