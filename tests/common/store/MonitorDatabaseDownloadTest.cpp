/*
 * Tests the update of the monitor database over HTTPS, from the server's version answer to the
 * swapped file and the lookups that read it. Helpers build enciphered databases whose one display
 * carries a chosen sensor mode, so the mode a lookup returns tells which database is in place. The
 * fixture serves a version route and a file route from a local TLS server, and a manual clock
 * drives the time limit. Where an update fails or is cancelled over an existing database, the old
 * file must stay unchanged byte for byte.
 */
#include "common/store/monitordb/MonitorDatabaseDownload.h"

#include "common/ui/Progress.h"
#include "common/ui/builder/KindRegistry.h"
#include "platform/system/ManualClock.h"
#include "tests/common/store/StoreTestSupport.h"
#include "tests/support/TlsTestServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace zentyr::store {
namespace {

using Outcome = MonitorListUpdater::Outcome;
using namespace std::chrono_literals;

// The vector is fixed rather than random, so the same text gives the same bytes again and tests
// can compare whole files and their digests.
QByteArray enciphered(const QByteArray& xml, char vector = 'v')
{
    return encipherMonitorDatabase(xml, MonitorDatabaseSettings::defaultCipherKey().toUtf8(), QByteArray(16, vector));
}

// The first arg fills both %1 places and the second fills %2, so mode 5 gives model L5 with sensor
// mode 5. The vendor and product ids stay the same, which lets one lookup tell the databases
// apart. The make goes in unescaped, so a test can pass entity references through it.
QByteArray displayOfMode(int mode, const QByteArray& make = "Lumera")
{
    return QString("<Display><VID>5A01</VID><PID>0001</PID><Make>%2</Make><Model>L%1</Model>"
                   "<Type>LCD</Type><SensorMode>%1</SensorMode></Display>")
        .arg(mode)
        .arg(QString::fromUtf8(make))
        .toUtf8();
}

// The mode also serves as the vector byte, so databases of different modes differ in both text and
// vector.
QByteArray databaseWithMode(int mode) { return enciphered("<m>" + displayOfMode(mode) + "</m>", char(mode)); }

// A sound database of exactly that many bytes, padded with empty elements.
QByteArray databaseOfSize(qsizetype size)
{
    const QByteArray end = "</m>";
    // Enciphering adds 16 bytes, so a file of 102400 bytes needs 102384 bytes of plain text.
    const qsizetype plain = size - 16;
    QByteArray xml = "<m>" + displayOfMode(5);
    xml.reserve(plain);
    // Elements of 4 bytes are added while one still fits before the end tag; the 0 to 3 bytes left
    // over become spaces. The requested size must leave room for the display itself, or the result
    // comes out longer than asked.
    while (xml.size() + 4 + end.size() <= plain)
        xml += "<p/>";
    xml += QByteArray(plain - xml.size() - end.size(), ' ') + end;
    return enciphered(xml);
}

// Builds the version answer: the digest in hex, a hyphen and the size in bytes, so the answer for
// a 160-byte file ends in "-160".
QByteArray md5Answer(const QByteArray& body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex() + "-" + QByteArray::number(body.size());
}

QByteArray wrongDigestAnswer(const QByteArray& body)
{
    QByteArray answer = md5Answer(body);
    // Only the first hex digit changes, and to another valid one, so the answer keeps its form and
    // its right size and can fail on the digest alone.
    answer[0] = answer[0] == 'a' ? 'b' : 'a';
    return answer;
}

// Holds the server, the clock and the settings for one test. The served pair and the stall flag
// stay as set between calls, so a test that serves several files in turn changes only what it
// passes to serve.
class MonitorDatabaseDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.server = server.url();
        // The client accepts the local server only with this extra authority; the certificate test
        // clears it to show that.
        settings.extraCaCertificates = zentyr::test::TlsTestServer::testCa();
    }

    // The version answer (404 when empty) and the file (404 when empty; stalled after its
    // first bytes while stall is set).
    void serve(const QByteArray& newBody, const QByteArray& answer)
    {
        // Both parts are kept so that stallTransfer can serve the same pair again with the flag
        // set.
        body = newBody;
        versionAnswer = answer;
        server.route(kVersionRoute,
                     versionAnswer.isEmpty() ? zentyr::test::respond(404, {}, "text/plain")
                                             : zentyr::test::respond(200, versionAnswer, "text/plain"));
        zentyr::test::TestRoute file = body.isEmpty() ? zentyr::test::respond(404, {}, "text/plain")
                                                      : zentyr::test::respond(200, body, "application/octet-stream");
        // Only the file route stalls. The version answer still arrives whole, so the update gets
        // as far as the transfer.
        file.stallMidAnswer = stall;
        server.route(kFileRoute, file);
    }
    void stallTransfer()
    {
        stall = true;
        serve(body, versionAnswer);
    }
    int versionRequests() const { return server.requestsTo(kVersionRoute); }
    int fileRequests() const { return server.requestsTo(kFileRoute); }
    // Starts an update and runs the event loop until it reports its end. The handler is connected
    // after the start, so this relies on the end being signalled later from the event loop, not
    // from within the starting call. The 30 seconds are real time, as the manual clock stands
    // still here; if they run out, the expectation fails and Running is returned.
    Outcome download(MonitorListUpdater** started = nullptr)
    {
        MonitorListUpdater* updater = MonitorListUpdate::DownloadNewVersion(network, clock, settings);
        Outcome outcome = Outcome::Running;
        QObject::connect(updater, &MonitorListUpdater::finished, [&](Outcome o) { outcome = o; });
        if (started)
            *started = updater;
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome != Outcome::Running; }, 30000));
        return outcome;
    }
    static QString newFile() { return QDir(MonitorList::databaseFolder()).filePath(kNewDatabaseFile); }

    static inline const QString kVersionRoute = QStringLiteral("/users/di_updates/version.php");
    static inline const QString kFileRoute = QStringLiteral("/users/di_updates/spectrum");
    zentyr::test::TlsTestServer server;
    QNetworkAccessManager network;
    system::ManualClock clock;
    MonitorDatabaseSettings settings;
    QByteArray versionAnswer, body;
    bool stall = false;
};

