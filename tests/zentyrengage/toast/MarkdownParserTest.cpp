// The toast text parser: the lines, runs and rendered text a table of texts gives, and the
// fonts the runs are set in.
#include "zentyrengage/toast/MarkdownParser.h"

#include <QFontDatabase>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace zentyr::engage {
namespace {

struct TextRun {
    QString text;
    bool bold = false, italic = false, struck = false;
    bool operator==(const TextRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TextRun& run)
{
    return out << '"' << run.text.toStdString() << '"' << (run.bold ? " bold" : "") << (run.italic ? " italic" : "")
               << (run.struck ? " struck" : "");
}

// The runs of all lines as the parser reads them (markers and indentation not included).
std::vector<TextRun> runsOf(const QString& text)
{
    std::vector<TextRun> runs;
    for (const Line& line : MarkdownParser().parseLines(text))
        for (const TextElement& element : line.elements)
            runs.push_back({element.text, element.style.isBold, element.style.isItalic, element.style.isStrikethrough});
    return runs;
}

QString rendered(const QString& text) { return MarkdownParser().parse(text, FontFamily::SegoeUI, 14)->toPlainText(); }

TEST(MarkdownParserTest, RendersTheTextsOfTheTable)
{
    const struct {
        const char* name;
        QString text;
        QString shown;
    } rows[] = {
        {"empty", "", ""},
        {"blank lines only", "  \n\t\n\u00a0 \u2003", ""},
        {"two empty lines between", "a\n\n\nb", "a\nb"},
        {"CR LF", "a\r\nb", "a\nb"},
        {"the other separators", "a\u0085b\u2028c\u2029d\u000be\u000cf", "a\nb\nc\nd\ne\nf"},
        {"a line of markers only", "a\n**\nb", "a\n\nb"},
        {"a bullet", "- item", "\u2022 item"},
        {"a star bullet", "* item", "\u2022 item"},
        {"a lone dash", "-", "-"},
        {"a dash on a word", "-x", "-x"},
        {"a plus", "+ x", "+ x"},
        {"a word in single stars", "*word*", "word"},
        {"a decimal number", "3.5 apples", "3.5 apples"},
        {"a parenthesis", "1) first", "1) first"},
        {"numbers run over bullets", "1. a\n- b\n5. c", "1. a\n\u2022 b\n2. c"},
        {"numbers run over plain lines", "1. a\ntext\n7. b", "1. a\ntext\n2. b"},
        {"indentation from both ends", "  - a\n   - b\n- c    ", "  \u2022 a\n  \u2022 b\n    \u2022 c"},
        {"an ordinary line loses its indentation", "   indented", "indented"},
        {"a bullet of markers only", "- **", "\u2022 "},
        {"a lone tilde", "a ~ b", "a ~ b"},
        {"a frame mark breaks no line", "a\uFDD0b", "a\uFFFDb"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(rendered(row.text), row.shown) << row.name;
    EXPECT_EQ(MarkdownParser().parse("a\uFDD0b", FontFamily::SegoeUI, 14)->blockCount(), 1);
}

TEST(MarkdownParserTest, ReadsListStylesAndIndentation)
{
    const auto lines = MarkdownParser().parseLines("  - a\n   - b\n- c    \n1. x\ntext\n9. y");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].indentLevel, 1);
    EXPECT_EQ(lines[1].indentLevel, 1);
    EXPECT_EQ(lines[2].indentLevel, 2);
    EXPECT_EQ(lines[2].listStyle, ListStyle::bullet());
    EXPECT_EQ(lines[3].listStyle, ListStyle::numbered(1));
    EXPECT_FALSE(lines[4].listStyle);
    EXPECT_EQ(lines[5].listStyle, ListStyle::numbered(2));
    // The runs carry their line's list style and indentation.
    EXPECT_EQ(lines[5].elements.at(0).style.listStyle, ListStyle::numbered(2));
    EXPECT_EQ(lines[1].elements.at(0).style.indentLevel, 1);
}

TEST(MarkdownParserTest, ReadsInlineRuns)
{
    const struct {
        const char* name;
        QString text;
        std::vector<TextRun> runs;
    } rows[] = {
        {"bold, plain, italic", "**bold** plain *it*", {{"bold", true}, {" plain "}, {"it", false, true}}},
        {"three stars each side", "***x***", {{"x", true, true}}},
        {"four stars alone", "****", {}},
        {"a lone tilde", "a ~ b", {{"a ~ b"}}},
        {"struck through", "~~gone~~", {{"gone", false, false, true}}},
        {"an underscore inside a word", "snake_case word", {{"snake"}, {"case word", false, true}}},
        {"doubled underscores are bold", "__b__", {{"b", true}}},
        {"a star then an underscore", "*_x", {{"x"}}},
        {"an unclosed bold ends with its line", "**open\nnext", {{"open", true}, {"next"}}},
        {"a combining mark makes a star a letter", "*\u0301x", {{"*\u0301x"}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(runsOf(row.text), row.runs) << row.name;
}

TEST(MarkdownParserTest, WalksGraphemeClusters)
{
    // A no-break and an em space are blanks: two of them give indent 1.
    const auto lines = MarkdownParser().parseLines("\u00a0\u2003- caf\u00e9");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].indentLevel, 1);
    EXPECT_EQ(graphemes("e\u0301~"), QStringList({"e\u0301", "~"}));
    EXPECT_EQ(MarkdownParser().tokenize("~\u0301~x"), std::vector<Token>{{"~\u0301~x"}});
}

struct Fragment {
    QString text;
    QTextCharFormat format;
};

std::vector<Fragment> fragmentsOf(const QTextDocument& document)
{
    std::vector<Fragment> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.push_back({it.fragment().text(), it.fragment().charFormat()});
    return fragments;
}

TEST(MarkdownParserTest, SetsTheFontsOfTheRuns)
{
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    ASSERT_FALSE(QFontDatabase::families().contains("SegoeUI"));
    const auto document = MarkdownParser().parse("- plain **bold** *it* ***both*** ~~x~~", FontFamily::SegoeUI, 14);
    const auto fragments = fragmentsOf(*document);
    ASSERT_EQ(fragments.size(), 9u);
    EXPECT_EQ(fragments[0].text, "\u2022 ");
    EXPECT_FALSE(fragments[0].format.hasProperty(QTextFormat::FontPixelSize));  // the marker has no format

    const QFont plain = fragments[1].format.font();
    EXPECT_EQ(plain.family(), system.family());
    EXPECT_EQ(plain.pixelSize(), 14);
    EXPECT_FALSE(plain.bold() || plain.italic());
    EXPECT_TRUE(fragments[2].format.font().bold());
    EXPECT_FALSE(fragments[2].format.font().italic());
    EXPECT_TRUE(fragments[4].format.font().italic());
    EXPECT_TRUE(fragments[6].format.font().bold() && fragments[6].format.font().italic());
    EXPECT_EQ(fragments[8].text, "x");
    EXPECT_TRUE(fragments[8].format.fontStrikeOut());
    EXPECT_FALSE(fragments[1].format.fontStrikeOut());
}

TEST(MarkdownParserTest, BoldAloneIsTheBoldSystemFontWhateverTheFamily)
{
    const QString present = QFontDatabase::families().value(0);
    ASSERT_FALSE(present.isEmpty());
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A family the system has is used for plain and italic text; bold alone keeps to the system font.
    for (const FontFamily family : {FontFamily::Arial, FontFamily::CourierNew, FontFamily::SegoeUI}) {
        const auto document = MarkdownParser().parse("**b**", family, 20);
        const QFont bold = fragmentsOf(*document).at(0).format.font();
        EXPECT_EQ(bold.family(), system.family());
        EXPECT_TRUE(bold.bold());
        EXPECT_EQ(bold.pixelSize(), 20);
    }
    EXPECT_EQ(faceOrSystemFont(present, 12).family(), present);
    EXPECT_EQ(faceOrSystemFont("No Such Face 12", 12).family(), system.family());
}

TEST(MarkdownParserTest, NamesTheNineFamilies)
{
    const std::pair<FontFamily, const char*> names[] = {
        {FontFamily::SegoeUI, "SegoeUI"},
        {FontFamily::Arial, "Arial"},
        {FontFamily::TimesNewRoman, "Times New Roman"},
        {FontFamily::Verdana, "Verdana"},
        {FontFamily::Tahoma, "Tahoma"},
        {FontFamily::Georgia, "Georgia"},
        {FontFamily::CourierNew, "Courier New"},
        {FontFamily::TrebuchetMS, "Trebuchet MS"},
        {FontFamily::LucidaGrande, "Lucida Grande"},
    };
    for (const auto& [family, name] : names)
        EXPECT_EQ(fontName(family), name);
}

}  // namespace
}  // namespace zentyr::engage
