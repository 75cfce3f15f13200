#include "common/ui/PatchOnScreen.h"

#include "platform/display/ScreenPixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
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
// The disc itself: every device pixel whose centre lies within the sensor's disc must show the
// patch, its middle too, or the reading takes in what stands there; where the disc is smaller
// than a pixel (a projector), the pixels about its middle. Cross-hairs shown while reading would
// be read too, and are not left out.
constexpr double kLeastDiscRadius = 1.0;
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
    const double radius = std::max(display::sensorDiscRadius(at) * grab.ratio, kLeastDiscRadius);
    const QPointF centre = (QPointF(at - grab.square.topLeft()) + QPointF(0.5, 0.5)) * grab.ratio;
    const int left = int(std::floor(centre.x() - radius)), right = int(std::ceil(centre.x() + radius));
    const int top = int(std::floor(centre.y() - radius)), bottom = int(std::ceil(centre.y() + radius));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) > radius)
                continue;
            const Seen seen = grab.atDevice(QPoint(x, y));
            anyPoint = anyPoint || seen != Seen::Nothing;
            if (seen == Seen::Other)
                return false;
        }
    }
    return true;
}

// Unexposed until the window manager has mapped it, however long that takes.
bool exposed(const QWidget* window)
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return window && window->isVisible() && handle && handle->isExposed();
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

PatchShowing::PatchShowing(QWidget& window, std::function<void()> draw)
    : m_window(&window), m_draw(std::move(draw)), m_watch(std::make_unique<QTimer>())
{
    m_watch->setInterval(kWatchPeriod);
    QObject::connect(m_watch.get(), &QTimer::timeout, m_watch.get(), [this] { lookAgain(); });
}

PatchShowing::~PatchShowing() = default;

bool PatchShowing::looksShown() const
{
    return exposed(m_window.data()) && (!m_watched || screenShowsPatch(*m_watched) != ScreenShows::SomethingElse);
}

bool PatchShowing::shown(const std::optional<PatchSpot>& spot)
{
    m_watch->stop();
    m_watching = false;
    m_watched = spot;
    QWidget* window = m_window.data();
    if (!exposed(window))
        return false;
    if (!spot || screenShowsPatch(*spot) != ScreenShows::SomethingElse) {
        m_watching = true;
        m_missed = false;
        m_watch->start();
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDraw >= kRedrawPeriod) {
        m_lastDraw = now;
        window->raise();
        if (m_draw)
            m_draw();
    }
    return false;
}

void PatchShowing::lookAgain()
{
    if (!m_watching || m_missed)
        return;
    if (!looksShown()) {
        m_missed = true;
        m_watch->stop();  // one miss is enough: the reading is taken again
    }
}

bool PatchShowing::seenThroughout()
{
    lookAgain();
    const bool seen = m_watching && !m_missed;
    m_watch->stop();
    m_watching = false;
    return seen;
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

PatchReadEnd takeWhileShown(const PatchReading& reading, std::chrono::milliseconds limit)
{
    std::optional<std::chrono::steady_clock::time_point> firstDropped;
    for (;;) {
        if (!reading.take())
            return PatchReadEnd::Failed;
        if (!reading.seenThroughout || reading.seenThroughout())
            return PatchReadEnd::Taken;
        const auto now = std::chrono::steady_clock::now();
        if (!firstDropped)
            firstDropped = now;
        const auto left = limit - std::chrono::duration_cast<std::chrono::milliseconds>(now - *firstDropped);
        if (left <= std::chrono::milliseconds::zero())
            return PatchReadEnd::NotShown;
        switch (awaitPatch(reading.shown, reading.stopped, reading.runEvents, left)) {
        case PatchWaitEnd::Shown: break;
        case PatchWaitEnd::Stopped: return PatchReadEnd::Stopped;
        case PatchWaitEnd::NotShown: return PatchReadEnd::NotShown;
        }
    }
}

}  // namespace zentyr::ui
