// The gray-only and per-channel kinds: how they store ramps and turn them into curves.
#include "lutorix/CalKinds.h"
#include "lutorix/ColorSpaces.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/lutorix/IdealDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace zentyr::lutorix;
using namespace zentyr::lutorix::testing;

namespace {

// Checks how the gray-only and per-channel objects store measured ramps and normalise them into
// curves. The fixture gives both objects the same ideal black, white and primaries, so a test only
// has to store a ramp, add its levels if wanted, and ask for the curves. Black is put in front of
// the stored readings: 16 readings make 17 entries, and reading i ends up as curve point i + 1.
// Levels belong to a ramp already stored, so they are handed over after it and before CalcSamples.
class Kinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs on an object
        // without its defaults.
        ASSERT_EQ(gray.CreateDefault(), 0);
        ASSERT_EQ(rgb.CreateDefault(), 0);
        storeIdealColours(gray);
        storeIdealColours(rgb);
        ramps = idealRamps(paintedLevels());
    }
    // Declared before the two objects, so it is constructed first and destroyed last.
    test::BoundRig display;
    CCalG gray;
    CCalRGB rgb;
    IdealRamps ramps;
};

TEST_F(Kinds, NewObjectsKnowTheirKindAndWhatTheyNeed)
{
    EXPECT_EQ(gray.GetCalType(), kGTCalG);
    EXPECT_EQ(rgb.GetCalType(), kGTCalRGB);
    EXPECT_EQ(rgb.mMonitorType, 0);
    EXPECT_FALSE(gray.CanCreateCalibration());
    EXPECT_FALSE(rgb.CanCreateCalibration());
    gray.SetSamplesRGB(16, ramps.red.data(), ramps.green.data(), ramps.blue.data());
    EXPECT_FALSE(gray.CanCreateCalibration());  // the gray-only kind needs its gray ramp
    // Zero readings still store a ramp: the black entry alone, a count of 1, and that is enough
    // for the object to report itself ready.
    gray.SetSamples(0, nullptr);
    EXPECT_TRUE(gray.CanCreateCalibration());
    rgb.SetSamplesRGB(0, nullptr, nullptr, nullptr);
    EXPECT_TRUE(rgb.CanCreateCalibration());
    // More readings than a ramp holds are refused and nothing is stored.
    std::vector<xyzColor> many(64);
    EXPECT_EQ(gray.SetSamples(64, many.data()), kErrDegenerateRange);
    // Still the 1 left by the empty ramp above, so a refused call keeps the earlier contents.
    EXPECT_EQ(gray.mUncorrectedRaw.mCount[kGA_Gra], 1);
}

