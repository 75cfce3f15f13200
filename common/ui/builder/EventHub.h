#pragma once
// Delivers a window's events to its bound handlers: Qt signals for Action, Change,
// TextChange, SelChange and ValueChanged; an event filter for keys, the mouse, focus, entry
// and paint. Also applies the key rule (DialogKeys) to every control it watches.
#include "common/ui/builder/Events.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace zentyr::ui::builder {

class ControlTable;

class EventHub : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(const EventArgs&)>;

    explicit EventHub(QWidget& window);

    // target is a control or the window itself.
    void add(QObject& target, int index, Event event, Handler handler);
    // Filters the window and every control: bound events and the Return/Enter/Escape rule.
    void watch(const ControlTable& controls);
    // Binds element to every handler model is bound to, and watches it.
    void bindLike(QObject& element, const QObject& model);
    // Open handlers of the controls in creation order, then the window's.
    void runOpenHooks(const ControlTable& controls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bound {
        QObject* target;
        int index;
        Event event;
        Handler handler;
    };
    bool raise(QObject* target, Event event, EventArgs args);
    bool hasHandler(QObject* target, Event event) const;
    void connectSignal(QObject& target, Event event);

    QWidget& m_window;
    std::vector<Bound> m_bound;
    QHash<QObject*, bool> m_pressTaken;  // a press taken by MouseDown: its release is ours too
};

}  // namespace zentyr::ui::builder
