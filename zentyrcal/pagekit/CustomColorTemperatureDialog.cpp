/*
 * Builds a modal window from a table of controls and event bindings, and lets the user set the
 * target white by temperature or by chromaticity. The checked radio button decides which fields
 * are enabled, which change handler may act, which checks OK applies and which form is written
 * back. Activation fills the fields from the target, typing converts one form into the other, and
 * the buttons only record a result and hide the window. DoModal then resumes and is the one place
 * that writes to the target, so the fields must stay readable until it has finished.
 */
#include "zentyrcal/pagekit/CustomColorTemperatureDialog.h"

#include "common/base/NumberFormat.h"
#include "common/colour/ColorSpaces.h"
#include "common/colour/Daylight.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/FieldMask.h"
#include "common/ui/builder/TableCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <limits>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace s = texts::Vosk3_10_Strings;

constexpr Look kLabelLook{"DialogLabel", {"System", 12}, rgb(0x9A9A9A), {}};
constexpr Look kFieldLook{"DialogField", {"System", 12}, rgb(0x000000), rgb(0xFFFFFF)};

// The caption beside each radio button is a control of its own, tied to its button by name and
// index. The indices must match the member numbers of m_Radio in the control table: 0 is kelvin, 1
// is chromaticity.
constexpr Property kKelvinLink[] = {{"LinkCtl", "m_Radio"}, {"LinkCtlIndex", 0}, {"MouseDownOnTextOnly", true}};
constexpr Property kCIELink[] = {{"LinkCtl", "m_Radio"}, {"LinkCtlIndex", 1}, {"MouseDownOnTextOnly", true}};

constexpr WindowSpec kWindowSpec = window(400, 195)
                                       .framed(Frame::MovableModal)
                                       .titled(key("Vosk3_10_Strings.IDS_CustomWhitePoint"))
                                       .boxes(false, false, false)
                                       .backIn(ui::kDialogBackColour);

// The kelvin row above the line, the chromaticity row below it; Measure (never shown) at the
// bottom left, Cancel, then OK at the right.
constexpr ControlSpec kControls[] = {
    control("PB_OK1", "BetterLookingButton", {302, 160, 80, 22}).withText(key("DialogStrings.IDS_OK")),
    control("PB_Cancel1", "BetterLookingButton", {210, 160, 80, 22}).withText(key("DialogStrings.IDS_Cancel")),
    control("m_Measure", "BetterLookingButton", {18, 160, 88, 22})
        .withText(key("Vosk3_10_Strings.IDS_CustomWhitePoint3"))
        .hidden(),
    control("Canvas1", kind::Canvas, {18, 18, 64, 64}).seeThrough().noFocus(),
    control("GroupBox2", kind::GroupBox, {96, 12, 290, 136}),
    control("StaticText3", kind::Label, {268, 80, 16, 18}).in("GroupBox2").withText(literal("x")).withLook(kLabelLook),
    control("StaticText4", kind::Label, {268, 110, 16, 18}).in("GroupBox2").withText(literal("y")).withLook(kLabelLook),
    control("m_x", "CopyPasteTextField", {288, 78, 70, 22})
        .in("GroupBox2")
        .withText(literal("0.000"))
        .withLook(kFieldLook),
    control("m_Radio", kind::RadioButton, {106, 28, 20, 20})
        .member(0)
        .in("GroupBox2")
        .withText(key("Vosk3_10_Strings.IDS_CustomWhitePoint1")),
    control("m_y", "CopyPasteTextField", {288, 108, 70, 22})
        .in("GroupBox2")
        .withText(literal("0.000"))
        .withLook(kFieldLook),
    control("ScreenTitle", kind::Label, {280, 30, 14, 18}).in("GroupBox2").withText(literal("K")).withLook(kLabelLook),
    line("Separator1", {106, 64, 376, 64}, 1, 0x5A5A5A).in("GroupBox2"),
    control("m_Kelvin", "CopyPasteTextField", {214, 28, 62, 22})
        .in("GroupBox2")
        .withText(literal("10000"))
        .withLook(kFieldLook),
    control("m_deltaAB", kind::Label, {298, 30, 80, 18})
        .in("GroupBox2")
        .withText(literal("000.000 \u2206ab"))
        .withLook(kLabelLook),
    control("StaticTextEX1", "StaticTextEX", {128, 30, 84, 18})
        .in("GroupBox2")
        .withText(key("Vosk3_10_Strings.IDS_CustomWhitePoint1"))
        .withLook(kLabelLook)
        .with(kKelvinLink),
    control("StaticTextEX2", "StaticTextEX", {128, 80, 130, 18})
        .in("GroupBox2")
        .withText(key("Vosk3_10_Strings.IDS_CustomWhitePoint2"))
        .withLook(kLabelLook)
        .with(kCIELink),
    control("m_Radio", kind::RadioButton, {106, 78, 20, 20}).member(1).in("GroupBox2"),
};

