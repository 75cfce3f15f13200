// The correction pipeline: building the table, loading it into the display, its refusals, the
// same table on every route to a gamma, and the correction and corrected curves.
#include "lutorix/CMSSupport.h"
#include "lutorix/CalKinds.h"
#include "lutorix/Correction.h"
#include "lutorix/HostCallbacks.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/lutorix/IdealDisplay.h"
#include "tests/lutorix/LutorixTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zentyr::lutorix;
using namespace zentyr::lutorix::testing;
using zentyr::lutorix::test::RecordingCallbacks;

namespace {

// A table unlike any correction, to see whether a refused build touched the LUT.
GammaTable markerTable()
{
    GammaTable table;
    for (int i = 0; i < 256; ++i)
        table.entries[i] = {0, uint16_t(i / 2 + 100), uint16_t(i / 2 + 100), uint16_t(i / 2 + 100)};
    return table;
}

// Stores the ideal display's ramps in whatever form the kind takes, read at the levels the
// program paints and handed over with them.
void feed(Gamma& gamma, xyzColor black = kBlack)
{
    storeIdealColours(gamma, black);
    const IdealRamps r = idealRamps(paintedLevels(), black);
    const int n = static_cast<int>(r.gray.size());
    gamma.SetSamples(n, r.gray.data());
    gamma.SetSamplesRGB(n, r.red.data(), r.green.data(), r.blue.data());
    gamma.SetSamplesRGBG(n, r.red.data(), r.green.data(), r.blue.data(), r.gray.data());
    const std::vector<double> drives = paintedDrives();
    ASSERT_EQ(gamma.SetSampleLevels(n, drives.data()), 0);
}

class Pipeline : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        gamma.reset(newGammaOfKind(GetParam()));
        ASSERT_EQ(gamma->CreateDefault(), 0);
        attach(*gamma, display.uuid());
        gamma->SetTargetWhitePoint(int16_t(5000));
        gamma->SetTargetGammaExt(2.2);
        const GammaTable marker = markerTable();
        ASSERT_EQ(SetDevGammaTable(display.uuid(), &marker, 0), 0);
        before = display.tables();
    }
    bool lutUnchanged() { return display.tables() == before; }

    test::BoundRig display;
    std::unique_ptr<Gamma> gamma;
    zentyr::display::TransferTables before;
};

TEST_P(Pipeline, CorrectsTheIdealDisplayAndLoadsTheTable)
{
    feed(*gamma);
    ASSERT_EQ(gamma->ApplyCorrection(0, 0), 0);
    const auto lut = display.tables();
    EXPECT_FALSE(lut == before);
    // 5000 K is warmer than the ideal display's own white (D65): red stays at the top.
    EXPECT_NEAR(lut.red.back(), 1.0, 1e-6);
    EXPECT_LT(lut.blue.back(), lut.green.back());
    // A 2.2 display towards a 2.2 target: a straight ramp under the channel's top.
    EXPECT_NEAR(lut.green[128], lut.green.back() * 128 / 255.0, 0.02);
    // The correction curves hold the table that was loaded.
    EXPECT_NEAR(gamma->mCalibrationCurve[0]->GetY(255), lut.red.back(), 1e-6);
}

// A display whose response already is the target, gamma 2.2 from a black of 0 at its own
// white, gets the identity, in the shadows too: between black and the first reading (input
// 1-14, the 5 % step at 12.75) and between the readings. Read as straight lines there, input 8
// drove 4 and 12 drove 9.8.
TEST(PipelineShadows, TheIdealDisplayWithoutBlackGetsTheIdentity)
{
    for (const int kind : {int(kGTCalG), int(kGTCalRGB)}) {
        SCOPED_TRACE(kind);
        test::BoundRig display;
        std::unique_ptr<Gamma> gamma(newGammaOfKind(kind));
        ASSERT_EQ(gamma->CreateDefault(), 0);
        attach(*gamma, display.uuid());
        gamma->SetTargetWhitePoint(int16_t(-1));
        gamma->SetTargetGammaExt(2.2);
        feed(*gamma, {0, 0, 0});
        ASSERT_EQ(gamma->ApplyCorrection(0, 0), 0);
        const auto lut = display.tables();
        ASSERT_EQ(lut.green.size(), 256u);
        // Below the target's first point (1/63, input 4) its own straight line lies above the
        // power law, by up to one level.
        for (const auto* channel : {&lut.red, &lut.green, &lut.blue}) {
            for (int k = 1; k < 4; ++k)
                EXPECT_NEAR((*channel)[k] * 255.0, k, 1.01) << "input " << k;
            int worst = 4;
            for (int k = 4; k < 256; ++k)
                if (std::fabs((*channel)[k] * 255.0 - k) > std::fabs((*channel)[worst] * 255.0 - worst))
                    worst = k;
            EXPECT_NEAR((*channel)[worst] * 255.0, worst, 0.01) << "input " << worst << " of 255";
        }
    }
}

