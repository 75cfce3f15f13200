// The report's elements, the document in its order with each text, the pending error, the files,
// the consent gate and the system facts, read back with a real parser.
#include "common/net/ShareInfoRecord.h"
#include "common/base/Utils.h"
#include "common/base/WholeFile.h"
#include "common/net/ShareInfoReports.h"
#include "common/net/ShareInfoSystem.h"
#include "tests/support/XmlReadBack.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace zentyr::net {
namespace {

using test::childNames;

// Uses EXPECT because a function that returns a value can't use ASSERT. After a failure the test
// goes on, with the offending bytes in the message.
QDomDocument parsed(const QByteArray& bytes)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(bytes)) << bytes.toStdString();
    return document;
}

TEST(ShareInfoRecord, TextElementsAndCopiesReadBack)
{
    QDomDocument document;
    QDomElement root = document.createElement("Report");
    document.appendChild(root);
    // The accent, angle brackets, quote and ampersand come back unchanged only if writing escapes
    // them and keeps the encoding.
    AddTextElement(document, root, "Name", QString::fromUtf8("Écran <27\"> & ß"));
    AddTextElement(document, root, "Empty", "");

    QDomDocument other = parsed("<Qorvel><Version>2</Version><Gamut><white>1;2;3</white></Gamut></Qorvel>");
    // Made just before the copy, to show that AppendXML, which is given no parent, puts its copy
    // under the document's root and not into the latest element.
    QDomElement inner = AddTextElement(document, root, "Inner", "");
    const QDomElement copy = AppendXML(document, other.documentElement());
    EXPECT_TRUE(AppendXML(document, QDomElement()).isNull()) << "nothing to copy";
    // Changes the text node inside the source's Version. Had the copy shared its nodes, "changed"
    // would turn up below instead of "2".
    other.documentElement().firstChildElement("Version").firstChild().setNodeValue("changed");

    // Most checks read the serialised bytes back, so they cover escaping as well as the tree in
    // memory.
    const QDomDocument back = parsed(document.toByteArray());
    const QDomElement readRoot = back.documentElement();
    EXPECT_EQ(childNames(readRoot), QStringList({"Name", "Empty", "Inner", "Qorvel"})) << "under the root";
    EXPECT_TRUE(inner.firstChildElement().isNull()) << "not inside the part being filled";
    EXPECT_EQ(readRoot.firstChildElement("Name").text(), QString::fromUtf8("Écran <27\"> & ß"));
    EXPECT_EQ(readRoot.firstChildElement("Qorvel").firstChildElement("Version").text(), "2")
        << "a deep copy: the source changing later changes nothing";
    EXPECT_EQ(readRoot.lastChildElement().firstChildElement("Gamut").firstChildElement("white").text(), "1;2;3");
    // The copied nodes must belong to the receiving document, because a DOM node is tied to the
    // document it was made in.
    EXPECT_EQ(copy.ownerDocument(), document);
}

