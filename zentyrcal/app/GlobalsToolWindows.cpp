/*
 * Maps each tool window kind to its QPointer in the globals and refreshes or shows the window
 * behind it. Showing reuses an open window or asks the wired maker for one, while refreshing does
 * not create any. A QPointer empties when its window is destroyed, so a window that is just hidden
 * still counts as open.
 */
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
    // These two kinds have nothing to refresh here, even when open.
    case ToolWindow::Colorimeter:
    case ToolWindow::History: break;
    }
}

void GlobalsToolWindows::show(ToolWindow window, ui::DisplayId display)
{
    std::function<QWidget*()> make;
    // An unset maker leaves make empty, so showWindow can raise an open window but makes none.
    if (m_wiring.make)
        make = [this, window] { return m_wiring.make(window); };
    showWindow(windowOf(m_wiring.globals(), window), make, &m_wiring.placement(), display);
}

void GlobalsToolWindows::showWindow(QPointer<QWidget>& open, const std::function<QWidget*()>& make,
                                    ui::WindowPlacement* placement, ui::DisplayId display)
{
    if (!open && make)
        open = make();
    if (!open)
        return;
    // Placed before it is shown, so the window does not appear elsewhere and then jump.
    if (placement)
        placement->PositionWindowOnCurrentDevice(open, display, 6);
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