// Both radio buttons share one binding, and the handler receives the index of the one that was
// hit.
constexpr Binding<CustomColorTemperatureDialog> kBindings[] = {
    on("PB_OK1", Event::Action, &CustomColorTemperatureDialog::PB_OK1_Action),
    on("PB_Cancel1", Event::Action, &CustomColorTemperatureDialog::PB_Cancel1_Action),
    on("m_Measure", Event::Action, &CustomColorTemperatureDialog::m_Measure_Action),
    on("m_x", Event::TextChange, &CustomColorTemperatureDialog::m_x_TextChange),
    on("m_Radio", Event::Action, &CustomColorTemperatureDialog::m_Radio_Action),
    on("m_y", Event::TextChange, &CustomColorTemperatureDialog::m_y_TextChange),
    on("m_Kelvin", Event::TextChange, &CustomColorTemperatureDialog::m_Kelvin_TextChange),
};
const DeclareWindow kDeclared{declare("CustomColorTemperatureDialog", &kWindowSpec, {kControls}, kBindings)};

QString fmt(double value, const char* mask) { return QString::fromStdString(base::formatNumber(value, mask)); }

// A field's number truncated toward zero, kept within a 32-bit integer.
int32_t wholeNumber(const QLineEdit& field)
{
    // The value is clamped before the cast because converting an out-of-range double to an integer
    // is undefined. 6500.9 gives 6500, and NaN, which a clamp would let through, gives 0.
    const double value = std::trunc(readField(field));
    constexpr double low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
    return std::isnan(value) ? 0 : int32_t(std::clamp(value, low, high));
}

colour::XYZColor d50()
{
    colour::XYZColor white;
    colour::cmsD50_XYZ(white);
    return white;
}

}  // namespace

CustomColorTemperatureDialog::CustomColorTemperatureDialog(const TargetDialogServices& services,
                                                           plugins::IGammaTarget& gamma, QWidget* parent)
    : HackWindow(*services.context, parent), m_services(services), m_gamma(gamma)
{
    // The controls must exist before validators can be attached to them.
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
    m_Kelvin()->setValidator(ui::builder::maskValidator("99999", m_Kelvin()));
    m_x()->setValidator(ui::builder::maskValidator("9.999", m_x()));
    m_y()->setValidator(ui::builder::maskValidator("9.999", m_y()));
}

void CustomColorTemperatureDialog::onOpen() { openTargetDialog(*this, m_controls, m_services); }

ZENTYR_CONTROL_OF(CustomColorTemperatureDialog, QPushButton, PB_OK1)
ZENTYR_CONTROL_OF(CustomColorTemperatureDialog, QPushButton, PB_Cancel1)
ZENTYR_CONTROL_OF(CustomColorTemperatureDialog, QPushButton, m_Measure)
ZENTYR_CONTROL_ARRAY_OF(CustomColorTemperatureDialog, QRadioButton, m_Radio)
ZENTYR_CONTROL_OF(CustomColorTemperatureDialog, QLineEdit, m_Kelvin)
ZENTYR_CONTROL_OF(CustomColorTemperatureDialog, QLineEdit, m_x)
ZENTYR_CONTROL_OF(CustomColorTemperatureDialog, QLineEdit, m_y)
ZENTYR_CONTROL_OF(CustomColorTemperatureDialog, QLabel, m_deltaAB)

void CustomColorTemperatureDialog::setField(QLineEdit* field, const QString& text)
{
    // The earlier state is restored rather than cleared, so a call made during a wider hold does
    // not release it early. setText signals the change before it returns, which is why the flag
    // has to surround it.
    const bool outer = m_ownWrite;
    m_ownWrite = true;
    field->setText(text);
    m_ownWrite = outer;
}

