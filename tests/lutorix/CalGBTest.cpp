// The gray-balanced calibration: ramp storage, its routines and the balance of an ideal display.
#include "lutorix/CalGB.h"
#include "lutorix/Correction.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/lutorix/IdealDisplay.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

using namespace zentyr::lutorix;
using namespace zentyr::lutorix::testing;

namespace {

class GrayBalance : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(gamma.CreateDefault(), 0);
        storeIdealColours(gamma);
        const IdealRamps r = idealRamps(paintedLevels());
        ASSERT_EQ(gamma.SetSamplesRGBG(16, r.red.data(), r.green.data(), r.blue.data(), r.gray.data()), 0);
        gamma.SetTargetWhitePoint(kTGT_WhitePointNative);
        gamma.SetTargetGammaExt(2.2);
    }
    // A gamma-2.2 table to `white` (the native white, else a colour temperature) from the
    // readings `read(r, g, b)` gives of the gray and channel ramps, the white the gray's top
    // reading, as the program's measuring takes it.
    template <class Read>
    void balanceToTheNativeWhite(Read read, int16_t white = kTGT_WhitePointNative)
    {
        CCalGB balanced;
        ASSERT_EQ(balanced.CreateDefault(), 0);
        balanced.mUncorrectedBlack = kBlack;
        balanced.SetPhosphors(read(1, 0, 0), read(0, 1, 0), read(0, 0, 1));
        std::vector<xyzColor> r, g, b, k;
        for (const int level : paintedLevels()) {
            const double v = level / 255.0;
            r.push_back(read(v, 0, 0));
            g.push_back(read(0, v, 0));
            b.push_back(read(0, 0, v));
            k.push_back(read(v, v, v));
        }
        balanced.mUncorrectedWhite = k.back();
        ASSERT_EQ(balanced.SetSamplesRGBG(16, r.data(), g.data(), b.data(), k.data()), 0);
        balanced.SetTargetWhitePoint(white);
        balanced.SetTargetGammaExt(2.2);
        ASSERT_EQ(balanced.GetCorrection(&table, 0, 0), 0);
    }
    test::BoundRig display;
    CCalGB gamma;
    GammaTable table;
};

// A gamma-2.2 panel's light at a drive: each channel gives `loss` of its light less with both
// others at full (in proportion to their mean drive), and `spread(light)` scales each channel's
// light as a reading's noise does.
template <class Spread>
xyzColor panelLight(double r, double g, double b, const double (&loss)[3], Spread spread)
{
    const double drive[3] = {r, g, b};
    const xyzColor primaries[3] = {kRed, kGreen, kBlue};
    xyzColor c = kBlack;
    for (int k = 0; k < 3; ++k) {
        const double others = (drive[0] + drive[1] + drive[2] - drive[k]) / 2.0;
        const double light = spread(std::pow(drive[k], 2.2) * (1.0 - loss[k] * others));
        c.X += light * primaries[k].X;
        c.Y += light * primaries[k].Y;
        c.Z += light * primaries[k].Z;
    }
    return c;
}

TEST_F(GrayBalance, StoresFourRampsWithTheBlackFirst)
{
    const RawMeasurements& raw = gamma.mUncorrectedRaw;
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(raw.mCount[c], 17);
        EXPECT_EQ(raw.mTime[c], raw.mTime[0]);
        EXPECT_EQ(gamma.mUncorrectedRaw.ramp(c)[0].Y, kBlack.Y);
    }
    EXPECT_TRUE(gamma.CanCreateCalibration());
    EXPECT_EQ(gamma.GetCalType(), kGTCalGB);

    // The faster pass replaces the gray ramp alone.
    const xyzColor before = gamma.mUncorrectedRaw.mRedRaw[5];
    std::vector<xyzColor> gray(16, xyzColor{1, 2, 3});
    gamma.SetSamplesG(16, gray.data());
    EXPECT_EQ(gamma.mUncorrectedRaw.mGraRaw[5].Y, 2.0);
    EXPECT_EQ(gamma.mUncorrectedRaw.mRedRaw[5].Y, before.Y);
    EXPECT_TRUE(gamma.CanCreateCalibration());

    // Single and three-ramp setters are not this kind's: nothing changes.
    EXPECT_EQ(gamma.SetSamples(16, gray.data()), 0);
    EXPECT_EQ(gamma.SetSamplesRGB(16, gray.data(), gray.data(), gray.data()), 0);
    EXPECT_EQ(gamma.mUncorrectedRaw.mRedRaw[5].Y, before.Y);

    CCalGB fresh;
    ASSERT_EQ(fresh.CreateDefault(), 0);
    EXPECT_FALSE(fresh.CanCreateCalibration());
}

