// The gray-only table's balance along the ramp: against a colorimeter's noise, and on panels
// whose channels have tone curves of their own.
#include "lutorix/CalG.h"
#include "lutorix/CalRGB.h"
#include "lutorix/Correction.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/lutorix/IdealDisplay.h"
#include "tests/support/GrayRampScore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace zentyr::lutorix;
using namespace zentyr::lutorix::testing;

namespace {

// An additive panel: each channel's light a power of its drive, its own exponent, over a black.
struct Panel {
    xyzColor primaries[3];
    double gammas[3];
    xyzColor black;

    xyzColor emitted(const double light[3]) const
    {
        xyzColor c = black;
        for (int k = 0; k < 3; ++k) {
            c.X += light[k] * primaries[k].X;
            c.Y += light[k] * primaries[k].Y;
            c.Z += light[k] * primaries[k].Z;
        }
        return c;
    }
    xyzColor displayed(double r, double g, double b) const
    {
        const double light[3] = {std::pow(r, gammas[0]), std::pow(g, gammas[1]), std::pow(b, gammas[2])};
        return emitted(light);
    }
};

// The panel's colours and its ramps (each reading through `read`, the gray's and each channel's)
// handed to a calibration of the given kind, the native white its target at gamma 2.2; its table.
GammaTable tableOf(Gamma& gamma, const Panel& panel, const std::function<xyzColor(double r, double g, double b)>& read)
{
    test::BoundRig display;
    EXPECT_EQ(gamma.CreateDefault(), 0);
    attach(gamma, display.uuid());
    gamma.SetTargetWhitePoint(kTGT_WhitePointNative);
    gamma.SetTargetGammaExt(2.2);
    gamma.mUncorrectedBlack = panel.black;
    gamma.mUncorrectedWhite = panel.displayed(1, 1, 1);
    gamma.mUncorrectedGray = panel.displayed(128 / 255.0, 128 / 255.0, 128 / 255.0);
    gamma.SetPhosphors(panel.displayed(1, 0, 0), panel.displayed(0, 1, 0), panel.displayed(0, 0, 1));
    std::vector<xyzColor> gray, red, green, blue;
    for (const int level : paintedLevels())
        gray.push_back(read(level / 255.0, level / 255.0, level / 255.0));
    for (const int level : paintedLevels()) {
        const double v = level / 255.0;
        red.push_back(read(v, 0, 0));
        green.push_back(read(0, v, 0));
        blue.push_back(read(0, 0, v));
    }
    const int n = static_cast<int>(gray.size());
    gamma.SetSamples(n, gray.data());
    gamma.SetSamplesRGB(n, red.data(), green.data(), blue.data());
    const std::vector<double> drives = paintedDrives();
    EXPECT_EQ(gamma.SetSampleLevels(n, drives.data()), 0);
    GammaTable table;
    EXPECT_EQ(gamma.GetCorrection(&table, 0, 0), 0);
    return table;
}

// The 21-step gray ramp the panel shows through the table (read between its entries, as a step
// between two pixel values is), scored against the native white at gamma 2.2.
zentyr::test::GrayRampScore scoreThrough(const GammaTable& table, const Panel& panel)
{
    const auto entry = [&](uint16_t GammaEntry::*channel, double v) {
        const double at = v * 255.0;
        const int lo = std::min(int(at), 254);
        return (table.entries[lo].*channel +
                (at - lo) * (table.entries[lo + 1].*channel - table.entries[lo].*channel)) /
            255.0;
    };
    std::vector<zentyr::test::RampXyz> ramp;
    for (int s = 0; s < zentyr::test::kGrayRampSteps; ++s) {
        const double v = zentyr::test::grayRampLevel(s);
        const xyzColor c =
            panel.displayed(entry(&GammaEntry::red, v), entry(&GammaEntry::green, v), entry(&GammaEntry::blue, v));
        ramp.push_back({c.X, c.Y, c.Z});
    }
    const xyzColor white = panel.displayed(1, 1, 1);
    const double sum = white.X + white.Y + white.Z;
    return zentyr::test::scoreGrayRamp({.whiteLuminance = white.Y,
                                        .gamma = 2.2,
                                        .nativeBlack = panel.black.Y,
                                        .whiteX = white.X / sum,
                                        .whiteY = white.Y / sum},
                                       ramp);
}

double meanOverSteps(const zentyr::test::GrayRampScore& score, int first, int last)
{
    double sum = 0.0;
    for (int s = first; s <= last; ++s)
        sum += score.stepDeltaE[size_t(s)];
    return sum / (last - first + 1);
}

}  // namespace

