// One simulated measurement through the real X server: the factory's displays (run with
// ZENTYR_SIMULATE=1 on X11), a patch painted over display N, and the light the sensor there
// reads. calibration_patch_helper <display index> <r> <g> <b>; prints "painted r g b" and
// "xyz X Y Z".
#include "platform/display/DisplayServices.h"
#include "sim/attach/SimulationAttach.h"
#include "sim/panel/PanelWorld.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const int index = args[1].toInt();
    const QColor colour(args[2].toInt(), args[3].toInt(), args[4].toInt());
    if (!zentyr::sim::attachSimulation())
        return 4;
    auto& displays = zentyr::display::displayServices();
    const auto active = displays.activeDisplays();
    if (index >= active.size())
        return 3;

    QWidget patch;
    patch.setWindowFlag(Qt::FramelessWindowHint);
    patch.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    patch.setPalette(palette);
    patch.setGeometry(active[index].bounds);
    patch.show();

    zentyr::sim::SensorPlacement placement;
    placement.displayIndex = index;
    zentyr::sim::PanelWorld world(displays, {}, placement);
    // The server shows the window some time after it is mapped: read until it does.
    QElapsedTimer waited;
    waited.start();
    zentyr::base::Result<zentyr::sim::SensorLight> light = world.lightAtSensor();
    while (waited.elapsed() < 20000) {
        app.processEvents(QEventLoop::AllEvents, 50);
        light = world.lightAtSensor();
        if (!light) {
            QTextStream(stdout) << "error " << light.error().message.c_str() << '\n';
            return 4;
        }
        if (QColor(light.value().sample.painted) == colour)
            break;
        QThread::msleep(20);
    }
    const QRgb painted = light.value().sample.painted;
    QTextStream out(stdout);
    out.setRealNumberPrecision(12);
    out << "painted " << qRed(painted) << ' ' << qGreen(painted) << ' ' << qBlue(painted) << '\n';
    out << "xyz " << light.value().xyz.X << ' ' << light.value().xyz.Y << ' ' << light.value().xyz.Z << '\n';
    return 0;
}
