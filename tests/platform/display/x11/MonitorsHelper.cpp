// The toolkit's side of the monitors on a real X server, through the X11 backend.
// monitors_helper cover <display index>: a window covers the display as the measuring windows
//   do (the placement's mode 4); prints "screen NAME" and "logical-centre X Y", the display's
//   centre in the toolkit's pixels.
// monitors_helper box: a built box of the first-run prompts' shape (600 × 300, two buttons) is
//   shown; prints "box exposed W H" once the server shows it, else "box unexposed".
// monitors_helper watch: prints "watching" once the monitors are noted, then waits for them to
//   change and prints "changed: WHAT" (after 20 s without one: "unchanged").
#include "common/ui/DisplayServicesLayout.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/WindowBuilder.h"
#include "platform/display/MonitorWatch.h"
#include "platform/display/ScreenPixels.h"
#include "platform/display/X11DisplayServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTextStream>
#include <QThread>
#include <QWidget>
#include <QWindow>

using namespace zentyr;

namespace {

namespace builder = ui::builder;
constexpr builder::ControlSpec kBox[] = {
    builder::control("No", builder::kind::PushButton, {392, 80, 88, 22}).withText(builder::literal("No")).tab(1),
    builder::control("Yes", builder::kind::PushButton, {492, 80, 88, 22}).withText(builder::literal("Yes")).tab(0),
};
constexpr builder::WindowSpec kBoxSpec = builder::window(600, 300).placed(builder::Placement::MainScreenCentre);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    display::X11DisplayServices displays;
    const auto active = displays.activeDisplays();
    QTextStream out(stdout);
    QElapsedTimer waited;
    waited.start();
    if (args.size() == 3 && args[1] == "cover") {
        const int index = args[2].toInt();
        if (index >= active.size())
            return 3;
        const ui::DisplayServicesLayout layout(displays);
        ui::WindowPlacement placement(layout, ui::WindowPlacement::Table::Analysis);
        QWidget window;
        window.resize(200, 100);
        placement.PositionWindowOnThisDevice(&window, active[index].id, 4);
        while (waited.elapsed() < 20000 && !(window.windowHandle() && window.windowHandle()->isExposed()))
            app.processEvents(QEventLoop::AllEvents, 50);
        // The window manager makes it full screen some time after it is mapped.
        while (waited.elapsed() < 20000 && !window.isFullScreen())
            app.processEvents(QEventLoop::AllEvents, 50);
        const QPoint centre = display::logicalFromDevice(active[index].bounds.center());
        const QRect g = window.geometry();
        out << "geometry " << g.x() << ' ' << g.y() << ' ' << g.width() << ' ' << g.height() << '\n';
        out << "screen " << (window.screen() ? window.screen()->name() : QStringLiteral("none")) << '\n';
        out << "logical-centre " << centre.x() << ' ' << centre.y() << '\n';
        return 0;
    }
    if (args.size() == 2 && args[1] == "box") {
        static const builder::KindRegistry kinds = builder::KindRegistry::withPlainKinds();
        const builder::BuildContext context{&kinds, [](QStringView) { return QString(); }, nullptr, nullptr};
        QWidget box;
        (void)builder::build(box, context, kBoxSpec, {kBox});
        box.show();
        while (waited.elapsed() < 10000 && !(box.windowHandle() && box.windowHandle()->isExposed()))
            app.processEvents(QEventLoop::AllEvents, 50);
        if (!box.windowHandle() || !box.windowHandle()->isExposed()) {
            out << "box unexposed\n";
            return 0;
        }
        out << "box exposed " << box.width() << ' ' << box.height() << '\n';
        return 0;
    }
    if (args.size() == 2 && args[1] == "watch") {
        const display::MonitorWatch watch(&displays);
        out << "watching" << Qt::endl;
        while (waited.elapsed() < 20000) {
            app.processEvents(QEventLoop::AllEvents, 50);
            if (const QString change = watch.change(); !change.isEmpty()) {
                out << "changed: " << change << '\n';
                return 0;
            }
            QThread::msleep(20);
        }
        out << "unchanged\n";
        return 0;
    }
    return 2;
}
