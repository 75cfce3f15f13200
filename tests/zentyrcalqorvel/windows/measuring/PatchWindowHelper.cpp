// Shows the patch window on a real X server, over the simulated display of the screen, and for
// each colour given ("r,g,b" from 0 to 1) sets it, refreshes, and at once prints what the
// sampler reads at the display's centre and what the server holds there:
// "sampled r g b screen r g b", one line per colour.
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/DisplayServicesLayout.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/KindRegistry.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "sim/panel/ScreenSampler.h"
#include "zentyrcalqorvel/windows/measuring/wndPatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTextStream>
#include <QThread>

namespace {

using namespace zentyr;

std::optional<QString> catalogueText(QStringView key) { return texts::textForKey(key); }

QRgb onScreen(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixel(0, 0) : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    display::SimulatedDisplayServices displays({{display::SimulatedDisplayServices::builtInPanelPath()}},
                                               display::SimulatedDisplayServices::defaultStateFile());
    ui::DisplayServicesLayout layout(displays);
    ui::WindowPlacement placement(layout, ui::WindowPlacement::Table::Analysis);
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures(&ui::sharedPicture);
    ui::DialogContext context;
    context.build = {&kinds, &catalogueText, &pictures, nullptr};
    context.placement = &placement;
    qorvel::TestWindowServices services;
    services.context = &context;
    services.displayUnderTest = [&displays] { return displays.mainDisplay(); };

    sim::ScreenSampler sampler(displays, {});
    sampler.setMeasuredDisplay(displays.mainDisplay());
    qorvel::wndPatch patch(services);
    const auto first = sampler.sample();
    if (!first)
        return 3;
    const QPoint point = first.value().point;
    // The server shows the window some time after it is mapped: wait for its first picture.
    patch.patchcolorNS = {0, 0, 1};
    patch.Refresh();
    QElapsedTimer waited;
    waited.start();
    while (QColor(onScreen(point)) != QColor(0, 0, 255) && waited.elapsed() < 20000) {
        app.processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    QTextStream out(stdout);
    for (int i = 1; i < argc; ++i) {
        const QStringList parts = QString::fromLocal8Bit(argv[i]).split(',');
        if (parts.size() != 3)
            return 2;
        patch.patchcolorNS = {parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()};
        patch.Refresh();
        const auto sample = sampler.sample();
        if (!sample)
            return 3;
        const QRgb sampled = sample.value().painted, screen = onScreen(point);
        out << "sampled " << qRed(sampled) << ' ' << qGreen(sampled) << ' ' << qBlue(sampled) << " screen "
            << qRed(screen) << ' ' << qGreen(screen) << ' ' << qBlue(screen) << '\n';
    }
    return 0;
}
