// The notifications and the notifier launch over a private session bus.
#include "common/texts/TextLookup.h"
#include "tests/support/BusDoubles.h"
#include "tests/support/RigTools.h"
#include "tests/support/SessionBus.h"
#include "tests/zentyrtray/app/ProgramFixture.h"

#include <QDeadlineTimer>
#include <QDirIterator>

namespace zentyr::test {
namespace {

// Runs the tray program against doubles on a private session bus: a notification server that
// records each post and a notifier that counts quit requests. The bus address goes through make or
// open into the program's parts, so the doubles have to be registered before the start, which
// itself posts the welcome and asks an old notifier to quit. Bus traffic needs real event
// processing, done by runEventsUntil, while the program's own delays run on the manual clock moved
// by advanceMs.
class BusTest : public ProgramFixture {
protected:
    explicit BusTest(const QString& folderName = QStringLiteral("tray")) : ProgramFixture(folderName)
    {
        if (!bus.available())
            return;
    }
    void SetUp() override
    {
        // GoogleTest does not run a test body after a skip or fatal failure raised in SetUp, so
        // the check belongs here.
        if (!bus.available())
            ZENTYR_MISSING_TOOL(zentyr::test::rig::dbusDaemon, "it did not start");
    }
    // Runs events until done or the clock's time passed, as the event loop would.
    static void runEventsUntil(const std::function<bool()>& done, int milliseconds = 3000)
    {
        // This is real time, not the manual clock. A timeout is not reported to the caller, so the
        // tests assert the awaited state again afterwards.
        const QDeadlineTimer deadline(milliseconds);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // As a member of the derived class it is destroyed before the ProgramFixture destructor resets
    // the program, so the program is torn down after its bus object.
    SessionBus bus;
};

TEST_F(BusTest, TheWelcomeReachesTheServerWithTheSensorState)
{
    FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.registered());
    open({"log"}, bus.address());
    runEventsUntil([&] { return !server.posted.empty(); });
    ASSERT_EQ(server.posted.size(), 1u);
    const FakeNotificationServer::Posted& welcome = server.posted[0];
    EXPECT_EQ(welcome.appName, "ZentyrTray");
    // In the desktop notification protocol a replaced id of 0 asks for a new notification, and a
    // timeout of -1 leaves the duration to the server.
    EXPECT_EQ(welcome.replacesId, 0u);
    EXPECT_EQ(welcome.summary, "Orvanta ZentyrTray is available");
    EXPECT_EQ(welcome.body, "Click its menu bar icon to see commands\nZentyrC is not connected");
    EXPECT_TRUE(welcome.actions.isEmpty()) << "no action button";
    EXPECT_TRUE(welcome.hints.isEmpty());
    EXPECT_EQ(welcome.timeout, -1);

