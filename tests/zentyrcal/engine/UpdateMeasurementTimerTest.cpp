// The measurement refresh timer on the event loop with recording receivers: which window a
// tick reaches, no tick before Start, a new period through Init, Stop then Start, and an owner
// that is gone before the tick.
#include "zentyrcal/engine/UpdateMeasurementTimer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace zentyr::engine {
namespace {

class RecordingWindow : public QObject, public MeasurementTimerReceiver {
public:
    void OnMeasurementTimer() override { ++ticks; }
    int ticks = 0;
};

TEST(UpdateMeasurementTimerTest, ATickReachesTheCalibrationWindowFirstAndNothingWithoutOwners)
{
    const struct {
        const char* name;
        bool calibration, precalibration;
        int calibrationTicks, precalibrationTicks;
    } rows[] = {
        {"both windows: only the calibration window", true, true, 3, 0},
        {"the calibration window alone", true, false, 3, 0},
        {"the pre-calibration window alone", false, true, 0, 3},
        {"neither: ticks without effect", false, false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingWindow calibration, precalibration;
        UpdateMeasurementTimer timer(row.calibration ? &calibration : nullptr,
                                     row.precalibration ? &precalibration : nullptr, 5);
        EXPECT_EQ(timer.fPeriod, 5);
        EXPECT_FALSE(timer.isSingleShot());
        for (int i = 0; i < 3; ++i)
            timer.Event_Action();
        EXPECT_EQ(calibration.ticks, row.calibrationTicks);
        EXPECT_EQ(precalibration.ticks, row.precalibrationTicks);
    }
}

TEST(UpdateMeasurementTimerTest, NoTickUntilStartThenTicksAtThePeriodLastSet)
{
    RecordingWindow calibration;
    UpdateMeasurementTimer timer(&calibration, nullptr, 10);
    QTest::qWait(60);
    EXPECT_EQ(calibration.ticks, 0) << "configured, not running";
    EXPECT_FALSE(timer.isActive());

    timer.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calibration.ticks >= 3; }, 2000));

    // Init on a running timer stops it; Start resumes with the new period.
    timer.Init(40);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.fPeriod, 40);
    const int stoppedAt = calibration.ticks;
    QTest::qWait(80);
    EXPECT_EQ(calibration.ticks, stoppedAt);
    timer.Start();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 40);

    timer.Stop();
    EXPECT_FALSE(timer.isActive());
    const int afterStop = calibration.ticks;
    QTest::qWait(80);
    EXPECT_EQ(calibration.ticks, afterStop);
    timer.Start();
    EXPECT_EQ(timer.interval(), 40) << "Stop then Start keeps the period last set";
    ASSERT_TRUE(QTest::qWaitFor([&] { return calibration.ticks > afterStop; }, 2000));
}

TEST(UpdateMeasurementTimerTest, AnOwnerGoneBeforeTheTickIsNotCalled)
{
    auto calibration = std::make_unique<RecordingWindow>();
    auto precalibration = std::make_unique<RecordingWindow>();
    UpdateMeasurementTimer timer(calibration.get(), precalibration.get(), 5);
    calibration.reset();
    timer.Event_Action();  // under ASan a call into the freed window would be reported here
    EXPECT_EQ(precalibration->ticks, 1) << "the pre-calibration window is the one left";
    precalibration.reset();
    timer.Start();
    QTest::qWait(40);  // ticks with both gone do nothing
    timer.Stop();
}

}  // namespace
}  // namespace zentyr::engine
