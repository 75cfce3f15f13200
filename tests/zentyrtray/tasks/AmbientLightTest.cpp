// The room-light timer over a ZentyrC double whose room light the test sets: the series and its
// average, the level names, the status sentences, the suspended state of an unplugged sensor,
// the busy lock around every reading, and the arming by "MeasureAmbient".
#include "platform/process/NamedMutex.h"
#include "tests/zentyrtray/tasks/DisplayChecksFixture.h"
#include "zentyrtray/tasks/AmbientLightTimer.h"
#include "zentyrtray/tasks/ManualMeasurement.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Each status comparison adds "\n\n" to this sentence, because the block in fStatusAmbient ends
// with an empty line.
const QString kSuspended = "Room light monitoring is suspended because the Zentyr sensor is not connected.";

// The room a ZentyrC double measures; each sensor object made opens the device anew.
struct Room {
    // Handed out as the Y of the reading, with X and Z left at 0.
    double lux = 20.0;
    bool attached = true;
    // `opened` counts only the Initialize calls that succeeded, while `released` and `readings`
    // also count calls on a sensor that never opened. With the sensor unplugged, `made` and
    // `released` therefore still agree and `opened` falls behind.
    int made = 0, opened = 0, released = 0, readings = 0;
    // Starts true and can only fall to false, so one reading without the lock is remembered. With
    // no reading at all it stays true, so it means something only beside a count.
    bool busyHeldAtEachReading = true;
    // Set anew by each Release, so it tells of the latest one and not of all.
    bool busyHeldAtRelease = false;
};

// The code under test creates and destroys these objects itself, so whatever the test wants to see
// later is written to the Room, which has to outlive them.
class RoomSensor : public tray::TraySensor {
public:
    explicit RoomSensor(Room& room) : m_room(room) { ++m_room.made; }
    bool DeviceIsPresent() override { return m_open; }
    // Returns 0 for success and 1 for failure. `attached` is looked at here only, so plugging or
    // unplugging the room takes effect at the next opening and not on a sensor already open.
    int32_t Initialize(int32_t, int32_t) override
    {
        m_open = m_room.attached;
        m_room.opened += m_open;
        return m_open ? 0 : 1;
    }
    int32_t Release() override
    {
        ++m_room.released;
        // The lock is sampled inside the call, since the caller may leave it as soon as Release
        // returns.
        m_room.busyHeldAtRelease = process::NamedMutex::isHeldElsewhere("ZentyrABusy").value();
        m_open = false;
        return 0;
    }
    int32_t ReadAmbientLight(colour::XYZColor& reading) override
    {
        ++m_room.readings;
        // The flag is tested before the mutex, so after the first failure the mutex is not asked
        // again and the result stays false.
        m_room.busyHeldAtEachReading =
            m_room.busyHeldAtEachReading && process::NamedMutex::isHeldElsewhere("ZentyrABusy").value();
        // A sensor that is not open answers a default colour together with the error code, so a
        // caller that ignored the code would not get the room's lux.
        reading = m_open ? colour::XYZColor{0, m_room.lux, 0} : colour::XYZColor{};
        return m_open ? 0 : 1;
    }

private:
    Room& m_room;
    bool m_open = false;
};

class AmbientLightTest : public DisplayChecksFixture {
protected:
    // Both members are already built when this body runs, so the timer exists before its
    // preferences are written. The 10 is in minutes and appears below as 600000 ms. An
    // "AmbientLevel" of 0 means there is no calibration level, and the status compares with the
    // average instead.
    AmbientLightTest()
    {
        plugins.makeSensor = [this] { return std::make_unique<RoomSensor>(room); };
        setPreference("MeasureAmbient", "10");
        setPreference("AmbientLevel", "0");
    }
    // Runs the timer's body directly, without moving the clock. The lux stays set afterwards, so
    // later readings in the same test see it too.
    void readLux(double lux)
    {
        room.lux = lux;
        timer.AmbientLightTimerEvent();
    }
    using Series = std::array<int64_t, tray::AmbientLightTimer::kSeriesLength>;

