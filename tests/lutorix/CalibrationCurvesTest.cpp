// The curves a calibration loads at each target the program offers, on each panel its
// benchmarks calibrate, show a picture by the rule the colour manager and the tray hold a
// profile's vcgt to (colordevice::curveShapeRefusal): a rule that refuses them would leave the
// display linear after its own calibration. They show one by the tests' own measure too.
#include "platform/colordevice/Vcgt.h"
#include "tests/lutorix/BenchmarkCalibrations.h"
#include "tests/support/VcgtShapes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zentyr::lutorix::closedloop;

namespace {

TEST(CalibrationCurves, EveryTargetsCalibrationOnEveryPanelShowsAPicture)
{
    QTemporaryDir folder(benchmarkScratchTemplate());
    ASSERT_TRUE(folder.isValid());
    forEachBenchmarkCalibration(folder.path(), [](const BenchmarkCalibration& c) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.result, 0);
        ASSERT_EQ(c.lut.size(), 256);
        EXPECT_TRUE(zentyr::colordevice::plausibleVideoLut(c.lut).plausible);
        const auto refusal = zentyr::colordevice::curveShapeRefusal(c.lut);
        EXPECT_EQ(refusal, zentyr::colordevice::VcgtError::None) << zentyr::colordevice::vcgtErrorText(refusal);
        for (const QVector<float>* channel : {&c.lut.red, &c.lut.green, &c.lut.blue}) {
            const zentyr::test::CurvePicture picture =
                zentyr::test::curvePicture(std::vector<double>(channel->begin(), channel->end()));
            EXPECT_TRUE(picture.showsAPicture())
                << "rise " << picture.largestRise << ", at the ends " << picture.shareAtTheEnds;
        }
    });
}

}  // namespace
