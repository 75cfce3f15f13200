// The what's-new state around the update host's record, on a source a test fills, and its timer.
#include "zentyrtray/app/WhatsNew.h"
#include "tests/zentyrtray/app/ProgramFixture.h"

namespace zentyr::test {
namespace {

class ScriptedSource : public tray::WhatsNewSource {
public:
    std::optional<tray::WhatsNewRecord> record;
    int asked = 0;
    std::optional<tray::WhatsNewRecord> fetch() override
    {
        ++asked;
        return record;
    }
};

class LinkRecorder : public RecordingSystemServices {
public:
    QStringList links;
    base::Status openWebLink(const QString& link) override
    {
        links << link;
        return {};
    }
};

// Both programs read the expiration alike; a text that makes no date counts as expired.
TEST(WhatsNewExpirationTest, ReadsMonthDayYear)
{
    const QDateTime now(QDate(2025, 6, 1), QTime(9, 30));
    const int64_t december = net::macSecondsOf(QDateTime(QDate(2025, 12, 31), QTime(9, 30)));
    struct Case {
        const char* text;
        std::optional<int64_t> expected;
    };
    const Case cases[] = {
        {"12.31.25", december},      {"12.31.2025", december},    {"12.31", std::nullopt},
        {"13.1.2025", std::nullopt}, {"4.31.2025", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(net::whatsNewExpiry(c.text, now), c.expected) << c.text;
}

class WhatsNewTest : public ProgramFixture {
protected:
    WhatsNewTest()
    {
        whatsNewSource = &source;
        systemServices = &links;
    }
    void makeWithSource() { open(); }
    ScriptedSource source;
    LinkRecorder links;
};

// A reason of a megabyte is stored, and shown, as far as the window's note takes it: it is
// written into the shared preferences at every start.
TEST_F(WhatsNewTest, AHugeReasonIsKeptAsFarAsItIsShown)
{
    const QString huge = QString(1024 * 1024, QLatin1Char('r'));
    source.record = tray::WhatsNewRecord{"2.9", "12.31.2026", "https://example.org/news", huge};
    makeWithSource();
    const QString kept = app->globals().gPrefs->GetValue("WhatsNewReason");
    EXPECT_EQ(kept, huge.left(net::kReasonShownChars) + QChar(0x2026));
    EXPECT_EQ(app->state().fWhatsNewReason, kept);
    dialogs.enqueue(ui::ScriptedAnswer::pressCancel());
    app->DoHandleZentyrAMenu(2371, "What's New...");
    EXPECT_EQ(dialogs.shown().back().message, kept);

    // A stored reason from before is read within the same bound.
    app->globals().gPrefs->SetValue("WhatsNewReason", huge, true);
    program->whatsNew().DoWhatsNewPrefsCheck();
    EXPECT_EQ(app->state().fWhatsNewReason, kept);
}

TEST_F(WhatsNewTest, TheDefaultsWithNoReplyShowNothing)
{
    makeWithSource();
    EXPECT_FALSE(app->state().fWhatsNewShow);
    EXPECT_TRUE(app->state().fWhatsNewExpired);
    EXPECT_GE(source.asked, 1);
}

TEST_F(WhatsNewTest, NewsIsStoredShownAndMarkedSeen)
{
    source.record = tray::WhatsNewRecord{"2.9", "12.31.2026", "https://example.org/news", "Something new"};
    makeWithSource();
    EXPECT_TRUE(app->state().fWhatsNewShow);
    const auto& prefs = app->globals().gPrefs;
    EXPECT_EQ(prefs->GetValue("WhatsNewVersionCurrent"), "2.9");
    EXPECT_EQ(prefs->GetValue("WhatsNewURL"), "https://example.org/news");

    // Learn More opens the link and marks the version seen.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    app->DoHandleZentyrAMenu(2371, "What's New...");
    EXPECT_EQ(dialogs.shown().back().message, "Something new");
    EXPECT_EQ(links.links, QStringList{"https://example.org/news"});
    EXPECT_FALSE(app->state().fWhatsNewShow);
    EXPECT_DOUBLE_EQ(prefs->GetValue("WhatsNewVersionLastSeen").toDouble(), 2.9);

    // A version text of 2.10 counts as older than 2.9.
    source.record->version = "2.10";
    program->whatsNew().DoWhatsNewCheck();
    EXPECT_FALSE(app->state().fWhatsNewShow);
}

TEST_F(WhatsNewTest, AnExpiredRecordShowsTheExpiredTextAndMarksNothing)
{
    source.record = tray::WhatsNewRecord{"3.0", "1.1.2020", "https://example.org/news", "Old"};
    makeWithSource();
    EXPECT_TRUE(app->state().fWhatsNewExpired);
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    app->DoHandleZentyrAMenu(2371, "What's New...");
    EXPECT_TRUE(dialogs.shown().back().message.startsWith("The current What's New information has expired."));
    EXPECT_TRUE(links.links.isEmpty());
    EXPECT_DOUBLE_EQ(app->globals().gPrefs->GetValue("WhatsNewVersionLastSeen").toDouble(), 0.0);
}

TEST_F(WhatsNewTest, TheTimerChecksAtFifteenSecondsThenTwelveHours)
{
    makeWithSource();
    const int asked = source.asked;
    advanceMs(15000);
    EXPECT_EQ(source.asked, asked + 1);
    EXPECT_EQ(program->fWhatsNewTimer()->remaining(), tray::WhatsNewTimer::kNormalPeriod);
    {
        Holder holder("ZentyrA");
        advanceMs(tray::WhatsNewTimer::kNormalPeriod);
        EXPECT_EQ(source.asked, asked + 1) << "nothing fetched while the calibration program runs";
        EXPECT_EQ(program->fWhatsNewTimer()->remaining(), 60000);
    }
}

}  // namespace
}  // namespace zentyr::test
