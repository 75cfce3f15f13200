#include "common/ui/builder/ScrolledOnSmallScreens.h"

#include "common/ui/builder/FrameOnScreen.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <vector>

namespace zentyr::ui::builder {
namespace {

constexpr const char* kScroller = "zentyr-small-screen-scroller";
constexpr const char* kPage = "ScrolledPage";

class Scroller : public QObject {
public:
    explicit Scroller(QWidget& window) : QObject(&window), m_window(window)
    {
        setObjectName(kScroller);
        window.installEventFilter(this);
    }

    void resizePage(QSize size)
    {
        QWidget* page = m_area->widget();
        if (m_fixed)
            page->setMinimumSize(size);
        page->resize(size);
        if (m_window.isVisible())
            fit();
        else
            m_window.setFixedSize(size);  // measured again at the next show
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show) {
            if (QWindow* handle = m_window.windowHandle())
                handle->installEventFilter(this);
        } else if (event->type() == QEvent::Expose && watched == m_window.windowHandle() &&
                   m_window.windowHandle()->isExposed() && m_window.isVisible()) {
            fit();
        }
        return false;
    }

private:
    // What the screen's available area leaves beside the frame; on a screen smaller than a frame
    // and a button (a monitor of 8 × 8), the least a window still answers in: below it the room
    // came out negative, and Qt maps no window of no size, so a modal one held the start for good.
    QSize room() const
    {
        const QSize frame = m_window.frameGeometry().size() - m_window.geometry().size();
        return (m_window.screen()->availableGeometry().size() - frame).expandedTo(kLeastRoom);
    }
    static constexpr QSize kLeastRoom{160, 90};

    void fit()
    {
        // A window laid out by its own layout (a main window's page area) fits itself.
        if (!m_window.screen() || (!m_area && m_window.layout()))
            return;
        const QSize space = room();
        QSize need = m_window.minimumSize();
        if (m_area)
            need = m_area->widget()->minimumSize();
        if (!m_area && (need.width() <= space.width() && need.height() <= space.height()))
            return;
        if (!m_area)
            wrap();
        // A scroll bar across takes height, one down the side takes width.
        const int across = m_area->horizontalScrollBar()->sizeHint().height();
        const int down = m_area->verticalScrollBar()->sizeHint().width();
        const bool wide = need.width() > space.width();
        const bool tall = need.height() + (wide ? across : 0) > space.height();
        const bool wideToo = need.width() + (tall ? down : 0) > space.width();
        const QSize least = (need + QSize(tall ? down : 0, wideToo ? across : 0)).boundedTo(space);
        if (m_fixed) {
            m_window.setFixedSize(least);
        } else {
            m_window.setMinimumSize(least);
            m_window.resize(m_window.size().boundedTo(space).expandedTo(least));
        }
        keepFrameWithinScreen(m_window);
        if (QWidget* focused = m_window.focusWidget(); focused && m_area->widget()->isAncestorOf(focused)) {
            m_area->widget()->resize(m_area->widget()->size().expandedTo(need));
            m_area->ensureWidgetVisible(focused, 4, 4);
        }
    }

    // The window's controls moved into a page of the window's size in a scroll area filling it;
    // their places, shown state, anchors and tab order stay theirs.
    void wrap()
    {
        m_fixed = m_window.minimumSize() == m_window.maximumSize();
        std::vector<QWidget*> focusOrder;
        for (QWidget* w = m_window.nextInFocusChain(); w && w != &m_window; w = w->nextInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
                focusOrder.push_back(w);
        QWidget* focused = m_window.focusWidget();

        auto* page = new QWidget;
        page->setObjectName(kPage);
        page->resize(m_window.size());
        page->setMinimumSize(m_window.minimumSize());
        page->setAutoFillBackground(m_window.autoFillBackground());
        // A copy: each move takes the child off the window's list.
        const QObjectList children = m_window.children();
        for (QObject* child : children) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow())
                continue;
            const bool shown = !widget->isHidden();
            const QRect place = widget->geometry();
            widget->setParent(page);
            widget->setGeometry(place);
            widget->setVisible(shown);
        }
        moveAnchors(m_window, *page);

        m_area = new QScrollArea(&m_window);
        m_area->setObjectName(QStringLiteral("ScrolledArea"));
        m_area->setFrameShape(QFrame::NoFrame);
        m_area->setFocusPolicy(Qt::NoFocus);
        m_area->setWidgetResizable(true);
        m_area->viewport()->setAutoFillBackground(false);
        m_area->setAutoFillBackground(false);
        m_area->setWidget(page);
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_area);
        m_area->show();

        for (size_t i = 1; i < focusOrder.size(); ++i)
            QWidget::setTabOrder(focusOrder[i - 1], focusOrder[i]);
        if (focused)
            focused->setFocus();
        // A control given the focus is scrolled into sight.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && m_area && m_area->widget()->isAncestorOf(now))
                m_area->ensureWidgetVisible(now, 4, 4);
        });
    }

    QWidget& m_window;
    QPointer<QScrollArea> m_area;
    bool m_fixed = false;
};

}  // namespace

void scrollOnSmallScreens(QWidget& window)
{
    if (!window.findChild<Scroller*>(kScroller, Qt::FindDirectChildrenOnly))
        new Scroller(window);
}

void resizeScrolledPage(QWidget& window, QSize size)
{
    if (auto* scroller = window.findChild<Scroller*>(kScroller, Qt::FindDirectChildrenOnly); scroller && scrolledPage(window))
        scroller->resizePage(size);
}

QWidget* scrolledPage(const QWidget& window)
{
    auto* area = window.findChild<QScrollArea*>(QStringLiteral("ScrolledArea"), Qt::FindDirectChildrenOnly);
    return area ? area->widget() : nullptr;
}

}  // namespace zentyr::ui::builder
