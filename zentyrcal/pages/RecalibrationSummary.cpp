/*
 * Turns a display's target settings into three lines of text: gamma, white point and luminance.
 * Each line first tests for special values, such as a gamma of 0 or -1, a kelvin code of 0 or
 * below, or a luminance of -1; other values are printed through a number mask. The target is only
 * read.
 */
#include "zentyrcal/pages/RecalibrationSummary.h"

#include "zentyrcal/pagekit/Popups.h"

#include "common/base/NumberFormat.h"
#include "common/colour/ColorSpaces.h"

namespace zentyr::pages {
namespace {

constexpr int64_t kLumMeasured = 1;

QString masked(double value, const char* mask) { return QString::fromStdString(base::formatNumber(value, mask)); }

}  // namespace

QString summaryGamma(const plugins::IGammaTarget& target, const SummaryTexts& texts)
{
    const double gamma = target.GetTargetGamma();
    if (gamma == 0.0)
        return texts.native;
    if (gamma == -1.0) {
        QString name = target.GetCurveName();
        Popups::RemoveSuffix(name);
        return name;
    }
    QString written = masked(gamma, "#0.00");
    // The mask gives two decimals and one trailing zero is dropped: 2.20 becomes "2.2", 2.00
    // becomes "2.0" and 2.25 stays.
    if (written.endsWith(QLatin1Char('0')))
        written.chop(1);
    return written;
}

QString summaryWhitePoint(const plugins::IGammaTarget& target, const SummaryTexts& texts)
{
    const int32_t code = target.GetTargetKelvin();
    if (code == -1)
        return texts.uncorrected;
    // -1 is already handled above; -65 becomes "D65".
    if (code < 0)
        return masked(-code, "\\D#");
    if (code == 0) {
        colour::XYZColor white = target.GetTargetWhitePoint();
        colour::XYZNormalize(white);
        return masked(white.X, "\\x\\ #0.000") + QLatin1Char(' ') + masked(white.Y, "\\y\\ #0.000");
    }
    return masked(code, "#\\K");
}

QString summaryLuminance(const plugins::IGammaTarget& target, const SummaryTexts& texts)
{
    if (target.mLuminanceMode() != kLumMeasured)
        return texts.native;
    const double luminance = target.GetTargetWhiteLuminance();
    return luminance == -1.0 ? texts.toBeDetermined : masked(luminance, "#0");
}

QString settingsSummary(const plugins::IGammaTarget& target, const SummaryTexts& texts)
{
    return summaryGamma(target, texts) + QLatin1Char('\n') + summaryWhitePoint(target, texts) + QLatin1Char('\n') +
        summaryLuminance(target, texts);
}

}  // namespace zentyr::pages
