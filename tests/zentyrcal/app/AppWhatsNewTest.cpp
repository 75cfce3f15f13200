// The what's-new note against a local HTTPS update host: fetched, stored in the utility's
// preferences, shown once per new version at start and on request.
#include "zentyrcal/app/AppWhatsNew.h"
#include "common/net/NetSettings.h"
#include "common/texts/TextLookup.h"
#include "tests/support/TlsTestServer.h"
#include "tests/zentyrcal/app/AppFixture.h"

#include <QDateTime>

using namespace zentyr;
using namespace zentyr::test;

namespace {

QByteArray notice(const QString& version, const QString& expiration, const QString& url, const QString& reason)
{
    return QStringLiteral("<Notice><ENU><Version>%1</Version><Expiration>%2</Expiration><URL>%3</URL>"
                          "<Reason>%4</Reason></ENU></Notice>")
        .arg(version, expiration, url, reason)
        .toUtf8();
}

// "month.day.year" of a day from today.
QString expirationText(int daysFromToday)
{
    const QDate date = QDate::currentDate().addDays(daysFromToday);
    return QStringLiteral("%1.%2.%3").arg(date.month()).arg(date.day()).arg(date.year() % 100);
}

class AppWhatsNewTest : public AppFixture {
protected:
    AppWhatsNewTest()
    {
        texts::installCatalogue(&texts::textForKey);  // the record's language
        globals.gNewPrefs->SetValue(net::NetSettings::kSoftwareUpdateServerSetting, server.url().toString(), true);
        globals.gNewPrefs->SetValue(net::NetSettings::kTrustedCertificatesSetting, TlsTestServer::testCaFile(), true);
    }
    app::AppEnvironment withSource()
    {
        app::AppEnvironment env = environment();
        env.whatsNew = &source;
        return env;
    }
    void serve(const QByteArray& document)
    {
        server.route(QString::fromLatin1(net::kWhatsNewPath), respond(200, document));
    }
    // A record kept from an earlier fetch; the host answers 404.
    void storeRecord(const QString& version, int64_t expiry, const QString& url, const QString& lastSeen)
    {
        store::Preferences& kwx = *globals.gKwx_Prefs;
        kwx.SetValue("WhatsNewVersionCurrent", version, true);
        kwx.SetValue("WhatsNewExpiration", expiry);
        kwx.SetValue("WhatsNewURL", url, true);
        kwx.SetValue("WhatsNewReason", "Stored note", true);
        kwx.SetValue("WhatsNewVersionLastSeen", lastSeen, true);
    }
    static int64_t daysFromNow(int days) { return app::macSecondsOf(QDateTime::currentDateTime().addDays(days)); }
    QString lastSeen() { return globals.gKwx_Prefs->GetValue("WhatsNewVersionLastSeen"); }

    TlsTestServer server;
    QStringList messages;
    app::HostWhatsNewSource source{globals, [this](const QString& text) { messages << text; }};
};

TEST_F(AppWhatsNewTest, AStoredNewNoteIsShownOnceAtStart)
{
    storeRecord("5.3", daysFromNow(1), "https://example.com/new", "5.2");
    app::App app(withSource());
    dialogs.enqueue(ui::ScriptedAnswer::press("Learn More"));
    app.DoWhatsNewCheck(false);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "What's New with Orvanta ZentyrC");
    EXPECT_EQ(dialogs.shown()[0].message, "Stored note");
    EXPECT_EQ(dialogs.shown()[0].buttons.size(), 2);
    EXPECT_TRUE(dialogs.shown()[0].buttons.contains("Learn More"));
    EXPECT_EQ(system.calls, QStringList{"openWebLink"});
    EXPECT_EQ(lastSeen(), "5.3");

    app.DoWhatsNewCheck(false);  // seen: nothing at the next start
    EXPECT_EQ(dialogs.shown().size(), 1u);

    // On request it is shown again with its link; Cancel opens nothing.
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    app.DoWhatsNewCheck(true);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[1].buttons.contains("Learn More"));
    EXPECT_EQ(system.calls, QStringList{"openWebLink"});
    EXPECT_EQ(server.requestsTo(QString::fromLatin1(net::kWhatsNewPath)), 3);
}

TEST_F(AppWhatsNewTest, AnExpiredNoteOnlyOnRequestWithOk)
{
    storeRecord("5.3", daysFromNow(-1), "https://example.com/new", "5.2");
    app::App app(withSource());
    app.DoWhatsNewCheck(false);
    EXPECT_TRUE(dialogs.shown().empty());

    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    app.DoWhatsNewCheck(true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message,
              "The current What's New information has expired. It will be shown again "
              "once new information is available.");
    EXPECT_EQ(dialogs.shown()[0].buttons, QStringList{"OK"});
    EXPECT_TRUE(system.calls.isEmpty());
    EXPECT_EQ(lastSeen(), "5.2");
}

