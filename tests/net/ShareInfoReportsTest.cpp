// The reports against the local HTTPS server: the written XML read back with a real parser,
// the zip opened by libzip, the form field, both paths, the answer (trimmed, cut at the
// limit), a server that never answers, failures absorbed, and a call from another thread.
#include "common/net/ShareInfoReports.h"
#include "tests/support/TlsTestServer.h"
#include "tests/support/XmlReadBack.h"

#include <QDir>
#include <QDomDocument>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <zip.h>

#include <memory>
#include <thread>

namespace zentyr::net {
namespace {

using namespace std::chrono_literals;

using test::childNames;

// The one entry of a zip archive in memory, read by libzip.
std::optional<std::pair<QString, QByteArray>> unzipOnly(const QByteArray& zipped)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: zipped keeps its bytes and must outlive the
    // archive.
    zip_source_t* source = zip_source_buffer_create(zipped.constData(), zipped.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        // A failed open leaves the source with the caller, who must free it. After a successful
        // open the archive owns it, and zip_close releases both.
        zip_source_free(source);
        return std::nullopt;
    }
    std::optional<std::pair<QString, QByteArray>> result;
    zip_stat_t stat;
    // An archive with no entry or with several counts as a failure, because the upload should hold
    // a single report.
    if (zip_get_num_entries(archive, 0) == 1 && zip_stat_index(archive, 0, 0, &stat) == 0) {
        QByteArray content(static_cast<qsizetype>(stat.size), '\0');
        if (zip_file_t* file = zip_fopen_index(archive, 0, 0)) {
            // A short read, or the -1 of an error, differs from the stored size and leaves the
            // result empty.
            if (zip_fread(file, content.data(), stat.size) == static_cast<zip_int64_t>(stat.size))
                result = std::pair{QString::fromUtf8(stat.name), content};
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return result;
}

// The part named name of a multipart/form-data body: its headers and its bytes.
std::optional<std::pair<QByteArray, QByteArray>> formPart(const QByteArray& body, const QByteArray& name)
{
    // The boundary is taken from the first line of the body, with its leading dashes, so the
    // Content-Type header is not needed.
    const qsizetype lineEnd = body.indexOf("\r\n");
    if (lineEnd < 0)
        return std::nullopt;
    const QByteArray boundary = body.left(lineEnd);
    // Asking for a line break right after the boundary skips the closing one, which has two more
    // dashes there.
    for (qsizetype at = 0; (at = body.indexOf(boundary + "\r\n", at)) >= 0;) {
        const qsizetype headersStart = at + boundary.size() + 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersStart);
        // The line break before a boundary belongs to the delimiter and not to the content, so it
        // is part of the search text and stays out of the result.
        const qsizetype next = body.indexOf("\r\n" + boundary, headersEnd);
        if (headersEnd < 0 || next < 0)
            return std::nullopt;
        const QByteArray headers = body.mid(headersStart, headersEnd - headersStart);
        // The 4 skips the blank line after the headers. With headersEnd at 40 and next at 50, the
        // content is the six bytes from 44 to 49.
        if (headers.contains("name=\"" + name + "\""))
            return std::pair{headers, body.mid(headersEnd + 4, next - headersEnd - 4)};
        // Skips the line break, so the next search begins exactly on the following boundary.
        at = next + 2;
    }
    return std::nullopt;
}

// The settings made here describe an upload that works: a reachable host, its certificate
// authority and given consent. Tests that need something else change the settings before they
// construct ShareInfoReports.
class ReportsTest : public testing::Test {
protected:
    void SetUp() override
    {
        answerWith(answer);
        settings.preferencesFolder = home.path();
        settings.reportHost = server.url();
        settings.timeout = 2s;
        // The server's certificate comes from the tests' own authority, which the system does not
        // know. Without this entry the connection is refused, as the "untrusted certificate" row
        // shows.
        settings.extraCaCertificates = test::TlsTestServer::testCa();
        settings.consent = [] { return true; };
    }
    // Both report paths answer so, or (silent) not before the test has ended.
    void answerWith(const QByteArray& text, bool silent = false)
    {
        test::TestRoute route = test::respond(200, text, "text/plain");
        if (silent)
            route.delay = std::chrono::minutes(10);
        // SendXML posts to the first path when asked for help and to the second in the background,
        // so both need an answer.
        for (const char* path : {kErrorReportPath, kShareInfoPath})
            server.route(QString::fromLatin1(path), route);
    }
    std::optional<QString> writeReport(ShareInfoReports& reports)
    {
        // The stack is left empty and the raw stack has two lines, which covers both the
        // placeholder and the joining with line breaks.
        reports.SetError(1203, "Gamma lost", "Gamma 812", "CheckErrorDialog", {}, {"raw 1", "raw 2"});
        reports.WriteFile(kReportName);
        return reports.FindXML();
    }
    const std::vector<test::RecordedRequest>& received() const { return server.requests(); }

