/*
 * Builds the curve view and decides which display it draws. A refresh calls SetGraphs without a
 * display, which takes the tracker's current one and moves the popup to it. A change of channel,
 * box or popup row goes through drawChosen instead, which keeps to the popup's row. Both paths
 * meet in SetGraphs(given), which also switches between the popup and the name label. The m_opened
 * flag separates the first drawing from later refreshes.
 */
#include "zentyrcal/tools/Curves.h"

#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/graph/GraphCanvas.h"
#include "zentyrcal/tools/CurveEditor.h"
#include "zentyrcal/tools/CurveLayouts.h"
#include "zentyrcal/tools/DisplayPopup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace zentyr::tools {
namespace {

using namespace ui::builder;
using namespace curve_layouts;

constexpr WindowSpec kWindowSpec = window(634, 504)
                                       .framed(Frame::FloatingPalette)
                                       .titled(key("Vosk3_10_Strings.IDS_Curves"))
                                       .sizable()
                                       .limits({400, 294}, {3200, 3200})
                                       .boxes(true, false, false)
                                       .backIn(0x2D2D2D);

// Replace the helpers' default lefts, as this window is narrower than the editors. The boxes start
// 11 inside the group at 460, and the legends start 5 after an 18 wide box: 471 + 18 + 5 = 494.
constexpr int kBoxLeft = 471, kLegendLeft = 494;

// The name label and the display popup lie over each other at the top left. The popup is built
// hidden, and SetGraphs then shows exactly one of the two.
constexpr ControlSpec kControls[] = {
    roundGroup("GroupBox1", {460, 62, 154, 44}),
    channelPopup({471, 75, 132, 20}).in("GroupBox1"),
    roundGroup("GroupBox2", {460, 132, 154, 155}),
    showBox("m_ShowTarget", 148, kBoxLeft),
    showBox("m_ShowUncalibrated", 183, kBoxLeft),
    showBox("m_ShowCalibrated", 218, kBoxLeft),
    showBox("m_ShowCorrection", 253, kBoxLeft).withText(key("Vosk3_10_Strings.IDS_Correction")),
    legend("StaticTextEX1", 146, 35, "Vosk3_10_Strings.IDS_Target", kLegendLeft).with(kLinkedToTarget),
    legend("StaticTextEX2", 183, 35, "Vosk3_10_Strings.IDS_Uncalibrated", kLegendLeft).with(kLinkedToUncalibrated),
    legend("StaticTextEX3", 218, 35, "Vosk3_10_Strings.IDS_Calibrated", kLegendLeft).with(kLinkedToCalibrated),
    legend("StaticTextEX4", 253, 29, "Vosk3_10_Strings.IDS_Correction", kLegendLeft).with(kLinkedToCorrection),
    heading("TargetLumValuesGroupText", 39, "Vosk3_10_Strings.IDS_Curves1", 468, kViewHeadingLook),
    heading("TargetLumValuesGroupText1", 107, "Vosk3_10_Strings.IDS_Show", 468, kViewHeadingLook),
    control("m_GraphView", "GraphCanvas", {25, 39, 402, 402}).anchoredTo(kAllEdges).seeThrough().noFocus(),
    control("m_TxtDisplayName", kind::Label, {25, 9, 594, 18}).withLook(kLegendLook).seeThrough(),
    control("HelpButton", kind::PushButton, {25, 462, 100, 22})
        .withText(key("Vosk3_10_Strings.IDS_Help"))
        .anchoredTo(kLeft | kBottom),
    control("m_selectMonitorControl", kind::PopupMenu, {25, 7, 252, 22}).hidden(),
};

// The popup and box handlers are bound here again because this class derives from Curve directly,
// so the CurveEditor binding table does not fit it.
constexpr Binding<Curves> kBindings[] = {
    on("m_Channel", Event::Change, &Curves::m_Channel_Change),
    on("m_ShowTarget", Event::Action, &Curves::m_ShowTarget_Action),
    on("m_ShowUncalibrated", Event::Action, &Curves::m_ShowUncalibrated_Action),
    on("m_ShowCalibrated", Event::Action, &Curves::m_ShowCalibrated_Action),
    on("m_ShowCorrection", Event::Action, &Curves::m_ShowCorrection_Action),
    on("HelpButton", Event::Action, &Curves::HelpButton_Action),
    on("m_selectMonitorControl", Event::Change, &Curves::m_selectMonitorControl_Change),
};

// Names the same tables as the buildFrom call in the constructor; a table added to one belongs in
// the other as well.
const DeclareWindow kDeclared{declare("Curves", &kWindowSpec, {kControls}, kCurveKeyBindings, kBindings)};

}  // namespace