TEST_P(Pipeline, RefusalsLeaveTheLutAsItWas)
{
    // Without its ramps a kind cannot calibrate; switched off, nothing happens at all.
    EXPECT_EQ(gamma->ApplyCorrection(0, 0), kErrCannotCalibrate);
    EXPECT_EQ(gamma->CalcCorrection(nullptr, 0), kErrCannotCalibrate);
    feed(*gamma);
    gamma->GammaOff();
    EXPECT_EQ(gamma->ApplyCorrection(0, 0), 0);
    EXPECT_TRUE(lutUnchanged());
    gamma->GammaOn();

    struct Fault {
        const char* name;
        void (*spoil)(RawMeasurements&);
    };
    const Fault faults[] = {
        {"flat ramps",
         [](RawMeasurements& raw) {
             for (int c = 0; c < 4; ++c)
                 for (int i = 1; i < raw.mCount[c]; ++i)
                     raw.ramp(c)[i] = raw.ramp(c)[0];
         }},
        {"a reading that is not a number",
         [](RawMeasurements& raw) {
             for (int c = 0; c < 4; ++c)
                 raw.ramp(c)[5].Y = std::nan("");
         }},
        {"a reading far below the one before",
         [](RawMeasurements& raw) {
             for (int c = 0; c < 4; ++c)
                 raw.ramp(c)[12] = raw.ramp(c)[2];
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        feed(*gamma);
        fault.spoil(gamma->mUncorrectedRaw);
        EXPECT_EQ(gamma->ApplyCorrection(0, 0), kErrDegenerateRange);
        EXPECT_TRUE(lutUnchanged());
    }
}

TEST_P(Pipeline, SmallDipsAreLiftedNotRefused)
{
    feed(*gamma);
    RawMeasurements& raw = gamma->mUncorrectedRaw;
    // Reading 9 a little darker than reading 8, in the same colour.
    for (int c = 0; c < 4; ++c) {
        xyzColor* ramp = raw.ramp(c);
        const double k = 1.0 - 0.01 * (ramp[raw.mCount[c] - 1].Y - ramp[0].Y) / ramp[8].Y;
        ramp[9] = {ramp[8].X * k, ramp[8].Y * k, ramp[8].Z * k};
    }
    EXPECT_EQ(gamma->ApplyCorrection(0, 0), 0);
}

std::string kindName(const ::testing::TestParamInfo<int>& info)
{
    return info.param == kGTCalG ? "GrayOnly" : info.param == kGTCalGB ? "GrayBalanced" : "PerChannel";
}
INSTANTIATE_TEST_SUITE_P(Kinds, Pipeline, ::testing::Values(int(kGTCalG), int(kGTCalGB), int(kGTCalRGB)), kindName);

// A gamma reaches the target by the defaults, by its number alone (the display-type and the
// matching pages), by the gamma popup or from the display's profile at the next start (a
// recalibration, a one-click calibration); the same readings must give the same table each way.
class TargetRoutes : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { RBA_SetObject(callbacks.object()); }
    void TearDown() override { RBA_SetObject(nullptr); }

    GammaTable tableAfter(const std::function<void(Gamma&)>& route)
    {
        std::unique_ptr<Gamma> gamma(newGammaOfKind(GetParam()));
        EXPECT_EQ(gamma->CreateDefault(), 0);
        attach(*gamma, display.uuid());
        route(*gamma);
        feed(*gamma);
        GammaTable table;
        EXPECT_EQ(gamma->GetCorrection(&table, 0, 0), 0);
        return table;
    }
    // The target curves a profile hands back: 256 sampled bytes of a gamma 2.2 curve.
    static void restoreFromProfile(Gamma& gamma)
    {
        uint8_t bytes[256];
        for (int i = 0; i < 256; ++i)
            bytes[i] = uint8_t(std::pow(i / 255.0, 2.2) * 255.0);
        ASSERT_EQ(gamma.SetTargetCurves(bytes, bytes, bytes), 0);
    }

    // A first calibration of the object's display with this target, saved as the display's
    // profile, and the object rebuilt from that profile as the tracker does at a start.
    static void restoreAfterSaving(Gamma& gamma, const std::function<void(Gamma&)>& target)
    {
        const QString uuid = gamma.mDisplayDescriptor.GetDeviceUUIDString();
        std::unique_ptr<Gamma> first(newGammaOfKind(gamma.GetCalType()));
        ASSERT_EQ(first->CreateDefault(), 0);
        attach(*first, uuid);
        target(*first);
        feed(*first);
        ASSERT_EQ(SaveProfileToDisk(first.get(), "First calibration", 1, true), 0);
        ASSERT_EQ(gamma.LoadFromProfile(uuid), 0);
    }

    static int firstDifference(const GammaTable& a, const GammaTable& b)
    {
        for (int i = 0; i < kGammaTableEntries; ++i)
            if (a.entries[i].red != b.entries[i].red || a.entries[i].green != b.entries[i].green ||
                a.entries[i].blue != b.entries[i].blue)
                return i;
        return -1;
    }

    test::CoreHost core;
    RecordingCallbacks callbacks{core.host(), RecordingCallbacks::Kind::Full};
    test::BoundRig display;
};

TEST_P(TargetRoutes, TheSameReadingsGiveTheSameTableWhateverTheRouteToTheGamma)
{
    const struct {
        const char* name;
        double gamma;
        void (*route)(Gamma&);
    } routes[] = {
        {"the default kept", 2.2, [](Gamma&) {}},
        {"the number alone", 2.2, [](Gamma& g) { g.SetTargetGamma(2.2); }},
        {"another number alone", 1.8, [](Gamma& g) { g.SetTargetGamma(1.8); }},
        {"the number after a profile's curves", 2.2,
         [](Gamma& g) {
             restoreFromProfile(g);
             g.SetTargetGamma(2.2);
         }},
        {"the popup after a profile's curves", 2.4,
         [](Gamma& g) {
             restoreFromProfile(g);
             g.SetTargetGammaExt(2.4);
         }},
        // The pages of a recalibration name no gamma: the restored target is the one aimed at.
        {"the display's profile at the next start", 2.2,
         [](Gamma& g) { restoreAfterSaving(g, [](Gamma& first) { first.SetTargetGammaExt(2.2); }); }},
        {"another gamma from the display's profile", 1.8,
         [](Gamma& g) { restoreAfterSaving(g, [](Gamma& first) { first.SetTargetGamma(1.8); }); }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        const GammaTable popup = tableAfter([&](Gamma& g) { g.SetTargetGammaExt(r.gamma); });
        const GammaTable routed = tableAfter(r.route);
        const int at = firstDifference(routed, popup);
        EXPECT_EQ(at, -1) << "the tables part at input level " << at;
    }
}
// A curve drawn by hand (gamma -1) names no power curve: the profile's bytes are all there is.
TEST_P(TargetRoutes, ADrawnCurveComesBackFromTheProfileAsItsBytes)
{
    std::unique_ptr<Gamma> restored(newGammaOfKind(GetParam()));
    ASSERT_EQ(restored->CreateDefault(), 0);
    attach(*restored, display.uuid());
    uint8_t drawn[3][256];
    restoreAfterSaving(*restored, [&](Gamma& first) {
        double points[17];
        for (int i = 0; i < 17; ++i)
            points[i] = 0.5 - 0.5 * std::cos(M_PI * i / 16.0);  // an S-curve
        for (int c = kGA_Red; c <= kGA_Blu; ++c)
            first.SetTarget(c, 17, points);
        first.SetTargetGamma(-1.0);
        first.GetTargetCurves(drawn[0], drawn[1], drawn[2]);
    });
    EXPECT_EQ(restored->mTargetGamma, -1.0);
    uint8_t back[3][256];
    restored->GetTargetCurves(back[0], back[1], back[2]);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(back[c][i], drawn[c][i]) << "channel " << c << " level " << i;
    EXPECT_EQ(restored->mTargetCurve[0]->GetSplineType(), kSplineData);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TargetRoutes, ::testing::Values(int(kGTCalG), int(kGTCalGB), int(kGTCalRGB)), kindName);

class GrayOnlyPipeline : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(gamma.CreateDefault(), 0);
        attach(gamma, display.uuid());
        feed(gamma);
    }
    test::BoundRig display;
    CCalG gamma;
    GammaTable table;
};