TEST_F(GrayBalance, IdealDisplayGivesCurvesNearTheIdentity)
{
    ASSERT_EQ(gamma.GetCorrection(&table, 0, 0), 0);
    ASSERT_EQ(table.count, 256);
    for (int i = 0; i < 256; ++i) {
        const GammaEntry& e = table.entries[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(e.red, i, 2);
        EXPECT_NEAR(e.green, i, 2);
        EXPECT_NEAR(e.blue, i, 2);
        // The calibration curves hold the table.
        EXPECT_DOUBLE_EQ(gamma.mCalibrationCurve[1]->GetY(i), e.green / 255.0);
    }
    EXPECT_EQ(table.entries[0].red, 0);
    EXPECT_EQ(table.entries[255].red, 255);
    EXPECT_EQ(table.entries[255].green, 255);  // Mmax
    EXPECT_EQ(table.entries[255].blue, 255);   // Nmax
    // Levels 1-14 lie on the rounded line from 0 to level 15.
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(table.entries[i].green, static_cast<int>(i / 15.0 * table.entries[15].green + 0.5));
    // The uncorrected curves were reloaded from the ramps at 17 points, black included.
    EXPECT_EQ(gamma.mUncCurve[0]->GetNumberOfPoints(), 17);
    const double red127 = idealEmitted(127 / 255.0, 0, 0).Y, red255 = idealEmitted(1, 0, 0).Y;
    EXPECT_NEAR(gamma.mUncCurve[0]->GetY(8), red127 / red255, 1e-9);
}

// Targets lighter near black than the display ask for drives that rise steeply from 0: every
// channel follows them from 5 % of input on, none is pulled down in the shadows.
TEST_F(GrayBalance, LighterTargetsKeepTheirShadows)
{
    struct Row {
        const char* name;
        double gamma;  // the target's; the ideal display's is 2.2
    };
    for (const Row& row :
         {Row{"gamma 1.0", 1.0}, Row{"gamma 1.4", 1.4}, Row{"gamma 1.8", 1.8}, Row{"gamma 2.4", 2.4}}) {
        SCOPED_TRACE(row.name);
        gamma.SetTargetGammaExt(row.gamma);
        ASSERT_EQ(gamma.GetCorrection(&table, 0, 0), 0);
        for (int i = 13; i < 256; ++i) {
            SCOPED_TRACE(i);
            const double drive = 255.0 * std::pow(i / 255.0, row.gamma / 2.2);
            for (const uint16_t channel : {table.entries[i].red, table.entries[i].green, table.entries[i].blue})
                EXPECT_NEAR(channel, drive, std::max(3.0, 0.05 * drive));
        }
    }
}

// An additive display of the given primaries with a 2.2 power response over its black.
struct Gamut {
    const char* name;
    xyzColor red, green, blue;
};

xyzColor emitted(const Gamut& gamut, double r, double g, double b, double black)
{
    const double w[3] = {std::pow(r, 2.2), std::pow(g, 2.2), std::pow(b, 2.2)};
    const xyzColor p[3] = {gamut.red, gamut.green, gamut.blue};
    xyzColor c{0.9505 * black, black, 1.089 * black};
    for (int i = 0; i < 3; ++i) {
        c.X += w[i] * p[i].X;
        c.Y += w[i] * p[i].Y;
        c.Z += w[i] * p[i].Z;
    }
    return c;
}

// The display's light through the table at drive v (0-1), read between its entries as a step
// between two pixel values is.
xyzColor throughTable(const Gamut& gamut, const GammaTable& table, double v, double black)
{
    const double at = v * 255.0;
    const int lo = std::min(254, static_cast<int>(at));
    const double w = at - lo;
    auto drive = [&](uint16_t GammaEntry::*channel) {
        return (table.entries[lo].*channel + w * (table.entries[lo + 1].*channel - table.entries[lo].*channel)) / 255.0;
    };
    return emitted(gamut, drive(&GammaEntry::red), drive(&GammaEntry::green), drive(&GammaEntry::blue), black);
}

// A display whose response already is a 2.2 power, black or none, on narrow and wide primaries:
// the table gives each shadow step the light the target asks, from 5 % of input on, in the
// balance's own tone (gamma 2.2) and in a lighter (1.8) and a darker one (2.4) composed from it.
TEST_F(GrayBalance, TheShadowsReachTheTargetOnEveryGamut)
{
    const Gamut gamuts[] = {
        {"sRGB", kRed, kGreen, kBlue},
        {"Display P3", {48.66, 22.90, 0.0}, {26.57, 69.17, 4.51}, {19.82, 7.93, 104.39}},
        {"BT.2020", {63.70, 26.27, 0.0}, {14.46, 67.80, 2.81}, {16.89, 5.93, 106.10}},
    };
    for (const Gamut& gamut : gamuts)
        for (const double black : {0.0, 0.08})
            for (const double target : {2.2, 1.8, 2.4}) {
                SCOPED_TRACE(std::string(gamut.name) + ", black " + std::to_string(black) + ", gamma " +
                             std::to_string(target));
                CCalGB balanced;
                ASSERT_EQ(balanced.CreateDefault(), 0);
                balanced.mUncorrectedBlack = emitted(gamut, 0, 0, 0, black);
                balanced.mUncorrectedWhite = emitted(gamut, 1, 1, 1, black);
                balanced.SetPhosphors(emitted(gamut, 1, 0, 0, black), emitted(gamut, 0, 1, 0, black),
                                      emitted(gamut, 0, 0, 1, black));
                std::vector<xyzColor> r, g, b, k;
                for (int level : paintedLevels()) {
                    const double v = level / 255.0;
                    r.push_back(emitted(gamut, v, 0, 0, black));
                    g.push_back(emitted(gamut, 0, v, 0, black));
                    b.push_back(emitted(gamut, 0, 0, v, black));
                    k.push_back(emitted(gamut, v, v, v, black));
                }
                ASSERT_EQ(balanced.SetSamplesRGBG(16, r.data(), g.data(), b.data(), k.data()), 0);
                balanced.SetTargetWhitePoint(kTGT_WhitePointNative);
                balanced.SetTargetGammaExt(target);
                ASSERT_EQ(balanced.GetCorrection(&table, 0, 0), 0);
                const double white = emitted(gamut, 1, 1, 1, black).Y;
                for (int step = 1; step <= 4; ++step) {
                    const double v = step * 0.05;
                    const double wanted = black + (white - black) * std::pow(v, target);
                    EXPECT_NEAR(throughTable(gamut, table, v, black).Y / wanted, 1.0, 0.03) << step * 5 << " %";
                }
                if (target == 2.2)
                    for (int i = 0; i < 256; ++i) {
                        SCOPED_TRACE(i);
                        EXPECT_NEAR(table.entries[i].green, i, 1);  // the response is the target's
                    }
            }
}

// Two runs on one display read it with the colorimeter's noise, each reading its own (shot
// noise, about 1.4 % of the dimmest gray): their tables stay within one level of each other at
// every entry, as a recalibration must.
TEST_F(GrayBalance, TheColorimetersNoiseMovesTheTableByALevelAtMost)
{
    auto noisy = [](xyzColor c, std::mt19937& random) {
        // Shot noise: its spread grows as the square root of the light.
        std::normal_distribution<double> unit(0.0, 1.0);
        for (double* v : {&c.X, &c.Y, &c.Z})
            *v += unit(random) * 0.01 * std::sqrt(std::max(*v, 0.0));
        return c;
    };
    auto tableOf = [&](uint32_t seed) {
        std::mt19937 random(seed);
        CCalGB run;
        EXPECT_EQ(run.CreateDefault(), 0);
        storeIdealColours(run);
        IdealRamps r = idealRamps(paintedLevels());
        for (std::vector<xyzColor>* ramp : {&r.red, &r.green, &r.blue, &r.gray})
            for (xyzColor& c : *ramp)
                c = noisy(c, random);
        run.SetPhosphors(r.red.back(), r.green.back(), r.blue.back());
        run.mUncorrectedWhite = r.gray.back();
        EXPECT_EQ(run.SetSamplesRGBG(16, r.red.data(), r.green.data(), r.blue.data(), r.gray.data()), 0);
        run.SetTargetWhitePoint(kTGT_WhitePointNative);
        run.SetTargetGammaExt(2.2);
        GammaTable made;
        EXPECT_EQ(run.GetCorrection(&made, 0, 0), 0);
        return made;
    };
    int worst = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        const GammaTable a = tableOf(seed), b = tableOf(seed + 100);
        for (int i = 0; i < 256; ++i)
            for (uint16_t GammaEntry::*channel : {&GammaEntry::red, &GammaEntry::green, &GammaEntry::blue})
                worst = std::max(worst, std::abs(int(a.entries[i].*channel) - int(b.entries[i].*channel)));
    }
    EXPECT_LE(worst, 1);
}

