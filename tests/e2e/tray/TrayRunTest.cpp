// The tray and its notifier as a user meets them, on the simulated rig under Xorg with the
// dummy driver: the tray's own start-up in this process with every timer on one ManualClock,
// the calibration program and the notifier started by it from the build's folder as processes
// of their own, the panel's host and the notification server on the run's private bus, logind
// on the bus that stands for the system bus, the local HTTPS server and broker. Every dialog is
// answered on its real window and written to the run's log; a watchdog ends a run that hangs.
#include "common/net/NetSettings.h"
#include "common/net/WhatsNewCheck.h"
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/records/DisplayFacts.h"
#include "common/ui/RoutedApplication.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"
#include "platform/plugin/PluginHost.h"
#include "platform/process/NamedMutex.h"
#include "platform/system/ManualClock.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/harness/DialogAnswerer.h"
#include "tests/e2e/harness/RunLog.h"
#include "tests/e2e/harness/Watchdog.h"
#include "tests/e2e/tray/TrayDesktop.h"
#include "tests/e2e/tray/TrayRunFixtures.h"
#include "tests/e2e/tray/TrayStart.h"
#include "tests/support/BusDoubles.h"
#include "tests/support/LocalBroker.h"
#include "tests/support/MqttPublisher.h"
#include "tests/support/MutexHolder.h"
#include "tests/support/NotifierSecrets.h"
#include "tests/support/RigTools.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TlsTestServer.h"
#include "tests/zentyrtray/tasks/ReloadChecks.h"
#include "zentyrtray/TrayProgram.h"
#include "zentyrtray/app/UtilityProgram.h"
#include "zentyrtray/core/FlagsAndLog.h"
#include "zentyrtray/core/TrayPictures.h"
#include "zentyrtray/core/UtilityApp.h"
#include "zentyrtray/dialogs/TrayDialogService.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/MonitorMonitors.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

// The push goes out on this topic, and the broker's log is searched for it first to see that the
// notifier has subscribed.
const QString kTopic = QStringLiteral("1_Europe_de_ZentyrC");
const QByteArray kAppId = "pushy-app-e2e";
const QString kApiKey = QStringLiteral("key-e2e-3c5e7a9b1d2f4a6c8e0b");
const QString kSalt = QStringLiteral("salt-e2e-9d7b5a3c1e2f4a6b8c0d");
// writeHome XORs this table with the second one, byte by byte, into the key that scrambles the
// stored secrets, and writes both tables to the same file. Key and file therefore follow a change
// made here.
constexpr std::array<std::uint8_t, 16> kFirstTable{0x3a, 0x91, 0x5c, 0x07, 0xe2, 0x48, 0xbd, 0x13,
                                                   0x6f, 0xa4, 0x29, 0xd8, 0x70, 0x05, 0xcb, 0x9e};
constexpr std::array<std::uint8_t, 16> kSecondTable{0x11, 0x22, 0xf3, 0x44, 0x95, 0x66, 0x07, 0x88,
                                                    0xc9, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x6f, 0x70};
// This must match the reminder box's text to the letter. The status report is checked against the
// same sentence without its last 7 characters, the space and "(Left)", so another display name
// here needs another count there.
const QString kReminder = QStringLiteral(
    "The time since the last monitor calibration has exceeded the reminder period. Please calibrate the monitor soon. "
    "(Left)");

// The members' order matters: the log comes first because the answerer and the watchdog are built
// on it, and members are destroyed in reverse. Desktop and program start out empty; the test makes
// the desktop first, since both the home and the tray need its servers.
class TrayRunTest : public testing::Test {
protected:
    // GoogleTest calls TearDown even when this fails or skips, so TearDown has to cope with a
    // desktop and a program that were never made.
    void SetUp() override
    {
        ZENTYR_REQUIRE_SESSION(traySession());
        if (!broker.available())
            ZENTYR_MISSING_TOOL(zentyr::test::rig::mosquitto, "no broker came up");
        binaries = test::binPath();
        // Taken before anything is started, and compared with a second listing at the end of the
        // run.
        binariesBefore = folderListing(binaries);
        log.line("session on " + traySession().display() + ", home " + QDir::homePath());
    }
    void TearDown() override
    {
        // Disarmed first, so that the clean-up doesn't count against the last stage's limit. The
        // tray goes before the desktop, so that its panel host, buses and web server are still
        // there while it closes.
        watchdog.disarm();
        program.reset();
        desktop.reset();
        for (const char* name : {"zentyrcal", "zentyrengage"}) {
            // The count is of the processes found before they were ended, so a leftover is both
            // removed and reported. After a test that stopped halfway this can add a second
            // failure to the first.
            const int left = endRunProcesses(test::binPath(name), traySession().sessionBus());
            EXPECT_EQ(left, 0) << name << " was left running";
        }
        // Comes last so that a program left running also brings out the log.
        if (HasFailure())
            std::fprintf(stderr, "the run's log:\n%s\n", qPrintable(log.lines().join('\n')));
    }

