// The sensor wrapper over a recording sensor and a manual clock: what it calls and when, the
// colour form's order, the dark calibration's window, and the readings it refuses to pass on.
#include "zentyrcalqorvel/engine/Measurements.h"

#include "common/ui/ScriptedDialogService.h"
#include "platform/system/ManualClock.h"
#include "platform/system/ScaledClock.h"
#include "platform/system/SystemClock.h"
#include "tests/support/AnalysisDoubles.h"

#include <gtest/gtest.h>

#include <thread>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;
using colour::XYZColor;

// Lists every call with the clock's tick at that moment.
class RecordingSensor : public plugins::ISensor {
public:
    // Holds references only, so the clock and the log must outlive the sensor; in the fixture both
    // are members, while the wrappers are locals of the tests.
    explicit RecordingSensor(system::ManualClock& clock, QStringList& log) : m_clock(clock), m_log(log) {}

    // These fields are the test's controls. They are read at each call, so changing one after Init
    // affects the next call.
    bool present = true;
    bool asksForDarkCalibration = false;
    int32_t darkCalibrationResult = 0;
    int32_t readResult = 0;
    XYZ reading{95.0, 100.0, 108.0};

    bool DeviceIsPresent() override { return present; }
    int32_t GetDeviceInformation(QString&, QString&) override { return 0; }
    int32_t GetSensorType() override { return 1; }
    int32_t ReadAmbientLight(XYZ&) override { return 0; }
    int32_t ReadLuminance(double&) override { return 0; }
    // This overload logs nothing and returns non-zero, so a wrapper that read through it would
    // fail instead of passing unnoticed.
    int32_t ReadXYZ(int32_t, XYZ&, int32_t, int32_t) override { return 1; }
    int32_t ReadXYZ(XYZ& color, int32_t display, int32_t darkCounts) override
    {
        note(QStringLiteral("ReadXYZ(%1,%2)").arg(display).arg(darkCounts));
        color = readResult == 0 ? reading : XYZ{123, 123, 123};  // the library's placeholder
        return readResult;
    }
    void ResetCalibration(int32_t calType) override { note(QStringLiteral("ResetCalibration(%1)").arg(calType)); }
    void SetColor(int32_t, int32_t, int32_t) override {}
    // Logs before looking at present, so an attempt on an absent device still shows up in the log.
    int32_t Initialize(int32_t model, int32_t reportErrors) override
    {
        note(QStringLiteral("Initialize(%1,%2)").arg(model).arg(reportErrors));
        return present ? 0 : 1;
    }
    bool NeedsBlackCalibration() override { return asksForDarkCalibration; }
    int32_t DoBlackCalibration() override
    {
        note("DoBlackCalibration");
        return darkCalibrationResult;
    }
    int32_t SetLED(int32_t mode, int32_t rate) override
    {
        note(QStringLiteral("SetLED(%1,%2)").arg(mode).arg(rate));
        return 0;
    }

private:
    void note(const QString& call)
    {
        // Microseconds become ticks of 1/60 s: 250 ms is 250000 * 60 / 1e6 = 15, logged as "@15".
        m_log << QStringLiteral("%1 @%2").arg(call).arg(double(m_clock.now().count()) * 60 / 1e6);
    }
    system::ManualClock& m_clock;
    QStringList& m_log;
};

class MeasurementsTest : public testing::Test {
protected:
    // A wrapper over the recording sensor (made at the first Init); sleeps move the clock on.
    std::unique_ptr<Measurements> make(bool withSensor = true)
    {
        MeasurementsServices services;
        // Runs when the wrapper first needs a sensor, not in make(). The raw pointer kept in
        // sensor is therefore null until Init, and valid only while the Measurements that owns the
        // object lives.
        services.makeSensor = [this, withSensor]() -> std::unique_ptr<plugins::ISensor> {
            ++sensorsMade;
            if (!withSensor)
                return nullptr;
            auto made = std::make_unique<RecordingSensor>(*clock, log);
            sensor = made.get();
            return made;
        };
        // No utility is ever found, so no opening waits and each logged sleep belongs to a
        // measurement.
        services.utilityRunning = [] { return false; };
        // Reads the fixture's field when called, so a test may still change the mode after make().
        services.sensorMode = [this] { return sensorMode; };
        services.dialogs = &dialogs;
        services.windows = &windows;
        services.clock = clock;
        // Sleeps go into the same log as the sensor calls, which lets one list check both order
        // and time.
        services.sleep = [this](std::chrono::milliseconds time) {
            log << QStringLiteral("sleep(%1)").arg(time.count());
            clock->advance(time);
        };
        return std::make_unique<Measurements>(std::move(services));
    }
    int cantOpenMessages() const
    {
        int count = 0;
        for (const auto& shown : dialogs.shown())
            count += shown.message == "Can't open sensor!";
        return count;
    }

    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    QStringList log;
    RecordingSensor* sensor = nullptr;
    int sensorsMade = 0;
    int sensorMode = 2;
    ui::ScriptedDialogService dialogs;
    test::RecordingTestWindows windows;
};

