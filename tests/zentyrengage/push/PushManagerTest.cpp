// The push manager against a scripted client that answers from a thread of its own: the topic,
// the order registration, unsubscribe and subscribe go in, what each failure writes, a delegate
// gone before a result or message arrives, and the one notification handler.
#include "zentyrengage/push/PushManager.h"
#include "tests/zentyrengage/EngageFixtures.h"
#include "tests/zentyrengage/push/ScriptedPushClient.h"
#include "zentyrengage/base/DeviceToken.h"
#include "zentyrengage/base/UserDefaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace zentyr::engage {
namespace {

using test::ScriptedPushClient;
using test::ScriptedPushState;

const QRegularExpression kStamp(R"(^\[(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3})\] )");

// A timestamped line as "[t] " and the rest; other lines unchanged.
QString withoutStamp(QString line) { return line.replace(kStamp, QStringLiteral("[t] ")); }

// What the delegate saw, kept apart from it so that it can be read once the delegate is gone.
struct DelegateRecord {
    QStringList events;
    bool allOnMainThread = true;
};

class RecordingDelegate final : public PushManagerDelegate {
public:
    explicit RecordingDelegate(std::shared_ptr<DelegateRecord> record) : m_record(std::move(record)) {}
    void pushManagerDidRegister(const QString& token) override { record("registered " + token); }
    void pushManagerDidFailToRegister(const EngageError& error) override { record("failed " + error.description); }
    void pushManagerDidReceiveNotification(const std::optional<QString>& title, const QString& message,
                                           const std::optional<QString>& url,
                                           const std::optional<QString>& campaignSegmentId) override
    {
        const QString none = QStringLiteral("-");
        record("notification " + title.value_or(none) + "|" + message + "|" + url.value_or(none) + "|" +
               campaignSegmentId.value_or(none));
    }

private:
    void record(const QString& event)
    {
        m_record->allOnMainThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
        m_record->events << event;
    }
    std::shared_ptr<DelegateRecord> m_record;
};

class PushManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        setDeviceToken(QStringLiteral("old"));
        manager->setDelegate(delegate);
    }
    void TearDown() override { setDeviceToken(std::nullopt); }

    void start(const QString& productLine)
    {
        manager->start({QStringLiteral("app-1"), "1", "Europe", "de", productLine});
        settle();
    }
    // Each answer comes from another thread, as a real client's does.
    template <typename Answer>
    void answerFromAnotherThread(Answer answer)
    {
        bool answered = false;
        std::thread([&] { answered = answer(); }).join();
        EXPECT_TRUE(answered) << "nothing was waiting for that answer";
        settle();
    }
    void registration(const std::optional<EngageError>& error, const QString& token = QStringLiteral("tok"))
    {
        answerFromAnotherThread([&] { return state->answerRegistration(error, token); });
    }
    void request(const std::optional<EngageError>& error = std::nullopt)
    {
        answerFromAnotherThread([&] { return state->answerRequest(error); });
    }
    void deliver(const QJsonObject& payload)
    {
        std::thread([&] { state->deliver(payload); }).join();
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QStringList linesWithoutStamps() const
    {
        QStringList all;
        for (const QString& line : lines.all())
            all << withoutStamp(line);
        return all;
    }

    test::Lines lines;
    std::shared_ptr<ScriptedPushState> state = std::make_shared<ScriptedPushState>();
    std::shared_ptr<PushManager> manager = PushManager::create(ScriptedPushClient::factory(state));
    std::shared_ptr<DelegateRecord> record = std::make_shared<DelegateRecord>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>(record);
};

