// Regression guard for the closed loop on the simulated reference panel: the figures each
// calibration kind reaches today (bench/LutorixClosedLoopReport prints them), with a
// little room. Not a target: ArgyllCMS reaches about 0.3 for the white and 0.7 on the ramp.
#include "tests/lutorix/ClosedLoop.h"
#include "tests/support/TempHome.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zentyr::lutorix::closedloop;

namespace {

struct Bounds {
    const char* name;
    int kind;
    bool hostScale;
    double luminanceLow, luminanceHigh;  // the white, cd/m²
    double whiteChroma;                  // CIEDE2000 of the white's chromaticity alone
    double white, mean, maxAbove10;
};

// Reached: gray only 115.6 cd/m², 0.28 / 0.87, mean 1.17, 2.58; per channel 67.2, 1.93 / 12.9,
// 9.21, 12.9; gray balanced 170.2, 0.72 / 7.76, 5.92, 7.76; with the host's scale 120.9,
// 1.81 / 1.82, 1.44, 2.72.
const Bounds kBounds[] = {
    {"gray only", 1, false, 114.0, 117.0, 0.35, 1.0, 1.3, 2.8},
    {"per channel", 3, false, 65.0, 70.0, 2.1, 13.5, 9.8, 13.5},
    {"gray balanced", 2, false, 168.0, 172.0, 0.8, 8.2, 6.3, 8.2},
    {"gray balanced with the host's scale", 2, true, 119.0, 123.0, 2.0, 2.0, 1.6, 2.9},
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
        options.grayBalanceLuminanceScale = b.hostScale;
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

}  // namespace
