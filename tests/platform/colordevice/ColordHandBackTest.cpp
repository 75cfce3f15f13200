// Who sets a display's ramp under a desktop daemon that reads the device as mutter does (after
// the caller's calls, applying a default only when it is another profile): against the real colord
// and Xorg's dummy output, the ramp read back. A ramp of ours (measuring, a calibration shown bare)
// goes back to the daemon in every state of the device, nothing is left in colord that a program
// cut short leaves wrong, the daemon's own ramp stays where nothing of ours was on it, and a ramp a
// program that died left behind is handed back by the next start, and after the quit's hand-back no
// reading writes one again, nor after a Cancel's hand-back a reading of the run it let go.
#include "tests/platform/colordevice/ColordHandBackFixture.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>

#include <csignal>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

using namespace zentyr::colordtest;
using zentyr::display::TransferTables;

// One profile of ours, ours and the EDID's (mutter's own, after ours), another the default (the
// user's choice in the desktop's settings) with ours after it: a measuring ramp, shown back twice
// over, is the daemon's ramp of its default each time, and the desktop's settings read the same
// default; after the second the device holds what it held, and when our program ends too, and a
// device made anew for the output (the next login) gets the same default from colord's mapping
// database.
TEST_F(ColordHandBack, AMeasuringRampGoesBackToTheDaemonInEveryStateOfTheDevice)
{
    struct Case {
        const char* name;
        const char* second;  ///< another profile on the device, or none
        bool secondIsDefault;
    } const cases[] = {
        {"our profile alone", nullptr, false},
        {"ours and the EDID's", "edid-5c1b2f.icc", false},
        {"another the default, ours after it", "sRGB.icc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayInfo display = first();
        const QString ours = writeCalibratedProfile(QString("Office %1.icc").arg(c.name), 1.25);
        auto desktop = startDesktop(display);
        ASSERT_TRUE(device().setCustomProfile(display.uuid, ours).ok());
        ASSERT_EQ(entriesOffAfter(display, nightLitRamp(ours, display.gammaCapacity)), 0) << "the save's";
        QString expectedDefault = ours;
        if (c.second) {
            const QString other = writeProfile(c.second, 0.3100);
            ASSERT_TRUE(desktop->addProfile(other, c.secondIsDefault));
            if (c.secondIsDefault)
                expectedDefault = other;
        }
        const TransferTables daemons = nightLitRamp(expectedDefault, display.gammaCapacity);
        ASSERT_EQ(entriesOffAfter(display, daemons), 0);
        const QStringList held = daemon().deviceProfileFiles(desktop->device());

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(device().setOwnRamp(display.id, measuringRamp(display.gammaCapacity)).ok());
            const auto shown = device().showCalibration(display.uuid);
            ASSERT_TRUE(shown.ok()) << shown.status.error().message;
            EXPECT_EQ(shown.keeper, RampKeeper::Desktop);
            EXPECT_TRUE(shown.handedBack);
            EXPECT_EQ(entriesOffAfter(display, daemons), 0) << "the measuring ramp stayed";
            EXPECT_EQ(client().defaultProfile(display).valueOr({}), expectedDefault)
                << "the desktop's settings' default";
        }
        // Two hand-backs: the second took away what the first put on the device.
        EXPECT_EQ(daemon().deviceProfileFiles(desktop->device()), held);
        // Our program ends: nothing of it stays on the device.
        QDBusConnection::disconnectFromBus("zentyr-colord " + daemon().busAddress());
        EXPECT_EQ(entriesOffAfter(display, daemons), 0);
        EXPECT_EQ(daemon().deviceProfileFiles(desktop->device()), held);
        endDesktop(desktop, display);
        auto nextLogin = startDesktop(display);
        EXPECT_EQ(daemon().deviceProfileFiles(nextLogin->device()).value(0).toStdString(),
                  expectedDefault.toStdString())
            << "the next login's default";
        endDesktop(nextLogin, display);
    }
}

