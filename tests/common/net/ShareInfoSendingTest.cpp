// The reports' archive and upload against the local HTTPS server, with the clock of the
// reports fixed at 5 March 2024 09:07:03: the form and the archive read back with libzip, the
// foreground answer, the 5 s rule on a stepped clock, Cancel, failures, and the files left.
#include "common/net/ShareInfoReports.h"
#include "platform/system/ManualClock.h"
#include "tests/support/TlsTestServer.h"
#include "tests/support/UploadedReports.h"

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <zip.h>

#include <mutex>
#include <thread>

namespace zentyr::net {
namespace {

using test::FormPart;
using test::formParts;
using test::onlyEntry;
using test::ZipEntry;

using namespace std::chrono_literals;

// One-digit day, month, hour, minute and second show that names take no leading zeros:
// 5.3.2024-9.7.3. The odd second also shows DOS time's rounding, from 3 down to 2.
const QDateTime kMoment(QDate(2024, 3, 5), QTime(9, 7, 3));

// The lines of the reports' log category, from every thread.
class ReportLog {
public:
    // The pointer is set before the handler is installed, so the handler finds its object from the
    // first line on. There is one pointer for the program, so one ReportLog can listen at a time.
    ReportLog() { s_active = this, m_previous = qInstallMessageHandler(&ReportLog::handle); }
    ~ReportLog()
    {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }
    // Copies the list under the lock, since a line may be added from another thread meanwhile.
    QStringList lines() const
    {
        std::lock_guard lock(m_lock);
        return m_lines;
    }
    QString joined() const { return lines().join('\n'); }

private:
    // Static, because Qt takes a plain function and passes it no object. Lines of other categories
    // are dropped here, not handed on to m_previous.
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        if (s_active && context.category && QByteArray(context.category) == "zentyr.net.reports") {
            std::lock_guard lock(s_active->m_lock);
            s_active->m_lines << text;
        }
    }
    static inline ReportLog* s_active = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_lock;
    QStringList m_lines;
};

class SendingTest : public testing::Test {
protected:
    SendingTest()
    {
        route(test::respond(200, "thanks", "text/plain"));
        settings.preferencesFolder = home.path();
        settings.reportHost = server.url();
        settings.extraCaCertificates = test::TlsTestServer::testCa();
        settings.consent = [] { return true; };
        // This fixes the date and time used in names and stamps. The clock below is a separate
        // one, for the 5 s rule, so moving it leaves the names alone.
        settings.now = [] { return kMoment; };
        settings.clock = clock;
    }
    void route(const test::TestRoute& answer)
    {
        for (const char* path : {kErrorReportPath, kShareInfoPath})
            server.route(QString::fromLatin1(path), answer);
    }
    void silent()
    {
        // Ten minutes is longer than any wait in these tests, so the request arrives and is
        // recorded but no answer comes.
        test::TestRoute never = test::respond(200, "late");
        never.delay = 10min;
        route(never);
    }
    // Made at the first use, so a test can change the settings before that. After made.reset() the
    // next call makes a new object from the settings as they then are.
    ShareInfoReports& reports()
    {
        if (!made)
            made = std::make_unique<ShareInfoReports>(network, settings);
        return *made;
    }
    // Records the error, writes it and gives the path, in that order since writing clears the
    // error. An empty string means no file was found. Each call writes under the same name, so the
    // earlier report is replaced.
    QString writeReport(const QString& message = "Gamma lost")
    {
        reports().SetError(1203, message, "Gamma 812", "CheckErrorDialog", {}, {});
        reports().WriteFile(kReportName);
        return reports().FindXML().value_or(QString());
    }
    QString folder() const { return QDir(home.path()).filePath("ShareInfo"); }
    // Folders are listed as well as files, so a folder with an archive's name counts too.
    QStringList archives() const { return QDir(folder()).entryList({"*.zip"}, QDir::Files | QDir::Dirs); }
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    // Waits up to 15 s while events keep flowing, which the server and the uploads need. It is
    // true at once with no uploads listed, and an upload counts as ended whether it succeeded or
    // not.
    bool allUploadsEnded()
    {
        return QTest::qWaitFor(
            [this] {
                for (const auto& upload : reports().mRunningUploads())
                    if (!upload->hasEnded())
                        return false;
                return true;
            },
            15000);
    }
    const std::vector<test::RecordedRequest>& received() const { return server.requests(); }