// A panel whose channels do not add, as many LCDs' do: each gives k % less light with the
// other two on, so its gray at full drive holds less of that primary than the channel ramps'
// full readings together. Read without noise, the native white's table keeps every channel's
// full drive and shows the panel's own white. Taking the mean of the two readings where they
// lay within 3 % moved it (blue 3 %: 1.02 dE00 off, blue's entry 255 at 253).
TEST_F(GrayBalance, ChannelsThatDoNotAddKeepTheNativeWhite)
{
    struct Row {
        const char* name;
        double loss[3];  // each channel's, with the other two at full drive
    };
    for (const Row& row : {Row{"blue 1 %", {0, 0, 0.01}}, Row{"blue 2 %", {0, 0, 0.02}}, Row{"blue 3 %", {0, 0, 0.03}},
                           Row{"red 2 %, blue 1 %", {0.02, 0, 0.01}}}) {
        SCOPED_TRACE(row.name);
        const auto emitted = [&](double r, double g, double b) {
            return panelLight(r, g, b, row.loss, [](double light) { return light; });
        };
        balanceToTheNativeWhite(emitted);
        if (HasFatalFailure())
            return;
        const GammaEntry& top = table.entries[255];
        EXPECT_EQ(top.red, 255);
        EXPECT_EQ(top.green, 255);
        EXPECT_EQ(top.blue, 255);
        const xyzColor native = emitted(1, 1, 1), shown = emitted(top.red / 255.0, top.green / 255.0, top.blue / 255.0);
        const cmsCIEXYZ white{native.X, native.Y, native.Z}, seen{shown.X, shown.Y, shown.Z};
        cmsCIELab expected, got;
        cmsXYZ2Lab(&white, &expected, &white);
        cmsXYZ2Lab(&white, &got, &seen);
        EXPECT_LT(cmsCIE2000DeltaE(&expected, &got, 1.0, 1.0, 1.0), 0.01) << "the calibrated white, dE00";
    }
}

