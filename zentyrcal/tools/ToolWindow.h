#pragma once
// The singleton tool windows of the menu commands, and the one way the pages and the runs ask
// about them and refresh them: the application answers over its globals' open windows, tests
// hand in a double.
#include "common/ui/WindowPlacement.h"

#include <initializer_list>

namespace zentyr::tools {

enum class ToolWindow { Colorimeter, Curves, CurvesEdit, History, Information };

class OpenToolWindows {
public:
    virtual ~OpenToolWindows() = default;

    virtual bool isOpen(ToolWindow window) const = 0;
    // The open window shows the current display again: Information.SetInfo(nil),
    // Curves.SetGraphs(nil), CurvesEdit.SetGraphs(); a closed one is not made, the colorimeter
    // and history windows have no refresh.
    virtual void refresh(ToolWindow window) = 0;
    // The open window of the kind, else a new one kept as it until it closes (nothing when none
    // can be made), placed on the display in mode 6, shown, raised and activated.
    virtual void show(ToolWindow window, ui::DisplayId display) = 0;

    // Each of the windows that is open, refreshed in the order given.
    void refreshOpen(std::initializer_list<ToolWindow> windows)
    {
        for (const ToolWindow window : windows)
            if (isOpen(window))
                refresh(window);
    }
    // The windows that show the current display and its target: information, tone curves, curve editor.
    void refreshTargetWindows() { refreshOpen({ToolWindow::Information, ToolWindow::Curves, ToolWindow::CurvesEdit}); }
};

}  // namespace zentyr::tools
