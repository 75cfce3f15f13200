#include "zentyrcal/app/GlobalsToolWindows.h"

#include "zentyrcal/app/Globals.h"
#include "zentyrcal/tools/ToolWindows.h"

namespace zentyr::app {

using tools::ToolWindow;

bool GlobalsToolWindows::isOpen(ToolWindow window) const { return !windowOf(m_wiring.globals(), window).isNull(); }

void GlobalsToolWindows::refresh(ToolWindow window) { refreshWindow(m_wiring.globals(), window); }

void GlobalsToolWindows::refreshWindow(Globals& globals, ToolWindow window)
{
    QWidget* open = windowOf(globals, window);
    if (!open)
        return;
    switch (window) {
    case ToolWindow::Information: tools::refreshInformation(*open); break;
    case ToolWindow::Curves: tools::refreshCurves(*open); break;
    case ToolWindow::CurvesEdit: tools::refreshCurvesEdit(*open); break;
    case ToolWindow::Colorimeter:
    case ToolWindow::History: break;
    }
}

void GlobalsToolWindows::show(ToolWindow window, ui::DisplayId display)
{
    QPointer<QWidget>& open = windowOf(m_wiring.globals(), window);
    if (!open && m_wiring.make)
        open = m_wiring.make(window);
    if (!open)
        return;
    m_wiring.placement().PositionWindowOnCurrentDevice(open, display, 6);
    open->show();
    open->raise();
    open->activateWindow();
}

QPointer<QWidget>& GlobalsToolWindows::windowOf(Globals& globals, ToolWindow window)
{
    switch (window) {
    case ToolWindow::Colorimeter: return globals.gColorimeter;
    case ToolWindow::Curves: return globals.gCurves;
    case ToolWindow::CurvesEdit: return globals.gCurvesEdit;
    case ToolWindow::History: return globals.gHistory;
    case ToolWindow::Information: break;
    }
    return globals.gInfo;
}

}  // namespace zentyr::app