    QTemporaryDir home;
    test::TlsTestServer server;
    QNetworkAccessManager network;
    ReportSettings settings;
    // The surrounding spaces and line break are there to be trimmed.
    QByteArray answer = "  https://help.example/1203 \n";
};

TEST_F(ReportsTest, WrittenReportReadsBack)
{
    ShareInfoReports reports(network, settings);
    EXPECT_FALSE(reports.FindXML()) << "nothing written yet";
    // Taken before the report is written, so the times in the file can be compared as not earlier
    // without knowing them exactly.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const std::optional<QString> file = writeReport(reports);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, QDir(home.path()).filePath("ShareInfo/Report.xml"));

    QFile written(*file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&written));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "Report");
    EXPECT_EQ(
        childNames(root),
        QStringList({"ReportType", "Version", "DateUnix", "DateText", "Application", "OperatingSystem", "Error"}));
    EXPECT_EQ(root.firstChildElement("ReportType").text(), "ErrorReport");
    EXPECT_EQ(root.firstChildElement("Version").text(), "1.0");
    EXPECT_GE(root.firstChildElement("DateUnix").text().toLongLong(), before);
    const QDomElement error = root.firstChildElement("Error");
    EXPECT_EQ(childNames(error),
              QStringList({"Where", "Date", "Code", "Message", "ExceptionType", "Stack", "RawStack"}));
    EXPECT_EQ(error.firstChildElement("Where").text(), "Gamma 812");
    EXPECT_GE(error.firstChildElement("Date").text().toLongLong(), before);
    EXPECT_EQ(error.firstChildElement("Code").text(), "1203");
    EXPECT_EQ(error.firstChildElement("Stack").text(), "-NoStackDump-");
    EXPECT_EQ(error.firstChildElement("RawStack").text(), "raw 1\nraw 2");

    reports.WriteFile(kReportName);
    QFile again(*file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_FALSE(again.readAll().contains("<Error>")) << "writing clears the recorded error";

    // FindXML must look at the disk: the path remembered from writing is no longer returned once
    // the file is gone.
    QDir(home.path()).removeRecursively();
    EXPECT_FALSE(reports.FindXML()) << "the folder is gone";
}

TEST_F(ReportsTest, SendingForHelpAndInTheBackground)
{
    ShareInfoReports reports(network, settings);
    const std::optional<QString> file = writeReport(reports);
    ASSERT_TRUE(file);
    // With true the call waits for the answer, so this request has arrived before the next one
    // starts. That fixes the order of the two entries in received().
    EXPECT_EQ(reports.SendXML(file, true), "https://help.example/1203") << "the answer trimmed, at once";
    EXPECT_EQ(reports.SendXML(file, false), "") << "in the background";
    // The background call has already returned an empty string, and its upload needs the event
    // loop that this wait runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received().size() == 2; }, 10000));
    EXPECT_EQ(received()[0].method, "POST");
    EXPECT_EQ(received()[0].path, kErrorReportPath);
    EXPECT_EQ(received()[1].path, kShareInfoPath);

    const auto part = formPart(received()[0].body, kReportField);
    ASSERT_TRUE(part) << "the form field Report";
    const auto entry = unzipOnly(part->second);
    ASSERT_TRUE(entry) << "a zip archive libzip opens";
    // The entry carries the bare file name, without the folders of the machine that sent it.
    EXPECT_EQ(entry->first, "Report.xml");
    QFile written(*file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(entry->second, written.readAll());
}

TEST_F(ReportsTest, FailuresAreAbsorbed)
{
    struct Row {
        const char* name;
        // Changes one setting of a working set, so a row can fail for that reason alone.
        std::function<void(ReportSettings&)> change;
    } rows[] = {
        {"no server listening", [](ReportSettings& s) { s.reportHost.setPort(1); }},
        {"plain http refused", [](ReportSettings& s) { s.reportHost.setScheme("http"); }},
        {"no host set", [](ReportSettings& s) { s.reportHost = QUrl(); }},
        {"untrusted certificate", [](ReportSettings& s) { s.extraCaCertificates.clear(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh copy for each row keeps one row's change out of the next.
        ReportSettings changed = settings;
        row.change(changed);
        ShareInfoReports reports(network, changed);
        const std::optional<QString> file = writeReport(reports);
        EXPECT_EQ(reports.SendXML(file, true), "");
        // The background call returns the same empty string on success, so the check on received()
        // below is what shows that nothing was sent.
        EXPECT_EQ(reports.SendXML(file, false), "");
    }
    ShareInfoReports reports(network, settings);
    EXPECT_EQ(reports.SendXML(std::nullopt, true), "") << "no file";
    EXPECT_EQ(reports.SendXML(QDir(home.path()).filePath("missing.xml"), true), "") << "a file that cannot be zipped";
    // The reports objects of the rows are already destroyed here, so a background upload that ends
    // now must not depend on them.
    QTest::qWait(200);  // background failures end without harm
    EXPECT_TRUE(received().empty()) << "nothing reached the server";
}

TEST_F(ReportsTest, SilentServerEndsWithinTheTimeOut)
{
    answerWith(answer, true);
    settings.timeout = 500ms;
    ShareInfoReports reports(network, settings);
    EXPECT_EQ(reports.SendXML(writeReport(reports), true), "");
    // The request did arrive, so the empty answer comes from the time-out and not from a failed
    // connection.
    EXPECT_EQ(received().size(), 1u);
}

TEST_F(ReportsTest, LongAnswerIsCutAtTheLimit)
{
    answerWith(QByteArray(100000, 'a'));
    // Of the 100000 bytes sent, the first 16 are returned; a long answer is shortened, not
    // rejected.
    settings.answerLimit = 16;
    ShareInfoReports reports(network, settings);
    EXPECT_EQ(reports.SendXML(writeReport(reports), true), QString(16, 'a'));
}

TEST_F(ReportsTest, CallFromAnotherThreadUploadsOnTheMainThread)
{
    ShareInfoReports reports(network, settings);
    const std::optional<QString> file = writeReport(reports);
    std::optional<QString> reply;
    std::thread caller([&] { reply = reports.SendXML(file, true); });
    // The wait keeps the main thread's event loop running, which the upload needs while the other
    // thread sits in SendXML.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received().empty(); }, 10000));
    caller.join();
    // Read after the join, so the other thread has finished writing reply.
    EXPECT_EQ(reply, "https://help.example/1203");
}

}  // namespace
}  // namespace zentyr::net