TEST(ShareInfoRecord, MonitorAndHardwareSections)
{
    QDomDocument document;
    QDomElement root = document.createElement("Report");
    document.appendChild(root);
    // "Type" and "Other" are there to be ignored: the type word comes from the code 3 passed
    // below, and "Other" must not show up among the element names.
    store::Fields record{
        {"DisplayName", "DELL U2720Q"}, {"DisplayNameUser", "Left"},      {"Manufacturer", "Dell"}, {"Model", "U2720Q"},
        {"Type", "from the record"},    {"ResolutionHorizontal", "3840"}, {"VID", "10AC"},          {"Other", "x"}};
    // The lookup is a callback, so AddMonitor asks for the values by key. The 3 becomes the word
    // "Laptop" and the -1 ends up as the text of MonitorList.
    const QDomElement monitor = AddMonitor(
        document, root, [&](const QString& key) { return record.value(key); }, 3, -1);
    EXPECT_EQ(
        childNames(monitor),
        QStringList({"SystemName", "UserName", "Manufacturer", "Model", "Type", "ResolutionHorizontal",
                     "ResolutionVertical", "ColorDepth", "Gamut", "Backlight", "Key", "VID", "PID", "MonitorList"}));
    EXPECT_EQ(monitor.firstChildElement("SystemName").text(), "DELL U2720Q");
    EXPECT_EQ(monitor.firstChildElement("UserName").text(), "Left");
    EXPECT_EQ(monitor.firstChildElement("Type").text(), "Laptop") << "the type word, not a record value";
    EXPECT_EQ(monitor.firstChildElement("ResolutionHorizontal").text(), "3840");
    EXPECT_EQ(monitor.firstChildElement("PID").text(), "") << "a key the record lacks is empty";
    EXPECT_TRUE(monitor.firstChildElement("PID").firstChild().isText()) << "one text node, also when empty";
    EXPECT_EQ(monitor.firstChildElement("MonitorList").text(), "-1");

    // The sensor's own serial number wins over the profile's. With "ZC-1234" and "P-9" the text is
    // "ZC-1234"; without the first it is "P-9*"; with neither, the asterisk stands alone.
    const QDomElement withRecord = AddHardwareMonitor(document, root, {2, "ZC-1234", "P-9", "1.2", "2"});
    EXPECT_EQ(childNames(withRecord),
              QStringList({"NumberOfMonitors", "SensorSerialNumber", "SensorVersion", "SensorMode"}));
    EXPECT_EQ(withRecord.firstChildElement("NumberOfMonitors").text(), "2");
    EXPECT_EQ(withRecord.firstChildElement("SensorSerialNumber").text(), "ZC-1234");
    const QDomElement fromProfile = AddHardwareMonitor(document, root, {1, "", "P-9", "", ""});
    EXPECT_EQ(fromProfile.firstChildElement("SensorSerialNumber").text(), "P-9*") << "the profile's, marked";
    EXPECT_EQ(AddHardwareMonitor(document, root, {1, "", "", "", ""}).firstChildElement("SensorSerialNumber").text(),
              "*");
}

TEST(ShareInfoRecord, TypeWordsVersionsAndGroups)
{
    // Codes 0 to 3 have a word. Others, negative ones included, keep their number in the text, so
    // 7 reads "Unknown (7)".
    const std::pair<int64_t, const char*> types[] = {{0, "LCD"},    {1, "CRT"},           {2, "Projector"},
                                                     {3, "Laptop"}, {-1, "Unknown (-1)"}, {7, "Unknown (7)"}};
    for (const auto& [code, word] : types)
        EXPECT_EQ(DefMonitorType(code), word) << code;

    struct Release {
        int64_t major, minor, patch;
        const char* text;
    };
    // The text is a name, a space and three numbers. 10.8 and 10.0 have a release name, 10.9 has
    // just "OS X", and 12.3.1 has no name at all, which leaves the leading space.
    for (const Release& r :
         {Release{10, 8, 5, "OS X Mountain Lion 10.8.5"}, Release{10, 9, 5, "OS X 10.9.5"},
          Release{10, 0, 1, "OS X Cheetah 10.0.1"}, Release{12, 3, 1, " 12.3.1"}, Release{0, 0, 0, " 0.0.0"}})
        EXPECT_EQ(GetOSVersion(r.major, r.minor, r.patch), r.text);

    QTemporaryDir dir;
    // Each call replaces the same file and asks a new ReportSystem, so no earlier content is left
    // over. The write's result must be false, which here means that no error came back.
    const auto osRelease = [&](const QByteArray& content) {
        const QString path = dir.filePath("os-release");
        EXPECT_FALSE(base::replaceFileWhole(path, content));
        ReportSystem system;
        system.osReleaseFile = path;
        return GetOSVersion(system);
    };
    EXPECT_EQ(osRelease("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"), " 12.0.0");
    // The parts are read as numbers, so "04" becomes 4, and a part that isn't there counts as 0.
    EXPECT_EQ(osRelease("VERSION_ID=22.04\n"), " 22.4.0");
    // Single quotes are stripped like double ones, and the numbers then pass through the same
    // release names as above.
    EXPECT_EQ(osRelease("VERSION_ID='10.8.5'\n"), "OS X Mountain Lion 10.8.5");
    EXPECT_EQ(osRelease("NAME=Arch\n"), " 0.0.0") << "no VERSION_ID";
    // Files that can't be found give version zeros and an empty model, not an exception.
    ReportSystem missing;
    missing.osReleaseFile = dir.filePath("none");
    missing.modelFile = dir.filePath("none");
    EXPECT_EQ(GetOSVersion(missing), " 0.0.0");
    EXPECT_EQ(MacModel(missing), "");

    for (const auto& [group, admin] : {std::pair{0, true}, {80, true}, {20, false}, {1000, false}}) {
        ReportSystem system;
        // The init capture makes a plain copy, because before C++20 a lambda can't capture a
        // structured binding directly.
        system.groupId = [group = group] { return group; };
        EXPECT_EQ(GetAdministratorStatus(system), admin) << group;
    }
}

