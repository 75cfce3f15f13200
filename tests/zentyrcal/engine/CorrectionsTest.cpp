// The hand-over of a run's readings to the display object: the sample block, the ideal CRT
// ramp, the kinds refused, and the calibration record.
#include "tests/zentyrcal/engine/EngineDoubles.h"

#include "common/colour/ColorSpaces.h"

#include <cmath>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

class CorrectionsTest : public EngineFixture {
protected:
    // A measured gray ramp of gamma 2.4 from 0.5 to 120 cd/m², with its patches.
    void measure(CoreSample& made, int64_t samples)
    {
        made.mSamplesToTake = samples;
        for (int64_t i = 0; i <= samples; ++i) {
            const int64_t level = CoreSample::rampLevel(samples, i);
            const double y = 0.5 + 119.5 * std::pow(level / 255.0, 2.4);
            made.mGraPatches[static_cast<size_t>(i)] = uint32_t(level * 0x010101);
            made.mGraSamples[static_cast<size_t>(i)] = {y * 0.95, y, y * 1.09};
        }
        made.mWhitePoint = made.mGraSamples[static_cast<size_t>(samples)];
        made.mBlackPoint = {0.4, 0.5, 0.6};
        made.mRedPhosphor = {40, 20, 2};
        made.mGrnPhosphor = {30, 60, 10};
        made.mBluPhosphor = {15, 6, 80};
    }
};

TEST_F(CorrectionsTest, TheSampleBlockHoldsXYZDoublesInMachineOrder)
{
    std::array<XYZ, kRampSize> ramp{};
    for (int i = 0; i < kRampSize; ++i)
        ramp[static_cast<size_t>(i)] = {double(i), i + 0.25, i + 0.5};
    const plugins::SampleBlock block = CoreSample::sampleBlock(ramp, 16);
    EXPECT_EQ(block.size(), 768u);
    for (int i = 0; i < 32; ++i) {
        double v[3];
        std::memcpy(v, block.data() + 24 * i, sizeof v);
        if (i < 16) {
            EXPECT_EQ(v[0], i);
            EXPECT_EQ(v[1], i + 0.25);
            EXPECT_EQ(v[2], i + 0.5);
        } else {
            EXPECT_EQ(v[0] + v[1] + v[2], 0) << "record " << i << " is not filled";
        }
    }
}

TEST_F(CorrectionsTest, DownloadHandsOverInOrderAndWritesTheCalibrationRecord)
{
    auto made = task({57, 33});
    measure(*made, 15);
    made->mRedSamples[0] = {1, 2, 3};
    int64_t completed = 0;
    EXPECT_EQ(made->RunStep(completed), 0);
    EXPECT_EQ(gamma.calls,
              (QStringList{"SetUncorrectedBlack", "SetUncorrectedWhite", "SetPhosphors", "CalG_SetSamples",
                           "SetSampleLevels", "ApplyCorrection(1,0)", "SetCalibrationDateTime"}));
    EXPECT_EQ(gamma.calGSamples.count, 16);
    EXPECT_EQ(gamma.calGSamples.entries[5].Y, made->mGraSamples[5].Y) << "an LCD's ramp goes over as measured";
    // Each reading with the level it was painted at (15, 31, ..., 255), not at i / 16.
    ASSERT_EQ(gamma.sampleLevels.size(), 16u);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(gamma.sampleLevels[i], (16.0 * double(i) + 15.0) / 255.0) << i;
    ASSERT_EQ(history.records.size(), 1u);
    const tools::HistoryRecord& r = history.records[0];
    EXPECT_EQ(r.process, 1);
    EXPECT_EQ(std::vector<int64_t>({r.redCount, r.grnCount, r.bluCount, r.whiCount}),
              (std::vector<int64_t>{0, 0, 0, 15}));
    EXPECT_EQ(r.redRamp.size(), 1u);
    EXPECT_EQ(r.redRamp[0].Y, 2);
    EXPECT_EQ(r.whiRamp.size(), 16u);
    EXPECT_EQ(r.black.Y, 0.5);
}

