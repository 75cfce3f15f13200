#include "common/ui/PatchOnScreen.h"

#include "platform/display/ScreenPixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <thread>

namespace zentyr::ui {
namespace {

// The grid about the disc: kGridSide × kGridSide points kGridStep apart, centred on the spot
// (offsets -28, -20, ... 28), none on its middle row or column (the cross-hairs). Three quarters
// of them decide, so a cursor or a small notification near the sensor does not stop a run.
constexpr int kGridSide = 8, kGridStep = 8;
constexpr int kGridReach = (kGridSide - 1) * kGridStep / 2;  // 28
constexpr double kShareShown = 0.75;
// The disc itself: every point of a lattice kDiscStep device pixels apart (offsets ±4, ±12, ...
// from the spot's middle) that lies within the sensor's disc must show the patch, or the reading
// takes in what stands there. Where the disc is smaller than the lattice (a projector), its four
// nearest points. Cross-hairs shown while reading would be read too, and are not left out.
constexpr int kDiscStep = 8;
// A compositor shows a new frame within a refresh or two: the wait looks again soon at first,
// then at a few times a second, as polling faster than the screen changes only costs the grab
// and the events.
constexpr auto kQuickPoll = std::chrono::milliseconds(10), kPoll = std::chrono::milliseconds(50);
constexpr auto kQuickPolls = std::chrono::milliseconds(100);

bool showsColour(QRgb seen, const QColor& wanted, int tolerance)
{
    return std::abs(qRed(seen) - wanted.red()) <= tolerance && std::abs(qGreen(seen) - wanted.green()) <= tolerance &&
        std::abs(qBlue(seen) - wanted.blue()) <= tolerance;
}

// What one point of the check sees: off the grab (beyond the screen's edge) it sees nothing.
enum class Seen { Patch, Other, Nothing };

// The grab of the square about the spot, in device pixels, `ratio` to a logical one.
struct Grab {
    const QImage& image;
    QRect square;
    double ratio;
    QColor wanted;
    int tolerance;

    Seen atDevice(const QPoint& device) const
    {
        if (!image.rect().contains(device))
            return Seen::Nothing;
        return showsColour(image.pixel(device), wanted, tolerance) ? Seen::Patch : Seen::Other;
    }
    Seen atLogical(const QPoint& logical) const { return atDevice((logical - square.topLeft()) * ratio); }
};

bool gridShows(const Grab& grab, const QPoint& at, bool& anyPoint)
{
    int points = 0, matching = 0;
    for (int row = 0; row < kGridSide; ++row) {
        for (int column = 0; column < kGridSide; ++column) {
            const Seen seen =
                grab.atLogical(at + QPoint(column * kGridStep - kGridReach, row * kGridStep - kGridReach));
            if (seen == Seen::Nothing)
                continue;
            ++points;
            matching += seen == Seen::Patch ? 1 : 0;
        }
    }
    anyPoint = anyPoint || points > 0;
    return matching >= kShareShown * points;
}

bool discShows(const Grab& grab, const QPoint& at, bool& anyPoint)
{
    const double ratio = grab.ratio;
    const double radius = std::max(display::sensorDiscRadius(at) * ratio, kDiscStep / std::sqrt(2.0) + 1e-9);
    const QPointF centre = (QPointF(at - grab.square.topLeft()) + QPointF(0.5, 0.5)) * ratio;
    const int steps = int(std::ceil(radius / kDiscStep));
    for (int row = -steps; row < steps; ++row) {
        for (int column = -steps; column < steps; ++column) {
            const QPointF offset((column + 0.5) * kDiscStep, (row + 0.5) * kDiscStep);
            if (std::hypot(offset.x(), offset.y()) > radius)
                continue;
            const QPointF point = centre + offset;
            const Seen seen = grab.atDevice(QPoint(int(std::floor(point.x())), int(std::floor(point.y()))));
            anyPoint = anyPoint || seen != Seen::Nothing;
            if (seen == Seen::Other)
                return false;
        }
    }
    return true;
}

}  // namespace

QRect patchCheckReach(const QPoint& at)
{
    const int reach = std::max(kGridReach, int(std::ceil(display::sensorDiscRadius(at))) + 1);
    return QRect(at - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1));
}

ScreenShows screenShowsPatch(const PatchSpot& spot)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return ScreenShows::Unknown;  // no screen but our own windows to read back
    QScreen* screen = QGuiApplication::screenAt(spot.at);
    if (!screen)
        return ScreenShows::Unknown;
    const QRect square = patchCheckReach(spot.at) & screen->geometry();
    const QPoint local = square.topLeft() - screen->geometry().topLeft();
    // Logical coordinates in; the grab comes back in device pixels, its ratio telling how many.
    const QPixmap grabbed = screen->grabWindow(0, local.x(), local.y(), square.width(), square.height());
    const QImage seen = grabbed.toImage();
    if (seen.isNull())
        return ScreenShows::SomethingElse;
    const double ratio = grabbed.devicePixelRatio() > 0 ? grabbed.devicePixelRatio() : 1.0;
    // A screen of fewer bits a channel shows the colour rounded.
    const Grab grab{seen, square, ratio, spot.colour, screen->depth() >= 24 ? 2 : 8};
    bool anyPoint = false;
    const bool disc = discShows(grab, spot.at, anyPoint);
    const bool grid = gridShows(grab, spot.at, anyPoint);
    if (!anyPoint)
        return ScreenShows::Unknown;
    return disc && grid ? ScreenShows::Patch : ScreenShows::SomethingElse;
}

PatchShowing::PatchShowing(QWidget& window, std::function<void()> draw) : m_window(&window), m_draw(std::move(draw)) {}

bool PatchShowing::shown(const std::optional<PatchSpot>& spot)
{
    QWidget* window = m_window.data();
    if (!window)
        return false;
    // Unexposed until the window manager has mapped it, however long that takes.
    const QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle || !handle->isExposed())
        return false;
    if (!spot || screenShowsPatch(*spot) != ScreenShows::SomethingElse)
        return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDraw >= kRedrawPeriod) {
        m_lastDraw = now;
        window->raise();
        if (m_draw)
            m_draw();
    }
    return false;
}

PatchWaitEnd awaitPatch(const std::function<bool()>& shown, const std::function<bool()>& stopped,
                        const std::function<void()>& runEvents, std::chrono::milliseconds limit)
{
    const auto begin = std::chrono::steady_clock::now();
    for (;;) {
        if (stopped && stopped())
            return PatchWaitEnd::Stopped;
        if (shown())
            return PatchWaitEnd::Shown;
        if (std::chrono::steady_clock::now() - begin >= limit)
            return PatchWaitEnd::NotShown;
        if (runEvents)
            runEvents();
        std::this_thread::sleep_for(std::chrono::steady_clock::now() - begin < kQuickPolls ? kQuickPoll : kPoll);
    }
}

}  // namespace zentyr::ui
