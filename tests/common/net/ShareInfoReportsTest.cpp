// The reports against the local HTTPS server: the written XML read back with a real parser,
// and an answer cut at the limit (the sending itself: ShareInfoSendingTest).
#include "common/net/ShareInfoReports.h"
#include "tests/support/TlsTestServer.h"
#include "tests/support/XmlReadBack.h"

#include <QDir>
#include <QDomDocument>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::net {
namespace {

using namespace std::chrono_literals;

using test::childNames;

// Gives each test a fresh preferences folder, an HTTPS server of its own and settings that join
// the two. A test makes its ShareInfoReports itself, as a local, so it can change the settings
// first and the object goes before the server and network manager it works with.
class ReportsTest : public testing::Test {
protected:
    void SetUp() override
    {
        answerWith(answer);
        settings.preferencesFolder = home.path();
        settings.reportHost = server.url();
        settings.extraCaCertificates = test::TlsTestServer::testCa();
        settings.consent = [] { return true; };
    }
    // Both report paths answer so.
    void answerWith(const QByteArray& text)
    {
        const test::TestRoute route = test::respond(200, text, "text/plain");
        for (const char* path : {kErrorReportPath, kShareInfoPath})
            server.route(QString::fromLatin1(path), route);
    }
    // SetError has to come before WriteFile on every call, because writing clears the recorded
    // error. FindXML then gives the path of the written file, or nothing.
    std::optional<QString> writeReport(ShareInfoReports& reports)
    {
        reports.SetError(1203, "Gamma lost", "Gamma 812", "CheckErrorDialog", {}, {"raw 1", "raw 2"});
        reports.WriteFile(kReportName);
        return reports.FindXML();
    }

    QTemporaryDir home;
    test::TlsTestServer server;
    QNetworkAccessManager network;
    ReportSettings settings;
    QByteArray answer = "  https://help.example/1203 \n";
};

TEST_F(ReportsTest, WrittenReportReadsBack)
{
    ShareInfoReports reports(network, settings);
    EXPECT_FALSE(reports.FindXML()) << "nothing written yet";
    // Taken in whole seconds before the report is written, so neither DateUnix nor the error's
    // Date can be lower.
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
    // The names are compared as a list, so a missing, added or moved element fails.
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

    // No SetError comes before this second write under the same name, so the file must now lack
    // the error of the first.
    reports.WriteFile(kReportName);
    QFile again(*file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_FALSE(again.readAll().contains("<Error>")) << "writing clears the recorded error";

    // Nothing tells the reports object that the folder went, so FindXML has to look at the disk
    // again.
    QDir(home.path()).removeRecursively();
    EXPECT_FALSE(reports.FindXML()) << "the folder is gone";
}

TEST_F(ReportsTest, LongAnswerIsCutAtTheLimit)
{
    answerWith(QByteArray(100000, 'a'));
    // Set before the object is made from the settings. The answer has 100000 letters and 16 of
    // them come back: a longer answer is shortened, not refused.
    settings.answerLimit = 16;
    ShareInfoReports reports(network, settings);
    EXPECT_EQ(reports.SendXML(writeReport(reports), true), QString(16, 'a'));
}

}  // namespace
}  // namespace zentyr::net
