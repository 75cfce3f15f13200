#include "common/ui/PatchOnScreen.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <array>
#include <thread>

namespace zentyr::ui {
namespace {

// The grid: kGridSide × kGridSide points kGridStep apart, centred on the spot (offsets -28,
// -20, ... 28), none on its middle row or column (the cross-hairs). Three quarters of them decide.
constexpr int kGridSide = 8, kGridStep = 8;
constexpr int kGridReach = (kGridSide - 1) * kGridStep / 2;  // 28
constexpr double kShareShown = 0.75;
constexpr auto kPoll = std::chrono::milliseconds(10);

bool showsColour(QRgb seen, const QColor& wanted, int tolerance)
{
    return std::abs(qRed(seen) - wanted.red()) <= tolerance && std::abs(qGreen(seen) - wanted.green()) <= tolerance &&
        std::abs(qBlue(seen) - wanted.blue()) <= tolerance;
}

}  // namespace

QRect patchCheckReach(const QPoint& at)
{
    return QRect(at - QPoint(kGridReach, kGridReach), QSize(2 * kGridReach + 1, 2 * kGridReach + 1));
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
    const int tolerance = screen->depth() >= 24 ? 2 : 8;
    int points = 0, matching = 0;
    for (int row = 0; row < kGridSide; ++row) {
        for (int column = 0; column < kGridSide; ++column) {
            const QPoint at = spot.at + QPoint(column * kGridStep - kGridReach, row * kGridStep - kGridReach);
            if (!square.contains(at))
                continue;
            const QPoint pixel((at - square.topLeft()) * ratio);
            if (!seen.rect().contains(pixel))
                continue;
            ++points;
            matching += showsColour(seen.pixel(pixel), spot.colour, tolerance) ? 1 : 0;
        }
    }
    if (points == 0)
        return ScreenShows::Unknown;
    return matching >= kShareShown * points ? ScreenShows::Patch : ScreenShows::SomethingElse;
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
        std::this_thread::sleep_for(kPoll);
    }
}

}  // namespace zentyr::ui
