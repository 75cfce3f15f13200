// The information window's value labels by display state: what shows "na", which reading a
// row takes and how each figure is masked.
#include "zentyrcal/tools/InformationValues.h"
#include "common/colour/ColorSpaces.h"
#include "tests/zentyrcal/tools/InformationDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace zentyr::test {

using namespace tools;
namespace {

using XYZ = colour::XYZColor;
using Texts = InformationTexts;

XYZ fromxyY(double x, double y, double Y) { return colour::xyY2XYZ({x, y, Y}); }

// Calibrated to 6500 K from a white at x 0.3100, y 0.3200, its corrected white at x 0.3200,
// y 0.3300 and 100 cd/m².
void calibratedTo6500(RecordingInformationGamma& d)
{
    d.calibrated = 1;
    d.calibratedToTarget = 1;
    // Y is 150, yet no luminance row shows 150.0: that line follows GetUncWhiteLumTrue, which
    // stays at -1 unless a row sets it.
    d.uncorrectedWhite = fromxyY(0.3100, 0.3200, 150);
    d.correctedWhite = fromxyY(0.3200, 0.3300, 100);
}

// Chromaticity x is X / (X + Y + Z): kRed gives 41.2 / 64.4 = 0.640 and kRedAfter 40 / 62 = 0.645.
// The two sets differ in x and y for each primary at three decimals, so the expected text tells
// which set was read.
const XYZ kRed{41.2, 21.3, 1.9}, kGreen{35.8, 71.5, 11.9}, kBlue{18.0, 7.2, 95.0};
const XYZ kRedAfter{40.0, 20.0, 2.0}, kGreenAfter{30.0, 65.0, 10.0}, kBlueAfter{17.0, 7.0, 90.0};

// Each row starts from a fresh display, applies its state and compares one label. The lines of a
// label are uncalibrated, target and calibrated; those of the primaries are red, green and blue,
// and those of colorTempDelta the white point and the gray.
TEST(InformationValues, RowsByDisplayState)
{
    const struct {
        const char* name;
        std::function<void(RecordingInformationGamma&)> state;
        // A pointer to member names the label to compare, so one loop serves labels of different
        // kinds.
        QString Texts::*label;
        QString text;
    } rows[] = {
        {"nothing measured: luminance", [](auto&) {}, &Texts::luminance, "na\nna\nna"},
        {"nothing measured: black", [](auto&) {}, &Texts::blackLevel, "na\nna\nna"},
        {"nothing measured: white x", [](auto&) {}, &Texts::whitePointX, "na\n0.313\nna"},
        {"nothing measured: white y", [](auto&) {}, &Texts::whitePointY, "na\n0.329\nna"},
        {"nothing measured: primaries x", [](auto&) {}, &Texts::phosphorsX, "na\nna\nna"},
        {"nothing measured: primaries y", [](auto&) {}, &Texts::phosphorsY, "na\nna\nna"},
        {"nothing measured: colour error", [](auto&) {}, &Texts::colorTempDelta, "na\nna"},
        {"nothing measured: gamma", [](auto&) {}, &Texts::gamma, "na\n2.20 (0.00)\nna"},
        {"luminance target: white",
         [](auto& d) {
             // The mode is what brings out the target line: 120 then shows as "120.0" and 0.5 as
             // "0.50". The row that sets the same figures and leaves the mode at 0 expects "na".
             d.luminanceMode = 1;
             d.targetWhite = 120;
             d.targetBlack = 0.5;
         },
         &Texts::luminance, "na\n120.0\nna"},
        {"luminance target: black",
         [](auto& d) {
             d.luminanceMode = 1;
             d.targetWhite = 120;
             d.targetBlack = 0.5;
         },
         &Texts::blackLevel, "na\n0.50\nna"},
        {"luminance target without the mode",
         [](auto& d) {
             d.targetWhite = 120;
             d.targetBlack = 0.5;
         },
         &Texts::luminance, "na\nna\nna"},
        // CIE 1976 against D50 gives 3.84 here.
        {"white error against the target's own chromaticity", calibratedTo6500, &Texts::colorTempDelta, "3.8\nna"},
        {"white error against a target of exactly 0.313, 0.329",
         [](auto& d) {
             calibratedTo6500(d);
             // The default target is nearer x 0.3127, y 0.3290. Putting the rounded pair in its
             // place moves the error from 3.8 to 3.7, so the two rows together show that the
             // target is not rounded before the error is taken.
             d.targetWhitePoint = fromxyY(0.313, 0.329, 100);
         },
         &Texts::colorTempDelta, "3.7\nna"},
        {"gray error when the target's curves agree",
         [](auto& d) {
             calibratedTo6500(d);
             d.targetGrayEqual = 1;
             d.targetGray = fromxyY(0.3127, 0.3290, 100);
             // The two grays are far apart in luminance, 100 against 20, and the expected error is
             // still only 0.8.
             d.correctedGray = fromxyY(0.3200, 0.3300, 20);
         },
         &Texts::colorTempDelta, "3.8\n0.8"},
        {"native white point: no target white",
         [](auto& d) {
             calibratedTo6500(d);
             // A kelvin of -1 takes away the target line although targetWhitePoint still holds its
             // x of 0.313. The measured lines stay, 0.310 before and 0.320 after.
             d.kelvin = -1;
             d.targetGrayEqual = 1;
         },
         &Texts::whitePointX, "0.310\nna\n0.320"},
        {"native white point: no colour error",
         [](auto& d) {
             calibratedTo6500(d);
             d.kelvin = -1;
             d.targetGrayEqual = 1;
         },
         &Texts::colorTempDelta, "na\nna"},
        {"gamma not adjusted", [](auto& d) { d.targetGamma = 0; }, &Texts::gamma, "na\nDo Not Adjust\nna"},
        {"no gamma target", [](auto& d) { d.targetGamma = -1; }, &Texts::gamma, "na\nna\nna"},
        {"validated: the corrected primaries",
         [](auto& d) {
             d.calibrated = 1;
             // With this flag the corrected set is shown: 40 / 62 = 0.645, 30 / 105 = 0.286, 17 /
             // 114 = 0.149. calibratedToTarget is still 0, so the primaries do not depend on it.
             d.validated = 1;
             d.uncorrected[0] = kRed, d.uncorrected[1] = kGreen, d.uncorrected[2] = kBlue;
             d.corrected[0] = kRedAfter, d.corrected[1] = kGreenAfter, d.corrected[2] = kBlueAfter;
         },
         &Texts::phosphorsX, "0.645\n0.286\n0.149"},
        {"only calibrated: the uncorrected primaries",
         [](auto& d) {
             // Both sets are filled but validated stays 0, so the uncorrected one is shown: 21.3 /
             // 64.4 = 0.331, 71.5 / 119.2 = 0.600, 7.2 / 120.2 = 0.060.
             d.calibrated = 1;
             d.uncorrected[0] = kRed, d.uncorrected[1] = kGreen, d.uncorrected[2] = kBlue;
             d.corrected[0] = kRedAfter, d.corrected[1] = kGreenAfter, d.corrected[2] = kBlueAfter;
         },
         &Texts::phosphorsY, "0.331\n0.600\n0.060"},
        {"luminances of 0 are shown",
         [](auto& d) {
             calibratedTo6500(d);
             // 0 is a reading and -1 is none, so a check for missing values must not take 0 for
             // absent.
             d.uncorrectedWhiteTrue = 0;
             d.correctedWhiteLuminance = 0;
         },
         &Texts::luminance, "0.0\nna\n0.0"},
        {"black of 0 is shown",
         [](auto& d) {
             calibratedTo6500(d);
             d.uncorrectedBlack = 0;
             d.correctedBlack = 0.126;
         },
         &Texts::blackLevel, "0.00\nna\n0.13"},
        {"calibrated: both fitted gammas",
         [](auto& d) {
             d.calibrated = 1;
             d.uncalibratedGamma[0] = 2.31, d.uncalibratedGamma[1] = 0.42;
             // 2.204 and 0.016 round to 2.20 and 0.02. The (0.00) on the target line comes from
             // neither fitted pair.
             d.calibratedGamma[0] = 2.204, d.calibratedGamma[1] = 0.016;
         },
         &Texts::gamma, "2.31 (0.42)\n2.20 (0.00)\n2.20 (0.02)"},
        {"a fit that is no number reads as missing",
         [](auto& d) {
             d.calibrated = 1;
             // One bad figure spoils its whole line: here the fit is bad and the gamma is 0, in
             // the next pair the gamma is bad and the fit is 0, and both lines read "na".
             d.uncalibratedGamma[1] = std::numeric_limits<double>::quiet_NaN();
             d.calibratedGamma[0] = std::numeric_limits<double>::infinity();
         },
         &Texts::gamma, "na\n2.20 (0.00)\nna"},
        {"a luminance that is no number reads as missing",
         [](auto& d) {
             d.calibrated = 1;
             d.uncorrectedWhiteTrue = std::numeric_limits<double>::quiet_NaN();
         },
         &Texts::luminance, "na\nna\nna"},
    };
    for (const auto& row : rows) {
        // Names the row in a failure; since EXPECT_EQ does not stop the loop, the later rows still
        // run.
        SCOPED_TRACE(row.name);
        RecordingInformationGamma display;
        row.state(display);
        EXPECT_EQ(informationTexts(display).*row.label, row.text);
    }
}

// Two rows that differ only in the reading or flag they follow.
TEST(InformationValues, TheTrueUncorrectedWhiteAndTheCalibrationFlagDecide)
{
    RecordingInformationGamma display;
    display.calibrated = 1;
    // Rounds to 151.3. Had the label taken the Y of uncorrectedWhite, it would read 148.0.
    display.uncorrectedWhiteTrue = 151.26;
    display.uncorrectedWhite = {95.0, 148.0, 108.0};  // another white: not the row's
    display.uncalibratedGamma[0] = 2.31, display.uncalibratedGamma[1] = 0.42;
    display.calibratedGamma[0] = 2.25, display.calibratedGamma[1] = 0.1;
    ASSERT_EQ(display.calibratedToTarget, 0);
    const Texts texts = informationTexts(display);
    EXPECT_EQ(texts.luminance, "151.3\nna\nna");
    EXPECT_EQ(texts.gamma, "2.31 (0.42)\n2.20 (0.00)\n2.25 (0.10)") << "calibrated, though not to the target";
    // The comparison covers order as well as count: target, calibrated, uncalibrated, which is not
    // the order of the printed lines. Moving a read in informationTexts breaks it.
    EXPECT_EQ(display.calls, (QStringList{"GetTargetGamma", "GammaCalibrated", "GammaUncalibrated"}))
        << "each read once";
}

}  // namespace
}  // namespace zentyr::test
