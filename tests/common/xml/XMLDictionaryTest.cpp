/*
 * Builds dictionaries in memory, exports them as XML in two document types, plist and xmldict, and
 * loads the text back to compare the contents. Most checks take the path ExportXMLString, load,
 * sameValue, while others feed handwritten XML to LoadXML to fix what it accepts, refuses or
 * drops. The tests share no dictionaries, but one changes the process's default locale for a
 * moment. Golden files hold the exact layout, and temporary folders serve the tests that touch the
 * disk.
 */
#include "common/xml/XMLDictionary.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zentyr::xml;
using namespace zentyr::xml::XMLDictionary;

namespace {

// Declared ahead because it and sameContainer call each other to walk nested containers.
bool sameValue(const Value& a, const Value& b);

// Compares position by position, so the same entries in another order count as different. The
// count check comes first and keeps the index valid for both sides. Two containers that each hold
// themselves would make this recurse without end; the cycle test compares counts instead.
bool sameContainer(const Value& a, const Value& b)
{
    if (StorageCount(a) != StorageCount(b))
        return false;
    for (int i = 0; i < StorageCount(a); ++i) {
        if (!sameValue(StorageKey(a, i), StorageKey(b, i)) || !sameValue(StorageValue(a, i), StorageValue(b, i)))
            return false;
    }
    return true;
}

bool sameValue(const Value& a, const Value& b)
{
    // Values of different kinds never match, even when they look equal: int64_t 3 is not the
    // double 3.0, and an empty value is not false.
    if (a.index() != b.index())
        return false;
    // Containers are compared by content, because loading creates new objects and a comparison of
    // the handles would tell them apart.
    if (std::holds_alternative<DictionaryPtr>(a) || std::holds_alternative<ListPtr>(a))
        return sameContainer(a, b);
    // Reals are compared exactly here, so a round trip only passes with numbers that survive being
    // written as decimal text, such as 0.25 or -1.5.
    return a == b;
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. If the file cannot be
// opened the failure is recorded and the caller goes on with empty text.
QString readText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Every kind of value both document types carry, nested one level.
DictionaryPtr sampleDictionary()
{
    auto inner = Dictionary::make();
    inner->set("name", QString("inner"));
    inner->set("count", int64_t{-7});
    auto list = List::make();
    list->append(int64_t{1});
    list->append(QString("two"));
    list->append(2.5);
    auto dictionary = Dictionary::make();
    dictionary->set("string", QString("Gamma <2.2> & \"quotes\" \u00e9\u4e2d"));
    // An XML parser turns a literal carriage return, alone or before a line feed, into a line
    // feed. This string therefore comes back unchanged only if the writer does not put its
    // carriage returns out literally.
    dictionary->set("blanks", QString("  two  spaces\tand tab\r\nand a line end\r"));
    dictionary->set("integer", int64_t{42});
    // This is 2^62 + 1, which a double cannot hold: a detour through floating point would give
    // ...904 instead of ...905.
    dictionary->set("large", int64_t{4611686018427387905});
    dictionary->set("real", 0.25);
    // A real without a fraction has to come back as a double, not as an integer.
    dictionary->set("whole", 3.0);
    dictionary->set("negative", -1.5);
    dictionary->set("yes", true);
    dictionary->set("no", false);
    dictionary->set("date", QDateTime(QDate(2026, 12, 18), QTime(22, 58, 7), Qt::UTC));
    dictionary->set("nested", inner);
    dictionary->set("list", list);
    dictionary->set("bytes", QByteArray::fromHex("00ff10203040"));
    return dictionary;
}

// A refused text is reported with its content but does not end the calling test, which then works
// on a dictionary that is still empty.
DictionaryPtr load(const QString& text)
{
    auto dictionary = Dictionary::make();
    EXPECT_TRUE(LoadXML(dictionary, text)) << text.toStdString();
    return dictionary;
}

// The parameter chooses the document type: true for plist, false for xmldict.
class XMLDictionaryRoundTrip : public testing::TestWithParam<bool> {};

}  // namespace

TEST_P(XMLDictionaryRoundTrip, EveryValueKindComesBack)
{
    const bool plist = GetParam();
    const DictionaryPtr original = sampleDictionary();
    const DictionaryPtr loaded = load(ExportXMLString(original, plist));
    // The counts must agree before the loop, which uses the original's indices on the loaded
    // dictionary.
    ASSERT_EQ(loaded->count(), original->count());
    for (int i = 0; i < original->count(); ++i) {
        SCOPED_TRACE(original->keyAt(i).toStdString());
        EXPECT_EQ(loaded->keyAt(i), original->keyAt(i));
        EXPECT_TRUE(sameValue(loaded->valueAt(i), original->valueAt(i)));
    }
    EXPECT_TRUE(std::holds_alternative<int64_t>(*loaded->find("large")));
    EXPECT_TRUE(std::holds_alternative<DictionaryPtr>(*loaded->find("nested")));
}

TEST_P(XMLDictionaryRoundTrip, LongByteBlocksSpanSeveralLinesAtTheirDepth)
{
    const bool plist = GetParam();
    QByteArray bytes;
    // 7 and 256 share no factor, so the wrapped products run through all 256 byte values before
    // they repeat.
    for (int i = 0; i < 1000; ++i)
        bytes.append(static_cast<char>(i * 7));
    auto inner = Dictionary::make();
    inner->set("blob", bytes);
    auto dictionary = Dictionary::make();
    dictionary->set("inner", inner);
    const QString text = ExportXMLString(dictionary, plist);
    // A full line of 45 bytes becomes 60 base64 characters; the last 10 bytes (1000 - 22 * 45)
    // become 16. The pattern's 4 to 60 covers both. The lookahead leaves the newline unread, so
    // the same newline can begin the next match.
    const QString lineStart = "\n\t\t";  // the nested dictionary's values have depth 2 in both types
    // 1000 bytes in lines of 45: 23 lines, each on its own line at the element's depth.
    EXPECT_EQ(text.count(QRegularExpression(lineStart + "[A-Za-z0-9+/=]{4,60}(?=\n)")), 23);
    const DictionaryPtr loaded = load(text);
    EXPECT_TRUE(sameValue(StorageByKey(StorageByKey(loaded, "inner"), "blob"), bytes));
}

INSTANTIATE_TEST_SUITE_P(DocumentTypes, XMLDictionaryRoundTrip, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "plist" : "xmldict"; });

