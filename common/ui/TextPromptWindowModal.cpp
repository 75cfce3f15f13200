/*
 * Fixed tables describe the window, its controls and its handlers; the constructor turns them into
 * live widgets and then adapts these to the request: title, length limit, optional mask layout,
 * default text, icon and place. Control then passes to the two button handlers, which record the
 * result and hide the window without destroying it, so its owner can read the outcome afterwards.
 * The context is kept by reference and has to outlive the window.
 */
#include "common/ui/TextPromptWindowModal.h"

#include "common/ui/HackWindow.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr Look kPrompt{"PromptText", {"System", 13}, rgb(0x9A9A9A), {}};
constexpr Look kField{"PromptField", {"System", 13}, rgb(0xDCDCDC), rgb(0x3E3E3E)};
constexpr FontSpec kSystem13{"System", 13};

constexpr WindowSpec kWindowSpec = window(525, 223).framed(Frame::MovableModal).backIn(kDialogBackColour);
constexpr ControlSpec kControls[] = {
    control("IconCanvas", kind::Canvas, {30, 26, 72, 72}).seeThrough().noFocus(),
    control("PromptText", kind::Label, {123, 26, 375, 72}).wrapped().withLook(kPrompt).seeThrough(),
    control("ProfileNameText", kind::TextField, {123, 110, 375, 22})
        .borderless()
        .withLook(kField)
        .aligned(Align::Left)
        .limit(63),
    control("OKButton", "BetterLookingButton", {392, 181, 99, 20})
        .withText(key("TextPromptWindowModal.kOK"))
        .withFont(kSystem13)
        .defaultButton(),
    control("CancelButton", "BetterLookingButton", {264, 181, 99, 20})
        .withText(key("TextPromptWindowModal.kCancel"))
        .withFont(kSystem13),
};
constexpr Binding<TextPromptWindowModal> kBindings[] = {
    on("ProfileNameText", Event::TextChange, &TextPromptWindowModal::ProfileNameText_TextChange),
    on("OKButton", Event::Action, &TextPromptWindowModal::OKButton_Action),
    on("CancelButton", Event::Action, &TextPromptWindowModal::CancelButton_Action),
};
const DeclareWindow kDeclared{declare("TextPromptWindowModal", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

TextPromptWindowModal::TextPromptWindowModal(const DialogContext& context, const TextPromptRequest& request,
                                             const QPixmap& icon, QWidget* parent)
    : PaintedDialog(parent), m_context(context)
{
    m_controls = build(*this, context.build, kWindowSpec, {kControls}, kBindings);
    setAutoFillBackground(false);  // painted by the window itself
    m_cancelled = false;
    m_reply.clear();
    DoHideMenuItems();
    setWindowTitle(request.title);
    // Stored before text enters the field, because the change handler compares against this member
    // and its initial 0 would cut the field's limit to nothing. The request's value replaces the
    // table's 63.
    m_maxTextEntryLength = request.maxLength;
    QLineEdit* field = ProfileNameText();
    if (field->maxLength() != m_maxTextEntryLength)
        field->setMaxLength(m_maxTextEntryLength);
    if (!request.mask.isEmpty()) {
        QLabel* prompt = PromptText();
        // A masked field moves up under a shorter prompt and narrows about the same centre. With
        // the table's numbers, y is 26 + 65 = 91, ten below the prompt's new end at 81; x is 123 +
        // 35 = 158 and the width 375 - 70 = 305.
        prompt->resize(prompt->width(), 55);
        field->setInputMask(request.mask);
        field->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        field->setGeometry(field->x() + 35, prompt->y() + 65, field->width() - 70, field->height());
        QFont font = field->font();
        font.setPixelSize(16);
        field->setFont(font);
    }
    QString text = request.defaultText;
    // A default longer than the limit loses its end: with a limit of 5, "Display" becomes "Displ".
    if (m_maxTextEntryLength < text.size())
        text.truncate(m_maxTextEntryLength);
    PromptText()->setText(request.prompt);
    field->setText(text);
    controlLookup(m_controls).get<Canvas>(u"IconCanvas")->setBackdrop(icon);
    // Placed before show, so the window first appears already centred (mode 1); without a
    // placement it keeps the position it has.
    if (context.placement)
        context.placement->PositionWindowOnThisDevice(this, request.display.value_or(0), 1);
    show();
}

ZENTYR_CONTROL_OF(TextPromptWindowModal, QLabel, PromptText)
ZENTYR_CONTROL_OF(TextPromptWindowModal, QLineEdit, ProfileNameText)
ZENTYR_CONTROL_OF(TextPromptWindowModal, QPushButton, OKButton)
ZENTYR_CONTROL_OF(TextPromptWindowModal, QPushButton, CancelButton)

void TextPromptWindowModal::ProfileNameText_TextChange()
{
    if (ProfileNameText()->maxLength() != m_maxTextEntryLength)
        ProfileNameText()->setMaxLength(m_maxTextEntryLength);
}

void TextPromptWindowModal::OKButton_Action()
{
    m_cancelled = false;
    m_answered = true;
    // Under an input mask, QLineEdit returns the text without the mask's blank characters but with
    // its separators.
    m_reply = ProfileNameText()->text();
    hide();
}

void TextPromptWindowModal::CancelButton_Action()
{
    // m_reply is not touched, so it stays empty as the constructor left it unless OK ran earlier.
    m_cancelled = true;
    m_answered = true;
    hide();
}

}  // namespace zentyr::ui
