// The expert console's options: gray balance, room light and its measurement, the video-card
// correction, the display tuning and the (hidden) certification.
#include "zentyrcal/pages/TGT_ExpertCalibrationSettings.h"

#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pages/SettingsPageRules.h"
#include "zentyrcal/pages/TGT_AmbientMeasurement.h"

#include "common/store/device/ICCSupport.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayInfo.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/OKCancelDialog.h"

namespace zentyr::pages {
namespace {

using Field = store::RecordGamma::Field;

}  // namespace

// Gray balance: row r stands for the value 2 - r.

void TGT_ExpertCalibrationSettings::GrayBalancePopup_Change()
{
    QComboBox& gray = *GrayBalancePopup();
    const int row = gray.currentIndex();
    if (!visibleFlag(&gray) || row < 0)
        return;
    display().setGrayBalanced(2 - row);
}

bool TGT_ExpertCalibrationSettings::IsGrayBalanceRecommended(const QString& rowText) const
{
    return isGrayBalanceRecommended(rowText, display().GetMonitorType(),
                                    [this](const char* textKey) { return text(textKey); });
}

// Room light.

void TGT_ExpertCalibrationSettings::AmbientLightBoxChange()
{
    display().setAmbientLight(AmbientLightBox()->isChecked() ? 1 : 0);
}

// The box is set without storing: a display in profile-switching mode (2) shows it unchecked,
// and unchecking it in code must not turn that mode into 0 behind the user's back.
void TGT_ExpertCalibrationSettings::SetAmbientLightBox()
{
    QCheckBox& ambient = *AmbientLightBox();
    const bool checked = display().mAmbientLight() == 1;
    const QSignalBlocker quiet(ambient);
    ambient.setChecked(checked);
}

void TGT_ExpertCalibrationSettings::MeasureAmbientButtonAction()
{
    TGT_AmbientMeasurement* measurement = qobject_cast<TGT_AmbientMeasurement*>(state().gSelf.data());
    const bool measured = measurement && measurement->Perform() == TGT_AmbientMeasurement::kMeasured;
    setAmbientLevel(measured ? state().gAmbientText : text("Vosk3_10_Strings.IDS_Unknown"));
    update();
}

// Video-card correction.

void TGT_ExpertCalibrationSettings::VideoLutsBox_Action()
{
    if (!fOpening)
        ToggleVideoLuts();
}

void TGT_ExpertCalibrationSettings::ToggleVideoLuts()
{
    if (!m_parts.world)
        return;
    QCheckBox& box = *VideoLutsBox();
    m_parts.world->ToolsCorrectionEnable(box.isChecked());
    // A switch that failed leaves the video card as it was: the box must not claim otherwise.
    const bool on = m_parts.world->isCalibrationOn();
    if (box.isChecked() != on) {
        const QSignalBlocker quiet(box);
        box.setChecked(on);
    }
}

// Tuning.

bool TGT_ExpertCalibrationSettings::tuningActive() const { return m_parts.world && m_parts.world->tuningActive(); }

void TGT_ExpertCalibrationSettings::SetZentyrTuneBox()
{
    const bool active = tuningActive();
    ZentyrTuneBox()->setChecked(active);
    ZentyrTuneBox()->setEnabled(active);
}

bool TGT_ExpertCalibrationSettings::ZentyrTuneCheck(bool& shown)
{
    shown = false;
    const ui::ConfirmRequest question = yesNo(text("Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings10"));
    if (!tuningActive())
        return true;
    shown = true;
    store::XmlPreferences* prefs = sheet()->app().preferences();
    if (!m_parts.dialogs || !prefs)
        return false;
    if (ui::OKCancelDialog::DoModal(*m_parts.dialogs, *prefs, question) != ui::ConfirmAnswer::kOk)
        return false;
    if (!removeTuning())
        return false;
    ZentyrTuneText()->hide();
    return true;
}

// A tuning that could not be removed is still in the profile: told in one box as every save
// box tells a failed write (the program's text with the file and the system's cause, the status
// as its signed value), and the caller changes nothing.
bool TGT_ExpertCalibrationSettings::removeTuning()
{
    if (!m_parts.world)
        return true;
    const std::optional<plugins::GammaObject> shown = currentDisplay();
    const ui::FailureBox box{text("Vosk3_10_Strings.IDS_ZentyrTuneAdjustments"),
                             QStringLiteral("TGT_ExpertCalibrationSettings"), QStringLiteral("ZentyrTune.Remove"),
                             shown ? shown->GetMonitorHandle() : 0, 1};
    return ui::callTellingFailureOnce(
               *m_parts.dialogs, &store::ICCSupport::takingWriteCauses,
               [this] { return store::ICCSupport::signedStatus(m_parts.world->removeTuning()); }, box) == 0;
}

bool TGT_ExpertCalibrationSettings::tuningAllowsChange()
{
    bool shown = false;
    if (!ZentyrTuneCheck(shown))
        return false;
    if (shown && m_parts.world)
        m_parts.world->LoadLUTFromProfile();
    return true;
}

// Certification: the box stays hidden and still follows the display; its change writes the
// value just read back into the record.

void TGT_ExpertCalibrationSettings::SetCertifiedBox()
{
    CertifiedBox()->setChecked(display().field(Field::mCertifyThisDisplay) == 1);
}

void TGT_ExpertCalibrationSettings::CertifiedBoxChange()
{
    plugins::GammaObject gamma = display();
    gamma.setField(Field::mCertifyThisDisplay, CertifiedBox()->isChecked() ? 1 : 0);
    if (store::DisplayInfo* records = sheet()->app().displayRecords()) {
        // The records report their own failures.
        (void)records->UpdateRecord(gamma);
        records->WriteRecord(gamma);
    }
}

}  // namespace zentyr::pages