// A wide-gamut display (Display P3's primaries, D65 at 120 cd/m2, gamma 2.2 from a black of 0)
// whose gray ramp is read with a colorimeter's shot noise, which shrinks as the light grows
// (0.75 % a channel at the middle gray, 3.5 % at level 31): its mid grays stay neutral through
// the gray-only table. Taken reading by reading, each reading's noise went
// whole into the table, a channel one level off at one gray and not at the next (up to
// 1.5 dE00 at single steps), and the white's reading cast its own over every gray.
TEST(PipelineWideGamut, TheMidGraysOfANoisyRampStayNeutral)
{
    const Panel panel{
        {{58.3885, 27.4769, 0.0}, {31.8801, 83.0086, 5.4136}, {23.7861, 9.5144, 125.2733}}, {2.2, 2.2, 2.2}, {0, 0, 0}};
    // Over twelve ramps of readings, each scored by its mean over 20-95 % and its worst step there.
    double means = 0.0, worst = 0.0;
    const std::vector<unsigned> seeds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (const unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::normal_distribution<double> noise(0.0, 1.0);
        const auto read = [&](double r, double g, double b) {
            double light[3] = {std::pow(r, 2.2), std::pow(g, 2.2), std::pow(b, 2.2)};
            for (double& l : light)
                if (l > 0.0)
                    l *= 1.0 + 0.0035 / std::sqrt(l) * noise(random);
            return panel.emitted(light);
        };
        CCalG gamma;
        const zentyr::test::GrayRampScore score = scoreThrough(tableOf(gamma, panel, read), panel);
        ASSERT_EQ(score.stepDeltaE.size(), size_t(zentyr::test::kGrayRampSteps));
        means += meanOverSteps(score, 4, 19) / double(seeds.size());  // 20-95 %
        worst += *std::max_element(score.stepDeltaE.begin() + 4, score.stepDeltaE.begin() + 20) / double(seeds.size());
    }
    // Reading by reading they were 0.56 and 1.56, over two neighbours a side without weights
    // 0.27 and 1.05; the table's whole levels leave a step of a channel here and there, up to
    // 1 dE00 on this gamut.
    EXPECT_LT(means, 0.2);
    EXPECT_LT(worst, 1.0);
}

// A panel whose channels have tone curves of their own, as nearly every LCD's do, read without
// noise: its gray's balance moves along the ramp, and the gray-only table keeps what each reading
// gave, scoring as the per-channel kind's table does, which takes each channel's own ramp
// reading by reading. A mean of the neighbours' balance shifted the real one, most near the ends
// of the ramp where its window was cut to one side (2.0/2.2/2.4: 1.14 dE00 against 0.24).
TEST(PipelinePartedCurves, ANoiseFreeRampKeepsEachReadingsBalance)
{
    struct Row {
        const char* name;
        double gammas[3];
    };
    for (const Row& row : {Row{"2.1/2.2/2.3", {2.1, 2.2, 2.3}}, Row{"2.35/2.40/2.50", {2.35, 2.40, 2.50}},
                           Row{"2.0/2.2/2.4", {2.0, 2.2, 2.4}}, Row{"2.2 each", {2.2, 2.2, 2.2}}}) {
        SCOPED_TRACE(row.name);
        const Panel panel{{kRed, kGreen, kBlue}, {row.gammas[0], row.gammas[1], row.gammas[2]}, kBlack};
        const auto read = [&](double r, double g, double b) { return panel.displayed(r, g, b); };
        CCalG grayOnly;
        CCalRGB perChannel;
        const double fromGray = meanOverSteps(scoreThrough(tableOf(grayOnly, panel, read), panel), 1, 19),
                     fromChannels = meanOverSteps(scoreThrough(tableOf(perChannel, panel, read), panel), 1, 19);
        EXPECT_NEAR(fromGray, fromChannels, 0.05) << "mean dE00 at 5-95 %";
    }
}

// Panels of parted and of equal channel curves read with a colorimeter's shot noise in each of
// X, Y and Z (0.75 % at the middle gray), over 24 seeds: the balance's trend is taken over the
// whole ramp and only what is left of each reading is averaged over its neighbours, so the noise
// falls without the real balance moving. Chosen reading by reading between a mean, a straight
// line and a bent one, the noise picked the line or the bent one where the mean would have done:
// 1.16, 0.99 and 0.68 dE00 at 5-95 %, against 0.80, 0.85 and 0.63.
TEST(PipelinePartedCurves, ANoisyRampKeepsTheGraysNeutral)
{
    struct Row {
        const char* name;
        double gammas[3];
        double mostMeanDeltaE;
    };
    for (const Row& row : {Row{"2.10/2.30/2.20", {2.10, 2.30, 2.20}, 0.9}, Row{"1.9/2.2/2.6", {1.9, 2.2, 2.6}, 0.92},
                           Row{"2.2 each", {2.2, 2.2, 2.2}, 0.66}}) {
        SCOPED_TRACE(row.name);
        const Panel panel{{kRed, kGreen, kBlue}, {row.gammas[0], row.gammas[1], row.gammas[2]}, kBlack};
        double mean = 0.0;
        constexpr unsigned kSeeds = 24;
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            std::mt19937 random(seed);
            std::normal_distribution<double> unit(0.0, 1.0);
            const auto read = [&](double r, double g, double b) {
                xyzColor c = panel.displayed(r, g, b);
                for (double* v : {&c.X, &c.Y, &c.Z})
                    *v += std::sqrt(0.00122 * std::max(*v, 0.0)) * unit(random);
                return c;
            };
            CCalG grayOnly;
            mean += meanOverSteps(scoreThrough(tableOf(grayOnly, panel, read), panel), 1, 19) / kSeeds;
        }
        EXPECT_LT(mean, row.mostMeanDeltaE) << "mean dE00 at 5-95 %";
    }
}
