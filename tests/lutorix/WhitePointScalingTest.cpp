// White-point scaling: the chromaticity, gamma-estimate, fixed and luminance methods.
#include "lutorix/WhitePointScaling.h"
#include "lutorix/CalG.h"
#include "lutorix/ColorSpaces.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/lutorix/IdealDisplay.h"

#include <gtest/gtest.h>

using namespace zentyr::lutorix;
using namespace zentyr::lutorix::testing;

namespace {

// AdjustRGB works in steps of 1/255 and moves the three channels by the same number of steps, so
// their differences survive. In the second row 0.9, 0.6 and 0.3 are 229.5, 153 and 76.5 of 255,
// which round to 230, 153 and 77; fifty steps down gives 180, 103 and 27.
TEST(AdjustRGB, ShiftsTogetherTowardsTheLevel)
{
    const struct {
        const char* name;
        rgbColor in;
        double level;
        // Expected results as whole numbers of 255ths, divided by 255.0 again in the checks.
        int r, g, b;
    } cases[] = {
        {"already at the mean", {0.5, 0.5, 0.5}, 0.5, 128, 128, 128},
        {"fifty steps down", {0.9, 0.6, 0.3}, 0.4, 180, 103, 27},
        {"no tolerance below 0.194: 128 rounds", {0.0, 0.0, 0.0}, 0.1, 26, 26, 26},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        rgbColor rgb = row.in;
        AdjustRGB(&rgb, row.level);
        EXPECT_DOUBLE_EQ(rgb.r, row.r / 255.0);
        EXPECT_DOUBLE_EQ(rgb.g, row.g / 255.0);
        EXPECT_DOUBLE_EQ(rgb.b, row.b / 255.0);
    }
}

class WhitePoint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile, the ideal colours and the gray samples must be in place before CalcSamples
        // runs. The tests below read mUncorrectedWhite and mUncorrectedRaw, so a failure here
        // stops the test at once.
        ASSERT_EQ(gamma.CreateDefault(), 0);
        storeIdealColours(gamma);
        const IdealRamps r = idealRamps(paintedLevels());
        ASSERT_EQ(gamma.SetSamples(16, r.gray.data()), 0);
        ASSERT_EQ(gamma.CalcSamples(nullptr), 0);
    }
    test::BoundRig display;
    CCalG gamma;
    // Starts at a sum of 1.5, so a call that leaves scale untouched cannot pass a check for 3.0.
    rgbColor scale{0.5, 0.5, 0.5};
};

TEST_F(WhitePoint, NativeWhiteIsUnscaled)
{
    gamma.SetTargetWhitePoint(kTGT_WhitePointNative);
    ASSERT_EQ(gamma.CalcWhitepointScale(&scale, 0, 0), 0);
    EXPECT_EQ(scale.r + scale.g + scale.b, 3.0);
    // Cleared so that the 3.0 from the first method cannot satisfy the check on the second.
    scale = {};
    ASSERT_EQ(gamma.CalcWhitepointScaleWP(&scale, 0), 0);
    EXPECT_EQ(scale.r + scale.g + scale.b, 3.0);
    // The luminance method still lowers all three for a dimmer target.
    gamma.SetUserWhiteLuminance(50.0);
    ASSERT_EQ(gamma.CalcWhitepointScaleWPWL(&scale), 0);
    EXPECT_LT(scale.r, 0.9);
    EXPECT_LT(scale.g, 0.9);
    EXPECT_LT(scale.b, 0.9);
}

TEST_F(WhitePoint, WarmerTargetLowersBlue)
{
    gamma.SetTargetWhitePoint(int16_t(5000));
    // Both methods must agree on the shape of the result: red stays at full scale, green drops
    // below it and blue drops furthest.
    for (int wp = 0; wp < 2; ++wp) {
        SCOPED_TRACE(wp ? "gamma estimate" : "chromaticity");
        ASSERT_EQ(wp ? gamma.CalcWhitepointScaleWP(&scale, 0) : gamma.CalcWhitepointScale(&scale, 0, 0), 0);
        EXPECT_EQ(scale.r, 1.0);
        EXPECT_LT(scale.b, scale.g);
        EXPECT_LT(scale.g, 1.0);
    }
}