// The native white is the gray ramp's reading at full drive. Read with a colorimeter's shot
// noise (0.35 % a channel at full drive), the channel ramps' reading of that light agrees with it
// within the noise and the balance takes their mean, but the target stays the native white:
// every channel keeps its full drive. Balanced to the mean against the single reading's white,
// a channel's entry 255 fell to 254 at five of these twenty seeds.
TEST_F(GrayBalance, ANoisyReadingKeepsTheNativeWhitesFullDrive)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::normal_distribution<double> unit(0.0, 1.0);
        constexpr double kAdds[3] = {0, 0, 0};
        const auto read = [&](double r, double g, double b) {
            return panelLight(r, g, b, kAdds, [&](double light) {
                return light > 0.0 ? light * (1.0 + 0.0035 / std::sqrt(light) * unit(random)) : light;
            });
        };
        balanceToTheNativeWhite(read);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(table.entries[255].red, 255);
        EXPECT_EQ(table.entries[255].green, 255);
        EXPECT_EQ(table.entries[255].blue, 255);
    }
}

// The gray at full drive read bluer than the channel ramps' full readings say. At the
// colorimeter's noise (0.5 % a channel at full drive, more below), 0.9 % lies within three
// standard deviations of the gray ramp's own noise: the two are one light read twice, and the
// blue ramp's reading counts for the balance (a fixed 0.75 % took the gray's alone). Read without
// noise, 0.6 % is two lights, a panel whose channels do not add: the gray's reading stands alone
// (a fixed 0.75 % took the mean).
TEST_F(GrayBalance, TheChannelRampsCountForTheFullDriveGrayWithinTheGrayRampsNoise)
{
    const struct {
        const char* name;
        double noise;  // a channel's at full drive, on the gray ramp below it
        double bluer;  // the full-drive gray's blue
        bool counts;   // the blue ramp's full reading moves the table
    } rows[] = {{"noisy, 0.9 % apart", 0.005, 0.009, true}, {"noise-free, 0.6 % apart", 0.0, 0.006, false}};
    for (const auto& row : rows)
        for (unsigned seed = 1; seed <= (row.noise > 0.0 ? 10u : 1u); ++seed) {
            SCOPED_TRACE(std::string(row.name) + ", seed " + std::to_string(seed));
            GammaTable tables[2];
            for (const bool blueRampReadsItToo : {false, true}) {
                std::mt19937 random(seed);
                std::normal_distribution<double> unit(0.0, 1.0);
                const auto read = [&](double r, double g, double b) {
                    const bool gray = r == g && g == b, fullGray = gray && r == 1,
                               fullBlue = r == 0 && g == 0 && b == 1;
                    const double drive[3] = {r, g, b};
                    const xyzColor primaries[3] = {kRed, kGreen, kBlue};
                    xyzColor c = kBlack;
                    for (int k = 0; k < 3; ++k) {
                        double light = std::pow(drive[k], 2.2);
                        const double noise = unit(random);
                        if (gray && !fullGray && light > 0.0)
                            light *= 1.0 + row.noise / std::sqrt(light) * noise;
                        if (k == 2 && (fullGray || (fullBlue && blueRampReadsItToo)))
                            light *= 1.0 + row.bluer;
                        c.X += light * primaries[k].X;
                        c.Y += light * primaries[k].Y;
                        c.Z += light * primaries[k].Z;
                    }
                    return c;
                };
                balanceToTheNativeWhite(read, 6500);
                if (HasFatalFailure())
                    return;
                tables[blueRampReadsItToo] = table;
            }
            int apart = 0;
            for (int i = 0; i < 256; ++i)
                apart += tables[0].entries[i].red != tables[1].entries[i].red ||
                    tables[0].entries[i].green != tables[1].entries[i].green ||
                    tables[0].entries[i].blue != tables[1].entries[i].blue;
            EXPECT_EQ(apart > 0, row.counts) << apart << " entries moved by the blue ramp's full reading";
        }
}

