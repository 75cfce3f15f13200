#pragma once
// The five tool windows (colorimeter, tone curves, curve editor, history, information), each
// made by its factory and shown without waiting; each deletes itself when closed, so the
// program's QPointer to it turns empty. The factories and the refresh calls are here; the
// history window (HistoryWindow.h), the curve view (Curves.h), the editor (CurvesEdit.h), the
// colorimeter window (Colorimeter.h) and the information window (Information.h) are their own.
#include "zentyrcal/tools/Colorimeter.h"
#include "zentyrcal/tools/Curves.h"
#include "zentyrcal/tools/CurvesEdit.h"
#include "zentyrcal/tools/HistoryWindow.h"
#include "zentyrcal/tools/Information.h"

#include <QWidget>

#include <functional>

namespace zentyr::tools {

// What the factories hand the windows.
struct ToolWindowKit {
    /// The information window's context, displays and program services.
    InformationServices information{};
    /// The builder's context and the program's services, for the history window.
    const ui::builder::BuildContext* build = nullptr;
    HistoryWindowServices history{};
    /// The dialogs' context and the curve windows' services (each window's `closed` is its own).
    const ui::DialogContext* dialog = nullptr;
    CurveWindowServices curves{};
    std::function<void()> curvesClosed{};      ///< Globals.gCurves back to none
    std::function<void()> curvesEditClosed{};  ///< Globals.gCurvesEdit back to none
    ColorimeterServices colorimeter{};
};

// The refresh calls on a window as the program holds it (a QWidget); a window of another kind
// is left alone. Information.SetInfo(nil), Curves.SetGraphs(nil), CurvesEdit.SetGraphs().
void refreshInformation(QWidget& window);
void refreshCurves(QWidget& window);
void refreshCurvesEdit(QWidget& window);

// One factory per window: a new window, not yet shown (the curve windows need the kit's dialog
// context, the information window its own: none without one).
Information* newInformation(const ToolWindowKit& kit);
Curves* newCurves(const ToolWindowKit& kit);
CurvesEdit* newCurvesEdit(const ToolWindowKit& kit);
Colorimeter* newColorimeter(const ToolWindowKit& kit);
HistoryWindow* newHistoryWindow(const ui::builder::BuildContext& build, HistoryWindowServices services);

}  // namespace zentyr::tools