TEST(XMLDictionary, EmptyValuesColoursAndFilesOnlyInDictionaryDocuments)
{
    auto dictionary = Dictionary::make();
    dictionary->set("empty", Value{});
    dictionary->set("colour", Colour{0xFF12AB00});
    dictionary->set("file", FileReference{"/tmp/some where/profile.icc"});
    dictionary->set("other", Unrepresentable{});

    const DictionaryPtr fromPlist = load(ExportXMLString(dictionary, true));
    for (const char* key : {"empty", "colour", "file", "other"}) {
        SCOPED_TRACE(key);
        // In a plist these four kinds all turn into the boolean false. The key survives, but the
        // kind of value is lost.
        EXPECT_TRUE(sameValue(*fromPlist->find(key), false));
    }
    const DictionaryPtr fromDict = load(ExportXMLString(dictionary, false));
    EXPECT_TRUE(sameValue(*fromDict->find("empty"), Value{}));
    EXPECT_TRUE(sameValue(*fromDict->find("colour"), Colour{0xFF12AB00}));
    EXPECT_TRUE(sameValue(*fromDict->find("file"), FileReference{"/tmp/some where/profile.icc"}));
    // Even the xmldict type has no form for this kind, so it reads back as an empty value, just
    // like "empty" above.
    EXPECT_TRUE(sameValue(*fromDict->find("other"), Value{}));
    EXPECT_TRUE(ExportXMLString(dictionary, false).contains("<color>#FF12AB00</color>"));
}

