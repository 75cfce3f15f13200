/*
 * Passes on a Tab or Backtab focus that lands on a control out of sight. keepKeyFocusInSight marks
 * a root and installs one filter for the whole application. On each such focus the filter looks
 * for the mark among the control's parents, then walks the focus chain in the key's direction.
 */
#include "common/ui/builder/FocusInSight.h"

#include "common/ui/builder/ScrolledOnSmallScreens.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace zentyr::ui::builder {
namespace {

constexpr const char* kMarked = "zentyr-focus-in-sight";

bool underMarkedRoot(const QWidget& widget)
{
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        if (w->property(kMarked).toBool())
            return true;
        // The search ends at the window, so a dialog does not inherit the mark of the window that
        // is its parent.
        if (w->isWindow())
            break;
    }
    return false;
}

bool takesTab(const QWidget& candidate, const QWidget& window)
{
    return (candidate.focusPolicy() & Qt::TabFocus) && !candidate.focusProxy() && candidate.isEnabled() &&
        candidate.isVisibleTo(&window) && candidate.window() == &window && withinWindow(candidate);
}

// One for the application: a focus event reaches no parent, and a control's focus may go to a
// part of it (a combo box's field).
class SightKeeper : public QObject {
public:
    static void install()
    {
        static QPointer<SightKeeper> keeper;
        // The pointer empties when the application deletes its keeper, so a later application
        // object gets a new one.
        if (!keeper && qApp) {
            keeper = new SightKeeper(qApp);
            qApp->installEventFilter(keeper);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (withinWindow(*widget) || !underMarkedRoot(*widget))
            return false;
        const bool forward = reason == Qt::TabFocusReason;
        QWidget& window = *widget->window();
        // The walk ends where it began: if no control qualifies, the focus stays. The chosen one
        // lies in sight, so its own focus event starts no further walk.
        for (QWidget* next = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
             next && next != widget; next = forward ? next->nextInFocusChain() : next->previousInFocusChain())
            if (takesTab(*next, window)) {
                next->setFocus(reason);
                break;
            }
        return false;
    }

private:
    using QObject::QObject;
};

}  // namespace

void keepKeyFocusInSight(QWidget& root)
{
    root.setProperty(kMarked, true);
    SightKeeper::install();
}

}  // namespace zentyr::ui::builder
