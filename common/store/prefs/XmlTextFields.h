#pragma once
// The flat XML documents of the store (preferences, display records): every element's
// character data is a field named by the element. One reader and one writer for both.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class QXmlStreamWriter;

namespace zentyr::store {

using Fields = QMap<QString, QString>;

struct XmlReadOutcome {
    int error = 0;          ///< 0 read; otherwise a QXmlStreamReader::Error value
    QString message;        ///< the parser's text with line and column
    Fields rootAttributes;  ///< the root element's attributes, by name
    bool ok() const { return error == 0; }
};

// Reads every element's text into `into`, at any depth, keyed by the innermost element that
// holds it; a later text of the same key replaces an earlier one. Empty elements, attributes,
// comments, CDATA and whitespace between child elements give nothing. Nothing is ever
// expanded: a DTD with an internal subset is left out, and an element that holds an entity
// reference (other than the five predefined ones and character references) loses its value,
// as one with a byte that is no text does; the rest is read and the outcome is a failure. A
// document whose root element is not `root`, or that nests elements deeper than the XML codec
// takes, is refused (another program's file is not an empty one). On failure the fields of the
// elements completed before it stay in `into`. An empty element named in `keptEmpty` gives the
// empty text, for a key whose empty value means something of its own.
XmlReadOutcome readTextFields(const QByteArray& document, Fields& into, const QString& root,
                              const QStringList& keptEmpty = {});

// A key the writer can name an element after (letters, digits, '_', '-', '.'; not starting
// with a digit, '-' or '.'), and that an XML reader accepts as an element name.
bool isFieldName(const QString& key);

// Writes one element per field, named by the key; a carriage return is written as a
// character reference so that it survives reading, and characters XML cannot hold are left out.
void writeFieldElements(QXmlStreamWriter& writer, const Fields& fields);

// The text as the writer stores it: characters XML cannot hold are left out.
QString storableText(const QString& value);

}  // namespace zentyr::store
