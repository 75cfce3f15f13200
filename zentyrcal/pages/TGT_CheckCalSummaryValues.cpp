// What page 29 reads of the display object, the texts of its six value labels and the verdict.
#include "zentyrcal/pages/TGT_CheckCalSummary.h"

#include "common/base/NumberFormat.h"
#include "common/colour/ColorSpaces.h"
#include "common/plugins/GammaObject.h"
#include "common/plugins/GammaTarget.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pages/CurrentDisplay.h"

#include <cmath>

namespace zentyr::pages {
namespace {

namespace codes = store::gamma_codes;
using ui::builder::Canvas;

// Lutorix.kGA_LumVisual, kGA_LumMeasured and kTGT_WhitePointNative.
constexpr int64_t kGA_LumVisual = 0, kGA_LumMeasured = 1;
constexpr int32_t kTGT_WhitePointNative = -1;

constexpr double kGammaLimit = 0.2;
constexpr double kWhitePointLimit = 1.0;  // ΔE*ab
constexpr double kBrightnessShare = 0.1;  // of the target
constexpr double kUnset = -1;

QString masked(double value, const char* mask) { return QString::fromStdString(base::formatNumber(value, mask)); }

// Utils.CurLumUnits: luminances stay in cd/m².
double CurLumUnits(double value) { return value; }

colour::XYZColor normalised(colour::XYZColor colour)
{
    colour::XYZNormalize(colour);
    return colour;
}

}  // namespace

void TGT_CheckCalSummary::SaveValues(int index)
{
    const plugins::GammaObject gamma = display();
    double measured = 0, fit = 0;
    gamma.GammaCalibrated(measured, fit);
    mGamma[index] = measured;
    mWhitePoint[index] = normalised(gamma.GetCorrectedWhite());
    mBlackLevel[index] = CurLumUnits(gamma.GetCorrectedBlackLuminance());
    mWhiteLevel[index] = CurLumUnits(gamma.GetCorrectedWhiteLuminance());
    mAmbient[index] = gamma.GetAmbientLightY();
}

void TGT_CheckCalSummary::SaveValuesTarget(int index)
{
    const plugins::GammaObject gamma = display();
    // A native or curve target carries the measured gamma.
    const double targetGamma = gamma.GetTargetGamma();
    mGamma[index] = targetGamma == 0 || targetGamma == -1 ? mGamma[kMeasured] : targetGamma;
    mWhitePoint[index] = normalised(gamma.GetTargetWhitePoint());
    // A set luminance is the target only when it is measured, at the largest program mode.
    const double black = CurLumUnits(gamma.GetTargetBlackLuminance());
    const double white = CurLumUnits(gamma.GetTargetWhiteLuminance());
    const bool measuredMode = gamma.mLuminanceMode() == kGA_LumMeasured && programMode() == 2;
    mBlackLevel[index] = measuredMode && black != kUnset ? black : mBlackLevel[kMeasured];
    mWhiteLevel[index] = measuredMode && white != kUnset ? white : mWhiteLevel[kMeasured];
}

void TGT_CheckCalSummary::DisplayValueGamma(int index, QLabel* label) const
{
    const double measured = mGamma[index], target = mGamma[kTarget];
    label->setText(masked(std::abs(measured - target) <= kGammaLimit ? target : measured, "#0.0"));
}

void TGT_CheckCalSummary::DisplayTargetGamma(int index, QLabel* label) const
{
    const double target = mGamma[index];
    if (target == 0)
        label->setText(text("Vosk3_10_Strings.IDS_Native"));
    else if (target == -1)
        label->setText(curveName());
    else
        label->setText(masked(target, "#0.0"));
}

QString TGT_CheckCalSummary::curveName() const
{
    display();  // fails without a display object
    return currentTarget(sheet())->GetCurveName();
}

void TGT_CheckCalSummary::DisplayValueBrightness(int index, QLabel* label) const
{
    const bool shown = programMode() == 2;
    label->setText(mWhiteLevel[kTarget] != kUnset && shown ? masked(mWhiteLevel[index], "#0.0")
                                                           : text("Vosk3_10_Strings.IDS_NotApplicable"));
    if (!shown)
        label->hide();
}

void TGT_CheckCalSummary::DisplayTargetBrightness(int index, QLabel* label) const
{
    label->setText(mWhiteLevel[kTarget] != kUnset && programMode() == 2 ? masked(mWhiteLevel[index], "#0.0")
                                                                        : text("Vosk3_10_Strings.IDS_NotApplicable"));
    if (display().mLuminanceMode() != kGA_LumMeasured)
        label->hide();
}

void TGT_CheckCalSummary::DisplayValueWhitePoint(int index, QLabel* label) const
{
    // The two line ends are the label's own: the target label has none.
    const colour::XYZColor& white = mWhitePoint[index];
    label->setText(masked(white.X, "0.000") + QStringLiteral("  ") + masked(white.Y, "0.000") + QStringLiteral("\n\n"));
}

void TGT_CheckCalSummary::DisplayTargetWhitepoint(int index, QLabel* label) const
{
    const colour::XYZColor& white = mWhitePoint[index];
    label->setText(masked(white.X, "0.000") + QStringLiteral("  ") + masked(white.Y, "0.000"));
}

bool TGT_CheckCalSummary::DisplayFlags()
{
    const plugins::GammaObject gamma = display();
    bool result = true;

    SetFlag(m_Acceptable(kGammaRow), true);
    if (std::abs(mGamma[kMeasured] - mGamma[kTarget]) > kGammaLimit) {
        SetFlag(m_Acceptable(kGammaRow), false);
        result = false;
    }

    if (gamma.GetTargetKelvin() == kTGT_WhitePointNative) {
        ClearFlag(m_Acceptable(kWhitePointRow));
    } else {
        SetFlag(m_Acceptable(kWhitePointRow), true);
        // The normalised triples as xyY: Y = y, so the lightness comes from y alone.
        colour::XYZColor d50;
        colour::cmsD50_XYZ(d50);
        const double deltaE = colour::CalculateDeltaE(colour::XYZ2xyY(mWhitePoint[kTarget]),
                                                      colour::XYZ2xyY(mWhitePoint[kMeasured]), d50);
        if (deltaE > kWhitePointLimit) {
            SetFlag(m_Acceptable(kWhitePointRow), false);
            result = false;
        }
    }

    // Without a measured white luminance the target is -1: nothing to compare, so the row is
    // cleared rather than failed against a negative limit.
    const double target = mWhiteLevel[kTarget];
    if (gamma.mLuminanceMode() == kGA_LumVisual || target < 0) {
        ClearFlag(m_Acceptable(kBrightnessRow));
    } else {
        // An LCD shows no pass mark, only a fail mark.
        if (gamma.GetMonitorType() == codes::kGA_MonitorLCD)
            ClearFlag(m_Acceptable(kBrightnessRow));
        else
            SetFlag(m_Acceptable(kBrightnessRow), true);
        if (std::abs(mWhiteLevel[kMeasured] - target) > kBrightnessShare * target) {
            SetFlag(m_Acceptable(kBrightnessRow), false);
            result = false;
        }
    }
    return result;
}

void TGT_CheckCalSummary::SetFlag(Canvas* flag, bool pass)
{
    // The cache loads each picture once and the three flags share it.
    flag->setBackdrop(m_context.pictures
                          ? m_context.pictures->picture(QString::fromLatin1(pass ? kPassPicture : kFailPicture))
                          : QPixmap());
}

void TGT_CheckCalSummary::ClearFlag(Canvas* flag) { flag->setBackdrop(QPixmap()); }

}  // namespace zentyr::pages
