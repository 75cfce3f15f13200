// The report's pieces and the record with a program's own steps, read back with a real parser.
#include "common/net/ShareInfoRecord.h"
#include "common/net/ShareInfoReports.h"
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

// Parses what the code under test wrote and shows the bytes if they are not well-formed XML. It
// uses EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a value;
// after a failure the caller goes on with whatever was parsed.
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
    // The angle bracket, quote, ampersand and accented letters have to be escaped or encoded on
    // writing, and must come back unchanged from the parser.
    AddTextElement(document, root, "Name", QString::fromUtf8("Écran <27\"> & ß"));
    AddTextElement(document, root, "Empty", "");

    QDomDocument other = parsed("<Qorvel><Version>2</Version><Gamut><white>1;2;3</white></Gamut></Qorvel>");
    // Inner is the most recently added element when AppendXML is called, so the checks can tell
    // whether the copy lands in it or under the root.
    QDomElement inner = AddTextElement(document, root, "Inner", "");
    // AppendXML gets no parent element: it takes the root of the receiving document. A null
    // element is answered with a null element and adds nothing, as the child list below confirms.
    const QDomElement copy = AppendXML(document, other.documentElement());
    EXPECT_TRUE(AppendXML(document, QDomElement()).isNull()) << "nothing to copy";
    other.documentElement().firstChildElement("Version").firstChild().setNodeValue("changed");

    const QDomDocument back = parsed(document.toByteArray());
    const QDomElement readRoot = back.documentElement();
    EXPECT_EQ(childNames(readRoot), QStringList({"Name", "Empty", "Inner", "Qorvel"})) << "under the root";
    EXPECT_TRUE(inner.firstChildElement().isNull()) << "not inside the part being filled";
    EXPECT_EQ(readRoot.firstChildElement("Name").text(), QString::fromUtf8("Écran <27\"> & ß"));
    EXPECT_EQ(readRoot.firstChildElement("Qorvel").firstChildElement("Version").text(), "2")
        << "a deep copy: the source changing later changes nothing";
    EXPECT_EQ(readRoot.lastChildElement().firstChildElement("Gamut").firstChildElement("white").text(), "1;2;3");
    // The returned element belongs to the receiving document, so a caller can go on editing it
    // there.
    EXPECT_EQ(copy.ownerDocument(), document);
}

TEST(ShareInfoRecord, MonitorAndHardwareSections)
{
    QDomDocument document;
    QDomElement root = document.createElement("Report");
    document.appendChild(root);
    // The record's keys are not the element names: DisplayName becomes SystemName and
    // DisplayNameUser becomes UserName. "Other" has no element and must not appear in the report.
    store::Fields record{{"DisplayName", "DELL U2720Q"},
                         {"DisplayNameUser", "Left"},
                         {"Manufacturer", "Dell"},
                         {"Model", "U2720Q"},
                         {"ResolutionHorizontal", "3840"},
                         {"VID", "10AC"},
                         {"Other", "x"}};
    const QDomElement monitor = AddMonitor(document, root, record, 3);
    // The section has a fixed set of elements in a fixed order. Six of the fourteen get their text
    // from this record, and MonitorList gets the count passed as the last argument.
    EXPECT_EQ(
        childNames(monitor),
        QStringList({"SystemName", "UserName", "Manufacturer", "Model", "Type", "ResolutionHorizontal",
                     "ResolutionVertical", "ColorDepth", "Gamut", "Backlight", "Key", "VID", "PID", "MonitorList"}));
    EXPECT_EQ(monitor.firstChildElement("SystemName").text(), "DELL U2720Q");
    EXPECT_EQ(monitor.firstChildElement("UserName").text(), "Left");
    EXPECT_EQ(monitor.firstChildElement("ResolutionHorizontal").text(), "3840");
    EXPECT_EQ(monitor.firstChildElement("PID").text(), "") << "a key the record lacks is empty";
    EXPECT_EQ(monitor.firstChildElement("MonitorList").text(), "3");

    // The second and third values are two sources for the serial number. The first of them wins
    // when it is filled, so "P-9" does not show up here.
    const QDomElement withRecord = AddHardwareMonitor(document, root, {2, "ZC-1234", "P-9", "1.2", "2"});
    EXPECT_EQ(childNames(withRecord),
              QStringList({"NumberOfMonitors", "SensorSerialNumber", "SensorVersion", "SensorMode"}));
    EXPECT_EQ(withRecord.firstChildElement("NumberOfMonitors").text(), "2");
    EXPECT_EQ(withRecord.firstChildElement("SensorSerialNumber").text(), "ZC-1234");
    // With the first serial empty, the profile's is written with an asterisk added, which lets a
    // reader of the report tell the two sources apart.
    const QDomElement fromProfile = AddHardwareMonitor(document, root, {1, "", "P-9", "", ""});
    EXPECT_EQ(fromProfile.firstChildElement("SensorSerialNumber").text(), "P-9*") << "the profile's, marked";
}

// A program's steps: its type and one section, or a failure.
class LocalSteps : public ShareInfoLocal {
public:
    // Writing a different type for an error lets the tests read from the file whether an error was
    // pending when the record was made.
    void WriteType(QDomDocument& document, QDomElement& root, bool wasError) override
    {
        AddTextElement(document, root, "ReportType", wasError ? "ErrorReportTest" : "ShareInfoTest");
    }
    void CreateRecord(QDomDocument& document, QDomElement& root, const store::RecordGamma* gamma,
                      const QDomDocument* analysisReport) override
    {
        // Throws before anything is added, so the tests can follow a failure out of the middle of
        // making a record.
        if (fail)
            throw std::runtime_error("no record");
        sawGamma = gamma;
        AddTextElement(document, root, "Local", "here");
        // AppendXML puts the analysis under the document's root, so it follows "Local" there.
        if (analysisReport)
            AppendXML(document, analysisReport->documentElement());
    }
    bool fail = false;
    // Starts as a non-null address that is never dereferenced. A test that later finds nullptr
    // knows that CreateRecord ran and was handed a null gamma.
    const store::RecordGamma* sawGamma = reinterpret_cast<const store::RecordGamma*>(1);
};

class RecordTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Reports go to a temporary folder of the test's own. The tests of this fixture write and
        // read files and do not send them, so no server stands behind the host address.
        ReportSettings settings;
        settings.preferencesFolder = home.path();
        settings.reportHost = QUrl("https://127.0.0.1:1");
        reports = std::make_unique<ShareInfoReports>(network, settings);
        reports->setLocal(&local);
    }
    // Reads a report back from the ShareInfo folder. The tree is kept in the document member so
    // that the returned element stays part of a live document; the next call replaces it, so a
    // test has to take the root again after writing again.
    QDomElement written(const QString& name)
    {
        QFile file(QDir(home.path()).filePath("ShareInfo/" + name + ".xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        document = parsed(file.readAll());
        return document.documentElement();
    }

    QTemporaryDir home;
    QNetworkAccessManager network;
    std::unique_ptr<ShareInfoReports> reports;
    LocalSteps local;
    QDomDocument document;
};

TEST_F(RecordTest, TheProgramsStepsStandInTheirPlaces)
{
    const QDomDocument analysis = parsed("<Qorvel><Version>1</Version></Qorvel>");
    reports->WriteFile(nullptr, "Usage", &analysis);
    const QDomElement root = written("Usage");
    EXPECT_EQ(root.tagName(), "Report");
    // WriteType's element comes first, and what CreateRecord adds follows the common elements.
    // With no error pending there is no Error element.
    EXPECT_EQ(
        childNames(root),
        QStringList({"ReportType", "Version", "DateUnix", "DateText", "Application", "System", "Local", "Qorvel"}));
    EXPECT_EQ(root.firstChildElement("ReportType").text(), "ShareInfoTest");
    EXPECT_EQ(root.firstChildElement("Version").text(), "1.0");
    EXPECT_EQ(local.sawGamma, nullptr);
    EXPECT_EQ(reports->FindXML(), QDir(home.path()).filePath("ShareInfo/Usage.xml"));
}

TEST_F(RecordTest, TheErrorIsCarriedOnceAndClearsTheFlag)
{
    EXPECT_FALSE(reports->mWasError());
    // The last two arguments are the stack and the raw stack. Both are empty here, and the report
    // then carries a placeholder text in each element instead of leaving it empty.
    reports->SetError(7, "Boom", "App.UnhandledException", "std::runtime_error", {}, {});
    EXPECT_TRUE(reports->mWasError());
    reports->WriteFile(nullptr, "ReportTest", nullptr);
    // The flag is cleared by the write, yet the file already has the error type and the Error
    // element, so the error must be read before it is cleared.
    EXPECT_FALSE(reports->mWasError()) << "the report carried the error";
    QDomElement root = written("ReportTest");
    EXPECT_EQ(root.firstChildElement("ReportType").text(), "ErrorReportTest");
    EXPECT_EQ(childNames(root).last(), "Error");
    EXPECT_EQ(root.firstChildElement("Error").firstChildElement("Stack").text(), "-NoStackDump-");
    EXPECT_EQ(root.firstChildElement("Error").firstChildElement("RawStack").text(), "-NoRawStackDump-");

    // Writing under the same name replaces the file, and the second report is an ordinary one with
    // no trace of the error.
    reports->WriteFile(nullptr, "ReportTest", nullptr);
    root = written("ReportTest");
    EXPECT_EQ(root.firstChildElement("ReportType").text(), "ShareInfoTest");
    EXPECT_TRUE(root.firstChildElement("Error").isNull());
}

TEST_F(RecordTest, AFailingStepWritesNothingAndDropsThePendingError)
{
    reports->SetError(7, "Boom", "here", "type", {"a"}, {"b"});
    local.fail = true;
    // WriteFile absorbs the exception from the program's steps. It leaves no partial file behind,
    // and the pending error is dropped although no report carried it.
    reports->WriteFile(nullptr, "Broken", nullptr);
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath("ShareInfo/Broken.xml")));
    EXPECT_FALSE(reports->FindXML());
    EXPECT_FALSE(reports->mWasError());
    // Code that calls CreateRecord directly has to handle the exception itself, unlike code that
    // goes through WriteFile.
    EXPECT_THROW(reports->CreateRecord(nullptr, nullptr, QDateTime::currentDateTime()), std::runtime_error)
        << "CreateRecord passes the failure to its caller";
}

TEST_F(RecordTest, RecordWithoutLocalStepsHasNoTypeAndNames)
{
    // The program's steps are optional: without them the record has neither the type nor a section
    // of the program's own.
    reports->setLocal(nullptr);
    // The time is passed in rather than read from the clock, so both date forms can be compared
    // exactly. UTC appears in DateText as the offset +00:00.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    const QDomDocument record = reports->CreateRecord(nullptr, nullptr, when);
    const QDomElement root = parsed(record.toByteArray()).documentElement();
    EXPECT_EQ(childNames(root), QStringList({"Version", "DateUnix", "DateText", "Application", "System"}));
    EXPECT_EQ(root.firstChildElement("DateUnix").text(), "1700000000");
    EXPECT_EQ(root.firstChildElement("DateText").text(), "2023-11-14T22:13:20+00:00");
}

}  // namespace
}  // namespace zentyr::net