// Our ramp the default's vcgt bare (a reading's hold of the calibration) is the daemon's own
// without its night light: the hand-back returns once the daemon has applied that, so a quit
// right after it leaves the daemon's ramp, never the bare calibration.
TEST_F(ColordHandBack, OurBareCalibrationIsHandedBackOnceTheDaemonsNightLightIsOn)
{
    const DisplayInfo display = first();
    const QString ours = writeCalibratedProfile("Office bare.icc", 1.25);
    auto desktop = startDesktop(display);
    ASSERT_TRUE(device().setCustomProfile(display.uuid, ours).ok());
    const TransferTables daemons = nightLitRamp(ours, display.gammaCapacity);
    ASSERT_EQ(entriesOffAfter(display, daemons), 0);
    ASSERT_TRUE(device().setOwnRamp(display.id, nightLitRamp(ours, display.gammaCapacity, {1.0, 1.0, 1.0})).ok());
    const auto shown = device().showCalibration(display.uuid);
    ASSERT_TRUE(shown.ok()) << shown.status.error().message;
    EXPECT_TRUE(shown.handedBack);
    EXPECT_EQ(entriesOff(displays().transferTables(display.id).valueOr({}), daemons), 0)
        << "handed back before the daemon's night light was on";
    endDesktop(desktop, display);
}

// Two files of the user's hold the same bytes (a copy kept under another name), and the program
// was given the one, then the other: to colord they are one profile. Each measuring ramp goes back
// to the daemon, and the device holds that profile, never a stand-in, after two hand-backs, when
// our program ends and at the next login.
TEST_F(ColordHandBack, TwoFilesOfTheSameBytesAreHandedBackAsTheOneProfileTheyAre)
{
    const DisplayInfo display = first();
    const QString ours = writeCalibratedProfile("Office.icc", 1.25);
    const QString copy = profileFolders().user + "/Office (copy).icc";
    ASSERT_TRUE(QFile::copy(ours, copy));
    const QStringList either{ours, copy};
    auto desktop = startDesktop(display);
    const TransferTables daemons = nightLitRamp(ours, display.gammaCapacity);
    for (const QString& given : either) {
        SCOPED_TRACE(given.toStdString());
        ASSERT_TRUE(device().setCustomProfile(display.uuid, given).ok());
        ASSERT_EQ(entriesOffAfter(display, daemons), 0);
        // The second is the profile the device held: a stand-in on top makes the daemon apply it.
        const QStringList held = daemon().deviceProfileFiles(desktop->device());
        EXPECT_TRUE(either.contains(held.value(0)) || held.value(0).contains("/Orvanta/StandIns/"));
        EXPECT_TRUE(either.contains(held.value(held.size() - 1))) << held.join(' ').toStdString();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(device().setOwnRamp(display.id, measuringRamp(display.gammaCapacity)).ok());
            const auto shown = device().showCalibration(display.uuid);
            ASSERT_TRUE(shown.ok()) << shown.status.error().message;
            EXPECT_TRUE(shown.handedBack);
            EXPECT_EQ(entriesOffAfter(display, daemons), 0) << "the measuring ramp stayed";
            EXPECT_TRUE(either.contains(client().defaultProfile(display).valueOr({})));
        }
        EXPECT_EQ(daemon().deviceProfileFiles(desktop->device()), held);
    }
    QDBusConnection::disconnectFromBus("zentyr-colord " + daemon().busAddress());
    EXPECT_EQ(entriesOffAfter(display, daemons), 0);
    endDesktop(desktop, display);
    auto nextLogin = startDesktop(display);
    const QStringList next = daemon().deviceProfileFiles(nextLogin->device());
    EXPECT_TRUE(either.contains(next.value(0))) << next.join(' ').toStdString();
    endDesktop(nextLogin, display);
}

