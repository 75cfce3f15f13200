// The sensor gate over doubles (the tray's busy mutex is real, held by this process's own
// holder), then over the real libraries with the simulated colorimeter: a device another client
// holds, the base sensor class, and a whole profiling entry whose typed name tries to leave the
// profile folder.
#include "platform/colordevice/ColorDevice.h"
#include "platform/process/NamedMutex.h"
#include "platform/process/ProgramMutexes.h"
#include "sim/colorimeter/Faults.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "tests/zentyrcal/app/RunDoubles.h"
#include "zentyrcal/app/AppRunBindings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

using namespace zentyr;
using namespace zentyr::test;
using std::chrono::milliseconds;

namespace {

// The gate's pauses on the test's clock: each one noted, then time moves on by it.
app::RunHooks pausingHooks(QStringList& log, system::ManualClock& clock, std::function<void(int pause)>& onPause,
                           std::function<void()>& onPreferences)
{
    // The hooks capture the log, clock and callbacks by reference. They must therefore outlive the
    // App that holds the hooks, and in return a test can assign onPause or onPreferences after
    // binding.
    app::RunHooks hooks;
    hooks.sleepCurrentThread = [&log, &clock, &onPause](milliseconds duration) {
        log << QStringLiteral("pause %1").arg(duration.count());
        // Time moves on before the callback is called, so at pause 4 it already finds the full
        // 2000 ms gone.
        clock.advance(duration);
        if (onPause)
            onPause(int(log.filter("pause").size()));
    };
    hooks.showPreferencesDialog = [&log, &onPreferences] {
        log << "Preferences";
        if (onPreferences)
            onPreferences();
    };
    return hooks;
}

class AppSensorGateTest : public RunsFixture {
protected:
    // The callbacks are still empty here; the hooks look at them at the time of the call and skip
    // them while unset.
    AppSensorGateTest() { bind(pausingHooks(log, clock, onPause, onPreferences)); }
    int pauses() const { return int(log.filter("pause").size()); }

    std::function<void(int)> onPause;
    std::function<void()> onPreferences;
    // This has the name of the mutex that the gate watches, so locking it makes the utility look
    // busy.
    process::NamedMutex utilityBusy{QString::fromLatin1(process::kUtilityBusyMutex)};
};

TEST_F(AppSensorGateTest, WithTheUtilityIdleAndTheDevicePresentItAnswersAtOnce)
{
    EXPECT_TRUE(application().SensorIsSelected(true, false, 0));
    EXPECT_EQ(log, QStringList({"Initialize(1,0)"}));
    // A clock still at zero shows that no wait took place.
    EXPECT_EQ(clock.now(), system::Clock::Duration{0});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(system.calls.contains("beep"));
}

TEST_F(AppSensorGateTest, AUtilityBusyThroughoutIsWaitedForTenSecondsThenBeepedAtAndTheDeviceDecides)
{
    ASSERT_TRUE(utilityBusy.tryLock().ok());
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "device present" : "no device");
        log.clear();
        system.calls.clear();
        world.present = present;
        // The clock runs on over both rounds, so the wait is measured from here and not from zero.
        const auto start = clock.now();
        EXPECT_EQ(application().SensorIsSelected(false, false, 0), present);
        // The first pause past 600 ticks ends the wait: 21 of 500 ms.
        EXPECT_EQ(pauses(), 21);
        // Duplicates are removed to show that all the pauses had the same length.
        QStringList lengths = log.filter("pause");
        lengths.removeDuplicates();
        EXPECT_EQ(lengths, QStringList({"pause 500"}));
        EXPECT_EQ(clock.now() - start, milliseconds(10500));
        EXPECT_EQ(system.calls.count("beep"), 1);
        EXPECT_EQ(log.last(), "Initialize(1,0)") << "the sensor is opened after the beep";
    }
    EXPECT_TRUE(dialogs.shown().empty()) << "without messages nothing is shown";
}