TEST_F(Kinds, GrayOnlyCurvesFromTheGrayRamp)
{
    ASSERT_EQ(gray.SetSamples(16, ramps.gray.data()), 0);
    EXPECT_EQ(gray.mUncorrectedRaw.mCount[kGA_Gra], 17);
    EXPECT_EQ(gray.mUncorrectedRaw.mGraRaw[0].Y, kBlack.Y);
    EXPECT_EQ(gray.mUncorrectedRaw.mCount[kGA_Red], 0);
    ASSERT_EQ(Gamma::InitRGB2XYZ(&gray.mUncorrectedRed, &gray.mUncorrectedGreen, &gray.mUncorrectedBlue,
                                 &gray.mUncorrectedWhite),
              0);
    // Without the levels they were painted at, the readings are taken as evenly spaced.
    ASSERT_EQ(gray.CalcSamples(nullptr), 0);
    EXPECT_DOUBLE_EQ(gray.mUncCurve[kGA_Gra]->GetX(6), 6 / 16.0);
    // With them, each reading lies at its own level.
    const std::vector<double> drives = paintedDrives();
    // 16 levels for 17 entries: the black has no level of its own in the list.
    ASSERT_EQ(gray.SetSampleLevels(16, drives.data()), 0);
    ASSERT_EQ(gray.CalcSamples(nullptr), 0);
    // One gray ramp feeds all four curves, so the same figures are expected of each channel.
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const CSpline& curve = *gray.mUncCurve[c];
        const CSpline& inverse = *gray.mInvUncCurve[c];
        ASSERT_EQ(curve.GetNumberOfPoints(), 17);
        EXPECT_EQ(curve.GetY(0), 0.0);
        EXPECT_EQ(curve.GetX(16), 1.0);
        EXPECT_EQ(curve.GetY(16), 1.0);
        // Point 6 is reading 5, painted at 16·5 + 15 = 95; its height is about 0.114.
        EXPECT_DOUBLE_EQ(curve.GetX(6), 95 / 255.0);
        // The inverse holds the same points with the axes swapped.
        EXPECT_EQ(inverse.GetX(6), curve.GetY(6));
        EXPECT_EQ(inverse.GetY(6), curve.GetX(6));
        // The ideal display: (black + w·white − black) / (white − black) = w.
        EXPECT_NEAR(curve.GetY(6), std::pow(95 / 255.0, 2.2), 1e-9);
    }
    // CalcSamplesRGB fills red, green and blue from their own ramps and leaves the gray; a
    // ramp stored after the levels were handed over goes without them.
    gray.SetSamplesRGB(16, ramps.red.data(), ramps.green.data(), ramps.blue.data());
    const double grayBefore = gray.mUncCurve[kGA_Gra]->GetY(6);
    ASSERT_EQ(gray.CalcSamplesRGB(nullptr), 0);
    EXPECT_EQ(gray.mUncCurve[kGA_Gra]->GetY(6), grayBefore);
    // Each channel is scaled by its own last reading, not by the white, so it reaches 1 at its own
    // primary.
    EXPECT_NEAR(gray.mUncCurve[kGA_Red]->GetY(6), (ramps.red[5].Y - kBlack.Y) / (ramps.red[15].Y - kBlack.Y), 1e-12);
    EXPECT_DOUBLE_EQ(gray.mUncCurve[kGA_Red]->GetX(6), 6 / 16.0);
    // The gray-only kind answers 0 to corrected colour ramps but stores none of them.
    EXPECT_EQ(gray.SetCorrectedRGB(16, ramps.red.data(), ramps.green.data(), ramps.blue.data()), 0);
    EXPECT_EQ(gray.mCorrectedRaw.mCount[kGA_Red], 0);
}

TEST_F(Kinds, LevelsThatCannotBeWhereTheReadingsWereAreRefused)
{
    ASSERT_EQ(gray.SetSamples(4, ramps.gray.data()), 0);
    // Each row breaks a rule: levels start above 0, rise strictly and end at 1. The NaN row
    // matters because every ordered comparison with NaN is false, so a test for "not above the one
    // before" has to be phrased to catch it.
    const struct {
        const char* name;
        std::vector<double> levels;
    } refused[] = {
        {"none", {}},
        {"a first level at the black", {0.0, 0.3, 0.6, 1.0}},
        {"a level not above the one before", {0.1, 0.3, 0.3, 1.0}},
        {"a last level short of the white", {0.1, 0.3, 0.6, 0.9}},
        {"a level that is not a number", {0.1, std::nan(""), 0.6, 1.0}},
        {"more levels than a ramp holds", std::vector<double>(64, 1.0)},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(gray.SetSampleLevels(int32_t(row.levels.size()), row.levels.data()), kErrDegenerateRange);
        EXPECT_EQ(gray.mUncorrectedRaw.levels(5), nullptr);
    }
    const std::vector<double> fine{0.1, 0.3, 0.6, 1.0};
    ASSERT_EQ(gray.SetSampleLevels(4, fine.data()), 0);
    // The count asked for includes the black: 4 levels go with a ramp of 5 entries.
    ASSERT_NE(gray.mUncorrectedRaw.levels(5), nullptr);
    EXPECT_EQ(gray.mUncorrectedRaw.levels(6), nullptr) << "levels of another count fit no ramp";
}

TEST_F(Kinds, GrayOnlyClampsAndLiftsReadings)
{
    const xyzColor& w = ramps.gray[15];
    ramps.gray[14] = {w.X * 1.05, w.Y * 1.05, w.Z * 1.05};  // brighter than the white: 1
    ramps.gray[8] = ramps.gray[7];                          // a small dip below the one before
    ramps.gray[8].Y *= 0.98;
    ASSERT_EQ(gray.SetSamples(16, ramps.gray.data()), 0);
    ASSERT_EQ(gray.CalcSamples(nullptr), 0);
    // This reference is read again after the second CalcSamples, so it relies on the curve object
    // being refilled in place, not replaced.
    const CSpline& g = *gray.mUncCurve[kGA_Gra];
    // Reading 14 is point 15: its 1.05 of the white is cut to 1.
    EXPECT_EQ(g.GetY(15), 1.0);
    // Curves must not fall, since their heights become the inverse's x values; the dip is lifted
    // to the point before it.
    for (int i = 1; i < 17; ++i)
        EXPECT_GE(g.GetY(i), g.GetY(i - 1)) << i;
    // A reading darker than the black gives 0.
    ramps = idealRamps(paintedLevels());
    ramps.gray[0] = {0.1, 0.1, 0.1};
    ASSERT_EQ(gray.SetSamples(16, ramps.gray.data()), 0);
    ASSERT_EQ(gray.CalcSamples(nullptr), 0);
    EXPECT_EQ(g.GetY(1), 0.0);
}

