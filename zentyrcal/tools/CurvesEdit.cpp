/*
 * Edits the current display's target live. Each arrow step changes and redraws the target in the
 * base class, then stepped() applies the correction, so the display follows before OK is pressed.
 * OK therefore only offers the target for saving, while Cancel and Reset have to undo the steps
 * through DoReset. Both OK and Cancel finish with close().
 */
#include "zentyrcal/tools/CurvesEdit.h"

#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/tools/CurveLayouts.h"

#include <QCheckBox>
#include <QPushButton>

namespace zentyr::tools {
namespace {

using namespace ui::builder;
using namespace curve_layouts;

constexpr WindowSpec kWindowSpec = window(671, 538)
                                       .framed(Frame::FloatingPalette)
                                       .titled(key("Vosk3_10_Strings.IDS_CurvesEdit"))
                                       .sizable()
                                       .limits({400, 267}, {3200, 3200})
                                       .boxes(true, false, false)
                                       .backIn(0x2D2D2D);

// The arrow rows are not in index order and need not be: place and stepped point follow the index
// passed to arrows(), not the row.
constexpr ControlSpec kControls[] = {
    button("m_OK", {523, 386, 128, 22}, "DialogStrings.IDS_OK"),
    button("m_Cancel", {523, 422, 128, 22}, "DialogStrings.IDS_Cancel"),
    button("m_Reset", {523, 458, 128, 22}, "Vosk3_10_Strings.IDS_Reset"),
    button("m_Help", {523, 494, 128, 22}, "Vosk3_10_Strings.IDS_Help"),
    editorGraph({25, 26, 460, 460}),
    roundGroup("GroupBox1", {497, 26, 154, 45}),
    channelPopup({508, 38, 132, 20}).in("GroupBox1"),
    roundGroup("GroupBox2", {497, 99, 154, 157}),
    showBox("m_ShowTarget", 114),
    showBox("m_ShowCorrection", 222).withText(key("Vosk3_10_Strings.IDS_Correction")),
    showBox("m_ShowCalibrated", 186),
    showBox("m_ShowUncalibrated", 150),
    legend("StaticTextEX1", 114, 35, "Vosk3_10_Strings.IDS_Target").with(kLinkedToTarget),
    legend("StaticTextEX2", 150, 35, "Vosk3_10_Strings.IDS_Uncalibrated").with(kLinkedToUncalibrated),
    legend("StaticTextEX3", 186, 35, "Vosk3_10_Strings.IDS_Calibrated").with(kLinkedToCalibrated),
    legend("StaticTextEX4", 222, 28, "Vosk3_10_Strings.IDS_Correction").with(kLinkedToCorrection),
    arrows(2),
    arrows(0),
    arrows(5),
    arrows(3),
    arrows(4),
    arrows(1),
    arrows(6),
    arrows(7),
    arrows(8),
    heading("TargetLumValuesGroupText", 8, "Vosk3_10_Strings.IDS_Curves1"),
    heading("TargetLumValuesGroupText1", 73, "Vosk3_10_Strings.IDS_Show"),
};

// Only the four buttons; the key rule, the popup and the boxes come from the two shared tables
// passed along with this one.
constexpr Binding<CurvesEdit> kBindings[] = {
    on("m_OK", Event::Action, &CurvesEdit::m_OK_Action),
    on("m_Cancel", Event::Action, &CurvesEdit::m_Cancel_Action),
    on("m_Reset", Event::Action, &CurvesEdit::m_Reset_Action),
    on("m_Help", Event::Action, &CurvesEdit::m_Help_Action),
};

const DeclareWindow kDeclared{
    declare("CurvesEdit", &kWindowSpec, {kControls}, kCurveKeyBindings, kCurveEditorBindings, kBindings)};

}  // namespace

CurvesEdit::CurvesEdit(const ui::DialogContext& context, CurveWindowServices services, QWidget* parent)
    : CurveEditor(context, std::move(services), parent)
{
    setObjectName(QStringLiteral("CurvesEdit"));
    // The window deletes itself after closing, so it has to live on the heap and must not be used
    // once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    buildFrom(*this, kWindowSpec, {kControls}, kCurveKeyBindings, kCurveEditorBindings, kBindings);
}

ZENTYR_CONTROL_OF(CurvesEdit, QPushButton, m_OK)
ZENTYR_CONTROL_OF(CurvesEdit, QPushButton, m_Cancel)
ZENTYR_CONTROL_OF(CurvesEdit, QPushButton, m_Reset)
ZENTYR_CONTROL_OF(CurvesEdit, QPushButton, m_Help)

void CurvesEdit::Open()
{
    // Every opening shows the target and the correction only.
    m_ShowCalibrated()->setChecked(false);
    // Disabled as well as cleared: nothing in this class enables the box again, so the calibrated
    // curve stays out of this window's graph.
    m_ShowCalibrated()->setEnabled(false);
    m_ShowUncalibrated()->setChecked(false);
    // Drawn after the boxes are set, because the drawing reads their state.
    SetGraphs();
}

// Runs after every arrow step, when the point has already moved, so the correction is worked out
// from the new target. Without a current display nothing is applied.
void CurvesEdit::stepped()
{
    // The display follows while its correction is on; the library reports its own failures.
    if (const CurveGammaPtr gamma = currentDisplay())
        gamma->ApplyCorrection(1, 0);
}

void CurvesEdit::m_OK_Action()
{
    // The outcome is not looked at. The stepped target stays in effect even if nothing was saved.
    if (m_services.saveTarget)
        m_services.saveTarget();
    close();  // whatever the save did
}

void CurvesEdit::m_Cancel_Action()
{
    // Before close(), so that the refresh made on closing already shows the restored target.
    DoReset();
    close();
}

void CurvesEdit::m_Reset_Action() { DoReset(); }
void CurvesEdit::m_Help_Action() { showHelp(); }

// Restores first, since the drawing, the correction and the other windows all depend on the
// restored target. The correction goes to savedDisplay(), while stepped() uses currentDisplay(),
// so the two need not be the same display.
void CurvesEdit::DoReset()
{
    Reset();
    SetGraphs();
    if (const CurveGammaPtr gamma = savedDisplay())
        gamma->ApplyCorrection(1, 0);
    // False leaves out the target editor's refresh, as this window has just redrawn itself.
    refreshOtherWindows(false);
}

void CurvesEdit::Close()
{
    // The owner is told first, so that it has let go of this window by the time the others
    // refresh.
    if (m_services.closed)
        m_services.closed();
    refreshOtherWindows(false);
}

}  // namespace zentyr::tools
