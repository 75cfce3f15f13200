// The report dictionary by the reader's edge cases: each row a small document, its root's
// children read as FillAll reads them, and the dictionary written out as nested text.
#include "zentyrcalqorvel/report/reading/ReportDictionary.h"
#include "tests/zentyrcalqorvel/report/reading/ReadingFixture.h"

namespace zentyr::qorvel::testing {
namespace {

// {key=value, key={...}} in entry order.
QString written(const ReportDictionary& dict)
{
    // An index walk keeps entry order visible, so an expected string checks order as well as
    // content. asDictionary giving null marks a plain text value; otherwise the function calls
    // itself for the nested dictionary, and a dictionary without entries comes out as {}.
    QStringList parts;
    for (int i = 0; i < dict.count(); ++i) {
        const ReportDictionary* nested = asDictionary(dict.valueAt(i));
        parts << dict.keyAt(i) + QLatin1Char('=') + (nested ? written(*nested) : asText(dict.valueAt(i)));
    }
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// Starts at the root element, so the root's own tag is absent from the result and its children
// become the top-level keys. Malformed XML fails the test inside documentOf and is then read as an
// empty document.
QString readRoot(const QByteArray& xml)
{
    const QDomDocument document = documentOf(xml);
    ReportDictionary dict;
    ReadFields(document.documentElement(), dict);
    return written(dict);
}

// The number comes from how often that exact name was asked for: the third "lum" gives lum2. A
// literal "lum2" is a separate name on its first use and comes back bare, so a generated name and
// a literal one can be equal. A second counter starts afresh.
TEST(UniqueName, FirstUseBareThenNumberedPerNameAndPerCounter)
{
    UniqueName names;
    EXPECT_EQ(names.Name("lum"), "lum");
    EXPECT_EQ(names.Name("lum"), "lum1");
    EXPECT_EQ(names.Name("set"), "set");
    EXPECT_EQ(names.Name("lum"), "lum2");
    EXPECT_EQ(names.Name("lum2"), "lum2");  // digits at the end are no special case
    UniqueName other;
    EXPECT_EQ(other.Name("lum"), "lum");
}

// Inserting under a stored key replaces the value without moving the entry: b goes from 1 to 3 and
// still stands before a. The lookup for "B" misses and text() hands back its fallback.
TEST(ReportDictionary, AStoredKeyKeepsItsPlaceAndKeysCompareExactly)
{
    ReportDictionary dict;
    dict.insert("b", QStringLiteral("1"));
    dict.insert("a", QStringLiteral("2"));
    dict.insert("b", QStringLiteral("3"));
    EXPECT_EQ(written(dict), "{b=3, a=2}");
    EXPECT_FALSE(dict.contains("B"));
    EXPECT_EQ(dict.text("B", "none"), "none");
}

TEST(ReadFields, TheEdgeCasesOfTheRules)
{
    struct Row {
        const char* name;
        const char* xml;
        const char* expected;
    };
    // Numbering restarts in each container, hence lum and lum1 in set, set1 and set2 alike. In the
    // row with a literal lum1, the second lum is stored as lum1=2 and the literal tag then
    // overwrites it with 3. Attributes of a text element land in the enclosing dictionary, so the
    // second at="b" replaces "a"; the outer element holding just an empty child likewise leaves
    // k=v one level up, without a key of its own.
    const Row rows[] = {
        {"root attributes absent",
         R"(<Qorvel a="1" b="2"><Version>2</Version><DisplayName>Studio</DisplayName></Qorvel>)",
         "{Version=2, DisplayName=Studio}"},
        {"three sets of two lum",
         "<Qorvel><tone><set><lum>1</lum><lum>2</lum></set><set><lum>3</lum><lum>4</lum></set>"
         "<set><lum>5</lum><lum>6</lum></set></tone></Qorvel>",
         "{tone={set={lum=1, lum1=2}, set1={lum=3, lum1=4}, set2={lum=5, lum1=6}}}"},
        {"empty element self-closing", "<Qorvel><a/><b>1</b></Qorvel>", "{b=1}"},
        {"empty element start and end tag", "<Qorvel><a></a><b>1</b></Qorvel>", "{b=1}"},
        {"empty element with attributes", R"(<Qorvel><pt y="2" x="1"/></Qorvel>)", "{pt={x=1, y=2}}"},
        {"text element with an attribute, twice", R"(<Qorvel><s><lum at="a">1</lum><lum at="b">2</lum></s></Qorvel>)",
         "{s={at=b, lum=1, lum1=2}}"},
        {"only child an empty element", R"(<Qorvel><outer k="v"><inner/></outer></Qorvel>)", "{k=v}"},
        {"nested containers",
         "<Qorvel><contrast><meas><black>1;2;3</black><white>4;5;6</white></meas></contrast></Qorvel>",
         "{contrast={meas={black=1;2;3, white=4;5;6}}}"},
        {"mixed content", "<Qorvel><sec>note<a>1</a></sec></Qorvel>", "{sec={sec=note, a=1}}"},
        {"a lum1 after two lum", "<Qorvel><s><lum>1</lum><lum>2</lum><lum1>3</lum1></s></Qorvel>",
         "{s={lum=1, lum1=3}}"},
        {"a comment as the only child", "<Qorvel><a><!-- c --></a><b>1</b></Qorvel>", "{b=1}"},
        {"a comment among children", "<Qorvel><s><!-- c --><x>1</x><y>2</y></s></Qorvel>", "{s={x=1, y=2}}"},
        {"container attributes before children", R"(<Qorvel><s x="attr"><x>child</x><y>2</y></s></Qorvel>)",
         "{s={x=child, y=2}}"},
        {"CDATA stores nothing", "<Qorvel><s><![CDATA[raw]]><x>1</x></s></Qorvel>", "{s={x=1}}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readRoot(row.xml), row.expected);
    }
}

// Whitespace between tags must not be taken for content, or indented reports would gain entries.
// The second check pins the actual text, because two equally wrong readings would satisfy the
// comparison alone.
TEST(ReadFields, AnIndentedFileReadsAsItsCompactTwin)
{
    const QByteArray compact = "<?xml version=\"1.0\"?><Qorvel><Version>2</Version><tone><set><title>A</title>"
                               "<lum>1;2;3</lum><lum>4;5;6</lum></set></tone></Qorvel>";
    const QByteArray indented = "<?xml version=\"1.0\"?>\n<Qorvel>\n  <Version>2</Version>\n  <tone>\n    <set>\n"
                                "      <title>A</title>\n      <lum>1;2;3</lum>\n\t  <lum>4;5;6</lum>\n    </set>\n"
                                "  </tone>\n</Qorvel>\n";
    EXPECT_EQ(readRoot(indented), readRoot(compact));
    EXPECT_EQ(readRoot(compact), "{Version=2, tone={set={title=A, lum=1;2;3, lum1=4;5;6}}}");
}

// The count says how many candidates are tried, with the bare key as the first. With key1 and key2
// stored, a count of 3 finds key1, while a count of 1 tries just "key" and finds nothing.
TEST(DictSearch, TheFirstNumberedKeyPresent)
{
    ReportDictionary numbered;
    numbered.insert("key1", QStringLiteral("a"));
    numbered.insert("key2", QStringLiteral("b"));
    EXPECT_EQ(ReportReader::DictSearch(numbered, "key", 3), std::optional<QString>("key1"));
    EXPECT_EQ(ReportReader::DictSearch(numbered, "key", 1), std::nullopt);
    ReportDictionary bare = numbered;
    // The bare key is inserted last and still wins, so the order of candidates decides, not the
    // order of entries.
    bare.insert("key", QStringLiteral("c"));
    for (const int count : {1, 2, 5})
        EXPECT_EQ(ReportReader::DictSearch(bare, "key", count), std::optional<QString>("key")) << count;
    // Zero and negative counts try no candidate, even though the bare key is present.
    EXPECT_EQ(ReportReader::DictSearch(bare, "key", 0), std::nullopt);
    EXPECT_EQ(ReportReader::DictSearch(bare, "key", -1), std::nullopt);
}

}  // namespace
}  // namespace zentyr::qorvel::testing
