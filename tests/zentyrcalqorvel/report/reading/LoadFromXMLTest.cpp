// Opening a saved report: outside input. A refused file leaves the shown report, its pages and
// the program as they were and says once, naming the file, why it was refused.
#include "tests/support/TestFiles.h"
#include "tests/zentyrcalqorvel/report/reading/ReadingFixture.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace zentyr::qorvel::testing {
namespace {

class LoadFromXML : public ReadingTest {
protected:
    void SetUp() override
    {
        // A good report is loaded first so that a refusal has something it could damage. The
        // document text and pages are kept for comparison, and the call list is cleared so that
        // later calls stand out.
        ASSERT_TRUE(reader.LoadFromXML(fixturePath("v2-all-sections.xml")));
        shownDocument = reader.mReportXML.toString();
        shownPages = spy.pages;
        spy.calls.clear();
    }
    // An existing file of the same name is overwritten. The file closes when the function returns,
    // so its bytes are on disk before the reader opens the path.
    static QString written(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir::home().filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The refusal's message; empty, the test failed, when there was not exactly one.
    QString expectRefused(const QString& path)
    {
        // One answer is queued for the one message expected. The count of shown dialogs adds up
        // over the service's life, so a test that calls this twice must put a new service in place
        // between the calls.
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        EXPECT_FALSE(reader.LoadFromXML(path));
        EXPECT_EQ(dialogs.shown().size(), 1u);
        // Without this return the next line would take the front of an empty list.
        if (dialogs.shown().size() != 1u)
            return {};
        const ui::DialogRequest& shown = dialogs.shown().front();
        EXPECT_EQ(shown.kind, ui::DialogKind::Message);
        EXPECT_TRUE(shown.message.startsWith("The report could not be opened.\n" + path + ": "))
            << shown.message.toStdString();
        EXPECT_TRUE(dialogs.problems().isEmpty());
        // The reader must refuse before it touches the window: no calls at all, not merely the
        // same pages at the end.
        EXPECT_TRUE(spy.calls.isEmpty()) << spy.calls.join('\n').toStdString();
        EXPECT_EQ(spy.pages, shownPages);
        EXPECT_EQ(reader.mReportXML.toString(), shownDocument);
        return shown.message;
    }

    QString shownDocument;
    std::array<QStringList, 7> shownPages;
};

TEST_F(LoadFromXML, HostileAndDamagedFilesAreRefused)
{
    struct Row {
        const char* file;
        const char* reason;  // part of the message
    };
    const Row rows[] = {
        {"hostile-cut-in-a-tag.xml", "line 2"},
        {"hostile-binary-noise.xml", "line 1"},
        {"hostile-empty.xml", "line"},
        {"hostile-invalid-utf8.xml", "incorrectly encoded"},
        {"hostile-billion-laughs.xml", "document type declarations with declarations are not accepted"},
        {"no-such-report.xml", "no-such-report.xml"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // A new service for each file, because the helper expects exactly one dialog.
        dialogs = ui::ScriptedDialogService();
        const QString message = expectRefused(fixturePath(row.file));
        EXPECT_TRUE(message.contains(row.reason)) << message.toStdString();
    }
}

TEST_F(LoadFromXML, AnExternalEntityIsNeverFetched)
{
    const QString secret = written("secret.txt", "SECRET-OF-THE-HOME");
    QByteArray xml = test::readFile(fixturePath("hostile-external-entity.xml"));
    // The fixture has a placeholder where the real location belongs. It is filled in at run time
    // so that the entity points at a file that exists and could be read, and a refusal is then not
    // just a failed lookup.
    xml.replace("file://HOME/secret.txt", QUrl::fromLocalFile(secret).toEncoded());
    const QString path = written("hostile-external-entity.xml", xml);
    const QString message = expectRefused(path);
    // An empty message would pass the next check without proving anything.
    ASSERT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains("SECRET"));
    EXPECT_FALSE(globals.Displayname.contains("SECRET"));
}

TEST_F(LoadFromXML, DeepAndLargeFilesAreRefused)
{
    // The tags are never closed, so the text is also malformed, but the depth limit must be what
    // stops it, well before all 100,000 levels are built.
    const QString deep = written("hostile-nested-100000.xml", QByteArray("<a>").repeated(100000));
    EXPECT_TRUE(expectRefused(deep).contains("nested deeper than 256"));

    dialogs = ui::ScriptedDialogService();
    // Apart from the 20 MiB of text in its name, this is an ordinary version 2 report, so size is
    // the only ground for refusal.
    QByteArray large = "<Qorvel><Version>2</Version><DisplayName>";
    large += QByteArray(20 * 1024 * 1024, 'x') + "</DisplayName></Qorvel>";
    EXPECT_TRUE(expectRefused(written("hostile-20-MiB.xml", large)).contains("larger than the limit"));

    dialogs = ui::ScriptedDialogService();
    // The path exists but can't be read as a file. Only the refusal itself is checked here, not
    // its wording.
    expectRefused(QDir::homePath());  // a folder
}

// 80 KB of readings would hold the program for half a minute and take gigabytes to show.
TEST_F(LoadFromXML, ReportsWithMoreReadingsThanAnyReportAreRefused)
{
    // One reading, repeated below to build each oversized section.
    const QByteArray lum = "<lum>1;2;3</lum>";
    const struct {
        const char* name;
        QByteArray xml;
        const char* reason;
    } rows[] = {
        {"5,000 uniformity readings",
         "<Qorvel><Version>2</Version><uniformity><bright><title>100%</title>" + lum.repeated(5000) +
             "</bright></uniformity></Qorvel>",
         "\"bright\" holds 5000 readings"},
        {"5,000 contrast rows",
         "<Qorvel><Version>2</Version><contrast>" +
             QByteArray("<meas><black>0;0;0</black><white>1;1;1</white></meas>").repeated(5000) +
             "</contrast></Qorvel>",
         "\"contrast\" holds 5000 entries"},
        {"500 uniformity sets of nine", "<Qorvel><Version>2</Version><uniformity>" +
             ("<bright>" + lum.repeated(9) + "</bright>").repeated(500) + "</uniformity></Qorvel>",
         "500 tone and uniformity sets"},
        {"8 uniformity sets of 500", "<Qorvel><Version>2</Version><uniformity>" +
             ("<bright>" + lum.repeated(500) + "</bright>").repeated(8) + "</uniformity></Qorvel>",
         "\"bright\" holds 500 readings"},
    };
    // Each row goes over a different limit. 500 sets of nine stay within the readings allowed for
    // a set but are too many sets, while 8 sets of 500 are few enough sets with too many readings
    // in each.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs = ui::ScriptedDialogService();
        const QString message = expectRefused(written("many-readings.xml", row.xml));
        EXPECT_TRUE(message.contains(row.reason)) << message.toStdString();
    }
}

TEST_F(LoadFromXML, ReadableFiles)
{
    struct Row {
        const char* file;
        const char* displayName;
    };
    // A different encoding and a document type without declarations are both accepted. The
    // expected name is decoded from UTF-8 because it has an accented letter.
    const Row rows[] = {{"v2-utf16.xml", "Écran 16"}, {"v2-plain-doctype.xml", "Doctype"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        EXPECT_TRUE(reader.LoadFromXML(fixturePath(row.file)));
        EXPECT_EQ(globals.Displayname, QString::fromUtf8(row.displayName));
    }
    EXPECT_TRUE(dialogs.shown().empty());

    // Sections written as text are present but give their charts nothing.
    spy.calls.clear();
    // Text in place of child elements is no error. The sections are simply empty, so the rating is
    // the one chart filled and no paragraph is written.
    EXPECT_TRUE(reader.LoadFromXML(fixturePath("v2-sections-as-text.xml")));
    EXPECT_EQ(spy.charts(), QStringList{"FillMonitorRating"});
    EXPECT_TRUE(spy.calls.filter("paragraph").isEmpty());

    spy.calls.clear();
    EXPECT_TRUE(reader.LoadFromXML(fixturePath("v1-overflow.xml")));
    // Numbers too large for a double are not refused. They reach the chart as infinities with
    // their sign kept.
    EXPECT_EQ(spy.charts().first(), "FillContrast [(0 -inf 0)] [(0 inf 0)]");
}

}  // namespace
}  // namespace zentyr::qorvel::testing

