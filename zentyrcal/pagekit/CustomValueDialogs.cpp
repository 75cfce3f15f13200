/*
 * Runs the single-number dialogs for gamma and luminance from one class, with a Kind record
 * supplying the layout, input mask, limits and number format of each. The value is put into the
 * field, the window runs modally, and OK ends the run only when the entry lies within the limits.
 * The wrappers at the end create a dialog for one call and turn its outcome into an answer for the
 * caller. Field reading and window opening are shared with the white-point dialog.
 */
#include "zentyrcal/pagekit/CustomValueDialogs.h"

#include "common/base/NumberFormat.h"
#include "common/base/Utils.h"
#include "common/colour/TargetGamma.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/FieldMask.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/pagekit/CustomColorTemperatureDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kCaptionLook{"DialogCaption", {"System", 12}, rgb(0x9A9A9A), {}};
constexpr Look kFieldLook{"DialogField", {"System", 12}, rgb(0x000000), rgb(0xFFFFFF)};

constexpr WindowSpec valueWindow(const char* title)
{
    return window(350, 175)
        .framed(Frame::MovableModal)
        .titled(key(title))
        .boxes(false, false, false)
        .backIn(ui::kDialogBackColour);
}

// Both dialogs' arrangement: the picture at the top left, the group box with the caption and
// the field, Cancel left of OK at the bottom right.
constexpr std::array<ControlSpec, 6> valueControls(const char* caption, Place captionPlace, const char* initial)
{
    // The order and names matter to both dialogs at once: the bindings, the accessors and
    // openTargetDialog find the controls by these names.
    return {
        control("PB_OK1", "BetterLookingButton", {252, 140, 80, 22}).withText(key("DialogStrings.IDS_OK")),
        control("PB_Cancel1", "BetterLookingButton", {160, 140, 80, 22}).withText(key("DialogStrings.IDS_Cancel")),
        control("Canvas1", kind::Canvas, {18, 18, 64, 64}).seeThrough().noFocus(),
        control("GroupBox1", kind::GroupBox, {100, 18, 232, 100}),
        control("ScreenTitle", kind::Label, captionPlace)
            .in("GroupBox1")
            .withText(key(caption))
            .withLook(kCaptionLook)
            .aligned(Align::Right)
            .seeThrough(),
        control("m_Value", "CopyPasteTextField", {222, 56, 90, 22})
            .in("GroupBox1")
            .withText(literal(initial))
            .withLook(kFieldLook),
    };
}

constexpr WindowSpec kGammaWindow = valueWindow("Vosk3_10_Strings.IDS_CustomGamma");
constexpr auto kGammaControls = valueControls("Vosk3_10_Strings.IDS_Gamma", {120, 58, 92, 20}, "2.22");
constexpr WindowSpec kLuminanceWindow = valueWindow("Vosk3_10_Strings.IDS_CustomLuminance");
constexpr auto kLuminanceControls =
    valueControls("Vosk3_10_WizardStrings.IDS_TGT_Luminance2", {104, 58, 108, 20}, "120");

// Typing has no binding, so an entry is judged only when OK is pressed.
constexpr Binding<CustomValueDialog> kBindings[] = {
    on("PB_OK1", Event::Action, &CustomValueDialog::PB_OK1_Action),
    on("PB_Cancel1", Event::Action, &CustomValueDialog::PB_Cancel1_Action),
};
const DeclareWindow kDeclaredGamma{declare("CustomGammaDialog", &kGammaWindow, {kGammaControls}, kBindings)};
const DeclareWindow kDeclaredLuminance{
    declare("CustomLuminanceDialog", &kLuminanceWindow, {kLuminanceControls}, kBindings)};

QString fmt(double value, const char* mask) { return QString::fromStdString(base::formatNumber(value, mask)); }

// "#.00" with one trailing "0" removed: 2.2, 2.0, 2.25, 1.23, .5.
QString gammaText(double value)
{
    QString text = fmt(value, "#.00");
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

// -1 is no luminance: an empty field; otherwise the plain number form.
QString luminanceText(double value) { return value == -1 ? QString() : QString::number(value); }

}  // namespace

// Holds pointers and a span without owning anything, so the tables it refers to must have static
// storage, as the constants above do.
struct CustomValueDialog::Kind {
    const WindowSpec* window;
    std::span<const ControlSpec> controls;
    const char* mask;
    double low, high;
    QString (*show)(double);
};

const CustomValueDialog::Kind CustomValueDialog::kGamma{
    &kGammaWindow, kGammaControls, "99.99", colour::kTargetGammaLowest, colour::kTargetGammaHighest, &gammaText};
