#include "common/ui/ScreenFittedArea.h"

#include "common/ui/builder/ScrolledOnSmallScreens.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace zentyr::ui {

bool keepsFrameOnScreen(const QWidget& window)
{
    return window.findChild<ScreenFittedArea*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

ScreenFittedArea& ScreenFittedArea::install(QMainWindow& window, QWidget& content)
{
    auto* area = new ScreenFittedArea(window, content);
    window.setCentralWidget(area);
    return *area;
}

ScreenFittedArea::ScreenFittedArea(QMainWindow& window, QWidget& content) : m_window(window)
{
    setObjectName(QStringLiteral("ScreenFittedArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    // The tab order is the content's own.
    setFocusPolicy(Qt::NoFocus);
    setWidget(&content);
    // The content paints its own backdrop; the viewport shows only the content.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    builder::scrollsAPage(*this);
    content.installEventFilter(this);
    window.installEventFilter(this);
}

QSize ScreenFittedArea::room() const
{
    const QScreen* screen = m_window.screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QSize frame = m_window.frameGeometry().size() - m_window.geometry().size();
    if (frame.isNull() && !(m_window.windowHandle() && m_window.windowHandle()->isExposed()))
        // Not yet framed: a title bar's height is kept free, so that a window manager does not
        // take a window of the screen's size at its corner for a full-screen one (mutter does);
        // the room is measured again once the frame is known.
        frame.rheight() = m_window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QSize room = screen->availableGeometry().size() - frame;
    if (const QWidget* bar = m_window.menuWidget(); bar && !bar->isHidden())
        room.rheight() -= bar->sizeHint().height();
    return room.expandedTo(QSize(1, 1));
}

QSize ScreenFittedArea::sizeHint() const
{
    const QSize need = widget() ? widget()->size() : QSize();
    const QSize space = room();
    QSize size = need;
    // A scroll bar across takes height from the page area, one down its side takes width.
    const bool across = need.width() > space.width();
    const bool down = need.height() + (across ? horizontalScrollBar()->sizeHint().height() : 0) > space.height();
    const bool acrossToo = need.width() + (down ? verticalScrollBar()->sizeHint().width() : 0) > space.width();
    if (acrossToo)
        size.rheight() += horizontalScrollBar()->sizeHint().height();
    if (down)
        size.rwidth() += verticalScrollBar()->sizeHint().width();
    return size.boundedTo(space);
}

void ScreenFittedArea::refit()
{
    const QSize now = room();
    if (now != m_room) {
        m_room = now;
        updateGeometry();
    }
    if (!m_window.isVisible() || !m_window.windowHandle() || !m_window.windowHandle()->isExposed())
        return;
    const QScreen* screen = m_window.screen();
    if (!screen || sizeHint() == widget()->size())
        return;  // the screen holds the layout: the window stays where it was put
    const QRect frame = m_window.frameGeometry();
    const QRect within = frameWithin(QRect(frame.topLeft(), frame.size()), screen->availableGeometry());
    if (within.topLeft() != frame.topLeft())
        m_window.move(within.topLeft());
}

bool ScreenFittedArea::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == widget())
            updateGeometry();
        else if (watched == &m_window)
            refit();
        break;
    case QEvent::Expose:
        // The frame is known only once the window manager has framed the window: the room is
        // measured again then.
        if (watched == m_window.windowHandle() && m_window.windowHandle()->isExposed())
            refit();
        break;
    case QEvent::Show:
        if (QWindow* handle = m_window.windowHandle())
            handle->installEventFilter(this);
        refit();
        break;
    case QEvent::Move:
    case QEvent::ScreenChangeInternal:
        if (watched == &m_window)
            refit();
        break;
    default: break;
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace zentyr::ui