    // Handles events (and with them the panel, the servers and the processes' windows) until
    // `done`, for at most `limit` of wall time.
    static bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 30s)
    {
        // Only wall time passes here. The tray's timers stand on the manual clock and don't move
        // while this waits, so a condition that hangs on one of them needs the clock advanced
        // first.
        return handleEventsUntil(done, limit);
    }
    // The process's display services see the server's outputs change through its events.
    static bool activeDisplaysBecome(int count)
    {
        // The server may have switched an output before this process has handled the event for it.
        // Code that reads the active displays after a switch has to wait here first, or it can
        // still see the old set.
        return waitFor([count] { return display::displayServices().activeDisplays().size() == count; }, 10s);
    }
    void stage(const QString& name, std::chrono::milliseconds limit = 90s)
    {
        // Logged before the watchdog is armed, so the log names the stage in which a run was
        // ended. The limit covers the whole stage, and the waits inside it share it.
        log.line("== " + name);
        watchdog.arm(name, limit);
    }
    // Moves the tray's clock to `at` after its start.
    void advanceTo(std::chrono::milliseconds at)
    {
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(clock->now());
        // The target counts from the clock's start, not from the last step, and can't lie behind
        // it. A fatal failure here leaves only this helper, which is why the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_GE(at, now);
        clock->advance(at - now);
        QCoreApplication::processEvents();
    }
    std::chrono::milliseconds clockNow() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock->now());
    }

    Ramp16 ramp(int output) const
    {
        // A ramp that can't be read comes back empty rather than as an error, so code that takes a
        // size from it should check that size, as writeHome does.
        const std::optional<Ramp16> read = outputRamp(traySession().display(), output);
        return read.value_or(Ramp16{});
    }
    tray::UtilityApp& app() { return program->app(); }
    QStringList statusLines() { return test::statusEntries(app()); }
    QString logText() const
    {
        // Read from disk anew at each call, so two calls can be compared to see what was added
        // between them. A file that can't be opened gives an empty text.
        QFile file(QDir(tray::FlagsAndLog::preferencesFolder()).filePath("ZentyrTray.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Read from the lock file: probing by entering could turn a starting program away.
    bool held(const QString& mutex) const { return test::mutexHolder(mutex).has_value(); }

    // The panel's side of the item, asked on the desktop's thread.
    std::vector<test::StatusNotifierHost::Entry> openedMenu()
    {
        // Opening and reading are done in one call on the desktop's thread, so the layout is the
        // one that belongs to this opening.
        return desktop->call([this] {
            (void)desktop->host().openMenu();
            return desktop->host().menuLayout();
        });
    }
    bool clickInMenu(const QString& label)
    {
        // Opens the menu afresh so that the id belongs to the present layout. The first enabled
        // entry with the label is clicked; a missing or disabled one gives false without a click.
        for (const auto& entry : openedMenu())
            if (entry.label == label && entry.enabled)
                return desktop->call([&] { return desktop->host().click(entry.id); });
        return false;
    }
    // How far a picture is from what the panel shows, scaled to its size: the mean difference
    // of the channels, 0 to 255.
    static double distance(const QImage& shown, const QImage& picture)
    {
        // Both pictures need the same size to be compared pixel by pixel. An opaque black pixel
        // against an opaque white one adds 3 × 255 + 0, which the division by 4 channels makes
        // 191.25. An empty `shown` would divide zero by zero, so the caller rules out null
        // pictures first.
        const QImage scaled = picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32);
        double sum = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = scaled.pixel(x, y);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) +
                    std::abs(qAlpha(a) - qAlpha(b));
            }
        return sum / (4.0 * shown.width() * shown.height());
    }
    QImage shownIcon()
    {
        return desktop->call([this] { return desktop->host().iconImage(); });
    }
    static QStringList enabledEntries(const std::vector<test::StatusNotifierHost::Entry>& entries)
    {
        // The labels keep the menu's order, so comparing two of these lists compares the order
        // too.
        QStringList labels;
        for (const auto& entry : entries)
            if (!entry.separator && entry.enabled)
                labels << entry.label;
        return labels;
    }

    // The tracking records of one event, by the web server's requests.
    QList<QJsonObject> events(const QString& name)
    {
        // The requests are copied on the desktop's thread and parsed here. A body that isn't a
        // JSON object yields an empty one, whose event name matches none asked for, so it is
        // passed over.
        const std::vector<test::RecordedRequest> requests = desktop->call([this] { return desktop->web().requests(); });
        QList<QJsonObject> found;
        for (const auto& request : requests) {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            if (request.path == "/events" && body.value("event_name").toString() == name)
                found << body.value("properties").toObject();
        }
        return found;
    }
    bool eventWithSegment(const QString& name, const QString& segment)
    {
        // The segment ties a record to the push of this run, which carries the segment "e2e";
        // records of the same name from elsewhere don't count.
        for (const QJsonObject& properties : events(name))
            if (properties.value("campaign_segment_id").toString() == segment)
                return true;
        return false;
    }

    void writeHome();
    void startTray();

    RunLog log{freshRunLogPath(QStringLiteral("e2e-tray-run.log"))};
    DialogAnswerer answerer{log};
    Watchdog watchdog{endHungTrayRun(log)};
    test::LocalBroker broker;
    std::unique_ptr<TrayDesktop> desktop;
    // Shared with the tray at its start. The test keeps its own share, so the clock can still be
    // read and moved whatever the program does with its own.
    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    // Read once for the whole run: the calibration dates are counted back from it and the tray is
    // started with it, so the days between them come out the same at any date.
    QDateTime start = QDateTime::currentDateTime();
    std::unique_ptr<tray::TrayProgram> program;
    QString binaries, left, right, trusted;
    QStringList binariesBefore;
};