TEST_F(GrayOnlyPipeline, WhitePointOnlyRampAndItsRefusal)
{
    gamma.SetTargetGammaExt(0.0);
    gamma.SetTargetWhitePoint(kTGT_WhitePointNative);
    ASSERT_EQ(gamma.GetCorrection(&table, 0, 0), 0);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table.entries[i].green, i);
    // A fixed green scale under one half makes the mean green fall below 64.
    gamma.mWhitePointScaleRed = 255;
    gamma.mWhitePointScaleGrn = 100;
    gamma.mWhitePointScaleBlu = 255;
    EXPECT_EQ(gamma.GetCorrection(&table, 0, 1), kErrTableTooDark);
    const auto before = display.tables();
    EXPECT_EQ(gamma.ApplyCorrectionWP(0, 1), kErrTableTooDark);
    EXPECT_TRUE(display.tables() == before);
    // ApplyCorrectionWP loads even with the correction switched off.
    gamma.mWhitePointScaleGrn = 255;
    gamma.GammaOff();
    EXPECT_EQ(gamma.ApplyCorrectionWP(0, 1), 0);
}

TEST_F(GrayOnlyPipeline, ValuesAreHeldWithinTheTable)
{
    // A fixed scale above 255 would put 300 into the table; it saturates at 255 and loads.
    gamma.mWhitePointScaleRed = 300;
    gamma.mWhitePointScaleGrn = 255;
    gamma.mWhitePointScaleBlu = 255;
    ASSERT_EQ(gamma.ApplyCorrection(0, 1), 0);
    EXPECT_NEAR(display.tables().red.back(), 1.0, 1e-6);
    ASSERT_EQ(gamma.GetCorrection(&table, 0, 1), 0);
    EXPECT_EQ(table.entries[255].red, 255);
    EXPECT_GT(table.entries[250].red, table.entries[250].green);
    // A negative one gives a red of 0 throughout (not a wrapped 65535), which the LUT's black
    // check refuses.
    gamma.mWhitePointScaleRed = -50;
    ASSERT_EQ(gamma.GetCorrection(&table, 0, 1), 0);
    EXPECT_EQ(table.entries[128].red, 0);
    EXPECT_EQ(gamma.ApplyCorrection(0, 1), kErrBlackLUT);
}

