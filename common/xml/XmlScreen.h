#pragma once
// A first pass over outside XML before a document parser meets it: QDomDocument expands
// what a document type declares and recurses once per level, so a declared subset, an entity
// it would have to resolve and (when a cap is given) a nesting deeper than the cap are refused
// here, without expanding anything. A bare "<!DOCTYPE name>" declares nothing and passes.
#include "common/xml/XmlTree.h"

#include <QByteArray>
#include <QString>

namespace zentyr::xml {

enum class XmlRefusal {
    None,
    NotWellFormed,    ///< the stream reader's reason
    TooDeep,          ///< nested deeper than the cap
    DeclaredSubset,   ///< a document type with an internal subset (entity declarations)
    EntityReference,  ///< an entity the document does not declare
};

struct XmlScreening {
    XmlRefusal refusal = XmlRefusal::None;
    QString reason;
    qint64 line = 0;
    qint64 column = 0;

    bool passed() const { return refusal == XmlRefusal::None; }
};

// maxDepth 0 sets no cap on the nesting.
XmlScreening screenXml(const QByteArray& bytes, int maxDepth = kMaxXmlDepth);
XmlScreening screenXml(const QString& text, int maxDepth = kMaxXmlDepth);

}  // namespace zentyr::xml
