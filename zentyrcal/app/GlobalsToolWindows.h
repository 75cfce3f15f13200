#pragma once
// The program's open tool windows over the run's globals, which keep a pointer to each open
// window (empty once it has closed): each refreshed through its own class, a new one made by
// the application.
#include "zentyrcal/tools/ToolWindow.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace zentyr::app {

class Globals;

class GlobalsToolWindows : public tools::OpenToolWindows {
public:
    struct Wiring {
        std::function<Globals&()> globals;  // the run's, at the moment of asking
        std::function<ui::WindowPlacement&()> placement;
        std::function<QWidget*(tools::ToolWindow)> make{};  // a new window, not yet shown; none: none is made
    };

    explicit GlobalsToolWindows(Wiring wiring) : m_wiring(std::move(wiring)) {}

    bool isOpen(tools::ToolWindow window) const override;
    void refresh(tools::ToolWindow window) override;
    void show(tools::ToolWindow window, ui::DisplayId display) override;

    // The globals' pointer to the window of a kind.
    static QPointer<QWidget>& windowOf(Globals& globals, tools::ToolWindow window);
    // The refresh of the globals' open window of a kind, as refresh() does it.
    static void refreshWindow(Globals& globals, tools::ToolWindow window);
    // The steps of show() over a window pointer and a maker of the caller's (the menu commands
    // place the window on the main window's display): no placement where there is none.
    static void showWindow(QPointer<QWidget>& open, const std::function<QWidget*()>& make,
                           ui::WindowPlacement* placement, ui::DisplayId display);

private:
    Wiring m_wiring;
};

}  // namespace zentyr::app
