// The update document readers, the version comparison, the version texts and the link, on a
// running version 6.2.0 with build 3 of "ZentyrCal".
#include "common/net/SoftwareUpdateCheck.h"
#include "common/texts/TextLookup.h"
#include "tests/common/net/RunningVersion.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <gtest/gtest.h>

namespace zentyr::net {
namespace {

// A whole document: both product records with their language elements.
QByteArray
updateDocument(const QByteArray& platform = "Macintosh", const QByteArray& upgrade = "Upgrade",
               const QByteArray& languages = "<ENU><URL>https://u.test/?#lang#</URL><Reason>Fixes</Reason></ENU>")
{
    // The Windows record with version 9.9 comes first, so a reader that ignored the platform would
    // return 9.9 instead of 6.3. The platform and upgrade arguments name both the opening and the
    // closing tag, so a changed name still gives well-formed XML: passing "Other" as upgrade
    // yields a document without an Upgrade record. The languages text goes into both Macintosh
    // records.
    return "<Updates><Windows><Update><Version>9.9</Version></Update></Windows><" + platform + "><Update>" +
        "<Version>6.3</Version><Build>17</Build>" + languages + "</Update><" + upgrade +
        "><Version>7.0</Version><Build>2</Build>" + languages + "</" + upgrade + "></" + platform + "></Updates>";
}

// Records what the check would show or open in lists, so a test can compare exact messages and
// links. GoogleTest builds a new fixture for each test, so the lists start empty there, but within
// one test they accumulate.
class UpdateDocumentTest : public testing::Test {
protected:
    // The hooks are replaced after check has been constructed from the environment; the tests rely
    // on check calling the replacements.
    void SetUp() override
    {
        environment.messageBox = [this](const QString& text) { messages << text; };
        environment.openInBrowser = [this](const QUrl& url) { opened << url; };
        environment.showUpToDate = [this](const QString& line) { upToDateLines << line; };
    }
    // The interface language is set through free functions and outlives the fixture, so it goes
    // back to English here for the tests that expect ENU links and English texts.
    void TearDown() override
    {
        texts::setTranslations(QString(), QString());
        ASSERT_TRUE(texts::setInterfaceLanguage("en"));
    }
    // Each call replaces the content of xml with the new document. A missing Macintosh element
    // gives a null element, not a failure. EXPECT is used because the ASSERT macros need a
    // function returning void.
    QDomElement platformOf(const QByteArray& document)
    {
        EXPECT_TRUE(xml.setContent(document));
        return SoftwareUpdateCheck::FindChild(xml.documentElement(), "Macintosh");
    }