TEST_F(WhitePoint, FixedScaleTakesThePlaceOfTheLuminanceMethod)
{
    gamma.mWhitePointScaleRed = 200;
    gamma.mWhitePointScaleGrn = 255;
    gamma.mWhitePointScaleBlu = 180;
    // The last argument is 1 here and 0 in the tests above; with 1 the stored values are used as
    // 255ths, so 200 gives about 0.784.
    ASSERT_EQ(gamma.CalcWhitepointScale(&scale, 0, 1), 0);
    EXPECT_DOUBLE_EQ(scale.r, 200 / 255.0);
    EXPECT_DOUBLE_EQ(scale.g, 1.0);
    EXPECT_DOUBLE_EQ(scale.b, 180 / 255.0);
    // Only red is tested: -1 there switches to the luminance method, which has no target.
    gamma.mWhitePointScaleRed = -1;
    EXPECT_EQ(gamma.CalcWhitepointScaleWP(&scale, 1), kErrNoTargetLuminance);
    // An error sets the factors back to 1. The fixed scale before it summed to about 2.49, so 3.0
    // must come from the failing call.
    EXPECT_EQ(scale.r + scale.g + scale.b, 3.0);
}

TEST_F(WhitePoint, LuminanceAtAndAboveTheUncorrectedWhite)
{
    const double Yw = gamma.mUncorrectedWhite.Y;
    gamma.SetUserWhiteLuminance(Yw);
    // A target equal to the uncorrected white is still reachable; one per cent more is refused.
    EXPECT_EQ(gamma.CalcWhitepointScaleWPWL(&scale), 0);
    gamma.SetUserWhiteLuminance(Yw * 1.01);
    EXPECT_EQ(gamma.CalcWhitepointScaleWPWL(&scale), kErrLuminanceTooHigh);
    EXPECT_EQ(scale.r + scale.g + scale.b, 3.0);
    // A target-file luminance wins over the user's.
    gamma.SetTargetFileWhiteLuminance(Yw / 2);
    // The user's target is still one per cent too high, so success shows that the file's value was
    // the one used.
    EXPECT_EQ(gamma.CalcWhitepointScaleWPWL(&scale), 0);
}

TEST_F(WhitePoint, NearestGrayReading)
{
    xyzColor found{-5, -5, -5};
    // A luminance below the readings gives kBlack, not the first reading.
    gamma.GetUncalW(-10.0, &found);
    EXPECT_EQ(found.Y, kBlack.Y);
    // The small offset puts the request just above reading 9, which must still be chosen as the
    // nearest.
    gamma.GetUncalW(gamma.mUncorrectedRaw.mGraRaw[9].Y + 0.01, &found);
    EXPECT_EQ(found.Y, gamma.mUncorrectedRaw.mGraRaw[9].Y);
    // Beyond the brightest reading the search stops at index 16.
    gamma.GetUncalW(1e9, &found);
    EXPECT_EQ(found.Y, gamma.mUncorrectedRaw.mGraRaw[16].Y);
}

TEST_F(WhitePoint, GainControlsReportAFarWhiteOnceAndLeaveItUnscaled)
{
    gamma.mHasRGBSliders = 1;
    gamma.SetTargetWhitePoint(int16_t(4000));
    ASSERT_EQ(gamma.CalcWhitepointScale(&scale, 1, 0), 0);  // no host: the report goes nowhere
    // In WarmerTargetLowersBlue a 5000 target lowers green and blue; with gain controls the
    // further 4000 target leaves the factors at 1.
    EXPECT_EQ(scale.r + scale.g + scale.b, 3.0);
}

}  // namespace
