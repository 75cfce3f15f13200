#include "common/ui/builder/FrameOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zentyr::ui {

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

namespace {

// The screen the frame stands on: the one under its middle, else the one it overlaps most. The
// window's own screen is the one it was made on, not always where it was placed since; a frame
// on none of the toolkit's screens was placed by the program's own view of the displays, and is
// left there.
const QScreen* screenUnder(const QRect& frame)
{
    if (const QScreen* under = QGuiApplication::screenAt(frame.center()))
        return under;
    const QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry().intersected(frame);
        if (qint64(shared.width()) * shared.height() > bestArea) {
            bestArea = qint64(shared.width()) * shared.height();
            best = screen;
        }
    }
    return best;
}

}  // namespace

bool keepFrameWithinScreen(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QScreen* screen = screenUnder(frame);
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    if (area.contains(frame))
        return false;
    const QRect client = window.geometry();
    const QSize margins = frame.size() - client.size();
    QSize size = client.size();
    if (window.minimumSize() != window.maximumSize())
        size = size.boundedTo(area.size() - margins).expandedTo(window.minimumSize());
    const QRect within = frameWithin(QRect(frame.topLeft(), size + margins), area);
    const QRect placed(within.topLeft() + (client.topLeft() - frame.topLeft()), size);
    if (placed == client)
        return false;
    window.setGeometry(placed);
    return true;
}

}  // namespace zentyr::ui