TEST(PushTopicTest, TopicsJoinTheFourPartsAndSanitiseOnlyTheProductLine)
{
    struct Row {
        const char* name;
        const char* region;
        const char* language;
        QString productLine;
        QString topic;
    };
    const Row rows[] = {
        {"spaces and digits", "Europe", "de", "Home Kit 2", "1_Europe_de_Home.20Kit.202"},
        {"underscore and full stop", "Europe", "de", "a_b.c", "1_Europe_de_a.5Fb.2Ec"},
        {"two hex digits", "Europe", "fr", QStringLiteral(u"\u00e9"), "1_Europe_fr_.E9"},
        {"four hex digits", "Europe", "fr", QStringLiteral(u"\u20ac"), "1_Europe_fr_.20AC"},
        {"beyond the basic plane", "Europe", "fr", QStringLiteral(u"\U0001F600"), "1_Europe_fr_.1F600"},
        {"empty product line", "Asia", "ja", "", "1_Asia_ja_"},
        {"language left unchanged", "Americas", "code: pt", "X", "1_Americas_code: pt_X"},
        {"the kept characters", "Europe", "en", "Az09-", "1_Europe_en_Az09-"},
        {"a control character", "Europe", "en", QStringLiteral("a\tb"), "1_Europe_en_a.09b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PushManager::makeTopic({"app", "1", row.region, row.language, row.productLine}), row.topic);
    }
    EXPECT_EQ(PushManager::encodeTopicScalar(U'Z'), "Z");
    EXPECT_EQ(PushManager::encodeTopicScalar(U'/'), ".2F");
}

TEST_F(PushManagerTest, TimestampedLinesCarryTheLocalTime)
{
    PushManager::logWithTimestamp(QStringLiteral("hello"));
    ASSERT_EQ(lines.all().size(), 1);
    const auto match = kStamp.match(lines.all().first());
    ASSERT_TRUE(match.hasMatch()) << lines.all().first().toStdString();
    EXPECT_EQ(lines.all().first().mid(match.capturedLength()), "hello");
    const QDateTime stamped = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    EXPECT_LT(std::abs(stamped.secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(PushManagerTest, ResultsAndMessagesByScript)
{
    const EngageError boom{"PushClient", 1, "boom"};
    struct Row {
        const char* name;
        std::function<void()> script;
        QStringList calls;
        QStringList lines;
        QStringList events;
        QString deviceToken;
        std::optional<QString> pushyToken;
    };
    const Row rows[] = {
        {"a second start after the product line changed unsubscribes all, then subscribes the new topic",
         [&] {
             start("A");
             registration(std::nullopt);
             request();
             request();
             start("B");
             registration(std::nullopt);
             request();
             request();
         },
         {"appId app-1", "register", "unsubscribe *", "subscribe 1_Europe_de_A", "appId app-1", "register",
          "unsubscribe *", "subscribe 1_Europe_de_B"},
         {"[t] Unsubscribed from all topics successfully", "[t] Subscribed to 1_Europe_de_A topic successfully",
          "[t] Unsubscribed from all topics successfully", "[t] Subscribed to 1_Europe_de_B topic successfully"},
         {"registered tok", "registered tok"},
         "tok",
         "tok"},
        {"a failed unsubscribe writes a plain line and subscribes nothing",
         [&] {
             start("A");
             registration(std::nullopt);
             request(boom);
         },
         {"appId app-1", "register", "unsubscribe *"},
         {"Unsubscribe failed: boom"},
         {"registered tok"},
         "tok",
         "tok"},
        {"a failed subscribe writes a plain line",
         [&] {
             start("A");
             registration(std::nullopt);
             request();
             request(boom);
         },
         {"appId app-1", "register", "unsubscribe *", "subscribe 1_Europe_de_A"},
         {"[t] Unsubscribed from all topics successfully", "Subscribe failed: boom"},
         {"registered tok"},
         "tok",
         "tok"},
        {"a failed registration is reported and touches no topic",
         [&] {
             start("A");
             registration(boom);
         },
         {"appId app-1", "register"},
         {"[t] Registration failed: boom"},
         {"failed boom"},
         "old",
         std::nullopt},
        {"a registration after the delegate is gone keeps the token but refreshes the topic",
         [&] {
             start("A");
             delegate.reset();
             registration(std::nullopt, "tok2");
             request();
             request();
         },
         {"appId app-1", "register", "unsubscribe *", "subscribe 1_Europe_de_A"},
         {"[t] Unsubscribed from all topics successfully", "[t] Subscribed to 1_Europe_de_A topic successfully"},
         {},
         "old",
         "tok2"},
        {"messages: strings only, the message required",
         [&] {
             start("A");
             deliver({{"message", "Hello **there**"},
                      {"title", "News"},
                      {"url", "https://example.test/x"},
                      {"campaignSegmentId", "c1"},
                      {"other", 3}});
             deliver({{"message", "Only text"}});
             deliver({{"message", "Typed"}, {"title", 5}, {"url", QJsonValue::Null}, {"campaignSegmentId", true}});
             deliver({{"message", 5}, {"title", "dropped"}});
             deliver({{"title", "no message"}});
         },
         {"appId app-1", "register"},
         {"[t] Received notification: id \"c1\", 15 bytes", "[t] Received notification: no id, 9 bytes",
          "[t] Received notification: no id, 5 bytes"},
         {"notification News|Hello **there**|https://example.test/x|c1", "notification -|Only text|-|-",
          "notification -|Typed|-|-"},
         "old",
         std::nullopt},
        {"a message is logged by its id and size, never its text",
         [&] {
             start("A");
             deliver({{"message", QStringLiteral("a\nb") + QChar(0) + QStringLiteral("\u00e9")},
                      {"campaignSegmentId", QStringLiteral("c\n") + QChar(0) + QString(70, 'x')}});
         },
         {"appId app-1", "register"},
         {"[t] Received notification: id \"c??" + QString(61, 'x') + "\u2026\", 6 bytes"},
         {"notification -|a\nb" + QString(QChar(0)) + "\u00e9|-|c\n" + QString(QChar(0)) + QString(70, 'x')},
         "old",
         std::nullopt},
        {"a message with the delegate gone is dropped without a line",
         [&] {
             start("A");
             delegate.reset();
             deliver({{"message", "Hello"}});
         },
         {"appId app-1", "register"},
         {},
         {},
         "old",
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh manager, client and delegate per row.
        state = std::make_shared<ScriptedPushState>();
        manager = PushManager::create(ScriptedPushClient::factory(state));
        record = std::make_shared<DelegateRecord>();
        delegate = std::make_shared<RecordingDelegate>(record);
        manager->setDelegate(delegate);
        setDeviceToken(QStringLiteral("old"));
        QFile::remove(userDefaultsFilePath());
        const auto linesBefore = lines.all().size();
        row.script();

        EXPECT_EQ(state->takeCalls(), row.calls);
        EXPECT_EQ(linesWithoutStamps().mid(linesBefore), row.lines);
        EXPECT_EQ(record->events, row.events);
        EXPECT_TRUE(record->allOnMainThread);
        EXPECT_EQ(deviceToken(), row.deviceToken);
        EXPECT_EQ(userDefaultString("pushyToken"), row.pushyToken);
        // A completion left open holds its manager, which holds the client: let them go.
        std::lock_guard lock(state->mutex);
        state->registrations.clear();
        state->requests.clear();
    }
}

TEST_F(PushManagerTest, ASecondStartInstallsNoSecondHandler)
{
    start("A");
    start("B");
    EXPECT_EQ(state->created, 1);
    deliver({{"message", "once"}});
    EXPECT_EQ(linesWithoutStamps(), QStringList{"[t] Received notification: no id, 4 bytes"});
    EXPECT_EQ(record->events, QStringList{"notification -|once|-|-"});
    // Each start registered; the second result refers to its own product line.
    registration(std::nullopt);
    registration(std::nullopt);
    request();
    request();
    request();
    request();
    EXPECT_EQ(state->takeCalls().filter("subscribe 1_").join(','), "subscribe 1_Europe_de_A,subscribe 1_Europe_de_B");
}

TEST_F(PushManagerTest, APendingRegistrationKeepsTheManagerAlive)
{
    start("A");
    const std::weak_ptr<PushManager> watched = manager;
    manager.reset();
    ASSERT_FALSE(watched.expired());
    registration(std::nullopt);
    EXPECT_EQ(userDefaultString("pushyToken"), "tok");
    EXPECT_EQ(deviceToken(), "tok");
    request();
    request();
    EXPECT_TRUE(watched.expired()) << "the manager outlived its last result";
}

}  // namespace
}  // namespace zentyr::engage
