// The gate of the background timers on a ManualClock: another program (a child holding its
// mutex), the profile window and the permit held by the test, per row of the timers' table;
// debug words and clicks; and the long timer's chunks.
#include "common/store/prefs/StoreText.h"
#include "tests/support/DesktopSounds.h"
#include "tests/support/PulseSession.h"
#include "tests/zentyrtray/tasks/TasksFixture.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/LongTimer.h"
#include "zentyrtray/tasks/MonitorMonitors.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace zentyr;
using namespace zentyr::test;
using tray::GateValues;

namespace {

// A timer of the table with a recording body; its preference at 0 switches it off.
class RecordingTimer : public tray::GatedTimer {
public:
    // The preference's name is kept as a pointer, so it has to outlive the timer; the tests pass
    // string literals.
    RecordingTimer(tray::UtilityApp& app, const GateValues& values, const char* preference)
        : GatedTimer(app, values), m_preference(preference)
    {
    }
    int bodies = 0;
    void Start(int64_t milliseconds) override
    {
        // The preference is read at each start and not kept, so a change made while the timer is
        // armed takes effect when the gate starts it again.
        if (store::leadingInteger(m_app.globals().gPrefs->GetValue(QString::fromLatin1(m_preference))) < 1) {
            Stop();
            return;
        }
        // One firing per start; a repeat happens only when something calls Start again, as the
        // gate does for a deferral or a busy permit.
        setMode(Mode::Single);
        // A period of -1 asks for the timer's own default, here ten minutes.
        SetPeriod(milliseconds == -1 ? 600000 : milliseconds);
    }

protected:
    void Body() override { ++bodies; }

private:
    const char* m_preference;
};

// A long timer of the table whose ActionLong passes the gate to a recording body.
class RecordingLongTimer : public tray::LongTimer {
public:
    RecordingLongTimer(tray::UtilityApp& app, const GateValues& values) : LongTimer(app), m_values(values) {}
    int bodies = 0, actions = 0;
    // False leaves the gate out, so that ActionLong only counts and the chunks can be checked by
    // themselves.
    bool gated = true;
    // The gate speaks in milliseconds and the long timer in whole seconds. The division drops the
    // rest: 1000 becomes 1, while 999 becomes 0, which arms nothing.
    void Start(int64_t milliseconds) { StartLong(milliseconds / 1000); }

protected:
    void ActionLong() override
    {
        ++actions;
        // The gate gets two ways on: the first callback arms the timer again with the period the
        // gate chooses, the second is the work itself. One firing that is held back therefore
        // raises actions but not bodies.
        if (gated)
            tray::passTimerGate(
                m_app, m_values, [this](int64_t period) { Start(period); }, [this] { ++bodies; });
    }

private:
    GateValues m_values;
};

// One row's timer as the table test drives it.
struct Subject {
    // Hides the differing timer classes behind the same three members. bodies reports the runs
    // since it was last asked and resets the count, so ask once per check.
    std::function<void(int64_t)> start;
    std::shared_ptr<tray::TrayTimer> timer;
    std::function<int()> bodies;
};

class TimerGateTest : public TasksFixture {
protected:
    // A row carries a factory and not a timer, so each pass through the table starts with a new
    // timer that has no earlier deferral pending.
    struct Row {
        const char* name;
        GateValues values;
        std::function<Subject()> make;
    };
    std::vector<Row> rows()
    {
        return {
            {"LUTLoadTimer", tray::gates::kLUTLoad,
             [this] {
                 // This is the real timer and has no counter, so the wake flag serves as the
                 // probe: a test sets it, the body clears it, and a cleared flag reads as one run.
                 // The probe then sets it again for the next check. It cannot tell two runs from
                 // one.
                 auto timer = std::make_shared<tray::LUTLoadTimer>(*app, loads);
                 // The body clears the reason flags.
                 return Subject{[timer](int64_t period) { timer->Start(period); }, timer,
                                [this] {
                                    const bool ran = !app->state().fWakingFromSleep;
                                    app->state().fWakingFromSleep = true;
                                    return ran ? 1 : 0;
                                }};
             }},
            {"AmbientLightTimer", tray::gates::kAmbientLight,
             [this] {
                 auto timer = std::make_shared<RecordingTimer>(*app, tray::gates::kAmbientLight, "MeasureAmbient");
                 // Returns the count and zeroes it in one step.
                 return Subject{[timer](int64_t period) { timer->Start(period); }, timer,
                                [timer] { return std::exchange(timer->bodies, 0); }};
             }},
            {"CertificationTimer", tray::gates::kCertification,
             [this] { return longSubject(tray::gates::kCertification); }},
            {"RecalReminderTimer", tray::gates::kRecalReminder,
             [this] { return longSubject(tray::gates::kRecalReminder); }},
        };
    }
    Subject longSubject(const GateValues& values)
    {
        auto timer = std::make_shared<RecordingLongTimer>(*app, values);
        return Subject{[timer](int64_t period) { timer->Start(period); }, timer,
                       [timer] { return std::exchange(timer->bodies, 0); }};
    }
    // Arms the row's timer for 1 s and lets it fire.
    void fire(Subject& subject)
    {
        // The clock moves by exactly the period, so the timer fires once, and whatever the gate
        // arms afterwards still has its full period to go.
        subject.start(1000);
        advanceMs(1000);
    }