    QTemporaryDir home;
    test::TlsTestServer server;
    QNetworkAccessManager network;
    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    ReportSettings settings;
    ReportLog log;
    // Declared last and so destroyed first, while the server, the network manager, the clock and
    // the log are still there for uploads being cut off.
    std::unique_ptr<ShareInfoReports> made;
};

TEST_F(SendingTest, AUsageReportPostsOneArchiveOfTheReport)
{
    const QString report = writeReport();
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(reports().SendXML(report, false), "");
    EXPECT_TRUE(received().empty()) << "returned before the server answered";
    ASSERT_TRUE(allUploadsEnded());

    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].method, "POST");
    EXPECT_EQ(received()[0].path, kShareInfoPath);
    const QList<FormPart> parts = formParts(received()[0].body);
    ASSERT_EQ(parts.size(), 1);
    // The whole header block is compared, in lower case, so one more header such as a content type
    // would fail.
    EXPECT_EQ(parts[0].headers.toLower(),
              "content-disposition: form-data; name=\"report\"; filename=\"5.3.2024-9.7.3.zip\"")
        << "no content type of our own";
    const std::optional<ZipEntry> entry = onlyEntry(parts[0].body);
    ASSERT_TRUE(entry) << "one entry that libzip reads";
    EXPECT_EQ(entry->name, "5.3.2024-9.7.3.xml");
    EXPECT_EQ(entry->method, ZIP_CM_DEFLATE);
    EXPECT_EQ(entry->comment, "comressed xml report");
    EXPECT_EQ(entry->extraFields, 0);
    EXPECT_EQ(entry->attributes, 0u);
    // DOS time holds even seconds only: 09:07:03 less one second is 09:07:02.
    EXPECT_EQ(entry->time, kMoment.addSecs(-1)) << "the report's clock, to DOS time's two seconds";
    EXPECT_FALSE(entry->archiveComment);
    EXPECT_EQ(entry->content, bytesOf(report));

    EXPECT_TRUE(QFileInfo::exists(report)) << "the report stays";
    EXPECT_TRUE(archives().isEmpty()) << "the archive is deleted after its transfer";
    EXPECT_TRUE(log.joined().contains("/shareinfo/ ended: completed - status 200")) << log.joined().toStdString();
}