// Everything the home holds before the tray starts.
void TrayRunTest::writeHome()
{
    // The two profiles have different values for each channel, so their ramps can be told from
    // each other and from the identity. A check that one is loaded can't pass on the other's.
    left = test::writeVcgtProfile("Left.icc", 1.25, 1.1, 0.9);
    right = test::writeVcgtProfile("Right.icc", 0.8, 0.95, 1.15);

    // The records and profiles of both displays, written while DUMMY1 is on, with the
    // libraries as the calibration program uses them.
    ASSERT_TRUE(switchDummy1On(traySession().xorg()));
    ASSERT_TRUE(activeDisplaysBecome(2));
    {
        // This scope ends the plugin host and the device before DUMMY1 is switched off again.
        display::DisplayServices& displays = display::displayServices();
        QVector<display::DisplayInfo> active = displays.activeDisplays();
        ASSERT_EQ(active.size(), 2);
        // The order of the active displays isn't relied on. Sorted by left edge, DUMMY0 at x = 0
        // is first and becomes Left, DUMMY1 at 1920 is second and becomes Right.
        std::sort(active.begin(), active.end(),
                  [](const auto& a, const auto& b) { return a.bounds.x() < b.bounds.x(); });
        plugin::PluginHost host;
        const base::Status loaded = host.loadSuiteModules(binaries.toStdString());
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        tray::HostPlugins plugins(host);
        store::SystemDisplayFacts facts(displays);
        test::writeRecords(plugins, facts, {{active[0].id, 1, "Left"}, {active[1].id, 1, "Right"}});
        const QString sql = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        // With the 30-day period set below, Left at 31 days is one day over and brings the
        // reminder. Right was calibrated 10 days less an hour ago, which leaves 20 days and 1
        // hour; the spare hour keeps the report at "20 days" while the run's clock moves on.
        test::writeRecordDates(plugins, facts,
                               {{active[0].id, start.addDays(-31).toString(sql)},
                                {active[1].id, start.addDays(-10).addSecs(3600).toString(sql)}});
        colordevice::ColorDevice device(displays);
        ASSERT_TRUE(device.setCustomProfile(active[0].uuid, left).ok());
        ASSERT_TRUE(device.setCustomProfile(active[1].uuid, right).ok());
    }
    // The tray must start with DUMMY0 alone, so that switching DUMMY1 on later is a change it has
    // to notice by itself. Right's records and profile are already in place by then.
    ASSERT_TRUE(traySession().xorg().disableOutput(1));
    ASSERT_TRUE(activeDisplaysBecome(1));

    // The tray's own log is on, so that its lines can be read after the run.
    const QString trayFolder = tray::FlagsAndLog::preferencesFolder();
    ASSERT_TRUE(QDir().mkpath(trayFolder));
    QFile flags(QDir(trayFolder).filePath("ZentyrTray.config"));
    ASSERT_TRUE(flags.open(QIODevice::WriteOnly));
    // This flag also makes the tray show a box naming the flags that are on, which the start stage
    // expects and answers.
    flags.write("log\n");
    flags.close();
    store::Kwx_Prefs tray(QStringLiteral("Orvanta"), QStringLiteral("ZentyrTray"), QStringLiteral("Preferences"));
    // The record dates above are chosen against these 30 days; changing one side moves both the
    // reminder and the days the report gives.
    tray.SetValue(QStringLiteral("RecalDays"), QStringLiteral("30"), false);
    tray.SetValue(QStringLiteral("MeasureAmbient"), QStringLiteral("0"), false);
    tray.WriteFile();
    // The calibration program's: no first run, every server local; the what's-new host is
    // the local HTTPS server, which holds no record.
    const QString web = desktop->call([this] { return desktop->web().url().toString(); });
    E2eSession::presetServers(
        {{QStringLiteral("firstRun"), QStringLiteral("False")},
         {QString::fromLatin1(net::NetSettings::kSoftwareUpdateServerSetting), web},
         {QString::fromLatin1(net::NetSettings::kTrustedCertificatesSetting), test::TlsTestServer::testCaFile()}});

    // The notifier's environment: the local configuration address, its secrets scrambled, the
    // broker over TLS, and the test's certificates (the server's CA and the broker's) trusted.
    trusted = QDir::home().filePath("trusted.pem");
    QFile pem(trusted);
    ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
    for (const QString& part : {test::TlsTestServer::testCaFile(), broker.certificateFile()}) {
        QFile file(part);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The added line break keeps the second certificate's first line from running on from the
        // last line of the first, should that file end without one.
        pem.write(file.readAll() + '\n');
    }
    pem.close();
    std::array<std::uint8_t, 16> key{};
    // The same key scrambles both secrets below, and the tables it comes from are stored with them
    // in hexadecimal.
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = kFirstTable[i] ^ kSecondTable[i];
    const QString folder = QDir::home().filePath(".config/Orvanta/ZentyrEngage");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // The settings object writes its file when it is destroyed at the latest, so this block
        // has to end before the permissions are set and before the notifier is started.
        QSettings environments(folder + "/Environments.ini", QSettings::IniFormat);
        // Both groups get the same values, so the notifier meets the local servers whichever of
        // the two it uses.
        for (const char* group : {"production", "staging"}) {
            environments.beginGroup(group);
            environments.setValue("configEndpointUrl", web + "/v1/config");
            environments.setValue("apiKey", test::scrambleStoredValue(kApiKey.toUtf8(), key));
            environments.setValue("appIdSalt", test::scrambleStoredValue(kSalt.toUtf8(), key));
            environments.setValue("pushBrokerUrl", broker.url());
            environments.setValue("trustedCertificates", trusted);
            environments.endGroup();
        }
        environments.beginGroup("storedValueKey");
        environments.setValue("first", QByteArray(reinterpret_cast<const char*>(kFirstTable.data()), 16).toHex());
        environments.setValue("second", QByteArray(reinterpret_cast<const char*>(kSecondTable.data()), 16).toHex());
        environments.endGroup();
    }
    QFile::setPermissions(folder + "/Environments.ini", QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    desktop->call([&] {
        test::TlsTestServer& server = desktop->web();
        // The application id is encrypted with the same salt that the settings file holds in
        // scrambled form, so the two have to be changed together. The /events address given here
        // is the one whose requests `events` reads back.
        const QJsonObject document{{"pushy_app_id", test::encryptAppId(kAppId, kSalt)},
                                   {"event_tracking_url", server.url("/events").toString()},
                                   {"error_tracking_url", server.url("/errors").toString()}};
        server.route("/v1/config", test::respond(200, QJsonDocument(document).toJson(), "application/json"));
        server.route("/events", test::respond(200, "{}", "application/json"));
        server.route("/errors", test::respond(200, "{}", "application/json"));
        server.route(QString::fromLatin1(net::kWhatsNewPath), test::respond(404));
    });

    // The output starts from the identity, so a vcgt found on it after the start can only have
    // been loaded since. The size is checked because an unreadable ramp comes back empty.
    const Ramp16 before = ramp(0);
    ASSERT_GT(before.size(), 1);
    ASSERT_TRUE(setOutputRamp(traySession().display(), 0, identityRamp(before.size())));
}

