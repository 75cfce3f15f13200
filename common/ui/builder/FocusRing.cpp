#include "common/ui/builder/FocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace zentyr::ui::builder {
namespace {

constexpr const char* kName = "zentyr-focus-ring";

class Ring : public QWidget {
public:
    explicit Ring(QWidget& control) : QWidget(&control)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// Made once the focus first comes from the keys: a widget made with the control would stand in
// the window's focus chain from the start.
class RingWatch : public QObject {
public:
    explicit RingWatch(QWidget& control) : QObject(&control), m_control(control)
    {
        setObjectName(kName);
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
        case QEvent::Show: follow(); break;
        default: break;
        }
        return false;
    }

private:
    // Qt marks the window once a key has moved its focus: the ring shows as the style's frames do.
    void follow()
    {
        const bool shown = m_control.hasFocus() && m_control.window()->testAttribute(Qt::WA_KeyboardFocusChange);
        if (!m_ring && !shown)
            return;
        if (!m_ring)
            m_ring = new Ring(m_control);
        m_ring->setGeometry(m_control.rect());
        m_ring->setVisible(shown);
        if (shown)
            m_ring->raise();
    }

    QWidget& m_control;
    QPointer<Ring> m_ring;
};

}  // namespace

void addFocusRing(QWidget& control)
{
    if (!control.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
        new RingWatch(control);
}

}  // namespace zentyr::ui::builder