    // Built from *app, which the base class has made by then. As a member of the derived class it
    // is destroyed before the base destructor resets the application.
    tray::LoadLUTs loads{*app};
};

// An application object over the desktop's real sound path, with the words of the flags file.
struct DesktopTray {
    // The order matters: the flags file has to be on disk before FlagsInit runs, and the sound
    // services have to be in place before the services are moved into the application.
    DesktopTray(tray::UtilityServices services, const QByteArray& flags)
    {
        const QString folder = QDir::homePath() + "/.config/Orvanta/ZentyrTray";
        QDir().mkpath(folder);
        QFile file(folder + "/ZentyrTray.config");
        if (file.open(QIODevice::WriteOnly))
            file.write(flags);
        file.close();
        services.system = desktop.get();
        app = std::make_unique<tray::UtilityApp>(std::move(services));
        app->state().SetStartValues(QCoreApplication::applicationDirPath());
        setStartGlobals(*app);
        app->FlagsInit();
        // RecordingTimer::Start stops when this preference is below 1, so it is set high enough
        // for the timer to arm.
        app->globals().gPrefs->SetValue(QStringLiteral("MeasureAmbient"), QStringLiteral("10"), true);
    }
    // Declared before app because the application holds a bare pointer to it; in reverse order of
    // destruction the application goes first.
    std::unique_ptr<system::DesktopSystemServices> desktop = desktopSounds();
    std::unique_ptr<tray::UtilityApp> app;
};

TEST_F(TimerGateTest, AnotherProgramOrTheProfileWindowDefersEveryGatedTimerByItsDeferral)
{
    app->globals().DEBUG_ = true;
    const struct {
        const char* holding;  // a child holds this program's mutex; null: the profile window is open
    } situations[] = {{"ZentyrA"}, {"ZentyrAQorvel"}, {nullptr}};
    for (const auto& situation : situations) {
        SCOPED_TRACE(situation.holding ? situation.holding : "profile window");
        // Lives for one situation, so each program's mutex is given up before the next situation
        // begins.
        std::optional<Holder> child;
        if (situation.holding) {
            child.emplace(situation.holding);
            ASSERT_EQ(child->answer(), "held");
        }
        app->state().fDoingProfileManagement = !situation.holding;
        for (const Row& row : rows()) {
            SCOPED_TRACE(row.name);
            Subject subject = row.make();
            // Sets up the probe of the LUTLoadTimer row; without it a flag still false from the
            // start would read as a body that ran.
            app->state().fWakingFromSleep = true;
            system.spoken.clear();
            fire(subject);
            EXPECT_EQ(subject.bodies(), 0);
            EXPECT_TRUE(subject.timer->isArmed());
            // The clock stands still after the firing, so the full deferral is left. For the two
            // long timers the value has passed through whole seconds, so it matches only while the
            // table's deferral is a whole number of seconds that fits in one chunk.
            EXPECT_EQ(subject.timer->remaining(), row.values.deferral);
            EXPECT_EQ(system.spoken, QStringList{row.values.word}) << "the word only, no wait text";
            // The permit is free after a deferral, so a waiting timer does not block the others.
            EXPECT_FALSE(permit().isTaken());
        }
    }
    app->state().fDoingProfileManagement = false;
    // The wake flag is still set from the loops above, so the LUTLoadTimer row reads 1 only if its
    // body has really cleared it.
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        Subject subject = row.make();
        fire(subject);
        EXPECT_EQ(subject.bodies(), 1) << "nothing holds it back any more";
    }
}

TEST_F(TimerGateTest, APermitHeldElsewhereRearmsWithTheBusyPeriodAndSpeaksTheWaitText)
{
    app->globals().DEBUG_ = true;
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        Subject subject = row.make();
        app->state().fWakingFromSleep = true;
        // The test plays the other holder: the gate can no longer get the permit, although no
        // other program and no profile window stands in the way.
        ASSERT_TRUE(permit().tryAcquire());
        system.spoken.clear();
        fire(subject);
        EXPECT_EQ(subject.bodies(), 0);
        EXPECT_EQ(subject.timer->remaining(), row.values.busyPeriod);
        // The word comes before the attempt's outcome is spoken: first the timer's word, then the
        // wait text, which a deferral leaves out.
        EXPECT_EQ(system.spoken, QStringList({row.values.word, row.values.waitText}));
        EXPECT_TRUE(permit().isTaken()) << "the holder's permit is left alone";
        // Given back before the clock moves, since the retry falls due at exactly the end of the
        // busy period and needs the permit then.
        permit().release();
        advanceMs(row.values.busyPeriod);
        EXPECT_EQ(subject.bodies(), 1) << "the retry runs once the permit is free";
        EXPECT_FALSE(permit().isTaken()) << "the body's permit is given back";
    }
}

