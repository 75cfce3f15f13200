/*
 * Walks a window with real Tab presses, turns the widgets met into names, and compares pictures of
 * a control with and without the focus. The walk moves the application's own focus and leaves it
 * where the last press put it, while naming the stops only reads the list.
 */
#include "tests/support/TabWalk.h"

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QTest>
#include <QWidget>

namespace zentyr::test {
namespace {

// The control the builder made: a focus proxy's (a tab panel's tabs) is the control's.
QString nameOf(const QWidget* control)
{
    // Climbs to the nearest widget with a valid controlIndex, or to the top if none has one. A
    // negative index gives the plain name.
    while (control->parentWidget() && !control->property("controlIndex").isValid())
        control = control->parentWidget();
    const QVariant index = control->property("controlIndex");
    return index.isValid() && index.toInt() >= 0 ? QStringLiteral("%1(%2)").arg(control->objectName()).arg(index.toInt())
                                                 : control->objectName();
}

QImage around(QWidget& control)
{
    QWidget& window = *control.window();
    const QRect place(control.mapTo(&window, QPoint()), control.size());
    QApplication::processEvents();
    // Three more pixels on each side catch a frame drawn just outside the control.
    return window.grab(place.adjusted(-3, -3, 3, 3)).toImage();
}

}  // namespace

QList<QWidget*> tabStops(QWidget& window, int most)
{
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    // With a focus left over, the first Tab would go on from there and the list would begin
    // mid-window.
    if (QWidget* focused = window.focusWidget())
        focused->clearFocus();
    QTest::keyClick(&window, Qt::Key_Tab);
    QList<QWidget*> stops;
    for (QWidget* at = QApplication::focusWidget(); at && stops.size() < most; at = QApplication::focusWidget()) {
        if (!stops.isEmpty() && at == stops.first())
            break;
        stops << at;
        QTest::keyClick(at, Qt::Key_Tab);
        if (QApplication::focusWidget() == at)
            break;  // a control that keeps the Tab
    }
    return stops;
}

QStringList stopNames(const QList<QWidget*>& stops)
{
    QStringList names;
    for (const QWidget* stop : stops)
        names << nameOf(stop);
    return names;
}

bool drawsItsFocus(QWidget& control)
{
    QWidget& window = *control.window();
    // Styles may draw the focus frame only when the window says the keyboard moved the focus.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    // In view, as Tab brought it there: a window that scrolls on the test's screen may have
    // scrolled on since.
    for (QWidget* w = control.parentWidget(); w && w != &window; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget() && area->widget()->isAncestorOf(&control))
            area->ensureWidgetVisible(&control, 4, 4);
    control.setFocus(Qt::TabFocusReason);
    const QImage focused = around(control);
    control.clearFocus();
    const QImage unfocused = around(control);
    control.setFocus(Qt::TabFocusReason);
    return focused != unfocused;
}

}  // namespace zentyr::test