// Both limits are themselves valid: 2 and 4096 pass, 1 does not.
const CustomValueDialog::Kind CustomValueDialog::kLuminance{&kLuminanceWindow, kLuminanceControls, "####", 2.0, 4096.0,
                                                            &luminanceText};

double readField(const QLineEdit& field) { return base::Utils::readCNumber(field.text()); }

void openTargetDialog(QWidget& window, const ui::builder::ControlTable& controls, const TargetDialogServices& services)
{
    // The picture is optional, but context is dereferenced below without a test and must be set.
    if (services.icon)
        controls.get<Canvas>(u"Canvas1")->setBackdrop(services.icon());
    const ui::DialogContext& context = *services.context;
    QWidget* main = context.existingMainWindow ? context.existingMainWindow() : nullptr;
    // Without a main window or a placement service the window stays where it is.
    if (main && context.placement)
        context.placement->PositionWindowOnCurrentDevice(&window, main);
    window.update();
}

// Keeps references to services and kind, so both must outlive the dialog.
CustomValueDialog::CustomValueDialog(const TargetDialogServices& services, const Kind& kind, QWidget* parent)
    : HackWindow(*services.context, parent), m_services(services), m_kind(kind)
{
    buildFrom(*this, *kind.window, {kind.controls}, kBindings);
    m_Value()->setValidator(maskValidator(kind.mask, m_Value()));
}

void CustomValueDialog::onOpen() { openTargetDialog(*this, m_controls, m_services); }

ZENTYR_CONTROL_OF(CustomValueDialog, QPushButton, PB_OK1)
ZENTYR_CONTROL_OF(CustomValueDialog, QPushButton, PB_Cancel1)
ZENTYR_CONTROL_OF(CustomValueDialog, QLineEdit, m_Value)

int CustomValueDialog::DoModal(double value)
{
    mMsg = TargetDialogs::kCancel;
    SetValue(value);
    exec();
    // Returns without closing, so the caller can still read the entry with GetValue.
    return mMsg;
}

double CustomValueDialog::GetValue() const { return readField(*m_Value()); }

void CustomValueDialog::SetValue(double value)
{
    m_Value()->setText(m_kind.show(value));
    m_Value()->setFocus();
}

void CustomValueDialog::PB_OK1_Action()
{
    const double value = GetValue();
    // An empty field reads as 0 and falls below the luminance minimum of 2. NaN would fail both
    // comparisons and be refused as well. After a refusal the window stays open, the text is kept
    // and mMsg remains kCancel.
    if (value >= m_kind.low && value <= m_kind.high) {
        mMsg = TargetDialogs::kOK;
        hide();
        return;
    }
    if (m_services.beep)
        m_services.beep();
    QString message = texts::Vosk3_10_Strings::IDS_EnterValue();
    // The text must contain both #1 and #2, since indexOf gives -1 for a missing marker. The
    // second position is looked up after the first replacement, which may have shifted it.
    message.replace(message.indexOf(QLatin1String("#1")), 2, fmt(m_kind.low, "0.0"));
    message.replace(message.indexOf(QLatin1String("#2")), 2, fmt(m_kind.high, "0.0"));
    if (m_services.messages)
        m_services.messages->message({QString(), message, QString(), 0});
}

void CustomValueDialog::PB_Cancel1_Action()
{
    mMsg = TargetDialogs::kCancel;
    hide();
}

int CustomLuminanceDialog::DoModal(double& value)
{
    // The base version is named explicitly because this overload hides it. It takes the number by
    // value, so value changes only through the assignment after OK, made before the window closes.
    const int result = CustomValueDialog::DoModal(value);
    if (result == TargetDialogs::kOK)
        value = GetValue();
    close();
    return result;
}

CustomValueAnswer QtTargetDialogs::customGamma(double gamma)
{
    CustomGammaDialog dialog(m_services);
    const int result = dialog.DoModal(gamma);
    // Anything but OK hands the caller's own gamma back unchanged.
    return {result, result == kOK ? dialog.GetValue() : gamma};
}

CustomValueAnswer QtTargetDialogs::customLuminance(double luminance)
{
    CustomLuminanceDialog dialog(m_services);
    // The parameter is a local copy that DoModal overwrites on OK, so the answer carries the new
    // entry or else the number passed in.
    const int result = dialog.DoModal(luminance);
    return {result, luminance};
}

int QtTargetDialogs::customWhitePoint(plugins::IGammaTarget& gamma)
{
    CustomColorTemperatureDialog dialog(m_services, gamma);
    // The result is only the button code; by then DoModal has already written the chosen or
    // restored white into gamma.
    return dialog.DoModal();
}

}  // namespace zentyr::pages
