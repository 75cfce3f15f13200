#pragma once
// The toast's small Markdown: bullet and numbered list lines with indentation, and bold,
// italic and strikethrough runs; everything else shows as typed. Text is counted and walked
// in user-perceived characters (grapheme clusters). Sizes are in the window system's points,
// which in Qt are device-independent pixels.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class QFont;
class QTextDocument;

namespace zentyr::engage {

enum class FontFamily {
    SegoeUI,
    Arial,
    TimesNewRoman,
    Verdana,
    Tahoma,
    Georgia,
    CourierNew,
    TrebuchetMS,
    LucidaGrande
};

/// The face the parser asks for by name ("SegoeUI" without a space).
QString fontName(FontFamily family);

/// The font `family` names when the system has that face, else the system font; at `size`.
QFont faceOrSystemFont(const QString& faceName, double size);
/// A font at `size` points of the window system (Qt's device-independent pixels).
void setSizeInPoints(QFont& font, double size);

struct ListStyle {
    enum class Kind { numbered, bullet };
    Kind kind = Kind::bullet;
    qint64 number = 0;  // numbered only

    static ListStyle bullet() { return {Kind::bullet, 0}; }
    static ListStyle numbered(qint64 number) { return {Kind::numbered, number}; }
    bool operator==(const ListStyle&) const = default;
};

struct Token {
    QString text;  // never empty
    bool isBold = false;
    bool isItalic = false;
    bool isStrikethrough = false;
    bool operator==(const Token&) const = default;
};

struct TextStyle {
    bool isBold = false;
    bool isItalic = false;
    bool isStrikethrough = false;
    std::optional<ListStyle> listStyle;  // the line's, copied
    qint64 indentLevel = 0;              // the line's, copied
    bool operator==(const TextStyle&) const = default;
};

struct TextElement {
    QString text;  // never empty
    TextStyle style;
    bool operator==(const TextElement&) const = default;
};

struct Line {
    std::vector<TextElement> elements;
    qint64 indentLevel = 0;
    std::optional<ListStyle> listStyle;  // absent for an ordinary line
    bool operator==(const Line&) const = default;
};

/// The text split into grapheme clusters.
QStringList graphemes(const QString& text);

class MarkdownParser {
public:
    std::unique_ptr<QTextDocument> parse(const QString& text, FontFamily family, double size) const;
    std::vector<Line> parseLines(const QString& text) const;
    std::vector<Token> tokenize(const QString& content) const;
    /// A new document: list lines get their indentation and marker without a format, lines are
    /// joined by one line feed, none after the last.
    std::unique_ptr<QTextDocument> buildAttributedString(const std::vector<Line>& lines, FontFamily family,
                                                         double size) const;
};

}  // namespace zentyr::engage
