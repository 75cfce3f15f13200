/*
 * Carries what happens to a window's controls to their bound handlers over two paths that meet in
 * raise: Qt signals, hooked up by connectSignal, and the event filter for the rest. Both paths
 * search the same list of bindings, so a handler added later joins a connection that already
 * stands. Signals work from add on, while the filter sees a control only once watch or bindLike
 * has put it there. Handlers of one target and event run in the order they were added, and one of
 * them may delete the hub together with its window.
 */
#include "common/ui/builder/EventHub.h"

#include "common/ui/builder/BevelButton.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/DialogKeys.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVariant>

namespace zentyr::ui::builder {

// raise looks these names up in a control's "consumedEvents" property, so a spelling changed here
// silently stops matching the classes that list it.
const char* eventName(Event event)
{
    switch (event) {
    case Event::Action: return "Action";
    case Event::Change: return "Change";
    case Event::TextChange: return "TextChange";
    case Event::SelChange: return "SelChange";
    case Event::KeyDown: return "KeyDown";
    case Event::MouseDown: return "MouseDown";
    case Event::MouseUp: return "MouseUp";
    case Event::MouseMove: return "MouseMove";
    case Event::MouseEnter: return "MouseEnter";
    case Event::MouseExit: return "MouseExit";
    case Event::GotFocus: return "GotFocus";
    case Event::LostFocus: return "LostFocus";
    case Event::Open: return "Open";
    case Event::Paint: return "Paint";
    case Event::ValueChanged: return "ValueChanged";
    }
    return "?";
}

namespace {

// The position is relative to the widget that got the event, rounded to whole pixels (10.6 becomes
// 11). The cast holds only for mouse events, the ones eventFilter passes.
EventArgs pointerArgs(const QEvent* event)
{
    const QPoint at = static_cast<const QMouseEvent*>(event)->position().toPoint();
    EventArgs args;
    args.x = at.x();
    args.y = at.y();
    return args;
}

}  // namespace

EventHub::EventHub(QWidget& window) : QObject(&window), m_window(window) {}

void EventHub::add(QObject& target, int index, Event event, Handler handler)
{
    // Asked before the push, which would make the answer true every time and leave the signal
    // unconnected. One connection per target and event is enough, since raise runs all their
    // handlers; a second would run each of them twice.
    const bool first = !hasHandler(&target, event);
    m_bound.push_back({&target, index, event, std::move(handler)});
    if (first)
        connectSignal(target, event);
    // Without tracking Qt reports moves only while a mouse button is held.
    if (event == Event::MouseMove)
        if (auto* widget = qobject_cast<QWidget*>(&target))
            widget->setMouseTracking(true);
}

bool EventHub::hasHandler(QObject* target, Event event) const
{
    for (const Bound& bound : m_bound)
        if (bound.target == target && bound.event == event)
            return true;
    return false;
}

bool EventHub::raise(QObject* target, Event event, EventArgs args)
{
    if (target->property("consumedEvents").toStringList().contains(QString::fromUtf8(eventName(event))))
        return false;
    // A handler may bind more or close (and delete) the window: copy, and stop once gone.
    const QPointer<EventHub> alive(this);
    bool handled = false;
    // Goes by index and reads the size anew each round, because a handler that binds more can
    // reallocate the vector. One it adds for this same target and event still runs in this loop.
    for (size_t i = 0; i < m_bound.size(); ++i) {
        if (m_bound[i].target != target || m_bound[i].event != event)
            continue;
        args.index = m_bound[i].index;
        const Handler handler = m_bound[i].handler;
        // The call stands left of the ||, so a handler runs even after an earlier one answered
        // true.
        handled = handler(args) || handled;
        // Must come before the loop condition reads m_bound again, which is gone with the hub.
        if (!alive)
            break;
    }
    return handled;
}

void EventHub::connectSignal(QObject& target, Event event)
{
    QObject* t = &target;
    auto fire = [this, t, event] { raise(t, event, {}); };
    switch (event) {
    // The special classes come before QAbstractButton, their common base: tested first, it would
    // claim them all and bind plain clicked. In a radio pair, choosing one also toggles the other
    // off, and only the toggle to on counts as an Action.
    case Event::Action:
        // A check box's action also follows a change by code, a radio button's its selection.
        if (auto* check = qobject_cast<QCheckBox*>(t))
            connect(check, &QCheckBox::toggled, this, fire);
        else if (auto* radio = qobject_cast<QRadioButton*>(t))
            connect(radio, &QRadioButton::toggled, this, [fire](bool on) {
                if (on)
                    fire();
            });
        else if (auto* bevel = qobject_cast<BevelButton*>(t)) {
            connect(bevel, &BevelButton::rowChosen, this, fire);  // after the user chose a row
            // Without rows a click is the Action, as a push button's.
            connect(bevel, &QAbstractButton::clicked, this, [bevel, fire] {
                // Asked at each click, so a button that gains or loses its rows later changes its
                // behaviour without being bound again.
                if (bevel->RowCount() == 0)
                    fire();
            });
        }
        else if (auto* button = qobject_cast<QAbstractButton*>(t))
            connect(button, &QAbstractButton::clicked, this, fire);
        else if (auto* timer = qobject_cast<QTimer*>(t))
            connect(timer, &QTimer::timeout, this, fire);
        break;
    case Event::Change:
        if (auto* popup = qobject_cast<QComboBox*>(t))
            connect(popup, &QComboBox::currentIndexChanged, this, fire);
        else if (auto* list = qobject_cast<QListWidget*>(t))
            // A click moves the current row before it selects it; the handler reads the selection.
            connect(list, &QListWidget::itemSelectionChanged, this, fire);
        else if (auto* tabs = qobject_cast<QTabWidget*>(t))
            connect(tabs, &QTabWidget::currentChanged, this, fire);
        else if (auto* pages = qobject_cast<QStackedWidget*>(t))
            connect(pages, &QStackedWidget::currentChanged, this, fire);
        else if (auto* slider = qobject_cast<QAbstractSlider*>(t))
            connect(slider, &QAbstractSlider::valueChanged, this, fire);
        break;
    case Event::TextChange:
        if (auto* field = qobject_cast<QLineEdit*>(t))
            connect(field, &QLineEdit::textChanged, this, fire);
        else if (auto* area = qobject_cast<QTextEdit*>(t))
            connect(area, &QTextEdit::textChanged, this, fire);
        break;
    case Event::SelChange:
        if (auto* field = qobject_cast<QLineEdit*>(t))
            connect(field, &QLineEdit::selectionChanged, this, fire);
        else if (auto* area = qobject_cast<QTextEdit*>(t))
            connect(area, &QTextEdit::selectionChanged, this, fire);
        break;
    // A slider answers to Change as well as to ValueChanged, each over its own connection.
    case Event::ValueChanged:
        if (auto* slider = qobject_cast<QAbstractSlider*>(t))
            connect(slider, &QAbstractSlider::valueChanged, this, fire);
        break;
    default: break;  // delivered by the event filter
    }
}

void EventHub::watch(const ControlTable& controls)
{
    m_window.installEventFilter(this);
    for (const ControlTable::Entry& entry : controls.entries()) {
        // Timers and other objects that are no widgets need no filter; their Action comes by
        // signal.
        if (!entry.object->isWidgetType())
            continue;
        entry.object->installEventFilter(this);
        entry.object->setProperty("builderWatched", true);
    }
}

void EventHub::bindLike(QObject& element, const QObject& model)
{
    // Copied out first, because add appends to m_bound and could move the entries while the loop
    // still reads them. The copies keep the model's index, so a handler cannot tell element from
    // model by it.
    std::vector<Bound> copies;
    for (const Bound& bound : m_bound)
        if (bound.target == &model)
            copies.push_back(bound);
    for (Bound& copy : copies)
        add(element, copy.index, copy.event, std::move(copy.handler));
    if (element.isWidgetType()) {
        element.installEventFilter(this);
        element.setProperty("builderWatched", true);
    }
}

void EventHub::runOpenHooks(const ControlTable& controls)
{
    for (const ControlTable::Entry& entry : controls.entries()) {
        // HandlesFirst is no QObject, so dynamic_cast has to find it. Its own work runs whether or
        // not a handler is bound.
        if (auto* own = dynamic_cast<HandlesFirst*>(entry.object))
            own->handleFirst(Event::Open);
        raise(entry.object, Event::Open, {});
    }
    raise(&m_window, Event::Open, {});
}

bool EventHub::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        EventArgs args;
        args.key = key->text();
        // A KeyDown handler that answers true ends the key here: a Return it handles pushes no
        // default button.
        if (raise(watched, Event::KeyDown, args))
            return true;
        // A page's keys go by the roles of the window that shows it.
        return applyKeyRule(*m_window.window(), watched, *key);
    }
    case QEvent::MouseButtonPress:
        if (!raise(watched, Event::MouseDown, pointerArgs(event)))
            return false;
        m_pressTaken.insert(watched, true);
        return true;
    case QEvent::MouseButtonRelease:
        // take also removes the entry, and gives false where there is none. MouseUp is therefore
        // raised only after a MouseDown handler took the press; otherwise the release goes on to
        // the control.
        if (!m_pressTaken.take(watched))
            return false;
        raise(watched, Event::MouseUp, pointerArgs(event));
        return true;
    case QEvent::MouseMove: raise(watched, Event::MouseMove, pointerArgs(event)); return false;
    case QEvent::Enter:
        if (auto* own = dynamic_cast<HandlesFirst*>(watched))
            own->handleFirst(Event::MouseEnter);
        raise(watched, Event::MouseEnter, {});
        return false;
    case QEvent::Leave: raise(watched, Event::MouseExit, {}); return false;
    case QEvent::FocusIn: raise(watched, Event::GotFocus, {}); return false;
    case QEvent::FocusOut: raise(watched, Event::LostFocus, {}); return false;
    case QEvent::Paint: {
        if (!hasHandler(watched, Event::Paint))
            return false;
        // The control paints itself first; the handler draws over it.
        watched->event(event);
        // Opened after the control has finished, since a widget takes one active painter at a
        // time. Returning true below keeps the control from painting again over the handler's
        // drawing.
        QPainter painter(static_cast<QWidget*>(watched));
        EventArgs args;
        args.painter = &painter;
        raise(watched, Event::Paint, args);
        return true;
    }
    default: return false;
    }
}

}  // namespace zentyr::ui::builder
