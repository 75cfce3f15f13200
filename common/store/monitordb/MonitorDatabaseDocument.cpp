/*
 * Turns the database's XML text into a flat list of items and searches that list for a display.
 * Reading screens the text, builds a DOM tree, checks the length of its texts, and then copies
 * device tables and Display elements out in document order. The search walks the items in that
 * same order, because a device table applies to the displays after it. The result holds no DOM
 * nodes, so it can be kept and searched repeatedly without the tree.
 */
#include "common/store/monitordb/MonitorDatabaseDocument.h"

#include "common/store/prefs/StoreMessages.h"
#include "common/store/prefs/StoreText.h"
#include "common/xml/XmlScreen.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <optional>

namespace zentyr::store {
namespace {

bool sameName(const QString& name, const char* wanted)
{
    return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

// The text of an element: its first node's, when that node is text.
QString textOf(const QDomElement& element)
{
    // Later nodes are ignored: "A<b/>C" gives "A", and an element that begins with a child element
    // gives an empty string.
    const QDomNode first = element.firstChild();
    return first.isText() ? first.toText().data() : QString();
}

// The first text or attribute value over the cap, in document order; none when all fit.
std::optional<QString> overlongText(const QDomDocument& document)
{
    QDomNode node = document.documentElement();
    while (!node.isNull()) {
        // Comments are character data as well, so an overlong one is caught here too. The text has
        // no name of its own, so its parent's is reported.
        if (node.isCharacterData() && node.toCharacterData().length() > kMaxMonitorDatabaseText)
            return node.parentNode().nodeName();
        const QDomNamedNodeMap attributes = node.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            if (attributes.item(i).nodeValue().size() > kMaxMonitorDatabaseText)
                return node.nodeName() + QLatin1Char('@') + attributes.item(i).nodeName();
        }
        // Depth first without recursion: the child, else the next sibling of the nearest ancestor.
        if (!node.firstChild().isNull()) {
            node = node.firstChild();
            continue;
        }
        // Climbs from a finished branch until a node has a next sibling. In <a><b/><c/></a> the
        // walk visits a, b and c, then climbs from c past a and the document to null, which ends
        // the outer loop.
        while (!node.isNull() && node.nextSibling().isNull())
            node = node.parentNode();
        if (!node.isNull())
            node = node.nextSibling();
    }
    return std::nullopt;
}

// Carries the stream reader's error number as the code, so refusals by the screening, the parser
// and the length check share one numbering.
base::Error refusal(QXmlStreamReader::Error code, const QString& reason)
{
    return {static_cast<int>(code), reason.toStdString()};
}

struct DisplayEntry {
    // Both must become true for a match, so an element lacking either id is passed over.
    bool vendorMatches = false, productMatches = false;
    QString make, model, type, sensorMode;
};

// Reads the fields in their order and compares ids on the way. A repeated Make or Model overwrites
// the earlier one, while of several VID fields each has to match.
DisplayEntry readDisplay(const MonitorDatabaseItem& display, const QString& vendorId, const QString& productId)
{
    DisplayEntry entry;
    for (const auto& [name, text] : display.fields) {
        if (sameName(name, "VID") || sameName(name, "PID")) {
            // A blank entry is returned on a difference, clearing a flag set before: with a
            // fitting VID and another PID, neither flag is true.
            const bool vendor = sameName(name, "VID");
            // A different id ends this element.
            if (text.compare(vendor ? vendorId : productId, Qt::CaseInsensitive) != 0)
                return DisplayEntry{};
            (vendor ? entry.vendorMatches : entry.productMatches) = true;
        } else if (sameName(name, "Make")) {
            entry.make = text;
        } else if (sameName(name, "Model")) {
            entry.model = text;
        } else if (sameName(name, "Type")) {
            entry.type = text;
        } else if (sameName(name, "SensorMode")) {
            entry.sensorMode = text;
        }
    }
    return entry;
}

// Only logs. An element with gaps is still taken as the match, and Type is read for this report
// alone.
void reportMissingKeys(const DisplayEntry& entry, const QString& deviceId, const QString& vendorId,
                       const QString& productId)
{
    const QString where = QString("(%1) (%2/%3)").arg(deviceId, vendorId, productId);
    const std::pair<const QString*, const char*> keys[] = {
        {&entry.make, "Make"}, {&entry.model, "Model"}, {&entry.type, "Type"}, {&entry.sensorMode, "SensorMode"}};
    for (const auto& [text, name] : keys) {
        if (text->isEmpty())
            debugMessage(QString("MonitorList.Lookup - %1 key missing. %2").arg(QLatin1String(name), where));
    }
}

}  // namespace

int MonitorDatabaseDocument::displayCount() const
{
    int count = 0;
    for (const MonitorDatabaseItem& item : items)
        count += item.kind == MonitorDatabaseItem::Kind::Display ? 1 : 0;
    return count;
}

// Maps the part before the slash to the part after it: "ABC/06B3" gives ABC the value 06B3.
// Further parts are ignored, and a key that appears twice keeps its last value.
QHash<QString, QString> deviceTableOf(const QDomElement& element)
{
    QHash<QString, QString> table;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (!child.firstChild().isText())
            continue;
        const QStringList fields = textOf(child).split(QLatin1Char('/'));
        // Empty halves are dropped, so a value found in the table is never empty; lookUpInDocument
        // relies on this.
        if (fields.size() >= 2 && !fields[0].isEmpty() && !fields[1].isEmpty())
            table.insert(fields[0], fields[1]);
    }
    return table;
}

