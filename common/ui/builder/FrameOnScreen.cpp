/*
 * Keeps window frames within the available area of a screen and calls a window's refit when its
 * screens change. The functions over plain rectangles decide which screen is meant and where a
 * frame goes; the others feed them with the toolkit's screens and the window's margins. A frame
 * belongs to the screen under its centre, else to the one it shares most area with, and the
 * nearest screen is used only on request.
 */
#include "common/ui/builder/FrameOnScreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <utility>

namespace zentyr::ui {
namespace {

QList<QRect> geometries(const QList<QScreen*>& screens)
{
    QList<QRect> rects;
    for (const QScreen* screen : screens)
        rects << screen->geometry();
    return rects;
}

}  // namespace

// Left and top are put right last, so they win when the frame is larger than the area. A frame at
// x 50, 300 wide, in an area from 0 to 199 first moves to -100 and then to 0: it overhangs on the
// right, and its top left corner stays in reach.
QRect frameWithin(const QRect& frame, const QRect& area)
{
    QRect moved = frame;
    if (moved.right() > area.right())
        moved.moveRight(area.right());
    if (moved.bottom() > area.bottom())
        moved.moveBottom(area.bottom());
    if (moved.left() < area.left())
        moved.moveLeft(area.left());
    if (moved.top() < area.top())
        moved.moveTop(area.top());
    return moved;
}

qsizetype screenIndexUnder(const QRect& frame, const QList<QRect>& screens)
{
    for (qsizetype i = 0; i < screens.size(); ++i)
        if (screens[i].contains(frame.center()))
            return i;
    // Only a frame whose centre is on no screen gets here. As bestArea starts at 0 and must be
    // exceeded, a frame that touches no screen gives -1, and of equal shares the first wins.
    qsizetype best = -1;
    qint64 bestArea = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect shared = screens[i].intersected(frame);
        if (qint64(shared.width()) * shared.height() > bestArea) {
            bestArea = qint64(shared.width()) * shared.height();
            best = i;
        }
    }
    return best;
}

QScreen* screenUnder(const QRect& frame)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const qsizetype under = screenIndexUnder(frame, geometries(screens));
    // geometries keeps the order of the screens, so an index into its list fits this one too.
    return under < 0 ? nullptr : screens[under];
}

QScreen* screenOf(const QWidget& window)
{
    const QWidget& top = *window.window();
    // Judged by where the frame lies; Qt's own idea of the screen serves only a frame that touches
    // none.
    if (QScreen* under = screenUnder(top.frameGeometry()))
        return under;
    return top.screen();
}

QMargins frameMarginsOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    const QRect frame = window.frameGeometry(), client = window.geometry();
    // Framed, or shown by a platform that frames nothing: its own margins.
    if (handle && (frame != client || handle->isExposed()))
        return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                frame.bottom() - client.bottom()};
    // Equal rectangles on a window not yet exposed do not show that it has no frame, so an
    // allowance stands in for the margins.
    return kFrameAllowance;
}

QRect frameOf(const QWidget& window) { return window.geometry().marginsAdded(frameMarginsOf(window)); }

QSize roomBeside(const QWidget& window, const QScreen* on)
{
    const QScreen* screen = on ? on : screenOf(window);
    // With no screen to measure there is no limit: Qt's largest widget size.
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // On a screen smaller than a frame and a button (a monitor of 8 x 8) the room would come out
    // negative, and Qt maps no window of no size: a modal one would hold the start for good.
    constexpr QSize kLeastRoom{160, 90};
    // Width and height are raised separately: a room of 300 x 40 becomes 300 x 90.
    return screen->availableGeometry().marginsRemoved(frameMarginsOf(window)).size().expandedTo(kLeastRoom);
}

QRect availableAreaOf(const QRect& display)
{
    // The display's own screen first: a monitor that names no output (xrandr --setmonitor ...
    // none) is a screen of the toolkit over part of the display, holding its centre too.
    const QList<QScreen*> screens = QGuiApplication::screens();
    auto own = std::find_if(screens.begin(), screens.end(), [&](const QScreen* s) { return s->geometry() == display; });
    if (own == screens.end())
        own = std::find_if(screens.begin(), screens.end(),
                           [&](const QScreen* s) { return s->geometry().contains(display.center()); });
    // The part that panels leave free, or the whole display where the two share nothing.
    if (own != screens.end())
        if (const QRect available = display & (*own)->availableGeometry(); !available.isEmpty())
            return available;
    return display;
}

