/*
 * Shows a message with an OK button and, on request, a Cancel button and a tick box. Constant
 * tables describe the window, its controls and their events; the first constructor builds from
 * them, and the two others delegate to it before they fill in the message. A button's outcome is
 * stored in fCancelled and fDontShowChecked before the dialog hides, so the dialog object has to
 * outlive its modal show for the owner to read them.
 */
#include "zentyrtray/dialogs/AlertDialog.h"

#include "zentyrtray/dialogs/UtilityLooks.h"
#include "zentyrtray/dialogs/UtilityWindow.h"

#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

namespace zentyr::tray {
namespace {

using namespace ui::builder;

constexpr WindowSpec kWindowSpec = window(600, 300)
                                       .framed(Frame::FloatingPalette)
                                       .sizable()
                                       .limits({64, 64}, {32000, 32000})
                                       .titled(key("UtilityStrings.kEmptyString"))
                                       .backIn(looks::kBackground);
// Positions belong to the 600 by 300 window. OK ends at 492 + 88 = 580, as does the text at 96 +
// 484, which leaves a margin of 20. Cancel ends at 480, 12 short of OK, and the tick box at 360,
// clear of Cancel.
constexpr ControlSpec kControls[] = {
    control("AlertCanvas", kind::Canvas, {20, 9, 64, 64}).seeThrough().noFocus(),
    control("OKButton", kind::PushButton, {492, 266, 88, 20})
        .anchoredTo(kRight | kBottom)
        .withText(key("Vosk3_10_Strings.IDS_OK"))
        .defaultButton()
        .tab(0),
    control("CancelButton", kind::PushButton, {392, 266, 88, 20})
        .anchoredTo(kRight | kBottom)
        .withText(key("Vosk3_10_Strings.IDS_Cancel"))
        .cancelButton()
        .tab(2),
    control("DontShowBox", kind::CheckBox, {20, 263, 340, 22})
        .anchoredTo(kLeft | kBottom)
        .withText(key("AlertDialog.kDontShowThisAgain"))
        .withLook(looks::kLabel)
        .tab(1),
    control("AlertText", kind::TextArea, {96, 14, 484, 234})
        .anchoredTo(kAllEdges)
        .withLook(looks::kAlertText)
        .locked()
        .borderless()
        .tab(0),
};
// The tick box has no handler, since its state is read when a button ends the alert.
constexpr Binding<AlertDialog> kBindings[] = {
    on("OKButton", Event::Action, &AlertDialog::OKButton_Action),
    on("CancelButton", Event::Action, &AlertDialog::CancelButton_Action),
    on(kWindow, Event::Open, &AlertDialog::Event_Open),
};
// Declares the same tables that the constructor passes to build(), so a change to a control
// reaches both.
const DeclareWindow kDeclared{declare("tray.AlertDialog", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

// The other constructors use the controls at once, so they have to be built here. The window flag
// is also set here, before the first show, because Qt hides a visible window whose flags change.
AlertDialog::AlertDialog(const BuildContext& context, UtilityWindowServices& app) : m_app(app)
{
    m_controls = build(*this, context, kWindowSpec, {kControls}, kBindings);
    // A floating window above every application's windows, whose title bar offers no box.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    AlertText()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AlertText()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AlertText()->setAcceptRichText(false);
}

AlertDialog::AlertDialog(const BuildContext& context, UtilityWindowServices& app, const QString& message,
                         bool showCancel)
    : AlertDialog(context, app)
{
    fCancelled = false;
    fDontShowChecked = false;
    // Hidden, not removed, because DisposeFromButton still asks it for its state.
    DontShowBox()->setVisible(false);
    // Plain text, so that a message with "<" or "&" appears literally and is not taken as markup.
    AlertText()->setPlainText(message);
    // The parameter hides the method of the same name, so the call needs this->.
    this->showCancel(showCancel);
}

AlertDialog::AlertDialog(const BuildContext& context, UtilityWindowServices& app, const QString& message, bool ticked,
                         bool showCancel)
    : AlertDialog(context, app)
{
    fCancelled = false;
    AlertText()->setPlainText(message);
    DontShowBox()->setChecked(ticked);
    DontShowBox()->setVisible(true);
    // Gives the field the starting tick, which it keeps until DisposeFromButton reads the box.
    fDontShowChecked = ticked;
    this->showCancel(showCancel);
}

// A one-button alert ends by Escape as by its button.
void AlertDialog::showCancel(bool shown)
{
    CancelButton()->setVisible(shown);
    setButtonRole(*OKButton(), ButtonRole::Cancel, !shown);
}

ZENTYR_CONTROL_OF(AlertDialog, Canvas, AlertCanvas)
ZENTYR_CONTROL_OF(AlertDialog, QPushButton, OKButton)
ZENTYR_CONTROL_OF(AlertDialog, QPushButton, CancelButton)
ZENTYR_CONTROL_OF(AlertDialog, QCheckBox, DontShowBox)
ZENTYR_CONTROL_OF(AlertDialog, QTextEdit, AlertText)

void AlertDialog::Event_Open()
{
    openUtilityWindow(*this, m_app, AlertCanvas());
    // Set again at each opening, so an earlier cancel does not carry over.
    fCancelled = false;
}

void AlertDialog::DisposeFromButton(bool cancelled)
{
    // Both results are stored before hide(), as the owner may read them as soon as the modal show
    // ends.
    fCancelled = cancelled;
    fDontShowChecked = DontShowBox()->isChecked();  // a hidden box is read all the same
    hide();                                         // ends the modal show; the owner reads the outcome
}

}  // namespace zentyr::tray