TEST_F(Kinds, PerChannelRampsAndTheirGraySums)
{
    ASSERT_EQ(rgb.SetSamplesRGB(16, ramps.red.data(), ramps.green.data(), ramps.blue.data()), 0);
    const RawMeasurements& raw = rgb.mUncorrectedRaw;
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(raw.mCount[c], 17);
    // A plain sum of the three readings at one level, with no black taken off.
    EXPECT_NEAR(raw.mGraRaw[5].Y, ramps.red[4].Y + ramps.green[4].Y + ramps.blue[4].Y, 1e-12);
    EXPECT_EQ(raw.mGraRaw[16].Y, rgb.mUncorrectedWhite.Y);  // the white, not the sum
    const std::vector<double> drives = paintedDrives();
    ASSERT_EQ(rgb.SetSampleLevels(16, drives.data()), 0);
    ASSERT_EQ(rgb.CalcSamples(nullptr), 0);
    EXPECT_NEAR(rgb.mUncCurve[kGA_Blu]->GetY(6), (ramps.blue[5].Y - kBlack.Y) / (ramps.blue[15].Y - kBlack.Y), 1e-12);
    EXPECT_DOUBLE_EQ(rgb.mUncCurve[kGA_Blu]->GetX(6), 95 / 255.0);
    EXPECT_EQ(rgb.CalcSamplesRGB(nullptr), 0);
    // The mirror of the gray-only case: a corrected gray ramp is accepted with 0 and not kept.
    EXPECT_EQ(rgb.SetCorrected(16, ramps.gray.data()), 0);
    EXPECT_EQ(rgb.mCorrectedRaw.mCount[kGA_Gra], 0);
    EXPECT_EQ(rgb.CalcCorrected(), 0);  // nothing to fit yet
    // A 0 from CalcCorrected does not mean validated; that takes a corrected ramp.
    EXPECT_FALSE(rgb.HasBeenValidated());
}

TEST_F(Kinds, PerChannelCorrectedCurvesFollowTheFit)
{
    // Black, white and primaries go in before the ramps, because SetCorrectedRGB makes the curves
    // itself: they are read below with no CalcCorrected call.
    rgb.mCorrectedBlack = kBlack;
    rgb.mCorrectedWhite = rgb.mUncorrectedWhite;
    rgb.SetCorrectedPhosphors(rgb.mUncorrectedRed, rgb.mUncorrectedGreen, rgb.mUncorrectedBlue);
    ASSERT_EQ(rgb.SetCorrectedRGB(16, ramps.red.data(), ramps.green.data(), ramps.blue.data()), 0);
    const CSpline& green = *rgb.mCorrectedCurve[kGA_Grn];
    // The corrected curve is resampled to 256 points, not kept at the ramp's 17.
    ASSERT_EQ(green.GetNumberOfPoints(), 256);
    EXPECT_EQ(green.GetY(0), 0.0);
    EXPECT_EQ(green.GetY(255), 1.0);
    // The step is worked out in float and then widened; 1 / 255.0 in double would not compare
    // equal.
    EXPECT_EQ(green.GetX(1), static_cast<double>(1.0f / 255.0f));
    // About 0.22; the tolerance is wide because the value comes from a fit, not from a stored
    // reading.
    EXPECT_NEAR(green.GetY(128), std::pow(128 / 255.0, 2.2), 0.01);
    EXPECT_TRUE(rgb.HasBeenValidated());
}

TEST_F(Kinds, FlatChannelIsRefused)
{
    std::vector<xyzColor> flat(16, kBlack);
    // Storing does not judge the readings. The flat green shows up only in CalcSamples, where last
    // reading minus black is 0 and leaves nothing to divide by; one such channel fails the whole
    // call.
    ASSERT_EQ(rgb.SetSamplesRGB(16, ramps.red.data(), flat.data(), ramps.blue.data()), 0);
    EXPECT_EQ(rgb.CalcSamples(nullptr), kErrDegenerateRange);
}

}  // namespace
