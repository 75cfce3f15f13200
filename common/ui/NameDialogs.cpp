/*
 * Builds two small modal dialogs that ask for a name, both from constant tables of controls, and
 * runs them through one shared base. A caller enters by the static DoModal, which hands the form
 * and the name to the dialog service and gets back a code and a text. In the dialog itself, start
 * fills the fields and runModal centres it, waits and reads the answer. The buttons only record a
 * code and hide the window.
 */
#include "common/ui/NameDialogs.h"

#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/FrameOnScreen.h"
#include "common/ui/builder/TableCheck.h"

#include <QGuiApplication>
#include <QScreen>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr Look kCaption{"NameCaption", {"System", 12}, rgb(0x9A9A9A), {}};

// Shared by both dialogs. Placement is left to code because runModal centres the window each time.
constexpr WindowSpec kWindowSpec =
    window(500, 240).framed(Frame::MovableModal).backIn(kDialogBackColour).placed(Placement::ByCode);

// Both buttons share one row and size, so only the left edge varies: 390 ends at 480, 20 short of
// the window's 500, and 290 ends at 380, 10 before the next button.
constexpr ControlSpec button(const char* name, int left, const char* captionKey)
{
    return control(name, kind::PushButton, {left, 196, 90, 24}).withText(key(captionKey));
}

constexpr ControlSpec kProfileNameControls[] = {
    button("m_OK", 390, "DialogStrings.IDS_OK"),
    button("m_Cancel", 290, "DialogStrings.IDS_Cancel"),
    control("m_Message", kind::Label, {20, 110, 160, 22})
        .withLook(kCaption)
        .aligned(Align::Right)
        .withText(key("Vosk3_10_WizardStrings.IDS_CAL_ProfileName"))
        .seeThrough(),
    control("Canvas1", kind::Canvas, {20, 20, 64, 64}).seeThrough().noFocus(),
    control("m_Name", "CopyPasteTextField", {190, 108, 290, 24}).textIn(0x000000).backIn(0xFFFFFF).tab(0),
};

// Controls in GroupBox1 are still placed from the window's corner: m_NewName ends at 127 + 24 =
// 151, beyond the group's height of 124 but above its bottom edge at 180. The literal names are
// replaced in start.
constexpr ControlSpec kRenameDisplayControls[] = {
    control("GroupBox1", kind::GroupBox, {20, 56, 460, 124}).noFocus(),
    control("m_Title1", kind::Label, {30, 80, 110, 22})
        .in("GroupBox1")
        .withLook(kCaption)
        .aligned(Align::Right)
        .withText(key("Vosk3_10_Strings.IDS_OldName"))
        .seeThrough(),
    control("m_Title2", kind::Label, {30, 128, 110, 22})
        .in("GroupBox1")
        .withLook(kCaption)
        .aligned(Align::Right)
        .withText(key("Vosk3_10_Strings.IDS_NewName"))
        .seeThrough(),
    control("m_OldName", kind::Label, {150, 80, 310, 22})
        .in("GroupBox1")
        .textIn(0xBFBFBF)
        .withText(literal("Old Name"))
        .seeThrough(),
    control("m_NewName", "CopyPasteTextField", {150, 127, 310, 24})
        .in("GroupBox1")
        .textIn(0xBFBFBF)
        .backIn(0x2D2D2D)
        .withText(literal("New Name"))
        .tab(0),
    button("m_OK", 390, "DialogStrings.IDS_OK"),
    button("m_Cancel", 290, "DialogStrings.IDS_Cancel"),
    control("ScreenTitle", kind::Label, {20, 20, 300, 24})
        .textIn(0x999999)
        .withText(key("Vosk3_10_Strings.IDS_Rename"))
        .seeThrough(),
};

// The handlers belong to the base, so one table serves both dialogs; each control table must
// therefore name its buttons m_OK and m_Cancel.
constexpr Binding<NameDialog> kBindings[] = {
    on("m_OK", Event::Action, &NameDialog::m_OK_Action),
    on("m_Cancel", Event::Action, &NameDialog::m_Cancel_Action),
};

const DeclareWindow kProfileNameDeclared{declare("ProfileName", &kWindowSpec, {kProfileNameControls}, kBindings)};
const DeclareWindow kRenameDisplayDeclared{declare("RenameDisplay", &kWindowSpec, {kRenameDisplayControls}, kBindings)};

// Centred on the screen of the window in front (the parent), else of the main screen.
void centreOnParentScreen(QWidget& dialog)
{
    const QWidget* front = dialog.parentWidget();
    const QScreen* screen = front ? screenOf(*front) : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area leaves out task bars and docks, and its origin matters on a second
    // screen: with an area 1920 wide starting at x 1920, a dialog 500 wide goes to 1920 + 710 =
    // 2630.
    const QRect area = screen->availableGeometry();
    dialog.move(area.x() + (area.width() - dialog.width()) / 2, area.y() + (area.height() - dialog.height()) / 2);
}

// Writes the name back whatever the code is, so a caller has to look at the code before using it.
int modalCode(DialogService& dialogs, NameForm form, QString& name)
{
    const NameAnswer answer = dialogs.editName({form, name});
    name = answer.name;
    return answer.code;
}

}  // namespace

void NameDialog::onOpen()
{
    setWindowTitle(nameDialogTitle());
    update();
}

void NameDialog::m_OK_Action()
{
    m_Msg = kOK;
    hide();
}

void NameDialog::m_Cancel_Action()
{
    m_Msg = kCancel;
    hide();
}

NameAnswer NameDialog::runModal()
{
    centreOnParentScreen(*this);
    // Closing the window without a button thus counts as Cancel, and a code left from an earlier
    // run cannot be returned.
    m_Msg = kCancel;  // until a button says otherwise
    exec();
    // The text is read after the dialog has closed and is returned on Cancel too.
    return {m_Msg, field()->text()};
}

ProfileName::ProfileName(const DialogContext& context, const QPixmap& icon, QWidget* parent)
    : NameDialog(context, parent)
{
    // Each subclass builds from its own table in its constructor; Canvas1 can be looked up only
    // after that.
    buildFrom(*this, kWindowSpec, {kProfileNameControls}, kBindings);
    if (builder::Canvas* canvas = Canvas1())
        canvas->setBackdrop(icon);
}

ZENTYR_CONTROL_OF(ProfileName, builder::Canvas, Canvas1)

int ProfileName::DoModal(DialogService& dialogs, QString& name)
{
    return modalCode(dialogs, NameForm::ProfileName, name);
}

void ProfileName::start(const QString& name) { m_Name()->setText(name); }

RenameDisplay::RenameDisplay(const DialogContext& context, QWidget* parent) : NameDialog(context, parent)
{
    buildFrom(*this, kWindowSpec, {kRenameDisplayControls}, kBindings);
}

void RenameDisplay::onOpen()
{
    // The base sets the title, so it has to be called from this override.
    NameDialog::onOpen();
    m_NewName()->EnableSpecialHighlightColor(true);
}

int RenameDisplay::DoModal(DialogService& dialogs, QString& name)
{
    return modalCode(dialogs, NameForm::RenameDisplay, name);
}

// The new name starts as a copy of the old one, so pressing OK without typing returns the name
// unchanged.
void RenameDisplay::start(const QString& name)
{
    m_OldName()->setText(name);
    m_NewName()->setText(name);
    m_NewName()->setFocus();
}

}  // namespace zentyr::ui
