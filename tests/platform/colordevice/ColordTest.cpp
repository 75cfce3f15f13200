// The displays' devices in colord, against the real daemon on a private bus of the test's own:
// the device found as the desktops' daemons register it or made the same way, the default
// profile set and read back, a removed profile taken off, a device of ours that goes with the
// program that made it and leaves the desktop's daemon our profile, and colord's refusals.
#include "platform/colordevice/Colord.h"

#include "platform/colordevice/ColorDevice.h"
#include "tests/platform/colordevice/ColordTestKit.h"
#include "tests/support/ColordDaemon.h"
#include "tests/support/SlowColord.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zentyr::colordtest;

// The vendors' names in device ids come from hwdata's table.
#define ZENTYR_REQUIRE_PNP_IDS()                                                                                       \
    do {                                                                                                               \
        if (!QFileInfo::exists("/usr/share/hwdata/pnp.ids"))                                                           \
            ZENTYR_MISSING_TOOL(zentyr::test::rig::pnpIds, "");                                                        \
    } while (false)

TEST(ColordIds, DevicesAreNamedAsTheDesktopsNameThem)
{
    ZENTYR_REQUIRE_PNP_IDS();
    const auto twin = [](const char* name) {
        DisplayInfo display = output(name, edidOf("desktop-monitor.bin", "DEL"));
        display.edidShared = true;
        return display;
    };
    struct Case {
        const char* what;
        DisplayInfo display;
        const char* id;
    } const cases[] = {
        {"vendor by name, model and serial text", output("DP-1", edidOf("desktop-monitor.bin", "DEL")),
         "xrandr-Dell Inc.-Zentyr D27-ZD27-000123"},
        {"a vendor hwdata does not know keeps its letters", output("DP-1", edidOf("desktop-monitor.bin")),
         "xrandr-ZTR-Zentyr D27-ZD27-000123"},
        {"the serial number where no serial text is", output("eDP-1", edidOf("laptop-panel.bin")),
         "xrandr-QVL-QVL Panel 156-23"},
        {"no serial at all", output("HDMI-1", edidOf("no-serial.bin")), "xrandr-ORV-Orvanta 24"},
        {"one of two monitors alike: its output after the EDID's id", twin("DP-2"),
         "xrandr-Dell Inc.-Zentyr D27-ZD27-000123-DP-2"},
        {"no EDID: the output", output("DUMMY0"), "xrandr-DUMMY0"},
        {"a damaged EDID: the output", output("DUMMY1", QByteArray(128, '\x01')), "xrandr-DUMMY1"},
        {"no output at all", DisplayInfo{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colordDeviceId(c.display), QString(c.id)) << c.what;
}

TEST(ColordIds, ProfilesAreNamedByTheirEmbeddedIdElseTheFilesMd5)
{
    QByteArray bytes(200, '\x05');
    bytes.replace(84, 16, QByteArray(16, '\0'));
    EXPECT_EQ(colordProfileId(bytes), "icc-" + md5(bytes));
    bytes.replace(84, 16, QByteArray::fromHex("3c219b18958837493b586581f8c2a2a4"));
    EXPECT_EQ(colordProfileId(bytes), QString("icc-3c219b18958837493b586581f8c2a2a4"));
}

// colord's and the bus's answers reach their kinds by the error's name alone, never by the words
// of its message; each kind has words of its own for the log.
TEST(ColordErrors, ErrorNamesAreKindsAndEachKindHasItsWords)
{
    struct Row {
        const char* name;
        ColordError kind;
    } const rows[] = {
        {"org.freedesktop.ColorManager.AlreadyExists", ColordError::AlreadyExists},
        {"org.freedesktop.ColorManager.Device.ProfileAlreadyAdded", ColordError::AlreadyAdded},
        {"org.freedesktop.ColorManager.NotFound", ColordError::NotFound},
        {"org.freedesktop.ColorManager.Device.FailedToAuthenticate", ColordError::Refused},
        {"org.freedesktop.DBus.Error.NoReply", ColordError::Unanswered},
        {"org.freedesktop.DBus.Error.Timeout", ColordError::Unanswered},
        {"org.freedesktop.DBus.Error.ServiceUnknown", ColordError::NotRunning},
        {"org.freedesktop.DBus.Error.Spawn.ChildExited", ColordError::NotRunning},
        {"org.freedesktop.DBus.Error.UnknownObject", ColordError::Vanished},
        {"org.example.AlreadyExists.Not", ColordError::Refused},
    };
    for (const Row& row : rows)
        EXPECT_EQ(int(colordErrorOfName(row.name)), int(row.kind)) << row.name;
    QSet<QString> words;
    for (int kind = 0; kind <= int(ColordError::AlreadyAdded); ++kind)
        words.insert(colordErrorText(ColordError(kind)));
    EXPECT_EQ(words.size(), int(ColordError::AlreadyAdded) + 1) << "a kind without words of its own";
    EXPECT_STREQ(colordErrorText(ColordError::Unanswered), "did not answer in time");
}

// A run's fallback is said once, whichever refusals lead to it (a hung colord, then one that is
// not asked again, then one that says no); another fallback has its own line. A colord that does
// not run is one line for all of them: the run has no devices to speak of.
TEST(ColordRefusalNote, EachConsequenceIsSaidOnceWithTheRefusalThatFirstLedToIt)
{
    const ColordWarnings caught;
    QStringList& warnings = caught.lines();
    const auto refusal = [](ColordError kind, const char* reason) {
        return zentyr::base::Status::failure(int(kind), reason);
    };
    noteColordRefusal(refusal(ColordError::Unanswered, "MakeProfileDefault NoReply"), "this test's first fallback");
    noteColordRefusal(refusal(ColordError::Unanswered, "not asked again yet"), "this test's first fallback");
    noteColordRefusal(refusal(ColordError::Refused, "FailedToAuthenticate"), "this test's first fallback");
    noteColordRefusal(refusal(ColordError::Vanished, "UnknownObject"), "this test's second fallback");
    noteColordRefusal(refusal(ColordError::Refused, "FailedToAuthenticate"), "this test's second fallback");
    noteColordRefusal(refusal(ColordError::NotRunning, "no system bus"), "the earlier profile stays on the device");
    noteColordRefusal(refusal(ColordError::NotRunning, "ServiceUnknown"), "the LUT is loaded from our own store");
    EXPECT_EQ(warnings.join('\n').toStdString(),
              "colord: did not answer in time, so this test's first fallback (MakeProfileDefault NoReply)\n"
              "colord: this test's second fallback (UnknownObject)\n"
              "colord: not running, so the displays' profiles are kept in our own store only (no system bus)");
}

TEST_F(ColordRun, AnOutputWithoutADeviceGetsOneAsTheDesktopMakesIt)
{
    ZENTYR_REQUIRE_PNP_IDS();
    const QString profile = writeProfile("Office.icc");
    const DisplayInfo display = output("DP-1", edidOf("desktop-monitor.bin", "DEL"));
    ASSERT_TRUE(client().makeDefault(display, profile).ok());

    const QString device = daemon().device("xrandr-Dell Inc.-Zentyr D27-ZD27-000123");
    ASSERT_FALSE(device.isEmpty());
    EXPECT_EQ(daemon().deviceProperty(device, "Kind"), "display");
    // colord tidies a vendor's name its own way ("Dell"); the id keeps hwdata's.
    EXPECT_TRUE(daemon().deviceProperty(device, "Vendor").startsWith("Dell"));
    EXPECT_EQ(daemon().deviceProperty(device, "Model"), "Zentyr D27");
    EXPECT_EQ(daemon().deviceProperty(device, "Serial"), "ZD27-000123");
    const auto metadata = daemon().deviceMetadata(device);
    EXPECT_EQ(metadata.value("OutputEdidMd5"), md5(display.edid));
    EXPECT_EQ(metadata.value("XRANDR_name"), "DP-1");
    EXPECT_EQ(metadata.value("OutputPriority"), "primary");
    EXPECT_EQ(daemon().deviceProfileFiles(device), QStringList{profile});
    EXPECT_EQ(client().defaultProfile(display).valueOr({}), profile);

    // A later call finds the device it made: still one.
    ASSERT_TRUE(client().makeDefault(display, profile).ok());
    EXPECT_EQ(daemon().displayDevices().size(), 1);
}

TEST_F(ColordRun, ADeviceTheDesktopRegisteredIsFoundByItsEdidOrItsOutput)
{
    const DisplayInfo monitor = output("DP-2", edidOf("laptop-panel.bin"), false);
    const DisplayInfo bare = output("DUMMY0");
    // Registered first, as a desktop's daemon does, under an id of its own making: the EDID's
    // MD5 finds the first, the output's id the second.
    const QString byEdid = daemon().createDevice("xrandr-Quovel-Panel", {{"OutputEdidMd5", md5(monitor.edid)}});
    const QString byOutput = daemon().createDevice("xrandr-DUMMY0", {{"XRANDR_name", "DUMMY0"}});
    ASSERT_FALSE(byEdid.isEmpty());
    ASSERT_FALSE(byOutput.isEmpty());

    const QString first = writeProfile("Panel.icc", 0.3100);
    const QString second = writeProfile("Dummy.icc", 0.3200);
    ASSERT_TRUE(client().makeDefault(monitor, first).ok());
    ASSERT_TRUE(client().makeDefault(bare, second).ok());
    EXPECT_EQ(daemon().displayDevices().size(), 2);
    EXPECT_EQ(daemon().deviceProfileFiles(byEdid), QStringList{first});
    EXPECT_EQ(daemon().deviceProfileFiles(byOutput), QStringList{second});
}

TEST_F(ColordRun, AnotherProfileMovesTheDefaultAndAForgottenOneLeavesTheDevice)
{
    const DisplayInfo display = output("DUMMY0");
    const QString day = writeProfile("Day.icc", 0.3127);
    const QString night = writeProfile("Night.icc", 0.3300);
    ASSERT_TRUE(client().makeDefault(display, day).ok());
    ASSERT_TRUE(client().makeDefault(display, night).ok());
    const QString device = daemon().device("xrandr-DUMMY0");
    EXPECT_EQ(daemon().deviceProfileFiles(device), (QStringList{night, day}));
    EXPECT_EQ(client().defaultProfile(display).valueOr({}), night);

    ASSERT_TRUE(client().removeFromDevice(display, night).ok());
    EXPECT_EQ(daemon().deviceProfileFiles(device), QStringList{day});

    // The file removed (moved to the bin, renamed): off every device and out of colord.
    ASSERT_TRUE(QFile::remove(day));
    ASSERT_TRUE(client().forgetProfile(day).ok());
    EXPECT_TRUE(daemon().deviceProfileFiles(device).isEmpty());
    EXPECT_TRUE(daemon().profileOfFile(day).isEmpty());
    EXPECT_EQ(client().defaultProfile(display).code(), int(ColordError::NotFound));
}

// Our program, as a process of its own: the profile becomes the default of the output's device,
// and the process ends, its connection with it.
TEST(ColordChild, MakesTheProfileTheOutputsDefault)
{
    const QString bus = qEnvironmentVariable("ZENTYR_COLORD_CHILD_BUS");
    if (bus.isEmpty())
        GTEST_SKIP() << "run in a process of its own by ADeviceWeMadeGoesWithOurProgramAndTheDesktopsGetsOurProfile";
    const auto made = Colord(bus).makeDefault(output(qEnvironmentVariable("ZENTYR_COLORD_CHILD_OUTPUT")),
                                              qEnvironmentVariable("ZENTYR_COLORD_CHILD_PROFILE"));
    ASSERT_TRUE(made.ok()) << made.made.error().message;
}

// A calibration by our program, then (the next login) the desktop's daemon registers the output
// as mutter, gsd-color and csd-color do (scope "temp"): our device went with our program and
// stands in no one's way, and colord gives the daemon's device our profile, the last one saved
// under that name alone.
TEST_F(ColordRun, ADeviceWeMadeGoesWithOurProgramAndTheDesktopsGetsOurProfile)
{
    struct Case {
        const char* what;
        const char* outputName;
        QList<double> calibrations;  ///< the white of each (no two alike), saved under the one file name
    } const cases[] = {
        {"one calibration", "DUMMY0", {0.3127}},
        {"a recalibration under the same file name", "DUMMY1", {0.3150, 0.3300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString(c.outputName) + ".icc";
        QString profile;
        for (double white : c.calibrations) {
            profile = writeProfile(name, white);
            QProcess program;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("ZENTYR_COLORD_CHILD_BUS", daemon().busAddress());
            environment.insert("ZENTYR_COLORD_CHILD_OUTPUT", c.outputName);
            environment.insert("ZENTYR_COLORD_CHILD_PROFILE", profile);
            program.setProcessEnvironment(environment);
            program.setProcessChannelMode(QProcess::MergedChannels);
            program.start(QCoreApplication::applicationFilePath(),
                          {"--gtest_filter=ColordChild.MakesTheProfileTheOutputsDefault"});
            ASSERT_TRUE(program.waitForFinished(60000));
            ASSERT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
        }
        const QString id = QString("xrandr-") + c.outputName;
        EXPECT_TRUE(daemon().device(id).isEmpty()) << "our device went with the program";

        const QString desktops = daemon().createDevice(id, {{"XRANDR_name", c.outputName}});
        ASSERT_FALSE(desktops.isEmpty()) << "the desktop's daemon registers the output";
        EXPECT_EQ(daemon().deviceProfileFiles(desktops), QStringList{profile});
        EXPECT_EQ(defaultProfileId(daemon(), desktops), colordProfileId(zentyr::test::readFile(profile)))
            << "the last calibration's";
    }
}

// A colord that hangs is waited on once: until a minute has passed it counts as not running and
// is not asked, so that no further look-up waits out the time-out (here it answers again meanwhile).
TEST_F(ColordRun, AColordThatLeftACallUnansweredIsNotAskedAgainForAWhile)
{
    const DisplayInfo display = output("DUMMY0");
    const QString profile = writeProfile("Office.icc");
    ASSERT_TRUE(client().makeDefault(display, profile).ok());

    daemon().pause();
    const auto hung = client().defaultProfile(display);
    daemon().resume();
    ASSERT_EQ(hung.code(), int(ColordError::Unanswered)) << "colord runs: it did not answer in time";
    EXPECT_NE(hung.error().message.find("NoReply"), std::string::npos) << hung.error().message;

    const auto after = client().defaultProfile(display);
    ASSERT_EQ(after.code(), int(ColordError::Unanswered));
    EXPECT_NE(after.error().message.find("not asked again"), std::string::npos) << after.error().message;
    // A write has a bound of its own: a look-up left unanswered keeps no profile the user sets
    // from colord.
    EXPECT_TRUE(client().makeDefault(display, profile).ok());
    EXPECT_EQ(daemon().deviceProfileFiles(daemon().device("xrandr-DUMMY0")), QStringList{profile})
        << "colord itself answers again";
}

// Look-ups that spent the minute's budget on a colord that answers each at once: colord is not
// asked, and that is said as what it is, not as a colord that did not answer; a write still
// reaches it.
TEST_F(ColordRun, LookUpsThatSpentTheirBudgetOnAnAnsweringColordAreNotItsSilence)
{
    const DisplayInfo display = output("DUMMY0");
    const QString profile = writeProfile("Office.icc");
    ASSERT_TRUE(client().makeDefault(display, profile).ok());
    zentyr::base::Result<QString> looked = QString();
    for (int n = 0; n < 10000 && looked; ++n)
        looked = client().defaultProfile(display);
    ASSERT_FALSE(looked.ok()) << "the budget was never spent";
    EXPECT_EQ(looked.code(), int(ColordError::OverBudget)) << looked.error().message;
    ColordWarnings warnings;
    noteColordRefusal(looked.error(), "this test's spent look-ups");
    ASSERT_EQ(ColordWarnings::lines().size(), 1);
    EXPECT_TRUE(ColordWarnings::lines().first().startsWith(
        "colord: was not asked (our look-ups of the last minute took their time), so this test's spent look-ups"))
        << ColordWarnings::lines().first().toStdString();
    EXPECT_TRUE(client().makeDefault(display, writeProfile("Other.icc", 0.3100)).ok()) << "a write is still asked";
}

// A colord that answers each call only after a while (within the time-out of one call) costs the
// program a bounded time, not the wait of every call: past the bound colord is not asked again
// for a while (the store answers instead). Look-ups share the program's budget (many of one call
// each, 1.5 s per answer); a write (making the default, 4.5 s per answer) has a bound of its own,
// and one it left unanswered keeps both the look-ups and the writes from asking.
TEST(ColordSlow, ASlowColordCostsTheProgramItsBudgetAndThenNothing)
{
    const DisplayInfo display = output("DUMMY0");
    const QString profile = writeProfile("Office.icc");
    struct Row {
        const char* what;
        int answerAfterMs;
        int operations;
        std::function<zentyr::base::Status(Colord&)> operation;  // its outcome is not looked at
        ColordError writesAfter;  ///< what a write says afterwards (None: it asks colord)
    } const rows[] = {
        {"making the default, each answer after 4.5 s", 4500, 1,
         [&](Colord& colord) { return colord.makeDefault(display, profile).made; }, ColordError::Unanswered},
        {"four look-ups, each answer after 1.5 s", 1500, 4,
         [&](Colord& colord) {
             (void)colord.defaultProfile(display);
             return zentyr::base::Status();
         },
         ColordError::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ColordDaemon daemon;
        if (!daemon.available())
            ZENTYR_MISSING_TOOL(daemon.missingTool(), "no colord for the test: " + daemon.problem().toStdString());
        zentyr::test::SlowColord slow(daemon, row.answerAfterMs);
        ASSERT_TRUE(slow.ready()) << slow.problem().toStdString();
        Colord colord(slow.address());
        QElapsedTimer took;
        took.start();
        for (int n = 0; n < row.operations; ++n)
            (void)row.operation(colord);
        // About the bound (3 s, a write's 10 s), with room for a loaded machine: far less than
        // the answers' waits of the operation (27 s). That colord is not asked again is what
        // tells the rows apart.
        EXPECT_LT(took.elapsed(), 20000);

        const int calls = slow.callsMadeSoFar();
        ASSERT_GE(calls, 0) << "the monitor lost its way";
        // Not asked: colord left the last call unanswered, or (its answer came at the budget's
        // very end) the budget is spent.
        const int lookUp = colord.defaultProfile(display).code();
        EXPECT_TRUE(lookUp == int(ColordError::Unanswered) || lookUp == int(ColordError::OverBudget)) << lookUp;
        if (row.writesAfter != ColordError::None) {
            EXPECT_EQ(colord.makeDefault(display, profile).code(), int(row.writesAfter));
        }
        EXPECT_EQ(slow.callsMadeSoFar(), calls) << "colord was asked again";
    }
}

// A look-up whose call gets only what is left of the minute's budget (here 0.7 s, after colord
// took 2.3 s over the call before) and no answer within it met the budget's end: that is said as
// the budget's, not as a colord that did not answer, and a write still reaches colord.
TEST(ColordSlow, ACallTheBudgetsEndCutShortIsNotColordsSilence)
{
    const DisplayInfo display = output("DUMMY0");
    const QString profile = writeProfile("Office.icc");
    ColordDaemon daemon;
    if (!daemon.available())
        ZENTYR_MISSING_TOOL(daemon.missingTool(), "no colord for the test: " + daemon.problem().toStdString());
    zentyr::test::SlowColord slow(daemon, 0);
    ASSERT_TRUE(slow.ready()) << slow.problem().toStdString();
    Colord colord(slow.address());
    ASSERT_TRUE(colord.makeDefault(display, profile).ok());

    slow.setAnswerAfter(2300);
    const auto looked = colord.defaultProfile(display);
    ASSERT_FALSE(looked.ok()) << "a look-up makes more than one call";
    EXPECT_EQ(looked.code(), int(ColordError::OverBudget)) << looked.error().message;
    EXPECT_EQ(looked.error().message.find("did not answer"), std::string::npos) << looked.error().message;

    slow.setAnswerAfter(0);
    EXPECT_TRUE(colord.makeDefault(display, writeProfile("Other.icc", 0.3100)).ok()) << "a write is still asked";
}

// Look-ups that spent the program's minute (here on a colord that hung meanwhile, so that it is
// not asked again either) keep no write from colord, with colord answering each call after 0.5 s:
// making the default still reaches it, within the write's own bound, and so does the forgetting
// of a profile the user removed or renamed (the old file leaves the device).
TEST(ColordSlow, LookUpsThatSpentTheMinuteLeaveAWriteItsOwnBound)
{
    const DisplayInfo display = output("DUMMY0");
    const QString profile = writeProfile("Office.icc");
    const QString gone = writeProfile("Old name.icc", 0.3200);
    struct Row {
        const char* what;
        QStringList before;  ///< made the device's defaults in turn before colord slows down
        std::function<zentyr::base::Status(Colord&)> write;
    } const rows[] = {
        {"making the default", {}, [&](Colord& colord) { return colord.makeDefault(display, profile).made; }},
        {"a renamed profile forgotten",
         {gone, profile},
         [&](Colord& colord) {
             QFile::remove(gone);
             return colord.forgetProfile(gone);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ColordDaemon daemon;
        if (!daemon.available())
            ZENTYR_MISSING_TOOL(daemon.missingTool(), "no colord for the test: " + daemon.problem().toStdString());
        // The look-ups and the write go the same way, the calls let through at once until then.
        zentyr::test::SlowColord slow(daemon, 0);
        ASSERT_TRUE(slow.ready()) << slow.problem().toStdString();
        Colord colord(slow.address());
        for (const QString& file : row.before)
            ASSERT_TRUE(colord.makeDefault(display, file).ok());
        daemon.pause();
        const auto hung = colord.defaultProfile(display);
        daemon.resume();
        ASSERT_EQ(hung.code(), int(ColordError::Unanswered)) << hung.error().message;
        ASSERT_EQ(colord.defaultProfile(display).code(), int(ColordError::Unanswered)) << "the look-ups are spent";

        slow.setAnswerAfter(500);
        const zentyr::base::Status written = row.write(colord);
        EXPECT_TRUE(written.ok()) << written.error().message;
        EXPECT_EQ(daemon.deviceProfileFiles(daemon.device("xrandr-DUMMY0")).join(' ').toStdString(),
                  profile.toStdString());
    }
}

// A colord that lists more display devices than a write's bound has calls for (each answered in
// well under a millisecond): forgetting a renamed profile walks them only as far as the bound,
// then says colord did not answer in time, instead of asking after every one of them.
TEST_F(ColordRun, AWalkOverVeryManyDevicesEndsWithinTheWritesBound)
{
    const DisplayInfo display = output("DUMMY0");
    const QString gone = writeProfile("Old name.icc", 0.3200);
    ASSERT_TRUE(client().makeDefault(display, gone).ok());
    ASSERT_TRUE(client().makeDefault(display, writeProfile("Office.icc")).ok());
    // Devices as many desktops' daemons register them, on a connection that stands meanwhile.
    const QString name = "many-devices " + daemon().busAddress();
    QDBusConnection bus = QDBusConnection::connectToBus(daemon().busAddress(), name);
    constexpr int kDevices = 12000;
    QList<QDBusPendingCall> pending;
    for (int i = 0; i < kDevices; ++i) {
        QDBusMessage create =
            QDBusMessage::createMethodCall("org.freedesktop.ColorManager", "/org/freedesktop/ColorManager",
                                           "org.freedesktop.ColorManager", "CreateDevice");
        create.setArguments({QString("xrandr-many-%1").arg(i), QStringLiteral("temp"),
                             QVariant::fromValue(QMap<QString, QString>{{"Kind", "display"}})});
        pending << bus.asyncCall(create, 60000);
        if (pending.size() == 100 || i == kDevices - 1) {
            for (QDBusPendingCall& call : pending)
                call.waitForFinished();
            ASSERT_FALSE(pending.last().isError()) << pending.last().error().message().toStdString();
            pending.clear();
        }
    }
    QFile::remove(gone);
    const auto forgotten = client().forgetProfile(gone);
    EXPECT_EQ(forgotten.code(), int(ColordError::Unanswered)) << (forgotten ? "" : forgotten.error().message);
    QDBusConnection::disconnectFromBus(name);
}

// Two files that carry the same embedded profile ID are two profiles: the second made the
// default is the device's default, its own file.
TEST_F(ColordRun, AProfileWithAnotherFilesEmbeddedIdIsAProfileOfItsOwn)
{
    const DisplayInfo display = output("DUMMY0");
    const QByteArray id = QByteArray::fromHex("5a656e7479722d73616d652d69642121");
    const QString first = writeProfile("First.icc", 0.3127);
    const QString second = writeProfile("Second.icc", 0.3300);
    for (const QString& path : {first, second}) {
        QByteArray bytes = zentyr::test::readFile(path);
        bytes.replace(84, 16, id);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    ASSERT_EQ(colordProfileId(zentyr::test::readFile(first)), colordProfileId(zentyr::test::readFile(second)));

    ASSERT_TRUE(client().makeDefault(display, first).ok());
    ASSERT_TRUE(client().makeDefault(display, second).ok());
    const QString device = daemon().device("xrandr-DUMMY0");
    EXPECT_EQ(daemon().deviceProfileFiles(device).value(0).toStdString(), second.toStdString());
    EXPECT_EQ(client().defaultProfile(display).valueOr({}).toStdString(), second.toStdString());
    EXPECT_FALSE(daemon().profileOfFile(first).isEmpty()) << "the first stays known by its own file";
}

// The profile's file swapped for a pipe while colord is asked whether it knows it: the
// registration refuses the pipe at once instead of opening it and waiting for a writer.
TEST_F(ColordRun, AProfileSwappedForAPipeMeanwhileIsRefusedWithoutWaiting)
{
    const DisplayInfo display = output("DUMMY0");
    const QString profile = writeProfile("Office.icc");
    std::atomic<bool> swapped{false};
    zentyr::test::SlowColord slow(daemon(), 50, [&](const QString& method) {
        if (method == "FindProfileById" && !swapped)
            swapped = QFile::remove(profile) && ::mkfifo(QFile::encodeName(profile).constData(), 0644) == 0;
    });
    ASSERT_TRUE(slow.ready()) << slow.problem().toStdString();
    // A writer that frees an open waiting on the pipe, so that the test ends either way.
    std::atomic<bool> done{false}, freed{false};
    std::thread writer([&] {
        for (int waited = 0; !done && waited < 10000; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!done) {
            if (const int fd = ::open(QFile::encodeName(profile).constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                freed = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const auto made = Colord(slow.address()).makeDefault(display, profile);
    done = true;
    writer.join();
    ASSERT_TRUE(swapped) << "the registration asked colord for the profile's id";
    EXPECT_FALSE(freed) << "the registration waited on the pipe for a writer";
    ASSERT_EQ(made.code(), int(ColordError::BadProfile)) << (made.ok() ? "" : made.made.error().message);
    EXPECT_NE(made.made.error().message.find("not a regular file"), std::string::npos) << made.made.error().message;
    EXPECT_TRUE(daemon().profileOfFile(profile).isEmpty());
}

TEST_F(ColordRun, RefusalsComeBackAsErrorsAndAreLoggedOnce)
{
    const DisplayInfo display = output("DUMMY0");
    const QString profile = writeProfile("Office.icc");

    // Another user than root, with no polkit on the bus to vouch for it: colord says no. The
    // connection is made as that user and keeps its credentials.
    const QString socket = daemon().busAddress().section("path=", 1).section(',', 0, 0);
    ASSERT_FALSE(socket.isEmpty()) << daemon().busAddress().toStdString();
    // The way to the socket open to that user: the test's temporary folders are the owner's only.
    for (QString folder = QFileInfo(socket).absolutePath(); folder.size() > 1;
         folder = QFileInfo(folder).absolutePath()) {
        struct stat info {};
        if (::stat(QFile::encodeName(folder).constData(), &info) == 0 && !(info.st_mode & S_IXOTH))
            ::chmod(QFile::encodeName(folder).constData(), (info.st_mode & 07777) | S_IXOTH);
    }
    // The bus checks the user the client names (its real id) against the socket's; the group
    // goes too, or root's group would be the one the folders are checked against.
    ASSERT_EQ(::setresgid(65534, 65534, 0), 0);
    ASSERT_EQ(::setresuid(65534, 65534, 0), 0);
    const auto lookedUp = client().defaultProfile(display);
    ASSERT_EQ(::setresuid(0, 0, 0), 0);
    ASSERT_EQ(::setresgid(0, 0, 0), 0);
    ASSERT_EQ(lookedUp.code(), int(ColordError::NotFound)) << lookedUp.error().message;
    const auto refused = client().makeDefault(display, profile);
    ASSERT_EQ(refused.code(), int(ColordError::Refused));
    EXPECT_NE(refused.error().message.find("FailedToAuthenticate"), std::string::npos) << refused.error().message;
    EXPECT_TRUE(daemon().displayDevices().isEmpty());

    const ColordWarnings caught;
    QStringList& warnings = caught.lines();
    noteColordRefusal(refused.made, "the profile did not become the display's default");
    noteColordRefusal(client().makeDefault(display, profile).made, "the profile did not become the display's default");
    noteColordRefusal(client().defaultProfile(display).error(), "not found is no refusal");
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.first().contains("FailedToAuthenticate")) << warnings.first().toStdString();

    // colord gone from the bus: not running.
    daemon().stop();
    EXPECT_EQ(client().makeDefault(display, profile).code(), int(ColordError::NotRunning));
    EXPECT_EQ(Colord("unix:path=/nonexistent/bus").defaultProfile(display).code(), int(ColordError::NotRunning));
}
