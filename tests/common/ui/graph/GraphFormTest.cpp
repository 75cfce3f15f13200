/*
 * Saves graphs as XML dictionaries and loads them back, checking that the contents survive and
 * that a refused file changes nothing. Most tests start from the same filled graph with two sets.
 * For the refusals its dictionary is altered in one respect, written to a file and loaded into a
 * graph that already has contents. Files live in a temporary folder that belongs to the running
 * test.
 */
#include "common/ui/graph/GraphForm.h"
#include "common/ui/graph/GraphCanvas.h"
#include "common/xml/XMLDictionary.h"
#include "tests/common/ui/graph/GraphProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

using namespace zentyr::ui::graph;
using namespace zentyr::ui::graph::probe;
using namespace zentyr::xml;

namespace {

// The test framework makes a new object for each test, so every test has its own empty folder and
// files of the same name do not meet.
class GraphForm : public ::testing::Test {
protected:
    // Only builds the path; the file need not exist, which the test of a missing file relies on.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A graph with two sets, as the tone-curve windows would hold.
    static void fill(GraphCanvas& graph)
    {
        graph.setAxisColor(0x112233);
        graph.setLabelColor(0x445566);
        graph.setGraphName(QStringLiteral("Gamma"));
        graph.setXLabel(QStringLiteral("Input RGB"));
        graph.setYLabel(QStringLiteral("Output Brightness"));
        graph.tickMarks = 7;
        // Red has 11 points, 25.5 apart in x, so its last x is 255, the same as Green's.
        graph.addSet(line(QStringLiteral("Red"), 0xFF0000, 11, 0.25, 25.5));
        auto second = std::make_shared<DataSet>(QStringLiteral("Green"), 0x00FF00);
        // 0.1 and 1/3 have no exact binary form, so they show how well fractions survive the trip
        // through text.
        second->addValue(0, 0.1);
        second->addValue(255, 1.0 / 3);
        graph.addSet(second);
    }

