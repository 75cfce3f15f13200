#pragma once
// The deciphered monitor database as the lookups walk it: the root's device-id tables and
// Display elements in document order, each Display as its children's names and texts.
//
// The text is outside input (a download, or whatever stands in the shared folder), so it is
// read under the refusals of every XML we read (xml::screenXml: no declared entities, the
// nesting cap) and a cap on each element's text: a monitor database holds short names, ids
// and numbers. The document parser then only ever meets a shallow document.
#include "common/base/Result.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <vector>

class QDomElement;

namespace zentyr::store {

// Longer texts are not names or ids: such a document is not a monitor database.
inline constexpr qsizetype kMaxMonitorDatabaseText = 4096;

struct MonitorDatabaseItem {
    enum class Kind { DeviceTable, Display };
    Kind kind = Kind::Display;
    QHash<QString, QString> deviceTable;    ///< DeviceTable: prefix to vendor id
    QList<QPair<QString, QString>> fields;  ///< Display: each child's name and text, in order
};

struct MonitorDatabaseDocument {
    std::vector<MonitorDatabaseItem> items;
    int displayCount() const;
};

// The document, or why it is refused: the error's code is the "XML Exception" code (a
// QXmlStreamReader::Error), its message says why in a line for the log.
base::Result<MonitorDatabaseDocument> readMonitorDatabaseDocument(const QString& text);

// The device-id table of a VIDbyDevID element.
QHash<QString, QString> deviceTableOf(const QDomElement& element);

// The lookup over a document read: the sensor mode of the first matching Display, -1 for none;
// its reports go to the store's sinks.
int64_t lookUpInDocument(const MonitorDatabaseDocument& document, const QString& deviceId, QString vendorId,
                         QString productId, QString& make, QString& model);

}  // namespace zentyr::store