TEST(ShareInfoRecord, HomeFolderBecomesTilde)
{
    ReportSystem system;
    system.homeFolder = "/home/anna";
    // The home folder is replaced wherever it is followed by a slash or ends the text, also
    // several times in one text. In "/home/annabel" the next character is a "b", so that path
    // stays as it is.
    EXPECT_EQ(withoutHomeFolder("/home/anna/.local/share/icc/x.icc", system), "~/.local/share/icc/x.icc");
    EXPECT_EQ(withoutHomeFolder("/home/anna/bin/zentyrcal(main+0x1) [0x1]\n/home/anna", system),
              "~/bin/zentyrcal(main+0x1) [0x1]\n~");
    EXPECT_EQ(withoutHomeFolder("/home/annabel/x and /usr/share", system), "/home/annabel/x and /usr/share")
        << "another user's folder that begins alike";
}

TEST(ShareInfoRecord, UniqueNamesWithoutLeadingZeros)
{
    // The order is day, month, year, then hour, minute, second. The first date has one-digit
    // parts, which get no zero in front; the second has two-digit ones and a second of 0, which is
    // still written.
    EXPECT_EQ(CreateUniqueName(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)), "zip"), "5.3.2024-9.7.3.zip");
    EXPECT_EQ(CreateUniqueName(QDateTime(QDate(2024, 12, 25), QTime(23, 59, 0)), "zip"), "25.12.2024-23.59.0.zip");
}

// A program's steps: its type and one section, or a failure.
class LocalSteps : public ShareInfoLocal {
public:
    // Turns the error flag into the report's type, so a test can tell from the written file
    // whether an error was pending when it was built.
    void WriteType(QDomDocument& document, QDomElement& root, bool wasError) override
    {
        AddTextElement(document, root, "ReportType", wasError ? "ErrorReportTest" : "ShareInfoTest");
    }
    void CreateRecord(QDomDocument& document, QDomElement& root, const store::RecordGamma* gamma,
                      const QDomDocument* analysisReport) override
    {
        // Thrown before anything is added or sawGamma is set, to break off a report that is
        // already under construction.
        if (fail)
            throw std::runtime_error("no record");
        sawGamma = gamma;
        AddTextElement(document, root, "Local", "here");
        // The analysis goes in after "Local", which is why "Qorvel" comes last in the expected
        // order.
        if (analysisReport)
            AppendXML(document, analysisReport->documentElement());
    }
    bool fail = false;
    // A non-null marker, to be compared and not dereferenced. When it has become null,
    // CreateRecord was called and was handed a null gamma; with a null start value the check would
    // pass without any call.
    const store::RecordGamma* sawGamma = reinterpret_cast<const store::RecordGamma*>(1);
};

class RecordTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The listener is shared by the whole process and captures this fixture. The earlier one
        // is kept so that TearDown can put it back before the fixture is destroyed.
        previousListener = base::Utils::setDebugListener([this](const QString& text) { debug << text; });
        ReportSettings settings;
        settings.preferencesFolder = home.path();
        // Points at the local machine, so a request made by mistake doesn't leave it.
        settings.reportHost = QUrl("https://127.0.0.1:1");
        // Reads the member at each call, so a test can change consent after the reports object has
        // been made.
        settings.consent = [this] { return consent; };
        settings.applicationVersion = "6.2.1";
        settings.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); };
        // With no release file and group 20, the system section is the same on any machine:
        // version " 0.0.0" and not an administrator.
        settings.system.osReleaseFile = QDir(home.path()).filePath("none");
        settings.system.groupId = [] { return int64_t(20); };
        settings.system.homeFolder = "/home/anna";
        reports = std::make_unique<ShareInfoReports>(network, settings);
        reports->setLocal(&local);
    }
    void TearDown() override { base::Utils::setDebugListener(previousListener); }
    QString path(const QString& name) const { return QDir(home.path()).filePath("ShareInfo/" + name + ".xml"); }
    // The parsed document is kept in the fixture so that the tree behind the returned element
    // outlives this call. The next call replaces it, so tests fetch a new root after each write.
    QDomElement written(const QString& name)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        document = parsed(file.readAll());
        return document.documentElement();
    }

    QTemporaryDir home;
    QNetworkAccessManager network;
    // Declared after the folder and the network manager, and so destroyed before both of them.
    std::unique_ptr<ShareInfoReports> reports;
    LocalSteps local;
    QDomDocument document;
    bool consent = true;
    QStringList debug;
    base::Utils::DebugListener previousListener;
};

TEST_F(RecordTest, TheDocumentInItsOrderWithItsTexts)
{
    const QDomDocument analysis = parsed("<Qorvel><Version>1</Version></Qorvel>");
    reports->WriteFile(nullptr, "Usage", &analysis);
    const QDomElement root = written("Usage");
    EXPECT_EQ(root.tagName(), "Report");
    EXPECT_EQ(childNames(root),
              QStringList({"ReportType", "Version", "DateUnix", "DateText", "Application", "OperatingSystem", "Local",
                           "Qorvel"}));
    EXPECT_EQ(root.firstChildElement("ReportType").text(), "ShareInfoTest");
    EXPECT_EQ(root.firstChildElement("Version").text(), "1.0");
    // Worked out from the same local time instead of a fixed number, so the test passes in any
    // time zone.
    EXPECT_EQ(root.firstChildElement("DateUnix").text(),
              QString::number(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)).toSecsSinceEpoch()));
    EXPECT_EQ(root.firstChildElement("DateText").text(), "2024-03-05 09:07:03");
    const QDomElement application = root.firstChildElement("Application");
    EXPECT_EQ(childNames(application), QStringList({"Name", "Version", "Language"}));
    EXPECT_EQ(application.firstChildElement("Version").text(), "6.2.1");
    const QDomElement os = root.firstChildElement("OperatingSystem");
    EXPECT_EQ(childNames(os),
              QStringList({"Platform", "Version", "IsAdministrator", "MAC", "ProfilePath", "MacModel"}));
    EXPECT_EQ(os.firstChildElement("Platform").text(), "Mac");
    EXPECT_EQ(os.firstChildElement("Version").text(), " 0.0.0");
    EXPECT_EQ(os.firstChildElement("IsAdministrator").text(), "False");
    EXPECT_EQ(os.firstChildElement("MAC").text(), "") << "no hardware address leaves the machine";
    EXPECT_EQ(os.firstChildElement("ProfilePath").text(), "") << "no display given";
    // As built, before a parser drops the empty ones: one text node in each, empty ones too.
    const QDomElement built =
        reports->CreateRecord(nullptr, nullptr).documentElement().firstChildElement("OperatingSystem");
    for (const QString& name : childNames(built)) {
        const QDomElement element = built.firstChildElement(name);
        EXPECT_TRUE(element.childNodes().size() == 1 && element.firstChild().isText()) << name.toStdString();
    }
    EXPECT_EQ(local.sawGamma, nullptr);
    // FindXML gives the file of the name last written, here "Usage".
    EXPECT_EQ(reports->FindXML(), path("Usage"));
}

