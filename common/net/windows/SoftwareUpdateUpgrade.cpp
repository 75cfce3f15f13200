/*
 * Implements one offer pane: heading, versions, reason text, a "don't show again" box and three
 * buttons. It is a control kind rather than a window, so a host's table creates it by kKind once
 * registerUpdateWindowKinds has run. A press is recorded in rVal and hides the whole host window,
 * which ends the host's modal run; the host then reads rVal and the check box. The pane itself
 * stores no preference and opens no update.
 */
#include "common/net/windows/SoftwareUpdateUpgrade.h"

#include "common/ui/StaticTextEX.h"
#include "common/ui/StyledStaticText.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zentyr::net {
namespace {

using namespace ui::builder;

constexpr Look kGreyText{"UpdateOfferText", {"System", 0}, rgb(0x9A9A9A), {}};
// When the 148-high reason box is dropped, the pane goes from 330 to 182 and a button at y = 288
// moves to 140, still 20 above the bottom edge.
constexpr Anchors kBottomRow = kLeft | kBottom;  // the row stays inside a pane shortened by its reason box
// Ties the caption StaticTextEX1 to the check box beside it. The link goes by control name, so
// renaming IDNEVER means changing it here too.
constexpr Property kNeverLink[] = {
    {"LinkCtl", "IDNEVER"},
    {"LinkCtlIndex", -1},
    {"MouseDownOnTextOnly", true},
};

// ScreenTitle's frame reaches down to y = 94 and so overlaps the version row at 78; both are
// see-through.
constexpr ControlSpec kControls[] = {
    control("mLine", kind::Canvas, {0, 0, 660, 4}).showing("DottedLine").disabled().seeThrough().noFocus(),
    control("Canvas1", kind::Canvas, {20, 15, 64, 64}).showing("ZentyrCIcon").seeThrough().noFocus(),
    control("ScreenTitle", kind::Label, {96, 14, 544, 80})
        .withLook(kGreyText)
        .wrapped()
        .seeThrough()
        .withText(key("SoftwareUpdateSTRs.IDS_SU_NewVersionAvailable")),
    control("mCurrent", kind::Label, {96, 78, 230, 20})
        .withLook(kGreyText)
        .seeThrough()
        .withText(key("SoftwareUpdateSTRs.IDS_SU_InstalledVersion")),
    control("mLatest", kind::Label, {352, 78, 230, 20})
        .withLook(kGreyText)
        .seeThrough()
        .withText(key("SoftwareUpdateSTRs.IDS_SU_LatestVersion")),
    control("mInfo", "StyledStaticText", {30, 112, 600, 148}).textIn(0x000000).backIn(0xFFFFFF).borderless().locked(),
    control("IDNEVER", kind::CheckBox, {20, 286, 20, 20}).anchoredTo(kBottomRow),
    control("StaticTextEX1", "StaticTextEX", {43, 288, 283, 32})
        .withLook(kGreyText)
        .wrapped()
        .seeThrough()
        .anchoredTo(kBottomRow)
        .with(kNeverLink)
        .withText(key("SoftwareUpdateSTRs.IDS_SU_DontShowAgain")),
    control("IDLATER", kind::PushButton, {352, 288, 88, 22})
        .anchoredTo(kBottomRow)
        .withText(key("DialogStrings.IDS_Later")),
    control("IDCANCEL", kind::PushButton, {452, 288, 88, 22})
        .anchoredTo(kBottomRow)
        .withText(key("DialogStrings.IDS_Cancel")),
    control("IDOK", kind::PushButton, {552, 288, 88, 22}).anchoredTo(kBottomRow).withText(key("DialogStrings.IDS_OK")),
};
// In a pane's table kWindow stands for the pane itself, so Event_Open answers the pane's own
// opening.
constexpr Binding<SoftwareUpdateUpgrade> kBindings[] = {
    on("IDLATER", Event::Action, &SoftwareUpdateUpgrade::IDLATER_Action),
    on("IDCANCEL", Event::Action, &SoftwareUpdateUpgrade::IDCANCEL_Action),
    on("IDOK", Event::Action, &SoftwareUpdateUpgrade::IDOK_Action),
    on(kWindow, Event::Open, &SoftwareUpdateUpgrade::Event_Open),
};
// The window spec is null because a pane has no frame or placement of its own; the host's table
// gives its position.
const DeclareWindow kDeclared{declare("SoftwareUpdateUpgrade", nullptr, {kControls}, kBindings)};

}  // namespace

SoftwareUpdateUpgrade::SoftwareUpdateUpgrade(const BuildContext& context, QWidget* parent) : Pane(parent)
{
    resize(kWidth, kHeight);
    buildPane(*this, context, {kControls}, kBindings);
    // The reason box exists only after buildPane, so its colours and scroll bar are set here.
    ui::StyledStaticText* info = mInfo();
    info->URLColor = QColor(0x00, 0x80, 0xFF);
    info->URLHoverColor = QColor(0x66, 0xCC, 0xFF);
    info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Applies to the pane widget alone; the buttons and the check box keep their own focus
    // policies.
    setFocusPolicy(Qt::NoFocus);
}

ZENTYR_CONTROL_OF(SoftwareUpdateUpgrade, Canvas, mLine)
ZENTYR_CONTROL_OF(SoftwareUpdateUpgrade, Canvas, Canvas1)
ZENTYR_CONTROL_OF(SoftwareUpdateUpgrade, QLabel, ScreenTitle)
ZENTYR_CONTROL_OF(SoftwareUpdateUpgrade, QLabel, mCurrent)
ZENTYR_CONTROL_OF(SoftwareUpdateUpgrade, QLabel, mLatest)
ZENTYR_CONTROL_OF(SoftwareUpdateUpgrade, ui::StyledStaticText, mInfo)
ZENTYR_CONTROL_OF(SoftwareUpdateUpgrade, QCheckBox, IDNEVER)
ZENTYR_CONTROL_OF(SoftwareUpdateUpgrade, ui::StaticTextEX, StaticTextEX1)
ZENTYR_CONTROL_OF(SoftwareUpdateUpgrade, QPushButton, IDLATER)
ZENTYR_CONTROL_OF(SoftwareUpdateUpgrade, QPushButton, IDCANCEL)
ZENTYR_CONTROL_OF(SoftwareUpdateUpgrade, QPushButton, IDOK)

void SoftwareUpdateUpgrade::Event_Open()
{
    if (Canvas1()->backdrop().isNull())
        Canvas1()->setBackdrop(ui::drawZentyrCIcon());
}

// rVal has to be set by the time the modal run, ended by hide(), returns to
// SoftwareUpdateAvailable::ShowModal. window() is the top-level window, so a press in one pane
// takes the other off the screen too.
void SoftwareUpdateUpgrade::pressed(QPushButton* button)
{
    rVal = button;
    window()->hide();  // hidden, not closed: the host still reads both panes
}

// Must run on the registry before a SoftwareUpdateAvailable is built from it, since that window's
// table names kKind for both its panes.
void registerUpdateWindowKinds(KindRegistry& kinds)
{
    kinds.add(SoftwareUpdateUpgrade::kKind, paneKind<SoftwareUpdateUpgrade>());
}

}  // namespace zentyr::net
