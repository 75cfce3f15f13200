// Shows a full-screen patch on a real X server and prints, one line a case, what the check sees
// and how the wait for the patch ends.
// patch_showing_helper <scale factor> <device width> <device height>
//   device centre      the display's centre in the server's pixels, at any desktop scale
//   first paint lost   the patch's first paint is black (a compositor that kept it off the
//                      screen): the wait draws it again until the screen shows white
//   what the check sees, with a black window kept over the patch (never raised over it):
//   "<case> seen as patch" or "<case> seen as something else", for
//     nothing over      the patch alone
//     small window      a 3 x 3 window 6 px off the middle, outside the sensor's disc
//     grid point        a 3 x 3 window over one point of the grid beyond the disc
//     middle            a 12 x 12 window over the middle
//     disc rim          a window over the disc's right edge, away from its middle
//   main window        a window over the centre does ("main window seen"), until the wait
//                      raises the patch over it again ("main window raised over shown")
#include "common/ui/PatchOnScreen.h"
#include "platform/display/ScreenPixels.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTextStream>

#include <cmath>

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

const char* seen(ui::ScreenShows shows)
{
    return shows == ui::ScreenShows::Patch        ? "patch"
        : shows == ui::ScreenShows::SomethingElse ? "something else"
                                                  : "unknown";
}

// A window over the patch, shown once the screen shows it: its middle pixel in its colour.
class Cover : public QWidget {
public:
    explicit Cover(const QRect& geometry, QColor colour = Qt::black) : m_colour(colour)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::ToolTip);
        setStyleSheet(QString("background: %1").arg(colour.name()));
        setGeometry(geometry);
        show();
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < until && !onScreen())
            settle(20);
    }

private:
    bool onScreen() const
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QPoint middle = geometry().center() - screen->geometry().topLeft();
        const QImage grabbed = screen->grabWindow(0, middle.x(), middle.y(), 1, 1).toImage();
        return !grabbed.isNull() && grabbed.pixel(0, 0) == m_colour.rgb();
    }

    QColor m_colour;
};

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
    out << "first paint lost " << outcome(wait(5s)) << "\n";

    // The disc's radius in the toolkit's pixels, fewer of them on a scaled desktop.
    const double radius = display::sensorDiscRadius(centre);
    const auto around = [&](double left, double top, double right, double bottom) {
        return QRect(centre + QPoint(int(std::floor(left)), int(std::floor(top))),
                     centre + QPoint(int(std::ceil(right)), int(std::ceil(bottom))));
    };
    const struct {
        const char* name;
        QRect over;
    } cases[] = {
        {"nothing over", {}},
        {"small window", QRect(centre + QPoint(5, 5), QSize(3, 3))},
        {"grid point", QRect(centre + QPoint(19, -21), QSize(3, 3))},
        {"middle", QRect(centre - QPoint(6, 6), QSize(12, 12))},
        {"disc rim", around(0.45 * radius, -0.4 * radius, 0.95 * radius, 0.4 * radius)},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Cover> cover = c.over.isEmpty() ? nullptr : std::make_unique<Cover>(c.over);
        out << c.name << " seen as " << seen(ui::screenShowsPatch(spot)) << "\n";
    }

    const Cover main(QRect(centre - QPoint(200, 150), QSize(400, 300)), QColor(239, 239, 239));
    out << "main window " << (ui::screenShowsPatch(spot) == ui::ScreenShows::SomethingElse ? "seen" : "not seen")
        << "\n";
    out << "main window raised over " << outcome(wait(5s)) << "\n";
    out.flush();
    return 0;
}
