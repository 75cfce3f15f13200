// The expert console's white point and luminance: the white-point popup, the visual or
// measured mode and the typed white (and hidden black) luminance.
#include "zentyrcal/pages/TGT_ExpertCalibrationSettings.h"

namespace zentyr::pages {
namespace {

constexpr double kUnset = -1.0;

QString fieldText(double value, int decimals)
{
    return value == kUnset ? QString() : QString::number(value, 'f', decimals);
}

}  // namespace

double TGT_ExpertCalibrationSettings::luminanceOf(const QString& typed)
{
    // The field's mask leaves its decimal point in an empty field: no digit, no value.
    const QString plain = QString(typed).remove(QLatin1Char(' '));
    if (!std::any_of(plain.begin(), plain.end(), [](QChar c) { return c.isDigit(); }))
        return kUnset;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? value : kUnset;
}

void TGT_ExpertCalibrationSettings::WhitePointPopupBuild(bool) { m_targets.build(TargetPopupsPanel::kWhitePoint); }

void TGT_ExpertCalibrationSettings::WhitepointPopupChange(QComboBox& popup)
{
    if (!visibleFlag(&popup) || popup.currentIndex() < 0 || !m_parts.popups)
        return;
    if (m_targets.apply(TargetPopupsPanel::kWhitePoint, popup, [this] { return tuningAllowsChange(); }))
        reselectTarget();
}

void TGT_ExpertCalibrationSettings::VisualButton_Action()
{
    if (visibleFlag(VisualButton()))
        VisualButtonChange(true);
}

void TGT_ExpertCalibrationSettings::MeasuredButton_Action()
{
    if (visibleFlag(MeasuredButton()))
        MeasuredButtonChange(true);
}

void TGT_ExpertCalibrationSettings::VisualButtonChange(bool byUser)
{
    BlackLumVal()->setEnabled(false);
    WhiteLumVal()->setEnabled(false);
    display().setLuminanceMode(0);
    if (byUser) {
        makeUntitled();
        reselectTarget();
    }
    refreshInformation();
}

void TGT_ExpertCalibrationSettings::MeasuredButtonChange(bool byUser)
{
    BlackLumVal()->setEnabled(true);
    WhiteLumVal()->setEnabled(true);
    display().setLuminanceMode(1);
    if (byUser) {
        fillLuminanceFields(true);
        makeUntitled();
        reselectTarget();
    }
    refreshInformation();
}

// The fields get the display's effective luminances (or nothing in visual mode) while hidden,
// so their change handlers neither store them nor make the target untitled. The black field
// stays hidden.
void TGT_ExpertCalibrationSettings::fillLuminanceFields(bool measured)
{
    BlackLumVal()->hide();
    WhiteLumVal()->hide();
    if (measured) {
        const plugins::GammaObject gamma = display();
        BlackLumVal()->setText(fieldText(gamma.GetTargetBlackLuminance(), 2));
        WhiteLumVal()->setText(fieldText(gamma.GetTargetWhiteLuminance(), 1));
    } else {
        BlackLumVal()->clear();
        WhiteLumVal()->clear();
    }
    WhiteLumVal()->show();
}

void TGT_ExpertCalibrationSettings::WhiteLumValChange(QLineEdit& field)
{
    typedLuminance(field, &plugins::GammaObject::SetTargetFileWhiteLuminance);
}

void TGT_ExpertCalibrationSettings::BlackLumValChange(QLineEdit& field)
{
    typedLuminance(field, &plugins::GammaObject::SetTargetFileBlackLuminance);
}

// A typed luminance counts instead of the target file's: the file's value unset, both fields
// stored as the user's.
void TGT_ExpertCalibrationSettings::typedLuminance(QLineEdit& field,
                                                   void (plugins::GammaObject::*forgetFileValue)(double))
{
    if (!visibleFlag(&field))
        return;
    makeUntitled();
    reselectTarget();
    plugins::GammaObject gamma = display();
    (gamma.*forgetFileValue)(kUnset);
    SaveLuminanceTargetValues();
    refreshInformation();
}

// Typed, the luminance shows as the page fills it in (white "##0.0", black "0.00"); the change
// stores the value shown.
void TGT_ExpertCalibrationSettings::showTypedLuminance(QLineEdit& field)
{
    const QString shown = fieldText(luminanceOf(field.text()), &field == WhiteLumVal() ? 1 : 2);
    if (shown != field.text())
        field.setText(shown);
}

void TGT_ExpertCalibrationSettings::SaveLuminanceTargetValues()
{
    plugins::GammaObject gamma = display();
    if (gamma.mLuminanceMode() != 1)
        return;
    gamma.SetUserBlackLuminance(luminanceOf(BlackLumVal()->text()));
    gamma.SetUserWhiteLuminance(luminanceOf(WhiteLumVal()->text()));
}

}  // namespace zentyr::pages