base::Result<MonitorDatabaseDocument> readMonitorDatabaseDocument(const QString& text)
{
    // Comes before the DOM is built, so a text the screening refuses never costs a tree.
    if (const xml::XmlScreening screened = xml::screenXml(text); !screened.passed()) {
        const auto code = screened.refusal == xml::XmlRefusal::NotWellFormed ? QXmlStreamReader::NotWellFormedError
                                                                             : QXmlStreamReader::CustomError;
        return refusal(code,
                       QString("%1 (line %2, column %3)")
                           .arg(screened.reason, QString::number(screened.line), QString::number(screened.column)));
    }
    QXmlStreamReader reader(text);
    QDomDocument document;
    if (!document.setContent(&reader, false))
        return refusal(reader.error(), reader.errorString());
    // Covers the whole tree, so an overlong text refuses the document even in an element the loop
    // below would skip.
    if (const auto overlong = overlongText(document))
        return refusal(
            QXmlStreamReader::CustomError,
            QString("a text of <%1> is longer than %2 characters")
                .arg(*overlong, QString::number(kMaxMonitorDatabaseText)));

    MonitorDatabaseDocument read;
    const QDomElement root = document.documentElement();
    // Any root name is accepted. Other children are skipped, and the order of the rest is kept
    // because the search depends on it.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        MonitorDatabaseItem item;
        if (sameName(child.tagName(), "VIDbyDevID")) {
            item.kind = MonitorDatabaseItem::Kind::DeviceTable;
            item.deviceTable = deviceTableOf(child);
        } else if (sameName(child.tagName(), "Display")) {
            // Fields without text are kept as empty strings; for an id that means a mismatch with
            // any non-empty id searched for.
            for (QDomElement field = child.firstChildElement(); !field.isNull(); field = field.nextSiblingElement())
                item.fields.append({field.tagName(), textOf(field)});
        } else {
            continue;
        }
        read.items.push_back(std::move(item));
    }
    return read;
}

// The ids are taken by value because a search by device id alone fills them in on the way.
int64_t lookUpInDocument(const MonitorDatabaseDocument& document, const QString& deviceId, QString vendorId,
                         QString productId, QString& make, QString& model)
{
    make.clear();
    model.clear();
    const QHash<QString, QString>* deviceTable = nullptr;
    for (const MonitorDatabaseItem& item : document.items) {
        if (item.kind == MonitorDatabaseItem::Kind::DeviceTable) {
            // Replaces the table seen before, so a display is resolved with the nearest one above
            // it.
            deviceTable = &item.deviceTable;
            continue;
        }
        // Runs at the first Display at most: afterwards vendorId is non-empty, and the resolved
        // ids serve for the remaining items.
        if (!deviceId.isEmpty() && vendorId.isEmpty() && productId.isEmpty()) {
            // A table placed after the first Display comes too late, and the search ends here
            // instead of going on to it.
            if (!deviceTable) {
                errorDialog("NilObject Exception", 99, "MonitorList", "Lookup", 6);
                return -1;
            }
            // The first three characters are the table's key and the rest is the product id: with
            // "ABC1234" and the entry "ABC/06B3" the search goes on for 06B3 and 1234. An unlisted
            // prefix ends the whole search.
            const auto found = deviceTable->constFind(deviceId.left(3));
            if (found == deviceTable->constEnd()) {
                debugMessage("MonitorList.Lookup - uncaught exception");
                return -1;
            }
            vendorId = found.value();
            productId = deviceId.mid(3);
        }
        const DisplayEntry entry = readDisplay(item, vendorId, productId);
        if (!entry.vendorMatches || !entry.productMatches)
            continue;
        reportMissingKeys(entry, deviceId, vendorId, productId);
        make = entry.make;
        model = entry.model;
        // The first match ends the search, and make and model are already set, even if the sensor
        // mode is empty.
        return leadingInteger(entry.sensorMode);
    }
    // Also reached when the document has no Display at all; a device id is then not resolved and
    // nothing is reported.
    return -1;
}

}  // namespace zentyr::store
