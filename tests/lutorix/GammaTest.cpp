/*
 * These tests run CCalGB and its sibling classes against a simulated display and check target
 * curves, white points, undo and reset copies, gamma fits and error codes. The fixture installs a
 * callback object and calls CreateDefault, so a test starts from 64-point curves of gamma 2.2, a
 * 6500 K white and a saved reset copy, but no undo copy. Two states steer much of the behaviour:
 * the tests create uncorrected curves to make the object count as calibrated, and corrected curves
 * to make it count as validated. Several tests give the object deliberately different data first,
 * so that a call which does nothing cannot pass.
 */
#include "lutorix/CalKinds.h"
#include "lutorix/ColorSpaces.h"
#include "lutorix/HostCallbacks.h"
#include "platform/plugin/TextBuffer.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/lutorix/LutorixTestHost.h"
#include "tests/support/RigTools.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

using namespace zentyr::lutorix;
using test::RecordingCallbacks;

namespace {

// Member order matters: callbacks is built from core.host(), so core must be declared first, and
// display must exist before SetUp calls CreateDefault, which reports an error when there is no
// display. Destruction runs the other way, so gamma goes before the things it was set up with.
class GammaTest : public testing::Test {
protected:
    void SetUp() override
    {
        RBA_SetObject(callbacks.object());
        ASSERT_EQ(gamma.CreateDefault(), 0);
    }
    // Checks the stored points, not the values between them. Point i must lie at x = i / (points -
    // 1) with y = x to the power gamma: with 11 points and gamma 2.0, point 5 is (0.5, 0.25). The
    // assertions leave this helper only, so the calling test carries on after a null curve.
    static void expectCurve(const CSpline* curve, int points, double gammaValue)
    {
        ASSERT_NE(curve, nullptr);
        ASSERT_EQ(curve->GetNumberOfPoints(), points);
        for (int i = 0; i < points; ++i) {
            const double x = i / double(points - 1);
            EXPECT_NEAR(curve->GetX(i), x, 1e-12);
            EXPECT_NEAR(curve->GetY(i), std::pow(x, gammaValue), 1e-12);
        }
    }
    // The numbers agree with one another, so the display model can be solved: in X, 41.2 + 35.8 +
    // 18.0 = 95.0. The gray is 0.25 of the white because 0.5 squared is 0.25. Tests that need a
    // degenerate display spoil one field afterwards.
    void fillMeasurements(Gamma& g)
    {
        g.mUncorrectedRed = {41.2, 21.3, 1.9};
        g.mUncorrectedGreen = {35.8, 71.5, 11.9};
        g.mUncorrectedBlue = {18.0, 7.2, 95.0};
        g.mUncorrectedWhite = {95.0, 100.0, 108.8};  // the sum of the primaries
        // Mid gray of a display with gamma 2.0 in every channel.
        g.mUncorrectedGray = {95.0 * 0.25, 25.0, 108.8 * 0.25};
    }

    test::CoreHost core;
    RecordingCallbacks callbacks{core.host(), RecordingCallbacks::Kind::Full};
    test::BoundRig display;
    CCalGB gamma;
};

}  // namespace

