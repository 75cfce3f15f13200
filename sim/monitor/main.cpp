// The simulated monitors' on-screen controls, for the session's simulated rig.
#include "sim/attach/SimulationAttach.h"
#include "sim/monitor/SimMonitorWindow.h"
#include "sim/panel/PanelControlsFile.h"

#include "platform/display/DisplayServices.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    // The controls belong to the simulated rig: they always join its displays.
    qputenv("ZENTYR_SIMULATE", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zentyr_sim_monitor"));
    // A setting that does not parse is named by the attach itself, once.
    (void)zentyr::sim::attachSimulation();
    QVector<zentyr::sim::MonitorDisplay> displays;
    for (const auto& display : zentyr::display::displayServices().activeDisplays()) {
        const QString name = display.productName.isEmpty() ? QStringLiteral("Simulated display") : display.productName;
        displays.push_back({display.uuid, QStringLiteral("Display %1: %2").arg(display.index + 1).arg(name)});
    }
    zentyr::sim::SimMonitorWindow window(displays, zentyr::sim::defaultPanelControlsFile());
    // In a corner, clear of the display's centre where the sensor sits on the patches.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().topLeft() + QPoint(24, 24));
    window.show();
    return app.exec();
}