qsizetype nearestIndex(const QRect& frame, const QList<QRect>& rects)
{
    qsizetype nearest = -1;
    qint64 best = std::numeric_limits<qint64>::max();
    const QPoint middle = frame.center();
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const QRect g = rects[i];
        // The distance is 0 while the middle lies between the edges. A middle at x 2000 beside a
        // screen ending at 1919 gives 81. Squares are enough for comparing, a tie keeps the
        // earlier rectangle, and an empty list gives -1.
        const qint64 dx = std::max({g.left() - middle.x(), 0, middle.x() - g.right()});
        const qint64 dy = std::max({g.top() - middle.y(), 0, middle.y() - g.bottom()});
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = i;
        }
    }
    return nearest;
}

namespace {

// The screen nearest the frame's middle, for a frame on none of them.
QScreen* nearestScreen(const QRect& frame)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const qsizetype nearest = nearestIndex(frame, geometries(screens));
    return nearest < 0 ? nullptr : screens[nearest];
}

}  // namespace

// True only when the window's geometry was changed.
bool keepFrameWithinScreen(QWidget& window, OffEveryScreen off)
{
    const QRect frame = frameOf(window);
    QScreen* screen = screenUnder(frame);
    if (!screen && off == OffEveryScreen::BringOntoNearest)
        screen = nearestScreen(frame);
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    if (area.contains(frame))
        return false;
    const QMargins margins = frameMarginsOf(window);
    const QRect client = window.geometry();
    QSize size = client.size();
    // A window of fixed size is only moved. Any other shrinks to the area less its margins, but
    // the minimum is applied last and wins, even if the frame then overhangs.
    if (window.minimumSize() != window.maximumSize())
        size = size.boundedTo(area.marginsRemoved(margins).size()).expandedTo(window.minimumSize());
    const QRect within = frameWithin(QRect(frame.topLeft(), size.grownBy(margins)), area);
    // setGeometry takes the client area, so the margins are added back: a frame at 0, 0 with
    // margins of 4 and 30 puts the client at 4, 30.
    const QRect placed(within.topLeft() + QPoint(margins.left(), margins.top()), size);
    if (placed == client)
        return false;
    window.setGeometry(placed);
    return true;
}

namespace {

// Calls refit when a screen comes or goes, when the window changes screens, or when its current
// screen changes its geometry. It is a child of the window and is deleted with it.
class ScreenFollower : public QObject {
public:
    ScreenFollower(QWidget& window, std::function<void()> refit)
        : QObject(&window), m_window(window), m_refit(std::move(refit))
    {
        window.installEventFilter(this);
        connect(qApp, &QGuiApplication::screenAdded, this, [this] { changed(); });
        // Told before the screen goes: its windows are looked at once it has.
        connect(qApp, &QGuiApplication::screenRemoved, this, [this] {
            QMetaObject::invokeMethod(this, [this] { changed(); }, Qt::QueuedConnection);
        });
        watch();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        // A move or a show only updates which screen is listened to. It does not call refit, so a
        // refit that moves the window does not start itself again through the Move event.
        if (event->type() == QEvent::ScreenChangeInternal)
            changed();
        else if (event->type() == QEvent::Move || event->type() == QEvent::Show)
            watch();
        return false;
    }

private:
    void changed()
    {
        watch();
        m_refit();
    }

    void watch()
    {
        QScreen* screen = screenOf(m_window);
        // Moves come in long runs; without this return each would connect the same screen once
        // more, and one change would call refit many times.
        if (screen == m_screen)
            return;
        // Drops only the old screen's connections; those to the application have another sender
        // and stay. A screen already deleted has emptied the pointer.
        if (m_screen)
            disconnect(m_screen, nullptr, this, nullptr);
        m_screen = screen;
        if (!screen)
            return;
        connect(screen, &QScreen::geometryChanged, this, [this] { m_refit(); });
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { m_refit(); });
    }

    QWidget& m_window;
    std::function<void()> m_refit;
    QPointer<QScreen> m_screen;
};

}  // namespace

void followScreens(QWidget& window, std::function<void()> refit) { new ScreenFollower(window, std::move(refit)); }

}  // namespace zentyr::ui
