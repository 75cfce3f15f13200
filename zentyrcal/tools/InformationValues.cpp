/*
 * Turns one display's readings, target and fitted gammas into the multi-line strings of the
 * window's value labels. The state flags are read first and decide row by row whether a figure or
 * the "na" text appears; the figures then pass through small helpers that test, format and join
 * them. XYZ colours are reduced to chromaticities before they are shown or compared, since the
 * labels give x and y. Nothing is kept between calls, so a changed display needs a new call.
 */
#include "zentyrcal/tools/InformationValues.h"

#include "common/base/NumberFormat.h"
#include "common/colour/ColorSpaces.h"
#include "common/texts/Vosk3_10_Strings.h"

#include <QStringList>

#include <cmath>

namespace zentyr::tools {
namespace {

using colour::xyYColor;
using colour::XYZColor;

// Matched exactly, against doubles too: -1.0 is missing, while -0.5 would be formatted as a
// figure.
constexpr int kMissing = -1;

QString notApplicable() { return texts::Vosk3_10_Strings::IDS_NotApplicable(); }

// A damaged profile can leave a figure that is no number: it reads as missing.
QString shown(double value, const char* mask)
{
    if (!std::isfinite(value))
        return notApplicable();
    return QString::fromStdString(base::formatNumber(value, mask));
}

// The caller has already read the value when the condition is tested, so a false condition hides a
// figure but does not spare the getter call.
QString shownIf(bool condition, double value, const char* mask)
{
    return condition ? shown(value, mask) : notApplicable();
}

// Utils.CurLumUnits leaves cd/m² as they are; only -1 counts as missing.
QString luminanceIf(bool condition, double value, const char* mask)
{
    return shownIf(condition && value != kMissing, value, mask);
}

// A row without data must still be passed, as its "na" text: leaving it out would move the rows
// below it up into another row's place.
QString lines(std::initializer_list<QString> rows) { return QStringList(rows).join(QLatin1Char('\n')); }

// Takes its colour by value, so normalising leaves the caller's reading intact. In the result X
// and Y are read as CIE x and y, no longer as a luminance.
XYZColor chromaticity(XYZColor colour)
{
    colour::XYZNormalize(colour);
    return colour;
}

// A gamma of 2.2 with a fit of 0.01 reads "2.20 (0.01)". Both are tested first so that one bad
// number turns the whole row into "na" instead of leaving half a pair.
QString gammaLine(double gamma, double fit)
{
    if (!std::isfinite(gamma) || !std::isfinite(fit))
        return notApplicable();
    return shown(gamma, "#0.00") + QStringLiteral(" (") + shown(fit, "#0.00") + QLatin1Char(')');
}

// Expects colours that went through chromaticity(): their X and Y are handed on as x and y, and Y
// replaces whatever luminance they had. The reference white is D50.
double deltaE(const XYZColor& target, const XYZColor& measured, double Y)
{
    XYZColor white;
    colour::cmsD50_XYZ(white);
    return colour::CalculateDeltaE(xyYColor{target.X, target.Y, Y}, xyYColor{measured.X, measured.Y, Y}, white);
}

}  // namespace

InformationTexts informationTexts(const InformationGamma& display)
{
    InformationTexts texts;
    // The flags count as set at exactly 1; any other value reads as not done.
    const bool calibrated = display.HasBeenCalibrated() == 1;
    const bool corrected = display.HasBeenCalibratedToTargetTemp() == 1;
    const bool validated = display.HasBeenValidated() == 1;
    const bool luminanceTarget = display.mLuminanceMode() == 1;
    const bool whiteTarget = display.GetTargetKelvin() != kMissing;

    // The three rows have separate conditions. A display that is calibrated, has no luminance
    // target and was not calibrated to its target temperature shows a figure, "na", "na".
    texts.luminance = lines({luminanceIf(calibrated, display.GetUncWhiteLumTrue(), "##0.0"),
                             luminanceIf(luminanceTarget, display.GetTargetWhiteLuminance(), "##0.0"),
                             luminanceIf(corrected, display.GetCorrectedWhiteLuminance(), "##0.0")});
    texts.blackLevel = lines({luminanceIf(calibrated, display.GetUncorrectedBlackLuminance(), "#0.00"),
                              luminanceIf(luminanceTarget, display.GetTargetBlackLuminance(), "#0.00"),
                              luminanceIf(corrected, display.GetCorrectedBlackLuminance(), "#0.00")});

    // Kept as measured, because the ΔE of white below needs its Y; the normalised copy goes into
    // measured.
    const XYZColor correctedWhite = display.GetCorrectedWhite();
    const XYZColor uncorrected = chromaticity(display.GetUncorrectedWhite());
    const XYZColor target = chromaticity(display.GetTargetWhitePoint());
    const XYZColor measured = chromaticity(correctedWhite);
    texts.whitePointX = lines({shownIf(calibrated, uncorrected.X, "0.000"), shownIf(whiteTarget, target.X, "0.000"),
                               shownIf(corrected, measured.X, "0.000")});
    texts.whitePointY = lines({shownIf(calibrated, uncorrected.Y, "0.000"), shownIf(whiteTarget, target.Y, "0.000"),
                               shownIf(corrected, measured.Y, "0.000")});

    // Validated readings win over uncorrected ones. With validated 0 and calibrated 1 the
    // uncorrected primaries are shown; with both 0 they are still read, but each row becomes "na".
    const bool primaries = validated || calibrated;
    const XYZColor red = chromaticity(validated ? display.GetCorrectedRed() : display.GetUncorrectedRed());
    const XYZColor green = chromaticity(validated ? display.GetCorrectedGreen() : display.GetUncorrectedGreen());
    const XYZColor blue = chromaticity(validated ? display.GetCorrectedBlue() : display.GetUncorrectedBlue());
    texts.phosphorsX = lines({shownIf(primaries, red.X, "0.000"), shownIf(primaries, green.X, "0.000"),
                              shownIf(primaries, blue.X, "0.000")});
    texts.phosphorsY = lines({shownIf(primaries, red.Y, "0.000"), shownIf(primaries, green.Y, "0.000"),
                              shownIf(primaries, blue.Y, "0.000")});

    // Both colours of a line carry the same Y, so ΔE measures their chromaticities apart.
    QString whiteError = notApplicable(), grayError = notApplicable();
    // An error needs both a measured white and a target to hold it against; without either, both
    // rows stay "na".
    if (corrected && whiteTarget) {
        whiteError = shown(deltaE(target, measured, correctedWhite.Y), "#0.0");
        XYZColor targetGray;
        // targetGray is used just when the call answers 1, so white can have a figure while gray
        // stays "na". Both grays get a Y of 1.0, which leaves their own luminance out of the
        // result.
        if (display.GetTargetGray(targetGray) == 1)
            grayError = shown(deltaE(chromaticity(targetGray), chromaticity(display.GetCorrectedGray()), 1.0), "#0.0");
    }
    texts.colorTempDelta = lines({whiteError, grayError});

    const double targetGamma = display.GetTargetGamma();
    // The results of the two calls are ignored and the numbers decide: a calibrated display
    // without a gray ramp gives 0 and 0, shown as "0.00 (0.00)".
    double calibratedGamma = 0, calibratedFit = 0, uncalibratedGamma = 0, uncalibratedFit = 0;
    (void)display.GammaCalibrated(calibratedGamma, calibratedFit);
    (void)display.GammaUncalibrated(uncalibratedGamma, uncalibratedFit);
    // A target has no fit, so 2.2 reads "2.20 (0.00)". The special values -1 and 0 replace that
    // text afterwards; a NaN equals neither and keeps the "na" from gammaLine().
    QString targetLine = gammaLine(targetGamma, 0);
    if (targetGamma == kMissing)
        targetLine = notApplicable();
    else if (targetGamma == 0)
        targetLine = texts::Vosk3_10_Strings::IDS_Native();
    texts.gamma = lines({calibrated ? gammaLine(uncalibratedGamma, uncalibratedFit) : notApplicable(), targetLine,
                         calibrated ? gammaLine(calibratedGamma, calibratedFit) : notApplicable()});
    return texts;
}

}  // namespace zentyr::tools