TEST_F(RecordTest, ThePendingErrorGoesIntoTheNextReportOnly)
{
    EXPECT_FALSE(reports->mWasError());
    // 7 becomes Code and the second argument Message, with the home folder shortened to a tilde.
    // The two empty lists are the stack and the raw stack, which the report replaces by fixed
    // texts.
    reports->SetError(7, "Boom in /home/anna/x", "App.UnhandledException", "std::runtime_error", {}, {});
    EXPECT_TRUE(reports->mWasError());
    reports->WriteFile(nullptr, "ReportTest", nullptr);
    EXPECT_FALSE(reports->mWasError()) << "the report carried the error";
    QDomElement root = written("ReportTest");
    EXPECT_EQ(root.firstChildElement("ReportType").text(), "ErrorReportTest");
    EXPECT_EQ(childNames(root).last(), "Error");
    const QDomElement error = root.firstChildElement("Error");
    EXPECT_EQ(childNames(error),
              QStringList({"Where", "Date", "Code", "Message", "ExceptionType", "Stack", "RawStack"}));
    // The error's date equals the report's own, both in Unix seconds.
    EXPECT_EQ(error.firstChildElement("Date").text(), root.firstChildElement("DateUnix").text());
    EXPECT_EQ(error.firstChildElement("Code").text(), "7");
    EXPECT_EQ(error.firstChildElement("Message").text(), "Boom in ~/x");
    EXPECT_EQ(error.firstChildElement("Stack").text(), "-NoStackDump-");
    EXPECT_EQ(error.firstChildElement("RawStack").text(), "-NoRawStackDump-");

    // A second write under the same name, with no new error, must come out as an ordinary report
    // with no Error element.
    reports->WriteFile(nullptr, "ReportTest", nullptr);
    root = written("ReportTest");
    EXPECT_EQ(root.firstChildElement("ReportType").text(), "ShareInfoTest");
    EXPECT_TRUE(root.firstChildElement("Error").isNull());

    // The raw stack has its lines joined by one line end and its home folder shortened, while
    // "B%%" must pass through unchanged, with no formatting applied to the percent signs.
    reports->SetError(1, "m", "w", "t", {"Sub A.B()"}, {"/home/anna/bin/p(A+0x1)", "B%%"});
    reports->WriteFile(nullptr, "ReportTest", nullptr);
    const QDomElement second = written("ReportTest").firstChildElement("Error");
    EXPECT_EQ(second.firstChildElement("Stack").text(), "Sub A.B()") << "one line, no line end added";
    EXPECT_EQ(second.firstChildElement("RawStack").text(), "~/bin/p(A+0x1)\nB%%");
}

