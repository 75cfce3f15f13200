/*
 * Tests the text form of a display's uncorrected red, green, blue and white, and the QV02 profile
 * tag that carries it. Colours are formatted and parsed as strings, written as an XML block,
 * checked with Qt's DOM parser, and read back through a real profile file. Tags made by hand then
 * cover the reader's result codes, its refusal of declared entities and its handling of very deep
 * nesting.
 */
#include "common/store/device/UncorrectedPrimaries.h"

#include "common/store/device/ICCSupport.h"
#include "tests/support/ProfileReadBack.h"

#include <QDomDocument>
#include <QLocale>

#include <gtest/gtest.h>

namespace zentyr::store {
namespace {

using colour::XYZColor;
using namespace ICCSupport;

class FixedPrimaries : public UncorrectedSource {
public:
    // No value has more than the four decimals that XYZ2Str writes, so the round trip can be
    // compared exactly.
    XYZColor red{41.24, 21.26, 1.93}, green{35.76, 71.52, 11.92}, blue{18.05, 7.22, 95.05}, white{95.047, 100, 108.883};
    XYZColor GetUncorrectedRed() const override { return red; }
    XYZColor GetUncorrectedGreen() const override { return green; }
    XYZColor GetUncorrectedBlue() const override { return blue; }
    XYZColor GetUncorrectedWhite() const override { return white; }
};

// The head is eight bytes, the type name and four zeros. Its length is given outright because a
// plain C string would end at the first zero. No closing NUL is added.
QByteArray textTag(const QByteArray& xml) { return QByteArray("text\0\0\0\0", 8) + xml; }

TEST(UncorrectedPrimaries, NumbersUseAFullStopWhateverTheLocale)
{
    const QLocale old;
    // German writes a decimal comma, so a formatter that followed the default locale would give
    // 95,0470 here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(XYZ2Str({95.047, 100, 108.883}), "95.0470;100.0000;108.8830");
    EXPECT_EQ(XYZ2Str({0, -0.25, 0.0125}), "0.0000;-0.2500;0.0125");
    // The default locale belongs to the whole process and must be put back for later tests. The
    // checks above are EXPECT, not ASSERT, so a failure still reaches this line.
    QLocale::setDefault(old);
    // The second part is no number and the third is absent; both read as 0.
    const XYZColor parsed = Str2XYZ("0.5;abc");
    EXPECT_DOUBLE_EQ(parsed.X, 0.5);
    EXPECT_DOUBLE_EQ(parsed.Y, 0.0);
    EXPECT_DOUBLE_EQ(parsed.Z, 0.0);
}

TEST(UncorrectedPrimaries, WrittenBlockReadByAnXmlParserAndThroughAProfile)
{
    const FixedPrimaries display;
    const QByteArray block = QV02_Write1(display);
    EXPECT_TRUE(block.startsWith(QByteArray("text\0\0\0\0<?xml", 13)));
    // Fourteen characters of the end tag and the closing NUL make 15.
    EXPECT_TRUE(block.endsWith(QByteArray("</Uncorrected>\0", 15)));
    EXPECT_EQ(block.count('\0'), 5);  // the head's four and the closing one
    // Nine bytes of the block are not text: the head's eight and the closing NUL.
    EXPECT_LE(block.size() - 9, 255);

    QDomDocument document;
    ASSERT_TRUE(document.setContent(block.mid(8, block.size() - 9)));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "Uncorrected");
    QStringList names;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    EXPECT_EQ(names, QStringList({"R", "G", "B", "W"}));
    EXPECT_EQ(root.firstChildElement("W").text(), "95.0470;100.0000;108.8830");