    program->notifications().DoNotificationWhatsNew(false);
    runEventsUntil([&] { return server.posted.size() == 2; });
    ASSERT_EQ(server.posted.size(), 2u);
    EXPECT_EQ(server.posted[1].summary, "Orvanta ZentyrC has news!");
    EXPECT_EQ(server.posted[1].body, "Click the ZentyrTray menu bar icon, then\nuse What's New to find out more.");
    // The value follows the last successful post: 1 after the welcome, 2 after the news. The test
    // without a server relies on it staying at 1.
    EXPECT_EQ(program->notifications().fUserNotificationCenter, 2u);
}

TEST_F(BusTest, TheLanguageCodeChangesTheMenuWords)
{
    FakeNotificationServer server(bus.address());
    open({"log"}, bus.address());
    runEventsUntil([&] { return !server.posted.empty(); });
    // The welcome from the start was made before the translations were set, so it is dropped.
    server.posted.clear();
    texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("zentyrtray"));
    struct Case {
        const char* language;
        const char* welcomeSubtitle;
        const char* newsSubtitle;
    };
    // The test translations: Italian has the welcome line and "menu bar", Russian neither.
    const Case cases[] = {
        {"it", "Fai clic sulla sua icona nella menu per vedere i comandi",
         "Click the ZentyrTray barra dei menu icon, then"},
        {"ru", "Click its menu bar icon to see commands", "Click the ZentyrTr. menu bar icon, then"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(texts::setInterfaceLanguage(c.language));
        server.posted.clear();
        program->notifications().DoNotificationWelcome(false);
        program->notifications().DoNotificationWhatsNew(false);
        runEventsUntil([&] { return server.posted.size() == 2; });
        ASSERT_EQ(server.posted.size(), 2u);
        // Only the first line is compared, because the welcome's second line carries the sensor
        // state.
        EXPECT_EQ(server.posted[0].body.section('\n', 0, 0), c.welcomeSubtitle);
        EXPECT_EQ(server.posted[1].body.section('\n', 0, 0), c.newsSubtitle);
    }
    // The language is set through free functions and not on app or program, so it is put back here
    // for later tests in the same process.
    texts::setTranslations(QString(), QString());
    ASSERT_TRUE(texts::setInterfaceLanguage("en"));
}

TEST_F(BusTest, WithoutAServerNothingIsPostedAndTheLastCentreStays)
{
    // Held in an optional so that reset can take the server off the bus in mid-test, after the
    // welcome has arrived.
    std::optional<FakeNotificationServer> server(std::in_place, bus.address());
    open({"log"}, bus.address());
    runEventsUntil([&] { return !server->posted.empty(); });
    server.reset();
    program->notifications().DoNotificationWhatsNew(false);
    EXPECT_EQ(program->notifications().fUserNotificationCenter, 1u);
}

TEST_F(BusTest, NotificationsOffAtStartUpAskNoSensor)
{
    FakeNotificationServer server(bus.address());
    int sensorsMade = 0;
    plugins.makeSensor = [&sensorsMade]() -> std::unique_ptr<tray::TraySensor> {
        ++sensorsMade;
        return nullptr;
    };
    // make instead of open, because the preference has to be stored before Event_Open reads it.
    make({"log"}, bus.address());
    store::Kwx_Prefs("Orvanta", "ZentyrTray", "Preferences").SetValue("NotificationsOnStartup", false);
    program->Event_Open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.posted.empty());
    EXPECT_EQ(sensorsMade, 0);
}

TEST_F(BusTest, ARunningNotifierIsAskedToQuitAndTheLaunchFollowsItsGoing)
{
    FakeNotifier notifier(bus.address(), true);
    ASSERT_TRUE(notifier.registered());
    open({"log"}, bus.address());
    // Checked before any further events run: the old notifier's departure can only be noticed once
    // runEventsUntil processes bus messages.
    EXPECT_TRUE(argumentLauncher.launches.empty()) << "waits for the old notifier";
    runEventsUntil([&] { return !argumentLauncher.launches.empty(); });
    EXPECT_EQ(notifier.quitCalls, 1);
    ASSERT_EQ(argumentLauncher.launches.size(), 1u);
    EXPECT_EQ(argumentLauncher.launches[0].arguments, QStringList{"productLine=ZentyrC"});
}

TEST_F(BusTest, ANotifierThatIgnoresQuitDelaysTheLaunchByTwoSeconds)
{
    FakeNotifier notifier(bus.address(), false);
    open({"log"}, bus.address());
    runEventsUntil([&] { return notifier.quitCalls > 0; });
    EXPECT_EQ(notifier.quitCalls, 1);
    // The boundary is tested from both sides: nothing at 1999 ms, one launch at 2000 ms. The clock
    // is manual, so the test does not really wait.
    advanceMs(1999);
    EXPECT_TRUE(argumentLauncher.launches.empty());
    advanceMs(1);
    EXPECT_EQ(argumentLauncher.launches.size(), 1u);
}

class OddFolderTest : public BusTest {
protected:
    // If a shell ever saw this path, it would split it at the spaces and run touch, leaving a file
    // named x.
    OddFolderTest() : BusTest(QStringLiteral("a $(touch x) b")) {}
};

TEST_F(OddFolderTest, APathWithShellTextIsLaunchedAsItStands)
{
    open({"log"}, bus.address());
    ASSERT_EQ(argumentLauncher.launches.size(), 1u);
    EXPECT_EQ(argumentLauncher.launches[0].program, QDir(folder).filePath("zentyrengage"));
    EXPECT_TRUE(argumentLauncher.launches[0].program.contains("a $(touch x) b"));
    // The stray file would land in the working directory of whoever ran the command, so both the
    // test's root and the current directory are searched.
    QDirIterator files(root.path(), {"x"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(files.hasNext());
    EXPECT_FALSE(QFile::exists("x"));
}

}  // namespace
}  // namespace zentyr::test