TEST_F(GammaTest, CreateDefaultState)
{
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        expectCurve(gamma.mTargetCurve[c].get(), 64, 2.2);
        // The type decides what is read between points. On 63 steps x = 0.05 falls at 3.15, and
        // the straight line from point 3 to point 4 lies about 1.7 percent above the true power
        // there, just inside the 2 percent allowed below.
        EXPECT_EQ(gamma.mTargetCurve[c]->GetSplineType(), kSplineLinear);
        // Between the points as well: the shadows are those of the gamma named.
        EXPECT_NEAR(gamma.mTargetCurve[c]->GetYValX(0.05) / std::pow(0.05, 2.2), 1.0, 0.02);
        expectCurve(gamma.mCalibrationCurve[c].get(), 256, 1.0);
        expectCurve(gamma.mResetCurve[c].get(), 64, 2.2);
    }
    ASSERT_NE(gamma.mGlobalCurve, nullptr);
    EXPECT_EQ(gamma.mGlobalCurve->GetNumberOfPoints(), 11);
    EXPECT_EQ(gamma.mTargetGamma, 2.2);
    EXPECT_EQ(gamma.GetTargetKelvin(), 6500);
    const xyzColor d65 = Kelvin2XYZ(6500);
    // The target white is kept relative to its own luminance, so Y is exactly 1 and X and Z are
    // ratios.
    EXPECT_DOUBLE_EQ(gamma.mTargetWhite.X, d65.X / d65.Y);
    EXPECT_EQ(gamma.mTargetWhite.Y, 1.0);
    // Four entries, because gray has its own set of readings at index 3 after the three colours.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(gamma.mUncorrectedRaw.mCount[c], 0);
        EXPECT_EQ(gamma.mCorrectedRaw.mTime[c], 0);
    }
    EXPECT_FALSE(gamma.CanUndo());
    EXPECT_EQ(gamma.IsGammaOn(), 0);
    EXPECT_EQ(gamma.GetCalType(), kGTCalGB);
    EXPECT_EQ(gamma.mRecalibrationPeriod, 14);
    EXPECT_FALSE(gamma.HasBeenValidated());
    EXPECT_FALSE(gamma.HasBeenCalibrated());
    char name[1024];
    gamma.GetTargetName(name);
    // No target path has been set, so the name is put together from the gamma and the temperature.
    EXPECT_STREQ(name, "2.2-6500");
    gamma.GetCurveName(name);
    EXPECT_STREQ(name, "Gamma 2.2");
    EXPECT_EQ(gamma.mDisplayDescriptor.GetDeviceUUIDString(), display.uuid());
    EXPECT_EQ(gamma.mDisplayDescriptor.GetDisplayDepth(), 8);
}

