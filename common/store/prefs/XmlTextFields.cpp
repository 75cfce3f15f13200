#include "common/store/prefs/XmlTextFields.h"

#include "common/xml/XmlTree.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <QStringList>

#include <algorithm>
#include <vector>

namespace zentyr::store {
namespace {

struct OpenElement {
    QString name;
    QString text;
    bool hasChildren = false;
    bool damaged = false;  // it holds bytes that were no text: its value is lost, not the file's
};

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
        (c >= 0x10000 && c <= 0x10FFFF);
}

constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// One UTF-8 sequence at `p` (`left` bytes remain); kNoCharacter for a malformed, overlong or
// surrogate one, whose first byte alone is then skipped.
char32_t decodeUtf8(const unsigned char* p, qsizetype left, int& length)
{
    length = 1;
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return kNoCharacter;
    }
    if (left <= extra)
        return kNoCharacter;
    for (int k = 1; k <= extra; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return kNoCharacter;
        c = (c << 6) | (p[k] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kNoCharacter;
    length = extra + 1;
    return c;
}

// The document as text, each invalid byte and each character XML cannot hold (a NUL, most
// control characters) replaced by U+FFFD, and where each stands: the reader would otherwise
// stop at the first one, before any element after it.
struct DecodedDocument {
    QString text;
    std::vector<qsizetype> damaged;  // offsets in `text`, rising
};

DecodedDocument decodeLeniently(const QByteArray& bytes)
{
    DecodedDocument out;
    out.text.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Sound stretches are decoded whole; only what is no text is looked at one by one.
    qsizetype sound = i;
    const auto takeSound = [&](qsizetype end) {
        out.text += QString::fromUtf8(reinterpret_cast<const char*>(p + sound), end - sound);
    };
    while (i < size) {
        const unsigned char b = p[i];
        if ((b >= 0x20 && b < 0x80) || b == '\t' || b == '\n' || b == '\r') {
            ++i;
            continue;
        }
        int length = 1;
        const char32_t c = decodeUtf8(p + i, size - i, length);
        if (c != kNoCharacter && isXmlChar(c)) {
            i += length;
            continue;
        }
        takeSound(i);
        out.damaged.push_back(out.text.size());
        out.text += QChar::ReplacementCharacter;
        i += length;
        sound = i;
    }
    takeSound(size);
    return out;
}

// A document in another encoding than UTF-8, by its byte order mark or its declaration, is
// left to the reader's own decoding.
bool declaresOtherEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE"))
        return true;
    if (!bytes.startsWith("<?xml"))
        return false;
    const QByteArray declaration = bytes.left(bytes.indexOf("?>"));
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return false;
    QByteArray name = declaration.mid(at + 8).trimmed();
    if (!name.startsWith('='))
        return false;
    name = name.mid(1).trimmed();
    name = name.mid(1, name.indexOf(name.left(1), 1) - 1).toLower();
    return name != "utf-8" && name != "utf8";
}

// Markup that is refused rather than expanded. A document type declaration with an internal
// subset (where entities are declared) is dropped whole; every entity reference but the five
// predefined ones and character references becomes U+FFFD, which loses its element's value as
// a bad byte does. The reader would otherwise stop at either, before any element after it.
struct Refusals {
    bool declarations = false;
    bool entities = false;
};

bool isPredefinedEntity(QStringView name)
{
    return name == u"amp" || name == u"lt" || name == u"gt" || name == u"quot" || name == u"apos";
}

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':' || c.unicode() > 0x7F;
}

// Where the construct that starts at `from` with `open` ends (just past `close`); the text's
// end when it is never closed.
qsizetype endOf(const QString& text, qsizetype from, QLatin1StringView open, QLatin1StringView close)
{
    const qsizetype at = text.indexOf(close, from + open.size());
    return at < 0 ? text.size() : at + close.size();
}