    // The library stores the text without its NUL; a tag with it reads the same.
    for (const QByteArray& tag : {block, block.left(block.size() - 1)}) {
        // The first pass stores the block with its NUL, the second without it.
        const QString path = zentyr::test::writeProfile("qv02.icc", {{"QV02", tag}});
        XYZColor r, g, b, w;
        ASSERT_EQ(QV02_Read(path, r, g, b, w), 0);
        EXPECT_DOUBLE_EQ(r.X, 41.24);
        EXPECT_DOUBLE_EQ(g.Y, 71.52);
        EXPECT_DOUBLE_EQ(b.Z, 95.05);
        EXPECT_DOUBLE_EQ(w.Z, 108.883);
    }
}

TEST(UncorrectedPrimaries, ReadResults)
{
    struct Row {
        const char* name;
        QByteArray tag;
        int64_t result;
    };
    const Row rows[] = {
        {"another root name, nested", textTag("<Other><x><R>1;2;3</R></x><G>1</G><B>0;0;1</B><W>1;1;1</W></Other>"), 0},
        {"not XML", textTag("R=1;2;3"), kQV02NotXml},
        {"no B", textTag("<Uncorrected><R>1;2;3</R><G>1;2;3</G><W>1;1;1</W></Uncorrected>"), kQV02MissingColour},
        {"head only", textTag(""), kQV02NotXml},
        // A profile is outside input: what a document type declares is never expanded.
        {"a colour from a declared entity",
         textTag("<!DOCTYPE U [<!ENTITY c \"1;2;3\">]><U><R>&c;</R><G>1</G><B>0;0;1</B><W>1;1;1</W></U>"),
         kQV02NotXml},
        {"nested entities",
         textTag("<!DOCTYPE U [<!ENTITY a \"1;\"><!ENTITY b \"&a;&a;&a;\">]>"
                 "<U><R>&b;</R><G>1</G><B>0;0;1</B><W>1;1;1</W></U>"),
         kQV02NotXml},
        {"a bare document type declares nothing",
         textTag("<!DOCTYPE U><U><R>1;2;3</R><G>1</G><B>0;0;1</B><W>1;1;1</W></U>"), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The -1 marks show whether a refused tag wrote anything. In the row without B the red is
        // readable, yet it must not be handed over, so the colours may be set only once all four
        // are found.
        XYZColor r{-1, -1, -1}, g = r, b = r, w = r;
        EXPECT_EQ(QV02_ReadTag(row.tag, r, g, b, w), row.result);
        if (row.result == 0) {
            EXPECT_DOUBLE_EQ(r.Z, 3.0);
            EXPECT_DOUBLE_EQ(g.X, 1.0);
        } else {
            EXPECT_DOUBLE_EQ(r.X, -1.0);  // untouched
        }
    }
    const QString path = zentyr::test::writeProfile("noqv02.icc");
    XYZColor r{-1, -1, -1}, g, b, w;
    // A profile without the tag and a file that does not exist give different statuses.
    EXPECT_EQ(QV02_Read(path, r, g, b, w), kStatusElementNotFound);
    EXPECT_DOUBLE_EQ(r.X, -1.0);
    EXPECT_EQ(QV02_Read("/nonexistent.icc", r, g, b, w), kStatusFileNotFound);
}

// A reader that called itself for each level would go 5000 calls deep here. The second W sits in
// the innermost element: reading only the first, "1", would give Y = 0 instead of 5.
TEST(UncorrectedPrimaries, DeeplyNestedTextDoesNotExhaustTheStack)
{
    QByteArray xml = "<U><R>1;2;3</R><G>1</G><B>1</B><W>1</W>";
    for (int i = 0; i < 5000; ++i)
        xml += "<d>";
    xml += "<W>4;5;6</W>";
    for (int i = 0; i < 5000; ++i)
        xml += "</d>";
    xml += "</U>";
    XYZColor r, g, b, w;
    EXPECT_EQ(QV02_ReadTag(textTag(xml), r, g, b, w), 0);
    EXPECT_DOUBLE_EQ(w.Y, 5.0);  // the later W replaces the earlier
}

}  // namespace
}  // namespace zentyr::store