TEST_F(AppSensorGateTest, AUtilityThatLetsGoAfterTwoSecondsIsFollowedWithoutABeep)
{
    ASSERT_TRUE(utilityBusy.tryLock().ok());
    // The gate blocks this thread while it waits, so the mutex has to be let go of from within a
    // pause. Four pauses of 500 ms make the 2000 ms checked below.
    onPause = [this](int pause) {
        if (pause == 4)
            utilityBusy.unlock();
    };
    EXPECT_TRUE(application().SensorIsSelected(true, false, 0));
    EXPECT_EQ(pauses(), 4);
    EXPECT_EQ(clock.now(), milliseconds(2000));
    EXPECT_FALSE(system.calls.contains("beep"));
}

TEST_F(AppSensorGateTest, NoDeviceWithMessagesSendsTheUserToThePreferencesAndSaysNoSensorWasSelected)
{
    world.present = false;
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    size_t shownAtPreferences = 0;
    // Taking the count inside the hook shows when the preferences open; the list of messages alone
    // could not tell.
    onPreferences = [&] { shownAtPreferences = dialogs.shown().size(); };
    EXPECT_FALSE(application().SensorIsSelected(true, false, 0));
    EXPECT_EQ(messages(),
              QStringList({"Please select your sensor from the following dialog", "No sensor was selected"}));
    EXPECT_EQ(shownAtPreferences, 1u) << "the preferences come between the two messages";
    EXPECT_EQ(log.count("Preferences"), 1);
    for (const ui::DialogRequest& shown : dialogs.shown())
        EXPECT_TRUE(shown.details.isEmpty()) << "code 0: the text alone";
}

TEST_F(AppSensorGateTest, NoDeviceWithoutMessagesAnswersFalseSilently)
{
    world.present = false;
    EXPECT_FALSE(application().SensorIsSelected(false, false, 0));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(log.contains("Preferences"));
}

TEST_F(AppSensorGateTest, ASensorChosenInThePreferencesPassesTheGate)
{
    world.present = false;
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    // The device turns up while the preferences are open. The gate looks again afterwards and
    // passes, so a single answer is queued and the second message must not come.
    onPreferences = [this] { world.present = true; };
    EXPECT_TRUE(application().SensorIsSelected(true, false, 0));
    EXPECT_EQ(messages(), QStringList({"Please select your sensor from the following dialog"}));
}