// Builds a German locale into a temporary folder (glibc reads LOCPATH), so the test does not
// depend on which locales the machine has installed.
TEST_F(GammaTest, CurveNameUsesTheCLocaleWhateverTheProgramsLocale)
{
    QTemporaryDir folder;
    const QString localePath = folder.path() + "/de_DE.UTF-8";
    if (QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", localePath}) != 0)
        ZENTYR_MISSING_TOOL(zentyr::test::rig::germanLocale, "localedef cannot build de_DE here");
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // call to it.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    qputenv("LOCPATH", QFile::encodeName(folder.path()));
    // LOCPATH has to be in the environment before this call, since glibc looks for the locale's
    // files at this point.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%3.1f", 2.2);
    CCalG other;
    // This runs while the decimal comma is in force, so a name written with the program's locale
    // would come out as "Gamma 2,2".
    other.CreateDefault();
    std::setlocale(LC_NUMERIC, previous.c_str());
    qunsetenv("LOCPATH");
    EXPECT_STREQ(probe, "2,2");  // the program's locale really has a decimal comma
    char name[1024];
    other.GetCurveName(name);
    EXPECT_STREQ(name, "Gamma 2.2");
}

TEST_F(GammaTest, SetTargetGammaExtRebuildsTheCurvesWithUndo)
{
    char path[1024];
    // Set before the gamma changes so that the undo copy holds a path that can be told from the
    // later one.
    gamma.SetTargetPath("Disk:Targets:Before.tgt");
    gamma.SetTargetGammaExt(2.4);
    for (int c = 0; c < 3; ++c)
        expectCurve(gamma.mTargetCurve[c].get(), 64, 2.4);
    EXPECT_EQ(gamma.mTargetGamma, 2.4);
    expectCurve(gamma.mResetCurve[0].get(), 64, 2.4);
    expectCurve(gamma.mGlobalCurve.get(), 11, 1.0);
    ASSERT_TRUE(gamma.CanUndo());

    // Neither this call nor the path change below makes a new undo copy. The one taken by
    // SetTargetGammaExt(2.4) still holds gamma 2.2 curves, 6500 K and the first path, so a single
    // Undo brings back all three.
    gamma.SetTargetWhitePoint(int16_t(5000));
    gamma.SetTargetPath("Disk:Targets:After.tgt");
    gamma.Undo();
    expectCurve(gamma.mTargetCurve[0].get(), 64, 2.2);
    EXPECT_EQ(gamma.GetTargetKelvin(), 6500);
    gamma.GetTargetPath(path);
    EXPECT_STREQ(path, "Disk:Targets:Before.tgt");
    EXPECT_EQ(gamma.mTargetGamma, 2.4);  // not part of the undo copy
    // There is one level of undo, and restoring uses it up.
    EXPECT_FALSE(gamma.CanUndo());
    gamma.SetTargetGammaExt(0.0);  // white point only: empty curves
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(gamma.mTargetCurve[c]->GetNumberOfPoints(), 0);
    EXPECT_EQ(gamma.mTargetGamma, 0.0);
    expectCurve(gamma.mUndoCurve[0].get(), 64, 2.2);
    // From the emptied curves straight to a gamma again: a real 64-point curve.
    gamma.SetTargetGammaExt(1.8);
    for (int c = 0; c < 3; ++c)
        expectCurve(gamma.mTargetCurve[c].get(), 64, 1.8);
    // The call with 1.8 replaced the undo copy, which now holds the emptied curves and no longer
    // those of gamma 2.2. The first Undo therefore gives curves without points, and the second
    // finds no copy.
    gamma.Undo();
    gamma.Undo();  // nothing more to restore
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(gamma.mTargetCurve[c]->GetNumberOfPoints(), 0);
}

TEST_F(GammaTest, TheNumberAloneShapesTheCurvesWhenItNamesAGamma)
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    // The number is stored in every case, but only a positive gamma rebuilds the curves. Zero, a
    // negative value and NaN leave the 11 drawn points as they are.
    const struct {
        const char* name;
        double gamma;
        bool shapes;
    } cases[] = {
        {"a gamma", 2.4, true},
        {"the white point only", 0.0, false},  // the curves stay to be read
        {"a drawn curve", -1.0, false},
        {"not a number", notANumber, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCalGB g;
        ASSERT_EQ(g.CreateDefault(), 0);
        // Curves of gamma 3 with 11 points, as an edit might leave them, and a validated display.
        CSpline drawn;
        // Eleven points of gamma 3 differ from the default in both count and shape, so untouched
        // curves cannot be mistaken for rebuilt ones.
        ASSERT_EQ(drawn.InitSpline(kSplineLinear, 11, 0.0, 1.0), 0);
        drawn.SetSplineGamma(3.0);
        for (int16_t (Gamma::*update)(const CSpline*) :
             {&Gamma::UpdateRedTarget, &Gamma::UpdateGreenTarget, &Gamma::UpdateBlueTarget})
            (g.*update)(&drawn);
        // Saves the drawn curves as the reset copy too. Otherwise that copy would still hold the
        // 64 default points, and the check on mResetCurve could not show whether it was left
        // alone.
        g.SaveReset();
        // Having corrected curves is what makes HasBeenValidated true, so their loss can be seen
        // after the call.
        ASSERT_EQ(g.ResizeCorrected(256), 0);

        g.SetTargetGamma(c.gamma);
        // NaN compares unequal to itself, so the stored value needs its own test.
        if (std::isnan(c.gamma))
            EXPECT_TRUE(std::isnan(g.mTargetGamma));
        else
            EXPECT_EQ(g.mTargetGamma, c.gamma);
        for (int ch = 0; ch < 3; ++ch) {
            expectCurve(g.mTargetCurve[ch].get(), c.shapes ? 64 : 11, c.shapes ? c.gamma : 3.0);
            expectCurve(g.mResetCurve[ch].get(), c.shapes ? 64 : 11, c.shapes ? c.gamma : 3.0);
        }
        EXPECT_EQ(g.HasBeenValidated(), !c.shapes) << "new curves discard the corrected ones";
        EXPECT_FALSE(g.CanUndo()) << "only the popup's choice is undone";
    }

    // Curves restored from a profile are sampled data; a gamma named later is a real curve again.
    uint8_t bytes[256];
    for (int i = 0; i < 256; ++i)
        bytes[i] = uint8_t(i);
    const struct {
        const char* name;
        void (*named)(Gamma&);
    } namings[] = {
        {"by its number", [](Gamma& g) { g.SetTargetGamma(2.2); }},
        {"in the popup", [](Gamma& g) { g.SetTargetGammaExt(2.2); }},
    };
    for (const auto& n : namings) {
        SCOPED_TRACE(n.name);
        // This leaves the curves as sampled data with 256 points. Naming a gamma must change the
        // spline type as well as the values, or reads between points would still follow the
        // sampled rule.
        ASSERT_EQ(gamma.SetTargetCurves(bytes, bytes, bytes), 0);
        n.named(gamma);
        for (int ch = 0; ch < 3; ++ch) {
            expectCurve(gamma.mTargetCurve[ch].get(), 64, 2.2);
            EXPECT_EQ(gamma.mTargetCurve[ch]->GetSplineType(), kSplineLinear);
            EXPECT_NEAR(gamma.mTargetCurve[ch]->GetYValX(0.05) / std::pow(0.05, 2.2), 1.0, 0.02);
        }
    }
}

TEST_F(GammaTest, DumpCurvesWritesTheUncalibratedCurves)
{
    // Three points put x at 0, 0.5 and 1, so the middle row of the gray column reads 0.5 squared,
    // 0.250. The inverse gray column stays at 0.500 because changing a forward curve does not
    // recompute its inverse.
    gamma.ResizeUncorrected(3);
    gamma.mUncCurve[kGA_Gra]->SetSplineGamma(2.0);
    char* text = nullptr;
    size_t size = 0;
    // The buffer and its size are valid once the stream has been flushed or closed, so the text is
    // compared after fclose and then freed by the test.
    FILE* file = open_memstream(&text, &size);
    gamma.DumpCurves(file);
    std::fclose(file);
    EXPECT_STREQ(text,
                 "uncRed, uncGrn, uncBlu, uncGra, invUncRed, invUncGrn, invUncBlu, invUncGra\n"
                 "0.000, 0.000, 0.000, 0.000, 0.000, 0.000, 0.000, 0.000\n"
                 "0.500, 0.500, 0.500, 0.250, 0.500, 0.500, 0.500, 0.500\n"
                 "1.000, 1.000, 1.000, 1.000, 1.000, 1.000, 1.000, 1.000\n");
    std::free(text);
}

TEST_F(GammaTest, ResetBringsTheSavedCopyBack)
{
    CCalRGB fresh;
    fresh.AllocateTarget(11);
    fresh.AllocateGlobal(11);
    fresh.mTargetCurve[0]->SetSplineGamma(3.0);
    fresh.Reset();  // nothing saved: nothing changes
    expectCurve(fresh.mTargetCurve[0].get(), 11, 3.0);

    // Changes the live curves directly. The saved copy dates from CreateDefault and does not
    // follow such edits, so Reset returns to gamma 2.2 and a straight global curve.
    gamma.mTargetCurve[1]->SetSplineGamma(1.5);
    gamma.mGlobalCurve->SetSplineGamma(2.0);
    gamma.Reset();
    expectCurve(gamma.mTargetCurve[1].get(), 64, 2.2);
    expectCurve(gamma.mGlobalCurve.get(), 11, 1.0);
}

TEST_F(GammaTest, TargetWhitePoints)
{
    const xyzColor before = gamma.mTargetWhite;
    // Choosing a temperature stores just the number. mTargetWhite keeps its old value, and
    // GetTargetWhitePoint works the white out from the temperature when asked, so reading the
    // field directly can give a stale white.
    gamma.SetTargetWhitePoint(int16_t(14000));
    EXPECT_EQ(gamma.GetTargetKelvin(), 14000);
    EXPECT_EQ(gamma.mTargetWhite.X, before.X);
    EXPECT_DOUBLE_EQ(gamma.GetTargetWhitePoint().X, Kelvin2XYZ(14000).X);
    // This code yields 0.3127 and 0.329 as they stand, so callers cannot rely on Y being 1 for
    // every white point.
    gamma.SetTargetWhitePoint(int16_t(-65));
    EXPECT_DOUBLE_EQ(gamma.GetTargetWhitePoint().X, 0.3127);
    EXPECT_DOUBLE_EQ(gamma.GetTargetWhitePoint().Y, 0.329);
    // With the native white point chosen, the getter answers with the 6500 K white.
    gamma.SetTargetWhitePoint(kTGT_WhitePointNative);
    EXPECT_DOUBLE_EQ(gamma.GetTargetWhitePoint().Z, Kelvin2XYZ(6500).Z);
    // A white given as a colour is divided by its luminance, 90 / 100 = 0.9 and 80 / 100 = 0.8.
    // The temperature becomes 0, the code for a white held as XYZ.
    ASSERT_EQ(gamma.SetTargetWhitePoint(xyzColor{90, 100, 80}), 0);
    EXPECT_EQ(gamma.GetTargetKelvin(), 0);
    EXPECT_DOUBLE_EQ(gamma.GetTargetWhitePoint().X, 0.9);
    EXPECT_DOUBLE_EQ(gamma.GetTargetWhitePoint().Z, 0.8);

    // A white without luminance is refused and changes nothing.
    for (const xyzColor bad : {xyzColor{1, 0, 1}, xyzColor{std::numeric_limits<double>::quiet_NaN(), 1, 1}}) {
        // Both states are set up again for each bad white, so the checks show that it is refused
        // before the temperature is replaced or the corrected curves are dropped.
        gamma.SetTargetWhitePoint(int16_t(6500));
        gamma.ResizeCorrected(256);
        EXPECT_EQ(gamma.SetTargetWhitePoint(bad), kErrDegenerateRange);
        EXPECT_EQ(gamma.GetTargetKelvin(), 6500);
        EXPECT_TRUE(gamma.HasBeenValidated());
    }
}

TEST_F(GammaTest, LuminancesNamesAndTargetCurveBytes)
{
    // The luminance from the target file wins over the user's. -1 means not set: with the file at
    // -1 the user's 100 is used, and with both at -1 the result is -1.
    gamma.SetTargetFileWhiteLuminance(120);
    gamma.SetUserWhiteLuminance(100);
    EXPECT_EQ(gamma.GetTargetWhiteLuminance(), 120);
    gamma.SetTargetFileWhiteLuminance(-1);
    EXPECT_EQ(gamma.GetTargetWhiteLuminance(), 100);
    gamma.SetUserWhiteLuminance(-1);
    EXPECT_EQ(gamma.GetTargetWhiteLuminance(), -1);

    char name[1024];
    // The name is what follows the last colon, without the extension, whose case does not matter.
    // A text that is nothing but the extension is kept, since cutting it would leave an empty
    // name.
    const struct {
        const char* stored;
        const char* name;
    } names[] = {{"Disk:Targets:MyTarget.TGT", "MyTarget"}, {"Plain name", "Plain name"}, {".tgt", ".tgt"}};
    for (const auto& n : names) {
        gamma.SetTargetPath(n.stored);
        gamma.GetTargetName(name);
        EXPECT_STREQ(name, n.name);
    }
    gamma.SetCurveName("Disk:Curves:Soft.crv");
    gamma.GetCurveName(name);
    EXPECT_STREQ(name, "Soft");
    // A null path clears the stored one; the getter then writes an empty string.
    gamma.SetTargetPath(nullptr);
    gamma.GetTargetPath(name);
    EXPECT_STREQ(name, "");

    uint8_t in[3][256], out[3][256];
    // Since 7 is odd, i * 7 modulo 256 takes each byte value once per channel, so the round trip
    // covers the full range. The shift by 31 makes the channels differ, so swapped ones are
    // noticed: at i = 1 they hold 7, 38 and 69.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            in[c][i] = static_cast<uint8_t>((i * 7 + c * 31) % 256);
    ASSERT_EQ(gamma.SetTargetCurves(in[0], in[1], in[2]), 0);
    EXPECT_EQ(gamma.GetRedTarget()->GetSplineType(), kSplineData);
    // A byte may come back one lower than it went in but not higher, which is what the comparison
    // below allows.
    gamma.GetTargetCurves(out[0], out[1], out[2]);
    for (int c = 0; c < 3; ++c)
        for (int i = 1; i < 256; ++i)  // x = 0 reads 0 from sampled data
            EXPECT_TRUE(out[c][i] == in[c][i] || out[c][i] + 1 == in[c][i]) << c << " " << i;
}

TEST_F(GammaTest, TargetGrayAndGrayGammaFits)
{
    xyzColor gray{};
    // Without uncorrected curves there is no display model to compute a gray from. The call then
    // returns 1 and hands back the target white.
    EXPECT_EQ(gamma.GetTargetGray(&gray), 1);
    EXPECT_EQ(gray.X, gamma.mTargetWhite.X);

    // Starting at -1 shows that both outputs are really written, even when the fit gives up and
    // reports 0.
    double g = -1, fit = -1;
    gamma.mUncorrectedRaw.mCount[kGA_Gra] = 2;  // black and one reading
    EXPECT_EQ(gamma.GammaUncalibrated(&g, &fit), 0);
    EXPECT_EQ(g, 0.0);
    EXPECT_EQ(fit, 0.0);

    RawMeasurements& raw = gamma.mUncorrectedRaw;
    raw.mCount[kGA_Gra] = 11;
    // The readings climb from 0.5 to 100.5, so black is not zero; the middle one is 0.5 + 100 *
    // 0.5^2.4, about 19.4. Scaled between the first and last reading they follow a gamma of 2.4
    // exactly.
    for (int i = 0; i < 11; ++i)
        raw.mGraRaw[i] = {0, 0.5 + 100.0 * std::pow(i / 10.0, 2.4), 0};
    EXPECT_EQ(gamma.GammaUncalibrated(&g, &fit), 0);
    EXPECT_NEAR(g, 2.4, 0.05);
    // Equal ends give no curve: the fit stays 0 instead of dividing by zero.
    for (int i = 0; i < 11; ++i)
        raw.mGraRaw[i].Y = 5.0;
    EXPECT_EQ(gamma.GammaUncalibrated(&g, &fit), 0);
    EXPECT_EQ(g, 0.0);
}

TEST_F(GammaTest, TargetGrayOfAToneCurveOnTheDisplayModel)
{
    fillMeasurements(gamma);
    ASSERT_EQ(gamma.ResizeUncorrected(11), 0);         // calibrated: the uncorrected model applies
    gamma.mTargetCurve[kGA_Red]->SetSplineGamma(1.0);  // no longer neutral at mid level
    xyzColor gray{};
    EXPECT_EQ(gamma.GetTargetGray(&gray), 0);
    // RGB2XYZ takes nothing but the colour and relies on transforms set up beforehand, so they are
    // initialized from the same measurements before the expected value is computed.
    ASSERT_EQ(InitializeRGBXYZTransforms(gamma.mUncorrectedRed, gamma.mUncorrectedGreen, gamma.mUncorrectedBlue,
                                         gamma.mUncorrectedWhite),
              0);
    // Green and blue still have gamma 2.2 and give about 0.22 at half level, while the
    // straightened red gives 0.5. The expected gray is that mixture sent through the display
    // model.
    const double mid = gamma.mTargetCurve[kGA_Grn]->GetYValX(0.5);
    const xyzColor expected = RGB2XYZ({0.5, mid, mid});
    EXPECT_NEAR(gray.X, expected.X, 1e-12);
    EXPECT_NEAR(gray.Z, expected.Z, 1e-12);

    // Primaries on one line give no model: the target white stands in, nothing is divided by 0.
    gamma.mUncorrectedGreen = {0.5 * (41.2 + 18.0), 0.5 * (21.3 + 7.2), 0.5 * (1.9 + 95.0)};
    // The status is still 0 with the substitute white, so it does not tell a caller whether the
    // model could be used.
    EXPECT_EQ(gamma.GetTargetGray(&gray), 0);
    EXPECT_EQ(gray.X, gamma.mTargetWhite.X);
    EXPECT_EQ(gray.Z, gamma.mTargetWhite.Z);
}

TEST_F(GammaTest, UncalibratedCurvesFromTheMidGray)
{
    fillMeasurements(gamma);
    // The gray measured at half input has a quarter of the white in each channel, and log 0.25 /
    // log 0.5 = 2, the gamma expected in the three curves.
    ASSERT_EQ(gamma.CalcUncalibratedFromGray(), 0);
    for (int c = 0; c < 3; ++c)
        expectCurve(gamma.mUncCurve[c].get(), 11, 2.0);
}

TEST_F(GammaTest, DegenerateMeasurementsLeaveTheObjectUnchanged)
{
    // The measurements are filled in again before each case so that one fault at a time is
    // present. The curves were never allocated, so a null pointer afterwards shows that the checks
    // come before any allocation.
    fillMeasurements(gamma);
    gamma.mUncorrectedGreen = {0.5 * (41.2 + 18.0), 0.5 * (21.3 + 7.2), 0.5 * (1.9 + 95.0)};  // on the red-blue line
    EXPECT_EQ(gamma.CalcUncalibratedFromGray(), kErrDegeneratePrimaries);
    EXPECT_EQ(gamma.mUncCurve[0], nullptr);

    fillMeasurements(gamma);
    // A black gray has no logarithm, so no gamma can be derived. The primaries are sound here,
    // which is why the code differs from the other two cases.
    gamma.mUncorrectedGray = {0, 0, 0};
    EXPECT_EQ(gamma.CalcUncalibratedFromGray(), kErrDegenerateRange);
    EXPECT_EQ(gamma.mUncCurve[0], nullptr);

    fillMeasurements(gamma);
    gamma.mUncorrectedWhite.Y = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(gamma.CalcUncalibratedFromGray(), kErrDegeneratePrimaries);
    EXPECT_EQ(gamma.mUncCurve[0], nullptr);
}

TEST_F(GammaTest, AssignmentByPointerSharesNoCurve)
{
    gamma.mDI_Index = 3;
    gamma.mUncorrectedRaw.mCount[kGA_Gra] = 9;
    gamma.SetTargetPath("targets/warm.tgt");
    gamma.SetProfileURL(QUrl::fromLocalFile("/profiles/warm.icc"));
    CCalG other;
    // The right-hand side is a pointer, so the source may be of another calibration class: here a
    // CCalG takes over the state of a CCalGB.
    other = &gamma;
    other.SetCalType(kGTCalG);
    EXPECT_EQ(other.mDI_Index, 3);
    EXPECT_EQ(other.mUncorrectedRaw.mCount[kGA_Gra], 9);
    EXPECT_STREQ(other.mTargetPath, gamma.mTargetPath);
    EXPECT_EQ(other.mProfileURL, gamma.mProfileURL);
    EXPECT_FALSE(other.CanUndo());  // the source had no undo copy
    ASSERT_NE(other.mTargetCurve[0], nullptr);
    EXPECT_NE(other.mTargetCurve[0].get(), gamma.mTargetCurve[0].get());
    // Different pointers alone would not rule out shared point data, so the copy is edited and the
    // source checked for its old shape.
    other.mTargetCurve[0]->SetSplineGamma(1.0);
    expectCurve(gamma.mTargetCurve[0].get(), 64, 2.2);
    EXPECT_EQ(gamma.GetCalType(), kGTCalGB);
    other = &other;  // itself: nothing
    EXPECT_EQ(other.mDI_Index, 3);
}

TEST_F(GammaTest, QV02TextIsReplacedWhole)
{
    gamma.SetQV02("<a>longer text</a>");
    gamma.SetQV02("<b/>");
    EXPECT_STREQ(gamma.mQV02Text, "<b/>");
    // The new text ends at index 4. Index 5 held an "n" and index 10 a "t" from the longer text,
    // so zeros there show that the old remainder was cleared and not just cut off by a terminator.
    EXPECT_EQ(gamma.mQV02Text[5], '\0');
    EXPECT_EQ(gamma.mQV02Text[10], '\0');
}

TEST_F(GammaTest, SetLinearLoadsTheIdentity)
{
    // Halving the red table first makes its last entry 0.5. Had the display already held the
    // identity, a SetLinear that did nothing would pass.
    zentyr::display::TransferTables dim = zentyr::display::TransferTables::identity(256);
    for (float& v : dim.red)
        v *= 0.5f;
    ASSERT_TRUE(display.displays().setTransferTables(display.display().id, dim).ok());
    EXPECT_EQ(gamma.SetLinear(), 0);
    EXPECT_FLOAT_EQ(display.tables().red[255], 1.0f);
}

TEST_F(GammaTest, CreateDefaultWithoutAnyDisplay)
{
    // The fixture's own object has already run CreateDefault with the display present, so a second
    // object is needed to meet the empty system.
    ASSERT_TRUE(display.displays().removeDisplay(display.display().id).ok());
    CCalGB lonely;
    EXPECT_EQ(lonely.CreateDefault(), static_cast<int16_t>(kQVINoDisplays));
    // The error code does not mean an untouched object: the default gamma is in place even though
    // no display was found.
    EXPECT_EQ(lonely.mTargetGamma, 2.2);
}
