// The toast manager's queue and cooldown with its clock injected and UserDefaults.ini in the
// temporary home, the events each toast reports, what OK opens, and the application
// manager's side: the device name and a received message.
#include "tests/zentyrengage/EngageFixtures.h"
#include "tests/zentyrengage/toast/ToastFixtures.h"
#include "zentyrengage/app/AppDelegate.h"
#include "zentyrengage/app/AppManager.h"
#include "zentyrengage/app/Config.h"
#include "zentyrengage/toast/ToastContent.h"
#include "zentyrengage/toast/ToastControls.h"
#include "zentyrengage/toast/ToastWindow.h"

#include <QApplication>
#include <QDBusConnection>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::engage {
namespace {

using test::ReportedEvent;

// The cast is unchecked, so call this only for a toast whose window is up and holds a
// ToastContentView. Fetch the content again for each toast: every toast has a window of its own.
ToastContentView* contentOf(const Toast& toast)
{
    return static_cast<ToastContentView*>(toast.window()->toastContent());
}

QString messageOf(const std::shared_ptr<Toast>& toast) { return toast->creationParams().toastInfo.messageMarkdown; }

// Clicks, then drains the event loop so that work posted by the click has run before the caller
// checks the result. The button is not touched after the click, because the click may close the
// window it sits in.
void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

// showToast returns the toast when it goes on screen at once and null when it has to wait. Closing
// the visible toast, by OK or by the cross, makes the manager show the front of the queue, so each
// click below moves the queue on by one.
TEST(ToastQueueTest, OneToastAtATimeInOrderOfArrival)
{
    test::ManagerRig rig;
    const auto first = rig.manager->showToast(test::toastInfo("first"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(rig.manager->isToastVisible());
    EXPECT_FALSE(rig.manager->showToast(test::toastInfo("second")));
    EXPECT_FALSE(rig.manager->showToast(test::toastInfo("third")));
    ASSERT_EQ(rig.manager->toastQueue().size(), 2u);
    EXPECT_EQ(first->creationParams().deviceName, "ZentyrC");

    // A QPointer turns null when its window is destroyed, so the check after the click holds
    // whether closing hides the window or deletes it.
    QPointer<ToastWindow> firstWindow = first->window();
    click(contentOf(*first)->okButton());
    EXPECT_FALSE(firstWindow && firstWindow->isVisible());
    ASSERT_EQ(rig.manager->activeToasts().size(), 1u);
    // Copying the shared pointer keeps this toast alive while the click below takes it out of the
    // active list.
    const auto second = rig.manager->activeToasts().front();
    EXPECT_EQ(messageOf(second), "second");
    EXPECT_TRUE(second->window()->isVisible());

    click(contentOf(*second)->crossButton());
    ASSERT_EQ(rig.manager->activeToasts().size(), 1u);
    const auto third = rig.manager->activeToasts().front();
    EXPECT_EQ(messageOf(third), "third");
    EXPECT_TRUE(rig.manager->toastQueue().empty());

    click(contentOf(*third)->okButton());
    EXPECT_TRUE(rig.manager->activeToasts().empty());
    // With nothing active and nothing waiting the manager is idle again. No stored time also means
    // that the next toast would meet no cooldown.
    EXPECT_FALSE(rig.manager->isToastVisible());
    // OK and the cross store no time.
    EXPECT_FALSE(userDefaultString(QString::fromLatin1(kLastToastShownTimeKey)));
}

// A flood of messages while one is on screen: the newest kMaxQueuedToasts wait, each older one
// is dropped with a line that names it by id and size, never by its text.
TEST(ToastQueueTest, TheQueueKeepsTheNewestAndNamesWhatItDrops)
{
    // Declared before the rig, so it is in place before the manager can log and is destroyed after
    // it.
    test::Lines lines;
    test::ManagerRig rig;
    ASSERT_TRUE(rig.manager->showToast(test::toastInfo("on screen")));
    // One toast is already on screen, so all of these go to the queue, three more than it holds.
    // m0, m1 and m2 fall out, which leaves m3 at the front and the last arrival at the back.
    const size_t arriving = kMaxQueuedToasts + 3;
    // 60 * 1024 is 61440 characters. The dropped messages start with the single digit 0, 1 or 2,
    // which gives the 61441 bytes expected in the log line; the text is plain ASCII, one byte a
    // character in UTF-8.
    const QString bulk(60 * 1024, QChar(u'x'));
    for (size_t i = 0; i < arriving; ++i)
        EXPECT_FALSE(rig.manager->showToast(test::toastInfo(QString::number(i) + bulk, 43200, QString("m%1").arg(i))));
    ASSERT_EQ(rig.manager->toastQueue().size(), kMaxQueuedToasts);
    EXPECT_EQ(rig.manager->toastQueue().front().toastInfo.campaignSegmentId, "m3");
    EXPECT_EQ(rig.manager->toastQueue().back().toastInfo.campaignSegmentId, QString("m%1").arg(arriving - 1));
    const QString dropped = QStringLiteral("Toast queue full, dropped the oldest waiting toast: id \"m%1\", 61441 bytes");
    // Comparing the whole list also shows that nothing else was logged and that the drops come
    // oldest first.
    EXPECT_EQ(lines.all(), (QStringList{dropped.arg(0), dropped.arg(1), dropped.arg(2)}));

    // They are shown in order of arrival, the dropped ones never.
    click(contentOf(*rig.manager->activeToasts().front())->okButton());
    // The assertion stops the test before front() could be called on an empty list.
    ASSERT_EQ(rig.manager->activeToasts().size(), 1u);
    EXPECT_EQ(rig.manager->activeToasts().front()->creationParams().toastInfo.campaignSegmentId, "m3");
}

// A toast is shown once the time since the stored one reaches the cooldown, the limit included:
// 300 seconds pass a cooldown of 5 minutes, 299 do not. A stored time an hour ahead gives a
// negative age and so also holds the toast back, while a text that is no date counts as no stored
// time.
TEST(ToastQueueTest, TheCooldownDropsToasts)
{
    const struct {
        const char* name;
        std::optional<qint64> storedSecondsFromNow;  // none: the word "yesterday"
        qint64 cooldownMinutes;
        bool displayed;
    } rows[] = {
        {"10 minutes ago, 30 days", -600, 43200, false},      {"10 minutes ago, 5 minutes", -600, 5, true},
        {"exactly 5 minutes ago, 5 minutes", -300, 5, true},  {"a second short of 5 minutes", -299, 5, false},
        {"an hour in the future, 5 minutes", 3600, 5, false}, {"yesterday", std::nullopt, 43200, true},
    };
    for (const auto& row : rows) {
        test::ManagerRig rig;
        // The rig's constructor clears the stored time, so the row's value has to be written after
        // it and before showToast. shownTime counts from the rig's fixed clock, which makes the
        // rows exact to the second.
        rig.storeShownTime(row.storedSecondsFromNow ? rig.shownTime(*row.storedSecondsFromNow) : "yesterday");
        const auto shown = rig.manager->showToast(test::toastInfo("x", row.cooldownMinutes));
        EXPECT_EQ(bool(shown), row.displayed) << row.name;
        // Null alone could also mean that the toast is waiting. The empty queue tells a toast
        // dropped by the cooldown from one put off until later.
        EXPECT_TRUE(rig.manager->toastQueue().empty()) << row.name;
        if (shown)
            shown->dismiss();
    }

    // A stored time in the future holds until it is passed by the cooldown.
    test::ManagerRig rig;
    rig.storeShownTime(rig.shownTime(3600));
    // The manager's clock reads rig.now at each call, so moving the member moves its time. Here
    // the stored time is 299 seconds old, one short of 5 minutes; the added second below makes it
    // 300.
    rig.now = rig.now.addSecs(3600 + 299);
    EXPECT_FALSE(rig.manager->showToast(test::toastInfo("x", 5)));
    rig.now = rig.now.addSecs(1);
    EXPECT_TRUE(rig.manager->showToast(test::toastInfo("x", 5)));
}

// The cooldown is applied to an arriving toast even while another is on screen, so the third is
// dropped instead of queued. The one already waiting stays in its place.
TEST(ToastQueueTest, TheCooldownLeavesTheQueueAlone)
{
    test::ManagerRig rig;
    const auto shown = rig.manager->showToast(test::toastInfo("on screen"));
    ASSERT_TRUE(rig.manager->showToast(test::toastInfo("waiting")) == nullptr);
    // Stored only after the second toast has been queued; set earlier, it would have dropped that
    // one too. Ten minutes is far below the 43200 of the next call.
    rig.storeShownTime(rig.shownTime(-600));
    EXPECT_FALSE(rig.manager->showToast(test::toastInfo("dropped", 43200)));
    ASSERT_EQ(rig.manager->toastQueue().size(), 1u);
    EXPECT_EQ(rig.manager->toastQueue().front().toastInfo.messageMarkdown, "waiting");
}

TEST(ToastQueueTest, DoNotShowAgainStartsTheCooldown)
{
    // The clock stands still, so the stored time is 0 seconds old when the waiting toasts get
    // their turn. That is short of 43200 minutes, and both are dropped, but it already meets a
    // cooldown of 0, and the first of them is shown.
    for (const qint64 cooldown : {qint64(43200), qint64(0)}) {
        test::ManagerRig rig;
        const auto shown = rig.manager->showToast(test::toastInfo("on screen", cooldown));
        rig.manager->showToast(test::toastInfo("waiting 1", cooldown));
        rig.manager->showToast(test::toastInfo("waiting 2", cooldown));
        // The stored time is there when the close handler runs.
        std::optional<QString> seenByTheHandler;
        // The handler set here calls handleToastClosed itself, so that the manager still takes the
        // toast off its list and turns to the queue. Capturing by reference keeps the toast from
        // owning itself through its own handler; the captured locals outlive the click.
        shown->setOnClose([&] {
            seenByTheHandler = userDefaultString(QString::fromLatin1(kLastToastShownTimeKey));
            rig.manager->handleToastClosed(shown, shown->creationParams());
        });
        click(contentOf(*shown)->dontShowAgainButton());
        // This is the rig's fixed time, in ISO form with the Z of UTC.
        EXPECT_EQ(seenByTheHandler, "2024-05-01T12:34:56Z") << cooldown;
        if (cooldown > 0) {
            EXPECT_TRUE(rig.manager->toastQueue().empty());
            EXPECT_TRUE(rig.manager->activeToasts().empty());
        } else {
            ASSERT_EQ(rig.manager->activeToasts().size(), 1u);
            EXPECT_EQ(messageOf(rig.manager->activeToasts().front()), "waiting 1");
            EXPECT_EQ(rig.manager->toastQueue().size(), 1u);
        }
    }
}

// Closing everything must not bring up the waiting toast, as closing a single one would. Had it
// been shown on the way, the delegate would hold a second toastDisplayed event.
TEST(ToastQueueTest, CloseAllToastsEmptiesEverything)
{
    test::ManagerRig rig;
    const auto shown = rig.manager->showToast(test::toastInfo("on screen"));
    rig.manager->showToast(test::toastInfo("waiting"));
    QPointer<ToastWindow> window = shown->window();
    rig.manager->closeAllToasts();
    QApplication::processEvents();
    EXPECT_TRUE(rig.manager->activeToasts().empty());
    EXPECT_TRUE(rig.manager->toastQueue().empty());
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_TRUE(rig.delegate->events.size() == 1u);  // only the display: dismissing reports nothing

    // No name is stored as an empty string, so deviceName() has a value to return in both cases.
    rig.manager->updateDeviceName(std::nullopt);
    EXPECT_EQ(rig.manager->deviceName(), "");
    rig.manager->updateDeviceName(QStringLiteral("Y"));
    EXPECT_EQ(rig.manager->deviceName(), "Y");
}

TEST(ToastEventsTest, EachButtonReportsItsEventWithTheCampaign)
{
    const struct {
        const char* name;
        // Each rig builds new buttons, so a row holds a way to find its button and not the button
        // itself. The lambdas spell out their return type because a function pointer needs that
        // exact type, not the derived button class.
        QAbstractButton* (*button)(ToastContentView&);
        ToastEvent event;
    } rows[] = {
        {"cross", [](ToastContentView& c) -> QAbstractButton* { return c.crossButton(); }, ToastEvent::closeClicked},
        {"do not show again", [](ToastContentView& c) -> QAbstractButton* { return c.dontShowAgainButton(); },
         ToastEvent::dontShowAgainClicked},
        {"OK", [](ToastContentView& c) -> QAbstractButton* { return c.okButton(); }, ToastEvent::okClicked},
    };
    for (const auto& row : rows) {
        test::ManagerRig rig;
        const auto toast = rig.manager->showToast(test::toastInfo("x"));
        click(row.button(*contentOf(*toast)));
        // The whole list is compared, so an event reported twice, or in another order, fails the
        // row as well.
        EXPECT_EQ(rig.delegate->events,
                  (std::vector<ReportedEvent>{{ToastEvent::toastDisplayed, "c1"}, {row.event, "c1"}}))
            << row.name;
        EXPECT_TRUE(rig.manager->activeToasts().empty()) << row.name;
    }

    // No campaign stays no campaign.
    test::ManagerRig rig;
    // The optional is compared as an optional, so an empty string in place of the missing campaign
    // would not pass.
    const auto toast = rig.manager->showToast(test::toastInfo("x", 43200, std::nullopt));
    EXPECT_EQ(rig.delegate->events, (std::vector<ReportedEvent>{{ToastEvent::toastDisplayed, std::nullopt}}));
    toast->dismiss();
}

// The click has to close the window even when nobody is left to hear of it. In the first block the
// delegate is given up before the click, in the second the manager, while the local shared pointer
// keeps the toast itself alive.
TEST(ToastEventsTest, WithTheManagerOrItsDelegateGoneTheActionStillCloses)
{
    {
        test::ManagerRig rig;
        const auto toast = rig.manager->showToast(test::toastInfo("x"));
        rig.delegate.reset();
        QPointer<ToastWindow> window = toast->window();
        click(contentOf(*toast)->okButton());
        EXPECT_FALSE(window && window->isVisible());
    }
    {
        test::ManagerRig rig;
        const auto toast = rig.manager->showToast(test::toastInfo("x"));
        const auto events = rig.delegate;
        rig.manager.reset();
        QPointer<ToastWindow> window = toast->window();
        // The window has to outlast the manager; otherwise there would be no button left to click.
        ASSERT_TRUE(window);
        click(contentOf(*toast)->dontShowAgainButton());
        EXPECT_FALSE(window && window->isVisible());
        EXPECT_EQ(events->events.size(), 1u);  // the display only
    }
}

// The addresses pass through the desktop service's own link check, and only those it lets through
// reach the recorder. A refused or missing address changes nothing else: the OK event is still
// reported and the toast still closes.
TEST(ToastEventsTest, OkOpensOnlyWebLinks)
{
    const struct {
        const char* name;
        std::optional<QString> url;
        std::optional<QString> opened;
    } rows[] = {
        {"https", "https://example.test/tip", "https://example.test/tip"},
        {"no address", std::nullopt, std::nullopt},
        {"javascript", "javascript:alert(1)", std::nullopt},
        {"a local file", "file:///etc/passwd", std::nullopt},
        {"the program's own scheme", "zentyrengage:?productLine=x", std::nullopt},
    };
    for (const auto& row : rows) {
        test::ManagerRig rig;
        ToastInfo info = test::toastInfo("x");
        info.urlString = row.url;
        const auto toast = rig.manager->showToast(info);
        click(contentOf(*toast)->okButton());
        // An assertion and not an expectation, because front() below needs the list to have an
        // entry.
        ASSERT_EQ(rig.opened->size(), row.opened ? 1u : 0u) << row.name;
        if (row.opened) {
            EXPECT_EQ(rig.opened->front().toString(), *row.opened) << row.name;
        }
        EXPECT_EQ(rig.delegate->events.back(), (ReportedEvent{ToastEvent::okClicked, "c1"})) << row.name;
        EXPECT_TRUE(rig.manager->activeToasts().empty()) << row.name;
    }
}

// Builds application managers on a fixed 72 dpi screen with recorded links. The stored time lives
// in a file that outlasts a single test, so it is cleared first; a recent one left by another test
// could keep the toasts here from being shown.
class AppManagerToastTest : public testing::Test {
protected:
    AppManagerToastTest()
    {
        test::forgetLastToastShownTime();
        screens->screen = test::screenAt(72);
    }
    std::shared_ptr<AppManager> makeManager()
    {
        return AppManager::create({}, {screens, test::recordingLinks(opened), {}});
    }
    std::shared_ptr<test::FixedScreen> screens = std::make_shared<test::FixedScreen>();
    std::shared_ptr<std::vector<QUrl>> opened = std::make_shared<std::vector<QUrl>>();
};

// The name starts as a fallback, and both ways in replace it: a key=value launch argument and the
// same key in the query of the program's own URL scheme. The connection name belongs to no open
// bus, so the delegate works without one.
TEST_F(AppManagerToastTest, TheDeviceNameIsTheProductLineReadBack)
{
    AppDelegate delegate(QDBusConnection(QStringLiteral("no bus")));
    AppManager& manager = delegate.appManager();
    EXPECT_EQ(manager.toastManager().deviceName(), "Zentyr D");
    manager.applyLaunchParameters({"/usr/bin/zentyrengage", "productLine=ZentyrC"});
    EXPECT_EQ(manager.toastManager().deviceName(), "ZentyrC");
    EXPECT_EQ(manager.queryParams()->productLine, "ZentyrC");
    delegate.OpenUrl("zentyrengage:?productLine=Y");
    EXPECT_EQ(manager.toastManager().deviceName(), "Y");
}

TEST_F(AppManagerToastTest, AnUnreadableStoreGivesTheFallbackName)
{
    // A folder where the store would be: nothing can be read back.
    QDir().mkpath(engagePreferencesFolder());
    // mkpath cannot make a folder where a file of that name exists, so a store left by an earlier
    // test goes first.
    QFile::remove(userDefaultsFilePath());
    ASSERT_TRUE(QDir().mkpath(userDefaultsFilePath()));
    const auto manager = makeManager();
    manager->applyLaunchParameters({"/usr/bin/zentyrengage", "productLine=ZentyrC"});
    // The two fallbacks differ: the parameters say "unknown", while the toast manager keeps its
    // default name.
    EXPECT_EQ(manager->queryParams()->productLine, "unknown");
    EXPECT_EQ(manager->toastManager().deviceName(), "Zentyr D");
    // Without this, later tests could not write their store. The checks above are expectations, so
    // a failed one still gets here.
    QDir(userDefaultsFilePath()).removeRecursively();
}

TEST_F(AppManagerToastTest, AReceivedMessageBecomesAToast)
{
    const auto manager = makeManager();
    manager->applyLaunchParameters({"/usr/bin/zentyrengage", "productLine=ZentyrC", "env=staging"});
    manager->pushManagerDidReceiveNotification(std::nullopt, "Hello", QStringLiteral("https://example.test/x"),
                                               QStringLiteral("c7"));
    ASSERT_EQ(manager->toastManager().activeToasts().size(), 1u);
    const auto toast = manager->toastManager().activeToasts().front();
    const ToastInfo& info = toast->creationParams().toastInfo;
    // A missing title arrives as an empty string.
    EXPECT_EQ(info.title, "");
    EXPECT_EQ(info.messageMarkdown, "Hello");
    EXPECT_EQ(info.urlString, "https://example.test/x");
    EXPECT_EQ(info.campaignSegmentId, "c7");
    EXPECT_EQ(info.physicalWidthCm, 12.0);
    EXPECT_EQ(info.toastCooldownMinutes, Config::current()->toastCooldownMinutes);
    EXPECT_EQ(info.toastCooldownMinutes, 5);
    EXPECT_EQ(info.corner, WindowPosition::topRight);
    // 12 cm at 72 dpi is 340 pixels, and 1440 - 340 puts the left edge at 1100.
    EXPECT_EQ(toast->window()->pos(), QPoint(1100, 0));
    click(contentOf(*toast)->okButton());
    ASSERT_EQ(opened->size(), 1u);
    EXPECT_TRUE(manager->toastManager().activeToasts().empty());
}

TEST_F(AppManagerToastTest, ToastEventsReachTheTrackingEndpoint)
{
    test::HttpsServer server{{"/events"}};
    const auto manager = makeManager();
    manager->applyLaunchParameters({"/usr/bin/zentyrengage", "productLine=ZentyrC"});
    // Set before the message is pushed, since its receipt is itself the first event. The server's
    // certificate goes along with the addresses because the connection is HTTPS.
    manager->eventsLoggingManager().setEndpointsInfo(EventsLoggingManager::EndpointsInfo{
        server.url("/events"), server.url("/events"), "key", server.certificateFile()});
    manager->pushManagerDidReceiveNotification(QStringLiteral("T"), "m", std::nullopt, QStringLiteral("c9"));
    const auto toast = manager->toastManager().activeToasts().at(0);
    click(contentOf(*toast)->crossButton());
    // Reads the server's requests anew at each call, so the failure message below lists what had
    // come in by then. The names are sorted because separate requests need not arrive in the order
    // of the events.
    const auto names = [&] {
        QStringList found;
        for (const auto& request : server.requests())
            found << request.json().value("event_name").toString() + "/" +
                    request.json().value("properties").toObject().value("campaign_segment_id").toString();
        found.sort();
        return found;
    };
    // Waits for three or more, and the exact comparison that follows turns down a wrong name among
    // them.
    ASSERT_TRUE(test::waitUntil([&] { return server.requests().size() >= 3; })) << names().join(' ').toStdString();
    EXPECT_EQ(names(), QStringList({"close_clicked/c9", "notification_received/c9", "toast_displayed/c9"}));
}

}  // namespace
}  // namespace zentyr::engage