// Just past the '>' that closes the declaration at `from`; whether it has an internal subset.
qsizetype endOfDocumentType(const QString& text, qsizetype from, bool& hasSubset)
{
    QChar quote;
    int depth = 0;
    hasSubset = false;
    for (qsizetype i = from + 9; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (depth > 0 && QStringView(text).mid(i).startsWith(u"<!--")) {
            i = endOf(text, i, QLatin1StringView("<!--"), QLatin1StringView("-->")) - 1;
        } else if (c == u'[') {
            hasSubset = true;
            ++depth;
        } else if (c == u']' && depth > 0) {
            --depth;
        } else if (c == u'>' && depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

Refusals refuseDeclarations(DecodedDocument& document)
{
    Refusals refused;
    const QString& in = document.text;
    if (!in.contains(u'&') && !in.contains(QLatin1StringView("<!DOCTYPE")))
        return refused;
    // The text is copied only from the first refusal on, as far as each next one.
    QString out;
    std::vector<qsizetype> damaged;
    auto nextDamage = document.damaged.cbegin();
    qsizetype copied = 0;
    const auto copyTo = [&](qsizetype to) {
        for (; nextDamage != document.damaged.cend() && *nextDamage < to; ++nextDamage)
            damaged.push_back(out.size() + (*nextDamage - copied));
        out += QStringView(in).mid(copied, to - copied);
        copied = to;
    };
    const auto refuse = [&](qsizetype from, qsizetype to, bool entity) {
        copyTo(from);
        while (nextDamage != document.damaged.cend() && *nextDamage < to)
            ++nextDamage;  // damage inside what is left out goes with it
        if (entity) {
            damaged.push_back(out.size());
            out += QChar::ReplacementCharacter;
        }
        copied = to;
    };
    qsizetype i = 0;
    while (i < in.size()) {
        while (i < in.size() && in[i] != u'<' && in[i] != u'&')
            ++i;
        if (i == in.size())
            break;
        const QStringView rest = QStringView(in).mid(i);
        qsizetype end = i + 1;
        if (rest.startsWith(u"<!--")) {
            end = endOf(in, i, QLatin1StringView("<!--"), QLatin1StringView("-->"));
        } else if (rest.startsWith(u"<![CDATA[")) {
            end = endOf(in, i, QLatin1StringView("<![CDATA["), QLatin1StringView("]]>"));
        } else if (rest.startsWith(u"<?")) {
            end = endOf(in, i, QLatin1StringView("<?"), QLatin1StringView("?>"));
        } else if (rest.startsWith(u"<!DOCTYPE")) {
            bool hasSubset = false;
            end = endOfDocumentType(in, i, hasSubset);
            if (hasSubset) {
                refused.declarations = true;
                refuse(i, end, false);
            }
        } else if (rest.startsWith(u'&') && !rest.startsWith(u"&#")) {
            qsizetype n = 1;
            while (n < rest.size() && isNameCharacter(rest[n]))
                ++n;
            if (n > 1 && n < rest.size() && rest[n] == u';' && !isPredefinedEntity(rest.mid(1, n - 1))) {
                refused.entities = true;
                end = i + n + 1;
                refuse(i, end, true);
            }
        }
        i = end;
    }
    if (refused.declarations || refused.entities) {
        copyTo(in.size());
        document.text = std::move(out);
        document.damaged = std::move(damaged);
    }
    return refused;
}

bool holdsDamage(const std::vector<qsizetype>& damaged, qsizetype from, qsizetype to)
{
    const auto first = std::lower_bound(damaged.begin(), damaged.end(), from);
    return first != damaged.end() && *first < to;
}

void closeElement(std::vector<OpenElement>& open, Fields& into, const QStringList& keptEmpty, QStringList& lost)
{
    OpenElement element = std::move(open.back());
    open.pop_back();
    if (element.damaged) {
        lost.append(element.name);
        return;
    }
    if (element.text.isEmpty()) {
        if (!element.hasChildren && keptEmpty.contains(element.name))
            into.insert(element.name, QString());
        return;
    }
    // Indentation between child elements is layout, not a value.
    if (element.hasChildren && element.text.trimmed().isEmpty())
        return;
    into.insert(element.name, element.text);
}

}  // namespace

XmlReadOutcome readTextFields(const QByteArray& document, Fields& into, const QString& root,
                              const QStringList& keptEmpty)
{
    DecodedDocument decoded;
    Refusals refused;
    bool badBytes = false;
    if (!declaresOtherEncoding(document)) {
        decoded = decodeLeniently(document);
        badBytes = !decoded.damaged.empty();
        refused = refuseDeclarations(decoded);
    }
    // A sound document is read from its bytes, as it always was.
    QXmlStreamReader reader;
    if (decoded.damaged.empty() && !refused.declarations)
        reader.addData(document);
    else
        reader.addData(decoded.text);
    Fields rootAttributes;
    std::vector<OpenElement> open;
    QStringList lost;
    qsizetype tokenStart = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const bool damaged = holdsDamage(decoded.damaged, tokenStart, reader.characterOffset());
        tokenStart = reader.characterOffset();
        switch (token) {
        case QXmlStreamReader::DTD:
            // Only an internal subset can declare entities; a bare "<!DOCTYPE Preferences>"
            // declares nothing and leaves a readable file. (Only a document in another
            // encoding still holds one here.)
            if (reader.text().contains(u'['))
                reader.raiseError(QStringLiteral("document type declarations with declarations are not accepted"));
            break;
        case QXmlStreamReader::EntityReference:
            reader.raiseError(QStringLiteral("undeclared entity &%1;").arg(reader.name()));
            break;
        case QXmlStreamReader::StartElement:
            if (open.empty() && reader.name() != root) {
                reader.raiseError(QStringLiteral("the root element is <%1>, not <%2>").arg(reader.name(), root));
                break;
            }
            if (open.size() >= static_cast<size_t>(xml::kMaxXmlDepth)) {
                reader.raiseError(QStringLiteral("elements nested deeper than %1").arg(xml::kMaxXmlDepth));
                break;
            }
            if (open.empty() && !damaged)
                for (const QXmlStreamAttribute& attribute : reader.attributes())
                    rootAttributes.insert(attribute.qualifiedName().toString(), attribute.value().toString());
            if (!open.empty())
                open.back().hasChildren = true;
            open.push_back({reader.name().toString(), {}, false, damaged});
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty()) {
                open.back().damaged = open.back().damaged || damaged;
                if (!reader.isCDATA())
                    open.back().text += reader.text();
            }
            break;
        case QXmlStreamReader::EndElement:
            if (!open.empty()) {
                open.back().damaged = open.back().damaged || damaged;
                closeElement(open, into, keptEmpty, lost);
            }
            break;
        default: break;
        }
    }
    if (reader.hasError())
        return {static_cast<int>(reader.error()),
                QStringLiteral("%1 (line %2, column %3)")
                    .arg(reader.errorString(), QString::number(reader.lineNumber()),
                         QString::number(reader.columnNumber())),
                rootAttributes};
    if (lost.isEmpty() && decoded.damaged.empty() && !refused.declarations)
        return {0, {}, rootAttributes};
    // Read to the end: only the damaged values are lost, yet the file is not sound.
    QStringList faults;
    if (refused.declarations)
        faults << QStringLiteral("a document type declaration with declarations");
    if (refused.entities)
        faults << QStringLiteral("entity references");
    if (badBytes)
        faults << QStringLiteral("bytes that are no UTF-8 text, or characters XML cannot hold");
    const QString where = !lost.isEmpty() ? QStringLiteral(", in <%1>").arg(lost.join(QStringLiteral(">, <")))
        : badBytes                        ? QStringLiteral(", between the elements")
                                          : QString();
    return {static_cast<int>(QXmlStreamReader::NotWellFormedError),
            faults.join(QStringLiteral("; ")) + QStringLiteral(" left out") + where, rootAttributes};
}