TEST_F(RecordTest, AFailingStepKeepsTheOldFileAndTheErrorPending)
{
    // Written with no error pending, so this file says "ShareInfoTest". Had a later write replaced
    // it, the type would be "ErrorReportTest", which is how the checks below recognise the old
    // file.
    reports->WriteFile(nullptr, "Report", nullptr);
    ASSERT_TRUE(QFile::exists(path("Report")));
    reports->SetError(7, "Boom", "here", "type", {"a"}, {"b"});
    local.fail = true;
    reports->WriteFile(nullptr, "Report", nullptr);
    EXPECT_TRUE(reports->mWasError()) << "the error waits for the next report";
    EXPECT_EQ(written("Report").firstChildElement("ReportType").text(), "ShareInfoTest") << "the old file kept";
    // WriteFile catches the exception and leaves one debug line. CreateRecord, called directly
    // below, lets it through.
    EXPECT_EQ(debug, QStringList({"DebugBuild: ShareInfo.WriteFile-UnhandledException"}));
    EXPECT_THROW(reports->CreateRecord(nullptr, nullptr), std::runtime_error)
        << "CreateRecord passes the failure to its caller";

    local.fail = false;
    {
        // The building step now succeeds and the write itself is made to fail, which ends in a
        // different debug line. The failure lasts until the closing brace, before the file is read
        // again.
        const base::ScopedWriteFailure full(base::WriteStage::Write);
        reports->WriteFile(nullptr, "Report", nullptr);
    }
    EXPECT_EQ(written("Report").firstChildElement("ReportType").text(), "ShareInfoTest")
        << "a folder that cannot be written keeps the old report";
    EXPECT_EQ(debug.last(), "DebugBuild: ShareInfo.WriteFile-xmlDoc.ToString UnhandledException");
}

TEST_F(RecordTest, OneFilePerNameAndFindXMLCreatesNothing)
{
    EXPECT_FALSE(reports->FindXML()) << "nothing written yet";
    QDir().mkpath(QDir(home.path()).filePath("ShareInfo"));
    EXPECT_FALSE(reports->FindXML()) << "the folder alone";
    // An empty name gives the path "ShareInfo/.xml". Until a first write the remembered name is
    // empty, so FindXML looks for exactly this file.
    QFile nameless(path(""));
    ASSERT_TRUE(nameless.open(QIODevice::WriteOnly));
    nameless.close();
    EXPECT_EQ(reports->FindXML(), path("")) << "before any write the file \".xml\" is the one asked for";

    // The error goes into the first of two reports. The second replaces the file, so no Error
    // element may be left in it.
    reports->SetError(1, "first", "w", "t", {}, {});
    reports->WriteFile(nullptr, "Report", nullptr);
    reports->WriteFile(nullptr, "Report", nullptr);
    // The Hidden flag is needed because ".xml" starts with a dot and would otherwise be left out
    // of the list on Unix.
    EXPECT_EQ(QDir(QDir(home.path()).filePath("ShareInfo")).entryList(QDir::Files | QDir::Hidden),
              QStringList({".xml", "Report.xml"}));
    EXPECT_TRUE(written("Report").firstChildElement("Error").isNull()) << "only the second report";

    // "Report" is still the name last written, but its file is gone, so FindXML returns nothing
    // and doesn't bring the folder back.
    QDir(QDir(home.path()).filePath("ShareInfo")).removeRecursively();
    EXPECT_FALSE(reports->FindXML());
    EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath("ShareInfo"))) << "FindXML creates nothing";
}

TEST_F(RecordTest, WithoutConsentNothingIsWrittenButWhatTheUserAsksFor)
{
    consent = false;
    EXPECT_FALSE(reports->ShareInformation());
    reports->SetError(3, "m", "w", "t", {}, {});
    // Both forms of WriteFile ask for consent first. Without it no folder is made, and the error
    // stays pending since no report has carried it.
    reports->WriteFile("Report");
    reports->WriteFile(nullptr, "Report", nullptr);
    EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath("ShareInfo")));
    EXPECT_TRUE(reports->mWasError());
    EXPECT_EQ(reports->SendXML(QString("/nonexistent"), false), "") << "nothing sent either";

    // The user's own request goes ahead without consent and picks up the error that is still
    // pending, hence the error type.
    reports->WriteFileOnRequest("Report");
    EXPECT_EQ(written("Report").firstChildElement("ReportType").text(), "ErrorReportTest");
    // Consent is asked anew at each call, so the change counts at once for the same reports
    // object.
    consent = true;
    EXPECT_TRUE(reports->ShareInformation());
}

}  // namespace
}  // namespace zentyr::net
