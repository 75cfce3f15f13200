// The alert with its self-dismissal, the about window, notifications and the placement rule.
#include "tests/zentyrtray/core/TrayFixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Drives the application object's alerts, about window and notifications with scripted answers and
// checks what was asked of the dialogs. An answer has to be queued before the call that opens the
// dialog; afterwards dialogs.shown() holds the request. SetUp gives the application a preferences
// store, which the dismissal test writes to and the failing-read test takes away. The placement
// rule is worked out on plain rectangles and then once on a real window.
class AlertsTest : public TrayFixture {
protected:
    void SetUp() override
    {
        app->globals().gPrefs = std::make_shared<store::Kwx_Prefs>("Orvanta", "ZentyrTray", "Preferences");
    }
    // Built by the member initialiser, so it exists by the time SetUp puts the store into its
    // globals.
    std::unique_ptr<tray::UtilityApp> app = makeApp();
};

}  // namespace

TEST_F(AlertsTest, SelfDismissalPeriodFromThePreference)
{
    // Whole seconds times 1000: "2.9" loses its fraction and gives 2000. "100000000" would make
    // 100,000,000,000 ms, more than a 32-bit int holds, so it stops at INT32_MAX. Zero, an empty
    // text, letters and a negative number all give 0.
    const struct {
        const char* stored;
        int milliseconds;
    } rows[] = {{"30", 30000}, {"2.9", 2000}, {"100000000", INT32_MAX}, {"0", 0}, {"", 0}, {"abc", 0}, {"-5", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        app->globals().gPrefs->SetValue("DismissDialogs", QString(row.stored), true);
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        EXPECT_FALSE(app->DoAlert("Message", false, false, true));
        EXPECT_EQ(dialogs.shown().back().dismissAfterMs, row.milliseconds);
    }
    // Without the self-dismiss flag the preference is not even read: no store is needed.
    app->globals().gPrefs.reset();
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    EXPECT_FALSE(app->DoAlert("Message", false, false, false));
    EXPECT_EQ(dialogs.shown().back().dismissAfterMs, 0);
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
}

TEST_F(AlertsTest, AnswersAndTheDontShowBox)
{
    // The three flags after the message are the don't-show box, the Cancel button and
    // self-dismissal. The answer ticks the box and presses OK, so fDSA turns true although the box
    // was offered unticked.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().ticking());
    EXPECT_FALSE(app->DoAlert("Box", true, true, false)) << "OK gives false";
    EXPECT_FALSE(dialogs.shown().back().checkBoxChecked) << "offered unticked";
    EXPECT_FALSE(dialogs.shown().back().checkBoxText.isEmpty());
    EXPECT_TRUE(app->state().fDSA);

    // Index 0 is Cancel here. The result reads as "cancelled", not "confirmed": Cancel gives true
    // and sets fUserCancel, OK gives false.
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    EXPECT_TRUE(app->DoAlert("No box", false, true, false));
    EXPECT_TRUE(app->state().fUserCancel);
    EXPECT_TRUE(dialogs.shown().back().checkBoxText.isEmpty());
    EXPECT_TRUE(app->state().fDSA) << "changed only by an alert with the box";

    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    EXPECT_FALSE(app->DoAlert("OK only", false, false, false));
    EXPECT_EQ(dialogs.shown().back().buttons.size(), 1) << "OK alone";
}

TEST_F(AlertsTest, AFailingPreferencesReadIsReportedAndAnswersFalse)
{
    // With self-dismissal asked for, the alert has to read the preference, and without a store
    // that read fails.
    app->globals().gPrefs.reset();
    // This answers the error report. The alert itself never appears, which is why one box is
    // counted below.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    EXPECT_FALSE(app->DoAlert("Quit?", false, true, true));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Message);
    // Module 1 and method code 5, each padded to three digits.
    EXPECT_TRUE(dialogs.shown()[0].message.contains("\n[001:005]\n"));
    EXPECT_EQ(quits, std::vector<int>{0});
}

TEST_F(AlertsTest, AnAlertAskedForWhileOneWaitsEndsThatOneFirst)
{
    int ended = 0;
    auto s = services();
    // Counts the requests to close a waiting alert. It is set before the services are moved into
    // the application.
    s.endOpenAlert = [&] { ++ended; };
    tray::UtilityApp nested(std::move(s));
    nested.state().SetStartValues({});
    // The first alert's answer runs a second alert, as an event of its modal wait would.
    class Reentrant : public ui::ScriptedDialogService {
    public:
        std::function<void()> during;
        ui::AlertAnswer alert(const ui::AlertRequest& request) override
        {
            // The exchange empties during before running it. The second alert comes back through
            // this same method, finds nothing to run and goes straight to its answer; otherwise
            // the two would call each other without end.
            if (auto run = std::exchange(during, nullptr))
                run();
            return ScriptedDialogService::alert(request);
        }
    } reentrant;
    nested.services().dialogs = &reentrant;
    reentrant.during = [&] {
        // Two answers are queued at this point. Both press the default button, so it does not
        // matter which alert takes which.
        reentrant.enqueue(ui::ScriptedAnswer::pressDefault());
        nested.DoAlert("second", false, false, false);
    };
    reentrant.enqueue(ui::ScriptedAnswer::pressDefault());
    nested.DoAlert("first", false, false, false);
    // One for two alerts: the first finds nothing open, the second finds the first still waiting.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(nested.alerts().alertOpen());
}

TEST_F(AlertsTest, AboutLogsAsksForItsTimeAndWaitsOnlyAtStartUp)
{
    app->globals().gLogFile = true;
    app->DoAbout(false, false);
    app->DoAbout(false, false);
    // The first flag marks the start-up call: it asks for 3 seconds where the others ask for 15,
    // and it is the one that waits.
    app->DoAbout(true, false);
    ASSERT_EQ(aboutWindows.log.made.size(), 3u);
    EXPECT_EQ(aboutWindows.log.made[0].seconds, 15);
    EXPECT_EQ(aboutWindows.log.made[2].seconds, 3);
    EXPECT_TRUE(aboutWindows.log.made[2].onStartup);
    EXPECT_EQ(aboutWindows.log.hidden, 2) << "each About hides the one before";
    EXPECT_EQ(aboutWindows.log.waited, 1);
    QFile log(QDir::homePath() + "/.config/Orvanta/ZentyrTray/ZentyrTray.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_EQ(text.count(">>>> In app.DoAbout"), 3);
    EXPECT_EQ(text.count("<<<< Exiting app.DoAbout\n\n"), 3) << "one blank line after";
}

TEST_F(AlertsTest, CentringOnTheMainScreenByTable)
{
    // Across, half the free width: (1440 - 500) / 2 = 470. Down, a quarter of the free height,
    // (900 - 301) / 4 = 149.75, cut to 149, or half of it when centred, 299.5 cut to 299. A window
    // taller than the screen gets a negative top: (800 - 901) / 4 = -25.25 becomes -25, so the cut
    // goes towards zero.
    const struct {
        const char* name;
        QRect screen;
        QSize window;
        bool vertically;
        QPoint expected;
    } rows[] = {
        {"a quarter down", {0, 0, 1440, 900}, {500, 301}, false, {470, 149}},
        {"centred", {0, 0, 1440, 900}, {500, 301}, true, {470, 299}},
        {"taller by 100", {0, 0, 800, 800}, {400, 900}, false, {200, -25}},
        {"taller by 101", {0, 0, 800, 800}, {400, 901}, false, {200, -25}},
        {"odd free width", {0, 0, 1441, 900}, {500, 300}, false, {470, 150}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tray::Alerts::centredOnScreen(row.screen, row.window, row.vertically), row.expected);
    }
    EXPECT_THROW(tray::UtilityApp::DoCenterOnMainScreen(nullptr, false), tray::NilObjectException);
    QWidget window;
    window.resize(300, 200);
    tray::UtilityApp::DoCenterOnMainScreen(&window, false);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The expected point comes from the same rule on the actual primary screen, so the check holds
    // whatever size that screen has.
    EXPECT_EQ(window.pos(), tray::Alerts::centredOnScreen(screen, {300, 200}, false));
}

TEST_F(AlertsTest, NotificationsNeverOfferAnActionButton)
{
    const tray::UserNotification note = tray::UtilityApp::CreateOSXNotification("Title", "Sub", "Info");
    EXPECT_EQ(note.title, "Title");
    EXPECT_EQ(note.subTitle, "Sub");
    EXPECT_EQ(note.informativeText, "Info");
    EXPECT_FALSE(note.hasActionButton);
}