// Another profile is the desktop's default, ours only the store's: starting and quitting the
// program (the library's load at the quit) leaves the daemon's ramp, night light and all.
TEST_F(ColordHandBack, WhereAnotherProfileIsTheDefaultTheQuitLeavesTheDaemonsRamp)
{
    const DisplayInfo display = first();
    const QString ours = writeCalibratedProfile("E2E Display.icc", 1.25);
    const QString other = writeProfile("sRGB.icc", 0.3100);
    auto desktop = startDesktop(display);
    ASSERT_TRUE(device().setCustomProfile(display.uuid, ours).ok());
    ASSERT_TRUE(desktop->addProfile(other, true));
    const TransferTables daemons = nightLitRamp(other, display.gammaCapacity);
    ASSERT_EQ(entriesOffAfter(display, daemons), 0);

    // A later start of the program: the tray's load, then the quit's.
    const int applied = desktop->applied();
    ColorDevice program(displays(), storeFile(), ownRampsFile());
    for (const char* load : {"start", "quit"}) {
        SCOPED_TRACE(load);
        const auto shown = program.showCalibration(display.uuid);
        EXPECT_TRUE(shown.ok()) << shown.status.error().message;
        EXPECT_EQ(shown.keeper, RampKeeper::Desktop);
        EXPECT_FALSE(shown.handedBack) << "nothing of ours was on the ramp";
        EXPECT_EQ(entriesOff(rampAfter(display, 500), daemons), 0) << "the bare vcgt over the daemon's ramp";
    }
    EXPECT_EQ(desktop->applied(), applied);
}

