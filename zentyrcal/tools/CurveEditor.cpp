/*
 * Draws the graph for both editors and turns arrow clicks into changes of the target. The popup
 * and box handlers all end in SetGraphs, which reads the widgets afresh, so no copy of their state
 * can go stale. An arrow click runs through step: the point changes, the graph is redrawn, then
 * the stepped hook lets the derived window react. The arrows are wired by walking the control
 * table, so the rows must be built before openControls runs.
 */
#include "zentyrcal/tools/CurveEditor.h"

#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/graph/GraphCanvas.h"
#include "common/ui/graph/GraphKinds.h"

#include <QCheckBox>

namespace zentyr::tools {

m_UpDownArrows::m_UpDownArrows(int index, QWidget* parent) : ui::builder::UpDownArrows(parent)
{
    setProperty("controlIndex", index);
}

int m_UpDownArrows::index() const { return property("controlIndex").toInt(); }

void registerCurveKinds(ui::builder::KindRegistry& kinds)
{
    ui::graph::registerGraphKinds(kinds);
    kinds.add("m_UpDownArrows",
              [](QWidget* parent, const ui::builder::ControlSpec& row, const ui::builder::BuildContext&) -> QObject* {
                  return new tools::m_UpDownArrows(row.index, parent);
              });
}

ZENTYR_CONTROL_OF(CurveEditor, ui::builder::PopupMenu, m_Channel)
ZENTYR_CONTROL_OF(CurveEditor, QCheckBox, m_ShowTarget)
ZENTYR_CONTROL_OF(CurveEditor, QCheckBox, m_ShowCorrection)
ZENTYR_CONTROL_OF(CurveEditor, QCheckBox, m_ShowCalibrated)
ZENTYR_CONTROL_OF(CurveEditor, QCheckBox, m_ShowUncalibrated)
ui::builder::UpDownArrows* CurveEditor::m_UpDownArrows(int index) const
{
    return controlLookup(m_controls).get<tools::m_UpDownArrows>(u"m_UpDownArrows", index);
}

void CurveEditor::SetGraphs()
{
    // Without a canvas the call neither counts as a draw nor emits graphsSet.
    if (!mGraphView)
        return;
    ++m_draws;
    mGraphView->reset();
    // May be null, and null is then passed on. The local holds the display while SetGraphs_ works
    // with the bare pointer.
    const CurveGammaPtr display = currentDisplay();
    SetGraphs_(display.get(), m_Channel()->ListIndex(), m_ShowTarget()->isChecked(), m_ShowUncalibrated()->isChecked(),
               m_ShowCalibrated()->isChecked(), m_ShowCorrection()->isChecked());
    emit graphsSet();
}

void CurveEditor::openControls()
{
    for (const ui::builder::ControlTable::Entry& entry : m_controls.entries()) {
        // The table holds every kind of control; the cast keeps the arrow pairs and gives null for
        // the rest.
        auto* arrows = qobject_cast<tools::m_UpDownArrows*>(entry.object);
        if (!arrows)
            continue;
        const int index = entry.index;
        // The index is captured by value because the signals carry none; a click on pair 3 calls
        // the handler with 3.
        connect(arrows, &ui::builder::UpDownArrows::Up, this, [this, index] { m_UpDownArrows_Up(index); });
        connect(arrows, &ui::builder::UpDownArrows::Down, this, [this, index] { m_UpDownArrows_Down(index); });
    }
}

void CurveEditor::m_Channel_Change() { SetGraphs(); }
void CurveEditor::m_ShowTarget_Action() { SetGraphs(); }
void CurveEditor::m_ShowCorrection_Action() { SetGraphs(); }
void CurveEditor::m_ShowCalibrated_Action() { SetGraphs(); }
void CurveEditor::m_ShowUncalibrated_Action() { SetGraphs(); }
void CurveEditor::m_UpDownArrows_Up(int index) { step(index, kPointStep); }
void CurveEditor::m_UpDownArrows_Down(int index) { step(index, -kPointStep); }

void CurveEditor::step(int index, double delta)
{
    // The order matters: the drawing has to see the moved point, and stepped() is promised a drawn
    // step.
    AdjustPoint(m_Channel()->ListIndex(), index, delta);
    SetGraphs();
    stepped();
}

void CurveEditor::showHelp()
{
    if (m_services.displayHelpFile)
        m_services.displayHelpFile(QString::fromLatin1(kHelpPage));
}

void CurveEditor::refreshOtherWindows(bool editorToo)
{
    if (m_services.refreshInformation)
        m_services.refreshInformation();
    if (m_services.refreshCurves)
        m_services.refreshCurves();
    if (editorToo && m_services.refreshCurvesEdit)
        m_services.refreshCurvesEdit();
}

}  // namespace zentyr::tools
