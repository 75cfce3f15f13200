// The before/after page's tuning: sliders to adjustments (every move reloads the LUT from the
// kept curves), the calibrated and uncalibrated views, reset and save.
#include "zentyrcal/pages/CAL_BeforeAfter.h"

#include "common/colour/Lcms.h"
#include "common/store/device/ICCSupport.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/OKCancelDialog.h"
#include "zentyrcal/wizard/BeforeAfterWorld.h"

#include <algorithm>

namespace zentyr::pages {
namespace {

// A white-point slider's chromaticity offset: ±0.01 at the ends.
double whiteOffset(const QSlider* slider)
{
    // A slider at 75 gives 25 / 50 * 0.01 = 0.005; a null slider counts as centred.
    return slider ? ((static_cast<double>(slider->value()) - 50.0) / 50.0) * 0.02 / 2.0 : 0.0;
}

}  // namespace

SliderPositions CAL_BeforeAfter::sliderPositions() const
{
    SliderPositions positions{};
    for (int i = 0; i < kSliders; ++i)
        positions[static_cast<size_t>(i)] = m_Slider(i)->value();
    return positions;
}

void CAL_BeforeAfter::m_Slider_ValueChanged(int index)
{
    // SlidersReset and SlidersRestore move the sliders with setValue, which raises this handler;
    // the flag keeps those moves from overwriting mAdjustment and reloading the LUT slider by
    // slider.
    if (mIgnoreSliderChange)
        return;
    switch (index) {
    case 0: BrightSlider(m_Slider(0)); break;
    case 1: GammaSlider(m_Slider(1)); break;
    // x and y are solved together, so a move of one reads both.
    case 2:
    case 3: xySlider(m_Slider(2), m_Slider(3)); break;
    default: break;
    }
}

void CAL_BeforeAfter::BrightSlider(QSlider* slider)
{
    // The slider runs from 50 to 100, so the factor stays within 0.5 and 1; a value of 80 gives
    // 0.8.
    mAdjustment[0] = static_cast<double>(slider->value()) / static_cast<double>(slider->maximum());
    mTuner->AdjustLUT(*mGamma, mAdjustment);
}

void CAL_BeforeAfter::GammaSlider(QSlider* slider)
{
    // Runs from -0.5 to 0.5 and is then scaled by the room left. With a smallest exponent of 2.2
    // the low end gives -0.5 * (2.2 - 0.5) = -0.85; with a largest of 2.4 the top gives 0.5 * (4.0
    // - 2.4) = 0.8.
    double d = ((static_cast<double>(slider->value()) - 50.0) / 50.0) / 2.0;
    // Held at 0 or above, so that a display whose exponents lie outside 0.5 to 4 never has
    // the slider work backwards.
    if (d < 0)
        d *= std::max(mTuner->GetGammaMin() - 0.5, 0.0);
    if (d > 0)
        d *= std::max(4.0 - mTuner->GetGammaMax(), 0.0);
    mAdjustment[1] = d;
    mTuner->AdjustLUT(*mGamma, mAdjustment);
}

// Turns a shifted white point into red, green and blue gains. The matrix takes RGB 1, 1, 1 to the
// sRGB white, so its inverse gives gains of 1 for centred sliders. If either matrix step fails,
// the adjustment and the LUT stay as they were.
void CAL_BeforeAfter::xySlider(QSlider* first, QSlider* second)
{
    colour::cmsCIExyY white;
    colour::cms_sRGB_White(white);
    colour::cmsCIExyYTRIPLE primaries;
    colour::cms_sRGB_Primaries(primaries);
    colour::MAT3 rgbToXyz;
    if (!colour::cmsBuildRGB2XYZtransferMatrix(rgbToXyz, white, primaries))
        return;
    colour::MAT3 xyzToRgb;
    if (!colour::MAT3inverse(rgbToXyz, xyzToRgb))
        return;
    colour::cmsCIExyY shifted = white;
    shifted.x += whiteOffset(first);
    shifted.y += whiteOffset(second);
    shifted.Y = 1.0;
    colour::cmsCIEXYZ xyz;
    colour::cmsxyY2XYZ(xyz, shifted);
    colour::VEC3 target;
    colour::VEC3init(target, xyz.X, xyz.Y, xyz.Z);
    colour::VEC3 gains;
    colour::MAT3eval(gains, xyzToRgb, target);
    mAdjustment[2] = gains.n[0];
    mAdjustment[3] = gains.n[1];
    mAdjustment[4] = gains.n[2];
    // Dividing by the largest gain keeps that channel at 1 and the others at or below it, so none
    // asks for more than full output: 1.05, 1.00, 0.84 become 1, 0.95, 0.80.
    const double largest = std::max({mAdjustment[2], mAdjustment[3], mAdjustment[4]});
    for (size_t i = 2; i <= 4; ++i)
        mAdjustment[i] /= largest;
    mTuner->AdjustLUT(*mGamma, mAdjustment);
}

void CAL_BeforeAfter::SlidersReset(bool apply)
{
    mAdjustment[2] = mAdjustment[3] = mAdjustment[4] = 1.0;
    mAdjustment[1] = 0.0;
    mAdjustment[0] = 1.0;
    mIgnoreSliderChange = true;
    // The ranges of these three start at 0, so half the maximum is the neutral middle, 50; slider
    // 0 is neutral at its maximum.
    for (int i : {2, 3, 1})
        m_Slider(i)->setValue(static_cast<int>(m_Slider(i)->maximum() / 2.0));
    m_Slider(0)->setValue(m_Slider(0)->maximum());
    mIgnoreSliderChange = false;
    if (apply)
        mTuner->AdjustLUT(*mGamma, mAdjustment);
}

void CAL_BeforeAfter::SlidersSave()
{
    mSliderValue = sliderPositions();
    mAdjustmentSave = mAdjustment;
}

void CAL_BeforeAfter::SlidersRestore()
{
    mIgnoreSliderChange = true;
    for (int i = 0; i < kSliders; ++i)
        m_Slider(i)->setValue(static_cast<int>(mSliderValue[static_cast<size_t>(i)]));
    mIgnoreSliderChange = false;
    // Taken from the copy, since the flag held back the handlers that would have worked it out
    // from the sliders.
    mAdjustment = mAdjustmentSave;
}

void CAL_BeforeAfter::SlidersSaveOriginal() { mSliderValueOriginal = sliderPositions(); }

void CAL_BeforeAfter::OnSwitchButton()
{
    if (mAfterCalibration) {
        // Saving has to come before the reset, or the tuning that SlidersRestore brings back would
        // be lost.
        SlidersSave();
        SlidersReset(false);
        m_world.GammaOff(*mGamma);
        mAfterCalibration = false;
        m_world.SetLinear(*mGamma);
        EnableDisableControls(false);
    } else {
        SlidersRestore();
        m_world.GammaOn(*mGamma);
        mAfterCalibration = true;
        EnableDisableControls(m_world.IsZentyrTuneableProfile(*mGamma));
        mTuner->AdjustLUT(*mGamma, mAdjustment);
    }
    SetTitles();
    BeforeAfterCanvas()->update();
}

int32_t CAL_BeforeAfter::writeTellingFailure(const std::function<int64_t()>& write)
{
    return ui::callTellingFailureOnce(
        m_dialogs, &store::ICCSupport::takingWriteCauses, [&] { return store::ICCSupport::signedStatus(write()); },
        {texts::Vosk3_10_Strings::IDS_ErrProfileCreation(), QString(), QString(), mGamma->GetMonitorHandle(), 6});
}

void CAL_BeforeAfter::OnResetButton()
{
    SlidersReset(true);
    SlidersSaveOriginal();
    (void)writeTellingFailure([this] { return mTuner->Remove(*mGamma); });
}

void CAL_BeforeAfter::OnSaveButton()
{
    const display::DisplayId display = mGamma->GetMonitorHandle();
    if (!m_world.profileHasOurTag(*mGamma)) {
        ui::DisplayError(m_dialogs, display, texts::Vosk3_10_Strings::IDS_ZentyrTuneNotOurProfile(), 0, QString(),
                         QString(), false, 6);
        return;
    }
    const SliderPositions positions = sliderPositions();
    // The baseline moves only once both writes succeeded, so a failed save still counts as
    // unsaved when the page is left.
    const int32_t status = writeTellingFailure([&] {
        const int64_t values = mTuner->TuneValuesSave(*mGamma, positions, mAdjustment);
        // The profile is updated only after the values were stored; a first status other than 0
        // ends the pair and is the one returned.
        return values != 0 ? values : mTuner->UpdateMonitorProfileVCGT(*mGamma);
    });
    if (status != 0)
        return;
    SlidersSave();
    SlidersSaveOriginal();
    ui::ConfirmRequest saved;
    saved.message = texts::Vosk3_10_Strings::IDS_ZentyrTuneAdjustmentsSaved();
    saved.showCancel = false;
    saved.okCaption = texts::DialogStrings::IDS_OK();
    saved.cancelCaption = texts::DialogStrings::IDS_Cancel();
    saved.defaultButton = 1;
    saved.display = display;
    saved.placement = 1;
    // Without preferences the message is skipped; the save itself is already done.
    if (store::Preferences* prefs = m_world.preferences())
        (void)ui::OKCancelDialog::DoModal(m_dialogs, *prefs, saved);
}

void CAL_BeforeAfter::m_ZentyrTuneSwitch_Action() { OnSwitchButton(); }
void CAL_BeforeAfter::m_ZentyrTuneReset_Action() { OnResetButton(); }

void CAL_BeforeAfter::m_ZentyrTuneSave_Action()
{
    // In the uncalibrated view the sliders and mAdjustment stand at neutral, so saving there would
    // store no tuning. Switching back restores the user's values first.
    if (!mAfterCalibration)
        OnSwitchButton();
    OnSaveButton();
}

}  // namespace zentyr::pages