// Each timer fires twice, once with the permit free and once with it taken. The click is owed to
// the firing and not to the body, so the refused firing counts as well: 2 firings of 4 timers make
// 8.
TEST_F(TimerGateTest, NothingIsSpokenOutsideDebugModeAndSoundClicksEveryFiring)
{
    for (const bool sound : {false, true}) {
        SCOPED_TRACE(sound);
        app->globals().gPlaySounds = sound;
        system.played.clear();
        for (const Row& row : rows()) {
            Subject subject = row.make();
            fire(subject);
            ASSERT_TRUE(permit().tryAcquire());
            fire(subject);
            permit().release();
        }
        EXPECT_TRUE(system.spoken.isEmpty());
        EXPECT_EQ(system.played.size(), sound ? 8 : 0) << "two firings of four timers";
    }
}

// A deferral goes through Start, which reads the preference again. The timer is armed while the
// value is 10; when it fires the value is 0, so the start meant to put it off stops it instead.
TEST_F(TimerGateTest, ADeferralOfATimerSwitchedOffByItsPreferenceStopsIt)
{
    Holder calibration("ZentyrA");
    ASSERT_EQ(calibration.answer(), "held");
    setPreference("MeasureAmbient", "10");
    RecordingTimer ambient(*app, tray::gates::kAmbientLight, "MeasureAmbient");
    ambient.Start(1000);
    setPreference("MeasureAmbient", "0");
    advanceMs(1000);
    EXPECT_FALSE(ambient.isArmed());

    setPreference("LoadLookUpTables", "0");
    // This timer's first start arms even with the preference at 0, so its preference shows only
    // when the deferral starts it a second time.
    tray::LUTLoadTimer lut(*app, loads);
    lut.Start(1000);
    EXPECT_TRUE(lut.isArmed()) << "the first start of the process arms";
    advanceMs(1000);
    EXPECT_FALSE(lut.isArmed()) << "its deferral is a later start";
}