    // Must stay the first member: the two references below bind into it and check is built from
    // one of them, and members are initialised in declaration order.
    test::RunningZentyrCal running;
    UpdateEnvironment& environment = running.environment;
    bool& ctrl = running.ctrl;
    SoftwareUpdateCheck check{environment};
    QDomDocument xml;
    QStringList messages, upToDateLines;
    QList<QUrl> opened;
};

TEST(CheckVersionTest, OnlyMajorMinorAndThirdCount)
{
    struct Row {
        const char* version;
        bool later;
    };
    const Row rows[] = {{"6.3", true},      {"6.2.1", true},  {"7", true},      {"06.02.01", true}, {"6.2.1.5", true},
                        {"6.2", false},     {"6.2.0", false}, {"6.1.9", false}, {"5.9.9", false},   {"6.2.x", false},
                        {"6.2.0.5", false}, {"", false},      {"x.y.z", false}, {"6.2.3b", true},   {"6.10", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        EXPECT_EQ(SoftwareUpdateCheck::CheckVersion(6, 2, 0, row.version, "3"), row.later);
        // The build never changes the answer: 6.2.0 with build 99999 is still not later than the
        // running 6.2.0.
        for (const char* build : {"", "0", "99999", "garbage"})
            EXPECT_EQ(SoftwareUpdateCheck::CheckVersion(6, 2, 0, row.version, build), row.later) << build;
    }
    // The digits before the first other character give the value; with none, as in "x", it is 0.
    EXPECT_DOUBLE_EQ(leadingNumber("3b"), 3.0);
    EXPECT_DOUBLE_EQ(leadingNumber("x"), 0.0);
    EXPECT_DOUBLE_EQ(leadingNumber("06"), 6.0);
}

TEST_F(UpdateDocumentTest, ProductRecordsAreRead)
{
    const QDomElement mac = platformOf(updateDocument());
    QString version, build, url, reason;
    ASSERT_TRUE(check.GetProductInfoFromXmlNode(mac, "Update", version, build, url, reason));
    EXPECT_EQ(version, "6.3");
    EXPECT_EQ(build, "17");
    EXPECT_EQ(url, "https://u.test/?#lang#");
    EXPECT_EQ(reason, "Fixes");
    // The same four strings are passed again, so the second read has to overwrite the values of
    // the Update record.
    ASSERT_TRUE(check.GetProductInfoFromXmlNode(mac, "Upgrade", version, build, url, reason));
    EXPECT_EQ(version, "7.0");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(UpdateDocumentTest, LanguageElementOfTheInterfaceElseEnglish)
{
    // The translations are loaded from the directory named by this environment variable; if French
    // cannot be set, the assertion below ends the test.
    texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), "update");
    ASSERT_TRUE(texts::setInterfaceLanguage("fr"));
    QString version, build, url, reason;
    ASSERT_TRUE(check.GetProductInfoFromXmlNode(platformOf(updateDocument()), "Update", version, build, url, reason))
        << "a document with only ENU serves every language";
    EXPECT_EQ(reason, "Fixes");
    // With both elements present, the one for the interface language wins over ENU.
    const QByteArray both = "<FRA><URL>https://u.test/fr</URL><Reason>Corrections</Reason></FRA>"
                            "<ENU><URL>https://u.test/</URL><Reason>Fixes</Reason></ENU>";
    ASSERT_TRUE(check.GetProductInfoFromXmlNode(platformOf(updateDocument("Macintosh", "Upgrade", both)), "Update",
                                                version, build, url, reason));
    EXPECT_EQ(reason, "Corrections");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(UpdateDocumentTest, MissingPartsShowTheParsingMessage)
{
    const QString parsing = "SoftwareUpdateCheck.GetProductInfoFromXmlNode - error while parsing xml file";
    // Each row lacks just one thing the reader needs: a usable language element, the requested
    // record, Build or Reason.
    struct Row {
        const char* name;
        QByteArray document;
        const char* product;
    };
    const Row rows[] = {
        {"neither the current language nor ENU",
         updateDocument("Macintosh", "Upgrade", "<DEU><URL>https://d</URL><Reason>r</Reason></DEU>"), "Update"},
        {"Update without Upgrade", updateDocument("Macintosh", "Other"), "Upgrade"},
        {"no Build",
         "<U><Macintosh><Update><Version>6.3</Version><ENU><URL>u</URL><Reason>r</Reason></ENU>"
         "</Update></Macintosh></U>",
         "Update"},
        {"no Reason",
         "<U><Macintosh><Update><Version>6.3</Version><Build>1</Build><ENU><URL>u</URL></ENU>"
         "</Update></Macintosh></U>",
         "Update"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The list would otherwise still hold the message of the previous row, and the comparison
        // below expects exactly one.
        messages.clear();
        // Distinct starting values show whether a failed read wrote anything. In the "no Build"
        // row the version 6.3 is present, yet it must not reach the caller.
        QString version = "v", build = "b", url = "u", reason = "r";
        EXPECT_FALSE(
            check.GetProductInfoFromXmlNode(platformOf(row.document), row.product, version, build, url, reason));
        EXPECT_EQ(messages, QStringList{parsing});
        EXPECT_EQ(version + build + url + reason, "vbur") << "left unchanged";
    }
}

TEST_F(UpdateDocumentTest, NamesIgnoreLetterCaseAndTextsStayAsTheyAre)
{
    // All element names are in lower case here, while the lookups ask for "Macintosh" and
    // "Update".
    const QDomElement mac = platformOf("<u><macintosh><update><version>\n 6.4 </version><build><![CDATA[5]]></build>"
                                       "<enu><url>https://a</url><reason>r</reason></enu></update></macintosh></u>");
    ASSERT_FALSE(mac.isNull());
    QString version, build, url, reason;
    ASSERT_TRUE(check.GetProductInfoFromXmlNode(mac, "Update", version, build, url, reason));
    EXPECT_EQ(version, "\n 6.4 ") << "the first text child, unchanged";
    // An element that exists but has no plain text child reads as empty and the read still
    // succeeds, unlike a missing Build element, which makes it fail.
    EXPECT_EQ(build, "") << "a CDATA section is no text";
    EXPECT_TRUE(platformOf("<u><Windows/></u>").isNull());
    // A name not found under a real node gives a null element; searching under a null node throws.
    // Callers therefore have to test the platform element before they look below it.
    EXPECT_THROW(SoftwareUpdateCheck::FindChild(QDomNode(), "Update"), NilObjectException)
        << "no Macintosh element: the lookup under it raises";
    EXPECT_THROW(SoftwareUpdateCheck::GetTextValueFromXmlNode(QDomNode()), NilObjectException);
}

TEST_F(UpdateDocumentTest, RecordReaders)
{
    // Nested elements land in the same flat record: A is first 1, then the A inside B replaces it
    // with 2, and C is found without naming B.
    ASSERT_TRUE(xml.setContent(QByteArray("<r><Rec><A>1</A><B><A>2</A><C>3</C></B></Rec></r>")));
    FieldRecord record;
    ASSERT_TRUE(check.ReadRecord(xml.documentElement(), "rec", record));
    EXPECT_EQ(SoftwareUpdateCheck::Find(record, "A"), "2") << "a later element of the name wins";
    EXPECT_EQ(SoftwareUpdateCheck::Find(record, "C"), "3");
    EXPECT_EQ(SoftwareUpdateCheck::Find(record, "Z"), "");
    // The requested name is appended to the message, which is why it ends in "Missing".
    EXPECT_FALSE(check.ReadRecord(xml.documentElement(), "Missing", record));
    EXPECT_EQ(
        messages,
        QStringList{"SoftwareUpdateCheck.ReadRecord.FindChild - there was an issue parsing the XML file Missing"});
}

TEST_F(UpdateDocumentTest, VersionTextsForDisplay)
{
    // A third part of 0 is left out, so 6.2.0 shows as 6.2; setting it to 1 below gives 6.2.1. The
    // build follows a dash only while ctrl is true.
    EXPECT_EQ(SoftwareUpdateCheck::GetAppVersionString(environment), "6.2");
    ctrl = true;
    EXPECT_EQ(SoftwareUpdateCheck::GetAppVersionString(environment), "6.2-3");
    ctrl = false;
    environment.running.third = 1;
    EXPECT_EQ(SoftwareUpdateCheck::GetAppVersionString(environment), "6.2.1");
    // The line is made from the version and build passed in, not from the running version, and
    // follows the same ctrl rule.
    check.CurrentIsLatest("6.3", "17");
    ctrl = true;
    check.CurrentIsLatest("6.3", "17");
    EXPECT_EQ(upToDateLines, (QStringList{"Latest Version: 6.3", "Latest Version: 6.3-17"}));
}

TEST_F(UpdateDocumentTest, LinkCompletion)
{
    struct Row {
        const char* name;
        const char* applicationName;
        QString link, completed;
    };
    // Only the first occurrence of a placeholder is replaced, so the second #lang# stays in the
    // link as it is. Blanks in the application name become underscores.
    const Row rows[] = {
        {"all four", "ZentyrCal", "https://u.test/go?#platform#&#product#&#version#&#lang#",
         "https://u.test/go?Platform=Mac&Product=ZentyrCal&Version=6.2&Lang=ENU"},
        {"#lang# twice", "ZentyrCal", "https://u.test/?#lang#&#lang#", "https://u.test/?Lang=ENU&#lang#"},
        {"blanks in the name", "Zentyr Cal", "https://u.test/?#product#", "https://u.test/?Product=Zentyr_Cal"},
        {"no placeholders", "ZentyrCal", "https://u.test/plain", "https://u.test/plain"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The name belongs to the whole process and stays set after the loop; the last row leaves
        // it at "ZentyrCal".
        QCoreApplication::setApplicationName(row.applicationName);
        // The link is completed in place, so the constant row needs a copy.
        QString link = row.link;
        SoftwareUpdateCheck::MakeUrlToGoTo(link);
        EXPECT_EQ(link, row.completed);
    }
}

TEST_F(UpdateDocumentTest, OnlyHttpsLinksAreOpened)
{
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "http://u.test/?#lang#", "https:///nohost",
                                "#platform#", "ftp://u.test/"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(check.OpenUrlToGoTo(refused));
    }
    EXPECT_TRUE(opened.isEmpty());
    // The placeholders are filled in before the browser hook gets the link.
    EXPECT_TRUE(check.OpenUrlToGoTo("https://u.test/get?#version#&#lang#"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://u.test/get?Version=6.2&Lang=ENU")});
}

}  // namespace
}  // namespace zentyr::net
