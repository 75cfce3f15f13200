/*
 * Builds the message box from constant tables, fits it to the request and shows it, all within the
 * constructor. Afterwards the two buttons lead to one private method that stores the outcome and
 * hides the window. The outcome members therefore hold their starting values until a button is
 * pressed, and the creator should read them once the modal run is over.
 */
#include "common/ui/AlertDialog.h"

#include "common/ui/HackWindow.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr Look kText13{"AlertText", {"System", 13}, rgb(0x9A9A9A), {}};
constexpr FontSpec kSystem13{"System", 13};
constexpr FontSpec kSystem12{"System", 12};

constexpr WindowSpec kWindowSpec =
    window(580, 270).framed(Frame::MovableModal).placed(Placement::MainScreenCentre).backIn(kDialogBackColour);
// The row at y 232 holds the four controls that DoEnlarge moves down; a control added to that row
// must be added there as well.
constexpr ControlSpec kControls[] = {
    control("AlertCanvas", kind::Canvas, {30, 26, 72, 72}).seeThrough().noFocus(),
    control("AlertText", kind::Label, {124, 26, 428, 190}).wrapped().withLook(kText13).seeThrough(),
    control("OKButton", "BetterLookingButton", {453, 232, 99, 20}).withText(key("AlertDialog.kOK")).withFont(kSystem13),
    control("CancelButton", "BetterLookingButton", {330, 232, 99, 20})
        .withText(key("AlertDialog.kCancel"))
        .withFont(kSystem13),
    control("DontShowBox", kind::CheckBox, {14, 232, 20, 20}).withFont(kSystem12).hidden(),
    control("DontShowText", kind::Label, {38, 232, 274, 20})
        .withText(key("AlertDialog.kDontShowThisAgain"))
        .withLook(kText13)
        .seeThrough()
        .hidden(),
};
constexpr Binding<AlertDialog> kBindings[] = {
    on("OKButton", Event::Action, &AlertDialog::OKButton_Action),
    on("CancelButton", Event::Action, &AlertDialog::CancelButton_Action),
    on("DontShowText", Event::MouseDown, &AlertDialog::DontShowText_MouseDown),
};
const DeclareWindow kDeclared{declare("AlertDialog", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

AlertDialog::AlertDialog(const DialogContext& context, const AlertRequest& request, const QPixmap& icon,
                         QWidget* parent)
    : PaintedDialog(parent), m_context(context)
{
    m_controls = build(*this, context.build, kWindowSpec, {kControls}, kBindings);
    setAutoFillBackground(false);  // painted by the window itself
    // A request without a display number passes 0. Without a placement object the layout's
    // main-screen centring stands.
    if (!request.onMainScreen && context.placement)
        context.placement->PositionWindowOnThisDevice(this, request.display.value_or(0), 1);
    // Only the Cancel button sets this to true, so a box that goes away in another manner does not
    // count as cancelled.
    m_cancelled = false;
    AlertText()->setText(builder::shownLines(request.message));
    if (request.offerDontShow) {
        DontShowBox()->setChecked(request.dontShowTicked);
        DontShowBox()->setVisible(true);
        DontShowText()->setVisible(true);
        // Lets DontShow report the given tick even if no button is ever pressed.
        m_dontShowChecked = request.dontShowTicked;
    }
    CancelButton()->setVisible(request.showCancel);
    setButtonRole(*OKButton(), ButtonRole::Default, true);
    // Found by name, so the string must match the entry in kControls.
    controlLookup(m_controls).get<Canvas>(u"AlertCanvas")->setBackdrop(icon);
    m_enlargeAmount = request.enlarge;
    // Zero or a negative amount keeps the laid-out size.
    if (m_enlargeAmount > 0)
        DoEnlarge();
    show();
}

ZENTYR_CONTROL_OF(AlertDialog, QLabel, AlertText)
ZENTYR_CONTROL_OF(AlertDialog, QPushButton, OKButton)
ZENTYR_CONTROL_OF(AlertDialog, QPushButton, CancelButton)
ZENTYR_CONTROL_OF(AlertDialog, QCheckBox, DontShowBox)
ZENTYR_CONTROL_OF(AlertDialog, QLabel, DontShowText)

void AlertDialog::DoEnlarge()
{
    const int n = m_enlargeAmount;
    // With n = 60 the 580 x 270 window becomes 580 x 330, the button row moves from y 232 to 292
    // and the text grows from 190 to 250 high, so the gaps stay the same. Each further call adds
    // the amount again.
    setContentSize(*this, QSize(width(), height() + n));
    for (QWidget* control : {static_cast<QWidget*>(CancelButton()), static_cast<QWidget*>(OKButton()),
                             static_cast<QWidget*>(DontShowText()), static_cast<QWidget*>(DontShowBox())})
        control->move(control->x(), control->y() + n);
    AlertText()->resize(AlertText()->width(), AlertText()->height() + n);
}

void AlertDialog::ended(bool cancelled)
{
    // Both results are stored before hide(), since the creator may read them as soon as the modal
    // run ends. Cancel records the tick too; a box that was never offered reads as unticked.
    m_cancelled = cancelled;
    m_dontShowChecked = DontShowBox()->isChecked();
    hide();  // ends the modal run; the creator reads the outcome
}

void AlertDialog::OKButton_Action() { ended(false); }

void AlertDialog::CancelButton_Action() { ended(true); }

bool AlertDialog::DontShowText_MouseDown(int, int, int)
{
    // The caption is a separate label, so a click on it has to toggle the box by hand.
    DontShowBox()->setChecked(!DontShowBox()->isChecked());
    return false;
}

}  // namespace zentyr::ui
