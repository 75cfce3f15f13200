#include "common/ui/builder/ScrolledOnSmallScreens.h"

#include "common/ui/builder/FrameOnScreen.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <vector>

namespace zentyr::ui::builder {
namespace {

constexpr const char* kScroller = "zentyr-small-screen-scroller";
constexpr const char* kPage = "ScrolledPage";
constexpr const char* kScrollsAPage = "zentyr-scrolls-a-page";

// The viewport of a scroll area showing `page`.
const QScrollArea* areaShowing(const QWidget& viewport, const QWidget& page)
{
    const auto* area = qobject_cast<const QScrollArea*>(viewport.parentWidget());
    return area && area->viewport() == &viewport && area->widget() == &page ? area : nullptr;
}

// The nearest page that scrolls the widget, inner first.
QScrollArea* scrollingPageOf(const QWidget& widget)
{
    for (QWidget* w = widget.parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w); area && area->property(kScrollsAPage).toBool())
            return area->widget() && area->widget()->isAncestorOf(&widget) ? area : nullptr;
    return nullptr;
}

// A control whose value the wheel changes: a popup, a slider, a spin box (or a part of one, the
// field of an editable popup).
QWidget* wheeledControl(QWidget& widget, const QScrollArea& area)
{
    for (QWidget* w = &widget; w && w != &area; w = w->parentWidget())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w))
            return w;
    return nullptr;
}

bool hasFocusIn(const QWidget& control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == &control || control.isAncestorOf(focused) || control.hasFocus());
}

// The wheel never gives such a control the focus on a scrolling page: it would take the very
// next notch.
void wheelTakesNoFocus(QWidget& widget)
{
    if (widget.focusPolicy() == Qt::WheelFocus &&
        (qobject_cast<QComboBox*>(&widget) || qobject_cast<QAbstractSpinBox*>(&widget) ||
         qobject_cast<QAbstractSlider*>(&widget)))
        widget.setFocusPolicy(Qt::StrongFocus);
}

void toTopLeft(QScrollArea& area)
{
    area.horizontalScrollBar()->setValue(0);
    area.verticalScrollBar()->setValue(0);
}

