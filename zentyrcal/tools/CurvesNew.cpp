/*
 * Runs the dialog for a new curve, modally, on the same graph, boxes and arrows as the target
 * editor. It does not override stepped(), so an arrow step changes and redraws the target without
 * applying a correction from here. Cancel and Reset put the target back through the base's Reset,
 * and OK hands over to the save service. The other windows, the target editor included, are
 * refreshed on Reset and on closing, not on each step.
 */
#include "zentyrcal/tools/CurvesNew.h"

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
                                       .framed(Frame::MovableModal)
                                       .titled(key("Vosk3_10_Strings.IDS_CurvesNew"))
                                       .sizable()
                                       .limits({400, 267}, {3200, 3200})
                                       .boxes(true, false, false)
                                       .backIn(0x2D2D2D);

// Used for the frame around the channel popup alone, which is a titled group box kind here and not
// the rounded frame the other windows have.
constexpr Look kGroupLook{"CurvesNewGroup", {"System", 10}, {}, {}};

// Keyboard order: the popup, the four boxes, then the buttons from Help to OK.
constexpr ControlSpec kControls[] = {
    control("GroupBox", kind::GroupBox, {497, 27, 154, 49}).withLook(kGroupLook).seeThrough().anchoredTo(kTop | kRight),
    channelPopup({508, 45, 132, 20}).in("GroupBox").tab(0),
    heading("TargetLumValuesGroupText", 9, "Vosk3_10_Strings.IDS_Curves1"),
    heading("TargetLumValuesGroupText1", 77, "Vosk3_10_Strings.IDS_Show"),
    editorGraph({25, 26, 460, 460}),
    arrows(0),
    arrows(1),
    arrows(2),
    arrows(3),
    arrows(4),
    arrows(5),
    arrows(6),
    arrows(7),
    arrows(8),
    button("m_Help1", {523, 500, 128, 22}, "Vosk3_10_Strings.IDS_Help").tab(5),
    button("m_Reset1", {523, 464, 128, 22}, "Vosk3_10_Strings.IDS_Reset").tab(6),
    button("m_Cancel1", {523, 428, 128, 22}, "DialogStrings.IDS_Cancel").tab(7),
    button("m_OK1", {523, 392, 128, 22}, "DialogStrings.IDS_OK").tab(8),
    roundGroup("GroupBox2", {497, 99, 154, 157}),
    showBox("m_ShowTarget", 114).tab(1),
    showBox("m_ShowCorrection", 222).withText(key("Vosk3_10_Strings.IDS_Correction")).tab(2),
    showBox("m_ShowCalibrated", 186).tab(3),
    showBox("m_ShowUncalibrated", 150).tab(4),
    legend("StaticTextEX1", 114, 35, "Vosk3_10_Strings.IDS_Target").with(kLinkedToTarget),
    legend("StaticTextEX2", 150, 35, "Vosk3_10_Strings.IDS_Uncalibrated").with(kLinkedToUncalibrated),
    legend("StaticTextEX3", 186, 35, "Vosk3_10_Strings.IDS_Calibrated").with(kLinkedToCalibrated),
    legend("StaticTextEX4", 222, 29, "Vosk3_10_Strings.IDS_Correction").with(kLinkedToCorrection),
};

// The button names end in 1 and must match the rows above. The popup and box names are those of
// the shared layout, so the shared binding table covers them.
constexpr Binding<CurvesNew> kBindings[] = {
    on("m_Help1", Event::Action, &CurvesNew::m_Help1_Action),
    on("m_Reset1", Event::Action, &CurvesNew::m_Reset1_Action),
    on("m_Cancel1", Event::Action, &CurvesNew::m_Cancel1_Action),
    on("m_OK1", Event::Action, &CurvesNew::m_OK1_Action),
};

const DeclareWindow kDeclared{
    declare("CurvesNew", &kWindowSpec, {kControls}, kCurveKeyBindings, kCurveEditorBindings, kBindings)};

}  // namespace

CurvesNew::CurvesNew(const ui::DialogContext& context, CurveWindowServices services, QWidget* parent)
    : CurveEditor(context, std::move(services), parent)
{
    // No delete-on-close attribute is set here, so the object outlives ShowModal and its lifetime
    // is up to the creator or the parent.
    setObjectName(QStringLiteral("CurvesNew"));
    buildFrom(*this, kWindowSpec, {kControls}, kCurveKeyBindings, kCurveEditorBindings, kBindings);
}

// Blocks until the dialog is closed. The result of exec() is dropped, so the caller does not learn
// from this call whether OK or Cancel was pressed.
void CurvesNew::ShowModal() { exec(); }

ZENTYR_CONTROL_OF(CurvesNew, QPushButton, m_OK1)
ZENTYR_CONTROL_OF(CurvesNew, QPushButton, m_Cancel1)
ZENTYR_CONTROL_OF(CurvesNew, QPushButton, m_Reset1)
ZENTYR_CONTROL_OF(CurvesNew, QPushButton, m_Help1)

void CurvesNew::Open()
{
    // The layout builds all four boxes ticked; the dialog opens on the target alone.
    m_ShowCalibrated()->setChecked(false);
    // The correction is cleared too, which the target editor leaves ticked. All boxes stay
    // enabled, so the user can bring the other curves back.
    m_ShowCorrection()->setChecked(false);
    m_ShowUncalibrated()->setChecked(false);
    // Comes last because the drawing reads the boxes; earlier it would still show the ticked
    // curves.
    SetGraphs();
}

void CurvesNew::m_Help1_Action() { showHelp(); }

void CurvesNew::m_Reset1_Action()
{
    // The target has to be back before the redraw and the refresh, or both would show the stepped
    // one.
    Reset();
    SetGraphs();
    // True includes the target editor, which may be open behind this dialog and shows a target as
    // well.
    refreshOtherWindows(true);
}

void CurvesNew::m_Cancel1_Action()
{
    // Needs no redraw, as the window goes away, but has to precede close() so that the other
    // windows refresh with the restored target.
    Reset();
    close();  // the closing refreshes the other windows
}

void CurvesNew::m_OK1_Action()
{
    // Both start empty and exist for this call only; nothing is read from them afterwards.
    QString name, path;
    if (m_services.saveCurve)
        m_services.saveCurve(name, path);
    close();  // whatever the save did
}

// Covers OK and Cancel alike, which is why neither handler refreshes by itself. After OK the
// others show the stepped target, after Cancel the restored one.
void CurvesNew::Close() { refreshOtherWindows(true); }

}  // namespace zentyr::tools