TEST_F(MeasurementsTest, InitOpensTheSensorItMadeOnceInTheSensorMode)
{
    auto measurements = make();
    // Set after make() and still expected in ResetCalibration(5): the mode is read at opening, not
    // at construction.
    sensorMode = 5;
    ASSERT_TRUE(measurements->Init());
    // The second Init initialises and resets the sensor again but keeps the object.
    ASSERT_TRUE(measurements->Init());
    EXPECT_EQ(sensorsMade, 1) << "the sensor object is made once and kept";
    EXPECT_EQ(
        log,
        (QStringList{"Initialize(0,1) @0", "ResetCalibration(5) @0", "Initialize(0,1) @0", "ResetCalibration(5) @0"}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(MeasurementsTest, OneReadingLightsTheSensorForFifteenTicksThenReads)
{
    auto measurements = make();
    ASSERT_TRUE(measurements->Init());
    // Drops the two entries Init wrote, so the list below is the measurement alone.
    log.clear();
    XYZColor reading{};
    ASSERT_TRUE(measurements->measure(reading));
    // The light is switched off before the read, at tick 15, so it cannot add to the patch being
    // measured.
    EXPECT_EQ(log, (QStringList{"SetLED(2,0) @0", "sleep(250)", "SetLED(0,0) @15", "ReadXYZ(0,0) @15"}));
    EXPECT_EQ(reading.Y, 100.0);
    // The form returning a value takes a second reading of its own and hands over the sensor's X.
    EXPECT_EQ(measurements->Measure().X, 95.0);
}

TEST_F(MeasurementsTest, TheColourFormPaintsRepaintsWaitsThenReads)
{
    auto measurements = make();
    ASSERT_TRUE(measurements->Init());
    log.clear();
    // Window calls are put into the sensor's log by bare name, which shows how the two interleave;
    // windows.calls() keeps the arguments for the separate check below.
    windows.during = [this](const QString& call) { log << call; };
    XYZColor reading{};
    ASSERT_TRUE(measurements->measure(PatchColour{1, 0.5, 0}, 500ms, reading));
    // The patch is set and repainted before the settling time starts. The 500 ms bring the clock
    // to tick 30, and the sensor's own 250 ms to 45.
    EXPECT_EQ(log,
              (QStringList{"setPatchColour", "refreshPatch", "sleep(500)", "SetLED(2,0) @30", "sleep(250)",
                           "SetLED(0,0) @45", "ReadXYZ(0,0) @45"}));
    EXPECT_EQ(windows.calls(), (QStringList{"setPatchColour(1,0.5,0)", "refreshPatch"}));
}

TEST_F(MeasurementsTest, NoReadingWithoutAPresentSensor)
{
    const struct {
        const char* name;
        bool init;
        bool withSensor;
        bool present;
    } rows[] = {
        {"before the first Init", false, true, true},
        {"no sensor object could be made", true, false, true},
        {"its device is absent", true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        // The previous row's wrapper has been destroyed together with its sensor, so the old
        // pointer must not be kept.
        sensor = nullptr;
        auto measurements = make(row.withSensor);
        if (row.init) {
            if (row.withSensor) {
                (void)measurements->Init();
                // The device disappears only after a successful Init, so this row tests the
                // presence check made at reading time. The dereference relies on Init having made
                // the sensor.
                sensor->present = row.present;
            } else {
                EXPECT_FALSE(measurements->Init());
            }
        }
        // Init has logged its own calls; with those gone, an empty log proves that measure neither
        // lit the sensor, slept nor read.
        log.clear();
        // Values other than zero show that a refused reading is overwritten, not left as it was.
        XYZColor reading{7, 7, 7};
        EXPECT_FALSE(measurements->measure(reading));
        EXPECT_EQ(reading.X, 0.0);
        EXPECT_EQ(reading.Y, 0.0);
        EXPECT_EQ(reading.Z, 0.0);
        EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
        EXPECT_FALSE(measurements->IsAvailable());
    }
}

TEST_F(MeasurementsTest, AFailedReadIsNoData)
{
    auto measurements = make();
    ASSERT_TRUE(measurements->Init());
    // Any result other than 0 counts as a failure; the sensor then hands out 123 in all three
    // values.
    sensor->readResult = 0x8001;
    XYZColor reading{};
    EXPECT_FALSE(measurements->measure(reading));
    EXPECT_EQ(reading.Y, 0.0) << "the placeholder 123 never leaves the wrapper";
    measurements->showReadingFailed();
    // A count of one also shows that measure itself stayed silent: reporting is a separate call,
    // left to the caller.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message,
              "The sensor could not take a reading. Check that it is attached and start the tests again.");
}

TEST_F(MeasurementsTest, TheDarkCalibrationRunsInsideItsWindow)
{
    const struct {
        const char* name;
        bool asks;
        int32_t result;
        bool expected;
        QStringList windowCalls;
    } rows[] = {
        {"asked and done", true, 0, true, {"showCalibrationProgress", "closeCalibrationProgress"}},
        {"asked and failed", true, 7, false, {"showCalibrationProgress", "closeCalibrationProgress"}},
        {"not asked", false, 0, true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        windows.clear();
        auto measurements = make();
        ASSERT_TRUE(measurements->Init());
        sensor->asksForDarkCalibration = row.asks;
        sensor->darkCalibrationResult = row.result;
        EXPECT_EQ(measurements->NeedsCalibration(), row.asks);
        // Clears what Init and NeedsCalibration logged, so that the positions counted below start
        // with Calibrate.
        log.clear();
        windows.during = [this](const QString& call) { log << call; };
        EXPECT_EQ(measurements->Calibrate(), row.expected);
        // The hook is taken off before the next row, whose opening would otherwise be logged
        // through it.
        windows.during = {};
        // The failed row expects the closing call too: the window must not stay up when the
        // calibration returns an error.
        EXPECT_EQ(windows.calls(), row.windowCalls);
        if (row.asks) {
            // The first two entries are the sensor being opened again, Initialize and
            // ResetCalibration, which Calibrate does before it shows the window.
            EXPECT_EQ(log.mid(2),
                      (QStringList{"showCalibrationProgress", "DoBlackCalibration @0", "closeCalibrationProgress"}));
        }
    }
}

TEST_F(MeasurementsTest, WithoutASensorEachOpeningSaysSoOnce)
{
    auto measurements = make(false);
    EXPECT_FALSE(measurements->Init());
    // The count is cumulative, so each step up by one means one message for each attempt.
    EXPECT_EQ(cantOpenMessages(), 1);
    EXPECT_FALSE(measurements->NeedsCalibration());
    EXPECT_EQ(cantOpenMessages(), 2);
    EXPECT_FALSE(measurements->Calibrate());
    EXPECT_EQ(cantOpenMessages(), 3);
    // Calibrate gives up before its progress window when there is no sensor.
    EXPECT_TRUE(windows.calls().isEmpty());
}

// Without a sleep of the test's own: a worker waits on the clock, the GUI thread blocks on it;
// both end once the compressed clock has moved on by the settling time.
TEST_F(MeasurementsTest, TheDefaultWaitsRunOnTheClockOnEitherThread)
{
    // At 100 times real speed the 250 ms settling time takes about 2.5 ms.
    auto scaled = std::make_shared<system::ScaledClock>(std::make_unique<system::SystemClock>(), 100.0);
    MeasurementsServices services;
    // The sensor still stamps its log from the manual clock, which stands still here; this test
    // checks time on the scaled clock only.
    services.makeSensor = [this] { return std::make_unique<RecordingSensor>(*clock, log); };
    services.utilityRunning = [] { return false; };
    services.clock = scaled;
    Measurements measurements(std::move(services));
    ASSERT_TRUE(measurements.Init());
    for (const bool onWorker : {true, false}) {
        SCOPED_TRACE(onWorker ? "worker" : "GUI thread");
        const auto start = scaled->now();
        bool taken = false;
        XYZColor reading{};
        // join makes the worker's writes to taken and reading visible before they are checked. It
        // also blocks this thread, so a worker's wait that needed the GUI event loop would hang.
        if (onWorker)
            std::thread([&] { taken = measurements.measure(reading); }).join();
        else
            taken = measurements.measure(reading);
        EXPECT_TRUE(taken);
        // Only a lower bound: scheduling can lengthen the wait, but must not shorten it.
        EXPECT_GE(scaled->now() - start, system::Clock::Duration(250ms));
    }
}

}  // namespace
}  // namespace zentyr::qorvel