TEST_F(GrayBalance, ScaleModeLimitsTheOtherChannels)
{
    gamma.mWhitePointScaleRed = 255;
    gamma.mWhitePointScaleGrn = 240;
    gamma.mWhitePointScaleBlu = 200;
    ASSERT_EQ(gamma.GetCorrection(&table, 0, 0), 0);
    EXPECT_EQ(table.entries[255].red, 255);  // J is red
    EXPECT_EQ(table.entries[255].green, 240);
    EXPECT_EQ(table.entries[255].blue, 200);
}

TEST_F(GrayBalance, AcceptanceCodesStillLeaveTheTable)
{
    // A target whose curve stays near black makes a dark table: -2, table and curves written.
    CSpline dark;
    dark.InitSpline(kSplineLinear, 2, 0.0, 1.0);
    dark.SetXY(1, 1.0, 0.001);
    gamma.UpdateGreenTarget(&dark);
    gamma.UpdateRedTarget(&dark);
    gamma.UpdateBlueTarget(&dark);
    table.entries[200].green = 9999;
    EXPECT_EQ(gamma.GetCorrection(&table, 0, 0), kErrTableTooDark);
    EXPECT_LT(table.entries[200].green, 64);

    // One that rises at once makes a bright one: -3.
    for (CSpline* curve : {gamma.GetRedTarget(), gamma.GetGreenTarget(), gamma.GetBlueTarget()}) {
        curve->SetNumberOfPoints(64);
        curve->SetSplineGamma(0.2);
    }
    EXPECT_EQ(gamma.GetCorrection(&table, 0, 0), kErrTableTooBright);
    EXPECT_GT(table.entries[128].green, 192);
}

