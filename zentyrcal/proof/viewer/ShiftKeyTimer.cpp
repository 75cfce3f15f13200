/*
 * Polls Shift and the temporary hand tool's keys and emits a signal when either changes. Qt
 * reports modifiers on request, but the space bar is followed by an application-wide event filter;
 * systemKeys joins both into one reading that poll compares with the last.
 */
#include "zentyrcal/proof/viewer/ShiftKeyTimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

namespace zentyr::proof {
namespace {

// Qt offers no poll of a plain key, so the space bar's state is followed from key events.
class SpaceWatch : public QObject {
public:
    bool down = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Repeats of a held key are skipped, so only real presses and releases count.
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat())
                down = event->type() == QEvent::KeyPress;
        }
        return QObject::eventFilter(watched, event);
    }
};

SpaceWatch* spaceWatch()
{
    static SpaceWatch* watch = [] {
        auto* w = new SpaceWatch;
        // Made once, at first use. Without an application object at that moment the filter is not
        // installed, then or later.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            w->setParent(app);
            app->installEventFilter(w);
        }
        return w;
    }();
    return watch;
}

}  // namespace

KeySource systemKeys()
{
    return [] {
        const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
        // Control short-circuits the test, so the watch starts with the first reading made without
        // it.
        return PolledKeys{held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier) || spaceWatch()->down};
    };
}

ShiftKeyTimer::ShiftKeyTimer(QObject* parent) : QTimer(parent), m_keys(systemKeys())
{
    connect(this, &QTimer::timeout, this, &ShiftKeyTimer::poll);
}

void ShiftKeyTimer::poll()
{
    const PolledKeys keys = m_keys ? m_keys() : PolledKeys{};
    if (keys.shift != fPressed) {
        // The new state is stored before the signal, so slots already see it.
        fPressed = keys.shift;
        fPressed ? emit KeyDown() : emit KeyUp();
    }
    if (keys.tempHandTool != fTempHandToolPressed) {
        fTempHandToolPressed = keys.tempHandTool;
        fTempHandToolPressed ? emit KeyTempHandToolDown() : emit KeyTempHandToolUp();
    }
}

}  // namespace zentyr::proof
