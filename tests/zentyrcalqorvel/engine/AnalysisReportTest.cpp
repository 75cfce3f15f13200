// The analysis report document, saved and read back by a stream reader of its own (never the
// writer's DOM): frame, sections and their order, value texts in any locale, the texts a
// report could not hold, and the failures that must leave the document as it was.
#include "zentyrcalqorvel/engine/AnalysisReport.h"

#include <QLocale>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

namespace zentyr::qorvel::report {
namespace {

// One element as read back: its name, its text when it is a leaf, its children.
struct Node {
    QString name;
    QString text;
    std::vector<Node> children;
    // Records only that the element had attributes; the report is expected to have none.
    bool attributes = false;

    // Names in document order with repeats kept, so one comparison checks presence, order and
    // count.
    QStringList childNames() const
    {
        QStringList names;
        for (const Node& child : children)
            names << child.name;
        return names;
    }
    // Returns the first child of that name. A missing one throws, which fails the test instead of
    // comparing against an empty node. The reference points into this node, so the root has to
    // outlive it.
    const Node& child(const QString& childName) const
    {
        for (const Node& c : children)
            if (c.name == childName)
                return c;
        throw std::out_of_range(childName.toStdString());
    }
};

// Expects the reader on a start element and leaves it on the matching end element. For
// <a><b>x</b></a> the inner call stops on </b>, so the next end the outer loop sees is its own
// </a>. The atEnd() test stops the loop on broken input, where no end element would come.
Node readElement(QXmlStreamReader& reader)
{
    Node node;
    node.name = reader.name().toString();
    // Name and attributes are taken before the first readNext(), which moves the reader off the
    // start element.
    node.attributes = !reader.attributes().isEmpty();
    while (reader.readNext() != QXmlStreamReader::EndElement && !reader.atEnd()) {
        if (reader.isStartElement())
            node.children.push_back(readElement(reader));
        else if (reader.isCharacters())
            node.text += reader.text();
    }
    return node;
}

// The saved bytes read back; fails the test on anything but well-formed XML.
Node readBack(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    Node root;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            root = readElement(reader);
    }
    // An error also makes atEnd() true, so the loop ends and the error is reported here. It is an
    // EXPECT because the ASSERT macros do not compile in a function that returns a value.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return root;
}

// Searches the whole tree below the node and stops at the first attribute found.
bool anyAttribute(const Node& node)
{
    if (node.attributes)
        return true;
    for (const Node& child : node.children)
        if (anyAttribute(child))
            return true;
    return false;
}

// Makes a recognisable triple from one number: xyz(10) is written as "10.0000;11.0000;12.0000", so
// a value in the report can be traced to its argument.
XYZColor xyz(double v) { return {v, v + 1, v + 2}; }

// White is the last argument, xyz(40), although the section holds it second.
void gamut(QDomDocument& d) { writeGamut(d, xyz(0), xyz(10), xyz(20), xyz(30), xyz(40)); }
void uniformity(QDomDocument& d)
{
    UniformityReadings readings{};
    for (int level = 0; level < 4; ++level)
        for (int cell = 0; cell < 9; ++cell)
            readings[size_t(level)][size_t(cell)] = xyz(level * 10 + cell);
    writeUniformity(d, readings);
}
void tone(QDomDocument& d)
{
    // The 2 is the number of readings in each set, and there is one set for each title.
    writeTone(d, {"2.2", "1.8", "sRGB"}, 2, {{xyz(1), xyz(2)}, {xyz(3), xyz(4)}, {xyz(5), xyz(6)}});
}
void contrast(QDomDocument& d)
{
    // Blacks start at 0 to 4 and whites at 5 to 9, so the last pair is xyz(4) with xyz(9).
    writeContrast(d, {xyz(0), xyz(1), xyz(2), xyz(3), xyz(4)}, {xyz(5), xyz(6), xyz(7), xyz(8), xyz(9)});
}
// Lists are matched by index: "Movie" gets black xyz(1) and white xyz(3).
void osd(QDomDocument& d) { writeOsd(d, {"Standard", "Movie"}, {xyz(0), xyz(1)}, {xyz(2), xyz(3)}); }
void accuracy(QDomDocument& d)
{
    ColourAccuracy a;
    a.names = {"A1", "A2", "A3"};
    a.originColorsLab = {{50, 1, 2}, {60, 3, 4}, {70, 5, 6}};
    a.measuredColorsLab = {{51, 1, 2}, {61, 3, 4}, {71, 5, 6}};
    // Not in order, with the smallest in the middle, so the minimum cannot come from the first or
    // last entry. The mean is (2 + 1 + 3) / 3 = 2.
    a.deltaE = {2, 1, 3};
    // One-digit channels are included to show the padding to three digits.
    a.measuredColorsRGB = {QColor(255, 0, 128), QColor(5, 5, 5), QColor(0, 0, 0)};
    writeColourAccuracy(d, a);
}

using Writer = std::function<void(QDomDocument&)>;

class AnalysisReportTest : public testing::Test {
protected:
    // The default locale belongs to the whole process, so the one the locale test sets must not
    // reach later tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    // Starts a new document, applies the writers in the given order and returns what a reader
    // finds in the saved bytes. The document is a member, so a second call in one test meets what
    // the first one left.
    Node run(const std::vector<Writer>& writers, const QString& displayName = "Studio")
    {
        newRun(document, displayName);
        for (const Writer& write : writers)
            write(document);
        return readBack(serialise(document));
    }
    QDomDocument document;
};

TEST_F(AnalysisReportTest, EachRunHasItsFrameAndTheSectionsOfTheTestsThatRan)
{
    const struct {
        const char* name;
        std::vector<Writer> writers;
        QStringList children;
    } rows[] = {
        {"no test", {}, {"Version", "DisplayName"}},
        {"brightness and contrast only", {contrast}, {"Version", "DisplayName", "contrast"}},
        {"tone only", {tone}, {"Version", "DisplayName", "tone"}},
        {"gamut, then a cancelled test that writes nothing", {gamut}, {"Version", "DisplayName", "gamut"}},
        {"all six",
         {gamut, uniformity, tone, contrast, osd, accuracy},
         {"Version", "DisplayName", "gamut", "uniformity", "tone", "contrast", "osd", "coloraccuracy"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Node root = run(row.writers);
        EXPECT_EQ(root.name, "Qorvel");
        // The whole list is compared, so a missing, additional or misplaced section fails.
        EXPECT_EQ(root.childNames(), row.children);
        EXPECT_EQ(root.child("Version").text, "2");
        EXPECT_EQ(root.child("DisplayName").text, "Studio");
        EXPECT_FALSE(anyAttribute(root));
    }
}

TEST_F(AnalysisReportTest, SectionsHoldTheirChildrenInTheWrittenOrder)
{
    const Node root = run({gamut, uniformity, tone, contrast, osd, accuracy});

    const Node& gamutSection = root.child("gamut");
    EXPECT_EQ(gamutSection.childNames(), (QStringList{"black", "white", "red", "green", "blue"}));
    EXPECT_EQ(gamutSection.child("white").text, "40.0000;41.0000;42.0000") << "white is written second";
    EXPECT_EQ(gamutSection.child("red").text, "10.0000;11.0000;12.0000");

    const Node& uniformitySection = root.child("uniformity");
    // An ASSERT, because the loop below indexes four children.
    ASSERT_EQ(uniformitySection.children.size(), 4u);
    const QStringList titles{"Uniformity for Brightness 100%", "Uniformity for Brightness 83%",
                             "Uniformity for Brightness 67%", "Uniformity for Brightness 50%"};
    for (size_t i = 0; i < 4; ++i) {
        const Node& bright = uniformitySection.children[i];
        EXPECT_EQ(bright.name, "bright");
        EXPECT_EQ(bright.child("title").text, titles[qsizetype(i)]);
        EXPECT_EQ(bright.childNames().count("lum"), 9);
    }
    // Child 0 is the title, so child 1 is the first cell. The section begins with the highest
    // level, so the 100% block holds the readings that start at 30.
    EXPECT_EQ(uniformitySection.children[0].children[1].text, "30.0000;31.0000;32.0000") << "level 3 first, cell 0";

    const Node& toneSection = root.child("tone");
    ASSERT_EQ(toneSection.childNames(), (QStringList{"set", "set", "set"}));
    EXPECT_EQ(toneSection.children[0].child("title").text, "2.2");
    EXPECT_EQ(toneSection.children[2].child("title").text, "sRGB");
    EXPECT_EQ(toneSection.children[1].childNames(), (QStringList{"title", "lum", "lum"}));

    const Node& contrastSection = root.child("contrast");
    ASSERT_EQ(contrastSection.childNames(), (QStringList{"meas", "meas", "meas", "meas", "meas"}));
    EXPECT_EQ(contrastSection.children[4].childNames(), (QStringList{"black", "white"}));
    EXPECT_EQ(contrastSection.children[4].child("white").text, "9.0000;10.0000;11.0000");

    const Node& osdSection = root.child("osd");
    ASSERT_EQ(osdSection.children.size(), 2u);
    EXPECT_EQ(osdSection.children[1].childNames(), (QStringList{"title", "black", "white"}));
    EXPECT_EQ(osdSection.children[1].child("title").text, "Movie");

    const Node& accuracySection = root.child("coloraccuracy");
    // The summary comes before the samples, so the first sample is child 3.
    EXPECT_EQ(accuracySection.childNames(), (QStringList{"min", "max", "avg", "sample", "sample", "sample"}));
    EXPECT_EQ(accuracySection.child("min").text, "1.0000");
    EXPECT_EQ(accuracySection.child("max").text, "3.0000");
    EXPECT_EQ(accuracySection.child("avg").text, "2.0000");
    const Node& first = accuracySection.children[3];
    EXPECT_EQ(first.childNames(), (QStringList{"name", "oLab", "mLab", "deltaE", "mRGB"}));
    EXPECT_EQ(first.child("name").text, "A1");
    EXPECT_EQ(first.child("oLab").text, "50.0000;1.0000;2.0000");
    EXPECT_EQ(first.child("deltaE").text, "2.0000");
    // Each channel is padded with zeros to three digits, as 0 becomes 000.
    EXPECT_EQ(first.child("mRGB").text, "255;000;128");
    EXPECT_EQ(accuracySection.children[4].child("mRGB").text, "005;005;005");
}

TEST_F(AnalysisReportTest, NumbersTakeAPointAndNoGroupingInAnyLocale)
{
    // German and French use a decimal comma and group thousands: a number formatted by the German
    // locale would read 1.234,5000.
    for (const char* locale : {"C", "de_DE", "fr_FR"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        const Node root = run({[](QDomDocument& d) { writeContrast(d, {{-0.0012, 1234.5, 0.5}}, {{1, 2, 108.883}}); }});
        const Node& meas = root.child("contrast").children.at(0);
        // Always four decimals: 1234.5 is filled up with zeros and the sign of a small negative
        // value is kept.
        EXPECT_EQ(meas.child("black").text, "-0.0012;1234.5000;0.5000");
        EXPECT_EQ(meas.child("white").text, "1.0000;2.0000;108.8830");
    }
}

TEST_F(AnalysisReportTest, AColourAccuracyWithoutPatchesSaysZero)
{
    // With no patches there is no smallest value and nothing to divide the sum by, so the three
    // summary values are written as zero and no sample follows.
    const Node root = run({[](QDomDocument& d) { writeColourAccuracy(d, {}); }});
    const Node& section = root.child("coloraccuracy");
    EXPECT_EQ(section.childNames(), (QStringList{"min", "max", "avg"}));
    for (const Node& value : section.children)
        EXPECT_EQ(value.text, "0.0000");
}

TEST_F(AnalysisReportTest, TextsReadBackAsTypedAndCharactersXmlCannotHoldAsReplacement)
{
    const struct {
        const char* name;
        QString typed;
        // Each character that XML 1.0 does not allow becomes one U+FFFD. The emoji is also two
        // surrogates in a QString, but a valid pair, so it has to pass unchanged.
        QString readBack;
    } rows[] = {
        {"reserved characters", "Studio <A&B> \"1\" 'x'", "Studio <A&B> \"1\" 'x'"},
        {"a control character from an EDID", QStringLiteral("Panel\u0001X"), QStringLiteral("Panel\uFFFDX")},
        {"half a surrogate pair", QString("A") + QChar(0xD800) + "B", QStringLiteral("A\uFFFDB")},
        {"tab and line breaks stay", "a\tb\nc", "a\tb\nc"},
        {"beyond the basic plane", QStringLiteral("Ä \U0001F600"), QStringLiteral("Ä \U0001F600")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The same text is used as display name and as preset title, so both ways into the
        // document are checked.
        const Node root = run({[&](QDomDocument& d) { writeOsd(d, {row.typed}, {xyz(0)}, {xyz(1)}); }}, row.typed);
        EXPECT_EQ(root.child("DisplayName").text, row.readBack);
        EXPECT_EQ(root.child("osd").children.at(0).child("title").text, row.readBack);
    }
}

TEST_F(AnalysisReportTest, TheSavedFormIsUtf8WithADeclarationAndNoIndentation)
{
    newRun(document, QStringLiteral("Äx"));
    contrast(document);
    const QByteArray bytes = serialise(document);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << bytes.left(60).toStdString();
    // "Ä" has to be the two UTF-8 bytes C3 84, not a character reference or a single Latin-1 byte.
    EXPECT_TRUE(bytes.contains("<DisplayName>\xC3\x84x</DisplayName>"));
    // Cut at the root element, so a line break after the declaration does not count.
    const QByteArray body = bytes.mid(bytes.indexOf("<Qorvel>"));
    EXPECT_FALSE(body.contains('\n') || body.contains("> ")) << "no whitespace-only text between elements";
}

TEST_F(AnalysisReportTest, ASecondRunStartsANewDocument)
{
    (void)run({gamut, uniformity});
    // Uses the same document as the run above, whose gamut and uniformity sections must be gone.
    const Node second = run({contrast}, "Second");
    EXPECT_EQ(second.childNames(), (QStringList{"Version", "DisplayName", "contrast"}));
    EXPECT_EQ(second.child("DisplayName").text, "Second");
}

TEST_F(AnalysisReportTest, WritingWithoutADocumentRaisesAndAppendsNothing)
{
    const std::vector<Writer> writers{gamut, uniformity, tone, contrast, osd, accuracy};
    for (const Writer& write : writers) {
        // A document that newRun has not touched has no root element. Each writer gets its own, so
        // nothing left by one can hide a failure of the next.
        QDomDocument none;
        EXPECT_ANY_THROW(write(none));
        EXPECT_TRUE(none.firstChild().isNull());
    }
}

TEST_F(AnalysisReportTest, AWriterOffTheGuiThreadRaisesAndAppendsNothing)
{
    newRun(document, "Studio");
    bool raised = false;
    // Caught inside the thread, because an exception that leaves a std::thread's function ends the
    // whole process.
    std::thread([&] {
        try {
            gamut(document);
        } catch (const std::logic_error&) {
            raised = true;
        }
    }).join();
    // Read only after join(), so the thread has finished with both the flag and the document.
    EXPECT_TRUE(raised);
    EXPECT_EQ(readBack(serialise(document)).childNames(), (QStringList{"Version", "DisplayName"}));
}

TEST_F(AnalysisReportTest, AShortListRaisesToTheCallerAndLeavesNoUnfinishedSection)
{
    ColourAccuracy unnamed;
    // Two measured colours, and in each case exactly one of the other lists is one entry short.
    unnamed.measuredColorsLab = {{50, 0, 0}, {60, 1, 1}};
    unnamed.originColorsLab = unnamed.measuredColorsLab;
    unnamed.deltaE = {1, 2};
    unnamed.measuredColorsRGB = {QColor(1, 2, 3), QColor(4, 5, 6)};
    unnamed.names = {"only one"};
    ColourAccuracy noDeltaE = unnamed;
    // The names are filled up again, so the differences are the only short list in this copy.
    noDeltaE.names = {"one", "two"};
    noDeltaE.deltaE = {1};
    const struct {
        const char* name;
        std::function<void(QDomDocument&)> write;
    } rows[] = {
        {"tone without a second title", [](QDomDocument& d) { writeTone(d, {"only one"}, 1, {{xyz(0)}, {xyz(1)}}); }},
        {"tone without a second set", [](QDomDocument& d) { writeTone(d, {"one", "two"}, 1, {{xyz(0)}}); }},
        {"contrast without a second white", [](QDomDocument& d) { writeContrast(d, {xyz(0), xyz(1)}, {xyz(2)}); }},
        {"presets without a second black", [](QDomDocument& d) { writeOsd(d, {"a", "b"}, {xyz(0)}, {xyz(1), xyz(2)}); }},
        {"presets without a second white", [](QDomDocument& d) { writeOsd(d, {"a", "b"}, {xyz(0), xyz(1)}, {xyz(2)}); }},
        {"accuracy without a second name", [unnamed](QDomDocument& d) { writeColourAccuracy(d, unnamed); }},
        {"accuracy without a second difference", [noDeltaE](QDomDocument& d) { writeColourAccuracy(d, noDeltaE); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        newRun(document, "Studio");
        // A complete section is written first, so the comparison also shows that earlier results
        // survive the failure.
        gamut(document);
        const QByteArray before = serialise(document);
        EXPECT_ANY_THROW(row.write(document));
        // Compares the saved bytes, so even an empty section element left behind would show.
        EXPECT_EQ(serialise(document), before);
    }
}

}  // namespace
}  // namespace zentyr::qorvel::report
