#pragma once
// The small readers both update documents are read with: a child element by its name
// (letter case ignored, the first in document order), the first text child of an element,
// and a record of fields, every text node below an element stored under the name of the
// element that holds it (later ones win; CDATA sections and attributes are skipped).
#include <QDomNode>
#include <QHash>
#include <QString>

#include <stdexcept>

namespace zentyr::net {

// A null node handed to a reader: the framework's nil-object exception.
struct NilObjectException : std::logic_error {
    NilObjectException() : std::logic_error("nil object") {}
};

// Field name to text; with Qt::CaseInsensitive the names are kept in lower case.
struct FieldRecord {
    Qt::CaseSensitivity names = Qt::CaseSensitive;
    QHash<QString, QString> fields;
};

// Null when there is no such child. Throws NilObjectException for a null node.
QDomElement childNamed(const QDomNode& node, const QString& name);
// The value of the first child that is a text node (not CDATA); empty when there is none.
QString firstTextOf(const QDomNode& node);
// Every text node below node, in document order, at any depth.
void readFieldsInto(const QDomNode& node, FieldRecord& record);
QString fieldOf(const FieldRecord& record, const QString& key);

}  // namespace zentyr::net