TEST_F(GrayBalance, DegenerateRampsAreRefusedBeforeAnythingIsWritten)
{
    struct Fault {
        const char* name;
        void (*spoil)(CCalGB&);
        int64_t code;
    };
    const Fault faults[] = {
        {"flat red ramp",
         [](CCalGB& g) {
             for (int i = 1; i < 17; ++i)
                 g.mUncorrectedRaw.mRedRaw[i] = kBlack;
         },
         kErrDegenerateRange},
        {"NaN in the gray", [](CCalGB& g) { g.mUncorrectedRaw.mGraRaw[7].Y = std::nan(""); }, kErrDegenerateRange},
        {"blue falls by half", [](CCalGB& g) { g.mUncorrectedRaw.mBluRaw[10] = g.mUncorrectedRaw.mBluRaw[3]; },
         kErrDegenerateRange},
        {"eight samples", [](CCalGB& g) { g.mUncorrectedRaw.mCount[kGA_Grn] = 9; }, kErrWrongSampleCount},
        {"coplanar primaries", [](CCalGB& g) { g.mUncorrectedBlue = g.mUncorrectedGreen; }, kErrDegeneratePrimaries},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        CCalGB spoilt;
        spoilt = &gamma;
        fault.spoil(spoilt);
        GammaTable untouched;
        untouched.entries[100] = {7, 7, 7, 7};
        const double calibrationBefore = spoilt.mCalibrationCurve[0]->GetY(100);
        EXPECT_EQ(spoilt.GetCorrection(&untouched, 0, 0), fault.code);
        EXPECT_EQ(untouched.entries[100].green, 7);
        EXPECT_EQ(spoilt.mCalibrationCurve[0]->GetY(100), calibrationBefore);
    }
}