TEST_F(GrayOnlyPipeline, LuminanceAboveTheDisplayIsPassedThrough)
{
    gamma.SetUserWhiteLuminance(gamma.mUncorrectedWhite.Y * 1.5);
    EXPECT_EQ(gamma.ApplyCorrection(0, 1), -444);
    gamma.SetUserWhiteLuminance(-1.0);
    EXPECT_EQ(gamma.ApplyCorrection(0, 1), -111);
}

// The one power law between two readings, free or held within a display's bounds.
TEST(PowerLaw, TheExponentBetweenTwoReadings)
{
    const struct {
        const char* name;
        Point2D a, b;
        double free, held;
    } rows[] = {
        {"gamma 2.2", {0.5, std::pow(0.5, 2.2)}, {1.0, 1.0}, 2.2, 2.2},
        {"steeper than a display", {0.25, std::pow(0.25, 4.0)}, {0.5, std::pow(0.5, 4.0)}, 4.0, kHighestExponent},
        {"flatter than a display", {0.5, std::sqrt(0.5)}, {1.0, 1.0}, 0.5, kLowestExponent},
        {"from the black", {0.0, 0.0}, {0.5, 0.2}, 0.0, 0.0},
        {"no light", {0.5, 0.0}, {1.0, 1.0}, 0.0, 0.0},
        {"falling", {0.5, 0.4}, {1.0, 0.3}, 0.0, 0.0},
        {"level", {0.5, 0.4}, {1.0, 0.4}, 0.0, 0.0},
        {"backwards", {1.0, 0.4}, {0.5, 0.8}, 0.0, 0.0},
        {"beyond a double", {0.5, 1e-320}, {0.5000001, 1e300}, 0.0, 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(exponentBetween(row.a, row.b, ExponentBounds::Free), row.free, 1e-9);
        EXPECT_NEAR(exponentBetween(row.a, row.b, ExponentBounds::Display), row.held, 1e-9);
    }
}

TEST(GammaTableChannel, IdentityCurvesGiveTheIdentity)
{
    CSpline identity;
    identity.InitSpline(kSplineLinear, 17, 0.0, 1.0);
    GammaTable table;
    for (int c = 1; c <= 3; ++c)
        ASSERT_EQ(SetGammaData(c, &identity, &identity, &identity, 1.0f, &table), 0);
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(table.entries[k].red, k);
        EXPECT_EQ(table.entries[k].blue, k);
    }
    CSpline single;
    single.InitSpline(kSplineLinear, 1, 0.0, 1.0);
    table.entries[3].red = 77;
    EXPECT_EQ(SetGammaData(1, &identity, &single, &identity, 1.0f, &table), kErrDegenerateRange);
    EXPECT_EQ(table.entries[3].red, 77);
}

