/*
 * Finds children and collects texts in a DOM tree. A null starting node throws NilObjectException,
 * whereas a child or field that is not there gives a null element or an empty text.
 */
#include "common/net/XmlRecord.h"

#include <QDomElement>

namespace zentyr::net {
namespace {

void requireNode(const QDomNode& node)
{
    if (node.isNull())
        throw NilObjectException();
}

// Used for storing and for lookup alike, so both fold the case in the same way.
QString keyFor(const FieldRecord& record, const QString& name)
{
    return record.names == Qt::CaseInsensitive ? name.toLower() : name;
}

}  // namespace

QDomElement childNamed(const QDomNode& node, const QString& name)
{
    requireNode(node);
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.nodeName().compare(name, Qt::CaseInsensitive) == 0)
            return child.toElement();
    }
    return {};
}

QString firstTextOf(const QDomNode& node)
{
    requireNode(node);
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Only direct plain text counts: CDATA sections and text inside child elements are passed
        // over.
        if (child.nodeType() == QDomNode::TextNode)
            return child.nodeValue();
    }
    return {};
}

void readFieldsInto(const QDomNode& node, FieldRecord& record)
{
    requireNode(node);
    // Walked without recursion: a document nested thousands deep must not exhaust the stack.
    QDomNode child = node.firstChild();
    while (!child.isNull()) {
        // Keyed by the enclosing element at whatever depth, and a later text replaces an earlier
        // one: URL holding a, then a nested URL holding b, leaves b.
        if (child.nodeType() == QDomNode::TextNode)
            record.fields.insert(keyFor(record, child.parentNode().nodeName()), child.nodeValue());
        if (child.hasChildNodes()) {
            child = child.firstChild();
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling; stopping at the starting node keeps
        // its own siblings out.
        while (child.nextSibling().isNull()) {
            child = child.parentNode();
            if (child == node)
                return;
        }
        child = child.nextSibling();
    }
}

QString fieldOf(const FieldRecord& record, const QString& key) { return record.fields.value(keyFor(record, key)); }

}  // namespace zentyr::net
