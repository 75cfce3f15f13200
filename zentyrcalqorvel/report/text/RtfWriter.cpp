/*
 * Turns a QTextDocument into one RTF string by walking its blocks and, inside them, their
 * fragments. The body is written first, because each run asks the tables for the numbers of its
 * font and colour, and an unseen one is added on the spot; the header is taken from the tables
 * afterwards and put before the body. Margins and picture sizes are converted from document units
 * to twips, and pictures are read from the document's own resources.
 */
#include "zentyrcalqorvel/report/text/RtfWriter.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

namespace zentyr::qorvel::report {
namespace {

constexpr double kTwipsPerInch = 1440.0;

// With 96 units per inch, 48 units give 48 * 1440 / 96 = 720 twips, half an inch. The dpi must not
// be 0.
int twips(double units, double dpi) { return int(std::lround(units * kTwipsPerInch / dpi)); }

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Backslash and braces are RTF syntax, hence the backslash before them. Control characters
    // below 0x20 other than tab and newline match no branch and are dropped.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u == QChar::LineSeparator || u == '\n') {
            out += QStringLiteral("\\line ");
        } else if (u >= 0x20 && u < 0x80) {
            out += c;
        } else if (u >= 0x80) {
            // RTF's \u takes a signed 16-bit number.
            out += QStringLiteral("\\u%1?").arg(int(int16_t(u)));
        }
    }
    return out;
}

class Tables {
public:
    int font(const QString& family)
    {
        const QString name = family.isEmpty() ? QStringLiteral("Arial") : family;
        int index = int(m_fonts.indexOf(name));
        if (index < 0) {
            index = int(m_fonts.size());
            m_fonts << name;
        }
        return index;
    }
    int colour(const QColor& c)
    {
        // Alpha is masked off, so two colours that differ only in opacity share one entry.
        const QRgb rgb = c.rgb() & 0xFFFFFF;
        int index = int(m_colours.indexOf(rgb));
        if (index < 0) {
            index = int(m_colours.size());
            m_colours << rgb;
        }
        return index + 1;  // 0 is the automatic colour
    }
    QString header() const
    {
        QString text = QStringLiteral("{\\fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i)
            text += QStringLiteral("{\\f%1\\fswiss %2;}").arg(i).arg(escaped(m_fonts[i]));
        // The bare semicolon is the empty entry 0; it is why colour() numbers its own entries from
        // 1.
        text += QStringLiteral("}\n{\\colortbl;");
        for (const QRgb rgb : m_colours)
            text += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
        text += QStringLiteral("}\n");
        return text;
    }

private:
    // Arial is seeded first so that font 0, which \deff0 names, exists even in a document without
    // runs.
    QStringList m_fonts{QStringLiteral("Arial")};
    QList<QRgb> m_colours;
};

QString pictureText(const QTextDocument& document, const QTextImageFormat& format, double dpi)
{
    // A picture whose resource is missing or is no image adds nothing to the paragraph.
    const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The shown size may differ from the pixels: a 1200-pixel picture shown 600 units wide at 96
    // dpi keeps \picw1200 and gets \picwgoal9000.
    const double width = format.hasProperty(QTextFormat::ImageWidth) ? format.width() : image.width();
    const double height = format.hasProperty(QTextFormat::ImageHeight) ? format.height() : image.height();
    QString text = QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
                       .arg(image.width())
                       .arg(image.height())
                       .arg(twips(width, dpi))
                       .arg(twips(height, dpi));
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        text += QString::fromLatin1(hex.mid(i, 128)) + QLatin1Char('\n');
    text += QLatin1Char('}');
    return text;
}

}  // namespace

QString writeRtf(const QTextDocument& document, double dpi)
{
    Tables tables;
    QString body;
    const QFont fallback = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat paragraph = block.blockFormat();
        if (paragraph.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            body += QStringLiteral("\\page\n");
            // A block's length counts its closing separator, so 1 means no text. A break paragraph
            // that does hold text goes on and is written after \page.
            if (block.length() <= 1)
                continue;  // the break paragraph itself holds nothing
        }
        body += QStringLiteral("\\pard\\sb%1\\li%2 ")
                    .arg(twips(paragraph.topMargin(), dpi))
                    .arg(twips(paragraph.leftMargin(), dpi));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                body += pictureText(document, format.toImageFormat(), dpi);
                continue;
            }
            const QStringList families = format.fontFamilies().toStringList();
            const QString family = families.isEmpty() ? fallback.family() : families.first();
            const double points =
                format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : fallback.pointSizeF();
            const QColor colour =
                format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
            // The text is filled in last, so a "%1" inside it is not taken for a placeholder. \fs
            // counts half points: 16 points give \fs32.
            body += QStringLiteral("{\\f%1\\fs%2\\cf%3%4 %5}")
                        .arg(tables.font(family))
                        .arg(int(std::lround(points * 2)))
                        .arg(tables.colour(colour))
                        .arg(format.fontWeight() >= QFont::Bold ? QStringLiteral("\\b") : QString())
                        .arg(escaped(fragment.text()));
        }
        body += QStringLiteral("\\par\n");
    }
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\n") + tables.header() + body + QStringLiteral("}\n");
}

}  // namespace zentyr::qorvel::report
