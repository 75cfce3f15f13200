// Shows a full-screen measurement patch on a real X server, first in (200, 100, 50), and
// prints what the screen holds under the sensor: "before r g b" after SetColor alone, "after
// r g b" (the sampler) and "screen r g b" (the server's pixels) once Redraw has run.
// patch_helper <r> <g> <b>; the display's colour space is a wide-gamut one (Adobe RGB).
#include "common/ui/Patch.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "sim/panel/ScreenSampler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QThread>

namespace {

class WideGamutDisplay : public zentyr::ui::DisplayColorSpaceSource {
public:
    std::optional<zentyr::ui::PatchColorSpace> colorSpaceFor(const QWidget&) override
    {
        const QColorSpace space(QColorSpace::AdobeRgb);
        return zentyr::ui::PatchColorSpace{space.iccProfile(), space};
    }
};

// The X server's own pixels at the point, not a fresh render of the window.
QRgb onScreen(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixel(0, 0) : 0;
}

void settle(QApplication& app, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        app.processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    WideGamutDisplay colorSpaces;
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    auto* patch = new zentyr::ui::Patch(nullptr, &colorSpaces, &window);
    patch->setGeometry(QRect(QPoint(), window.size()));
    patch->SetColor(200, 100, 50);
    patch->Event_Open();
    window.show();

    zentyr::display::SimulatedDisplayServices displays(
        {{zentyr::display::SimulatedDisplayServices::builtInPanelPath()}},
        zentyr::display::SimulatedDisplayServices::defaultStateFile());
    zentyr::sim::ScreenSampler sampler(displays, {});
    const auto sensor = sampler.sample();
    if (!sensor)
        return 3;
    const QPoint point = sensor.value().point;
    // The X server shows the window some time after it is mapped: wait for its first colour.
    QElapsedTimer waited;
    waited.start();
    while (QColor(onScreen(point)) != QColor(200, 100, 50) && waited.elapsed() < 20000)
        settle(app, 50);

    patch->SetColor(args[1].toInt(), args[2].toInt(), args[3].toInt());
    settle(app, 300);
    const QRgb before = onScreen(point);
    patch->Redraw();
    const QColor wanted(args[1].toInt(), args[2].toInt(), args[3].toInt());
    QRgb after = 0;
    waited.restart();
    while (waited.elapsed() < 20000) {
        settle(app, 50);
        const auto sample = sampler.sample();
        if (!sample)
            return 3;
        after = sample.value().painted;
        if (QColor(after) == wanted && QColor(onScreen(point)) == wanted)
            break;
    }
    const QRgb screenAfter = onScreen(point);
    QTextStream out(stdout);
    out << "before " << qRed(before) << ' ' << qGreen(before) << ' ' << qBlue(before) << '\n';
    out << "after " << qRed(after) << ' ' << qGreen(after) << ' ' << qBlue(after) << '\n';
    out << "screen " << qRed(screenAfter) << ' ' << qGreen(screenAfter) << ' ' << qBlue(screenAfter) << '\n';
    return 0;
}