TEST_F(TimerGateTest, TheDisplayPollerClicksWithoutWordsAndTakesNoPermitOnEntry)
{
    const struct {
        const char* name;
        bool debug, sound;
        int clicks;
    } rows[] = {{"quiet", false, false, 0}, {"debug", true, false, 1}, {"sound", false, true, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        app->globals().DEBUG_ = row.debug;
        app->globals().gPlaySounds = row.sound;
        system.played.clear();
        system.spoken.clear();
        tray::MonitorMonitors monitor(*app);
        // Held by the test while the poller fires, so the tracker counted below shows that the
        // poller does not wait for the permit before its body runs.
        ASSERT_TRUE(permit().tryAcquire());
        // Added after the poller is made, so its first poll meets a new display. The list is
        // emptied at the end of each row, so that each poller begins with none.
        displays.add("Office", {0, 0, 1920, 1080});
        monitor.Start(1000);
        advanceMs(1000);
        permit().release();
        EXPECT_EQ(system.played.size(), row.clicks);
        EXPECT_TRUE(system.spoken.isEmpty());
        EXPECT_EQ(plugins.trackersMade, 1) << "the body ran with the permit taken";
        // The poller arms itself again for one minute, with or without the permit, and also when
        // the calibration program holds it back, as the last block shows.
        EXPECT_EQ(monitor.remaining(), 60000);
        plugins.trackersMade = 0;
        displays.list.clear();
    }
    {
        Holder calibration("ZentyrA");
        tray::MonitorMonitors monitor(*app);
        monitor.Start(1000);
        advanceMs(1000);
        EXPECT_EQ(monitor.remaining(), 60000);
        EXPECT_EQ(plugins.trackersMade, 0);
    }
}

class LongTimerChunks : public TasksFixture {};

TEST_F(LongTimerChunks, ChunksAndTheWholePeriod)
{
    // The limit of 2147483 s is 2147483000 ms, just under the largest signed 32-bit value,
    // 2147483647. A longer time is halved until it fits. For 5000000 s that takes two halvings,
    // giving 1250000; the 3750000 left are halved once to 1875000, and the last 1875000 fit whole.
    // One second past the limit already makes two chunks of 1073742.
    const struct {
        const char* name;
        int64_t seconds;
        std::vector<int64_t> chunks;  // seconds of each chunk; ActionLong after the last
    } rows[] = {
        {"five million seconds", 5000000, {1250000, 1875000, 1875000}},
        {"the limit itself", 2147483, {2147483}},
        {"one past the limit", 2147484, {1073742, 1073742}},
        {"one second", 1, {1}},
        {"nothing", 0, {}},
        {"negative", -5, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingLongTimer timer(*app, tray::gates::kCertification);
        // With the gate out of the way the action is only counted, so the certification values
        // passed above play no part.
        timer.gated = false;
        EXPECT_TRUE(timer.fEnabled);
        timer.StartLong(row.seconds);
        for (const int64_t chunk : row.chunks) {
            ASSERT_TRUE(timer.isArmed());
            EXPECT_EQ(timer.fSecondsPerCycle, chunk);
            EXPECT_EQ(timer.remaining(), chunk * 1000);
            // Checked before each chunk runs out, so an action after any chunk but the last would
            // show. Moving the clock by the chunk's length also arms the next one within the same
            // call.
            EXPECT_EQ(timer.actions, 0);
            advanceMs(chunk * 1000);
        }
        EXPECT_FALSE(timer.isArmed());
        EXPECT_EQ(timer.actions, row.chunks.empty() ? 0 : 1);
    }
    // A zero or negative number of seconds is passed over silently by StartLong; the message in
    // the next test belongs to SetPeriod.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LongTimerChunks, ANegativePeriodShowsTheOverflowMessage)
{
    RecordingLongTimer timer(*app, tray::gates::kCertification);
    timer.SetPeriod(-5);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message, "LongTimer.SetPeriod -- mSeconds overflow");
    EXPECT_FALSE(timer.isArmed());
}

}  // namespace

namespace {

// The flags file's words on the desktop's own sound path, heard on a private sound server's
// null sink: the ambient timer's firing clicks with "sound" and says its word with "debug";
// with neither nothing is heard. Without a sound server the same firing takes no longer and
// shows nothing.
TEST_F(TimerGateTest, TheFlagsFilesWordsAreHeardOnTheDesktopAndCostNothingWithoutASoundServer)
{
    // The timer's second passes on the manual clock, while QElapsedTimer measures real time. The
    // result is therefore what the firing itself costs in milliseconds, sound calls included.
    const auto fireAmbient = [this](tray::UtilityApp& tray) {
        RecordingTimer ambient(tray, tray::gates::kAmbientLight, "MeasureAmbient");
        QElapsedTimer timer;
        timer.start();
        ambient.Start(1000);
        advanceMs(1000);
        EXPECT_EQ(ambient.bodies, 1);
        return timer.elapsed();
    };
    // The slowest of the three firings with a sound server is the measure for the firing without
    // one.
    qint64 longestHeard = 0;
    {
        // The private server lives only in this block and is gone before the part without a server
        // begins.
        PulseSession pulse;
        if (!pulse.available())
            ZENTYR_MISSING_TOOL(pulse.missingTool(), pulse.problem().toStdString());
        const struct {
            const char* name;
            QByteArray flags;
            int bursts;
        } rows[] = {{"no word", "", 0}, {"sound: the click", "sound\n", 1}, {"debug: the word \"Ambient\"", "debug\n", 1}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            DesktopTray tray(services(&plugins), row.flags);
            // Recording has to be under way before the timer fires, or the start of a short click
            // could be missed.
            ASSERT_TRUE(pulse.startRecording());
            longestHeard = std::max(longestHeard, fireAmbient(*tray.app));
            // What is heard is heard whole, however long it takes to start; silence is listened to
            // for as long as a click takes to come on an idle machine.
            const std::optional<Recording> heard =
                row.bursts > 0 ? pulse.stopRecordingOnceSaid(1500) : pulse.stopRecording();
            ASSERT_TRUE(heard);
            EXPECT_EQ(heard->bursts, row.bursts);
        }
    }
    const NoSoundServer none;
    // Both words are on, so the firing tries the click and the spoken word with no server to take
    // either.
    DesktopTray tray(services(&plugins), "sound\ndebug\n");
    // Counted after the application is built and before the timer fires, so only boxes caused by
    // the firing make a difference.
    const std::size_t boxesBefore = dialogs.records().size();  // the flags file's own box
    // The margin is 150 ms of real time over the slowest heard firing, so a sound call that waited
    // for a server would go past it.
    EXPECT_LT(fireAmbient(*tray.app), longestHeard + 150);
    // Keeps the event loop running for 300 ms, so that a box shown late is still counted.
    QTest::qWait(300);
    EXPECT_EQ(dialogs.records().size(), boxesBefore) << "no box";
}

}  // namespace