TEST(GrayBalanceRoutines, LookupPicksTheNearestOfANonDecreasingArray)
{
    std::array<double, 256> a;
    for (int i = 0; i < 256; ++i)
        a[i] = 0.1 + i / 255.0;
    EXPECT_EQ(Lookup(0.0, a.data(), 256), 0);  // 0 even though a[0] is not 0
    EXPECT_EQ(Lookup(5.0, a.data(), 256), 255);
    EXPECT_EQ(Lookup(a[77] + 0.3 / 255.0, a.data(), 256), 77);
    EXPECT_EQ(Lookup(a[77] + 0.7 / 255.0, a.data(), 256), 78);
    std::array<double, 256> runs = a;
    for (int i = 100; i <= 160; ++i)
        runs[i] = runs[100];
    EXPECT_EQ(Lookup(runs[100], runs.data(), 256), 100);  // the probe lands in the run: its first index
}

TEST(GrayBalanceRoutines, WhiteIndexOnlyMovesUp)
{
    std::array<double, 256> a;
    for (int i = 0; i < 256; ++i)
        a[i] = i / 255.0;
    int32_t index = 128;
    SetWhiteIndex(&index, a.data(), 0.1);
    EXPECT_EQ(index, 128);
    index = 128;
    SetWhiteIndex(&index, a.data(), 200 / 255.0);
    EXPECT_EQ(index, 200);
    index = 128;
    SetWhiteIndex(&index, a.data(), 2.0);
    EXPECT_EQ(index, 255);
}

TEST(GrayBalanceRoutines, InterpolationFillAndScale)
{
    std::array<double, 256> v{};
    for (int s = 1; s <= 16; ++s)
        v[16 * s - 1] = (16 * s - 1) * 2.0;
    InterpArray(v.data());
    for (int i = 0; i < 256; ++i)
        EXPECT_NEAR(v[i], 2.0 * i, 1e-12);

    std::array<int32_t, 256> g{};
    g[0] = 9;
    g[15] = 30;
    Fill014(g.data());
    EXPECT_EQ(g[0], 0);
    EXPECT_EQ(g[1], 2);
    EXPECT_EQ(g[14], 28);
    g[200] = 201;
    ScaleArray(g.data(), 0.5);
    EXPECT_EQ(g[200], 101);
}

TEST(GrayBalanceCorrected, RampsFromThreeChannelsAndAStraightFit)
{
    test::BoundRig display;
    CCalGB gamma;
    ASSERT_EQ(gamma.CreateDefault(), 0);
    storeIdealColours(gamma);
    gamma.mCorrectedBlack = kBlack;
    gamma.mCorrectedWhite = idealEmitted(1, 1, 1, 1.0);
    gamma.SetCorrectedPhosphors(idealEmitted(1, 0, 0, 1.0), idealEmitted(0, 1, 0, 1.0), idealEmitted(0, 0, 1, 1.0));
    std::vector<xyzColor> r, g, b;
    for (int k = 1; k <= 16; ++k) {
        r.push_back(idealEmitted(k / 16.0, 0, 0, 1.0));
        g.push_back(idealEmitted(0, k / 16.0, 0, 1.0));
        b.push_back(idealEmitted(0, 0, k / 16.0, 1.0));
    }
    ASSERT_EQ(gamma.SetCorrectedRGB(16, r.data(), g.data(), b.data()), 0);
    const RawMeasurements& raw = gamma.mCorrectedRaw;
    EXPECT_EQ(raw.mGraRaw[0].Y, kBlack.Y);
    EXPECT_NEAR(raw.mGraRaw[4].X, r[3].X + g[3].X + b[3].X, 1e-12);
    EXPECT_EQ(raw.mGraRaw[16].Y, gamma.mCorrectedWhite.Y);
    const CSpline& red = *gamma.mCorrectedCurve[0];
    ASSERT_EQ(red.GetNumberOfPoints(), 256);
    EXPECT_EQ(red.GetY(0), 0.0);
    EXPECT_EQ(red.GetY(255), 1.0);
    for (int k = 0; k < 256; ++k)
        EXPECT_NEAR(red.GetY(k), red.GetX(k), 1e-6);  // a linear ramp stays linear
}

}  // namespace
