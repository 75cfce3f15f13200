/*
 * Turns toast text into a QTextDocument in two steps: `parseLines` cuts the text into lines, finds
 * list markers and passes the rest to `tokenize`, then `buildAttributedString` writes the lines
 * through a cursor. The parser keeps no state between calls. Bold, italic and strikethrough live
 * inside one `tokenize` call, so an unclosed marker ends with its line. Only the list number runs
 * on from line to line. Blanks, list items and emphasis markers are judged by grapheme cluster, so
 * a combining mark is never torn from its base character.
 */
#include "zentyrengage/toast/MarkdownParser.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace zentyr::engage {
namespace {

// The range takes in line feed, vertical tab, form feed and carriage return. CR LF therefore
// counts as two separators, and `parseLines` drops the empty piece between them.
bool isLineSeparator(char32_t c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

// Tab or a Unicode space separator (Zs) in every code point of the cluster.
bool isBlank(const QString& cluster)
{
    // Walks code points, not UTF-16 units, so a surrogate pair is classified as one character. A
    // space carrying a combining mark is not blank.
    for (char32_t c : cluster.toUcs4()) {
        if (c != U'\t' && QChar::category(c) != QChar::Separator_Space)
            return false;
    }
    return true;
}

QStringList splitAtLineSeparators(const QString& text)
{
    // Begins with one empty piece so that `last()` is valid at once; n separators give n + 1
    // pieces, and "a\r\nb" becomes "a", "", "b".
    QStringList pieces{QString()};
    for (char32_t c : text.toUcs4()) {
        if (isLineSeparator(c))
            pieces << QString();
        else
            pieces.last() += QString::fromUcs4(&c, 1);
    }
    return pieces;
}

struct Trimmed {
    QString text;
    qsizetype removed = 0;  // clusters taken from both ends
};

// `removed` later gives the indentation, which is why trimming counts clusters and does not just
// call `QString::trimmed`.
Trimmed trimBlanks(const QString& piece)
{
    const QStringList clusters = graphemes(piece);
    qsizetype first = 0, last = clusters.size();
    while (first < last && isBlank(clusters[first]))
        ++first;
    // Stops at `first`, so an all-blank piece is counted once: three spaces give an empty text and
    // `removed` 3.
    while (last > first && isBlank(clusters[last - 1]))
        --last;
    return {clusters.mid(first, last - first).join(QString()), clusters.size() - (last - first)};
}

bool isClusterBoundary(const QString& text, qsizetype position)
{
    // Both ends of the text count as boundaries without asking the finder. This covers an item
    // whose captured text is empty.
    if (position <= 0 || position >= text.size())
        return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

// ICU's \s and \d are Unicode classes; PCRE2 needs the option to read them the same way.
const QRegularExpression& bulletPattern()
{
    // Whitespace after the marker is required, so "**bold**" is no bullet and keeps its emphasis,
    // while "* item" is one. A lone "-" stays ordinary text.
    static const QRegularExpression pattern(QStringLiteral(R"(^[-*]\s+(.*)$)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& numberedPattern()
{
    // "1.5 GB" does not match, as whitespace must follow the dot. Group 1 holds the typed number,
    // which the parser does not use; the item text is group 2.
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d+)\.\s+(.*)$)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// The captured item text, or the whole line when the capture does not start on a character.
QString itemText(const QString& line, const QRegularExpressionMatch& match, int group)
{
    // In "- " followed by a combining accent, the accent belongs to the space's cluster. The
    // capture would start inside that cluster, so the line is returned with its typed marker.
    const qsizetype start = match.capturedStart(group);
    if (start < 0 || !isClusterBoundary(line, start))
        return line;
    return match.captured(group);
}

// QTextCursor takes these two for the edges of a frame and would break the line there.
QString shownAsTyped(QString text)
{
    return text.replace(QChar(0xFDD0), QChar::ReplacementCharacter).replace(QChar(0xFDD1), QChar::ReplacementCharacter);
}

// Plain bold text takes the system font and ignores `family`; bold italic and the rest ask for the
// named face and fall back to the system font when it is absent.
QTextCharFormat formatOf(const TextStyle& style, FontFamily family, double size)
{
    QFont font;
    if (style.isBold && !style.isItalic) {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        setSizeInPoints(font, size);
        font.setBold(true);
    } else {
        font = faceOrSystemFont(fontName(family), size);
        if (style.isBold)
            font.setBold(true);
        if (style.isItalic)
            font.setItalic(true);
    }
    QTextCharFormat format;
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    // Must follow `setFont`, which with `FontPropertiesAll` also writes the font's own strikeout
    // flag and would clear this one.
    if (style.isStrikethrough)
        format.setFontStrikeOut(true);
    return format;
}

}  // namespace

// A value outside the enumerators falls through to an empty name.
QString fontName(FontFamily family)
{
    switch (family) {
    case FontFamily::SegoeUI: return QStringLiteral("SegoeUI");
    case FontFamily::Arial: return QStringLiteral("Arial");
    case FontFamily::TimesNewRoman: return QStringLiteral("Times New Roman");
    case FontFamily::Verdana: return QStringLiteral("Verdana");
    case FontFamily::Tahoma: return QStringLiteral("Tahoma");
    case FontFamily::Georgia: return QStringLiteral("Georgia");
    case FontFamily::CourierNew: return QStringLiteral("Courier New");
    case FontFamily::TrebuchetMS: return QStringLiteral("Trebuchet MS");
    case FontFamily::LucidaGrande: return QStringLiteral("Lucida Grande");
    }
    return {};
}

// Rounds to the nearest whole pixel, halves away from zero (13.5 gives 14), and keeps at least 1
// because Qt rejects a pixel size of zero or less.
void setSizeInPoints(QFont& font, double size) { font.setPixelSize(std::max(1, static_cast<int>(std::lround(size)))); }

QFont faceOrSystemFont(const QString& faceName, double size)
{
    // Only a face of exactly that name: fontconfig would otherwise hand over a look-alike.
    QFont font = QFontDatabase::families().contains(faceName) ? QFont(faceName)
                                                              : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    setSizeInPoints(font, size);
    return font;
}

// `start` trails the finder by one boundary, so each step cuts out one cluster. Empty text gives
// an empty list, and joining the result restores the input.
QStringList graphemes(const QString& text)
{
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            clusters << text.mid(start, end - start);
        start = end;
    }
    return clusters;
}

std::unique_ptr<QTextDocument> MarkdownParser::parse(const QString& text, FontFamily family, double size) const
{
    return buildAttributedString(parseLines(text), family, size);
}

// Blank lines vanish, but a line of markers alone, such as "**", stays as a `Line` without
// elements and still takes up a line in the document.
std::vector<Line> MarkdownParser::parseLines(const QString& text) const
{
    std::vector<Line> lines;
    // Counts across the whole text and is not reset by bullets or ordinary lines: "5. a", "note",
    // "9. b" are numbered 1 and 2, whatever was typed.
    qint64 runningNumber = 1;
    for (const QString& piece : splitAtLineSeparators(text)) {
        const Trimmed trimmed = trimBlanks(piece);
        if (trimmed.text.isEmpty())
            continue;
        Line line;
        // Two removed clusters make one level, rounded down: 1 gives 0, 3 give 1. A tab counts as
        // one cluster, like a space.
        line.indentLevel = trimmed.removed / 2;
        QString content = trimmed.text;
        if (const auto bullet = bulletPattern().match(trimmed.text); bullet.hasMatch()) {
            line.listStyle = ListStyle::bullet();
            content = itemText(trimmed.text, bullet, 1);
        } else if (const auto numbered = numberedPattern().match(trimmed.text); numbered.hasMatch()) {
            line.listStyle = ListStyle::numbered(runningNumber++);
            content = itemText(trimmed.text, numbered, 2);
        }
        for (const Token& token : tokenize(content)) {
            line.elements.push_back(
                {token.text, {token.isBold, token.isItalic, token.isStrikethrough, line.listStyle, line.indentLevel}});
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Markers are switches, not matched pairs: "*" and "_" flip the same flags, so "*a_" is italic a.
// For "a **b**" the tokens are "a " plain and "b" bold.
std::vector<Token> MarkdownParser::tokenize(const QString& content) const
{
    std::vector<Token> tokens;
    QString current;
    bool bold = false, italic = false, strikethrough = false;
    // Runs before a flag flips, so the collected text gets the style it was read under. Skipping
    // empty text keeps `Token::text` non-empty, for instance with "****".
    const auto flush = [&] {
        if (!current.isEmpty())
            tokens.push_back({current, bold, italic, strikethrough});
        current.clear();
    };
    const QStringList characters = graphemes(content);
    for (qsizetype i = 0; i < characters.size();) {
        const QString& c = characters[i];
        // The pair is tested before the single marker, so "***a" switches bold, then italic. A
        // single "~" is ordinary text.
        const bool doubled = i + 1 < characters.size() && characters[i + 1] == c;
        if (c == QLatin1String("~") && doubled) {
            flush();
            strikethrough = !strikethrough;
            i += 2;
        } else if (c == QLatin1String("*") || c == QLatin1String("_")) {
            flush();
            if (doubled) {
                bold = !bold;
                i += 2;
            } else {
                italic = !italic;
                i += 1;
            }
        } else {
            current += c;
            i += 1;
        }
    }
    flush();
    return tokens;
}

std::unique_ptr<QTextDocument> MarkdownParser::buildAttributedString(const std::vector<Line>& lines, FontFamily family,
                                                                     double size) const
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    // Passed explicitly with leads and line feeds; without it the cursor would carry on the format
    // of the preceding text.
    const QTextCharFormat plain;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.listStyle) {
            // Two spaces per level: a level 2 bullet starts with four spaces. Ordinary lines get
            // no lead, so their indentation is not shown.
            QString lead = QString(line.indentLevel * 2, QLatin1Char(' '));
            lead += line.listStyle->kind == ListStyle::Kind::bullet ? QStringLiteral("\u2022 ")
                                                                    : QString::number(line.listStyle->number) + ". ";
            cursor.insertText(lead, plain);
        }
        for (const TextElement& element : line.elements)
            cursor.insertText(shownAsTyped(element.text), formatOf(element.style, family, size));
        // The line feed opens a new text block. One after the last line would leave an empty block
        // and make the label taller.
        if (i + 1 < lines.size())
            cursor.insertText(QStringLiteral("\n"), plain);
    }
    return document;
}

}  // namespace zentyr::engage