Curves::Curves(const ui::DialogContext& context, CurveWindowServices services, QWidget* parent)
    : Curve(context, std::move(services), parent)
{
    setObjectName(QStringLiteral("Curves"));
    // Qt deletes the window once its close is accepted, so it must be created with new, and a
    // pointer kept elsewhere is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    buildFrom(*this, kWindowSpec, {kControls}, kCurveKeyBindings, kBindings);
}

ZENTYR_CONTROL_OF(Curves, ui::builder::PopupMenu, m_Channel)
ZENTYR_CONTROL_OF(Curves, QCheckBox, m_ShowTarget)
ZENTYR_CONTROL_OF(Curves, QCheckBox, m_ShowUncalibrated)
ZENTYR_CONTROL_OF(Curves, QCheckBox, m_ShowCalibrated)
ZENTYR_CONTROL_OF(Curves, QCheckBox, m_ShowCorrection)
ZENTYR_CONTROL_OF(Curves, QLabel, m_TxtDisplayName)
ZENTYR_CONTROL_OF(Curves, QPushButton, HelpButton)
ZENTYR_CONTROL_OF(Curves, ui::builder::PopupMenu, m_selectMonitorControl)

void Curves::SetGraphs() { SetGraphs(nullptr); }

// Finds a display by identity, not by pointer, so another object for the same display still
// matches. Empty entries are skipped but keep their place: in {A, empty, B} display B gives row 2.
// Returns -1 without a display source or a match.
int Curves::rowOf(const CurveGamma& display)
{
    if (!m_services.displays)
        return -1;
    const std::vector<CurveGammaPtr> all = m_services.displays->all();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] && all[i]->identity() == display.identity())
            return int(i);
    return -1;
}

void Curves::SetGraphs(const CurveGammaPtr& given)
{
    if (!mGraphView)
        return;
    ++m_draws;
    CurveGammaPtr display = given;
    // An explicitly given display skips this block, so drawing the user's choice never moves the
    // popup.
    if (!display && m_services.displays) {
        display = m_services.displays->trackerCurrent();
        // A refresh shows the current display: the popup follows, so that both agree. The
        // opening's drawing keeps the popup's preselected row.
        if (display && m_opened)
            if (const int row = rowOf(*display); row >= 0) {
                // Keeps the popup from reporting the new row as a Change, which would lead through
                // drawChosen to a second drawing inside this one.
                const QSignalBlocker quiet(m_selectMonitorControl());
                m_selectMonitorControl()->setListIndex(row);
            }
    }
    QLabel& label = *m_TxtDisplayName();
    // With no display at all the label is emptied, and the graph is still reset and drawn with a
    // null display.
    label.setText(display ? display->displayName() : QString());
    label.move(25, label.y());
    // One display or no display source gives the label; two or more give the popup.
    const bool several = m_services.displays && m_services.displays->count() > 1;
    m_selectMonitorControl()->setVisible(several);
    label.setVisible(!several);
    mGraphView->reset();
    SetGraphs_(display.get(), m_Channel()->ListIndex(), m_ShowTarget()->isChecked(), m_ShowUncalibrated()->isChecked(),
               m_ShowCalibrated()->isChecked(), m_ShowCorrection()->isChecked());
    emit graphsSet();
}

void Curves::Open()
{
    // Must come before m_opened is set, otherwise the first drawing would already move the popup
    // to the current display's row.
    SetGraphs();
    m_opened = true;
}

void Curves::drawChosen()
{
    CurveGammaPtr chosen;
    if (m_services.displays)
        chosen = m_services.displays->at(m_selectMonitorControl()->ListIndex());
    // A row without a display falls back to the tracker's current one; once the window is open,
    // the popup then moves to that display's row if it has one.
    if (chosen)
        SetGraphs(chosen);
    else
        SetGraphs(nullptr);
}

void Curves::m_Channel_Change() { drawChosen(); }
void Curves::m_ShowTarget_Action() { drawChosen(); }
void Curves::m_ShowUncalibrated_Action() { drawChosen(); }
void Curves::m_ShowCalibrated_Action() { drawChosen(); }
void Curves::m_ShowCorrection_Action() { drawChosen(); }

void Curves::HelpButton_Action()
{
    if (m_services.displayHelpFile)
        m_services.displayHelpFile(QString::fromLatin1(kHelpPage));
}

void Curves::m_selectMonitorControl_Open() { fillDisplayPopup(*m_selectMonitorControl(), m_services.displays); }

void Curves::m_selectMonitorControl_Change()
{
    // While hidden, the popup offers no choice, so a change of its row draws nothing. isHidden()
    // tests the popup's own state, whereas isVisible() would also be false as long as the window
    // itself is not shown.
    if (m_selectMonitorControl()->isHidden())
        return;
    drawChosen();
}

void Curves::Close()
{
    // Tells the owner that the window is going, so that it can drop its pointer before the
    // deletion.
    if (m_services.closed)
        m_services.closed();
}

}  // namespace zentyr::tools
