#include "tests/e2e/harness/KeyboardUser.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

namespace zentyr::e2e {
namespace {

constexpr int kMostStops = 120;
constexpr int kKeyMs = 6000;      // a key typed until the program has it
constexpr int kTypings = 3;
// A bound, not a pause: a report window under the sanitizers and load took over 10 s to come active.
constexpr int kSettleMs = 30000;  // a window coming active, a popup opening or closing
constexpr int kPollMs = 10;

KeyboardUser* g_active = nullptr;

bool waitFor(const std::function<bool()>& condition, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs)
            return false;
        QTest::qWait(kPollMs);
    }
    return true;
}

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                  : widget->objectName();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(button->text().left(30));
    return name;
}

// Whole in the view of every page that scrolls it, within its window and its screen; a large
// control (a text, scrolled to its cursor) in part.
bool inView(const QWidget& control)
{
    const QRect place(control.mapToGlobal(QPoint()), control.size());
    const auto sees = [&](const QRect& view) {
        const bool large = place.width() > view.width() / 2 || place.height() > view.height() / 2;
        return large ? view.intersects(place) : view.contains(place);
    };
    for (const QWidget* w = control.parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<const QScrollArea*>(w); area && area->widget() && area->widget()->isAncestorOf(&control))
            if (!sees(QRect(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size())))
                return false;
    const QWidget* window = control.window();
    if (!sees(QRect(window->mapToGlobal(QPoint()), window->size())))
        return false;
    return !control.screen() || sees(control.screen()->geometry());
}

QString text(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Where the control stands against what shows it, for a stop out of view.
QString placeOf(const QWidget& control)
{
    QStringList seen{text(QRect(control.mapToGlobal(QPoint()), control.size()))};
    for (const QWidget* w = control.parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<const QScrollArea*>(w); area && area->widget() && area->widget()->isAncestorOf(&control))
            seen << QStringLiteral("view ") + text(QRect(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size()));
    seen << QStringLiteral("window ") + text(QRect(control.window()->mapToGlobal(QPoint()), control.window()->size()));
    if (control.screen())
        seen << QStringLiteral("screen ") + text(control.screen()->geometry());
    return seen.join(QStringLiteral(" in "));
}

bool exclusiveRadio(const QWidget* widget)
{
    auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && button->isCheckable() && button->autoExclusive();
}

}  // namespace

// The keys the program has had: a key counts once its press came to any widget (the release may
// go to the window the press left active, once the press closed its own).
class KeyboardUser::Presses : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

KeyboardUser::KeyboardUser(RunLog& log, Fail fail) : m_log(log), m_fail(std::move(fail)), m_presses(new Presses)
{
    qApp->installEventFilter(m_presses);
    g_active = this;
}

KeyboardUser::~KeyboardUser()
{
    if (g_active == this)
        g_active = nullptr;
    delete m_presses;
}

KeyboardUser* KeyboardUser::active() { return g_active; }

// The server's focus window, by its id; 0 when xdotool names none.
static qulonglong serverFocus()
{
    QProcess focus;
    focus.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
    focus.waitForFinished(kKeyMs);
    return QString::fromLocal8Bit(focus.readAllStandardOutput()).trimmed().toULongLong();
}

bool KeyboardUser::step(const QString& name)
{
    // The toolkit takes a window for active as soon as the server's focus goes to a window it
    // blocks (a prompt opening over its main window), and drops the keys that come there: a key
    // is typed once the server's focus is where the toolkit's is, as the user sees it come.
    waitFor(
        [] {
            const QWidget* active = QApplication::activeWindow();
            return active && active->internalWinId() == serverFocus();
        },
        kSettleMs);
    // A key that came to nothing at all is typed again, as a user would, a few times: under
    // mutter one was seen lost with the server's focus already on the window that had just come.
    for (int typed = 0; typed < kTypings; ++typed) {
        const int before = m_presses->count;
        const int code = QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), name});
        if (code != 0) {
            m_fail(QStringLiteral("xdotool key %1 ended with %2").arg(name).arg(code));
            return false;
        }
        if (waitFor([&] { return m_presses->count > before; }, kKeyMs / kTypings))
            return true;
        m_log.line(QStringLiteral("keys: %1 came to no window of the program: typed again").arg(name));
    }
    // Where the server's focus stands, by its window's id and name.
    const QWidget* active = QApplication::activeWindow();
    const qulonglong focused = serverFocus();
    QString holder = QStringLiteral("none of its windows");
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->internalWinId() == focused)
            holder = nameOf(window);
    m_fail(QStringLiteral("the program never got the key %1: the server's focus is on 0x%2 (%3), the program's "
                          "active window %4 (0x%5)")
               .arg(name, QString::number(focused, 16), holder, nameOf(active))
               .arg(active ? active->internalWinId() : 0, 0, 16));
    return false;
}

bool KeyboardUser::key(const QString& name)
{
    m_log.line(QStringLiteral("keys: %1 (focus on %2)").arg(name, nameOf(QApplication::focusWidget())));
    return step(name);
}

bool KeyboardUser::windowActive(QWidget& window, const QString& what)
{
    if (waitFor([&] { return window.isActiveWindow(); }, kSettleMs))
        return true;
    m_fail(QStringLiteral("the window of %1 (\"%2\") never took the keyboard's focus; %3 holds it")
               .arg(what, window.windowTitle(), nameOf(QApplication::activeWindow())));
    return false;
}