TEST_F(AppWhatsNewTest, NothingStoredNothingFetched)
{
    app::App app(withSource());
    app.DoWhatsNewCheck(false);
    EXPECT_TRUE(dialogs.shown().empty());
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    app.DoWhatsNewCheck(true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].message.startsWith("There isn't any What's New information to show."));
}

TEST_F(AppWhatsNewTest, AFetchedNoteIsStoredAndComparedAsADecimal)
{
    const struct {
        const char* name;
        const char* version;
        const char* lastSeen;
        QString expiration;
        bool shown;
    } rows[] = {
        {"newer", "5.3", "5.2", expirationText(1), true},
        {"5.10 is below 5.9", "5.10", "5.9", expirationText(1), false},
        {"not a number counts as 0", "new", "0", expirationText(1), false},
        {"expired yesterday", "5.3", "5.2", expirationText(-1), false},
        {"two parts count as expired", "5.3", "5.2", "12.31", false},
        {"no such date", "5.3", "5.2", "13.40.30", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        globals.gKwx_Prefs->SetValue("WhatsNewVersionLastSeen", QString::fromUtf8(row.lastSeen), true);
        serve(notice(row.version, row.expiration, "https://example.com/" + QString::fromUtf8(row.version), "Fetched"));
        app::App app(withSource());
        const size_t before = dialogs.shown().size();
        if (row.shown)
            dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
        app.DoWhatsNewCheck(false);
        EXPECT_EQ(dialogs.shown().size() - before, row.shown ? 1u : 0u);
        store::Preferences& kwx = *globals.gKwx_Prefs;
        EXPECT_EQ(kwx.GetValue("WhatsNewVersionCurrent"), QString::fromUtf8(row.version));
        EXPECT_EQ(kwx.GetValue("WhatsNewURL"), "https://example.com/" + QString::fromUtf8(row.version));
        EXPECT_EQ(kwx.GetValue("WhatsNewReason"), "Fetched");
        EXPECT_EQ(lastSeen(), QString::fromUtf8(row.shown ? row.version : row.lastSeen));
    }
    EXPECT_TRUE(messages.isEmpty());
}

// Of a note near the document's megabyte the utility's file keeps what the window shows, as
// the tray does.
TEST_F(AppWhatsNewTest, AHugeNoteIsStoredAsFarAsItIsShown)
{
    const QString huge(900 * 1024, QLatin1Char('r'));
    serve(notice("5.3", expirationText(1), "https://example.com/5.3", huge));
    app::App app(withSource());
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    app.DoWhatsNewCheck(false);
    const QString kept = huge.left(net::kReasonShownChars) + QChar(0x2026);
    EXPECT_EQ(globals.gKwx_Prefs->GetValue("WhatsNewReason"), kept);
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().message, kept);
}

TEST_F(AppWhatsNewTest, ExpiryIsTheDateAtTheCurrentTimeOfDay)
{
    const QDateTime now(QDate(2026, 6, 1), QTime(14, 25, 7));
    EXPECT_EQ(app::whatsNewExpiry("12.31.25", now),
              app::macSecondsOf(QDateTime(QDate(2025, 12, 31), QTime(14, 25, 7))));
    EXPECT_EQ(app::whatsNewExpiry("1.2.2031", now), app::macSecondsOf(QDateTime(QDate(2031, 1, 2), QTime(14, 25, 7))));
    EXPECT_EQ(app::whatsNewExpiry("12.31", now), std::nullopt);
    EXPECT_EQ(app::whatsNewExpiry("", now), std::nullopt);
    EXPECT_EQ(app::macSecondsOf(QDateTime(QDate(1904, 1, 1), QTime(0, 0))), 0);
    EXPECT_DOUBLE_EQ(app::decimalValue("5.10"), 5.1);
    EXPECT_DOUBLE_EQ(app::decimalValue("x5"), 0.0);
}

TEST_F(AppWhatsNewTest, ALinkThatIsNoWebAddressIsNeverOpened)
{
    serve(notice("6", expirationText(2), "javascript:alert(1)", "Bad link"));
    app::App app(withSource());
    dialogs.enqueue(ui::ScriptedAnswer::press("Learn More"));
    app.DoWhatsNewCheck(false);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(system.calls.isEmpty());
    EXPECT_EQ(lastSeen(), "6");
}

}  // namespace
