// Shows a full-screen patch on a real X server and prints, one line a case, what the check sees
// and how the wait for the patch ends.
// patch_showing_helper <scale factor> <device width> <device height>
//   device centre      the display's centre in the server's pixels, at any desktop scale
//   first paint lost   the patch's first paint is black (a compositor that kept it off the
//                      screen): the wait draws it again until the screen shows white
//   what the check sees, with black windows kept over the patch (never raised over it):
//   "<case> seen as patch" or "<case> seen as something else", for
//     nothing over      the patch alone
//     beyond the disc   a 3 x 3 window just outside the sensor's disc
//     grid point        a 3 x 3 window over one point of the grid beyond the disc
//     in the disc       a 3 x 3 window halfway from the middle to the disc's edge
//     middle            a 12 x 12 window over the middle
//     5 x 5, 7 x 7      such a window centred on the middle
//     strip across, strip down   a strip 7 wide and 200 long through the middle
//     cross             both strips
//     disc rim          a window over the disc's right edge, away from its middle
//   (sizes in the server's pixels, each made of the fewest toolkit pixels that hold it)
//   over the reading's time, once the wait has seen the patch: "<case> seen throughout: yes|no"
//     nothing over      no window meanwhile
//     come and gone     a 5 x 5 window over the middle for 400 ms, gone before the reading's end
//   main window        a window over the centre does ("main window seen"), until the wait
//                      raises the patch over it again ("main window raised over shown")
#include "common/ui/PatchOnScreen.h"
#include "platform/display/ScreenPixels.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTextStream>

#include <cmath>
#include <memory>
#include <vector>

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
    // A window of so many server pixels centred on the middle.
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const auto centred = [&](int deviceWidth, int deviceHeight) {
        const QSize size(std::max(1, int(std::ceil(deviceWidth / ratio))),
                         std::max(1, int(std::ceil(deviceHeight / ratio))));
        return QRect(centre - QPoint((size.width() - 1) / 2, (size.height() - 1) / 2), size);
    };
    // Just outside the disc, on its diagonal.
    const int beyond = int(std::ceil((radius + 1.5) / std::sqrt(2.0)));
    const int inside = int(std::floor(0.5 * radius / std::sqrt(2.0)));
    const struct {
        const char* name;
        std::vector<QRect> over;
    } cases[] = {
        {"nothing over", {}},
        {"beyond the disc", {QRect(centre + QPoint(beyond, beyond), QSize(3, 3))}},
        {"grid point", {QRect(centre + QPoint(19, -21), QSize(3, 3))}},
        {"in the disc", {QRect(centre + QPoint(inside, inside), QSize(3, 3))}},
        {"middle", {QRect(centre - QPoint(6, 6), QSize(12, 12))}},
        {"5 x 5", {centred(5, 5)}},
        {"7 x 7", {centred(7, 7)}},
        {"strip across", {centred(200, 7)}},
        {"strip down", {centred(7, 200)}},
        {"cross", {centred(200, 7), centred(7, 200)}},
        {"disc rim", {around(0.45 * radius, -0.4 * radius, 0.95 * radius, 0.4 * radius)}},
    };
    // Each case on the patch alone again: the last case's windows gone from the screen too.
    const auto patchAlone = [&] {
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < until && ui::screenShowsPatch(spot) != ui::ScreenShows::Patch)
            settle(10);
    };
    for (const auto& c : cases) {
        {
            std::vector<std::unique_ptr<Cover>> covers;
            for (const QRect& over : c.over)
                covers.push_back(std::make_unique<Cover>(over));
            out << c.name << " seen as " << seen(ui::screenShowsPatch(spot)) << "\n";
        }
        patchAlone();
    }

    // Over the reading's own time: the wait sees the patch, then a window comes and goes.
    const auto yesNo = [](bool yes) { return yes ? "yes" : "no"; };
    const auto seenBefore = wait(5s);
    settle(400);
    out << "nothing over seen throughout: " << yesNo(seenBefore == ui::PatchWaitEnd::Shown && showing.seenThroughout())
        << "\n";
    const auto shownAgain = wait(5s);
    {
        const Cover passing(centred(5, 5));
        settle(400);
    }
    patchAlone();
    out << "come and gone seen throughout: " << yesNo(shownAgain == ui::PatchWaitEnd::Shown && showing.seenThroughout())
        << "\n";

    const Cover main(QRect(centre - QPoint(200, 150), QSize(400, 300)), QColor(239, 239, 239));
    out << "main window " << (ui::screenShowsPatch(spot) == ui::ScreenShows::SomethingElse ? "seen" : "not seen")
        << "\n";
    out << "main window raised over " << outcome(wait(5s)) << "\n";
    out.flush();
    return 0;
}
