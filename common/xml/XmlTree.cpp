/*
 * Turns XML text into an XmlNode tree and back. Reading is a loop with a stack of open nodes, each
 * new node going under the innermost one, while writing walks the tree recursively. The parse
 * functions share readTree and the serialise functions share writeNode, so a change to either
 * helper reaches both of its callers.
 */
#include "common/xml/XmlTree.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zentyr::xml {

QString XmlNode::attribute(const QString& attributeName) const
{
    for (const auto& [key, value] : attributes) {
        if (key == attributeName)
            return value;
    }
    return {};
}

const XmlNode* XmlNode::rootElement() const
{
    // The pointer returned leads into children, so it lasts only until that vector changes.
    for (const XmlNode& child : children) {
        if (child.isElement())
            return &child;
    }
    return nullptr;
}

namespace {

std::optional<XmlNode> readTree(QXmlStreamReader& reader, int maxDepth)
{
    // With this off, a prefixed name such as "a:b" stays one plain name and xmlns declarations
    // arrive as ordinary attributes.
    reader.setNamespaceProcessing(false);
    XmlNode document{XmlNode::Kind::Document, {}, {}, {}, {}};
    // These pointers lead into the children vectors. They stay valid because only the innermost
    // open node gains children: a vector that grows moves closed siblings, which are no longer on
    // the stack.
    std::vector<XmlNode*> open{&document};
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The stack also holds the document, so its size is the new element's depth. With
            // maxDepth 2, root and child find sizes 1 and 2, and a grandchild finds 3 and is
            // refused. Unlike in the screening, 0 refuses even the root.
            if (static_cast<int>(open.size()) > maxDepth)
                return std::nullopt;
            XmlNode element = XmlNode::element(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : reader.attributes())
                element.attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            XmlNode* parent = open.back();
            parent->children.push_back(std::move(element));
            open.push_back(&parent->children.back());
            break;
        }
        case QXmlStreamReader::EndElement: open.pop_back(); break;
        case QXmlStreamReader::Characters: {
            // Adjacent runs (text, then CDATA) make one text node.
            XmlNode* parent = open.back();
            if (!parent->children.empty() && parent->children.back().kind == XmlNode::Kind::Text)
                parent->children.back().text += reader.text();
            else
                parent->children.push_back(XmlNode::textNode(reader.text().toString()));
            break;
        }
        case QXmlStreamReader::Comment:
            open.back()->children.push_back(XmlNode{XmlNode::Kind::Comment, {}, {}, reader.text().toString(), {}});
            break;
        default: break;  // declaration, DTD, processing instructions
        }
    }
    // The loop also ends on an error, so the partial tree must be dropped here.
    if (reader.hasError())
        return std::nullopt;
    return document;
}

void writeNode(QXmlStreamWriter& writer, const XmlNode& node)
{
    switch (node.kind) {
    case XmlNode::Kind::Document:
        for (const XmlNode& child : node.children)
            writeNode(writer, child);
        break;
    case XmlNode::Kind::Element:
        writer.writeStartElement(node.name);
        // Attributes go before the children, since the first child closes the start tag.
        for (const auto& [key, value] : node.attributes)
            writer.writeAttribute(key, value);
        for (const XmlNode& child : node.children)
            writeNode(writer, child);
        writer.writeEndElement();
        break;
    case XmlNode::Kind::Text: {
        // A literal carriage return would read back as a line feed; write it as a reference.
        const QStringList runs = node.text.split(QLatin1Char('\r'));
        // "a\r\nb" splits into "a" and "\nb" and is written as "a&#13;", a line feed and "b".
        for (qsizetype i = 0; i < runs.size(); ++i) {
            if (i > 0)
                writer.writeEntityReference(QStringLiteral("#13"));
            if (!runs.at(i).isEmpty())
                writer.writeCharacters(runs.at(i));
        }
        break;
    }
    case XmlNode::Kind::Comment: writer.writeComment(node.text); break;
    }
}

}  // namespace

std::optional<XmlNode> parseXmlTree(const QString& text, int maxDepth)
{
    QXmlStreamReader reader(text);
    return readTree(reader, maxDepth);
}

std::optional<XmlNode> parseXmlTree(const QByteArray& bytes, int maxDepth)
{
    QXmlStreamReader reader(bytes);
    return readTree(reader, maxDepth);
}

QString serialiseXmlTree(const XmlNode& document)
{
    // Written as bytes so that the declaration names the encoding; the tree's own text nodes
    // carry every line end, so the document is not ended with the writer's extra one.
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    // Indentation would come back as extra text nodes on the next read.
    writer.setAutoFormatting(false);
    writer.writeStartDocument();
    writeNode(writer, document);
    return QString::fromUtf8(bytes);
}

QString serialiseXmlNode(const XmlNode& node)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(false);
    writeNode(writer, node);
    return text;
}

}  // namespace zentyr::xml
