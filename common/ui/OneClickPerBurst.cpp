/*
 * Filters a button's events so that a left press too soon after the previous one never reaches it.
 * The filter is a child of the button and goes with it.
 */
#include "common/ui/OneClickPerBurst.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <optional>

namespace zentyr::ui {
namespace {

class BurstFilter : public QObject {
public:
    explicit BurstFilter(QAbstractButton& button) : QObject(&button) { button.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt delivers the second press of a double click as MouseButtonDblClick.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton)
            return false;
        const quint64 at = press->timestamp();
        // The order test keeps the unsigned difference from wrapping. With a 400 ms interval,
        // presses at 1000, 1300 and 1600 count as one.
        const bool sameBurst =
            m_last && at >= *m_last && at - *m_last < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        m_last = at;  // a burst runs on from its latest press
        return sameBurst;
    }

private:
    std::optional<quint64> m_last;
};

}  // namespace

void takeOneClickPerBurst(QAbstractButton& button) { new BurstFilter(button); }

}  // namespace zentyr::ui