TEST(XMLDictionary, GoldenLayoutOfBothDocumentTypes)
{
    // tests/data/xmldict holds the exact text of this dictionary in both document types.
    auto inner = Dictionary::make();
    // The text is compared exactly, so a change to these values or to the order of the calls needs
    // both golden files changed as well.
    inner->set("gamma", 2.2);
    auto list = List::make();
    list->append(QString("a"));
    list->append(true);
    auto dictionary = Dictionary::make();
    dictionary->set("name", QString("Display 1"));
    dictionary->set("count", int64_t{3});
    dictionary->set("target", inner);
    dictionary->set("items", list);
    dictionary->set("bytes", QByteArray("calibration"));
    dictionary->set("none", Value{});
    dictionary->set("tint", Colour{0xABCDEF});

    for (const bool plist : {true, false}) {
        SCOPED_TRACE(plist ? "plist" : "xmldict");
        const QString golden = zentyr::test::testDataPath(plist ? "xmldict/golden.plist" : "xmldict/golden.xmldict");
        const QString text = ExportXMLString(dictionary, plist);
        EXPECT_EQ(text.toStdString(), readText(golden).toStdString());

        // An independent parser reads the document type, root and version.
        QDomDocument dom;
        ASSERT_TRUE(dom.setContent(text));
        EXPECT_EQ(dom.doctype().name(), plist ? "plist" : "xmldict");
        EXPECT_EQ(dom.documentElement().tagName(), plist ? "plist" : "xmldict");
        EXPECT_EQ(dom.documentElement().attribute("version"), plist ? "1.0" : "1.1");
        // A plist wraps the pairs in a dict element, while in an xmldict document they are direct
        // children of the root.
        const QDomElement pairs = plist ? dom.documentElement().firstChildElement("dict") : dom.documentElement();
        EXPECT_EQ(pairs.firstChildElement("key").text(), "name");
        EXPECT_EQ(pairs.firstChildElement("integer").text(), "3");
    }
}

TEST(XMLDictionary, RealsCarryOneToFifteenFractionDigits)
{
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {3.0, "3.0"},   {0.25, "0.25"},  {-1.5, "-1.5"}, {1.0 / 3.0, "0.333333333333333"}, {1234567.0, "1234567.0"},
        {1e-20, "0.0"}, {-1e-20, "0.0"}, {2.2, "2.2"},
    };
    // The form is fixed, without an exponent, and trailing zeros go except for the one that keeps
    // "3.0" a real. 1e-20 has nothing within fifteen digits and becomes "0.0", and the negative
    // one loses its sign too. A third is cut to 0.333333333333333, so it would not read back as
    // the identical double.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(formatReal(row.value).toStdString(), row.text);
    }
}

TEST(XMLDictionary, IntegersTruncateTowardZeroAndKeepAllDigits)
{
    const struct {
        const char* text;
        int64_t value;
    } rows[] = {
        {"12", 12},          {" -12 ", -12}, {"3.7", 3}, {"-3.7", -3}, {"9223372036854775807", INT64_MAX},
        {"1e30", INT64_MAX}, {"abc", 0},     {"", 0},
    };
    // Blanks around the number are ignored, a fraction is dropped (-3.7 gives -3), a number too
    // large stops at INT64_MAX, and text that is no number gives 0 instead of failing the load.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const DictionaryPtr d = load(QString("<xmldict><key>n</key><integer>%1</integer></xmldict>").arg(row.text));
        EXPECT_TRUE(sameValue(StorageByKey(d, "n"), row.value));
    }
    // Under a decimal-comma locale numbers still read with a point.
    QLocale::setDefault(QLocale(QLocale::German));
    const DictionaryPtr d = load("<xmldict><key>r</key><real>0.3127</real></xmldict>");
    // The default locale belongs to the whole process, so it is set back before anything else
    // runs.
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(sameValue(StorageByKey(d, "r"), 0.3127));
}

