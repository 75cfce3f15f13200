#pragma once
// A small XML node tree that keeps every text node as written (white space included), read
// and written with Qt's stream reader and writer. The dictionary codec builds and walks it.
#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace zentyr::xml {

struct XmlNode {
    enum class Kind { Document, Element, Text, Comment };

    Kind kind = Kind::Element;
    QString name;  // element name
    std::vector<std::pair<QString, QString>> attributes;
    QString text;  // text or comment content
    std::vector<XmlNode> children;

    static XmlNode element(const QString& name) { return XmlNode{Kind::Element, name, {}, {}, {}}; }
    static XmlNode textNode(const QString& text) { return XmlNode{Kind::Text, {}, {}, text, {}}; }

    bool isElement() const { return kind == Kind::Element; }
    QString attribute(const QString& attributeName) const;
    // The first element child, or nullptr.
    const XmlNode* rootElement() const;
};

// Deeper documents are refused: the reader of a nested dictionary recurses once per level.
constexpr int kMaxXmlDepth = 256;

// The document tree, or nothing when the text is not well formed or nests deeper than maxDepth.
// Entity expansion is bounded by the reader; no external entity or DTD is ever fetched.
std::optional<XmlNode> parseXmlTree(const QString& text, int maxDepth = kMaxXmlDepth);
// The same for bytes in the encoding their XML declaration names (UTF-8 by default).
std::optional<XmlNode> parseXmlTree(const QByteArray& bytes, int maxDepth = kMaxXmlDepth);

// The document as text, starting with the XML declaration.
QString serialiseXmlTree(const XmlNode& document);
// One node (element, text or comment) as XML text.
QString serialiseXmlNode(const XmlNode& node);

}  // namespace zentyr::xml