bool isFieldName(const QString& key)
{
    if (key.isEmpty())
        return false;
    const QChar first = key.front();
    if (!(first.isLetter() || first == u'_'))
        return false;
    for (const QChar c : key) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
            return false;
    }
    // Some letters and numbers (such as superscript digits) are no name characters of XML:
    // an element named with one would leave the whole file unreadable, so the reader decides.
    QXmlStreamReader probe(QString(u'<' + key + QStringLiteral("/>")));
    while (!probe.atEnd())
        probe.readNext();
    return !probe.hasError();
}

namespace {

// Whether every character of the text is one XML can hold (surrogates only in pairs).
bool holdsOnlyXmlCharacters(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0xE000 && c <= 0xFFFD))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

QString storableText(const QString& value)
{
    if (holdsOnlyXmlCharacters(value))
        return value;
    QString kept;
    for (const char32_t c : value.toUcs4())
        if (isXmlChar(c))
            kept += QString::fromUcs4(&c, 1);
    return kept;
}

void writeFieldElements(QXmlStreamWriter& writer, const Fields& fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        writer.writeStartElement(it.key());
        const QString text = storableText(it.value());
        // A carriage return as a reference, so that the reader's line-end rule keeps it.
        qsizetype from = 0;
        for (qsizetype cr; (cr = text.indexOf(u'\r', from)) >= 0; from = cr + 1) {
            writer.writeCharacters(text.mid(from, cr - from));
            writer.writeEntityReference(QStringLiteral("#13"));
        }
        writer.writeCharacters(from == 0 ? text : text.mid(from));
        writer.writeEndElement();
    }
}

}  // namespace zentyr::store