TEST_F(CorrectionsTest, ACrtGetsTheIdealRampFittedAtThreeQuarters)
{
    for (const auto& [samples, fitStep] : {std::pair<int64_t, int64_t>{15, 11}, {7, 5}}) {
        gamma = FakeGamma();
        gamma.monitorType = store::gamma_codes::kGA_MonitorCRT;
        history.records.clear();
        auto made = task({57, 33});
        measure(*made, samples);
        const double yw = made->mWhitePoint.Y;
        const double v = CoreSample::rampLevel(samples, fitStep) / 255.0;
        const double g = std::log(made->mGraSamples[static_cast<size_t>(fitStep)].Y / yw) / std::log(v);
        const colour::xyYColor white = colour::XYZ2xyY(made->mWhitePoint);
        const XYZ measuredBlack = made->mBlackPoint;
        int64_t completed = 0;
        made->RunStep(completed);
        ASSERT_EQ(gamma.calGSamples.count, samples + 1);
        for (int64_t i = 0; i <= samples; ++i) {
            const double t = double(i + 1) / double(samples + 1);
            const colour::xyYColor got = colour::XYZ2xyY(gamma.calGSamples.entries[static_cast<size_t>(i)]);
            EXPECT_NEAR(got.Y, std::pow(t, g) * (yw - 0.3) + 0.3, 1e-9) << samples << " step " << i;
            EXPECT_NEAR(got.x, white.x, 1e-12);
        }
        EXPECT_NEAR(gamma.calGSamples.entries.back().Y, yw, 1e-9);
        EXPECT_NEAR(gamma.uncorrectedBlack.Y, 0.3, 1e-12) << "the ideal black";
        EXPECT_EQ(history.records[0].black.Y, measuredBlack.Y) << "the record keeps the measured black";
        EXPECT_TRUE(gamma.calls.contains("InitRGBXYZ"));
        EXPECT_FALSE(gamma.calls.contains("SetSampleLevels")) << "the ideal ramp stands at evenly spaced levels";
    }
}

TEST_F(CorrectionsTest, WithoutAUsableFitTheMeasuredRampGoesOver)
{
    const struct {
        const char* name;
        double stepY, whiteY;
    } rows[] = {{"zero at the fit step", 0, 120}, {"white at the black floor", 0.2, 0.3}, {"no white", 5, 0}};
    for (const auto& row : rows) {
        gamma = FakeGamma();
        gamma.monitorType = store::gamma_codes::kGA_MonitorCRT;
        auto made = task({57, 33});
        measure(*made, 15);
        made->mGraSamples[11].Y = row.stepY;
        made->mWhitePoint.Y = row.whiteY;
        int64_t completed = 0;
        made->RunStep(completed);
        EXPECT_EQ(gamma.calGSamples.entries[11].Y, row.stepY) << row.name;
        EXPECT_EQ(gamma.uncorrectedBlack.Y, 0.5) << row.name;
    }
    auto c = context();
    c.realCRT = true;
    gamma = FakeGamma();
    gamma.monitorType = store::gamma_codes::kGA_MonitorCRT;
    ListTask real(c, {57, 33});
    real.FinishCreateSelf(nullptr, 1);
    measure(real, 15);
    int64_t completed = 0;
    real.RunStep(completed);
    EXPECT_EQ(gamma.calGSamples.entries[3].Y, real.mGraSamples[3].Y) << "the debug flag keeps a CRT's ramp";
}

TEST_F(CorrectionsTest, AGrayBalancedObjectIsRefusedBeforeAnythingIsStored)
{
    gamma.gammaKind = plugins::GammaKind::CalGB;
    auto made = task({57, 33});
    measure(*made, 15);
    int64_t completed = 0;
    try {
        made->RunStep(completed);
        ADD_FAILURE() << "no illegal cast";
    } catch (const StepError& error) {
        EXPECT_EQ(error.code(), kIllegalCastCode);
    }
    EXPECT_TRUE(gamma.calls.isEmpty());
    EXPECT_TRUE(history.records.empty());
}

TEST_F(CorrectionsTest, UncorrectedAndCorrectedReadingsInTheirOrder)
{
    auto made = task({95, 67, 33});
    measure(*made, 7);
    made->mGrayPoint = {7, 8, 9};
    int64_t completed = 0;
    made->RunStep(completed);
    EXPECT_EQ(gamma.calls,
              (QStringList{"SetUncorrectedBlack", "SetUncorrectedGray", "SetUncorrectedWhite", "SetPhosphors"}));
    gamma.calls.clear();
    made->RunStep(completed);
    EXPECT_EQ(gamma.calls,
              (QStringList{"SetCorrectedGray", "SetCorrectedBlack", "SetCorrectedWhite", "SetCorrectedPhosphors",
                           "SetCorrected"}));
    EXPECT_EQ(gamma.corrected.count, 8);
    EXPECT_EQ(gamma.correctedGray.Y, 8);
    EXPECT_TRUE(history.records.empty());
}

TEST_F(CorrectionsTest, ARampLongerThanTheBlockIsNotHandedOver)
{
    auto made = task({67, 33});
    made->mSamplesToTake = 32;
    int64_t completed = 0;
    EXPECT_THROW(made->RunStep(completed), std::out_of_range);
    EXPECT_FALSE(gamma.calls.contains("SetCorrected"));
}

}  // namespace