void TrayRunTest::startTray() { startTrayProgram(program, clock, start, answerer); }

// One test runs all the stages because each builds on the one before: the tray's clock only goes
// forward, the dialogs' answers are counted, and the menu and the ramps are compared with earlier
// readings. A stage can't be moved or left out without looking at the times and counts after it.
TEST_F(TrayRunTest, TheTrayKeepsTheLutsRemindsHandsOverAndTheNotifierShowsAPushedToast)
{
    // Needed before writeHome, which puts the web server's address into the settings, and before
    // the tray, which looks for the panel, the notification server and logind on these buses.
    desktop = std::make_unique<TrayDesktop>(traySession().sessionBus(), traySession().systemBus());
    ASSERT_TRUE(desktop->call([this] { return desktop->host().registered(); }));
    ASSERT_TRUE(desktop->call([this] { return desktop->notifications().registered(); }));
    ASSERT_TRUE(desktop->call([this] { return desktop->logind().registered(); }));
    stage("home");
    ASSERT_NO_FATAL_FAILURE(writeHome());

    stage("start");
    // What a box should say is announced before the step that brings it up. A box nobody announced
    // would count as unexpected, and the later checks want none of those.
    answerer.expect({"flags", "LogFile", "OK"});
    ASSERT_NO_FATAL_FAILURE(startTray());
    ASSERT_TRUE(waitFor([this] { return answerer.count("flags") == 1; }, 20s)) << "the box of the flags that are on";
    EXPECT_TRUE(held("ZentyrAUtility"));
    ASSERT_TRUE(waitFor([this] {
        return !desktop->call([this] { return desktop->host().RegisteredStatusNotifierItems(); }).isEmpty();
    })) << "the item registered with the host";
    EXPECT_EQ(desktop->call([this] { return desktop->host().toolTip(); }), "ZentyrTray");
    // Kept for the reminder stage, where it is compared with the picture shown then.
    const QImage startIcon = shownIcon();
    const auto posted = desktop->call([this] { return desktop->notifications().posted; });
    QStringList notices;
    for (const auto& notice : posted)
        notices << notice.summary + " / " + notice.body;
    EXPECT_TRUE(notices.join('\n').contains("ZentyrC is connected")) << notices.join('\n').toStdString();
    EXPECT_TRUE(isVcgtOf(ramp(0), left)) << "DUMMY0 holds Left's vcgt";
    EXPECT_TRUE(statusLines().contains("ZentyrTray startup: Left from profile"))
        << statusLines().join('\n').toStdString();
    EXPECT_TRUE(statusLines().contains(test::kLoadedLine));

    stage("wake");
    // Overwrites the loaded ramp so that the reload after waking can be seen.
    ASSERT_TRUE(setOutputRamp(traySession().display(), 0, identityRamp(ramp(0).size())));
    const auto wokenAt = clockNow();
    // logind's signal carries true before the sleep and false after it, so the second call is the
    // wake.
    ASSERT_TRUE(desktop->call([this] { return desktop->logind().prepareForSleep(true); }));
    ASSERT_TRUE(desktop->call([this] { return desktop->logind().prepareForSleep(false); }));
    // The signal comes over the bus in wall time. Moving the clock before the timer is armed would
    // start its 10 s later and shift the end checked below; while this waits the clock stands
    // still, so the 10 s count from `wokenAt` exactly.
    ASSERT_TRUE(waitFor([this] { return app().state().fTimerLUTLoad->isArmed(); })) << "the wake reached the tray";
    ASSERT_NO_FATAL_FAILURE(advanceTo(wokenAt + 9900ms));
    EXPECT_TRUE(isIdentity(ramp(0))) << "no reload before its 10 s";
    ASSERT_NO_FATAL_FAILURE(advanceTo(wokenAt + 10000ms));
    EXPECT_TRUE(isVcgtOf(ramp(0), left));
    EXPECT_TRUE(statusLines().contains("Waking from sleep: Left from profile"))
        << statusLines().join('\n').toStdString();

    stage("display added");
    ASSERT_TRUE(switchDummy1On(traySession().xorg()));
    // A known ramp before the check: as it isn't Right's, the vcgt found later must have been
    // loaded by the tray.
    ASSERT_TRUE(setOutputRamp(traySession().display(), 1, identityRamp(ramp(1).size())));
    EXPECT_TRUE(isIdentity(ramp(1)));
    EXPECT_FALSE(isVcgtOf(ramp(1), right));
    ASSERT_TRUE(activeDisplaysBecome(2));
    const QStringList statusBefore = statusLines();
    const QString logBefore = logText();
    // An absolute time, one millisecond short of the poller's check at 20 s. The wake stage must
    // therefore be over by 19,999 ms on the tray's clock, or advanceTo fails.
    ASSERT_NO_FATAL_FAILURE(advanceTo(19999ms));
    EXPECT_EQ(statusLines(), statusBefore);
    EXPECT_EQ(logText(), logBefore) << "nothing logged before the poller's check";
    EXPECT_TRUE(isIdentity(ramp(1)));
    ASSERT_NO_FATAL_FAILURE(advanceTo(20000ms));
    // Only the lines added since `statusBefore`, so nothing from the start-up can satisfy the
    // checks below.
    const QStringList atCheck = statusLines().mid(statusBefore.size());
    // The rectangle as top, left, width and height.
    EXPECT_TRUE(atCheck.contains("Monitor Configuration Changed")) << atCheck.join('\n').toStdString();
    EXPECT_TRUE(logText().mid(logBefore.size()).contains("Monitor Configuration Changed")) << "in the log too";
    // With the fixture's sizes the text looked for is "( 0, 1920, 1280, 1024)". Exactly one line
    // may match, so the same display reported twice fails as well.
    EXPECT_EQ(atCheck.filter("Monitor Appeared-- ")
                  .filter(QStringLiteral("( 0, 1920, %1, %2)").arg(kDummy1Width).arg(kDummy1Height))
                  .size(),
              1)
        << atCheck.join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(advanceTo(35000ms));
    EXPECT_TRUE(isVcgtOf(ramp(1), right)) << "DUMMY1 holds Right's vcgt 15 s after the check";
    EXPECT_TRUE(statusLines().contains("Changed display configuration: Right from profile"))
        << statusLines().join('\n').toStdString();
    EXPECT_TRUE(isVcgtOf(ramp(0), left));

    stage("reminder");
    answerer.expect({"reminder", kReminder, "OK"});
    ASSERT_NO_FATAL_FAILURE(advanceTo(40000ms));
    ASSERT_TRUE(waitFor([this] { return answerer.count("reminder") == 1; }, 20s))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(app().state().fMenuIconCode, 2) << "the warning picture";
    {
        tray::TrayPictures pictures([] { return QString(); });
        const QImage warning = pictures.ZentyrCTrayIconWarning()->doubled, ok = pictures.ZentyrCTrayIconOK()->doubled;
        // The panel's picture need not equal the original pixel for pixel, so the test asks only
        // which of the two pictures it is nearer to, at the start and now.
        const QImage before = startIcon, now = shownIcon();
        ASSERT_FALSE(before.isNull() || now.isNull()) << "the panel gets the item's picture";
        log.line(QStringLiteral("item picture %1x%2: at start %3 from OK, %4 from the warning; now %5 and %6")
                     .arg(now.width())
                     .arg(now.height())
                     .arg(distance(before, ok))
                     .arg(distance(before, warning))
                     .arg(distance(now, ok))
                     .arg(distance(now, warning)));
        EXPECT_LT(distance(before, ok), distance(before, warning)) << "all well at start";
        EXPECT_LT(distance(now, warning), distance(now, ok)) << "the panel shows the warning picture";
    }
    answerer.expect({"status", "** Left ** ", "OK"});
    ASSERT_TRUE(clickInMenu("Explain Status..."));
    // The entry's action waits on the tray's clock, so the box would not come up without this
    // step, however long the test waited.
    ASSERT_NO_FATAL_FAILURE(advanceTo(clockNow() + 500ms));
    ASSERT_TRUE(waitFor([this] { return answerer.count("status") == 1; }, 20s));
    // The report's calibration section, in its order.
    const QStringList reports = log.lines().filter("Calibration:");
    ASSERT_EQ(reports.size(), 1);
    qsizetype at = 0;
    for (const QString& part : {QStringLiteral("** Left ** "), QStringLiteral("* ") + kReminder.chopped(7),
                                QStringLiteral("** Right ** "), QStringLiteral("* 20 days until recalibration")}) {
        // Each search begins where the last part was found, so the parts must come in this order.
        // A part that is missing gives -1, which fails the check, and `max` then keeps the old
        // position for the next search.
        const qsizetype found = reports.front().indexOf(part, at);
        EXPECT_GE(found, at) << part.toStdString() << " in " << reports.front().toStdString();
        at = std::max(at, found);
    }
    EXPECT_TRUE(answerer.unexpected().isEmpty()) << answerer.unexpected().join('\n').toStdString();

    stage("one-click");
    const auto menu = openedMenu();
    // The enabled entries with no calibration program running; the same list has to come back once
    // that program has quit.
    const QStringList idleEntries = enabledEntries(menu);
    QStringList labels;
    for (const auto& entry : menu)
        labels << entry.label;
    EXPECT_TRUE(labels.contains("Calibrate Left...")) << labels.join('|').toStdString();
    ASSERT_TRUE(clickInMenu("Calibrate Right...")) << labels.join('|').toStdString();
    const QString handOff = QDir(tray::FlagsAndLog::preferencesFolder()).filePath("oneclickcalibration.txt");
    // The click's action is due after 500 ms: at 499 no process may exist yet, and the one
    // millisecond after that sets it off. Its start-up then takes wall time, hence the wait that
    // follows.
    ASSERT_NO_FATAL_FAILURE(advanceTo(clockNow() + 499ms));
    EXPECT_TRUE(runProcesses(test::binPath("zentyrcal"), traySession().sessionBus()).empty());
    ASSERT_NO_FATAL_FAILURE(advanceTo(clockNow() + 1ms));
    ASSERT_TRUE(waitFor([&] { return held("ZentyrA"); }, 60s)) << "the calibration program started";
    const std::vector<qint64> calibration = runProcesses(test::binPath("zentyrcal"), traySession().sessionBus());
    ASSERT_EQ(calibration.size(), 1u);
    QFile arguments(QStringLiteral("/proc/%1/cmdline").arg(calibration.front()));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // The kernel ends each argument with a zero byte, so splitting leaves an empty piece at the
    // end. With that removed, a program started without arguments leaves one piece, its own name.
    QList<QByteArray> argv = arguments.readAll().split('\0');
    argv.removeAll(QByteArray());
    EXPECT_EQ(argv.size(), 1) << "no arguments";
    // Its main window carries the program's title and is wider than its other windows (the splash
    // and the welcome window carry the title too): the first window up can be another, untitled
    // one. Only the hand-off puts the main window on Right, which is not the primary.
    // The window is placed in steps as its menu bar and pages come (a frame's allowance first):
    // what counts is where it comes to stand.
    const QRect rightScreen(1920, 0, kDummy1Width, kDummy1Height);
    ServerWindow mainWindow;
    const bool settled = waitFor(
        [&] {
            // Each round overwrites the window with its latest position, so the frame judged is
            // the newest one seen. Right covers x from 1920 to 3199 and y from 0 to 1023, and the
            // whole frame has to lie within it.
            for (const ServerWindow& window : viewableWindows(traySession().display(), "zentyrcal"))
                if (window.title.startsWith(QLatin1String("ZentyrCal ")) && window.frame.width() >= 900)
                    mainWindow = window;
            return !mainWindow.id.isEmpty() && !QFile::exists(handOff) && rightScreen.contains(mainWindow.frame);
        },
        60s);
    // The conditions of the wait are checked again one by one, so that a timeout says which of
    // them was not met.
    ASSERT_FALSE(mainWindow.id.isEmpty()) << "its main window";
    EXPECT_FALSE(QFile::exists(handOff)) << "the hand-off read and deleted";
    log.line(QStringLiteral("calibration window %1 \"%2\" at %3,%4 %5x%6")
                 .arg(mainWindow.id, mainWindow.title)
                 .arg(mainWindow.frame.x())
                 .arg(mainWindow.frame.y())
                 .arg(mainWindow.frame.width())
                 .arg(mainWindow.frame.height()));
    EXPECT_TRUE(settled && rightScreen.contains(mainWindow.frame)) << "the main window on Right";

    stage("while it runs");
    EXPECT_EQ(enabledEntries(openedMenu()), (QStringList{"Explain Status...", "Quit"}));
    const QStringList statusWhile = statusLines();
    const QString logWhile = logText();
    // A minute of the tray's time goes by with the calibration program still running: the poller
    // must stay armed but add neither a status line nor a log line about monitors.
    ASSERT_NO_FATAL_FAILURE(advanceTo(clockNow() + 60000ms));
    EXPECT_EQ(statusLines(), statusWhile);
    EXPECT_TRUE(app().state().fMonitorMonitors->isArmed()) << "the poller re-armed";
    EXPECT_FALSE(logText().mid(logWhile.size()).contains("Monitor")) << logText().mid(logWhile.size()).toStdString();
    EXPECT_TRUE(answerer.unexpected().isEmpty()) << answerer.unexpected().join('\n').toStdString();

    stage("calibration program quits");
    // The focus is set directly on the window, which works without a window manager. `--sync`
    // waits for it to take effect, so the keys don't go to another window.
    EXPECT_TRUE(xdotool(traySession().display(),
                        {"windowfocus", "--sync", mainWindow.id, "key", "--clearmodifiers", "ctrl+q"}));
    ASSERT_TRUE(waitFor([&] { return !held("ZentyrA"); }, 60s)) << "the calibration program ended";
    EXPECT_EQ(enabledEntries(openedMenu()), idleEntries);

    stage("notifier");
    ASSERT_TRUE(waitFor([&] { return !events("pushy_registered").isEmpty(); }, 30s));
    // The header's name is compared in lower case, since HTTP leaves its case open. Its value has
    // to equal the plain key, although the settings file holds only the scrambled one.
    bool sawKey = false;
    for (const auto& request : desktop->call([this] { return desktop->web().requests(); }))
        if (request.path == "/v1/config" && request.method == "GET")
            for (const auto& header : request.headers)
                sawKey = sawKey || (header.first.toLower() == "x-api-key" && header.second == kApiKey.toUtf8());
    EXPECT_TRUE(sawKey) << "the configuration GET with its x-api-key";
    EXPECT_FALSE(events("app_started").isEmpty());
    EXPECT_GE(desktop->call([this] { return desktop->web().requestsTo(QString::fromLatin1(net::kWhatsNewPath)); }), 1)
        << "the tray's what's-new host is the local server";
    // MQTT hands a message that isn't retained only to clients already subscribed, so the push has
    // to wait until the broker's log shows the topic.
    ASSERT_TRUE(waitFor([&] { return broker.log().contains(kTopic); }, 20s)) << broker.log().toStdString();

    stage("push");
    test::MqttPublisher publisher(broker.url(), broker.certificateFile());
    ASSERT_TRUE(publisher.connected());
    ASSERT_TRUE(publisher.publish(kTopic, R"({"title": "Tip", "message": "Calibrate **monthly**",
        "url": "https://example.test/tip", "campaignSegmentId": "e2e"})"));
    ASSERT_TRUE(waitFor([&] { return eventWithSegment("toast_displayed", "e2e"); }, 30s));
    EXPECT_TRUE(eventWithSegment("notification_received", "e2e"));
    std::vector<ServerWindow> toasts;
    ASSERT_TRUE(
        waitFor([&] { return !(toasts = viewableWindows(traySession().display(), "zentyrengage")).empty(); }, 20s));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    // Dots per inch from the screen's width in pixels and millimetres, or 72 where the server
    // gives no physical size. 1920 pixels over 508 mm, which is 20 inches, make 96.
    const double dpi = screen->physicalSize().width() > 0
        ? screen->geometry().width() / (screen->physicalSize().width() / 25.4)
        : 72.0;
    // The toast is 12 cm wide but at least 320: 96 dpi give about 453.5, 72 give about 340.2, and
    // below about 67.7 dpi the minimum applies. The check allows one pixel for rounding.
    const double width = std::max(dpi * 12 / 2.54, 320.0);
    const QRect toast = toasts.front().frame;
    log.line(QStringLiteral("toast at %1,%2 %3x%4, dpi %5")
                 .arg(toast.x())
                 .arg(toast.y())
                 .arg(toast.width())
                 .arg(toast.height())
                 .arg(dpi));
    EXPECT_NEAR(toast.width(), width, 1);
    EXPECT_EQ(toast.right(), available.right()) << "it touches the right edge";
    EXPECT_EQ(toast.top(), available.top());

    stage("toast closed");
    // The cross's centre, 46 points in from the right of the content (the width truncated).
    const QPoint cross = toast.topLeft() + QPoint(int(width) - 46 + 13, 20 + 13);
    EXPECT_TRUE(xdotool(traySession().display(),
                        {"mousemove", "--sync", QString::number(cross.x()), QString::number(cross.y()), "click", "1"}));
    ASSERT_TRUE(waitFor([&] { return eventWithSegment("close_clicked", "e2e"); }, 20s));
    EXPECT_TRUE(waitFor([&] { return viewableWindows(traySession().display(), "zentyrengage").empty(); }, 10s));

    stage("quit");
    answerer.expect({"quit", "Are you sure that you want to quit?", "OK"});
    ASSERT_TRUE(clickInMenu("Quit"));
    // exec() doesn't return until the application quits, and the entry's action waits on the
    // manual clock. The advance is therefore queued beforehand, to run from inside the event loop.
    QTimer::singleShot(0, qApp, [this] { clock->advance(500ms); });
    const int code = QApplication::exec();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(answerer.count("quit"), 1);
    // Read while the program still exists; after the reset below, `app()` has nothing to refer to.
    EXPECT_FALSE(app().state().fStatusLog.contains(test::kNotLoadedLine));
    program->close();
    program.reset();
    // Closing the tray has to free its mutex but leave both ramps loaded, as the two checks after
    // this one show.
    EXPECT_FALSE(held("ZentyrAUtility"));
    EXPECT_TRUE(isVcgtOf(ramp(0), left));
    EXPECT_TRUE(isVcgtOf(ramp(1), right));

    stage("afterwards");
    // The notifier is a process of its own and doesn't end with the tray. It is asked over the
    // session bus without waiting for a reply, so what counts is that its process is gone;
    // otherwise TearDown would find it running.
    desktop->call([] {
        QDBusMessage quit = QDBusMessage::createMethodCall("org.orvanta.ZentyrEngage", "/org/orvanta/ZentyrEngage",
                                                           "org.orvanta.ZentyrEngage", "Quit");
        (void)QDBusConnection::sessionBus().call(quit, QDBus::NoBlock);
    });
    EXPECT_TRUE(
        waitFor([&] { return runProcesses(test::binPath("zentyrengage"), traySession().sessionBus()).empty(); }, 20s))
        << "the notifier went on Quit()";
    EXPECT_EQ(folderListing(binaries), binariesBefore) << "nothing written beside the binaries";
    EXPECT_TRUE(logText().contains(test::kLoadedLine));
    EXPECT_FALSE(logText().contains(test::kNotLoadedLine));
    // Asked only after the tray, the calibration program and the notifier have all ended, so a
    // mutex still held now was left behind.
    EXPECT_TRUE(heldNamedMutexes().isEmpty()) << heldNamedMutexes().join(' ').toStdString();
    EXPECT_TRUE(answerer.unexpected().isEmpty()) << answerer.unexpected().join('\n').toStdString();
    watchdog.disarm();
}

}  // namespace
}  // namespace zentyr::e2e