colour::XYZColor CustomColorTemperatureDialog::fieldColour() const
{
    // The components add up to 1, so X and Y are the typed x and y themselves: 0.313 and 0.329
    // give a third component of 0.358. Two empty fields read as 0, 0, 1.
    const double x = readField(*m_x()), y = readField(*m_y());
    return {x, y, 1 - x - y};
}

void CustomColorTemperatureDialog::showError(const QString& message)
{
    // Without a message service a refusal shows no text. Without a display callback the window
    // goes to display 0.
    if (m_services.messages)
        ui::DisplayStrError(*m_services.messages, m_services.currentDisplay ? m_services.currentDisplay() : 0, message,
                            0, QString(), QString(), false);
}

int CustomColorTemperatureDialog::DoModal()
{
    // Set before the run, so a run in which OK is never pressed returns kCancel.
    mMsg = TargetDialogs::kCancel;
    // Both the code and the white are saved, since either one alone would not restore a target
    // that was set the other way.
    mSaveKelvin = m_gamma.GetTargetKelvin();
    mSaveCIE = m_gamma.GetTargetWhitePoint();
    // Blocks until a button handler hides the window.
    exec();
    if (mMsg == TargetDialogs::kOK) {
        // The two calls pick different overloads: a colour sets a chromaticity, an integer sets a
        // temperature. Either way the entry is read from the fields now, while the hidden window
        // still holds them.
        if (m_Radio(1)->isChecked())
            m_gamma.SetTargetWhitePoint(fieldColour());
        else
            m_gamma.SetTargetWhitePoint(wholeNumber(*m_Kelvin()));
    } else {
        // The white first (it sets the code to 0), then the code, which keeps that white
        // unless it is a temperature.
        m_gamma.SetTargetWhitePoint(mSaveCIE);
        m_gamma.SetTargetWhitePoint(mSaveKelvin);
    }
    close();
    return mMsg;
}

void CustomColorTemperatureDialog::SetupValues()
{
    colour::XYZColor white = m_gamma.GetTargetWhitePoint();
    // Works on a local copy, so the target keeps its own scale while the fields show the
    // normalized x and y.
    colour::XYZNormalize(white);
    int64_t kelvin = m_gamma.GetTargetKelvin();
    // Codes below 1 are not temperatures, so the kelvin field gets the one computed from the
    // white, with a negative result shown as 0. A code of 6500 is shown as it is.
    if (kelvin < 1)
        kelvin = std::max<int64_t>(colour::XYZ2Kelvin(white), 0);
    setField(m_Kelvin(), fmt(double(kelvin), "#0"));
    setField(m_x(), fmt(white.X, "0.000"));
    setField(m_y(), fmt(white.Y, "0.000"));
}

void CustomColorTemperatureDialog::Event_Activate()
{
    SetupValues();
    // The code is asked again instead of using the kelvin field, which may hold a computed
    // temperature even when the target is a chromaticity.
    const int mode = m_gamma.GetTargetKelvin() < 1 ? 1 : 0;
    // The hold keeps the programmatic check from reaching m_RadioHit through its handler. The
    // direct call below then sets up the mode once, even if that button was checked already.
    m_ownWrite = true;
    m_Radio(mode)->setChecked(true);
    m_ownWrite = false;
    m_RadioHit(mode);
}

void CustomColorTemperatureDialog::m_RadioHit(int index)
{
    if (index == 0)
        HandleKelvinRadioButtonHit();
    else
        HandleCIERadioButtonHit();
}

void CustomColorTemperatureDialog::HandleKelvinRadioButtonHit()
{
    m_Measure()->setEnabled(false);
    // Enabled before it gets the focus, because Qt gives no focus to a disabled widget. The
    // enabled state also tells HandleKelvinChangedMsg that this mode is active.
    m_Kelvin()->setEnabled(true);
    m_Kelvin()->setFocus();
    m_x()->setEnabled(false);
    m_y()->setEnabled(false);
    // Clears the label despite the true, because a difference is shown only while the chromaticity
    // button is checked.
    UpdateDeltaAB(true);
}

void CustomColorTemperatureDialog::HandleCIERadioButtonHit()
{
    // Only the never-shown Measure button depends on it: asked once per dialog.
    if (!m_sensorReady) {
        ++m_sensorChecks;
        // The optional separates "not asked yet" from a stored false, so a negative answer is kept
        // as well. Without the callback the answer is false.
        m_sensorReady = m_services.sensorIsSelected ? m_services.sensorIsSelected(true, false, 0) : false;
    }
    m_Measure()->setEnabled(*m_sensorReady);
    m_Kelvin()->setEnabled(false);
    m_x()->setEnabled(true);
    m_x()->setFocus();
    m_y()->setEnabled(true);
    UpdateDeltaAB(true);
}