TEST_F(MonitorDatabaseDownloadTest, CurrencyCheck)
{
    serve(databaseWithMode(5), md5Answer(databaseWithMode(5)));
    EXPECT_TRUE(MonitorListUpdate::NewVersionAvailable(network, settings));  // no local file
    // Without a local file the answer is yes at once, and the server is not asked.
    EXPECT_EQ(versionRequests(), 0);

    const QByteArray local = databaseWithMode(3);
    test::writeBytes(MonitorList::databasePath(), local);
    struct Row {
        const char* name;
        QByteArray answer;
        bool current;
    };
    const QByteArray md5 = QCryptographicHash::hash(local, QCryptographicHash::Md5).toHex();
    const QByteArray sha = QCryptographicHash::hash(local, QCryptographicHash::Sha256).toHex();
    // The "-1" is not the size of the local file, which shows that this check goes by the digest
    // alone. Letter case and anything after a further hyphen make no difference, and a missing
    // version answer counts as current.
    const Row rows[] = {
        {"server has another file", md5Answer(databaseWithMode(5)), false},
        {"same digest, lower case", md5 + "-1", true},
        {"same digest, upper case", md5.toUpper() + "-1-extra", true},
        {"same SHA-256 digest", sha + "-1", true},
        {"404: keep the local file", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        serve(body, row.answer);
        EXPECT_EQ(MonitorListUpdate::LocalIsCurrent(network, settings), row.current);
    }
    MonitorDatabaseSettings unreachable = settings;
    // Nothing is expected to listen on port 1, so the request ends without an HTTP status and the
    // report carries 0. An unreachable server also leaves the local file counted as current.
    unreachable.server.setPort(1);
    test::MessageRecorder messages;
    EXPECT_TRUE(MonitorListUpdate::LocalIsCurrent(network, unreachable));
    EXPECT_EQ(messages.debugBlocks.value(0), "MonitorList.LocalIsCurrent-HTTPSock.Get Failed 0");
}

TEST_F(MonitorDatabaseDownloadTest, GoodUpdateIsSwappedIn)
{
    test::writeBytes(MonitorList::databasePath(), databaseWithMode(3));
    // A leftover from an earlier run must neither block the new download nor end up mixed into it.
    test::writeBytes(newFile(), "left from last time");
    const QByteArray fresh = databaseWithMode(5);
    serve(fresh, md5Answer(fresh));
    EXPECT_EQ(download(), Outcome::Swapped);
    EXPECT_EQ(test::readFile(MonitorList::databasePath()), fresh);
    EXPECT_FALSE(QFile::exists(newFile()));
    // The lookup shows that the swapped file can also be deciphered and parsed, not just that its
    // bytes arrived.
    EXPECT_EQ(MonitorList().LookupVIDPID("5A01", "0001"), 5);

    // With no database yet, and a SHA-256 answer.
    QFile::remove(MonitorList::databasePath());
    const QByteArray other = databaseWithMode(4);
    serve(other,
          QCryptographicHash::hash(other, QCryptographicHash::Sha256).toHex() + "-" + QByteArray::number(other.size()));
    EXPECT_EQ(download(), Outcome::Swapped);
    EXPECT_EQ(MonitorList().LookupVIDPID("5A01", "0001"), 4);
}

TEST_F(MonitorDatabaseDownloadTest, FailuresKeepTheOldDatabase)
{
    const QByteArray old = databaseWithMode(3), fresh = databaseWithMode(5);
    // The number of file requests tells when an update was refused: 0 means on the version answer
    // alone, 1 means after the file was asked for.
    struct Row {
        const char* name;
        QByteArray body, answer;
        qint64 sizeLimit;
        Outcome outcome;
        int fileRequests;
        QString report;
    };
    // Appending "1" to an answer turns a size of 160 into 1601, so a complete file falls short of
    // what was announced. In the row with more than announced, the digest fits the first 100
    // bytes, so only the bytes beyond them can give it away. The limit of 50 is below the
    // announced size, which is why that row asks for no file.
    const Row rows[] = {
        {"version request 404", fresh, "", 1 << 20, Outcome::VersionFailed, 0,
         "MonitorListUpdater.DownloadMonitorList-HTTPSock.Get (filesize) Failed 404"},
        {"no file on the server", "", md5Answer(fresh), 1 << 20, Outcome::TransferFailed, 1,
         "MonitorListUpdater.DownloadMonitorList-HTTPSock.Get (download file) Failed 404"},
        {"wrong digest", fresh, wrongDigestAnswer(fresh), 1 << 20, Outcome::Mismatch, 1, {}},
        {"announced size differs", fresh, md5Answer(fresh) + "1", 1 << 20, Outcome::Mismatch, 1, {}},
        {"more than announced",
         fresh,
         QCryptographicHash::hash(fresh.left(100), QCryptographicHash::Md5).toHex() + "-100",
         1 << 20,
         Outcome::TooLarge,
         1,
         {}},
        {"over the size limit", fresh, md5Answer(fresh), 50, Outcome::TooLarge, 0, {}},
        {"no size in the answer",
         fresh,
         QCryptographicHash::hash(fresh, QCryptographicHash::Md5).toHex(),
         1 << 20,
         Outcome::NoSize,
         0,
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::writeBytes(MonitorList::databasePath(), old);
        serve(row.body, row.answer);
        settings.sizeLimit = row.sizeLimit;
        // The request counts add up over the rows, so they are cleared before each download.
        server.clearRequests();
        test::MessageRecorder messages;
        EXPECT_EQ(download(), row.outcome);
        EXPECT_EQ(fileRequests(), row.fileRequests);
        EXPECT_EQ(test::readFile(MonitorList::databasePath()), old);
        // Rows without a report text leave the debug output unchecked.
        if (!row.report.isEmpty()) {
            EXPECT_EQ(messages.debugBlocks.value(0), row.report);
        }
    }
}

TEST_F(MonitorDatabaseDownloadTest, HostileDownloadsNeverReplaceTheDatabase)
{
    const QByteArray old = databaseWithMode(3);
    QByteArray random(4 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = char(QRandomGenerator::global()->generate());
    // Each entity holds ten of the one before: a is 10 characters, b 100, c 1000 and d 10000. Ten
    // uses of d would make a <Make> of 100,000 characters from a few hundred bytes of text.
    const QByteArray bomb =
        "<!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<m>" +
        displayOfMode(4, "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;") + "</m>";
    // At 7 bytes a level this makes about 2.8 MB. A parser that recurses once per level could run
    // out of stack on it, so the depth has to be limited while reading.
    const int depth = 400000;
    const QByteArray deep =
        "<m>" + displayOfMode(4) + QByteArray("<x>").repeated(depth) + QByteArray("</x>").repeated(depth) + "</m>";
    const QByteArray longValue = "<m>" + displayOfMode(4, QByteArray(3 * 1024 * 1024, 'L')) + "</m>";
    const QByteArray fresh = databaseWithMode(5);
    struct Row {
        const char* name;
        QByteArray body, answer;
        Outcome outcome;
        QString report;
    };
    // The answer matches the body in size and digest, so these rows can be refused only for what
    // the file contains.
    const auto refused = [](const char* name, const QByteArray& body, const char* why) {
        return Row{name, body, md5Answer(body), Outcome::NotADatabase,
                   QString("MonitorListUpdater.DownloadMonitorList - the download is not a monitor database: ") + why};
    };
    // Reports are compared by their beginning, so an empty reason accepts whatever detail follows
    // the common text.
    const Row rows[] = {
        refused("4 MB of random bytes", random, ""),
        refused("enciphered text that is no XML", enciphered("Just a line of text, no markup at all."), ""),
        refused("entity bomb", enciphered(bomb), "document type declarations with declarations are not accepted"),
        refused("400,000 levels deep", enciphered(deep), "elements nested deeper than 256"),
        refused("a 3 MB value", enciphered(longValue), "a text of <Make> is longer than 4096 characters"),
        refused("XML without a display", enciphered("<m><VIDbyDevID><a>ABC/10AC</a></VIDbyDevID></m>"),
                "it names no display"),
        {"digest mismatch", fresh, wrongDigestAnswer(fresh), Outcome::Mismatch,
         "MonitorListUpdater.DownloadMonitorList - size or digest differ from the version answer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A body over the limit would be refused for its size, and the row would no longer test
        // the content check.
        ASSERT_LE(row.body.size(), settings.sizeLimit) << "within the size limit, so it is downloaded whole";
        test::writeBytes(MonitorList::databasePath(), old);
        serve(row.body, row.answer);
        test::MessageRecorder messages;
        EXPECT_EQ(download(), row.outcome);
        EXPECT_EQ(test::readFile(MonitorList::databasePath()), old);
        EXPECT_FALSE(QFile::exists(newFile()));
        ASSERT_FALSE(messages.debugBlocks.isEmpty());
        EXPECT_TRUE(messages.debugBlocks.last().startsWith(row.report)) << messages.debugBlocks.last().toStdString();
        // A refused download is reported in the debug output only; the user sees no message.
        EXPECT_TRUE(messages.userMessages.isEmpty());
        // Mode 3 shows that the old database can still be used after the refusal, as well as being
        // unchanged on disk.
        EXPECT_EQ(MonitorList().LookupVIDPID("5A01", "0001"), 3);
    }

    // A sound one does replace it.
    test::writeBytes(MonitorList::databasePath(), old);
    serve(fresh, md5Answer(fresh));
    EXPECT_EQ(download(), Outcome::Swapped);
    EXPECT_EQ(test::readFile(MonitorList::databasePath()), fresh);
    EXPECT_FALSE(QFile::exists(newFile()));
    EXPECT_EQ(MonitorList().LookupVIDPID("5A01", "0001"), 5);
}

TEST_F(MonitorDatabaseDownloadTest, CertificatesAreCheckedAndOnlyHttpsIsUsed)
{
    const QByteArray fresh = databaseWithMode(5);
    serve(fresh, md5Answer(fresh));
    settings.extraCaCertificates.clear();  // our test server is not trusted then
    EXPECT_EQ(download(), Outcome::VersionFailed);
    // The TLS handshake fails before any request is sent, so the server counts none.
    EXPECT_EQ(versionRequests(), 0);
    // The scheme alone now decides: plain http has its own outcome, distinct from a failed version
    // request.
    settings.server.setScheme("http");
    EXPECT_EQ(download(), Outcome::InsecureServer);
    EXPECT_FALSE(QFile::exists(MonitorList::databasePath()));
}

TEST_F(MonitorDatabaseDownloadTest, SlowTransferIsAbandonedAtTheLimit)
{
    const QByteArray old = databaseWithMode(3);
    test::writeBytes(MonitorList::databasePath(), old);
    const QByteArray fresh = databaseWithMode(5);
    serve(fresh, md5Answer(fresh));
    stallTransfer();
    MonitorListUpdater* updater = MonitorListUpdate::DownloadNewVersion(network, clock, settings);
    Outcome outcome = Outcome::Running;
    qint64 received = 0;
    QObject::connect(updater, &MonitorListUpdater::finished, [&](Outcome o) { outcome = o; });
    QObject::connect(updater, &MonitorListUpdater::progress, [&](qint64 bytes, qint64) { received = bytes; });
    // The stalled answer delivers 10 bytes. Waiting for them makes sure that the transfer is under
    // way before the clock moves.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received == 10; }, 30000));
    clock.advance(20s);  // the limit is "more than 20 seconds"
    // Gives an abort that may be queued the chance to run, so that Running below means the limit
    // has really not been reached.
    QCoreApplication::processEvents();
    EXPECT_EQ(outcome, Outcome::Running);
    // Created just before the limit passes, so the first message it records is the one about the
    // abort.
    test::MessageRecorder messages;
    clock.advance(1s);
    // There is no wait here: the abort has to happen within the clock's advance.
    EXPECT_EQ(outcome, Outcome::TimedOut);
    EXPECT_EQ(messages.debugBlocks.value(0),
              "MonitorListUpdater.DownloadMonitorList-HTTPSock.Get transfer taking too long-ABORT");
    EXPECT_EQ(test::readFile(MonitorList::databasePath()), old);
    EXPECT_FALSE(QFile::exists(newFile())) << "a transfer that fails leaves no part of the file";
}

TEST_F(MonitorDatabaseDownloadTest, CancelStopsTheTransferAndKeepsTheOldDatabase)
{
    const QByteArray old = databaseWithMode(3), fresh = databaseWithMode(5);
    test::writeBytes(MonitorList::databasePath(), old);
    serve(fresh, md5Answer(fresh));
    stallTransfer();
    // Made directly rather than through DownloadNewVersion, so the progress handler is connected
    // before the start.
    MonitorListUpdater updater(network, clock, settings);
    qint64 received = 0;
    QObject::connect(&updater, &MonitorListUpdater::progress, [&](qint64 bytes, qint64) { received = bytes; });
    updater.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return received == 10; }, 30000));
    updater.cancel();
    // The outcome is set by the time cancel returns, without another turn of the event loop.
    EXPECT_EQ(updater.outcome(), Outcome::Cancelled);
    // 30 seconds is past the 20-second limit, so a timeout still armed would show up as another
    // outcome.
    clock.advance(30s);  // nothing more happens
    EXPECT_EQ(updater.outcome(), Outcome::Cancelled);
    EXPECT_EQ(test::readFile(MonitorList::databasePath()), old);
}

TEST_F(MonitorDatabaseDownloadTest, ProgressWindowCancelEndsItCancelled)
{
    const QByteArray old = databaseWithMode(3), fresh = databaseWithMode(5);
    test::writeBytes(MonitorList::databasePath(), old);
    serve(fresh, md5Answer(fresh));
    stallTransfer();
    MonitorListUpdater updater(network, clock, settings);
    // As the program wires the window to the download.
    net::ProgressSource source([&] { updater.cancel(); });
    // Progress and the end go from the updater to the source, and a cancel comes back through the
    // callback above, so the window deals only with the source.
    QObject::connect(&updater, &MonitorListUpdater::progress, &source, &net::ProgressSource::progress);
    QObject::connect(&updater, &MonitorListUpdater::finished, &source, &net::ProgressSource::ended);
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::DialogContext context;
    // The context keeps only a pointer, so the registry is declared first and outlives the window.
    context.build.kinds = &kinds;
    ui::Progress window(context);
    window.SetSocket(&source);
    updater.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.m_Progress()->value() == 10; }, 30000));
    // The click runs through the source's callback to the updater and back to the window in one
    // go, so both results can be checked straight away.
    window.m_Cancel()->click();
    EXPECT_EQ(updater.outcome(), Outcome::Cancelled);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(test::readFile(MonitorList::databasePath()), old);
}