bool KeyboardUser::reach(QWidget* control, const QString& what)
{
    if (!control || !control->isVisible() || !control->isEnabled()) {
        m_fail(QStringLiteral("%1 is not there for the keys").arg(what));
        return false;
    }
    if (!windowActive(*control->window(), what))
        return false;
    QStringList stops;
    for (const char* direction : {"Tab", "shift+Tab"}) {
        const QWidget* first = nullptr;
        for (int i = 0; i < kMostStops && QApplication::focusWidget() != control; ++i) {
            if (exclusiveRadio(control) && exclusiveRadio(QApplication::focusWidget()) &&
                QApplication::focusWidget()->parentWidget() == control->parentWidget())
                return arrowsTo(qobject_cast<QAbstractButton*>(control), what);
            const QWidget* was = QApplication::focusWidget();
            if (!step(QString::fromLatin1(direction)))
                return false;
            // Focus moves as the key is handled; a page brought into view may come a moment on.
            waitFor([&] { return QApplication::focusWidget() != was; }, 500);
            QWidget* now = QApplication::focusWidget();
            if (now == was) {
                m_fail(QStringLiteral("%1 cannot move the focus on from %2 towards %3; stops: %4")
                           .arg(QString::fromLatin1(direction), nameOf(now), what, stops.join(QStringLiteral(" > "))));
                return false;
            }
            stops << nameOf(now);
            if (now && !waitFor([&] { return inView(*now); }, 2000)) {
                m_fail(QStringLiteral("%1 gave the focus to %2 out of view (%3); stops: %4")
                           .arg(QString::fromLatin1(direction), nameOf(now), placeOf(*now),
                                stops.join(QStringLiteral(" > "))));
                return false;
            }
            if (now == first)
                break;  // round once: the control is not in this direction's chain
            if (!first)
                first = now;
        }
        if (QApplication::focusWidget() == control) {
            m_log.line(QStringLiteral("keys: %1 reached by %2").arg(what, stops.join(QStringLiteral(" > "))));
            return true;
        }
        if (exclusiveRadio(control))
            continue;
        break;
    }
    m_fail(QStringLiteral("the keys never reached %1 (%2); stops: %3")
               .arg(what, nameOf(control), stops.join(QStringLiteral(" > "))));
    return false;
}

bool KeyboardUser::arrowsTo(QAbstractButton* radio, const QString& what)
{
    // The arrows move within an exclusive group, checking each button they come to.
    for (const char* arrow : {"Down", "Up"}) {
        for (int i = 0; i < kMostStops && QApplication::focusWidget() != radio; ++i) {
            const QWidget* was = QApplication::focusWidget();
            if (!step(QString::fromLatin1(arrow)))
                return false;
            if (QApplication::focusWidget() == was)
                break;
        }
        if (QApplication::focusWidget() == radio) {
            m_log.line(QStringLiteral("keys: %1 reached by %2 in its group").arg(what, QString::fromLatin1(arrow)));
            return true;
        }
    }
    m_fail(QStringLiteral("the arrows never reached %1 (%2) in its group").arg(what, nameOf(radio)));
    return false;
}

bool KeyboardUser::press(QAbstractButton* button, const QString& what)
{
    if (!reach(button, what))
        return false;
    if (exclusiveRadio(button) && button->isChecked())
        return true;
    return key(QStringLiteral("space"));
}

bool KeyboardUser::choose(QComboBox* popup, int row)
{
    const QString what = popup ? popup->objectName() : QStringLiteral("a popup");
    if (!reach(popup, what) || !key(QStringLiteral("space")))
        return false;
    QAbstractItemView* view = popup->view();
    if (!waitFor([view] { return view->isVisible(); }, kSettleMs)) {
        m_fail(what + QStringLiteral(" did not open on space"));
        return false;
    }
    for (int i = 0; i < kMostStops && view->currentIndex().row() != row; ++i) {
        const int was = view->currentIndex().row();
        if (!step(QString::fromLatin1(was < row ? "Down" : "Up")))
            return false;
        if (view->currentIndex().row() == was) {
            m_fail(QStringLiteral("%1's list stays on row %2 short of row %3").arg(what).arg(was).arg(row));
            return false;
        }
    }
    if (!key(QStringLiteral("Return")) || !waitFor([view] { return !view->isVisible(); }, kSettleMs)) {
        m_fail(what + QStringLiteral("'s list did not close on Return"));
        return false;
    }
    return true;
}

bool KeyboardUser::type(QLineEdit* field, const QString& text)
{
    if (!reach(field, field ? field->objectName() : QStringLiteral("a field")) || !key(QStringLiteral("ctrl+a")))
        return false;
    m_log.line(QStringLiteral("keys: type \"%1\"").arg(text));
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                      QStringLiteral("30"), text}) != 0) {
        m_fail(QStringLiteral("xdotool could not type \"%1\"").arg(text));
        return false;
    }
    if (waitFor([&] { return field->text() == text; }, kKeyMs))
        return true;
    m_fail(QStringLiteral("%1 reads \"%2\" after \"%3\" was typed").arg(field->objectName(), field->text(), text));
    return false;
}

}  // namespace zentyr::e2e
