/*
 * Pulls tokens from a stream reader one at a time and keeps only the current nesting depth, so the
 * input is judged without building a tree. The public overloads differ only in how they set up the
 * reader, and the first refusal ends the pass.
 */
#include "common/xml/XmlScreen.h"

#include <QXmlStreamReader>

namespace zentyr::xml {
namespace {

XmlScreening refused(XmlRefusal why, const QString& reason, const QXmlStreamReader& reader)
{
    return {why, reason, reader.lineNumber(), reader.columnNumber()};
}

// Stops at the first thing refused; it never expands an entity.
XmlScreening screen(QXmlStreamReader& reader, int maxDepth)
{
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Any '[' in the declaration counts, even one inside a quoted system identifier.
            if (reader.text().contains(u'['))
                return refused(XmlRefusal::DeclaredSubset,
                               QStringLiteral("document type declarations with declarations are not accepted"), reader);
            break;
        case QXmlStreamReader::EntityReference:
            return refused(XmlRefusal::EntityReference, QStringLiteral("undeclared entity &%1;").arg(reader.name()),
                           reader);
        case QXmlStreamReader::StartElement:
            // With maxDepth 2, the third nested start tag makes depth 3 and is refused.
            if (++depth > maxDepth && maxDepth > 0)
                return refused(XmlRefusal::TooDeep, QStringLiteral("elements nested deeper than %1").arg(maxDepth),
                               reader);
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        // An error also makes atEnd() true, so without this case malformed or cut-off input would
        // leave the loop and pass.
        case QXmlStreamReader::Invalid: return refused(XmlRefusal::NotWellFormed, reader.errorString(), reader);
        default: break;
        }
    }
    return {};
}

}  // namespace

XmlScreening screenXml(const QByteArray& bytes, int maxDepth)
{
    QXmlStreamReader reader(bytes);
    return screen(reader, maxDepth);
}

XmlScreening screenXml(const QString& text, int maxDepth)
{
    QXmlStreamReader reader(text);
    return screen(reader, maxDepth);
}

}  // namespace zentyr::xml