void CustomColorTemperatureDialog::HandleKelvinChangedMsg()
{
    // A disabled field means chromaticity mode, where x and y are the input and must not be
    // overwritten.
    if (!m_Kelvin()->isEnabled())
        return;
    colour::XYZColor white = colour::Kelvin2XYZ(wholeNumber(*m_Kelvin()));
    colour::XYZNormalize(white);
    // NaN (no temperature) fails both tests.
    if (white.X >= 0 && white.X <= 1 && white.Y >= 0 && white.Y <= 1) {
        setField(m_x(), fmt(white.X, "0.000"));
        setField(m_y(), fmt(white.Y, "0.000"));
    } else {
        // A temperature without a usable chromaticity blanks both fields, so the pair of an
        // earlier entry does not linger beside it.
        setField(m_x(), QString());
        setField(m_y(), QString());
    }
}

void CustomColorTemperatureDialog::HandleCIEChangedMsg()
{
    if (!m_x()->isEnabled())
        return;
    const int64_t kelvin = colour::XYZ2Kelvin(fieldColour());
    // This range is wider than the one OK accepts: 15000 K is displayed while typing but refused
    // by OnOK.
    if (kelvin >= 0 && kelvin <= 25000) {
        UpdateDeltaAB(true);
        setField(m_Kelvin(), fmt(double(kelvin), "#0"));
    } else {
        UpdateDeltaAB(false);
        setField(m_Kelvin(), QString());
    }
}

void CustomColorTemperatureDialog::UpdateDeltaAB(bool show)
{
    // Compares the typed x and y with D50, so the fields must be up to date before the call.
    if (show && m_Radio(1)->isChecked())
        m_deltaAB()->setText(fmt(colour::CalculateDeltaAB(fieldColour(), d50()), "#0.000") + QStringLiteral("ab"));
    else
        m_deltaAB()->clear();
}

void CustomColorTemperatureDialog::OnOK()
{
    if (m_Radio(0)->isChecked()) {
        const int32_t kelvin = wholeNumber(*m_Kelvin());
        // Both limits are accepted: 3000 passes and 2999 does not. An empty field reads as 0 and
        // is refused here too. A refusal returns without hiding, so the run goes on with the entry
        // still in place.
        if (kelvin < 3000 || kelvin > 13000) {
            showError(s::IDS_Text29());
            return;
        }
        hide();
        return;
    }
    const colour::XYZColor colour = fieldColour();
    // Computed afresh from x and y; the text in the kelvin field plays no part in this mode. The
    // temperature is checked first, so an entry that fails both checks brings up only the first
    // message.
    const int64_t kelvin = colour::XYZ2Kelvin(colour);
    // The limits checked are 3000 K and a difference of 1.0, whatever the messages name.
    if (kelvin < 3000 || kelvin > 13000) {
        showError(s::IDS_Text25());
        return;
    }
    if (colour::CalculateDeltaAB(colour, d50()) > 1.0) {
        showError(s::IDS_Text26());
        return;
    }
    hide();
}

void CustomColorTemperatureDialog::PB_OK1_Action()
{
    mMsg = TargetDialogs::kOK;
    OnOK();
}

void CustomColorTemperatureDialog::PB_Cancel1_Action()
{
    mMsg = TargetDialogs::kCancel;
    hide();
}

void CustomColorTemperatureDialog::m_Measure_Action()
{
    mMsg = TargetDialogs::kCancel;
    hide();
}

void CustomColorTemperatureDialog::m_Radio_Action(int index)
{
    // Reacts only to the user. The three text handlers below use the same test, which stops a
    // converted value from being converted back and replacing what is being typed.
    if (!m_ownWrite)
        m_RadioHit(index);
}

void CustomColorTemperatureDialog::m_Kelvin_TextChange()
{
    if (!m_ownWrite)
        HandleKelvinChangedMsg();
}

void CustomColorTemperatureDialog::m_x_TextChange()
{
    if (!m_ownWrite)
        HandleCIEChangedMsg();
}

void CustomColorTemperatureDialog::m_y_TextChange()
{
    if (!m_ownWrite)
        HandleCIEChangedMsg();
}

}  // namespace zentyr::pages