    // A saved graph's dictionary after change, written as a file.
    QFileInfo changedFile(const std::function<void(Dictionary&)>& change)
    {
        // Starts from a complete, valid dictionary, so the change passed in is the only reason a
        // load can fail. Each call writes the same file name, so a returned file has to be loaded
        // before the next call replaces it.
        GraphCanvas graph;
        fill(graph);
        auto dictionary = graph.dictValue();
        change(*dictionary);
        const QFileInfo file(path(QStringLiteral("changed.xml")));
        // A fatal assertion needs a function that returns nothing, so a failed write is recorded
        // here and the test goes on.
        EXPECT_TRUE(XMLDictionary::SaveXML(dictionary, file, false));
        return file;
    }

private:
    QTemporaryDir m_dir;
};

// With ZENTYR_WRITE_FUZZ_SEEDS=<folder>, the saved graphs become the fuzzer's seeds.
void keepAsFuzzSeed(const QFileInfo& file, const QString& name)
{
    // QFile::copy does not overwrite, so a seed already in the folder stays as it is; the folder
    // has to exist beforehand.
    if (const QByteArray seeds = qgetenv("ZENTYR_WRITE_FUZZ_SEEDS"); !seeds.isEmpty())
        QFile::copy(file.filePath(), QString::fromLocal8Bit(seeds) + QLatin1Char('/') + name);
}

// Expects "sets" to be present and to hold a dictionary, as in a graph just saved by fill;
// std::get throws on another type.
DictionaryPtr setsOf(Dictionary& graph) { return std::get<DictionaryPtr>(*graph.find(QStringLiteral("sets"))); }
// Sets are keyed by their index written as text. The pointer refers to the dictionary inside the
// graph's own, so a change made through it ends up in the saved file.
DictionaryPtr set0(Dictionary& graph) { return std::get<DictionaryPtr>(*setsOf(graph)->find(QStringLiteral("0"))); }

TEST_F(GraphForm, SavedGraphLoadsIntoAnother)
{
    GraphCanvas original;
    fill(original);
    const QFileInfo file(path(QStringLiteral("graph.xml")));
    original.save(file);

    GraphCanvas copy;
    ASSERT_TRUE(copy.load(file));
    EXPECT_EQ(copy.axisColor(), 0x112233u);
    EXPECT_EQ(copy.labelColor(), 0x445566u);
    EXPECT_EQ(copy.graphName(), QStringLiteral("Gamma"));
    EXPECT_EQ(copy.xLabel(), QStringLiteral("Input RGB"));
    EXPECT_EQ(copy.yLabel(), QStringLiteral("Output Brightness"));
    EXPECT_EQ(copy.tickMarks, 7);
    ASSERT_EQ(copy.getSets().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The sets are compared point by point with the original, not with constants, so fill can
        // change without touching this loop.
        const DataSet& a = *original.getSets()[i];
        const DataSet& b = *copy.getSets()[i];
        EXPECT_EQ(b.name(), a.name());
        EXPECT_EQ(b.getColor(), a.getColor());
        ASSERT_EQ(b.count(), a.count());
        for (int k = 0; k < a.count(); ++k) {  // as far as the codec's fifteen fraction digits keep them
            EXPECT_NEAR(b.xvalue(k), a.xvalue(k), 1e-14);
            EXPECT_NEAR(b.yvalue(k), a.yvalue(k), 1e-14);
        }
        // Visibility is not stored: the sets were visible when saved, yet come back hidden until
        // ShowHideCurve shows them.
        EXPECT_FALSE(b.Visible());
    }
    copy.ShowHideCurve(0, true);
    EXPECT_TRUE(copy.getSets()[0]->Visible());
    keepAsFuzzSeed(file, QStringLiteral("two-sets.xml"));
}

TEST_F(GraphForm, FileIsAnXmldictDocument)
{
    GraphCanvas graph;
    fill(graph);
    const QFileInfo file(path(QStringLiteral("graph.xml")));
    graph.save(file);
    QFile input(file.filePath());
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&input);
    QStringList keys, kinds;
    bool sawRoot = false;
    // Goes through the start tags at every depth and skips nothing, so the keys of nested
    // dictionaries are collected as well.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!sawRoot) {
            EXPECT_EQ(xml.name(), QStringLiteral("xmldict"));
            EXPECT_EQ(xml.attributes().value(QStringLiteral("version")), QStringLiteral("1.1"));
            sawRoot = true;
        } else if (xml.name() == QStringLiteral("key")) {
            // Reads on to the closing tag, so the key's text is used up and the next start tag is
            // that of its value.
            keys << xml.readElementText();
        } else {
            kinds << xml.name().toString();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // "10" is the last index of the 11 points in the Red set, as points are keyed from 0.
    for (const char* key : {"objType", "axesColor", "labelColor", "graphName", "xlabel", "ylabel", "tickMarks", "sets",
                            "lineCol", "name", "xvalues", "yvalues", "0", "1", "10"})
        EXPECT_TRUE(keys.contains(QLatin1String(key))) << key;
    for (const char* kind : {"string", "color", "integer", "real", "dict"})
        EXPECT_TRUE(kinds.contains(QLatin1String(kind))) << kind;
    EXPECT_FALSE(keys.contains(QStringLiteral("visible")));
}

// Loading replaces the target's sets and does not add to them: a file without sets empties a graph
// that had two.
TEST_F(GraphForm, GraphWithoutSetsClearsTheTarget)
{
    GraphCanvas empty;
    const QFileInfo file(path(QStringLiteral("empty.xml")));
    empty.save(file);
    keepAsFuzzSeed(file, QStringLiteral("no-sets.xml"));
    GraphCanvas graph;
    fill(graph);
    ASSERT_TRUE(graph.load(file));
    EXPECT_TRUE(graph.getSets().empty());
}

