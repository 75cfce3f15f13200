/*
 * Builds the rig from one panel file used twice, so the two displays differ in gamma capacity
 * alone, then finds their ids by that capacity.
 */
#include "tests/store/DeviceTestSupport.h"

#include <QDir>
#include <QStandardPaths>

namespace zentyr::store::test {

SimulatedRig::SimulatedRig()
{
    using display::SimulatedDisplayServices;
    const QString panel = SimulatedDisplayServices::builtInPanelPath();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(runtime);
    displays = std::make_unique<SimulatedDisplayServices>(
        QVector<display::SimulatedPanelSpec>{{panel, 256}, {panel, 1024}}, runtime + "/SimulatedDisplays.json");
    const auto list = displays->activeDisplays();
    for (const auto& info : list) {
        // An id of 0 means not found yet, so the first match is kept.
        if (info.gammaCapacity == 256 && display256 == 0)
            display256 = info.id;
        if (info.gammaCapacity == 1024 && display1024 == 0)
            display1024 = info.id;
    }
    // Declared after displays, colorDevice is destroyed first, while the services it was given
    // still exist.
    colorDevice = std::make_unique<colordevice::ColorDevice>(
        *displays, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/DisplayProfiles.json");
}

}  // namespace zentyr::store::test