// The toolkit's area scrolls to every control Tab's handling lands on, also where a hidden
// control passes its focus on; the page keeper brings a control into view for the keys alone.
class PageArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// One for the application: a focus event reaches no parent, and the wheel is dealt with before
// the control under it sees it.
class PageKeeper : public QObject {
public:
    static void install()
    {
        static QPointer<PageKeeper> keeper;
        if (!keeper && qApp) {
            keeper = new PageKeeper(qApp);
            qApp->installEventFilter(keeper);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            if (scrollingPageOf(*widget))
                wheelTakesNoFocus(*widget);
            return false;
        case QEvent::KeyPress:
            if (const int key = static_cast<QKeyEvent*>(event)->key();
                (key == Qt::Key_Tab || key == Qt::Key_Backtab) && !m_tabbing) {
                m_tabbing = true;
                QTimer::singleShot(0, this, [this] { m_tabbing = false; });
            }
            return false;
        case QEvent::FocusIn:
            broughtIntoView(*widget, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::Wheel: return wheelScrollsThePage(*widget, *static_cast<QWheelEvent*>(event));
        case QEvent::Show:
            // Also here: a page built away from its window was polished before it came in.
            if (scrollingPageOf(*widget))
                wheelTakesNoFocus(*widget);
            if (!event->spontaneous())
                pageOpened(*widget);
            return false;
        default: return false;
        }
    }

private:
    using QObject::QObject;

    bool m_tabbing = false;  // a Tab or Shift+Tab press is being handled

    // By the keys only: a page opens at its top left whatever control has the focus first, and
    // a focus the toolkit passes on from a control hidden (with the Tab's reason) moves nothing.
    void broughtIntoView(QWidget& widget, Qt::FocusReason reason) const
    {
        const bool tabbed = (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && m_tabbing;
        if (!tabbed && reason != Qt::ShortcutFocusReason)
            return;
        if (!withinWindow(widget))
            return;  // passed on by the focus rule
        // The whole control, then its cursor: the toolkit alone brings only a field's cursor in,
        // its start left out of view.
        for (QScrollArea* area = scrollingPageOf(widget); area; area = scrollingPageOf(*area)) {
            const QRect place(widget.mapTo(area->widget(), QPoint()), widget.size());
            area->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 4, place.height() / 2 + 4);
            area->ensureWidgetVisible(&widget, 4, 4);
        }
    }

    // A page of the window's page panel (the wizard's next step) opens at its top left, as the
    // window did, whatever the last page was scrolled to: also once the focus the old page held
    // has passed on (the toolkit scrolls to where it lands) and the new page has set itself up.
    static void pageOpened(QWidget& page)
    {
        auto* panel = qobject_cast<QStackedWidget*>(page.parentWidget());
        QScrollArea* area = panel ? scrollingPageOf(*panel) : nullptr;
        if (!area || panel->parentWidget() != area->widget() || !panel->window()->isVisible())
            return;
        toTopLeft(*area);
        QTimer::singleShot(0, area, [area = QPointer<QScrollArea>(area)] {
            if (area)
                toTopLeft(*area);
        });
    }

    static bool wheelScrollsThePage(QWidget& widget, QWheelEvent& wheel)
    {
        QScrollArea* area = scrollingPageOf(widget);
        QWidget* control = area ? wheeledControl(widget, *area) : nullptr;
        if (!control || hasFocusIn(*control))
            return false;
        QWidget* view = area->viewport();
        const QPointF at = view->mapFromGlobal(wheel.globalPosition());
        QWheelEvent passed(at, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                           wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source());
        QCoreApplication::sendEvent(view, &passed);
        wheel.accept();
        return true;
    }
};

bool clippedWithin(const QWidget& control, bool pagesWhole)
{
    QRect shown = control.rect();
    for (const QWidget* w = &control; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (pagesWhole && areaShowing(*parent, *w)) {
            shown = parent->rect();
            continue;
        }
        shown = shown.translated(w->pos()) & parent->rect();
        if (shown.isEmpty())
            return false;
    }
    return !shown.isEmpty();
}

class Scroller : public QObject {
public:
    explicit Scroller(QWidget& window) : QObject(&window), m_window(window)
    {
        setObjectName(kScroller);
        window.installEventFilter(this);
        // A screen made smaller or larger again: the window takes what it leaves, up to its own size.
        followScreens(window, [this] {
            if (m_window.isVisible() && m_window.windowHandle() && m_window.windowHandle()->isExposed())
                fit();
        });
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

    void fit()
    {
        // A window laid out by its own layout (a main window's page area) fits itself.
        if (!m_window.screen() || (!m_area && m_window.layout()))
            return;
        const QSize space = roomBeside(m_window);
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

        m_area = newScrollingPage(m_window);
        m_area->viewport()->setAutoFillBackground(false);
        m_area->setAutoFillBackground(false);
        m_area->setWidget(page);
        // The area fills every page it takes; a window that draws its own backdrop shows it
        // through its page.
        page->setAutoFillBackground(m_window.autoFillBackground());
        scrollsAPage(*m_area);
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_area);
        m_area->show();

        for (size_t i = 1; i < focusOrder.size(); ++i)
            QWidget::setTabOrder(focusOrder[i - 1], focusOrder[i]);
        if (focused)
            focused->setFocus();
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

QScrollArea* newScrollingPage(QWidget& parent)
{
    auto* area = new PageArea(&parent);
    area->setObjectName(QStringLiteral("ScrolledArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    return area;
}

void scrollsAPage(QScrollArea& area)
{
    area.setProperty(kScrollsAPage, true);
    if (QWidget* page = area.widget())
        for (QWidget* control : page->findChildren<QWidget*>())
            wheelTakesNoFocus(*control);
    toTopLeft(area);
    PageKeeper::install();
}

bool withinWindow(const QWidget& control) { return clippedWithin(control, true); }

bool inView(const QWidget& control) { return clippedWithin(control, false); }

QWidget* scrolledPage(const QWidget& window)
{
    auto* area = window.findChild<QScrollArea*>(QStringLiteral("ScrolledArea"), Qt::FindDirectChildrenOnly);
    return area ? area->widget() : nullptr;
}

}  // namespace zentyr::ui::builder
