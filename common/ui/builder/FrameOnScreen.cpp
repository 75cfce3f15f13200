#include "common/ui/builder/FrameOnScreen.h"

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

bool keepFrameWithinScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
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
