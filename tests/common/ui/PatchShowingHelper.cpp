// Shows a full-screen patch on a real X server and prints how the wait for it ends, one line a
// case: "<case> shown", "<case> not shown" or "<case> unknown".
// patch_showing_helper <scale factor> <device width> <device height>
//   first paint lost   the patch's first paint is black (a compositor that kept it off the
//                      screen): the wait draws it again until the screen shows white
//   device centre      the display's centre in the server's pixels, at any desktop scale
//   small window       a 3 x 3 window 6 px off the centre does not hide the patch
//   main window        a window over the centre does ("main window seen"), until the wait
//                      raises the patch over it again
#include "common/ui/PatchOnScreen.h"
#include "platform/display/ScreenPixels.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTextStream>

namespace {

using namespace zentyr;
using namespace std::chrono_literals;

class DroppingPatch : public QWidget {
public:
    int paints = 0;
    bool dropFirst = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), dropFirst && paints == 0 ? Qt::black : Qt::white);
        ++paints;
    }
};

void settle(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

const char* outcome(ui::PatchWaitEnd end)
{
    return end == ui::PatchWaitEnd::Shown ? "shown" : end == ui::PatchWaitEnd::NotShown ? "not shown" : "stopped";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    qputenv("QT_SCALE_FACTOR", argv[1]);
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QPoint deviceCentre(QString(argv[2]).toInt() / 2, QString(argv[3]).toInt() / 2);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    const QPoint centre = display::logicalFromDevice(deviceCentre);
    out << "device centre " << (std::abs(centre.x() - screen.center().x()) <= 1 &&
                                        std::abs(centre.y() - screen.center().y()) <= 1
                                    ? "at the screen's centre"
                                    : "elsewhere")
        << "\n";
    const ui::PatchSpot spot{centre, Qt::white};

    DroppingPatch patch;
    patch.dropFirst = true;
    patch.setWindowFlag(Qt::FramelessWindowHint);
    patch.setGeometry(screen);
    patch.show();
    // Exposed and painted once, black on the screen while the widget drew.
    settle(500);
    ui::PatchShowing showing(patch, [&] { patch.repaint(); });
    const auto wait = [&](std::chrono::milliseconds limit) {
        return ui::awaitPatch([&] { return showing.shown(spot); }, {}, [] { settle(10); }, limit);
    };
    out << "first paint lost " << outcome(wait(3s)) << "\n";

    QWidget small;
    small.setWindowFlags(Qt::FramelessWindowHint | Qt::ToolTip);
    small.setStyleSheet("background: black");
    small.setGeometry(QRect(centre + QPoint(6, 6) - QPoint(1, 1), QSize(3, 3)));
    small.show();
    settle(300);
    out << "small window " << outcome(wait(1s)) << "\n";
    small.hide();

    QWidget main;
    main.setWindowFlags(Qt::FramelessWindowHint | Qt::ToolTip);
    main.setStyleSheet("background: rgb(239, 239, 239)");
    main.setGeometry(QRect(centre - QPoint(200, 150), QSize(400, 300)));
    main.show();
    settle(300);
    out << "main window " << (ui::screenShowsPatch(spot) == ui::ScreenShows::SomethingElse ? "seen" : "not seen") << "\n";
    out << "main window raised over " << outcome(wait(1s)) << "\n";
    out.flush();
    return 0;
}
