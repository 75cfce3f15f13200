#include "common/ui/ScreenFittedArea.h"

#include "common/ui/builder/ScrolledOnSmallScreens.h"

#include <QEvent>
#include <QMainWindow>
#include <QScrollBar>
#include <QWindow>


namespace zentyr::ui {

bool keepsFrameOnScreen(const QWidget& window)
{
    return window.findChild<ScreenFittedArea*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool scrollsToFitItsScreen(const QWidget& window)
{
    const auto* area = window.findChild<ScreenFittedArea*>(QString(), Qt::FindDirectChildrenOnly);
    return area && area->scrolls();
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
    // A screen made larger again holds the layout again: the window takes its size back.
    followScreens(window, [this] { refit(); });
}

QSize ScreenFittedArea::room() const
{
    // Before the window is framed the allowance keeps a title bar's height free, so that a window
    // manager does not take a window of the screen's size at its corner for a full-screen one
    // (mutter does); the room is measured again once the frame is known.
    QSize room = roomBeside(m_window);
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

// The page area's size follows the room; the place keeper keeps the frame within the screen.
void ScreenFittedArea::refit()
{
    const QSize now = room();
    if (now != m_room) {
        m_room = now;
        updateGeometry();
    }
}

bool ScreenFittedArea::scrolls() const { return widget() && sizeHint() != widget()->size(); }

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
        if (watched == &m_window)
            refit();
        break;
    default: break;
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace zentyr::ui