namespace zentyr::qorvel::testing {
namespace {

TEST(ParseReport, TheBoundsOfWhatIsRead)
{
    // Builds a well-formed document of exactly the given depth, so 256 and 257 differ in nothing
    // but the level that crosses the limit.
    const auto nested = [](int depth) {
        return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    };
    struct Row {
        const char* name;
        QByteArray xml;
        // Kept as a plain number so that it can be compared directly with the result's code, which
        // is 0 when the document was read.
        int refusal;  // 0: read
    };
    // Limits are tested in pairs, at the bound and one past it. For 2048 elements the sum is 1
    // root + 6 * (1 + 340) + 1 = 2048, and a second x makes 2049. Sixteen tone sets of 64 readings
    // come to 1 + 1 + 16 * 65 = 1042 elements and so stay under that total. In version 1 each
    // uniformity element is a set of its own, with its readings directly inside.
    const Row rows[] = {
        {"256 levels", nested(256), 0},
        {"257 levels", nested(257), int(ReportRefusal::TooDeep)},
        {"predefined entities", "<Qorvel><DisplayName>A &amp; B &#65;</DisplayName></Qorvel>", 0},
        {"an undeclared entity under an external DTD",
         "<!DOCTYPE Qorvel SYSTEM \"report.dtd\"><Qorvel><DisplayName>&name;</DisplayName></Qorvel>",
         int(ReportRefusal::EntityReference)},
        {"an empty internal subset", "<!DOCTYPE Qorvel []><Qorvel/>", int(ReportRefusal::DeclaredSubset)},
        {"two roots", "<Qorvel/><Qorvel/>", int(ReportRefusal::NotWellFormed)},
        {"512 patches", "<Qorvel><coloraccuracy>" + QByteArray("<sample/>").repeated(512) + "</coloraccuracy></Qorvel>",
         0},
        {"513 patches",
         "<Qorvel><coloraccuracy>" + QByteArray("<sample/>").repeated(513) + "</coloraccuracy></Qorvel>",
         int(ReportRefusal::TooMany)},
        {"2048 elements", "<Qorvel>" + ("<s>" + QByteArray("<l/>").repeated(340) + "</s>").repeated(6) + "<x/></Qorvel>",
         0},
        {"2049 elements",
         "<Qorvel>" + ("<s>" + QByteArray("<l/>").repeated(340) + "</s>").repeated(6) + "<x/><x/></Qorvel>",
         int(ReportRefusal::TooMany)},
        {"16 tone sets of 64 readings",
         "<Qorvel><tone>" + ("<set>" + QByteArray("<lum/>").repeated(64) + "</set>").repeated(16) + "</tone></Qorvel>", 0},
        {"a tone set of 65 readings", "<Qorvel><tone><set>" + QByteArray("<lum/>").repeated(65) + "</set></tone></Qorvel>",
         int(ReportRefusal::TooMany)},
        // A set's title is no reading.
        {"a titled tone set of 64 readings",
         "<Qorvel><tone><set><title>G</title>" + QByteArray("<lum/>").repeated(64) + "</set></tone></Qorvel>", 0},
        {"a titled uniformity set of 64 readings",
         "<Qorvel><uniformity><bright><title>100%</title>" + QByteArray("<lum/>").repeated(64) +
             "</bright></uniformity></Qorvel>",
         0},
        {"a titled tone set of 65 readings",
         "<Qorvel><tone><set><title>G</title>" + QByteArray("<lum/>").repeated(65) + "</set></tone></Qorvel>",
         int(ReportRefusal::TooMany)},
        {"65 readings in a uniformity set of version 1",
         "<Qorvel><uniformity>" + QByteArray("<c/>").repeated(65) + "</uniformity></Qorvel>",
         int(ReportRefusal::TooMany)},
        {"17 uniformity sets of version 1",
         QByteArray("<Qorvel>") + QByteArray("<uniformity><c/></uniformity>").repeated(17) + "</Qorvel>",
         int(ReportRefusal::TooMany)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const base::Result<QDomDocument> parsed = parseReport(row.xml);
        // The message is fetched only after a failure, since a document that was read has no error
        // to ask for.
        EXPECT_EQ(parsed.code(), row.refusal) << (parsed.ok() ? std::string() : parsed.error().message);
    }
    // The set has 66 children, one of them its title. The message must say 65, the number of
    // readings without it.
    const base::Result<QDomDocument> titled =
        parseReport("<Qorvel><tone><set><title>G</title>" + QByteArray("<lum/>").repeated(65) + "</set></tone></Qorvel>");
    ASSERT_FALSE(titled.ok());
    EXPECT_NE(titled.error().message.find("\"set\" holds 65 readings"), std::string::npos) << titled.error().message;
    // Predefined entities and character references are still resolved: &amp; becomes an ampersand
    // and &#65; the letter A. Only references to other entities are refused.
    EXPECT_EQ(
        parseReport("<Qorvel><DisplayName>A &amp; B &#65;</DisplayName></Qorvel>").value().documentElement().text(),
        "A & B A");
}

}  // namespace
}  // namespace zentyr::qorvel::testing