TEST(XMLDictionary, ContainersMetTwiceAreWrittenOnce)
{
    auto self = Dictionary::make();
    self->set("me", self);
    const DictionaryPtr loaded = load(ExportXMLString(self, false));
    // The dictionary met again inside itself is written as an empty one, which is what ends the
    // export.
    EXPECT_EQ(StorageCount(StorageByKey(loaded, "me")), 0);
    self->clear();  // break the cycle

    // No cycle is needed for this rule: a dictionary held under two keys keeps its contents under
    // the first (count 1) and comes back empty under the second (count 0).
    auto shared = Dictionary::make();
    shared->set("x", int64_t{1});
    auto dictionary = Dictionary::make();
    dictionary->set("first", shared);
    dictionary->set("second", shared);
    const DictionaryPtr both = load(ExportXMLString(dictionary, true));
    EXPECT_EQ(StorageCount(StorageByKey(both, "first")), 1);
    EXPECT_EQ(StorageCount(StorageByKey(both, "second")), 0);
}

TEST(XMLDictionary, RefusesMalformedInputsAndLeavesTheDictionaryAlone)
{
    QString deep;
    // With the root on top this nests well past kMaxXmlDepth, while the elements are otherwise
    // well formed, so depth is the reason for refusal.
    for (int i = 0; i < kMaxXmlDepth + 5; ++i)
        deep += "<key>k</key><dict>";
    for (int i = 0; i < kMaxXmlDepth + 5; ++i)
        deep += "</dict>";
    // Each entity repeats the one before it ten times: a is 10 characters, b 100, and so on up to
    // f with 1,000,000. The string element names f ten times, so less than a kilobyte of text
    // would grow to 10,000,000 characters.
    const QString laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE xmldict [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
        "<xmldict><key>s</key><string>&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;</string></xmldict>";
    const struct {
        const char* name;
        QString text;
    } rows[] = {
        {"empty text", ""},
        {"no root element", "<?xml version=\"1.0\"?>"},
        {"not well formed", "<xmldict><key>a</key><string>b</xmldict>"},
        {"unclosed root", "<plist version=\"1.0\"><dict>"},
        {"text after the root", "<xmldict/>trailing"},
        {"undeclared entity", "<xmldict><key>a</key><string>&nope;</string></xmldict>"},
        {"plist whose first element is an array", "<plist version=\"1.0\"><array/></plist>"},
        {"empty plist", "<plist version=\"1.0\"> </plist>"},
        {"plist of version 1.1", "<plist version=\"1.1\"><dict/></plist>"},
        {"dictionary document of version 1.2", "<xmldict version=\"1.2\"/>"},
        {"nesting too deep", "<xmldict>" + deep + "</xmldict>"},
        {"entity expansion bomb", laughs},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto dictionary = Dictionary::make();
        // The entry set beforehand shows that a refused load neither clears the target nor leaves
        // part of the document in it.
        dictionary->set("kept", int64_t{1});
        EXPECT_FALSE(LoadXML(dictionary, row.text));
        ASSERT_EQ(dictionary->count(), 1);
        EXPECT_TRUE(sameValue(dictionary->valueAt(0), int64_t{1}));
    }
}

TEST(XMLDictionary, RootsAndVersionsThatAreAccepted)
{
    const struct {
        const char* name;
        const char* text;
    } rows[] = {
        {"any root of version 1.0", "<anything version=\"1.0\"><key>a</key><true/></anything>"},
        {"any root without a version", "<anything><key>a</key><true/></anything>"},
        {"plist without a version", "<plist><!-- note --><dict><key>a</key><true/></dict></plist>"},
        {"nesting at the limit", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString text = row.text ? QString(row.text) : QString();
        // The null text marks the row whose document is built here, since its size depends on
        // kMaxXmlDepth. The root is the first level, so both loops start at 1 and the innermost
        // dict lies exactly at the limit.
        if (!row.text) {
            text = "<xmldict><key>a</key><true/>";
            for (int i = 1; i < kMaxXmlDepth; ++i)
                text += "<key>k</key><dict>";
            for (int i = 1; i < kMaxXmlDepth; ++i)
                text += "</dict>";
            text += "</xmldict>";
        }
        const DictionaryPtr d = load(text);
        EXPECT_TRUE(sameValue(StorageByKey(d, "a"), true));
    }
}

TEST(XMLDictionary, KeysOutOfPlaceAndMerging)
{
    // A key after a key consumes the first; the value after it has no key and is dropped.
    const DictionaryPtr d = load("<xmldict><key>a</key><key>b</key><string>x</string><key>c</key><true/></xmldict>");
    EXPECT_EQ(d->count(), 1);
    EXPECT_TRUE(sameValue(StorageByKey(d, "c"), true));

    // Keys inside an array are consumed and ignored; items keep their order.
    const DictionaryPtr a = load("<xmldict><key>l</key><array><key>x</key><integer>1</integer><unknown/>"
                                 "<string>2</string></array></xmldict>");
    // The unknown element leaves no gap in the list, and "2" stays a string because the element's
    // name decides the kind, not its content.
    auto expected = List::make();
    expected->append(int64_t{1});
    expected->append(QString("2"));
    EXPECT_TRUE(sameValue(StorageByKey(a, "l"), expected));

    // A loaded dictionary merges into one already held under its key.
    auto target = Dictionary::make();
    auto existing = Dictionary::make();
    existing->set("old", true);
    existing->set("same", int64_t{1});
    target->set("inner", existing);
    target->set("top", int64_t{5});
    ASSERT_TRUE(LoadXML(target,
                        QString("<xmldict><key>inner</key><dict><key>same</key><integer>2</integer>"
                                "<key>new</key><false/></dict></xmldict>")));
    EXPECT_EQ(target->count(), 2);
    // Compares with the very dictionary stored before, not just its contents: the merge has to
    // change it in place, so that others holding it see the new entries.
    EXPECT_EQ(StorageByKey(target, "inner"), Value{existing});
    // "old" stays, "same" is overwritten with 2 and "new" is added, which makes three.
    EXPECT_EQ(existing->count(), 3);
    EXPECT_TRUE(sameValue(StorageByKey(existing, "same"), int64_t{2}));
    EXPECT_TRUE(sameValue(StorageByKey(existing, "old"), true));
}

TEST(XMLDictionary, StringContentsKeepMarkupAndWhiteSpace)
{
    const DictionaryPtr d = load("<xmldict><key>s</key><string>  a<b>c</b> <![CDATA[<raw>]]>\n</string></xmldict>");
    // The b tags are kept as text, whereas the CDATA wrapper goes and only its content stays.
    // Leading blanks and the final line feed are not trimmed.
    EXPECT_TRUE(sameValue(StorageByKey(d, "s"), QString("  a<b>c</b> <raw>\n")));
}

TEST(XMLDictionary, FileElementsResolveToAPathAndAreNeverOpened)
{
    QTemporaryDir dir;
    // Opening a FIFO without a writer blocks: if the loader opened it, this test would hang.
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A file element carries its path as base64 of the UTF-8 bytes. The line breaks and the tab
    // around it check that white space is ignored.
    const auto fileElement = [](const QByteArray& reference) {
        return QString("<xmldict><key>f</key><file>\n\t%1\n</file></xmldict>")
            .arg(QString::fromLatin1(reference.toBase64()));
    };
    EXPECT_TRUE(sameValue(StorageByKey(load(fileElement(fifo.toUtf8())), "f"), FileReference{fifo}));
    // The length 8 is passed for the path with the NUL because a byte array made from the bare
    // literal would end at the zero byte.
    const struct {
        const char* name;
        QByteArray reference;
    } unresolvable[] = {
        {"relative path", "profiles/x.icc"},
        {"empty", ""},
        {"embedded NUL", QByteArray("/tmp/a\0b", 8)},
        {"not UTF-8", "/tmp/\xff\xfe"},
    };
    for (const auto& row : unresolvable) {
        SCOPED_TRACE(row.name);
        const DictionaryPtr d = load(fileElement(row.reference));
        // A reference that gives no path does not fail the load: the key is kept with an empty
        // value.
        ASSERT_EQ(d->count(), 1);
        EXPECT_TRUE(sameValue(StorageByKey(d, "f"), Value{}));
    }
    EXPECT_TRUE(sameValue(StorageByKey(load("<xmldict><key>f</key><file>!!!</file></xmldict>"), "f"), Value{}));
}

TEST(XMLDictionary, SavesAndLoadsFiles)
{
    QTemporaryDir dir;
    const QFileInfo file(dir.filePath("Settings.xml"));
    const DictionaryPtr original = sampleDictionary();
    ASSERT_TRUE(SaveXML(original, file, false));
    auto loaded = Dictionary::make();
    ASSERT_TRUE(LoadXML(loaded, file));
    EXPECT_TRUE(sameValue(loaded, original));

    // Saving does not create missing folders; it answers false, as loading an absent file does.
    EXPECT_FALSE(SaveXML(original, QFileInfo(dir.filePath("missing/folder/x.xml")), true));
    EXPECT_FALSE(LoadXML(loaded, QFileInfo(dir.filePath("absent.xml"))));
}

TEST(XMLDictionary, StorageHelpersAnswerEmptyForOtherValues)
{
    // A value that is no container counts as having no entries, and an index or key that finds
    // nothing gives an empty value, so callers can ask without checking the kind first.
    EXPECT_EQ(StorageCount(int64_t{3}), 0);
    EXPECT_TRUE(sameValue(StorageKey(List::make(), 0), Value{}));
    EXPECT_TRUE(sameValue(StorageValue(Dictionary::make(), 5), Value{}));
    EXPECT_TRUE(sameValue(StorageByKey(QString("x"), "x"), Value{}));
    auto list = List::make();
    // A list ignores the key and appends, even when the key is empty, whereas the dictionary below
    // refuses an empty key.
    StoreValue("ignored", int64_t{1}, list);
    StoreValue("", int64_t{2}, list);
    EXPECT_EQ(list->count(), 2);
    auto dictionary = Dictionary::make();
    StoreValue("", int64_t{1}, dictionary);
    EXPECT_EQ(dictionary->count(), 0);
    // There is no result to compare; the call just has to return.
    StoreValue("k", int64_t{1}, QString("not a container"));
}

TEST(XMLDictionary, ExternalEntitiesAreNeverRead)
{
    QTemporaryDir dir;
    QFile secret(dir.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("top secret");
    // Closing writes the buffered text to disk. Without it the file could still be empty during
    // the load, and the check would pass without proving anything.
    secret.close();
    const QString text = QString("<?xml version=\"1.0\"?><!DOCTYPE xmldict [<!ENTITY e SYSTEM \"%1\">]>"
                                 "<xmldict><key>s</key><string>[&e;]</string></xmldict>")
                             .arg(QUrl::fromLocalFile(secret.fileName()).toString());
    auto dictionary = Dictionary::make();
    // Both outcomes are accepted, a refused document or one loaded without the entity's content.
    // What must not happen is that the file's text turns up in the string.
    if (LoadXML(dictionary, text)) {
        const Value value = StorageByKey(dictionary, "s");
        // The kind is checked first because std::get throws on any other kind.
        ASSERT_TRUE(std::holds_alternative<QString>(value));
        EXPECT_FALSE(std::get<QString>(value).contains("secret"));
    }
}
