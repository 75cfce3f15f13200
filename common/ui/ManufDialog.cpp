/*
 * Describes a small modal window in constant tables of controls and button bindings, builds it
 * from them, and turns the button pressed into a result code. DoModal() resets the code and the
 * field, centres the window and waits in exec(), while the button handlers set mMsg and hide the
 * window. The typed text stays in the field afterwards for GetValue().
 */
#include "common/ui/ManufDialog.h"

#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"

#include <QGuiApplication>
#include <QScreen>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr WindowSpec kWindowSpec = window(350, 175)
                                       .titled(key("Vosk3_10_Strings.IDS_ManufDialog"))
                                       .framed(Frame::MovableModal)
                                       .backIn(kDialogBackColour)
                                       .placed(Placement::ByCode);

constexpr ControlSpec kControls[] = {
    control("Canvas1", kind::Canvas, {20, 20, 64, 64}).seeThrough().noFocus(),
    control("lblManuf", kind::Label, {100, 30, 230, 22})
        .textIn(0xFFFFFF)
        .withText(key("Vosk3_10_Strings.IDS_ManufOther"))
        .seeThrough(),
    control("m_Value", "CopyPasteTextField", {100, 64, 230, 24}).textIn(0x000000).backIn(0xFFFFFF).tab(0),
    control("PB_OK1", kind::PushButton, {240, 131, 90, 24}).withText(key("DialogStrings.IDS_OK")).tab(2),
    control("PB_Cancel1", kind::PushButton, {140, 131, 90, 24}).withText(key("DialogStrings.IDS_Cancel")).tab(1),
};

// The names tie each handler to a row of kControls, so a control renamed there must be renamed
// here and in its accessor.
constexpr Binding<ManufDialog> kBindings[] = {
    on("PB_OK1", Event::Action, &ManufDialog::PB_OK1_Action),
    on("PB_Cancel1", Event::Action, &ManufDialog::PB_Cancel1_Action),
};

// Takes the same tables the constructor builds from, so a change to one reaches both.
const DeclareWindow kDeclared{declare("ManufDialog", &kWindowSpec, {kControls}, kBindings)};

// Centred over the window in front (the main window), else on the main screen.
void centreOverParent(QWidget& dialog)
{
    QRect area;
    if (const QWidget* front = dialog.parentWidget())
        area = front->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return;
    // Over a frame of 1000 x 700 at (100, 100) the 350 x 175 window goes to (425, 362), the half
    // pixel dropped by the integer division.
    dialog.move(area.x() + (area.width() - dialog.width()) / 2, area.y() + (area.height() - dialog.height()) / 2);
}

}  // namespace

ManufDialog::ManufDialog(const DialogContext& context, const QPixmap& icon, QWidget* parent)
    : HackWindow(context, parent)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
    if (builder::Canvas* canvas = Canvas1())
        canvas->setBackdrop(icon);
}

ZENTYR_CONTROL_OF(ManufDialog, builder::Canvas, Canvas1)

NameAnswer ManufDialog::Ask(DialogService& dialogs) { return dialogs.editName({NameForm::Manufacturer, {}}); }

void ManufDialog::onOpen() { update(); }

void ManufDialog::PB_OK1_Action()
{
    // The code is set before hide(), because DoModal() returns it once exec() ends.
    mMsg = GetValue().isEmpty() ? kCancel : kOK;
    hide();
}

void ManufDialog::PB_Cancel1_Action()
{
    mMsg = kCancel;
    hide();
}

void ManufDialog::SetValue(const QString&)
{
    // Hiding keeps the field's text, so what an earlier run left has to be cleared here.
    m_Value()->clear();
    m_Value()->setFocus();
}

int ManufDialog::DoModal(const QString& text)
{
    // Cancel stands unless OK replaces it, so a run that ends without either button does not
    // return the previous answer.
    mMsg = kCancel;
    SetValue(text);
    centreOverParent(*this);
    exec();
    return mMsg;
}

}  // namespace zentyr::ui
