// Regression guard for the closed loop on the simulated reference panel: the figures each
// calibration kind reaches today (bench/LutorixClosedLoopReport prints them), with a
// little room. Not a target: ArgyllCMS reaches about 0.3 for the white and 0.7 on the ramp.
#include "tests/lutorix/ClosedLoop.h"
#include "tests/lutorix/WhitePointRuleCases.h"
#include "tests/support/TempHome.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zentyr::lutorix::closedloop;

namespace {

struct Bounds {
    const char* name;
    int kind;
    Options::Flow flow;
    double luminanceLow, luminanceHigh;  // the white, cd/m²
    double whiteChroma;                  // CIEDE2000 of the white's chromaticity alone
    double white, mean, maxAbove10;
};

// Reached with the application's run (white-point and luminance loops on the LUT, then the
// kind's ramps and correction; 16 readings at the levels the program paints): every kind 121.1
// cd/m², 0.45 / 0.49; mean and max at 10 % and above: gray only 0.98, per channel 0.99, 2.41;
// gray balanced 1.12, 3.05.
// The library alone (one correction with the luminance target, no loop): gray only 115.9 cd/m²,
// 0.38 / 0.87, mean 1.12, 2.49 (its white's chroma, read from the inverse curves at the
// luminance, 0.28 at 17 readings at 15k, a layout the program never paints); per channel 67.2,
// 1.93 / 12.9, 9.15, 12.9 (its gray inverse
// curve stays the identity); gray balanced 170.2, 0.72 / 7.76, 5.92, 7.76 (it takes the
// luminance only from a white-point scale).
const Bounds kBounds[] = {
    {"gray only, host run", 1, Options::Flow::Host, 120.0, 122.0, 0.55, 0.6, 1.15, 2.7},
    {"per channel, host run", 3, Options::Flow::Host, 120.0, 122.0, 0.55, 0.6, 1.15, 2.7},
    {"gray balanced, host run", 2, Options::Flow::Host, 120.0, 122.0, 0.55, 0.6, 1.25, 3.3},
    {"gray only", 1, Options::Flow::LibraryAlone, 114.0, 117.0, 0.42, 1.0, 1.3, 2.8},
    {"per channel", 3, Options::Flow::LibraryAlone, 65.0, 70.0, 2.1, 13.5, 9.8, 13.5},
    {"gray balanced", 2, Options::Flow::LibraryAlone, 168.0, 172.0, 0.8, 8.2, 6.3, 8.2},
};

TEST(ClosedLoop, EachKindOnTheReferencePanel)
{
    QTemporaryDir folder;
    for (const Bounds& b : kBounds) {
        SCOPED_TRACE(b.name);
        Options options;
        options.panelProfile = zentyr::test::testDataPath(QStringLiteral("panel-reference.icc"));
        options.stateFile = folder.filePath(QString::fromUtf8(b.name) + QStringLiteral(".json"));
        options.kind = b.kind;
        options.flow = b.flow;
        const Figures f = run(options);
        EXPECT_EQ(f.result, 0);
        EXPECT_GE(f.whiteLuminance, b.luminanceLow);
        EXPECT_LE(f.whiteLuminance, b.luminanceHigh);
        EXPECT_LE(f.whiteChromaDeltaE, b.whiteChroma);
        EXPECT_LE(f.whiteDeltaE, b.white);
        EXPECT_LE(f.meanDeltaE, b.mean);
        EXPECT_LE(f.maxDeltaEAbove10, b.maxAbove10);
    }
}

// The white-point LUT rule's cases on the closed loop's copy of the rule.
TEST(ClosedLoop, HostWhitePointRule)
{
    for (const zentyr::test::WhitePointRuleCase& row : zentyr::test::kWhitePointRuleCases) {
        SCOPED_TRACE(row.name);
        int rgb[3] = {row.start[0], row.start[1], row.start[2]};
        adjustXY(rgb, row.xLow, row.xHigh, row.yLow, row.yHigh, row.stepX, row.stepY);
        EXPECT_EQ(rgb[0], row.expected[0]);
        EXPECT_EQ(rgb[1], row.expected[1]);
        EXPECT_EQ(rgb[2], row.expected[2]);
    }
}

}  // namespace