    // Declared before the timer so that it is destroyed after it; the sensors made through the
    // factory keep a reference to it.
    Room room;
    tray::AmbientLightTimer timer{*app};
};

// 12.9, 14.2 and 20.0 are stored as 12, 14 and 20. Their average is 46 / 3 = 15.33, cut to 15, and
// the two places still at -1 are left out of both the sum and the count.
TEST_F(AmbientLightTest, ReadingsFillTheSeriesNewestFirstAndAverageTruncated)
{
    EXPECT_EQ(timer.GetAverageLevel(), -1);
    QString name;
    // The -1 of an empty series is a level of its own here, and gives the waiting text instead of
    // "Very Low".
    tray::AmbientLightTimer::GetLightLevelString(float(timer.GetAverageLevel()), name);
    EXPECT_EQ(name, "(Waiting For Measurements)");

    for (const double lux : {12.9, 14.2, 20.0})
        readLux(lux);
    EXPECT_EQ(timer.fAmbientVals, (Series{20, 14, 12, -1, -1}));
    EXPECT_EQ(timer.GetAverageLevel(), 15);
    EXPECT_EQ(app->state().fCurrentAmbientAverageVal, 15);

    // The series has five places: 1 and 2 fill the last free ones, and 3 drops the 12, the oldest
    // value.
    for (const double lux : {1.0, 2.0, 3.0})
        readLux(lux);
    EXPECT_EQ(timer.fAmbientVals, (Series{3, 2, 1, 20, 14})) << "the sixth reading pushed the first out";
    EXPECT_EQ(room.made, 6);
    EXPECT_EQ(room.opened, 6) << "the device is opened for every reading";
    EXPECT_EQ(room.released, 6);
    EXPECT_TRUE(room.busyHeldAtEachReading);
    EXPECT_FALSE(app->state().fMutexBusyEntered) << "and the busy lock is left after each";
}

// A level of 3 is still "Very Low" but 3.5 is not, so the level is compared as a float; cut to a
// whole number, 3.5 would fall into the lower class. In the same way 65 is the last "High" tested
// and 66 is "Very High".
TEST_F(AmbientLightTest, LevelNamesFollowTheBounds)
{
    const std::pair<float, const char*> rows[] = {
        {3, "Very Low"}, {4, "Moderately Low"}, {13, "Moderately Low"},  {30, "Medium"},
        {65, "High"},    {66, "Very High"},     {3.5f, "Moderately Low"}};
    for (const auto& [level, expected] : rows) {
        QString name;
        // The function answers in two ways: the return value carries the prefix, the out parameter
        // the bare name that the status sentences use.
        EXPECT_EQ(tray::AmbientLightTimer::GetLightLevelString(level, name), QString("Room Light Level: ") + expected);
        EXPECT_EQ(name, expected) << level;
    }
}

