/*
 * Gives the tab tests layouts that do not depend on fonts and input that does not depend on a real
 * pointer. Tabs report the size they were built with, so row widths and positions can be worked
 * out by hand. Painting goes to an image, and the panel lays out its rows as part of that, so a
 * test paints before it sends pointer events. Events are sent synchronously in the widget's own
 * coordinates, and their effects can be checked as soon as a helper returns.
 */
#pragma once
// Tab panels for the tests: tabs of a fixed size, a panel painted offscreen, and pointer
// events delivered straight to it.
#include "tests/zentyrcalqorvel/report/controls/ControlProbes.h"
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeux.h"

#include <QApplication>
#include <QMouseEvent>

#include <initializer_list>
#include <memory>

namespace zentyr::qorvel::report::test {

class SizedTab : public VuzedodeAquaTabPanelDeuxTab {
public:
    SizedTab(int64_t width, int64_t height, const QString& text = {})
        : VuzedodeAquaTabPanelDeuxTab(text), m_width(width), m_height(height)
    {
    }
    int64_t Width() const override { return m_width; }
    int64_t Height() const override { return m_height; }

private:
    int64_t m_width, m_height;
};

inline void addSized(VuzedodeAquaTabPanelDeux& panel, std::initializer_list<int64_t> widths, int64_t height = 21)
{
    for (int64_t width : widths)
        panel.AddTab(std::make_shared<SizedTab>(width, height));
}

inline QImage painted(VuzedodeAquaTabPanelDeux& panel) { return renderedOverMagenta(panel); }

inline void pointer(QWidget& widget, QEvent::Type type, QPoint at)
{
    // Qt names the button that changed apart from the buttons still held. A move changes none, and
    // after a release none is held, so moves here are hovering and not dragging.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const QPointF local(at);
    QMouseEvent event(type, local, widget.mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

inline void enter(QWidget& widget, QPoint at)
{
    const QPointF local(at);
    // A window of its own has no parent offset, so the local point also serves as the scene point.
    QEnterEvent event(local, local, widget.mapToGlobal(local));
    QApplication::sendEvent(&widget, &event);
}

inline void leave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace zentyr::qorvel::report::test