// A program of ours that measures, as a process of its own, killed there: its ramp stays.
TEST(ColordChild, DiesWithItsMeasuringRamp)
{
    const QString display = qEnvironmentVariable("ZENTYR_RAMP_CHILD_DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "run in a process of its own by ARampLeftByAProgramThatDiedIsHandedBackAtTheStart";
    zentyr::display::X11DisplayServices displays(display);
    ASSERT_FALSE(displays.activeDisplays().isEmpty());
    ColorDevice device(displays, qEnvironmentVariable("ZENTYR_RAMP_CHILD_STORE"),
                       qEnvironmentVariable("ZENTYR_RAMP_CHILD_RAMPS"));
    const DisplayInfo output = displays.activeDisplays().first();
    ASSERT_TRUE(device.setOwnRamp(output.id, measuringRamp(output.gammaCapacity)).ok());
    std::raise(SIGKILL);
}

// kill -9 in the middle of a run: the measuring ramp stays (the daemon's device is untouched), and
// the tray's start hands it back; a start while that program still ran would have left it be.
TEST_F(ColordHandBack, ARampLeftByAProgramThatDiedIsHandedBackAtTheStart)
{
    const DisplayInfo display = first();
    const QString ours = writeCalibratedProfile("Office 27-1.icc", 1.25);
    auto desktop = startDesktop(display);
    ASSERT_TRUE(desktop->addProfile(writeProfile("edid-5c1b2f.icc", 0.3100)));
    ASSERT_TRUE(device().setCustomProfile(display.uuid, ours).ok());
    const TransferTables daemons = nightLitRamp(ours, display.gammaCapacity);
    ASSERT_EQ(entriesOffAfter(display, daemons), 0);

    ASSERT_NO_FATAL_FAILURE(runKilledWhileMeasuring(display));

    ColorDevice tray(displays(), storeFile(), ownRampsFile());
    const auto shown = tray.showCalibration(display.uuid);
    ASSERT_TRUE(shown.ok()) << shown.status.error().message;
    EXPECT_TRUE(shown.handedBack);
    EXPECT_EQ(entriesOffAfter(display, daemons), 0) << "the measuring ramp stayed after the start";
    EXPECT_FALSE(tray.showCalibration(display.uuid).handedBack) << "once handed back, the record is gone";
}

// The quit of a program whose worker still measures: the ramp goes back to the daemon, and a
// reading the quit did not wait for writes no ramp of ours over it afterwards.
TEST_F(ColordHandBack, AfterTheQuitsHandBackAReadingHoldsNoRampOfOurs)
{
    const DisplayInfo display = first();
    ColorDevice program(displays(), storeFile(), ownRampsFile());
    std::unique_ptr<zentyr::test::DesktopColorDaemon> desktop;
    TransferTables daemons;
    ASSERT_NO_FATAL_FAILURE(measureUnderNightLight(display, program, desktop, daemons));

    program.handBackAtQuit();
    ASSERT_EQ(entriesOffAfter(display, daemons), 0) << "the measuring ramp stayed after the quit";
    EXPECT_FALSE(program.ramps().holdRampForReading(display.id)) << "a reading after the quit wrote a ramp of ours";
    EXPECT_EQ(entriesOff(rampAfter(display, 500), daemons), 0);
    EXPECT_EQ(OwnRamps(ownRampsFile()).holder(display.uuid), RampHolder::Nobody) << "the note holds the display";
}

// A Cancel hands the display back while its run's reading is still under way: that reading holds
// no ramp of ours after it (the daemon's night light stays, the note is empty), while a reading of
// the next run holds ours as before.
TEST_F(ColordHandBack, AReadingOfARunTheCancelLetGoHoldsNoRampOfOurs)
{
    const DisplayInfo display = first();
    ColorDevice program(displays(), storeFile(), ownRampsFile());
    std::unique_ptr<zentyr::test::DesktopColorDaemon> desktop;
    TransferTables daemons;
    ASSERT_NO_FATAL_FAILURE(measureUnderNightLight(display, program, desktop, daemons));
    bool cancelledRunWanted = true;
    const auto cancelledRun = [&] { return cancelledRunWanted; };

    cancelledRunWanted = false;
    ASSERT_TRUE(program.showCalibration(display.uuid).handedBack);
    ASSERT_EQ(entriesOffAfter(display, daemons), 0) << "the measuring ramp stayed after the Cancel";
    EXPECT_FALSE(program.ramps().holdRampForReading(display.id, cancelledRun)) << "the cancelled run's reading held a ramp";
    EXPECT_EQ(entriesOff(rampAfter(display, 500), daemons), 0) << "the night light was lost";
    EXPECT_EQ(OwnRamps(ownRampsFile()).holder(display.uuid), RampHolder::Nobody) << "the note holds the display";

    EXPECT_TRUE(program.ramps().holdRampForReading(display.id, [] { return true; })) << "the next run's reading";
    EXPECT_EQ(OwnRamps(ownRampsFile()).holder(display.uuid), RampHolder::This);
}

// A program of ours starting after a killed run, as a process of its own: it says "ready", and at
// "go" on its input starts (the hand-back of what runs that are gone left), then says how that went.
TEST(ColordChild, StartsAtGo)
{
    const QString display = qEnvironmentVariable("ZENTYR_RAMP_CHILD_DISPLAY");
    if (display.isEmpty() || qEnvironmentVariableIsEmpty("ZENTYR_RAMP_CHILD_STARTS"))
        GTEST_SKIP() << "run in a process of its own by ProgramsStartedTogetherAfterAKilledRunHandItBackOnce";
    // The user's data folder the programs share (the stand-ins' among it).
    qputenv("XDG_DATA_HOME", qgetenv("ZENTYR_RAMP_CHILD_STARTS"));
    zentyr::display::X11DisplayServices displays(display);
    ASSERT_FALSE(displays.activeDisplays().isEmpty());
    ColorDevice device(displays, qEnvironmentVariable("ZENTYR_RAMP_CHILD_STORE"),
                       qEnvironmentVariable("ZENTYR_RAMP_CHILD_RAMPS"));
    const DisplayInfo output = displays.activeDisplays().first();
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    device.handBackLeftRamps();
    std::cout << (device.lastCalibrationLoadFailed(output.uuid) ? "start: calibration not shown" : "start: done")
              << std::endl;
}

// The calibration and analysis programs (and the tray, as at login) start in the same moment
// after a run was killed measuring: the ramp goes back to the daemon's night light once, none of
// them says the daemon did not take it or loads the bare calibration over it, and the note is
// empty.
TEST_F(ColordHandBack, ProgramsStartedTogetherAfterAKilledRunHandItBackOnce)
{
    for (const int programs : {2, 3}) {
        SCOPED_TRACE(programs);
        const DisplayInfo display = first();
        const QString ours = writeCalibratedProfile(QString("Office %1.icc").arg(programs), 1.25);
        auto desktop = startDesktop(display);
        ASSERT_TRUE(device().setCustomProfile(display.uuid, ours).ok());
        const TransferTables daemons = nightLitRamp(ours, display.gammaCapacity);
        ASSERT_EQ(entriesOffAfter(display, daemons), 0);
        ASSERT_NO_FATAL_FAILURE(runKilledWhileMeasuring(display));

        std::vector<std::unique_ptr<QProcess>> started;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZENTYR_RAMP_CHILD_DISPLAY", xDisplay());
        environment.insert("ZENTYR_RAMP_CHILD_STORE", storeFile());
        environment.insert("ZENTYR_RAMP_CHILD_RAMPS", ownRampsFile());
        environment.insert("ZENTYR_RAMP_CHILD_STARTS", qEnvironmentVariable("XDG_DATA_HOME"));
        for (int i = 0; i < programs; ++i) {
            auto& program = started.emplace_back(std::make_unique<QProcess>());
            program->setProcessEnvironment(environment);
            program->setProcessChannelMode(QProcess::MergedChannels);
            program->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ColordChild.StartsAtGo"});
        }
        QList<QByteArray> said(programs);
        // The daemon answers in this thread's event loop: it turns while the programs run.
        const auto turnUntil = [&](const std::function<bool()>& done, int boundMs) {
            QElapsedTimer waited;
            waited.start();
            while (!done() && waited.elapsed() < boundMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        };
        const auto until = [&](const QByteArray& text) {
            turnUntil(
                [&] {
                    bool all = true;
                    for (int i = 0; i < programs; ++i) {
                        said[i] += started[size_t(i)]->readAll();
                        all = all && (said[i].contains(text) || started[size_t(i)]->state() == QProcess::NotRunning);
                    }
                    return all;
                },
                60000);
        };
        until("ready\n");
        // The first puts its stand-in on top; the others start before the daemon has applied it.
        desktop->holdAnswers(true);
        started.front()->write("go\n");
        const auto profiles = [&] { return daemon().deviceProfileFiles(desktop->device()); };
        turnUntil([&] { return profiles().value(0).contains("/Orvanta/StandIns/"); }, 20000);
        const QStringList withTheFirsts = profiles();
        ASSERT_TRUE(withTheFirsts.value(0).contains("/Orvanta/StandIns/")) << withTheFirsts.join(' ').toStdString();
        for (size_t i = 1; i < started.size(); ++i)
            started[i]->write("go\n");
        // Until one of them changed the device, or (one at a time) for a while.
        turnUntil([&] { return profiles() != withTheFirsts; }, 2000);
        desktop->holdAnswers(false);
        until("start: ");
        for (int i = 0; i < programs; ++i) {
            SCOPED_TRACE(i);
            // Waited for with the daemon's loop turning (a blocking wait would hold its answers),
            // and a program that ended already counts: waitForFinished says false for it.
            turnUntil([&] { return started[size_t(i)]->state() == QProcess::NotRunning; }, 30000);
            ASSERT_EQ(started[size_t(i)]->state(), QProcess::NotRunning);
            said[i] += started[size_t(i)]->readAll();
            EXPECT_TRUE(said[i].contains("start: done")) << said[i].toStdString();
            EXPECT_FALSE(said[i].contains("did not take the display's ramp back")) << said[i].toStdString();
        }
        EXPECT_EQ(entriesOffAfter(display, daemons), 0) << "the killed run's ramp, or the bare calibration, stayed";
        EXPECT_EQ(OwnRamps(ownRampsFile()).holder(display.uuid), RampHolder::Nobody);
        endDesktop(desktop, display);
    }
}