TEST_F(GraphForm, RefusedFilesLeaveTheGraphAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(Dictionary&)> change;
    };
    const Case cases[] = {
        {"another objType", [](Dictionary& d) { d.set(QStringLiteral("objType"), QStringLiteral("barGauge")); }},
        {"objType missing",
         [](Dictionary& d) {
             // A dictionary is rebuilt without its first entry, which relies on objType being the
             // first key a saved graph holds; the copy therefore starts at index 1.
             auto copy = Dictionary::make();
             for (int i = 1; i < d.count(); ++i)
                 copy->set(d.keyAt(i), d.valueAt(i));
             d = *copy;
         }},
        {"sets not a dictionary", [](Dictionary& d) { d.set(QStringLiteral("sets"), QStringLiteral("none")); }},
        {"tickMarks a text", [](Dictionary& d) { d.set(QStringLiteral("tickMarks"), QStringLiteral("5")); }},
        {"index keys 0 and 2 only",
         [](Dictionary& d) {
             // Two entries are present, so the count looks right, but key 1 is missing; indexes
             // have to run from 0 without a gap.
             auto sets = Dictionary::make();
             sets->set(QStringLiteral("0"), set0(d));
             sets->set(QStringLiteral("2"), set0(d));
             d.set(QStringLiteral("sets"), sets);
         }},
        {"y column shorter than x",
         [](Dictionary& d) {
             // One y value stands against the 11 x values of the first set.
             auto ys = Dictionary::make();
             ys->set(QStringLiteral("0"), 1.0);
             set0(d)->set(QStringLiteral("yvalues"), ys);
         }},
        {"point not a number",
         [](Dictionary& d) {
             // Only the fourth of the x values becomes a text, so the check has to reach every
             // point and not just the first.
             std::get<DictionaryPtr>(*set0(d)->find(QStringLiteral("xvalues")))
                 ->set(QStringLiteral("3"), QStringLiteral("x"));
         }},
        {"set without lineCol", [](Dictionary& d) { set0(d)->set(QStringLiteral("lineCol"), QStringLiteral("red")); }},
        {"too many sets",
         [](Dictionary& d) {
             auto sets = Dictionary::make();
             // The <= makes one set more than the limit. All entries share one valid set, so only
             // their number is wrong.
             for (int i = 0; i <= kMaxGraphSets; ++i)
                 sets->set(QString::number(i), set0(d));
             d.set(QStringLiteral("sets"), sets);
         }},
        {"too many points",
         [](Dictionary& d) {
             auto xs = Dictionary::make();
             auto ys = Dictionary::make();
             // Again one more than the limit, and in both columns, so that unequal lengths cannot
             // be the reason for the refusal.
             for (int i = 0; i <= DataSet::kMaxPoints; ++i) {
                 xs->set(QString::number(i), 1.0);
                 ys->set(QString::number(i), 1.0);
             }
             set0(d)->set(QStringLiteral("xvalues"), xs);
             set0(d)->set(QStringLiteral("yvalues"), ys);
         }},
    };
    for (const Case& c : cases) {
        const QFileInfo file = changedFile(c.change);
        GraphCanvas graph;
        // The target differs from the file in its set, axis colour, name and tickMarks, so a value
        // taken over before the refusal would show.
        auto kept = line(QStringLiteral("kept"), 0xABCDEF, 3, 1);
        graph.addSet(kept);
        graph.setAxisColor(0x010101);
        graph.setGraphName(QStringLiteral("before"));
        graph.tickMarks = 3;
        // Exporting the whole graph as text compares all that is saved in one step, with no list
        // of properties to keep up to date.
        const QString before = XMLDictionary::ExportXMLString(graph.dictValue(), false);
        EXPECT_FALSE(graph.load(file)) << c.name;
        EXPECT_EQ(XMLDictionary::ExportXMLString(graph.dictValue(), false), before) << c.name;
        ASSERT_EQ(graph.getSets().size(), 1u) << c.name;
        // Compares pointers: the graph has to keep the very same set object, not an equal one
        // built anew.
        EXPECT_EQ(graph.getSets()[0], kept) << c.name;
    }
}

TEST_F(GraphForm, UnreadableFilesAreRefused)
{
    // Three kinds of unreadable input follow: a file that is not XML, a path with no file behind
    // it and an empty file info.
    QFile junk(path(QStringLiteral("junk.xml")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not <xml at all");
    junk.close();
    GraphCanvas graph;
    graph.setGraphName(QStringLiteral("before"));
    EXPECT_FALSE(graph.load(QFileInfo(junk.fileName())));
    EXPECT_FALSE(graph.load(QFileInfo(path(QStringLiteral("missing.xml")))));
    EXPECT_FALSE(graph.load(QFileInfo()));
    EXPECT_EQ(graph.graphName(), QStringLiteral("before"));
    graph.save(QFileInfo());  // no file: nothing happens
}

TEST_F(GraphForm, UnknownKeysAreIgnored)
{
    GraphCanvas graph;
    // The type is spelled out so that the value is stored as a whole number. The added key does
    // not stop the load, and both sets arrive.
    EXPECT_TRUE(graph.load(changedFile([](Dictionary& d) { d.set(QStringLiteral("extra"), int64_t{1}); })));
    EXPECT_EQ(graph.getSets().size(), 2u);
}

}  // namespace
