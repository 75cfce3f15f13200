// Paints a full-screen patch and prints what the sensor reads there ("r g b"), for runs on a
// real X server. sampler_helper <widget|window> <r> <g> <b>: a widget is read from the window
// itself, a plain QWindow from the screen.
#include "platform/display/SimulatedDisplayServices.h"
#include "sim/panel/ScreenSampler.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTextStream>
#include <QThread>
#include <QWidget>

#include <memory>

namespace {

class PatchRasterWindow : public QRasterWindow {
public:
    explicit PatchRasterWindow(QColor colour) : m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), m_colour); }

private:
    QColor m_colour;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const QColor colour(args[2].toInt(), args[3].toInt(), args[4].toInt());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::unique_ptr<QWidget> widget;
    std::unique_ptr<PatchRasterWindow> window;
    if (args[1] == "widget") {
        widget = std::make_unique<QWidget>();
        widget->setWindowFlag(Qt::FramelessWindowHint);
        widget->setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
        widget->setGeometry(screen);
        widget->show();
    } else {
        window = std::make_unique<PatchRasterWindow>(colour);
        window->setFlag(Qt::FramelessWindowHint);
        window->setGeometry(screen);
        window->show();
    }
    zentyr::display::SimulatedDisplayServices displays(
        {{zentyr::display::SimulatedDisplayServices::builtInPanelPath()}},
        zentyr::display::SimulatedDisplayServices::defaultStateFile());
    zentyr::sim::ScreenSampler sampler(displays, {});
    // The X server shows the window some time after it is mapped: read until it does.
    QElapsedTimer waited;
    waited.start();
    QRgb painted = 0;
    while (waited.elapsed() < 20000) {
        app.processEvents(QEventLoop::AllEvents, 50);
        auto sample = sampler.sample();
        if (!sample)
            return 3;
        painted = sample.value().painted;
        if (QColor(painted) == colour)
            break;
        QThread::msleep(20);
    }
    QTextStream(stdout) << qRed(painted) << ' ' << qGreen(painted) << ' ' << qBlue(painted) << '\n';
    return 0;
}
