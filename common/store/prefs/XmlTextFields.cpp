#include "common/store/prefs/XmlTextFields.h"

#include "common/xml/XmlTree.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace zentyr::store {
namespace {

struct OpenElement {
    QString name;
    QString text;
    bool hasChildren = false;
};

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
        (c >= 0x10000 && c <= 0x10FFFF);
}

void closeElement(std::vector<OpenElement>& open, Fields& into, const QStringList& keptEmpty)
{
    OpenElement element = std::move(open.back());
    open.pop_back();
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
    QXmlStreamReader reader(document);
    std::vector<OpenElement> open;
    while (!reader.atEnd() && !reader.hasError()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Only an internal subset can declare entities; a bare "<!DOCTYPE Preferences>"
            // declares nothing and leaves a readable file.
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
            if (!open.empty())
                open.back().hasChildren = true;
            open.push_back({reader.name().toString(), {}, false});
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isCDATA() && !open.empty())
                open.back().text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                closeElement(open, into, keptEmpty);
            break;
        default: break;
        }
    }
    if (!reader.hasError())
        return {};
    return {static_cast<int>(reader.error()),
            QStringLiteral("%1 (line %2, column %3)")
                .arg(reader.errorString())
                .arg(reader.lineNumber())
                .arg(reader.columnNumber())};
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

void writeFieldElements(QXmlStreamWriter& writer, const Fields& fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        writer.writeStartElement(it.key());
        QString run;
        for (const char32_t c : it.value().toUcs4()) {
            if (c == U'\r') {
                writer.writeCharacters(run);
                run.clear();
                writer.writeEntityReference(QStringLiteral("#13"));
            } else if (isXmlChar(c)) {
                run += QString::fromUcs4(&c, 1);
            }
        }
        writer.writeCharacters(run);
        writer.writeEndElement();
    }
}

}  // namespace zentyr::store
