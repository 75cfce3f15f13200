#pragma once
// The report document read into nested dictionaries. Every value is the text the parser
// delivered or a nested dictionary; entries come out in the order they were first added, which
// is document order, and a key stored again keeps its place. Keys compare exactly as written.
#include <QDomNode>
#include <QHash>
#include <QString>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace zentyr::qorvel {

class ReportDictionary;
using ReportValue = std::variant<QString, std::shared_ptr<ReportDictionary>>;

class ReportDictionary {
public:
    void insert(const QString& key, ReportValue value);

    bool contains(const QString& key) const { return m_index.contains(key); }
    int count() const { return static_cast<int>(m_entries.size()); }
    const QString& keyAt(int index) const { return m_entries[static_cast<size_t>(index)].first; }
    const ReportValue& valueAt(int index) const { return m_entries[static_cast<size_t>(index)].second; }
    const ReportValue* find(const QString& key) const;

    // The text under key; fallback when the key is absent. A nested dictionary where a text is
    // expected reads as the empty text, as an element without text content would.
    QString text(const QString& key, const QString& fallback = {}) const;
    // The nested dictionary under key; none when absent or a text.
    const ReportDictionary* dictionary(const QString& key) const;

private:
    std::vector<std::pair<QString, ReportValue>> m_entries;
    QHash<QString, int> m_index;
};

// The nested dictionary of a value; none for a text.
const ReportDictionary* asDictionary(const ReportValue& value);
// The text of a value; empty for a nested dictionary.
QString asText(const ReportValue& value);

// Distinct keys for repeated element names within one dictionary: name, name1, name2 ...
class UniqueName {
public:
    UniqueName() = default;
    QString Name(const QString& name);

private:
    QHash<QString, int> mDict;
};

// Copies every attribute of node into dict by name, overwriting entries of the same name.
void ReadAttributes(const QDomNode& node, ReportDictionary& dict);
// Adds node's children to dict by the three rules (text element, container, leaf); a new
// counter serves the children when names is none.
void ReadFields(const QDomNode& node, ReportDictionary& dict, UniqueName* names = nullptr);

}  // namespace zentyr::qorvel