TEST_F(SendingTest, AnErrorReportAnswersTheServersTextTrimmed)
{
    const struct {
        const char* name;
        QByteArray body;
        QString answer;
    } rows[] = {
        {"an address", "  https://help.example/x \r\n", "https://help.example/x"},
        {"blanks and line ends", " \r\n \n\t", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The server is shared by the rows, so its list is emptied for the count of one to mean
        // this row's request.
        server.clearRequests();
        route(test::respond(200, row.body, "text/plain"));
        const QString report = writeReport();
        EXPECT_EQ(reports().SendXML(report, true), row.answer);
        ASSERT_EQ(received().size(), 1u);
        EXPECT_EQ(received()[0].path, kErrorReportPath);
        EXPECT_TRUE(QFileInfo::exists(report));
        EXPECT_TRUE(archives().isEmpty());
    }
}

TEST_F(SendingTest, AnErrorReportFromAnotherThreadWaitsThere)
{
    route(test::respond(200, " https://help.example/y\n", "text/plain"));
    // This also makes the reports object in the test's own thread, so the other thread finds it
    // ready.
    const QString report = writeReport();
    std::optional<QString> answer;
    // SendXML blocks the new thread until the answer is there, while this thread must keep its
    // events flowing in qWaitFor to serve it.
    std::thread caller([&] { answer = reports().SendXML(report, true); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 15000));
    caller.join();
    EXPECT_EQ(answer, "https://help.example/y");
    EXPECT_TRUE(archives().isEmpty());
}

// The server would answer after 7 s; the program's clock is stepped while the error report
// waits: exactly 5.0 s goes on, past it the transfer is abandoned.
TEST_F(SendingTest, TheTransferIsAbandonedOncePastFiveSeconds)
{
    silent();
    const QString report = writeReport();
    bool waitedAtFive = false;
    // Both timers run on real time and fire inside SendXML, which keeps events flowing as it
    // waits. At 300 ms the clock stands at 5 s, at 900 ms at 7 s, so for about 600 ms the progress
    // ticks see exactly 5.0 s.
    QTimer::singleShot(300, [&] { clock->advance(5s); });
    QTimer::singleShot(900, [&] {
        waitedAtFive = true;  // still in SendXML: the 5.0 s ticks let it go on
        clock->advance(2s);
    });
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(reports().SendXML(report, true), "");
    // Had exactly 5.0 s ended the transfer, SendXML would have returned before the second timer
    // fired and the flag would still be false.
    EXPECT_TRUE(waitedAtFive);
    EXPECT_LT(took.elapsed(), 4000) << "ended by the stepped clock, not the server";
    EXPECT_EQ(received().size(), 1u);
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_TRUE(log.joined().contains("abandoned after 5 s")) << log.joined().toStdString();
}

// The clock of the progress decision, counting its readings.
class CountingClock : public system::Clock {
public:
    Duration now() const override
    {
        ++reads;
        return at;
    }
    // No callback is ever called and wait returns at once, so code given this clock gets the time
    // from now() and nothing else.
    TimerId schedule(Duration, Callback) override { return 0; }
    TimerId scheduleRepeating(Duration, Callback) override { return 0; }
    void cancel(TimerId) override {}
    void wait(Duration) override {}

    Duration at{0};
    mutable std::atomic<int> reads{0};
};

TEST_F(SendingTest, TheProgressDecision)
{
    const QString report = writeReport();
    // The limit is exclusive: 5 s goes on and one microsecond more stops. The cancelled row has no
    // time elapsed and expects no reading, so Cancel alone must decide, and be looked at first.
    const struct {
        const char* name;
        system::Clock::Duration elapsed;
        bool cancel;
        bool stop;
        int reads;
    } rows[] = {
        {"just made", 0us, false, false, 1},
        {"exactly 5.0 s", 5s, false, false, 1},
        {"past 5 s", 5s + 1us, false, true, 1},
        {"cancelled: the clock is not read", 0us, true, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto counting = std::make_shared<CountingClock>();
        // The transfer is made while the clock stands at 0, so setting the clock to the row's time
        // afterwards makes that the elapsed time. Event_Progress is then called directly, with no
        // network.
        UploadCURL transfer(report, server.url(kShareInfoPath), {{}, counting});
        // Making the transfer may read the clock; the count must cover Event_Progress alone.
        counting->reads = 0;
        counting->at = row.elapsed;
        transfer.Cancel = row.cancel;
        EXPECT_EQ(transfer.Event_Progress(), row.stop);
        EXPECT_EQ(counting->reads, row.reads);
    }
}

TEST_F(SendingTest, CancelBeforeTheFirstTickStopsThereWithoutTheClock)
{
    // With a silent server and a clock that stands still, nothing but Cancel can end the transfer.
    silent();
    const QString report = writeReport();
    auto counting = std::make_shared<CountingClock>();
    UploadCURL transfer(report, server.url(kShareInfoPath), {test::TlsTestServer::testCa(), counting});
    transfer.Cancel = true;
    const int readsWhenMade = counting->reads;
    EXPECT_EQ(transfer.Perform(network), QNetworkReply::OperationCanceledError);
    EXPECT_EQ(counting->reads, readsWhenMade) << "stopped at the first tick, the clock not read";
    EXPECT_TRUE(transfer.mResult.isEmpty());
    EXPECT_TRUE(log.joined().contains("cancelled"));
}

TEST_F(SendingTest, FailedTransfersReturnNothingAndLeaveNoArchive)
{
    test::TlsTestServer untrusted(test::TlsTestServer::Certificate::Untrusted);
    // The working server's own address with the scheme changed, so the refusal can rest on the
    // scheme alone.
    QUrl http = server.url();
    http.setScheme("http");
    const struct {
        const char* name;
        QUrl host;
        const char* logged;
    } rows[] = {
        {"server closed", test::TlsTestServer::closedPortUrl(), "ended:"},
        {"untrusted certificate", untrusted.url(), "ended:"},
        {"an http report host", http, "refused: not an https address"},
        {"no report host", QUrl(), "refused: not an https address"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings.reportHost = row.host;
        // Drops the object made for the row before, so that writeReport makes one with this row's
        // host.
        made.reset();
        const QString report = writeReport();
        EXPECT_EQ(reports().SendXML(report, true), "");
        EXPECT_EQ(reports().SendXML(report, false), "");
        ASSERT_TRUE(allUploadsEnded());
        EXPECT_TRUE(received().empty());
        EXPECT_TRUE(untrusted.requests().empty());
        EXPECT_TRUE(QFileInfo::exists(report));
        EXPECT_TRUE(archives().isEmpty());
        EXPECT_TRUE(log.joined().contains(row.logged)) << log.joined().toStdString();
        EXPECT_FALSE(log.joined().contains("Gamma lost")) << "never the report's content";
    }
}

TEST_F(SendingTest, ADroppedAnswerGivesWhatArrivedBeforeTheCut)
{
    test::TestRoute dropped = test::respond(200, "https://help.example/a-longer-answer", "text/plain");
    dropped.dropMidAnswer = true;
    route(dropped);
    const QString report = writeReport();
    const QString answer = reports().SendXML(report, true);
    // How much arrives before the cut is not fixed, so any beginning of the answer passes, even an
    // empty one; the next line rules out the whole.
    EXPECT_TRUE(QString("https://help.example/a-longer-answer").startsWith(answer)) << answer.toStdString();
    EXPECT_NE(answer, "https://help.example/a-longer-answer");
    EXPECT_EQ(received().size(), 1u);
    EXPECT_TRUE(archives().isEmpty());
}

// The reports' object goes (the program ends) while an upload still runs.
TEST_F(SendingTest, AnUploadCutOffAtTheEndLeavesNoArchive)
{
    silent();
    const QString report = writeReport();
    EXPECT_EQ(reports().SendXML(report, false), "");
    // The upload must have reached the server before the object goes, or the test would not cut
    // off a running transfer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received().size() == 1; }, 15000));
    EXPECT_EQ(archives().size(), 1) << "alive while its transfer runs";
    made.reset();
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(report));
}

TEST_F(SendingTest, AServerErrorCountsAsSentWithItsStatusLogged)
{
    route(test::respond(500, "broken", "text/plain"));
    const QString report = writeReport();
    EXPECT_EQ(reports().SendXML(report, false), "");
    ASSERT_TRUE(allUploadsEnded());
    EXPECT_EQ(received().size(), 1u);
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_TRUE(log.joined().contains("status 500")) << log.joined().toStdString();
}

TEST_F(SendingTest, TwoReportsInOneSecondEachSendTheirOwnBytes)
{
    silent();  // both transfers are alive at once
    const QString report = writeReport("first");
    // Read before the second report is written, since that replaces the file.
    const QByteArray first = bytesOf(report);
    EXPECT_EQ(reports().SendXML(report, false), "");
    const QString again = writeReport("second");
    const QByteArray second = bytesOf(again);
    ASSERT_NE(first, second);
    EXPECT_EQ(reports().SendXML(again, false), "") << "the second archive replaces the first file";
    ASSERT_TRUE(QTest::qWaitFor([&] { return received().size() == 2; }, 15000));
    // The server stays silent and the clock stands still, so only this call can end the two
    // uploads.
    reports().CleanUpThreads();
    ASSERT_TRUE(allUploadsEnded()) << "Cancel ends running uploads";
    QList<QByteArray> sent;
    for (const test::RecordedRequest& request : received()) {
        const QList<FormPart> parts = formParts(request.body);
        ASSERT_EQ(parts.size(), 1);
        const std::optional<ZipEntry> entry = onlyEntry(parts[0].body);
        ASSERT_TRUE(entry);
        sent << entry->content;
    }
    // The two uploads may arrive in either order.
    EXPECT_TRUE((sent == QList<QByteArray>{first, second}) || (sent == QList<QByteArray>{second, first}));
    EXPECT_TRUE(archives().isEmpty());
}

TEST_F(SendingTest, CleaningUpFinishedOrNoUploadsChangesNothing)
{
    reports().CleanUpThreads();  // none
    const QString report = writeReport();
    EXPECT_EQ(reports().SendXML(report, false), "");
    ASSERT_TRUE(allUploadsEnded());
    const QByteArray before = bytesOf(report);
    reports().CleanUpThreads();
    // Gives a wrongly started second upload time to reach the server before the counts are
    // checked.
    QTest::qWait(300);
    EXPECT_EQ(reports().mRunningUploads().size(), 1u) << "finished uploads stay listed";
    EXPECT_EQ(received().size(), 1u);
    EXPECT_EQ(bytesOf(report), before);
    EXPECT_TRUE(archives().isEmpty());
}

TEST_F(SendingTest, NothingToSendOrNowhereToWriteMakesNoArchive)
{
    EXPECT_EQ(reports().SendXML(std::nullopt, true), "");
    EXPECT_EQ(reports().SendXML(std::nullopt, false), "");
    const QString report = writeReport();
    // The archive's name taken by a folder: the archive cannot be written.
    ASSERT_TRUE(QDir(folder()).mkdir("5.3.2024-9.7.3.zip"));
    EXPECT_EQ(reports().SendXML(report, true), "");
    // Succeeds only on a folder that is still there and empty, so SendXML has left it alone. It
    // must go before archives() is checked, which lists folders too.
    EXPECT_TRUE(QDir(folder()).rmdir("5.3.2024-9.7.3.zip"));
    EXPECT_EQ(reports().SendXML(QDir(folder()).filePath("missing.xml"), true), "") << "a report that cannot be read";
    QTest::qWait(200);
    EXPECT_TRUE(received().empty());
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_TRUE(reports().mRunningUploads().empty());
}

}  // namespace
}  // namespace zentyr::net