TEST(CorrectedRamps, StoredWithTheBlackFirstAndFitted)
{
    test::BoundRig display;
    CCalG gamma;
    ASSERT_EQ(gamma.CreateDefault(), 0);
    storeIdealColours(gamma);
    gamma.SetCorrectedPhosphors(gamma.mUncorrectedRed, gamma.mUncorrectedGreen, gamma.mUncorrectedBlue);
    gamma.SetCorrectedBlack(kBlack);
    gamma.SetCorrectedWhite(gamma.mUncorrectedWhite);
    gamma.SetCorrectedWhite(kBlack);  // the first reading became the user's luminance
    EXPECT_EQ(gamma.GetUserWhiteLuminance(), gamma.mUncorrectedWhite.Y);
    gamma.SetCorrectedWhite(gamma.mUncorrectedWhite);

    std::vector<xyzColor> gray;
    for (int k = 1; k <= 16; ++k)
        gray.push_back(idealEmitted(k / 16.0, k / 16.0, k / 16.0, 2.2));
    EXPECT_FALSE(gamma.HasBeenValidated());
    ASSERT_EQ(gamma.SetCorrected(16, gray.data()), 0);
    EXPECT_TRUE(gamma.HasBeenValidated());
    int32_t count = 0, time = 0;
    std::vector<xyzColor> back(16);
    gamma.GetCorrectedRampWhi(&count, &time, back.data());
    EXPECT_EQ(count, 16);
    EXPECT_NE(time, 0);
    EXPECT_EQ(back[15].Y, gray[15].Y);
    EXPECT_EQ(gamma.mCorrectedRaw.mGraRaw[0].Y, kBlack.Y);
    // The fitted curve follows the display's 2.2 response.
    EXPECT_NEAR(gamma.mCorrectedCurve[1]->GetY(128), std::pow(128 / 255.0, 2.2), 0.01);
    EXPECT_EQ(gamma.mCorrectedCurve[1]->GetY(255), 1.0);
    // A black alone has no curve.
    EXPECT_EQ(gamma.SetCorrected(0, nullptr), kErrDegenerateRange);

    CCalG empty;
    int32_t none = 0;
    empty.GetCorrectedRampWhi(&none, &time, nullptr);
    EXPECT_EQ(none, -1);
}

}  // namespace

namespace {

class PipelineMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        RBA_SetObject(callbacks.object());
        RecordingCallbacks::reports().clear();
        ASSERT_EQ(gamma.CreateDefault(), 0);
        attach(gamma, display.uuid());
        feed(gamma);
        gamma.SetTargetWhitePoint(int16_t(5000));
        gamma.SetTargetGammaExt(2.2);
    }
    void TearDown() override { RBA_SetObject(nullptr); }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const auto& r : RecordingCallbacks::reports())
            out.push_back(r.message + " " + std::to_string(r.code));
        return out;
    }

    test::CoreHost core;
    RecordingCallbacks callbacks{core.host(), RecordingCallbacks::Kind::Full};
    test::BoundRig display;
    CCalG gamma;
};

TEST_F(PipelineMessages, BuildAndLoadFailuresAreReportedOnlyWhenAsked)
{
    gamma.mUncorrectedRaw.mGraRaw[4].Y = std::nan("");
    EXPECT_EQ(gamma.ApplyCorrection(0, 0), kErrDegenerateRange);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(gamma.ApplyCorrection(1, 0), kErrDegenerateRange);
    EXPECT_EQ(messages(), (std::vector<std::string>{"#24 -1202"}));

    RecordingCallbacks::reports().clear();
    feed(gamma);
    gamma.mWhitePointScaleRed = -50;  // a red of 0 throughout: the LUT's black check refuses it
    gamma.mWhitePointScaleGrn = 255;
    gamma.mWhitePointScaleBlu = 255;
    EXPECT_EQ(gamma.ApplyCorrection(1, 1), kErrBlackLUT);
    EXPECT_EQ(messages(), (std::vector<std::string>{"SetDevGammaTable - Black LUT -1333", "#7 -1333"}));
}

TEST_F(PipelineMessages, GainControlsFarFromTheTargetAreReportedOnce)
{
    gamma.mHasRGBSliders = 1;
    ASSERT_EQ(gamma.ApplyCorrection(1, 0), 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"#22 0"}));
    const auto lut = display.tables();
    EXPECT_NEAR(lut.red.back(), 1.0, 1e-6);  // unscaled
    EXPECT_NEAR(lut.blue.back(), 1.0, 1e-6);
}

}  // namespace
