/*
 * Turns a DOM subtree into nested, insertion-ordered dictionaries and looks values up in them.
 * ReadFields walks the children and sorts each into text element, container or leaf;
 * ReadAttributes adds attributes by name, and UniqueName numbers repeated element names so that
 * they do not overwrite each other. Lookups go through a hash from key to position, while the
 * entries themselves stay in a vector.
 */
#include "zentyrcalqorvel/report/reading/ReportDictionary.h"

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QDomText>

#include <algorithm>

namespace zentyr::qorvel {

// m_index holds positions in m_entries. Entries are not removed or reordered, so a stored position
// stays valid.
void ReportDictionary::insert(const QString& key, ReportValue value)
{
    const auto at = m_index.constFind(key);
    if (at != m_index.constEnd()) {
        m_entries[static_cast<size_t>(*at)].second = std::move(value);
        return;
    }
    // count() is the position the new entry is about to take, so the index has to be written
    // before the vector grows.
    m_index.insert(key, count());
    m_entries.emplace_back(key, std::move(value));
}

// The pointer leads into the vector: inserting a new key may reallocate it and leave the pointer
// dangling.
const ReportValue* ReportDictionary::find(const QString& key) const
{
    const auto at = m_index.constFind(key);
    return at == m_index.constEnd() ? nullptr : &m_entries[static_cast<size_t>(*at)].second;
}

QString ReportDictionary::text(const QString& key, const QString& fallback) const
{
    const ReportValue* value = find(key);
    return value ? asText(*value) : fallback;
}

const ReportDictionary* ReportDictionary::dictionary(const QString& key) const
{
    const ReportValue* value = find(key);
    return value ? asDictionary(*value) : nullptr;
}

const ReportDictionary* asDictionary(const ReportValue& value)
{
    const auto* nested = std::get_if<std::shared_ptr<ReportDictionary>>(&value);
    return nested ? nested->get() : nullptr;
}

QString asText(const ReportValue& value)
{
    const auto* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

// The stored number is the last suffix given out: the first "lum" stores 0 and returns "lum", the
// second returns "lum1", the third "lum2".
QString UniqueName::Name(const QString& name)
{
    const auto at = mDict.find(name);
    if (at == mDict.end()) {
        mDict.insert(name, 0);
        return name;
    }
    ++*at;
    return name + QString::number(*at);
}

void ReadAttributes(const QDomNode& node, ReportDictionary& dict)
{
    // Qt's DOM keeps an element's attributes in a hash whose order changes from run to run;
    // by name, the dictionary comes out the same every time.
    const QDomNamedNodeMap attributes = node.attributes();
    std::vector<QDomAttr> byName;
    byName.reserve(static_cast<size_t>(attributes.count()));
    for (int i = 0; i < attributes.count(); ++i)
        byName.push_back(attributes.item(i).toAttr());
    std::sort(byName.begin(), byName.end(), [](const QDomAttr& a, const QDomAttr& b) { return a.name() < b.name(); });
    for (const QDomAttr& attribute : byName)
        dict.insert(attribute.name(), attribute.value());
}

namespace {

// Exactly one child, and that child has none.
bool isTextElement(const QDomNode& node)
{
    // The single child need not be text: in <a><b/></a> the element a passes too, and b is then
    // read as a leaf into the same dictionary.
    const QDomNode only = node.firstChild();
    return !only.isNull() && only.nextSibling().isNull() && !only.hasChildNodes();
}

void readLeaf(const QDomNode& parent, const QDomNode& leaf, ReportDictionary& dict, UniqueName& names)
{
    // CDATA sections are text to Qt's isText(); they store nothing here.
    if (leaf.nodeType() == QDomNode::TextNode) {
        // A text node has no name of its own, so the value is filed under the element around it.
        dict.insert(names.Name(parent.nodeName()), leaf.toText().data());
        return;
    }
    if (leaf.isElement() && leaf.attributes().count() > 0) {
        auto attributes = std::make_shared<ReportDictionary>();
        ReadAttributes(leaf, *attributes);
        // An empty element with attributes becomes a nested dictionary of them; one without
        // attributes leaves no entry.
        dict.insert(names.Name(leaf.nodeName()), std::move(attributes));
    }
}

}  // namespace

void ReadFields(const QDomNode& node, ReportDictionary& dict, UniqueName* names)
{
    UniqueName own;
    UniqueName& counter = names ? *names : own;
    // Walked by sibling: indexing a node list starts from its first node each time.
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (isTextElement(child)) {
            // These attributes join the surrounding dictionary under their plain names, so a later
            // sibling's attribute of the same name replaces the value.
            ReadAttributes(child, dict);
            // Passing the counter on lets siblings share one numbering: <lum>5</lum><lum>7</lum>
            // gives lum = 5 and lum1 = 7. With a fresh counter the second would overwrite the
            // first.
            ReadFields(child, dict, &counter);
        } else if (child.hasChildNodes()) {
            auto nested = std::make_shared<ReportDictionary>();
            // Stored before it is filled; the shared pointer makes the later additions visible
            // through dict.
            dict.insert(counter.Name(child.nodeName()), nested);
            ReadAttributes(child, *nested);
            // No counter is passed, so numbering starts afresh inside each container.
            ReadFields(child, *nested);
        } else {
            readLeaf(node, child, dict, counter);
        }
    }
}

}  // namespace zentyr::qorvel