// It is the names that are compared, not the numbers. In the last row 25 joins 15, the average is
// 40 / 2 = 20, and both are "Medium", so no action is needed. In the first row the average of 20
// is "Medium" but the calibration's 12.5 is "Moderately Low", so the user is told to act.
TEST_F(AmbientLightTest, TheStatusComparesTheAverageWithTheCalibrationOrTheNewestReading)
{
    const QString s1 = "The current room light level is \"%1\", the level during display calibration was \"%2\". "
                       "No action is necessary.";
    const QString s2 = "The current room light level is \"%1\", the level during display calibration was \"%2\". "
                       "You should either: 1) restore the room light conditions to what they were, or 2) perform a "
                       "new calibration.";
    const QString s3 = "The current room light level is \"%1\", the average level is \"%2\". No action is necessary.";
    const QString s4 = "The current room light level is \"%1\", the average level is \"%2\". You should either: 1) "
                       "restore the room light conditions, or 2) ignore this warning and allow the average level to "
                       "adjust to current conditions.";
    struct Row {
        const char* name;
        const char* ambientLevel;
        Series before;  ///< the series before the reading
        double lux;
        // Being in a set changes only the sentence, to the one that asks for no action; the icon
        // level stays 2.
        bool inSet;
        QString text;
        int64_t icon;
    };
    const Row rows[] = {
        {"calibrated darker", "12.5", {20, -1, -1, -1, -1}, 20, false, s2.arg("Medium", "Moderately Low"), 2},
        {"calibrated darker, in a set", "12.5", {20, -1, -1, -1, -1}, 20, true, s1.arg("Medium", "Moderately Low"), 2},
        // The newest reading is named as the current level, the series' average as the average.
        {"brighter than the average", "0", {0, 20, -1, -1, -1}, 40, false, s4.arg("High", "Medium"), 2},
        {"much brighter than the average", "0", {0, 20, 10, -1, -1}, 70, false, s4.arg("Very High", "Medium"), 2},
        {"much brighter, in a set", "0", {0, 20, 10, -1, -1}, 70, true, s3.arg("Very High", "Medium"), 2},
        {"like the average", "0", {15, -1, -1, -1, -1}, 25, false, s3.arg("Medium", "Medium"), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written by another process between two readings: the status reads the file again.
        store::Kwx_Prefs other("Orvanta", "ZentyrTray", "Preferences");
        other.SetValue("AmbientLevel", row.ambientLevel, true);
        app->state().fIsInRLSSet = row.inSet;
        // The series is replaced for each row, so no row depends on the readings of the one
        // before.
        timer.fAmbientVals = row.before;
        readLux(row.lux);
        EXPECT_EQ(app->state().fStatusAmbient, row.text + "\n\n");
        EXPECT_EQ(app->state().fMenuIconAmbient, row.icon);
    }
}

// The 50 lux set while unplugged must not show up in the series: a failed reading adds nothing and
// clears nothing. The timer is still armed for a full period each time, which is how monitoring
// resumes by itself once the sensor is back.
TEST_F(AmbientLightTest, AnUnpluggedSensorSuspendsMonitoringAndTheSeriesGoesOnAfterwards)
{
    readLux(20);
    room.attached = false;
    for (int period = 0; period < 2; ++period) {
        readLux(50);
        EXPECT_EQ(app->state().fStatusAmbient, kSuspended + "\n\n");
        EXPECT_EQ(app->state().fMenuIconAmbient, 1);
        EXPECT_EQ(app->state().fCurrentAmbientAverageVal, 20) << "the last average stays";
        EXPECT_EQ(timer.remaining(), 600000);
    }
    room.attached = true;
    readLux(40);
    EXPECT_EQ(timer.fAmbientVals, (Series{40, 20, -1, -1, -1}));
    EXPECT_NE(app->state().fMenuIconAmbient, 1);
    // Sensors whose Initialize failed are released as well.
    EXPECT_EQ(room.made, room.released);
}

// The program's name is checked before the factory is called, so the result is the suspended icon
// level although the room's sensor is attached.
TEST_F(AmbientLightTest, NoSensorObjectWhenTheCalibrationProgramIsNotAZentyrC)
{
    app->globals().gMainAppName = "ZentyrDVantri";
    readLux(20);
    EXPECT_EQ(room.made, 0);
    EXPECT_EQ(app->state().fMenuIconAmbient, 1);
    EXPECT_FALSE(app->state().fMutexBusyEntered);
}

// The argument of Start is only the first delay; each later period comes from the preference. With
// the preference at 0, Start also disarms a timer that was already running, here one with 600000
// ms left.
TEST_F(AmbientLightTest, MeasureAmbientArmsTheTimerAndZeroStopsIt)
{
    timer.Start(60000);
    EXPECT_EQ(timer.remaining(), 60000);
    advanceSeconds(60);
    EXPECT_EQ(room.readings, 1);
    EXPECT_EQ(timer.remaining(), 600000) << "then one preference period after each body";

    setPreference("MeasureAmbient", "0");
    timer.Start(60000);
    EXPECT_FALSE(timer.isArmed());
    advanceSeconds(3600);
    EXPECT_EQ(room.readings, 1) << "no reading while it is off";

    setPreference("MeasureAmbient", "often");
    timer.Start(16000);
    EXPECT_FALSE(timer.isArmed()) << "text that is no number is 0";
}

// The first Disable answers true and the second false, because the timer was already off. The body
// still arms the next period while disabled, so that Enable needs no new Start.
TEST_F(AmbientLightTest, ADisabledTimerTakesNoReadingAndOnlyRearms)
{
    EXPECT_TRUE(timer.Disable());
    EXPECT_FALSE(timer.Disable());
    app->state().fStatusAmbient = "kept";
    timer.AmbientLightTimerEvent();
    EXPECT_EQ(room.made, 0);
    EXPECT_EQ(app->state().fStatusAmbient, "kept");
    EXPECT_EQ(timer.remaining(), 600000);
    timer.Enable();
    EXPECT_TRUE(timer.fEnabled);
}

class ManualMeasurementTest : public AmbientLightTest {
protected:
    // The answer is queued first because the alert is shown and closed inside the call. A failed
    // EXPECT does not stop the function, hence the check for an empty list before back().
    QString measureManually()
    {
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        const size_t before = dialogs.shown().size();
        tray::TakeManualMeasurement(*app);
        EXPECT_EQ(dialogs.shown().size(), before + 1);
        return dialogs.shown().empty() ? QString() : dialogs.shown().back().message;
    }
};

// The 50 and 60 read before are dropped. The manual 20 opens a new series and the timer's body
// adds a second 20, so the average is 20 and not a mix with the old light.
TEST_F(ManualMeasurementTest, AReadingIsShownStartsTheSeriesAfreshAndRunsTheBody)
{
    readLux(50);
    readLux(60);
    room.lux = 20;
    EXPECT_EQ(measureManually(), "Current Room Light Level: Medium");
    EXPECT_EQ(timer.fAmbientVals, (Series{20, 20, -1, -1, -1})) << "the manual reading, then the body's";
    EXPECT_TRUE(room.busyHeldAtRelease) << "the sensor stays taken until the alert is closed";
    EXPECT_FALSE(app->state().fMutexBusyEntered);
    EXPECT_TRUE(timer.fEnabled);
    EXPECT_EQ(timer.remaining(), 600000);
    EXPECT_EQ(app->state().fCurrentAmbientAverageVal, 20);
}

// The measurement itself does not depend on the preference; only the arming afterwards does.
TEST_F(ManualMeasurementTest, WithTimedMeasurementOffTheTimerStaysOff)
{
    setPreference("MeasureAmbient", "0");
    EXPECT_EQ(measureManually(), "Current Room Light Level: Medium");
    EXPECT_FALSE(timer.isArmed());
    EXPECT_EQ(app->state().fMenuIconAmbient, 0);
}

// The three failures come from different places: the busy flag stops the call before a sensor is
// made, an unplugged sensor is made but fails to open, and the wrong program gets no sensor object
// at all.
TEST_F(ManualMeasurementTest, TheFailuresTellWhatWentWrong)
{
    app->state().fMutexBusyEntered = true;
    EXPECT_EQ(measureManually(),
              "The Zentyr sensor was in the process of taking an room light measurement. Please try again.");
    EXPECT_EQ(room.made, 0);
    EXPECT_FALSE(timer.isArmed()) << "the timer is untouched";
    EXPECT_TRUE(timer.fEnabled);
    app->state().fMutexBusyEntered = false;

    // Gives the series one value, so that the last check can show that no failure clears it, as a
    // successful manual reading does.
    readLux(20);
    room.attached = false;
    EXPECT_EQ(measureManually(), "Sensor not found! Please plug in a Zentyr and try again.");
    EXPECT_EQ(app->state().fStatusAmbient, kSuspended + "\n\n");
    EXPECT_EQ(app->state().fMenuIconAmbient, 1);
    EXPECT_EQ(room.made, room.released);

    room.attached = true;
    app->globals().gMainAppName = "ZentyrDVantri";
    EXPECT_EQ(measureManually(), "Unexpected error while trying to use the Zentyr sensor! Please try again.");
    EXPECT_EQ(timer.fAmbientVals, (Series{20, -1, -1, -1, -1})) << "the series is unchanged";
    EXPECT_FALSE(app->state().fMutexBusyEntered);
}

}  // namespace