TEST_F(MonitorDatabaseDownloadTest, ProgressWindowAboveTheThreshold)
{
    // One size at the threshold and one a byte above it: 102400 bytes must not ask for the window,
    // 102401 must.
    for (const qint64 size : {qint64(102400), qint64(102401)}) {
        SCOPED_TRACE(size);
        const QByteArray large = databaseOfSize(size);
        ASSERT_EQ(large.size(), size);
        serve(large, md5Answer(large));
        MonitorListUpdater updater(network, clock, settings);
        Outcome outcome = Outcome::Running;
        bool shown = false;
        QObject::connect(&updater, &MonitorListUpdater::finished, [&](Outcome o) {
            outcome = o;
            // Read inside the handler, so the value is the one that holds when the update ends.
            shown = updater.showProgress();
        });
        updater.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome != Outcome::Running; }, 30000));
        EXPECT_EQ(outcome, Outcome::Swapped);
        EXPECT_EQ(shown, size > 102400);
        EXPECT_EQ(test::readFile(MonitorList::databasePath()).size(), size);
    }
}

// A second thread keeps looking up the same display while this one swaps the file six times, so a
// moment without a whole database in place would show as a wrong mode.
TEST_F(MonitorDatabaseDownloadTest, LookupsDuringSwapsAlwaysFindADatabase)
{
    test::writeBytes(MonitorList::databasePath(), databaseWithMode(3));
    std::atomic<bool> running{true};
    std::atomic<int> lookups{0}, failures{0};
    std::thread reader([&] {
        // One list object serves all the lookups, so it has to cope with the file being replaced
        // during its lifetime.
        const MonitorList list;
        while (running) {
            const int64_t mode = list.LookupVIDPID("5A01", "0001");
            // Only modes 3 and 5 are ever written here, so another result means that the lookup
            // did not find a whole database.
            if (mode != 3 && mode != 5)
                ++failures;
            ++lookups;
        }
    });
    for (int round = 0; round < 6; ++round) {
        // The file starts with mode 3, so the rounds go 5, 3, 5, 3, 5, 3 and each one really
        // changes it.
        const QByteArray next = databaseWithMode(round % 2 == 0 ? 5 : 3);
        serve(next, md5Answer(next));
        EXPECT_EQ(download(), Outcome::Swapped);
    }
    // The swaps may be over before the reader has done much, so it gets time for more than 50
    // lookups. This is an EXPECT because an early return would destroy a thread that is still
    // joinable, which ends the program.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lookups > 50; }, 30000));
    // Must come before the join, since the reader loops until it sees this flag.
    running = false;
    reader.join();
    EXPECT_GT(lookups.load(), 0);
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace zentyr::store
