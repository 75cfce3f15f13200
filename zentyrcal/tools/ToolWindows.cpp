/*
 * Makes the tool windows from a kit of services and refreshes windows that already exist. The
 * refresh calls take a plain QWidget and cast it to the kind they serve. The factories return raw
 * pointers to new windows, and the two curve windows share one template that differs only in type
 * and closing callback.
 */
#include "zentyrcal/tools/ToolWindows.h"

namespace zentyr::tools {
namespace {

// A curve window over the kit's services, its closing its own.
template <class W>
W* newCurveWindow(const ToolWindowKit& kit, const std::function<void()>& closed)
{
    if (!kit.dialog)
        return nullptr;
    // The kit is const and serves both curve windows, so its services are copied before closed is
    // set; the kit's own set stays as it was.
    CurveWindowServices services = kit.curves;
    services.closed = closed;
    return new W(*kit.dialog, std::move(services));
}

}  // namespace

void refreshInformation(QWidget& window)
{
    if (auto* info = qobject_cast<Information*>(&window))
        info->SetInfo();
}

void refreshCurves(QWidget& window)
{
    if (auto* curves = qobject_cast<Curves*>(&window))
        curves->SetGraphs();
}

void refreshCurvesEdit(QWidget& window)
{
    if (auto* editor = qobject_cast<CurvesEdit*>(&window))
        editor->SetGraphs();
}

Information* newInformation(const ToolWindowKit& kit)
{
    return kit.information.context ? new Information(kit.information) : nullptr;
}
Curves* newCurves(const ToolWindowKit& kit) { return newCurveWindow<Curves>(kit, kit.curvesClosed); }
CurvesEdit* newCurvesEdit(const ToolWindowKit& kit) { return newCurveWindow<CurvesEdit>(kit, kit.curvesEditClosed); }
Colorimeter* newColorimeter(const ToolWindowKit& kit) { return new Colorimeter(kit.colorimeter); }
HistoryWindow* newHistoryWindow(const ui::builder::BuildContext& build, HistoryWindowServices services)
{
    return new HistoryWindow(build, std::move(services));
}

}  // namespace zentyr::tools