TEST_F(AppSensorGateTest, TheWaitBlocksTheThreadWithoutRunningEvents)
{
    bool ran = false;
    // A zero timer would fire as soon as any events were processed, which makes it a probe for an
    // event loop inside the pause.
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer real;
    real.start();
    // A clock that does not move by itself: the real time bounds the pause.
    app::AppSensorGate::blockFor(clock, milliseconds(60));
    EXPECT_GE(real.elapsed(), 60);
    EXPECT_FALSE(ran) << "no event ran during the pause";
    // The timer does fire once events are processed, so its silence during the pause was not due
    // to a dead timer.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST_F(AppSensorGateTest, CreltaSerialsAreEightCharactersStartingWithOneZero)
{
    // Each failing row breaks one part of the rule: seven or nine characters, a wrong first digit,
    // or "10" that is too short. The empty serial has to be answered as well, without reading its
    // first characters.
    const struct {
        const char* serial;
        bool crelta;
    } rows[] = {{"10345678", true},  {"1034567", false}, {"103456789", false}, {"20345678", false},
                {"01345678", false}, {"", false},        {"10", false}};
    for (const auto& row : rows)
        EXPECT_EQ(app::App::IsCreltaSensor(row.serial), row.crelta) << row.serial;
    EXPECT_TRUE(app::App::SensorSupportsMonitor());
}

TEST_F(AppSensorGateTest, OnlyRoomLightModeOneIsAnAmbientLightRun)
{
    for (const auto& [mode, doing] : {std::pair{0, false}, {1, true}, {2, false}, {3, false}}) {
        gamma.ambientMode = mode;
        EXPECT_EQ(application().DoingAmbientLight(), doing) << mode;
    }
    gamma.present = false;
    // Unlike IsRoomLightSwitchingOn, which answers false, this call raises when there is no
    // display object.
    EXPECT_THROW(application().DoingAmbientLight(), app::RuntimeException);
}

// The real libraries, the simulated colorimeter on the rig's clock.
class SensorGateOverLibrariesTest : public GlobalsFixture {
protected:
    void start(std::vector<sim::colorimeter::Fault> faults = {}, int sensorType = 1)
    {
        // The sensor type is stored and the colorimeter attached before the globals are started,
        // so that they start with both in place. The gamma, the run world and the App are built on
        // those globals and have to follow.
        storeBeforeStart("sensorType", sensorType);
        sim::colorimeter::SimulationOptions options;
        options.faults = std::move(faults);
        rig.attachColorimeters(options);
        globals = startGlobals();
        gamma = std::make_unique<app::HostAppGamma>(*globals, host);
        runWorld = std::make_unique<app::HostRunWorld>(*globals, host);
        app::AppEnvironment env{*globals, dialogs, rig.clock()};
        env.gamma = gamma.get();
        env.system = &system;
        application = std::make_unique<app::App>(env);
        application->setRunBindings({runWorld.get(), &windows, pausingHooks(log, rig.clock(), onPause, onPreferences)});
    }
    void TearDown() override
    {
        // Dialog problems are checked before the base fixture takes its own parts down.
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        GlobalsFixture::TearDown();
    }
    QStringList messages(size_t first = 0) const { return shownMessages(first); }

    // The order matters: windows is bound to the log declared above it, and the application,
    // declared last, is destroyed before the globals and the world it works on.
    QStringList log;
    ScriptedRunWindows windows{log};
    std::function<void(int)> onPause;
    std::function<void()> onPreferences;
    RecordingSystemServices system;
    std::unique_ptr<app::Globals> globals;
    std::unique_ptr<app::HostAppGamma> gamma;
    std::unique_ptr<app::HostRunWorld> runWorld;
    std::unique_ptr<app::App> application;
};

TEST_F(SensorGateOverLibrariesTest, AnAttachedColorimeterIsOpenedAndPasses)
{
    start();
    EXPECT_FALSE(globals->sensorObject().DeviceIsPresent()) << "not opened before the gate";
    EXPECT_TRUE(application->SensorIsSelected(true, false, 0));
    EXPECT_TRUE(globals->sensorObject().DeviceIsPresent()) << "left open for the run";
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(SensorGateOverLibrariesTest, ADeviceHeldByAnotherClientAfterTheWaitIsNotUsed)
{
    using namespace sim::colorimeter;
    // The device is busy for good and the utility's mutex is held too. The gate waits the full 21
    // pauses, beeps, then tries to open the device anyway and fails.
    start({Fault::of(FaultKind::Busy, Fault::kAnyCode, Pipe::Default, 0, Fault::kAlways)});
    process::NamedMutex utilityBusy(QString::fromLatin1(process::kUtilityBusyMutex));
    ASSERT_TRUE(utilityBusy.tryLock().ok());
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_FALSE(application->SensorIsSelected(true, false, 0));
    EXPECT_EQ(log.filter("pause").size(), 21);
    EXPECT_EQ(system.calls.count("beep"), 1);
    EXPECT_EQ(log.filter("Preferences").size(), 1);
    EXPECT_EQ(messages(),
              QStringList({"Please select your sensor from the following dialog", "No sensor was selected"}))
        << "with report-errors 0 the library showed nothing of its own";
    EXPECT_FALSE(globals->sensorObject().DeviceIsPresent());
}

// A colorimeter that libusb refuses to this user (no udev rule): the user learns which device,
// which permission it lacks and how to grant it, from the gate and from the library's own report.
TEST_F(SensorGateOverLibrariesTest, AColorimeterThisUserMayNotOpenIsNamedWithTheMissingPermission)
{
    using namespace sim::colorimeter;
    start({Fault::of(FaultKind::Access, Fault::kAnyCode, Pipe::Default, 0, Fault::kAlways)});
    // The texts are checked by their parts, so the same check serves the gate's message and the
    // library's, whatever else they say around them.
    const auto saysWhy = [](const QString& text) {
        for (const char* part : {"The ZentyrC colorimeter (USB 085c:0500) is attached, but this user may not open it",
                                 "reading and writing its USB device file needs a permission",
                                 "60-zentyr-colorimeters.rules", "/etc/udev/rules.d", "udevadm control --reload",
                                 "plug it in again"})
            EXPECT_TRUE(text.contains(QLatin1String(part))) << part << " in: " << text.toStdString();
    };
    // One answer is enough: a refused device gets a single message that explains the reason, in
    // place of the two messages and the preferences.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_FALSE(application->SensorIsSelected(true, false, 0));
    const QStringList fromGate = messages();
    ASSERT_EQ(fromGate.size(), 1) << fromGate.join('\n').toStdString();
    saysWhy(fromGate[0]);
    EXPECT_TRUE(log.filter("Preferences").isEmpty()) << "no sensor chosen there opens it";

    // The preferences' own opening asks the library to report: its "no sensor" says why too.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    (void)globals->sensorObject().Initialize(0, 1);
    const QStringList fromLibrary = messages(fromGate.size());
    ASSERT_EQ(fromLibrary.size(), 1) << fromLibrary.join('\n').toStdString();
    saysWhy(fromLibrary[0]);
    EXPECT_FALSE(globals->sensorObject().DeviceIsPresent());
}

TEST_F(SensorGateOverLibrariesTest, TheBaseSensorClassAlwaysLeadsToThePreferences)
{
    // A colorimeter is attached, yet with sensor type 3 the gate does not pass. The second attempt
    // shows that the first leaves nothing behind that changes the outcome.
    start({}, 3);
    for (int attempt = 0; attempt < 2; ++attempt) {
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        EXPECT_FALSE(application->SensorIsSelected(true, false, 0));
    }
    EXPECT_EQ(log, QStringList({"Preferences", "Preferences"}));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    // Profile goes through the same gate and uses up the two answers queued above.
    EXPECT_EQ(application->Profile(), 0) << "the gate code of profiling, no window";
    EXPECT_EQ(log.filter("Window").size(), 0);
}

TEST_F(SensorGateOverLibrariesTest, ATypedNameStaysInTheProfileFolderAndTheDisplaysProfileIsKept)
{
    start();
    ASSERT_TRUE(application->SensorIsSelected(true, false, 0)) << "as the entry opens it before the run";
    // The primaries and white a measurement leaves, so the writer has its colorants.
    using X = colour::XYZColor;
    // The primaries add up to the white in each coordinate, for example 21.26 + 71.52 + 7.22 = 100
    // for Y, so the set is consistent.
    const X red{41.24, 21.26, 1.93}, green{35.76, 71.52, 11.92}, blue{18.05, 7.22, 95.05}, white{95.05, 100, 108.9};
    plugins::GammaObject measured = globals->gammaObject();
    measured.SetPhosphors(red, green, blue);
    measured.SetCorrectedPhosphors(red, green, blue);
    measured.SetUncorrectedWhite(white);
    measured.SetCorrectedWhite(white);
    colordevice::ColorDevice device(*world);
    const QString uuid = displays.value(0).uuid;
    // This may be an error if the display has no profile. The result is kept whole, so that it can
    // be compared with the one after the saves.
    const base::Result<QString> before = device.currentProfile(uuid);
    const QString folder = colordevice::profileFolders().user;
    // A slash in the typed name becomes a dash and leading dots are dropped: "../x" ends up as
    // "-x", and "a/b" stays one file instead of pointing into a folder "a".
    const struct {
        const char* typed;
        const char* file;
    } rows[] = {{"../x", "-x.icc"}, {"a/b", "a-b.icc"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        // Saved without a measurement (a single-point gamma), through the name prompt.
        dialogs.enqueue(ui::ScriptedAnswer::press("OK").typing(row.typed));
        QString message;
        EXPECT_EQ(application->Profile_(message, {}, 1, 1, 1), 1);
        EXPECT_EQ(message, "Profiling is successful");
        EXPECT_TRUE(QFileInfo(QDir(folder).filePath(row.file)).isFile());
    }
    // Hidden files are listed too, because a name that kept its leading dots would otherwise go
    // unnoticed. The exact list also rules out stray files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"-x.icc", "a-b.icc"}));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("../x.icc")));
    const base::Result<QString> after = device.currentProfile(uuid);
    // Both must succeed or both fail; the values are read only after that, since a failed result
    // has none to compare.
    EXPECT_EQ(after.ok(), before.ok());
    if (before.ok() && after.ok()) {
        EXPECT_EQ(after.value(), before.value());
    }
}

}  // namespace
